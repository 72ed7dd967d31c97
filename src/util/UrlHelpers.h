// URL, link and file-name helpers: what kind of target a link value names,
// local paths and file URLs, escaping and unescaping link text, CSS url()
// values and file-name tests. Link values come as written in HTML
// attributes, sometimes still in quotes. All of these but ClassifyAddress
// (which looks whether a file exists) are pure text functions: they keep
// no state and touch neither files nor the network.
//
// Path model: local paths are absolute POSIX paths; an absolute local link
// is a "file:///..." URL; "\" in a link is read as "/"; a bare leading "/"
// is a root-relative web link; drive paths ("C:\x.gif", "file:///C:/x.gif")
// are foreign absolute links, kept as written.
#pragma once

#include <string>
#include <string_view>

// What ClassifyLink says a link value names.
enum LinkKind : int {
    LINK_WEB = 1,        // web address or relative link
    LINK_SCRIPT = 2,     // "javascript:" or "vbscript:"
    LINK_MAIL = 3,       // "mailto:" or "mail to:"
    LINK_LOCAL_FILE = 4, // file URL, drive path or network path
    LINK_EMPTY = 5,      // empty value
};

// A drive path: a letter and a colon ("C:\x", "c:/x", "C:").
bool IsDrivePath(std::string_view text);
// A network path: two separators in front ("\\srv\x", "//srv/x").
bool IsNetworkPath(std::string_view text);

// The scheme that begins the text (left-trimmed, case ignored), upper-cased
// with its colon ("HTTP:"), from a fixed list of twelve; else empty text.
std::string GetUrlScheme(const std::string& text);

// The LinkKind of a link value (one pair of double quotes ignored).
int ClassifyLink(const std::string& value);

// The text trimmed on the left, without a leading "file://" or "file:\\"
// (any case).
std::string StripFileUrlPrefix(const std::string& text);

// A link for a path: an absolute local path becomes a "file://" URL, "\"
// becomes "/" in relative links and URLs; drive and network paths are
// foreign and come back as written.
std::string MakeFileUrl(const std::string& path);

// Each "%" followed by two hex digits becomes the byte they give; a
// decoded "%" is not decoded again. "%00" stays as written: a NUL byte
// would cut the text short wherever it is used as a path.
std::string DecodePercentEscapes(const std::string& text);

// Link values are kept as written, except a FRAME's source (tagCode 5032):
// its character references are decoded and, from the first blank or "|"
// on, every blank and "|" is written as "%20" and "%7c".
void EscapeUrlText(std::string& text, int tagCode);

// Turns a link value back into a path: character references decoded; with
// no "%", the first "|" becomes ":" (the old "C|/path" form); otherwise,
// from the first "%" on, "%" and the two characters after it become one byte
// read from their leading hex digits ("%4z" gives byte 4). A "%" that is
// not followed by a hex digit, starts a NUL byte or ends the text stays.
void DecodeUrlText(std::string& text);

// The target of a CSS url() value: "url(", one "'", a "file://" prefix,
// the closing ")" and one "'" removed. Double quotes are kept.
std::string StripCssUrl(const std::string& text);
// "url('" + text + "')".
std::string MakeCssUrl(const std::string& text);

// 1 when the last part of a path or address has an extension that is not
// a top-level domain ("COM", "NET", "ORG", "GOV"); 0 for none, an empty
// text and one that ends in "/" or "\".
int HasFileNameExtension(const std::string& text);

// 1 when the name (right-trimmed, quotes removed) ends in a picture
// extension: .gif .bmp .jpg .jpeg .png .dib .tif .tiff, any case.
int IsImageFileName(const std::string& name);

// True when the text looks like a web address: never with "file:" in it;
// always with another scheme; never for an absolute local path; otherwise
// when it holds ".COM", "WWW.", ".ORG", ".GOV", ".NET", ".EDU", "GOPHER:" or
// "FTP:" (any case).
bool IsWebAddress(const std::string& text);

// What an address typed into a file dialog names: 0 nothing usable (empty,
// or no server in it), 4 an existing local file, 1 a web page to fetch. The
// text is read as an HTTP or HTTPS address; text without such a scheme is
// read with "http://" in front ("www.example.com/a.htm"). An address
// without a path names the server's "/".
int ClassifyAddress(const std::string& text);

// True when the last part of the name ends in a dot followed by at most
// four characters ("page.html", "a.gif", "x.").
bool HasShortExtension(const std::string& name);

// True when the name (at least four characters) has an extension after a
// dot past its first character that begins with GIF, JPG, JPEG or BMP (any
// case): the pictures kept in the picture-cache folder.
bool IsWebImageFileName(const std::string& name);

// The folder part of a path or address ("\" read as "/"): the path up to
// its last "/" when the last part has a dot (a file name); the whole path
// when it has no "/" or dot, its last dot lies before the last "/", or the
// last "/" follows another one ("http://host.com").
std::string GetPathFolder(const std::string& path);

// A folder name made from an address's folder part, different for every
// different text: "/" and "\" become "-", "-" and "%" are escaped ("%2D",
// "%25"), a leading "." too ("%2E"), and "/" is appended
// ("http://host/img" gives "http:--host-img/").
std::string MakeCacheFolderName(const std::string& text);

// Where the picture-cache folder root keeps a copy of url: path is the
// folder for the address's folder part (MakeCacheFolderName) under root
// followed by the file name, and folder that folder. An address without "/"
// or "\" gives itself as path and root as folder.
void CachePathForUrl(const std::string& url, const std::string& root, std::string& path, std::string& folder);

/*
 * Sorts, rewrites and unescapes link text, mainly by upper-casing a copy and comparing it with
 * small fixed tables, so the table entries must be in upper case. GetUrlScheme is the shared first
 * question of ClassifyLink, MakeFileUrl and IsWebAddress; what has no listed scheme is then judged
 * by its separators, colon or dots. The cache functions build on each other: CachePathForUrl
 * splits an address and MakeCacheFolderName flattens its folder part into one name.
 * ClassifyAddress asks the disk first and parses the text as a server address only when no file is
 * found.
 */
#include "util/UrlHelpers.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "util/AsciiText.h"
#include "util/CharRefs.h"
#include "util/FileHelpers.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"

namespace {

// Tried in this order; "HTTP:" before "HTTPS:" is harmless because the
// colon makes them differ.
constexpr std::array<std::string_view, 12> kSchemes = {
    "NEWS:", "NNTP:",    "TELNET:", "HTTP:",    "HTTPS:",     "FTP:",
    "FILE:", "MAILTO:", "MAIL TO:", "GOPHER:", "JAVASCRIPT:", "VBSCRIPT:",
};

// These carry their dot because IsImageFileName compares the text from the dot onward, as a whole.
constexpr std::array<std::string_view, 8> kPictureExtensions = {
    ".GIF", ".BMP", ".JPG", ".JPEG", ".PNG", ".DIB", ".TIF", ".TIFF",
};

// Compared as the start of what follows the last dot, so "host.com:80" is still seen as a host and
// not as a file name.
constexpr std::array<std::string_view, 4> kHostEndings = {"COM", "NET", "ORG", "GOV"};

constexpr std::array<std::string_view, 8> kWebAddressMarks = {
    ".COM", "WWW.", ".ORG", ".GOV", ".NET", ".EDU", "GOPHER:", "FTP:",
};

// FRAME: the one element whose link value is escaped when written.
constexpr int kFrameTagCode = 5032;

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

bool IsDrivePath(std::string_view text)
{
    return text.size() >= 2 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
           text[1] == ':';
}

bool IsNetworkPath(std::string_view text)
{
    return text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1]);
}

std::string GetUrlScheme(const std::string& text)
{
    const std::string upper = AsciiUpper(ascii::TrimLeft(text));
    for (std::string_view scheme : kSchemes)
        if (StartsWith(upper, scheme))
            return std::string(scheme);
    return {};
}

int ClassifyLink(const std::string& value)
{
    if (value.empty())
        return LINK_EMPTY;
    std::string_view v = value;
    if (!v.empty() && v.front() == '"')
        v.remove_prefix(1);
    // Tested for empty again because a lone quote mark has just been used up, and back() needs a
    // character.
    if (!v.empty() && v.back() == '"')
        v.remove_suffix(1);
    const std::string upper = AsciiUpper(v);

    // Searched anywhere, not only at the start.
    if (Contains(upper, "HTTP:") || Contains(upper, "HTTPS:"))
        return LINK_WEB;
    // The first group found decides, so a mail link that also holds "http:" has already been
    // returned as web.
    if (Contains(upper, "MAIL TO:") || Contains(upper, "MAILTO:"))
        return LINK_MAIL;
    if (Contains(upper, "JAVASCRIPT:") || Contains(upper, "VBSCRIPT:"))
        return LINK_SCRIPT;
    // This has to precede the GetUrlScheme test: "FILE:" is in that table too and would come back
    // as LINK_WEB.
    if (StartsWith(upper, "FILE:"))
        return LINK_LOCAL_FILE;
    if (!GetUrlScheme(upper).empty())
        return LINK_WEB;
    // A colon before any separator: a drive path such as "C:\x" or "c:/x".
    const size_t colon = upper.find(':');
    // With no separator find_first_of gives npos, the largest size_t, so a bare "C:" passes as
    // well. In "A/B:C" the slash at 1 comes before the colon at 3, and the link stays web.
    if (colon != std::string::npos && colon >= 1 && colon < upper.find_first_of("\\/"))
        return LINK_LOCAL_FILE;
    if (IsNetworkPath(upper))
        return LINK_LOCAL_FILE;
    return LINK_WEB;
}

std::string StripFileUrlPrefix(const std::string& text)
{
    std::string s = ascii::TrimLeft(text);
    if (s.size() >= 7 && (ascii::StartsWithNoCase(s, "FILE://") || ascii::StartsWithNoCase(s, "FILE:\\\\")))
        s.erase(0, 7);
    return s;
}

std::string MakeFileUrl(const std::string& path)
{
    if (!GetUrlScheme(path).empty())
        return ReplaceChar(path, '\\', '/');
    const std::string bare = StripQuotes(ascii::TrimLeft(path));
    // The answer is path and not bare, so quotes and leading blanks survive for these foreign
    // paths.
    if (IsDrivePath(bare) || IsNetworkPath(bare))
        return path;
    const std::string link = ReplaceChar(bare, '\\', '/');
    if (!link.empty() && link.front() == '/')
        return "file://" + link;
    return ReplaceChar(path, '\\', '/');
}

std::string DecodePercentEscapes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && ascii::IsHexDigit(text[i + 1]) &&
            ascii::IsHexDigit(text[i + 2])) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The loop then goes on after the escape,
            // so "%2541" ends as "%41".
            const int value = ascii::HexValue(text[i + 1]) * 16 + ascii::HexValue(text[i + 2]);
            if (value != 0) {
                out += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void EscapeUrlText(std::string& text, int tagCode)
{
    if (tagCode != kFrameTagCode)
        return;
    // Decoding comes before the search because a reference such as "&#32;" can itself yield a
    // blank to escape. The decoded text is kept even when there is nothing to escape.
    text = DecodeCharacterReferences(text);
    const size_t first = text.find_first_of(" |");
    if (first == std::string::npos)
        return;
    std::string out = text.substr(0, first);
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] == ' ')
            out += "%20";
        else if (text[i] == '|')
            out += "%7c";
        else
            out += text[i];
    }
    text = std::move(out);
}

void DecodeUrlText(std::string& text)
{
    text = DecodeCharacterReferences(text);
    const size_t first = text.find('%');
    if (first == std::string::npos) {
        // A text with a "%" anywhere never gets here, so its bars stay as they are.
        const size_t bar = text.find('|');
        if (bar != std::string::npos)
            text[bar] = ':';
        return;
    }
    std::string out = text.substr(0, first);
    size_t i = first;
    while (i < text.size()) {
        if (text[i] == '%' && i + 2 < text.size() && ascii::IsHexDigit(text[i + 1])) {
            // One hex digit is enough here, unlike in DecodePercentEscapes. "%41" gives 65 and
            // "%4z" gives 4, and in both cases three characters are used up.
            int value = ascii::HexValue(text[i + 1]);
            if (ascii::IsHexDigit(text[i + 2]))
                value = value * 16 + ascii::HexValue(text[i + 2]);
            if (value != 0) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        out += text[i++];
    }
    text = std::move(out);
}

std::string StripCssUrl(const std::string& text)
{
    std::string s = ascii::Trim(text);
    if (s.size() > 3 && ascii::StartsWithNoCase(s, "URL"))
        s = ascii::TrimLeft(std::string_view(s).substr(3));
    if (s.size() > 1 && s.front() == '(')
        s.erase(0, 1);
    if (s.size() > 1 && s.front() == '\'')
        s.erase(0, 1);
    if (s.size() > 7 && (ascii::StartsWithNoCase(s, "FILE:\\\\") || ascii::StartsWithNoCase(s, "FILE://")))
        s.erase(0, 7);
    if (!s.empty() && s.back() == ')')
        s.pop_back();
    if (!s.empty() && s.back() == '\'')
        s.pop_back();
    return s;
}

std::string MakeCssUrl(const std::string& text)
{
    return "url('" + text + "')";
}

int HasFileNameExtension(const std::string& text)
{
    if (text.empty() || IsSeparator(text.back()))
        return 0;
    const std::string upper = AsciiUpper(text);
    const size_t slash = upper.find_last_of("\\/");
    // Only the last part counts, so the dot in "a.b/c" is not taken for an extension.
    const std::string name = slash == std::string::npos ? upper : upper.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return 0;
    const std::string_view extension = std::string_view(name).substr(dot + 1);
    for (std::string_view ending : kHostEndings)
        if (StartsWith(extension, ending))
            return 0;
    return 1;
}

int IsImageFileName(const std::string& name)
{
    const std::string s = StripQuotes(ascii::TrimRight(name));
    const size_t dot = s.rfind('.');
    // A dot in first place is the whole name, as in ".gif", and not the start of an extension.
    if (dot == std::string::npos || dot == 0)
        return 0;
    const std::string extension = AsciiUpper(std::string_view(s).substr(dot));
    for (std::string_view picture : kPictureExtensions)
        if (extension == picture)
            return 1;
    return 0;
}

bool IsWebAddress(const std::string& text)
{
    const std::string upper = AsciiUpper(text);
    // Asked before the scheme test, which would otherwise answer true for "FILE:".
    if (Contains(upper, "FILE:"))
        return false;
    if (!GetUrlScheme(upper).empty())
        return true;
    // An absolute local path ("\" read as "/") names no host.
    const std::string trimmed = ascii::TrimLeft(upper);
    if (!trimmed.empty() && IsSeparator(trimmed[0]) && !IsNetworkPath(trimmed))
        return false;
    for (std::string_view mark : kWebAddressMarks)
        if (Contains(upper, mark))
            return true;
    return false;
}

bool HasShortExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string_view extension = std::string_view(name).substr(dot + 1);
    // The last dot belongs to a folder when a separator follows it, as in "a.b/c".
    if (extension.find_first_of("\\/") != std::string_view::npos)
        return false;
    // Counted in characters, so four accented letters pass although they take eight bytes.
    return Utf8CharCount(extension) <= 4;
}

bool IsWebImageFileName(const std::string& name)
{
    if (name.size() < 4)
        return false;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return false;
    const std::string extension = AsciiUpper(std::string_view(name).substr(dot + 1));
    // Only the start has to match, so "a.gif?x=1", with the extension "GIF?X=1", still counts as a
    // picture.
    for (std::string_view web : {"GIF", "JPG", "JPEG", "BMP"})
        if (extension.starts_with(web))
            return true;
    return false;
}

std::string GetPathFolder(const std::string& path)
{
    const std::string p = ReplaceChar(path, '\\', '/');
    const size_t slash = p.rfind('/');
    const size_t dot = p.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash || (slash > 0 && p[slash - 1] == '/'))
        return p;
    return p.substr(0, slash);
}

std::string MakeCacheFolderName(const std::string& text)
{
    // Reversible, so two addresses never share a folder: "/" (and "\",
    // read as "/") becomes "-", and "-" and "%" are escaped; a leading dot
    // is escaped so that no name reads as "." or "..".
    std::string name;
    // "a-b/c" becomes "a%2Db-c", while "a/b/c" becomes "a-b-c".
    for (const char c : text) {
        if (c == '/' || c == '\\')
            name += '-';
        else if (c == '-')
            name += "%2D";
        else if (c == '%')
            name += "%25";
        else if (c == '.' && name.empty())
            name += "%2E";
        else
            name += c;
    }
    // A folder name may not pass 255 bytes: a long one keeps its start and
    // a digest of the whole.
    constexpr size_t kLongestName = 200;
    if (name.size() > kLongestName) {
        std::uint64_t digest = 14695981039346656037ull; // FNV-1a
        // The digest covers the whole escaped name, so long names with the same first 200 bytes
        // are told apart by their tails. The cast keeps bytes from 0x80 up from being
        // sign-extended, and the product wraps at 64 bits as unsigned arithmetic does.
        for (const char c : name)
            digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // Sixteen zero-padded digits and the closing NUL. A shortened name is 200 + 1 + 16 = 217
        // bytes long.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
        name = name.substr(0, kLongestName) + "~" + hex;
    }
    return name + '/';
}

void CachePathForUrl(const std::string& url, const std::string& root, std::string& path, std::string& folder)
{
    folder = root;
    const size_t cut = url.find_last_of("/\\");
    if (cut == std::string::npos) {
        path = url;
        return;
    }
    folder += MakeCacheFolderName(url.substr(0, cut));
    path = folder + url.substr(cut + 1);
}

namespace {

// The server of an HTTP or HTTPS address ("scheme://[user@]host[:port][/path]");
// false when the text is no such address or has no server, or its port is
// not a number.
bool ParseHttpServer(const std::string& text, std::string& server)
{
    const size_t mark = text.find("://");
    if (mark == std::string::npos)
        return false;
    const std::string scheme = AsciiUpper(std::string_view(text).substr(0, mark));
    if (scheme != "HTTP" && scheme != "HTTPS")
        return false;
    std::string_view rest = std::string_view(text).substr(mark + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos)
        rest.remove_prefix(at + 1);
    // A bracketed IPv6 host has colons of its own, so it is kept whole, together with any port.
    if (const size_t colon = rest.rfind(':'); colon != std::string_view::npos && rest.find(']') == std::string_view::npos) {
        const std::string_view port = rest.substr(colon + 1);
        if (port.empty() || port.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        rest = rest.substr(0, colon);
    }
    server.assign(rest);
    return !server.empty();
}

} // namespace

int ClassifyAddress(const std::string& text)
{
    if (text.empty())
        return 0;
    if (FileExists(text, 0))
        return 4;
    std::string server;
    if (ParseHttpServer(text, server) || ParseHttpServer("http://" + text, server))
        return 1;
    return 0;
}

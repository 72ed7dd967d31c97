/*
 * Checks the helpers that classify, clean, decode and escape links, and the file check that goes
 * with them, against tables of inputs and expected results. A loop in each test feeds the rows to
 * the helper and prints the input and the row's reason on failure, so a new rule usually needs
 * just a new row. Helpers that return their result are compared directly, while those that change
 * a string in place get a fresh copy per row. Most of the work is on plain strings; the FileExists
 * test alone creates files, in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "util/FileHelpers.h"
#include "util/UrlHelpers.h"

namespace {

struct TextCase {
    const char* in;
    const char* out;
    const char* why;
};

// The result is an int so that the same row type serves both the LINK_ constants and helpers
// answering 0 or 1.
struct IntCase {
    const char* in;
    int out;
    const char* why;
};

} // namespace

TEST(UrlHelpers, ClassifyLink)
{
    // Several rows fix which rule wins when more than one could apply. An http: anywhere makes a
    // web address, even inside a script link, so that test has to come before the one for scripts.
    // A colon counts as the end of a scheme when no slash precedes it, which is why "a/b:c" is a
    // relative link, and a single letter before the colon is a drive.
    const IntCase cases[] = {
        {"", LINK_EMPTY, "empty value"},
        {"\"mailto:x\"", LINK_MAIL, "mail address in double quotes"},
        {"MAIL TO:x", LINK_MAIL, "old spelling with a blank"},
        {"javascript:go()", LINK_SCRIPT, "script"},
        {"VBScript:x", LINK_SCRIPT, "script scheme, any case"},
        {"ftp://h/x", LINK_WEB, "another scheme is a web address"},
        {"news:comp.lang", LINK_WEB, "scheme without //"},
        {"file:///home/u/x.htm", LINK_LOCAL_FILE, "absolute local link"},
        {"file:///c:/x", LINK_LOCAL_FILE, "drive path as a file URL"},
        {"c:\\x.htm", LINK_LOCAL_FILE, "drive path"},
        {"c:/x.htm", LINK_LOCAL_FILE, "drive path with /"},
        {"\\\\srv\\x", LINK_LOCAL_FILE, "network path"},
        {"//srv/x", LINK_LOCAL_FILE, "network path with /"},
        {"x.htm", LINK_WEB, "relative link"},
        {"/img/a.gif", LINK_WEB, "root-relative web link"},
        {"a/b:c", LINK_WEB, "the colon comes after a /"},
        {"page.htm?go=http://x", LINK_WEB, "http: is looked for anywhere"},
        {"javascript:open('http://x')", LINK_WEB, "http: inside a script wins"},
        {"café/日本語.htm", LINK_WEB, "non-ASCII relative link"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyLink(c.in), c.out) << c.in << ": " << c.why;
}

TEST(UrlHelpers, GetUrlScheme)
{
    // The scheme comes back with its colon and in upper case, so callers can compare it with one
    // spelling. Leading blanks are skipped, but other text before the scheme gives an empty
    // result.
    const TextCase cases[] = {
        {"  https://x", "HTTPS:", "left-trimmed, upper-cased"},
        {"https", "", "no colon: no scheme"},
        {"Mail To:x", "MAIL TO:", "scheme with a blank"},
        {"file:///home/a.htm", "FILE:", "file URL"},
        {"x http://y", "", "only at the start"},
        {"HTTP:x", "HTTP:", "HTTP before HTTPS in the list"},
        {"", "", "empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetUrlScheme(c.in), c.out) << c.in << ": " << c.why;
}

TEST(UrlHelpers, StripFileUrlPrefix)
{
    const TextCase cases[] = {
        {"  file:///home/a.htm", "/home/a.htm", "trimmed, prefix dropped"},
        {"FILE:\\\\x", "x", "backslash form, any case"},
        {"http://x", "http://x", "other schemes stay"},
        {"file:/", "file:/", "too short to hold the prefix"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripFileUrlPrefix(c.in), c.out) << c.in << ": " << c.why;
}

TEST(UrlHelpers, MakeFileUrl)
{
    const TextCase cases[] = {
        {"/home/u/web/a.htm", "file:///home/u/web/a.htm", "absolute local path"},
        {"\"/home/u/a b.htm\"", "file:///home/u/a b.htm", "quotes removed"},
        {"\\home\\u\\a.htm", "file:///home/u/a.htm", "\\ read as /"},
        {"pics\\a.gif", "pics/a.gif", "relative link keeps relative"},
        {"http://h/a\\b.htm", "http://h/a/b.htm", "URL with a backslash"},
        {"file:///home/a.htm", "file:///home/a.htm", "already a file URL"},
        {"C:\\web\\a.htm", "C:\\web\\a.htm", "drive path: foreign, kept as written"},
        {"\\\\srv\\share\\a.htm", "\\\\srv\\share\\a.htm", "network path: foreign, kept as written"},
        {"/home/u/café/日本語€.htm", "file:///home/u/café/日本語€.htm", "non-ASCII path"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeFileUrl(c.in), c.out) << c.in << ": " << c.why;
}

TEST(UrlHelpers, DecodePercentEscapes)
{
    // Decoding is a single pass over the input: in "%2541" the %25 gives a %, and the 41 after it
    // is copied as plain text, so the result is %41 and not A. Escapes that are incomplete, not
    // hexadecimal or would give a NUL byte are left as written.
    const TextCase cases[] = {
        {"My%20Page.htm", "My Page.htm", "blank"},
        {"%7e", "~", "lower-case hex digits, at the very start"},
        {"%41b%2", "Ab%2", "an escape cut short by the end stays"},
        {"%2541", "%41", "a decoded % is not decoded again"},
        {"%zz%", "%zz%", "no hex digits: stays"},
        {"caf%C3%A9", "café", "UTF-8 bytes"},
        {"%E2%82%AC", "€", "three-byte character"},
        {"日本語%20x", "日本語 x", "non-ASCII text around an escape"},
        {"a%00b", "a%00b", "no NUL byte is made"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodePercentEscapes(c.in), c.out) << c.in << ": " << c.why;
}

TEST(UrlHelpers, DecodeUrlText)
{
    // The steps depend on each other: character references are decoded first, then percent
    // escapes, and the | is turned into a colon just when the text holds no escape. So "a|b|c"
    // becomes "a:b|c", but "a|b%20c" keeps its |. An escape takes up three characters even if its
    // second digit is invalid: "%4zq" gives the value 4 and then q.
    const TextCase cases[] = {
        {"file:///C|/a.htm", "file:///C:/a.htm", "old drive-letter form"},
        {"a|b|c", "a:b|c", "only the first | changes"},
        {"a%20b%20c", "a b c", "escapes"},
        {"a|b%20c", "a|b c", "| untouched when there are escapes"},
        {"%4zq", "\x04q", "the hex digits as far as they go"},
        {"a%zzb", "a%zzb", "% without a hex digit stays"},
        {"a%2", "a%2", "% with fewer than two characters after it"},
        {"a%00b", "a%00b", "no NUL byte is made"},
        {"a&#32;b", "a b", "character references first"},
        {"%E6%97%A5%E6%9C%AC|", "日本|", "UTF-8 bytes"},
        {"café €", "café €", "nothing to decode"},
    };
    for (const auto& c : cases) {
        // DecodeUrlText changes its argument, so the row's text is copied and stays available for
        // the failure message.
        std::string s = c.in;
        DecodeUrlText(s);
        EXPECT_EQ(s, c.out) << c.in << ": " << c.why;
    }
}

TEST(UrlHelpers, EscapeUrlText)
{
    const int kFrame = 5032;
    const int kImg = 5045;
    struct Case {
        const char* in;
        int tag;
        const char* out;
        const char* why;
    };
    // The tag decides whether anything is escaped: the same "my page.htm" changes under kFrame and
    // stays under kImg. References are decoded before escaping, so "x&#32;y" first becomes "x y"
    // and then "x%20y"; the other order would leave the blank unescaped.
    const Case cases[] = {
        {"my page.htm", kFrame, "my%20page.htm", "FRAME source"},
        {"a|b c", kFrame, "a%7cb%20c", "| in lower-case hex"},
        {"x&#32;y", kFrame, "x%20y", "references decoded first"},
        {"café 日本.htm", kFrame, "café%20日本.htm", "non-ASCII kept"},
        {"plain.htm", kFrame, "plain.htm", "nothing to escape"},
        {"my page.htm", kImg, "my page.htm", "other elements keep their links as written"},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        EscapeUrlText(s, c.tag);
        EXPECT_EQ(s, c.out) << c.in << ": " << c.why;
    }
}

TEST(UrlHelpers, StripCssUrlAndMakeCssUrl)
{
    const TextCase cases[] = {
        {"url('file:///home/u/a.gif')", "/home/u/a.gif", "absolute local link"},
        {"url('file:///C:/a.gif')", "/C:/a.gif", "drive form: only the prefix goes"},
        {"url(back.gif)", "back.gif", "no quotes"},
        {"  URL(x.gif)  ", "x.gif", "trimmed, any case"},
        {"url(\"a.gif\")", "\"a.gif\"", "double quotes are kept"},
        {"back.gif", "back.gif", "no wrapper"},
        {"url('café/日本.gif')", "café/日本.gif", "non-ASCII"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripCssUrl(c.in), c.out) << c.in << ": " << c.why;
    // Checks the pair as a round trip, which leaves the exact wrapper MakeCssUrl writes open.
    EXPECT_EQ(StripCssUrl(MakeCssUrl("img/a.gif")), "img/a.gif");
}

TEST(UrlHelpers, IsImageFileName)
{
    // The text after the last dot decides, and a name must stand before that dot: ".gif" is
    // refused, as is "a.gif.txt".
    const IntCase cases[] = {
        {"'photo.JPeG'", 1, "quotes removed, any case"},
        {".gif", 0, "the dot stands first"},
        {"a.tiff ", 1, "trimmed on the right"},
        {"a.gif.txt", 0, "the last extension counts"},
        {"noext", 0, "no extension"},
        {"", 0, "empty"},
        {"/home/u/日本語.png", 1, "non-ASCII name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsImageFileName(c.in), c.out) << c.in << ": " << c.why;
}

TEST(UrlHelpers, HasFileNameExtension)
{
    // The part after the last slash or backslash is examined, and an extension that looks like a
    // top-level domain does not count. The domain test compares beginnings, so "x.network" is
    // refused because NETWORK starts with NET.
    const IntCase cases[] = {
        {"", 0, "empty"},
        {"http://h/dir/", 0, "ends in /"},
        {"http://h/a.htm", 1, "file name"},
        {"http://www.x.com", 0, "host ending in a top-level domain"},
        {"http://h/dir", 0, "no dot in the last part"},
        {"http://h/a.b\\c", 0, "\\ ends a part too"},
        {"x.network", 0, "extensions beginning with NET count as a domain"},
        {"http://h/café.htm", 1, "non-ASCII name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasFileNameExtension(c.in), c.out) << c.in << ": " << c.why;
}

TEST(UrlHelpers, IsWebAddressAndHasShortExtension)
{
    struct Case {
        const char* in;
        bool out;
        const char* why;
    };
    // A single leading slash, or a backslash read as one, marks a local path and outweighs any www
    // or .com in it. Two leading slashes with such marks are still a web address.
    const Case web[] = {
        {"http://x", true, "scheme"},
        {"news:x", true, "any scheme but file:"},
        {"FILE:///home/a.htm", false, "file URL"},
        {"www.server.com/a.htm", true, "web marks"},
        {"ftp.x.org", true, ".ORG"},
        {"a.htm", false, "relative file name"},
        {"/home/u/www.site.com/a.htm", false, "absolute local path, marks or not"},
        {"\\home\\www.x.com", false, "\\ read as /: a local path"},
        {"//www.x.com/a", true, "network form with web marks"},
        {"img/日本.gif", false, "non-ASCII relative link"},
    };
    for (const auto& c : web)
        EXPECT_EQ(IsWebAddress(c.in), c.out) << c.in << ": " << c.why;

    // Up to four characters may follow the dot, none included. They are counted as characters and
    // not bytes, so "a.café" passes with five bytes.
    const Case shortExt[] = {
        {"page.html", true, "four characters"},
        {"a.gif", true, "three"},
        {"x.", true, "a dot and nothing"},
        {"archive.backup", false, "six characters"},
        {"abc", false, "no dot"},
        {"/home/a.b/file", false, "the dot is in a folder name"},
        {"a.café", true, "four characters, five bytes"},
        {"a.cafés", false, "five characters"},
    };
    for (const auto& c : shortExt)
        EXPECT_EQ(HasShortExtension(c.in), c.out) << c.in << ": " << c.why;
}

TEST(FileHelpers, FileExists)
{
    TempFolder tmp;
    // The paths below are built from this folder, so the test stops here if it could not be made.
    ASSERT_FALSE(tmp.Path().empty());
    const std::string file = tmp.File("日本語 café.htm");
    TempFolder::Write(file, "x");
    // The folder must really exist: the mode 1 row would get its 0 for a missing one too, and the
    // mode 2 row would fail.
    std::filesystem::create_directory(tmp.File("dir"));

    struct Case {
        std::string path;
        // Mode 1 accepts files and refuses folders; mode 2 accepts a folder as well.
        int mode;
        int out;
        const char* why;
    };
    const Case cases[] = {
        {file, 1, 1, "a file, non-ASCII name"},
        {tmp.File("dir"), 1, 0, "a folder with mode 1"},
        {tmp.File("dir"), 2, 1, "a folder with mode 2"},
        {tmp.File("dir") + "/", 2, 0, "a closing / never exists"},
        {tmp.File("missing.htm"), 2, 0, "missing"},
        {"", 2, 0, "empty"},
        {"relative.htm", 1, 0, "relative paths are not read against the current folder"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.path, c.mode), c.out) << c.path << ": " << c.why;
}

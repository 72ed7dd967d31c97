/*
 * Turns the colour texts of style sheets into COLORREF values and back, and sorts file names into
 * pages, pictures and others by extension. ParseCssColor cleans the text, then tries the name
 * table, the rgb form and the hash form in that order. A false result leaves the caller's colour
 * as it was. FormatCssColor searches the same name table, so a name it writes reads back as the
 * same colour.
 */
#include "html/CssValues.h"

#include "html/CssText.h"
#include "html/StyleRecord.h"
#include "shell/RazoruApp.h"
#include "util/HtmlColor.h"

#include <cstdio>

namespace {

struct NamedColor {
    const char* name;
    COLORREF color;
};

// Names must stay in lower case, since ParseCssColor lowers its text before comparing with them.
const NamedColor kColorNames[] = {
    {"white", RGB(255, 255, 255)}, {"black", RGB(0, 0, 0)},       {"green", RGB(0, 128, 0)},
    {"maroon", RGB(128, 0, 0)},    {"olive", RGB(128, 128, 0)},   {"navy", RGB(0, 0, 128)},
    {"purple", RGB(128, 0, 128)},  {"teal", RGB(0, 128, 128)},    {"gray", RGB(128, 128, 128)},
    {"yellow", RGB(255, 255, 0)},  {"lime", RGB(0, 255, 0)},      {"aqua", RGB(0, 255, 255)},
    {"fuchsia", RGB(255, 0, 255)}, {"silver", RGB(192, 192, 192)}, {"red", RGB(255, 0, 0)},
    {"blue", RGB(0, 0, 255)},
};

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The leading decimal digits of text (after blanks) as a number; only the
// low byte is kept.
int ReadColorByte(const std::string& text)
{
    const std::string t = css::TrimLeft(text);
    // Unsigned arithmetic wraps on long numbers without undefined behaviour, and the low byte is
    // still exact. For example, 300 gives 300 - 256 = 44; text without leading digits gives 0.
    unsigned value = 0;
    for (size_t i = 0; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        value = value * 10 + static_cast<unsigned>(t[i] - '0');
    return static_cast<int>(value & 0xFF);
}

// "rgb(r, g, b)" with "rgb" already removed from text.
bool ParseRgbTriple(std::string text, COLORREF& color)
{
    text = css::TrimLeft(text);
    if (!text.empty() && text[0] == '(')
        text = css::TrimLeft(text.substr(1));
    size_t comma = text.find(',');
    // A comma in first place means the red part is empty, which fails the whole colour, as an
    // empty green part does below.
    if (comma == std::string::npos || comma == 0)
        return false;
    const std::string red = text.substr(0, comma);
    text = css::TrimLeft(text.substr(comma + 1));
    comma = text.find(',');
    if (comma == std::string::npos || comma == 0)
        return false;
    const std::string green = text.substr(0, comma);
    text = text.substr(comma + 1);
    const size_t close = text.find(')');
    // The closing parenthesis may be missing; the rest of the text is then blue. In "(255, 128,
    // 0)" blue is cut as " 0", and ReadColorByte drops the blank.
    const std::string blue = css::TrimRight(close != std::string::npos && close >= 1 ? text.substr(0, close) : text);
    color = RGB(ReadColorByte(red), ReadColorByte(green), ReadColorByte(blue));
    return true;
}

// The digits after "#". Six places give red, green and blue two by two;
// a character that is not a hex digit is skipped but takes its place.
// Exactly three hex digits are the short form, each digit doubled.
bool ParseHashColor(const std::string& digits, COLORREF& color)
{
    std::string parts[3];
    if (digits.size() == 3 && IsHexDigit(digits[0]) && IsHexDigit(digits[1]) && IsHexDigit(digits[2])) {
        for (int i = 0; i < 3; ++i)
            parts[i] = std::string(2, digits[i]);
    } else {
        // The index picks the part, so a skipped character does not shift the later ones: "12G456"
        // gives "12", "4" and "56". Characters after the sixth are ignored.
        for (size_t i = 0; i < digits.size() && i < 6; ++i)
            if (IsHexDigit(digits[i]))
                parts[i / 2] += digits[i];
    }
    // Only red must have a digit; without one the text counts as no colour.
    if (parts[0].empty())
        return false;
    color = RGB(ParseHex(parts[0]), ParseHex(parts[1]), ParseHex(parts[2]));
    return true;
}

} // namespace

bool ParseCssColor(const std::string& text, COLORREF& color)
{
    // Quotes go first so that blanks just inside them are trimmed too.
    const std::string t = css::ToLower(css::Trim(CRazoruApp::StripQuotes(text)));
    for (const NamedColor& named : kColorNames) {
        if (t == named.name) {
            color = named.color;
            return true;
        }
    }
    if (t.size() > 3 && t.compare(0, 3, "rgb") == 0)
        return ParseRgbTriple(t.substr(3), color);
    if (!t.empty() && t[0] == '#')
        return ParseHashColor(css::ToUpper(t.substr(1)), color);
    return false;
}

std::string FormatCssColor(COLORREF color)
{
    for (const NamedColor& named : kColorNames)
        if (named.color == color)
            return named.name;
    // The longest result, "rgb(255,255,255)", takes 16 characters and the closing null.
    char text[40];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

int GetFileKind(const std::string& fileName)
{
    // Blanks at the end are cut first, so that a closing quote is the last character when the
    // quotes are stripped.
    const std::string name = CRazoruApp::StripQuotes(css::TrimRight(fileName));
    if (name.empty())
        return kFileOther;
    const size_t dot = name.rfind('.');
    // A name with no dot, or whose only dot is its first character, has no extension to judge by.
    if (dot == std::string::npos || dot == 0)
        return kFileOther;
    // The extension keeps its dot, as the entries of both lists below do.
    const std::string ext = css::ToUpper(name.substr(dot));
    for (const char* page : {".HTML", ".HTM", ".ASP"})
        if (ext == page)
            return kFilePage;
    for (const char* picture : {".GIF", ".BMP", ".JPG", ".JPEG", ".PNG", ".DIB", ".WMF", ".EMF"})
        if (ext == picture)
            return kFilePicture;
    return kFileOther;
}

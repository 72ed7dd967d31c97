#include "text/CssValues.h"

#include <algorithm>

#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"
#include "text/StyleRecord.h"
#include "util/LinkRules.h"
#include "util/HtmlColor.h"
#include "util/UrlHelpers.h"

#include <cstdio>

namespace {

struct NamedColor {
    const char* name;
    COLORREF color;
};

const NamedColor kColorNames[] = {
    {"white", RGB(255, 255, 255)}, {"black", RGB(0, 0, 0)},        {"green", RGB(0, 128, 0)},
    {"maroon", RGB(128, 0, 0)},    {"olive", RGB(128, 128, 0)},    {"navy", RGB(0, 0, 128)},
    {"purple", RGB(128, 0, 128)},  {"teal", RGB(0, 128, 128)},     {"gray", RGB(128, 128, 128)},
    {"yellow", RGB(255, 255, 0)},  {"lime", RGB(0, 255, 0)},       {"aqua", RGB(0, 255, 255)},
    {"fuchsia", RGB(255, 0, 255)}, {"silver", RGB(192, 192, 192)}, {"red", RGB(255, 0, 0)},
    {"blue", RGB(0, 0, 255)},
};

// The leading decimal digits of text (after blanks) as a number; only the
// low byte is kept.
int ReadColorByte(const std::string& text)
{
    const std::string t = ascii::TrimLeft(text);
    unsigned value = 0;
    for (size_t i = 0; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        value = value * 10 + static_cast<unsigned>(t[i] - '0');
    return static_cast<int>(value & 0xFF);
}

// "rgb(r, g, b)" with "rgb" already removed from text.
bool ParseRgbTriple(std::string text, COLORREF& color)
{
    text = ascii::TrimLeft(text);
    if (!text.empty() && text[0] == '(')
        text = ascii::TrimLeft(text.substr(1));
    size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0)
        return false;
    const std::string red = text.substr(0, comma);
    text = ascii::TrimLeft(text.substr(comma + 1));
    comma = text.find(',');
    if (comma == std::string::npos || comma == 0)
        return false;
    const std::string green = text.substr(0, comma);
    text = text.substr(comma + 1);
    const size_t close = text.find(')');
    const std::string blue =
        ascii::TrimRight(close != std::string::npos && close >= 1 ? text.substr(0, close) : text);
    color = RGB(ReadColorByte(red), ReadColorByte(green), ReadColorByte(blue));
    return true;
}

// The digits after "#". Six places give red, green and blue two by two;
// a character that is not a hex digit is skipped but takes its place.
// Exactly three hex digits are the short form, each digit doubled.
bool ParseHashColor(const std::string& digits, COLORREF& color)
{
    std::string parts[3];
    if (digits.size() == 3 && ascii::IsHexDigit(digits[0]) && ascii::IsHexDigit(digits[1]) &&
        ascii::IsHexDigit(digits[2])) {
        for (int i = 0; i < 3; ++i)
            parts[i] = std::string(2, digits[i]);
    } else {
        for (size_t i = 0; i < digits.size() && i < 6; ++i)
            if (ascii::IsHexDigit(digits[i]))
                parts[i / 2] += digits[i];
    }
    if (parts[0].empty())
        return false;
    color = RGB(ParseHex(parts[0]), ParseHex(parts[1]), ParseHex(parts[2]));
    return true;
}

// Whether a url() value names a file URL ("file://", "\" read as "/").
bool IsFileUrlValue(const std::string& image)
{
    return AsciiUpper(ReplaceChar(image, '\\', '/')).find("FILE://") != std::string::npos;
}

// The link of a url() value without its wrapper and quotes (a "file://"
// prefix removed with the wrapper).
std::string CssUrlLink(const std::string& image)
{
    return StripQuotes(StripCssUrl(image));
}

// The url() value of a link, with "/" separators.
std::string CssUrlOf(const std::string& link)
{
    return ReplaceChar(MakeCssUrl(link), '\\', '/');
}

// Runs a rewrite of the declarations over the STYLE attribute value read
// as the one rule "unknown{...}"; the value takes the rewritten text,
// enclosed in double quotes as every value the program makes is stored.
// The enclosing pair keeps a value that ends in a quote of its own
// ("font-family: "Times New Roman"") whole through any later unquoting.
bool RewriteInlineStyle(const std::string& baseFolder, std::string& value,
                        bool (*rewrite)(const std::string&, std::vector<StyleDeclaration>&))
{
    static const std::string kPrefix = "unknown{";
    StyleRuleList rules;
    ParseStyleSheet(kPrefix + UnwrapStyleValue(value) + "}", rules);
    if (rules.empty() || !rewrite(baseFolder, rules[0].declarations))
        return false;
    std::string text = FormatStyleSheet(rules);
    if (text.size() > kPrefix.size() && text.compare(0, kPrefix.size(), kPrefix) == 0) {
        text = ascii::TrimRight(std::string_view(text).substr(kPrefix.size()));
        if (!text.empty() && text.back() == '}')
            text.pop_back();
        value = "\"" + text + "\"";
    }
    return true;
}

} // namespace

bool ParseCssColor(const std::string& text, COLORREF& color)
{
    const std::string t = AsciiLower(ascii::Trim(StripQuotes(text)));
    for (const NamedColor& named : kColorNames) {
        if (t == named.name) {
            color = named.color;
            return true;
        }
    }
    if (t.size() > 3 && t.compare(0, 3, "rgb") == 0)
        return ParseRgbTriple(t.substr(3), color);
    if (!t.empty() && t[0] == '#')
        return ParseHashColor(AsciiUpper(t.substr(1)), color);
    return false;
}

std::string FormatCssColor(COLORREF color)
{
    if (color == CLR_INVALID)
        return {};
    for (const NamedColor& named : kColorNames)
        if (named.color == color)
            return named.name;
    char text[40];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

int GetFileKind(const std::string& fileName)
{
    const std::string name = StripQuotes(ascii::TrimRight(fileName));
    if (name.empty())
        return kFileOther;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return kFileOther;
    const std::string ext = AsciiUpper(name.substr(dot));
    for (const char* page : {".HTML", ".HTM", ".ASP"})
        if (ext == page)
            return kFilePage;
    for (const char* picture : {".GIF", ".BMP", ".JPG", ".JPEG", ".PNG", ".DIB", ".WMF", ".EMF"})
        if (ext == picture)
            return kFilePicture;
    return kFileOther;
}

bool MakeStyleUrlsAbsolute(const std::string& baseFolder, std::vector<StyleDeclaration>& declarations)
{
    if (baseFolder.empty())
        return false;
    StyleRecord record;
    LoadStyleRecord(declarations, record);
    const std::string& image = record[kSlotBackgroundImage];
    if (image.empty() || IsFileUrlValue(image))
        return false;
    // Only a link that resolves to a local file becomes a file URL; web
    // addresses, drive paths and other schemes stay as written.
    const std::string link = CssUrlLink(image);
    const std::string path = MakeAbsoluteLink(StripQuotes(baseFolder), link);
    const std::string url = MakeFileUrl(path);
    if (path == link || !ascii::StartsWithNoCase(url, "file://"))
        return false;
    record[kSlotBackgroundImage] = CssUrlOf(url);
    StoreStyleRecord(record, declarations);
    return true;
}

bool MakeStyleUrlsRelative(const std::string& baseFolder, std::vector<StyleDeclaration>& declarations)
{
    if (baseFolder.empty())
        return false;
    StyleRecord record;
    LoadStyleRecord(declarations, record);
    const std::string& image = record[kSlotBackgroundImage];
    if (image.empty() || !IsFileUrlValue(image))
        return false;
    const std::string url = MakeFileUrl(CssUrlLink(image));
    const std::string link = MakeRelativeLink(StripQuotes(baseFolder), url);
    // With no relative form (a drive path, another root) the link comes
    // back absolute and the image keeps its file URL.
    const bool relative = GetUrlScheme(link).empty() && !link.empty() && link[0] != '/';
    record[kSlotBackgroundImage] = CssUrlOf(relative ? link : url);
    StoreStyleRecord(record, declarations);
    return relative;
}

std::string UnwrapStyleValue(const std::string& value)
{
    const std::string t = ascii::Trim(value);
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        return ascii::Trim(std::string_view(t).substr(1, t.size() - 2));
    return value;
}

bool MakeInlineStyleUrlsAbsolute(const std::string& baseFolder, std::string& value)
{
    return RewriteInlineStyle(baseFolder, value, MakeStyleUrlsAbsolute);
}

bool MakeInlineStyleUrlsRelative(const std::string& baseFolder, std::string& value)
{
    return RewriteInlineStyle(baseFolder, value, MakeStyleUrlsRelative);
}

bool MakeSheetUrlsAbsolute(const std::string& baseFolder, StyleRuleList& rules)
{
    bool changed = false;
    for (StyleRule& rule : rules)
        if (MakeStyleUrlsAbsolute(baseFolder, rule.declarations))
            changed = rule.changed = true;
    return changed;
}

bool MakeSheetUrlsRelative(const std::string& baseFolder, StyleRuleList& rules)
{
    bool changed = false;
    for (StyleRule& rule : rules)
        if (MakeStyleUrlsRelative(baseFolder, rule.declarations))
            changed = rule.changed = true;
    return changed;
}

std::string RelativeSheetText(const std::string& text, const std::string& baseFolder, StyleRuleList& rules)
{
    rules.clear();
    ParseStyleSheet(text, rules);
    if (baseFolder.empty())
        return text;
    return MakeSheetUrlsRelative(baseFolder, rules) ? WriteChangedRules(text, rules) : text;
}

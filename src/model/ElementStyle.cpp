#include "model/ElementStyle.h"

#include <cmath>
#include <cstdlib>

#include "html/CssValues.h"
#include "html/StyleRecord.h"
#include "shell/RazoruApp.h"
#include "util/AsciiText.h"
#include "util/Utf8.h"

namespace {

constexpr int kMaxPixels = 10000;
// The em height of each HTML font size 1 to 7, in pixels.
constexpr int kSizePixels[] = {10, 13, 16, 18, 24, 32, 48};

std::string Unquoted(const std::string& text)
{
    return ascii::Trim(CRazoruApp::StripQuotes(ascii::Trim(text)));
}

// Sets a text field unless fillOnly keeps a value it already has.
bool FillText(std::string& field, const std::string& value, bool fillOnly)
{
    if (value.empty() || (fillOnly && !field.empty()))
        return false;
    field = value;
    return true;
}

bool FillNumber(int& field, int value, bool fillOnly)
{
    if (value == 0 || (fillOnly && field != 0))
        return false;
    field = value;
    return true;
}

// The width, colour and style of one border side: the side's own
// properties first, then the side's shorthand, then the box-wide ones.
struct BorderSide {
    int width = 0;
    std::string color;
};

BorderSide ReadBorderSide(const StyleRecord& record, StyleSlot shorthand, StyleSlot widthSlot,
                          StyleSlot colorSlot, StyleSlot styleSlot, int emPixels)
{
    std::string shortWidth, shortColor, shortStyle;
    SplitBorderShorthand(record[shorthand], shortWidth, shortColor, shortStyle);
    std::string style = !record[styleSlot].empty() ? record[styleSlot] : shortStyle;
    BorderSide side;
    if (AsciiLower(Unquoted(style)) == "none" || AsciiLower(Unquoted(style)) == "hidden")
        return side;
    std::string width = record[widthSlot];
    if (width.empty())
        width = shortWidth;
    if (width.empty())
        width = record[kSlotBorderWidth];
    side.width = CssLengthToPixels(width, emPixels);
    side.color = Unquoted(record[colorSlot]);
    if (side.color.empty())
        side.color = shortColor;
    if (side.color.empty())
        side.color = Unquoted(record[kSlotBorderColor]);
    return side;
}

int EmPixels(const TextFormat& format)
{
    const int size = format.size < 1 ? 1 : (format.size > 7 ? 7 : format.size);
    return kSizePixels[size - 1];
}

} // namespace

int CssLengthToPixels(const std::string& text, int emPixels)
{
    const std::string value = AsciiLower(Unquoted(text));
    if (value == "thin")
        return 1;
    if (value == "medium")
        return 3;
    if (value == "thick")
        return 5;
    const char* start = value.c_str();
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    if (end == start || !std::isfinite(number))
        return 0;
    const std::string unit = ascii::Trim(end);
    double pixels = 0;
    if (unit.empty() || unit == "px")
        pixels = number;
    else if (unit == "pt")
        pixels = number * 96.0 / 72.0;
    else if (unit == "pc")
        pixels = number * 16.0;
    else if (unit == "em")
        pixels = number * emPixels;
    else if (unit == "ex")
        pixels = number * emPixels / 2.0;
    else if (unit == "in")
        pixels = number * 96.0;
    else if (unit == "cm")
        pixels = number * 96.0 / 2.54;
    else if (unit == "mm")
        pixels = number * 96.0 / 25.4;
    else
        return 0;
    if (pixels <= 0)
        return 0;
    return pixels >= kMaxPixels ? kMaxPixels : static_cast<int>(std::lround(pixels));
}

int CssFontSizeToHtmlSize(const std::string& text)
{
    static const struct {
        const char* name;
        int size;
    } kKeywords[] = {{"xx-small", 1}, {"x-small", 1}, {"small", 2},   {"medium", 3},
                     {"large", 4},    {"x-large", 5}, {"xx-large", 6}};
    const std::string value = AsciiLower(Unquoted(text));
    for (const auto& keyword : kKeywords)
        if (value == keyword.name)
            return keyword.size;
    const int pixels = CssLengthToPixels(value, kSizePixels[2]);
    if (pixels <= 0)
        return 0;
    // The nearest HTML size: below the midpoint to the next size's height.
    for (int size = 1; size < 7; ++size)
        if (pixels * 2 < kSizePixels[size - 1] + kSizePixels[size])
            return size;
    return 7;
}

bool ComputeBoxMetrics(const StyleRecord& record, ElementStyle& style, const TextFormat& format,
                       bool fillOnly)
{
    const int em = EmPixels(format);
    bool set = false;
    auto length = [&](int& field, StyleSlot slot) {
        set |= FillNumber(field, CssLengthToPixels(record[slot], em), fillOnly);
    };
    auto text = [&](std::string& field, StyleSlot slot) {
        set |= FillText(field, Unquoted(record[slot]), fillOnly);
    };

    length(style.margin.left, kSlotMarginLeft);
    length(style.margin.right, kSlotMarginRight);
    length(style.margin.top, kSlotMarginTop);
    length(style.margin.bottom, kSlotMarginBottom);
    length(style.padding.left, kSlotPaddingLeft);
    length(style.padding.right, kSlotPaddingRight);
    length(style.padding.top, kSlotPaddingTop);
    length(style.padding.bottom, kSlotPaddingBottom);

    const struct {
        StyleSlot shorthand, width, color, lineStyle;
        int* widthField;
        std::string* colorField;
    } sides[] = {
        {kSlotBorderLeft, kSlotBorderLeftWidth, kSlotBorderLeftColor, kSlotBorderLeftStyle,
         &style.borderWidth.left, &style.borderColorLeft},
        {kSlotBorderRight, kSlotBorderRightWidth, kSlotBorderRightColor, kSlotBorderRightStyle,
         &style.borderWidth.right, &style.borderColorRight},
        {kSlotBorderTop, kSlotBorderTopWidth, kSlotBorderTopColor, kSlotBorderTopStyle,
         &style.borderWidth.top, &style.borderColorTop},
        {kSlotBorderBottom, kSlotBorderBottomWidth, kSlotBorderBottomColor, kSlotBorderBottomStyle,
         &style.borderWidth.bottom, &style.borderColorBottom},
    };
    for (const auto& side : sides) {
        const BorderSide border =
            ReadBorderSide(record, side.shorthand, side.width, side.color, side.lineStyle, em);
        set |= FillNumber(*side.widthField, border.width, fillOnly);
        set |= FillText(*side.colorField, border.color, fillOnly);
    }

    set |= FillText(style.backgroundImage, ascii::Trim(record[kSlotBackgroundImage]), fillOnly);
    text(style.backgroundColor, kSlotBackgroundColor);
    text(style.color, kSlotColor);
    text(style.fontFamily, kSlotFontFamily);
    set |= FillNumber(style.fontSize, CssFontSizeToHtmlSize(record[kSlotFontSize]), fillOnly);
    text(style.fontWeight, kSlotFontWeight);
    text(style.fontStyle, kSlotFontStyle);
    text(style.textDecoration, kSlotTextDecoration);
    length(style.textIndent, kSlotTextIndent);
    text(style.textAlign, kSlotTextAlign);
    return set;
}

bool ComputeInlineBoxMetrics(const std::string& styleText, ElementStyle& style, const TextFormat& format)
{
    StyleRuleList rules;
    ParseStyleSheet("unknown{" + UnwrapStyleValue(styleText) + "}", rules);
    if (rules.empty())
        return false;
    StyleRecord record;
    LoadStyleRecord(rules.front().declarations, record);
    return ComputeBoxMetrics(record, style, format, true);
}

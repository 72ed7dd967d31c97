#include "model/ElementStyle.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "text/CssValues.h"
#include "text/StyleRecord.h"
#include "model/LayoutContext.h"
#include "util/AsciiText.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"

namespace {

constexpr int kMaxPixels = 10000;
// The em height of each HTML font size 1 to 7, in pixels.
constexpr int kSizePixels[] = {10, 13, 16, 18, 24, 32, 48};

std::string Unquoted(const std::string& text)
{
    return ascii::Trim(StripQuotes(ascii::Trim(text)));
}

int SizePixels(int size)
{
    return kSizePixels[(size < 1 ? 1 : (size > 7 ? 7 : size)) - 1];
}

// Assigns unless onlyMissing keeps a value the field already has.
struct Filler {
    bool onlyMissing;
    void Set(int& field, int value) const
    {
        if (!(onlyMissing && field != 0))
            field = value;
    }
    void Set(std::string& field, const std::string& value) const
    {
        if (!(onlyMissing && !field.empty()))
            field = value;
    }
};

// A font-size result: a length (a text that begins with a digit or ".")
// becomes a negative pixel height; a percentage, like em, counts from the
// parent's font, whose em height the metrics hold. A format keeps a pixel
// height in a signed byte: larger heights stop at its largest.
int FontSizeValue(const std::string& text, const CssLengthMetrics& metrics)
{
    constexpr int kMaxFontPixels = 127;
    const bool number = !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.');
    if (!number)
        return CssLengthToPixels(text, metrics);
    double pixels = CssLengthToPixels(text, metrics);
    if (text.find('%') != std::string::npos)
        pixels = std::atof(text.c_str()) * std::abs(metrics.emHeight) * 0.01;
    if (!std::isfinite(pixels) || pixels > kMaxFontPixels)
        pixels = kMaxFontPixels;
    return -static_cast<int>(pixels);
}

} // namespace

CssLengthMetrics CssMetricsForFormat(const TextFormat& format)
{
    CssLengthMetrics m;
    m.formatSize = format.size;
    // The em is the height of the format's font: a pixel height as given,
    // an HTML size as the view draws it.
    m.emHeight = CLayoutContext::FontHeightForSize(format.size, false);
    m.exWidth = m.emHeight / 2;
    if (format.size < 0) {
        // A font given in pixels steps by CSS's factor of 1.2.
        m.smallerHeight = static_cast<int>(std::lround(m.emHeight / 1.2));
        m.largerHeight = static_cast<int>(std::lround(m.emHeight * 1.2));
    } else {
        m.smallerHeight = SizePixels(format.size - 1);
        m.largerHeight = SizePixels(format.size + 1);
    }
    return m;
}

int CssLengthToPixels(const std::string& text, const CssLengthMetrics& metrics)
{
    if (text.empty())
        return 0;
    const std::string value = AsciiLower(text);
    size_t end = 0;
    while (end < value.size() && ((value[end] >= '0' && value[end] <= '9') || value[end] == '.' ||
                                  (value[end] == '-' && end == 0)))
        ++end;
    if (end == 0) {
        // A negative format size is a font in pixels, which has no end.
        const bool pixelFont = metrics.formatSize < 0;
        if (value == "smaller" && (metrics.formatSize >= 2 || pixelFont))
            return -metrics.smallerHeight;
        if (value == "larger" && metrics.formatSize <= 6 && (metrics.formatSize > 0 || pixelFont))
            return -metrics.largerHeight;
        return 0;
    }
    const double number = std::atof(value.substr(0, end).c_str());
    const std::string unit = value.substr(end);
    double pixels = number;
    const double ppi = metrics.pixelsPerInch;
    if (unit == "%") {
        pixels = number * metrics.formatSize * 0.01;
    } else if (unit == "px" || unit.size() <= 1) {
        pixels = number;
    } else {
        const std::string two = unit.substr(0, 2);
        if (unit.rfind("rem", 0) == 0)
            pixels = number * kSizePixels[2]; // the root's medium size
        else if (two == "em")
            pixels = number * std::abs(metrics.emHeight);
        else if (two == "ex")
            pixels = number * metrics.exWidth;
        else if (two == "in")
            pixels = number * ppi;
        else if (two == "pt")
            pixels = number * ppi * 0.013888889;
        else if (two == "pc")
            pixels = number * ppi * 0.16666667;
        else if (two == "cm")
            pixels = number * ppi * 0.3937;
        else if (two == "mm")
            pixels = number * ppi * 0.03937;
    }
    if (!std::isfinite(pixels))
        return 0;
    if (pixels >= INT_MAX)
        return INT_MAX;
    if (pixels <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(pixels);
}

int CssLengthToPixels(const std::string& text, int emPixels)
{
    const std::string value = AsciiLower(Unquoted(text));
    if (value == "thin")
        return 1;
    if (value == "medium")
        return 3;
    if (value == "thick")
        return 5;
    if (value.find('%') != std::string::npos)
        return 0;
    CssLengthMetrics metrics;
    metrics.emHeight = emPixels;
    metrics.exWidth = emPixels / 2;
    metrics.formatSize = 0; // no keyword sizes for box widths
    const int pixels = CssLengthToPixels(value, metrics);
    if (pixels <= 0)
        return 0;
    return pixels >= kMaxPixels ? kMaxPixels : pixels;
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

void ComputeBoxMetrics(const StyleRecord& record, ElementStyle& style, const CssLengthMetrics& metrics,
                       bool onlyMissing)
{
    const Filler fill{onlyMissing};
    auto px = [&](StyleSlot slot) { return CssLengthToPixels(record[slot], metrics); };

    // A margin once given, even as 0, is not filled again.
    auto margin = [&](int& field, int& given, StyleSlot slot) {
        if (record[slot].empty() || (onlyMissing && (given || field != 0)))
            return;
        field = px(slot);
        given = 1;
    };
    margin(style.margin.left, style.marginGiven.left, kSlotMarginLeft);
    margin(style.margin.right, style.marginGiven.right, kSlotMarginRight);
    margin(style.margin.top, style.marginGiven.top, kSlotMarginTop);
    margin(style.margin.bottom, style.marginGiven.bottom, kSlotMarginBottom);
    fill.Set(style.padding.left, px(kSlotPaddingLeft));
    fill.Set(style.padding.right, px(kSlotPaddingRight));
    fill.Set(style.padding.top, px(kSlotPaddingTop));
    fill.Set(style.padding.bottom, px(kSlotPaddingBottom));

    struct Side {
        StyleSlot shorthand, width, color, lineStyle;
        int* widthField;
        std::string* colorField;
        std::string* styleField;
    };
    const Side sides[] = {
        {kSlotBorderLeft, kSlotBorderLeftWidth, kSlotBorderLeftColor, kSlotBorderLeftStyle,
         &style.borderWidth.left, &style.borderColorLeft, &style.borderStyleLeft},
        {kSlotBorderRight, kSlotBorderRightWidth, kSlotBorderRightColor, kSlotBorderRightStyle,
         &style.borderWidth.right, &style.borderColorRight, &style.borderStyleRight},
        {kSlotBorderTop, kSlotBorderTopWidth, kSlotBorderTopColor, kSlotBorderTopStyle,
         &style.borderWidth.top, &style.borderColorTop, &style.borderStyleTop},
        {kSlotBorderBottom, kSlotBorderBottomWidth, kSlotBorderBottomColor, kSlotBorderBottomStyle,
         &style.borderWidth.bottom, &style.borderColorBottom, &style.borderStyleBottom},
    };
    // Widths: a side takes its own width, else the width in its shorthand,
    // else the box-wide width. Only a source that gives the box-wide width
    // sets all four sides: a width given for one side stays on that side.
    for (const Side& side : sides) {
        std::string width = record[side.width];
        if (width.empty() && !record[side.shorthand].empty()) {
            std::string color, lineStyle;
            SplitBorderShorthand(record[side.shorthand], width, color, lineStyle);
        }
        if (width.empty())
            width = record[kSlotBorderWidth];
        if (!width.empty())
            fill.Set(*side.widthField, CssLengthToPixels(width, metrics));
    }
    // Colours: the box-wide colour, each side's own over it.
    const std::string boxColor = Unquoted(record[kSlotBorderColor]);
    if (!boxColor.empty())
        for (const Side& side : sides) {
            const std::string own = Unquoted(record[side.color]);
            fill.Set(*side.colorField, own.empty() ? boxColor : own);
        }
    for (const Side& side : sides)
        if (!record[side.color].empty())
            fill.Set(*side.colorField, Unquoted(record[side.color]));
    for (const Side& side : sides)
        if (!record[side.lineStyle].empty())
            fill.Set(*side.styleField, Unquoted(record[side.lineStyle]));
    // Side shorthands fill only what the side's own properties leave open.
    for (const Side& side : sides) {
        if (record[side.shorthand].empty())
            continue;
        std::string width, color, lineStyle;
        SplitBorderShorthand(record[side.shorthand], width, color, lineStyle);
        if (!color.empty() && record[side.color].empty())
            fill.Set(*side.colorField, color);
        if (!lineStyle.empty() && record[side.lineStyle].empty())
            fill.Set(*side.styleField, lineStyle);
    }
    // A side whose style is none or hidden has no border, whatever width a
    // weaker source gives it ("border: none" in a rule holds against the
    // border of a rule it overrides).
    for (const Side& side : sides) {
        const std::string lineStyle = AsciiLower(*side.styleField);
        if (lineStyle == "none" || lineStyle == "hidden")
            *side.widthField = 0;
    }

    fill.Set(style.color, Unquoted(record[kSlotColor]));
    fill.Set(style.backgroundColor, Unquoted(record[kSlotBackgroundColor]));
    fill.Set(style.backgroundImage, ascii::Trim(record[kSlotBackgroundImage]));
    fill.Set(style.backgroundRepeat, Unquoted(record[kSlotBackgroundRepeat]));
    fill.Set(style.backgroundAttachment, Unquoted(record[kSlotBackgroundAttachment]));
    fill.Set(style.fontFamily, Unquoted(record[kSlotFontFamily]));
    fill.Set(style.fontSize, FontSizeValue(record[kSlotFontSize], metrics));
    fill.Set(style.fontWeight, Unquoted(record[kSlotFontWeight]));
    fill.Set(style.fontStyle, Unquoted(record[kSlotFontStyle]));
    fill.Set(style.fontVariant, Unquoted(record[kSlotFontVariant]));
    fill.Set(style.textTransform, Unquoted(record[kSlotTextTransform]));
    fill.Set(style.textDecoration, Unquoted(record[kSlotTextDecoration]));
    fill.Set(style.textIndent, px(kSlotTextIndent));
    fill.Set(style.lineHeight, px(kSlotLineHeight));
    fill.Set(style.letterSpacing, px(kSlotLetterSpacing));
    fill.Set(style.textAlign, Unquoted(record[kSlotTextAlign]));
    fill.Set(style.verticalAlign, Unquoted(record[kSlotVerticalAlign]));

    const std::string& font = record[kSlotFont];
    if (!font.empty()) {
        fill.Set(style.fontWeight, GetFontShorthandPart(font, 1));
        fill.Set(style.fontStyle, GetFontShorthandPart(font, 2));
        fill.Set(style.fontFamily, GetFontShorthandPart(font, 4));
        fill.Set(style.fontSize, FontSizeValue(GetFontShorthandPart(font, 3), metrics));
    }
}

bool ComputeBoxMetrics(const StyleRecord& record, ElementStyle& style, const TextFormat& format,
                       bool onlyMissing)
{
    const ElementStyle before = style;
    ComputeBoxMetrics(record, style, CssMetricsForFormat(format), onlyMissing);
    return !(style == before);
}

bool ComputeInlineBoxMetrics(const std::string& styleText, ElementStyle& style, const CssLengthMetrics& metrics)
{
    StyleRuleList rules;
    ParseStyleSheet("unknown{" + UnwrapStyleValue(styleText) + "}", rules);
    if (rules.empty())
        return false;
    StyleRecord record;
    LoadLayoutStyleRecord(rules.front().declarations, record);
    ComputeBoxMetrics(record, style, metrics, false);
    return true;
}

bool ComputeInlineBoxMetrics(const std::string& styleText, ElementStyle& style, const TextFormat& format)
{
    return ComputeInlineBoxMetrics(styleText, style, CssMetricsForFormat(format));
}

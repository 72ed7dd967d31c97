// The resolved style of one container element: box widths, colours, font
// and text properties in the form that layout and drawing use, and the
// conversion of a style rule's property texts into it.
#pragma once

#include <string>

#include "text/StyleSheet.h"
#include "model/TextFormat.h"

class StyleRecord;

// One value for each side of a box.
struct BoxSides {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const BoxSides&, const BoxSides&) = default;
};

struct ElementStyle {
    BoxSides margin;
    // Sides whose margin a source gave, 0 included (1 given, 0 not), so
    // that "margin: 0" holds against the sources after it.
    BoxSides marginGiven;
    BoxSides padding; // the widths by which the background box grows
    BoxSides borderWidth;
    std::string borderColorLeft; // CSS colour text
    std::string borderColorRight;
    std::string borderColorTop;
    std::string borderColorBottom;
    std::string borderStyleLeft; // "solid", "dashed" ...
    std::string borderStyleRight;
    std::string borderStyleTop;
    std::string borderStyleBottom;
    std::string backgroundImage; // CSS background-image value
    std::string backgroundColor; // CSS colour text
    std::string backgroundAttachment;
    std::string backgroundRepeat;
    std::string color;
    std::string fontFamily;
    // Positive: an HTML size 1 to 7; negative: a character height in
    // pixels; 0 when not set.
    int fontSize = 0;
    std::string fontWeight;
    std::string fontStyle;
    std::string fontVariant;
    std::string textTransform;
    std::string textDecoration;
    int textIndent = 0;    // pixels
    int lineHeight = 0;    // pixels
    int letterSpacing = 0; // pixels
    std::string textAlign;
    std::string verticalAlign;
    friend bool operator==(const ElementStyle&, const ElementStyle&) = default;
};

// What a CSS length is measured against: the format's HTML size, the em
// height and the width of "x" of its font, the device's pixels per inch,
// and the pixel heights of the next smaller and larger HTML sizes.
struct CssLengthMetrics {
    int formatSize = 3;
    int emHeight = 16;
    int exWidth = 8;
    int pixelsPerInch = 96;
    int smallerHeight = 13;
    int largerHeight = 18;
};

// The metrics of a format at 96 pixels per inch without a device: the
// em height of its HTML size, "x" half as wide.
CssLengthMetrics CssMetricsForFormat(const TextFormat& format);

// A CSS length in pixels, truncated toward zero: the leading number
// (digits, ".", a "-" first) and its unit: "%" of the format size, px or
// no unit, em, rem (of 16 pixels), ex, in, pt, pc, cm, mm. Without a number, "smaller" and
// "larger" give minus the pixel height of the next HTML size; anything
// else gives 0.
int CssLengthToPixels(const std::string& text, const CssLengthMetrics& metrics);

// A box width from a CSS value: quotes ignored, the border keywords thin,
// medium and thick, percentages and negatives 0, kept within 0 .. 10000
// so that a hostile value cannot push a box off any sensible page.
int CssLengthToPixels(const std::string& text, int emPixels);

// An HTML font size 1 to 7 for a CSS font-size (a keyword such as "large"
// or a length); 0 when it names none.
int CssFontSizeToHtmlSize(const std::string& text);

// Converts the property texts of a record into the style: margins,
// paddings, border widths, colours and styles (side properties before the
// box-wide ones, a side shorthand only where the side's own property is
// empty), background, colour, font (the "font" shorthand last), text
// properties. With onlyMissing, a field already holding a value (non-zero,
// non-empty) is left alone.
void ComputeBoxMetrics(const StyleRecord& record, ElementStyle& style, const CssLengthMetrics& metrics,
                       bool onlyMissing);
// The same with the metrics of format; true when the style changed.
bool ComputeBoxMetrics(const StyleRecord& record, ElementStyle& style, const TextFormat& format,
                       bool onlyMissing);

// The text of a STYLE attribute (quoted or not), read as the declarations
// of one rule and converted without onlyMissing, so that it wins over the
// class rules converted after it. True when a rule was found.
bool ComputeInlineBoxMetrics(const std::string& styleText, ElementStyle& style, const CssLengthMetrics& metrics);
bool ComputeInlineBoxMetrics(const std::string& styleText, ElementStyle& style, const TextFormat& format);

// The resolved style of one container element: box widths, colours, font
// and text properties in the form that layout and drawing use, and the
// conversion of a style rule's property texts into it.
#pragma once

#include <string>

#include "html/StyleSheet.h"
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
    BoxSides padding; // the widths by which the background box grows
    BoxSides borderWidth;
    std::string borderColorLeft; // CSS colour text
    std::string borderColorRight;
    std::string borderColorTop;
    std::string borderColorBottom;
    std::string backgroundImage; // CSS background-image value
    std::string backgroundColor; // CSS colour text
    std::string color;
    std::string fontFamily;
    int fontSize = 0; // HTML size 1 to 7; 0 when not set
    std::string fontWeight;
    std::string fontStyle;
    std::string textDecoration;
    int textIndent = 0; // pixels
    std::string textAlign;
};

// Converts the property texts of a record into the style. With fillOnly,
// only fields still 0 or empty are set, so that a source applied earlier
// keeps what it set. format gives the size against which "em" lengths
// count. Returns true when the record set any field.
bool ComputeBoxMetrics(const StyleRecord& record, ElementStyle& style, const TextFormat& format,
                       bool fillOnly);

// The same for the text of a STYLE attribute (quoted or not), read as the
// declarations of one rule. Returns true when the text held properties.
bool ComputeInlineBoxMetrics(const std::string& styleText, ElementStyle& style, const TextFormat& format);

// A CSS length in pixels: px (or no unit), pt, pc, em, ex, in, cm, mm; the
// border keywords thin, medium and thick. Percentages, "auto" and text
// that is no length give 0. The result is kept within 0 .. 10000 so that a
// hostile value cannot push a box off any sensible page.
int CssLengthToPixels(const std::string& text, int emPixels);

// An HTML font size 1 to 7 for a CSS font-size (a keyword such as "large"
// or a length); 0 when it names none.
int CssFontSizeToHtmlSize(const std::string& text);

// MARQUEE: a line of scrolling text, shown still in its box.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"
#include "util/ColorRef.h"

class CMarqueeElement : public CElementClass<CMarqueeElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // The content is written as read but shown only as the text of the
    // box: it takes no place in the page's flow.
    bool LaysOutContent() const override { return false; }
    // Places the box in the line in the format the marquee stands in.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // Draws the box with the content's text on its background colour.
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    // The text of the content as the box shows it: the text runs below the
    // element, white space collapsed and trimmed.
    std::string ContentText() const;
    // The paragraph alignment the editor gave the marquee (its link text),
    // or 0 when it has none.
    int EditorParagraphAlignment() const;

    // Attribute texts. BEHAVIOR and DIRECTION that name a known value are
    // upper-cased, ALIGN TOP, MIDDLE or BOTTOM is the word in double
    // quotes; any other value is held as read.
    LeanString m_strBgColor;
    LeanString m_strBehavior;
    LeanString m_strDirection;
    LeanString m_strScrollAmount;
    LeanString m_strScrollDelay;
    LeanString m_strHeight;
    LeanString m_strWidth;
    LeanString m_strHSpace;
    LeanString m_strVSpace;
    LeanString m_strLoop;
    LeanString m_strAlign;
    // The paragraph alignment an inserted marquee is given (an internal
    // attribute, never written).
    LeanString m_strParagraphAlign;
    // Values read from them: -1 when absent or unknown unless noted
    // (the numbers are read by layout).
    COLORREF m_crBackground = 0x02FFFFFF;
    int m_nBehavior = -1;  // SCROLL 0, SLIDE 1, ALTERNATE 2
    int m_nDirection = -1; // LEFT 0, RIGHT 1
    int m_nScrollAmount = -1;
    int m_nScrollDelay = -1;
    int m_nHeight = 30;  // negative for a percentage
    int m_nWidth = 120;  // negative for a percentage
    int m_nHSpace = 0;
    int m_nVSpace = 0;
    int m_nAlign = -1; // TOP 0, MIDDLE 1, BOTTOM 2
    // Spacing and inner size set by layout and resizing.
    int m_nInnerWidth = 0;
    int m_nInnerHeight = 0;

private:
    // Reads the numbers of WIDTH, HEIGHT, HSPACE, VSPACE, SCROLLAMOUNT and
    // SCROLLDELAY from their texts (defaults for empty ones).
    void ReadNumbers();
    // The document's format while the marquee is laid out or drawn.
    TextFormat m_savedFormat;
};

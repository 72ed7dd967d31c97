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

    // Attribute texts. BEHAVIOR and DIRECTION are upper-cased (emptied
    // when they name no known value); MARQUEE_ALIGN holds "TOP", "MIDDLE"
    // or "BOTTOM" in double quotes.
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
    // Values read from them: -1 when absent unless noted.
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
};

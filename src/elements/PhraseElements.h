// Font and phrase elements: FONT, BASEFONT, the phrase tags (B, I, U, TT,
// BIG, SMALL, STRIKE/S, STRONG, SUB, SUP, BLINK, INS, DEL), EM, the logical
// styles (CITE, CODE, DFN, KBD, SAMP, VAR, NOTE, XMP and ADDRESS as read)
// and ACRONYM.
#pragma once

#include <string>

#include "util/LeanString.h"

#include "elements/ElementClass.h"
#include "model/TextFormat.h"

class CFontElement : public CElementClass<CFontElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // SIZE, COLOR and FACE; an attribute that is not set is an empty text.
    LeanString m_strSize;
    LeanString m_strColor;
    LeanString m_strFace;
    LazyRecord<TextFormat> m_savedFormat; // the document's format before the open phase (made by the first layout)
    int m_nRemovalMark = 0;   // set when the tidying dissolves the element
};

class CBaseFontElement : public CElementClass<CBaseFontElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // SIZE, COLOR and FACE; an attribute that is not set is an empty text.
    LeanString m_strSize;
    LeanString m_strColor;
    LeanString m_strFace;
};

// The phrase tags; the tag code tells them apart.
class CPhraseElement : public CElementClass<CPhraseElement, CContainerElement> {
public:
    using CElementClass::CElementClass;

    LazyRecord<TextFormat> m_savedFormat; // made by the first layout
    int m_nRemovalMark = 0;
    // --- Layout (PhraseLayout.cpp) ---
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CEmphasisElement : public CElementClass<CEmphasisElement, CContainerElement> {
public:
    using CElementClass::CElementClass;

    LazyRecord<TextFormat> m_savedFormat; // made by the first layout
};

class CLogicalStyleElement : public CElementClass<CLogicalStyleElement, CContainerElement> {
public:
    using CElementClass::CElementClass;

    LazyRecord<TextFormat> m_savedFormat; // made by the first layout
};

// ACRONYM takes no room; every attribute is kept.
class CAcronymElement : public CElementClass<CAcronymElement, CTagElement> {
public:
    using CElementClass::CElementClass;
};

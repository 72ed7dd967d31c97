// Font and phrase elements: FONT, BASEFONT, the phrase tags (B, I, U, TT,
// BIG, SMALL, STRIKE/S, STRONG, SUB, SUP, BLINK, INS, DEL), EM, the logical
// styles (CITE, CODE, DFN, KBD, SAMP, VAR, NOTE, XMP and ADDRESS as read)
// and ACRONYM. Each changes the document's current format while what it
// holds is laid out and drawn, and puts it back after it.
#pragma once

#include <string>

#include "util/ColorRef.h"
#include "util/InternedText.h"
#include "util/LeanString.h"

#include "elements/ElementClass.h"
#include "model/TextFormat.h"

class CFontElement : public CElementClass<CFontElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // --- Layout and drawing (PhraseLayout.cpp) ---
    // The layout pass works out the size, colour and face the FONT gives its
    // content and keeps them in the element's own format; the other walks
    // put those in force.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;

    // SIZE, COLOR and FACE; an attribute that is not set is an empty text.
    LeanString m_strSize;
    LeanString m_strColor;
    LeanString m_strFace;
    // Set by the layout pass when SIZE, COLOR and FACE changed nothing in
    // the format around the FONT.
    bool m_bNoEffect = true;

    // The part of the document's format a FONT changes, kept from its open
    // phase to its close phase.
    struct SavedFont {
        InternedText face;
        COLORREF color = 0;
        int size = 3;
        bool defaultTextColor = true;
    };

private:
    SavedFont m_saved;
};

class CBaseFontElement : public CElementClass<CBaseFontElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // The page's default and current size, colour and face change from the
    // BASEFONT on; nothing is put back.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;

    // SIZE, COLOR and FACE; an attribute that is not set is an empty text.
    LeanString m_strSize;
    LeanString m_strColor;
    LeanString m_strFace;
};

// The phrase tags; the tag code tells them apart, and each changes one
// field of the current format (BIG and SMALL the size).
class CPhraseElement : public CElementClass<CPhraseElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    // An S is written as STRIKE (and is one from then on).
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;

    // Set by the layout when the field was already on (a B in bold text):
    // the phrase changed nothing.
    bool m_bNoEffect = true;

private:
    // The value the tag's field had before the open phase.
    int m_nSaved = 0;
};

class CEmphasisElement : public CElementClass<CEmphasisElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;

private:
    bool m_bSavedEmphasis = false;
};

// CITE, CODE, DFN, KBD, SAMP, VAR, NOTE, XMP and ADDRESS as read: the text
// is emphasised; ADDRESS also stands on lines of its own.
class CLogicalStyleElement : public CElementClass<CLogicalStyleElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;

private:
    bool m_bSavedEmphasis = false;
};

// ACRONYM takes no room and draws nothing; every attribute is kept.
class CAcronymElement : public CElementClass<CAcronymElement, CTagElement> {
public:
    using CElementClass::CElementClass;
};

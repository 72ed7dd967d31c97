// Framed pages: FRAMESET, FRAME and the raw NOFRAMES block.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"

class CInputView;
class CFrameElement;

// The SRC of a frame that has no page yet; a frame name or title equal to
// it counts as empty.
inline constexpr const char* kPlaceholderPageName = "VIVADOV_INVALID_NAME";

// Always carries the FRAMESET code.
class CFrameSetElement : public CElementClass<CFrameSetElement, CTagElement> {
public:
    CFrameSetElement(CRazoruDoc* owner, const TagTableEntry& row);
    // A FRAMESET without an owner document (a page split into frames).
    CFrameSetElement();
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strRows;
    LeanString m_strCols;
    LeanString m_strBorder;
    LeanString m_strFrameBorder;
    LeanString m_strFrameSpacing;
    // Working state of the frameset commands (not copied).
    CFrameElement* m_pReplacedFrame = nullptr; // the FRAME whose place it takes
    int m_nReplacesFrame = 0;
};

// Always carries the FRAME code.
class CFrameElement : public CElementClass<CFrameElement, CTagElement> {
public:
    CFrameElement(CRazoruDoc* owner, const TagTableEntry& row);
    CFrameElement() = default;
    static std::span<const AttributeRow> OwnAttributes();
    // SRC unless it is the placeholder of a frame that has no page.
    static void WriteFrameSource(CElement& element, CSource& out, const AttributeRow& row);
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    void ForgetCreationDefaults() override;
    std::string GetScrolling() const { return m_strScrolling; }
    // The loaded page path when there is one, else SRC.
    std::string GetPagePath() const { return m_strLoadedPath.empty() ? m_strSrc : m_strLoadedPath; }

    LeanString m_strMarginHeight = "17";
    LeanString m_strMarginWidth = "10";
    LeanString m_strNoResize;
    LeanString m_strScrolling = "auto";
    LeanString m_strSrc = kPlaceholderPageName;
    LeanString m_strType; // never written, not copied
    LeanString m_strLoadedPath;
    LeanString m_strLocalCopy; // the local copy of a fetched source
    int m_nGeneratedName = 0;
    int m_nUnloaded = 0; // 1 when its page could not be loaded
    int m_nRelinkMark = 0;
    int m_nSourceModified = 0;
    int m_nSelectionStart = 0;
    int m_nSelectionEnd = 0;
    // Working state of the frame's pane (not copied).
    CInputView* m_pView = nullptr;
    CFrameSetElement* m_pReplacement = nullptr; // the FRAMESET in its place
};

// The block's content is the element's text, raw and never parsed; every
// attribute is kept.
class CNoFramesElement : public CElementClass<CNoFramesElement, CElement> {
public:
    using CElementClass::CElementClass;
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
};

#include "elements/FrameElements.h"
#include "text/SourceTextControl.h"

#include "elements/PageElements.h"
#include "model/RazoruDoc.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

using V = AttributeValue;
using W = AttributeWrite;

namespace {

TagTableEntry FrameSetRow()
{
    return TagTableEntry{"FRAMESET", TAG_FRAMESET, GROUP_DOCUMENT, KIND_CONTAINER, 0};
}

// FRAME is an empty element: browsers take no content and no end tag for
// it, so none is written.
TagTableEntry FrameRow(const TagTableEntry& row)
{
    TagTableEntry frame = WithTagCode(row, TAG_FRAME);
    frame.kind = KIND_EMPTY;
    return frame;
}

} // namespace

// --- FRAMESET -------------------------------------------------------------

CFrameSetElement::CFrameSetElement(CRazoruDoc* owner, const TagTableEntry& row)
    : CElementClass(owner, WithTagCode(row, TAG_FRAMESET))
{
}

CFrameSetElement::CFrameSetElement() : CElementClass(nullptr, FrameSetRow()) {}

std::span<const AttributeRow> CFrameSetElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_COLS, "COLS", V::Text, &CFrameSetElement::m_strCols),
        AttributeRow(ATTR_ROWS, "ROWS", V::Text, &CFrameSetElement::m_strRows),
        AttributeRow(ATTR_BORDER, "BORDER", V::Number, &CFrameSetElement::m_strBorder),
        AttributeRow(ATTR_FRAMEBORDER, "FRAMEBORDER", V::Number, &CFrameSetElement::m_strFrameBorder),
        AttributeRow(ATTR_FRAMESPACING, "FRAMESPACING", V::Number, &CFrameSetElement::m_strFrameSpacing),
    };
    return kRows;
}

// --- FRAME ----------------------------------------------------------------

CFrameElement::CFrameElement(CRazoruDoc* owner, const TagTableEntry& row)
    : CElementClass(owner, FrameRow(row))
{
}

void CFrameElement::ForgetCreationDefaults()
{
    m_strMarginHeight = {};
    m_strMarginWidth = {};
    m_strScrolling = {};
    m_strSrc = {};
}

std::string CFrameElement::GetPagePath() const
{
    if (!m_strLoadedPath.empty())
        return m_strLoadedPath;
    // A read frame without SRC shows no page, as one the editor made.
    return m_strSrc.empty() ? std::string(kPlaceholderPageName) : std::string(m_strSrc);
}

void CFrameElement::MakeUndoLists() const
{
    if (m_pUndoList || !GetDocument())
        return;
    m_pUndoList = GetDocument()->NewFrameUndoList();
    m_pRedoList = GetDocument()->NewFrameUndoList();
}

UndoList* CFrameElement::GetUndoList() const
{
    MakeUndoLists();
    return m_pUndoList;
}

UndoList* CFrameElement::GetRedoList() const
{
    MakeUndoLists();
    return m_pRedoList;
}

bool CFrameElement::SaveFramePage(std::string& path, std::string& name)
{
    return GetDocument() && GetDocument()->SaveFramePageCopy(*this, path, name, false);
}

std::span<const AttributeRow> CFrameElement::OwnAttributes()
{
    // Own rules: SRC is held decoded (a path to load) beside the text the
    // tag had; NAME and SRC never write the placeholder. A TYPE read from a
    // page is written back.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SRC, "SRC", V::Link, &CFrameElement::m_strSrc)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& frame = static_cast<CFrameElement&>(e);
                frame.m_strSrcAsRead = a.value;
                frame.m_strSrc = a.value;
                DecodeUrlText(frame.m_strSrc.Edit());
            })
            .WrittenBy(&WriteFrameSource),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name).WrittenBy(&WriteFrameName),
        AttributeRow(ATTR_MARGINWIDTH, "MARGINWIDTH", V::Length, &CFrameElement::m_strMarginWidth),
        AttributeRow(ATTR_MARGINHEIGHT, "MARGINHEIGHT", V::Length, &CFrameElement::m_strMarginHeight),
        AttributeRow(ATTR_SCROLLING, "SCROLLING", V::Keyword, &CFrameElement::m_strScrolling).Markup(),
        AttributeRow(ATTR_NORESIZE, "NORESIZE", V::Flag, &CFrameElement::m_strNoResize).Written(W::Flag),
        AttributeRow(ATTR_TYPE, "TYPE", V::Text, &CFrameElement::m_strType),
    };
    return kRows;
}

void CFrameElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CFrameElement*>(&other)) {
        // A copy records its steps in the lists of its source.
        o->MakeUndoLists();
        m_pUndoList = o->m_pUndoList;
        m_pRedoList = o->m_pRedoList;
        m_strSrcAsRead = o->m_strSrcAsRead;
        m_strLoadedPath = o->m_strLoadedPath;
        m_strLocalCopy = o->m_strLocalCopy;
        m_nGeneratedName = o->m_nGeneratedName;
        m_nUnloaded = o->m_nUnloaded;
        m_nRelinkMark = o->m_nRelinkMark;
        m_nSourceModified = o->m_nSourceModified;
        m_nSelectionStart = o->m_nSelectionStart;
        m_nSelectionEnd = o->m_nSelectionEnd;
        m_nSourceMode = o->m_nSourceMode;
        m_nNewPage = o->m_nNewPage;
    }
    CElementClass::CopyFrom(other);
}

void CFrameElement::KeepSourceText(const ISourceTextControl& control)
{
    size_t start = 0;
    size_t end = 0;
    control.GetSelection(start, end);
    SetText(std::string(control.Text()));
    m_nSourceModified = control.IsModified() ? 1 : 0;
    m_nSelectionStart = static_cast<int>(start);
    m_nSelectionEnd = static_cast<int>(end);
    m_nSourceMode = 1;
}

// --- NOFRAMES -------------------------------------------------------------

CSize CNoFramesElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int* removeRequest)
{
    NoteZeroSizePosition(*this, view, phase);
    if (phase == LAYOUT_CLOSE && removeRequest && GetText().empty())
        *removeRequest = 1;
    return {};
}

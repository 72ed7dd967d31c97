#include "elements/FrameElements.h"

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
}

std::span<const AttributeRow> CFrameElement::OwnAttributes()
{
    // Own rules: SRC is read with its %-escapes decoded and written unless
    // it is the placeholder. TYPE is read only, and copies do not take it.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SRC, "SRC", V::Link, &CFrameElement::m_strSrc)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& frame = static_cast<CFrameElement&>(e);
                frame.m_strSrc = a.value;
                DecodeUrlText(frame.m_strSrc.Edit());
            })
            .WrittenBy(&WriteFrameSource),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_MARGINWIDTH, "MARGINWIDTH", V::Length, &CFrameElement::m_strMarginWidth),
        AttributeRow(ATTR_MARGINHEIGHT, "MARGINHEIGHT", V::Length, &CFrameElement::m_strMarginHeight),
        AttributeRow(ATTR_SCROLLING, "SCROLLING", V::Keyword, &CFrameElement::m_strScrolling).Markup(),
        AttributeRow(ATTR_NORESIZE, "NORESIZE", V::Flag, &CFrameElement::m_strNoResize).Written(W::Flag),
        AttributeRow(ATTR_TYPE, "TYPE", V::Text, &CFrameElement::m_strType).Written(W::Never).NotCopied(),
    };
    return kRows;
}

void CFrameElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CFrameElement*>(&other)) {
        m_strLoadedPath = o->m_strLoadedPath;
        m_strLocalCopy = o->m_strLocalCopy;
        m_nGeneratedName = o->m_nGeneratedName;
        m_nUnloaded = o->m_nUnloaded;
        m_nRelinkMark = o->m_nRelinkMark;
        m_nSourceModified = o->m_nSourceModified;
        m_nSelectionStart = o->m_nSelectionStart;
        m_nSelectionEnd = o->m_nSelectionEnd;
    }
    CElementClass::CopyFrom(other);
}

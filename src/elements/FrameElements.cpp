#include "elements/FrameElements.h"

#include "util/UrlHelpers.h"

namespace {

TagTableEntry FrameSetRow()
{
    return TagTableEntry{"FRAMESET", TAG_FRAMESET, GROUP_DOCUMENT, KIND_CONTAINER, 0};
}

} // namespace

// --- FRAMESET -------------------------------------------------------------

CFrameSetElement::CFrameSetElement(CRazoruDoc* owner, const TagTableEntry& row)
    : CElementClass(owner, WithTagCode(row, TAG_FRAMESET))
{
}

CFrameSetElement::CFrameSetElement() : CElementClass(nullptr, FrameSetRow()) {}

void CFrameSetElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ROWS:
            m_strRows = row.value;
            break;
        case ATTR_COLS:
            m_strCols = row.value;
            break;
        case ATTR_BORDER:
            m_strBorder = row.value;
            break;
        case ATTR_FRAMEBORDER:
            m_strFrameBorder = row.value;
            break;
        case ATTR_FRAMESPACING:
            m_strFrameSpacing = row.value;
            break;
        default:
            TakeRootAttribute(*this, row);
            break;
        }
    }
}

void CFrameSetElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CFrameSetElement*>(&other)) {
        m_strRows = o->m_strRows;
        m_strCols = o->m_strCols;
        m_strBorder = o->m_strBorder;
        m_strFrameBorder = o->m_strFrameBorder;
        m_strFrameSpacing = o->m_strFrameSpacing;
    }
    CTagElement::CopyFrom(other);
}

// --- FRAME ----------------------------------------------------------------

CFrameElement::CFrameElement(CRazoruDoc* owner, const TagTableEntry& row)
    : CElementClass(owner, WithTagCode(row, TAG_FRAME))
{
}

void CFrameElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_MARGINHEIGHT:
            m_strMarginHeight = row.value;
            break;
        case ATTR_MARGINWIDTH:
            m_strMarginWidth = row.value;
            break;
        case ATTR_NAME:
            SetName(row.value);
            break;
        case ATTR_SCROLLING:
            m_strScrolling = row.value;
            break;
        case ATTR_TYPE:
            m_strType = row.value;
            break;
        case ATTR_NORESIZE:
            m_strNoResize = kFlagSet;
            break;
        case ATTR_SRC:
            m_strSrc = row.value;
            DecodeUrlText(m_strSrc.Edit());
            break;
        default:
            TakeRootAttribute(*this, row);
            break;
        }
    }
}

void CFrameElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CFrameElement*>(&other)) {
        m_strMarginHeight = o->m_strMarginHeight;
        m_strMarginWidth = o->m_strMarginWidth;
        m_strNoResize = o->m_strNoResize;
        m_strScrolling = o->m_strScrolling;
        m_strSrc = o->m_strSrc;
        m_strLoadedPath = o->m_strLoadedPath;
        m_strLocalCopy = o->m_strLocalCopy;
        m_nGeneratedName = o->m_nGeneratedName;
        m_nUnloaded = o->m_nUnloaded;
        m_nRelinkMark = o->m_nRelinkMark;
        m_nSourceModified = o->m_nSourceModified;
        m_nSelectionStart = o->m_nSelectionStart;
        m_nSelectionEnd = o->m_nSelectionEnd;
    }
    CTagElement::CopyFrom(other);
}

// --- NOFRAMES -------------------------------------------------------------

void CNoFramesElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        KeepAttribute(row);
}

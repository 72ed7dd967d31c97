#include "elements/BlockElements.h"

#include <algorithm>

#include "util/AsciiText.h"

// --- P --------------------------------------------------------------------

CParagraphElement::CParagraphElement(CRazoruDoc* owner, const TagTableEntry& row)
    : CElementClass(owner, WithTagCode(row, TAG_P))
{
}

void CParagraphElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN:
            SetAlignText(row.value);
            break;
        case ATTR_ID:
            SetId(row.value);
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CParagraphElement::CopyFrom(const CElement& other)
{
    SetId(other.GetId());
    CContainerElement::CopyFrom(other);
}

// --- H1 to H6 -------------------------------------------------------------

void CHeadingElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN:
            SetAlignText(row.value);
            break;
        case FMT_ATTR_LEVEL_UP:
            ++m_nHeadingGap;
            break;
        case FMT_ATTR_LEVEL_DOWN:
            m_nHeadingGap = std::max(0, m_nHeadingGap - 1);
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CHeadingElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CHeadingElement*>(&other))
        m_nHeadingGap = o->m_nHeadingGap;
    CContainerElement::CopyFrom(other);
}

// --- DIV and SPAN ---------------------------------------------------------

namespace {

// The attributes DIV and SPAN share: NAME, ID and the mouse handlers.
bool TakeDivSpanAttribute(CContainerElement& element, LeanString& onMouseOver, LeanString& onMouseOut,
                          const ParsedAttribute& row)
{
    switch (row.code) {
    case ATTR_NAME:
        element.SetName(row.value);
        return true;
    case ATTR_ID:
        element.SetId(row.value);
        return true;
    case ATTR_ONMOUSEOVER:
        onMouseOver = row.value;
        return true;
    case ATTR_ONMOUSEOUT:
        onMouseOut = row.value;
        return true;
    default:
        return false;
    }
}

} // namespace

void CDivElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_ALIGN)
            SetAlignText(row.value);
        else if (!TakeDivSpanAttribute(*this, m_strOnMouseOver, m_strOnMouseOut, row))
            TakeContainerAttribute(*this, row);
    }
}

void CDivElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CDivElement*>(&other)) {
        m_strOnMouseOver = o->m_strOnMouseOver;
        m_strOnMouseOut = o->m_strOnMouseOut;
    }
    SetId(other.GetId());
    CContainerElement::CopyFrom(other);
}

void CSpanElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        if (!TakeDivSpanAttribute(*this, m_strOnMouseOver, m_strOnMouseOut, row))
            TakeContainerAttribute(*this, row);
}

void CSpanElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CSpanElement*>(&other)) {
        m_strOnMouseOver = o->m_strOnMouseOver;
        m_strOnMouseOut = o->m_strOnMouseOut;
    }
    SetId(other.GetId());
    CContainerElement::CopyFrom(other);
}

// --- PRE ------------------------------------------------------------------

void CPreformattedElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_WIDTH)
            m_strWidth = row.value;
        else
            TakeContainerAttribute(*this, row);
    }
}

void CPreformattedElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CPreformattedElement*>(&other))
        m_strWidth = o->m_strWidth;
    CContainerElement::CopyFrom(other);
}

// --- HR and BR ------------------------------------------------------------

void CHorizontalRuleElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN:
            SetAlignText(row.value);
            break;
        case ATTR_NOSHADE:
            m_strNoShade = kFlagSet;
            break;
        case ATTR_SIZE:
            m_strSize = row.value;
            break;
        case ATTR_WIDTH:
            m_strWidth = row.value;
            break;
        default:
            TakeRootAttribute(*this, row);
            break;
        }
    }
}

void CHorizontalRuleElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CHorizontalRuleElement*>(&other)) {
        m_strSize = o->m_strSize;
        m_strWidth = o->m_strWidth;
        m_strNoShade = o->m_strNoShade;
        m_nHeight = o->m_nHeight;
        m_nWidth = o->m_nWidth;
        m_nNoShade = o->m_nNoShade;
        m_strEffectiveAlign = o->m_strEffectiveAlign;
    }
    CTagElement::CopyFrom(other);
}

void CLineBreakElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_CLEAR)
            m_strClear = row.value;
        else
            TakeRootAttribute(*this, row);
    }
}

void CLineBreakElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CLineBreakElement*>(&other))
        m_strClear = o->m_strClear;
    CTagElement::CopyFrom(other);
}

// --- NOBR -----------------------------------------------------------------

void CNoBreakElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CNoBreakElement*>(&other))
        m_nNoEndTag = o->m_nNoEndTag;
    CTagElement::CopyFrom(other);
}

// --- LISTING --------------------------------------------------------------

void CListingElement::ReadListingText(size_t& pos, std::string_view text)
{
    constexpr std::string_view kEndTag = "</listing>";
    const size_t n = text.size();
    size_t start = std::min(pos, n);
    while (start < n &&
           (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' || text[start] == '\n'))
        ++start;
    size_t end = n;
    size_t next = n;
    for (size_t at = text.find('<', start); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (ascii::StartsWithNoCase(text.substr(at), kEndTag)) {
            end = at;
            next = at + kEndTag.size();
            break;
        }
    }
    size_t last = end;
    while (last > start && text[last - 1] == ' ')
        --last;
    SetText(std::string(text.substr(start, last - start)));
    pos = next;
}

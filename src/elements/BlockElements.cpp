/*
 * Tells the shared element code which attributes the block elements, rules and breaks have, and
 * handles the parts that plain tables cannot express. Each OwnAttributes returns a view of a
 * constant table whose rows tie an attribute to a field, to a shared home in the element, or to a
 * function of its own for reading or writing. The CopyFrom overrides carry over values that have
 * no field row, then hand over to the base class for the rest. LISTING is read apart from the
 * tables, since its content is one raw text that must be cut out of the page up to its end tag.
 */
#include "elements/BlockElements.h"

#include <algorithm>

#include "util/AsciiText.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- P --------------------------------------------------------------------

CParagraphElement::CParagraphElement(CRazoruDoc* owner, const TagTableEntry& row)
    : CElementClass(owner, WithTagCode(row, TAG_P))
{
}

std::span<const AttributeRow> CParagraphElement::OwnAttributes()
{
    // Static because the returned span only points at the rows; a table on the stack would be gone
    // when the caller reads it.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(ATTR_ID, "ID", V::Text, AttributeHome::Id),
    };
    return kRows;
}

// --- H1 to H6 -------------------------------------------------------------

std::span<const AttributeRow> CHeadingElement::OwnAttributes()
{
    // The level codes' own rule: each widens or narrows the gap below the
    // heading by one pixel (never below 0).
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(FMT_ATTR_LEVEL_UP, {}, V::Number, AttributeHome::None)
            .ReadBy([](CElement& e, const ParsedAttribute&) { ++static_cast<CHeadingElement&>(e).m_nHeadingGap; })
            .Written(W::Never),
        AttributeRow(FMT_ATTR_LEVEL_DOWN, {}, V::Number, AttributeHome::None)
            .ReadBy([](CElement& e, const ParsedAttribute&) {
                // A reference, so the new value lands in the element itself.
                int& gap = static_cast<CHeadingElement&>(e).m_nHeadingGap;
                // The limit applies at each code, so order matters at the bottom: from 0, down
                // then up gives 1, while up then down gives 0.
                gap = std::max(0, gap - 1);
            })
            .Written(W::Never),
    };
    return kRows;
}

// The gap is built up by the level codes and held by no field row, so it is copied by hand. A
// source of another kind leaves this heading's gap as it is. The saved heading, font size and
// alignment are working values of a layout pass and are not copied here.
void CHeadingElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CHeadingElement*>(&other))
        m_nHeadingGap = o->m_nHeadingGap;
    CElementClass::CopyFrom(other);
}

// --- DIV and SPAN ---------------------------------------------------------

namespace {

// NAME, ID, CLASS, STYLE and the mouse handlers, as DIV and SPAN (T)
// hold and write them.
template <typename T>
constexpr AttributeRow kDivSpanRows[] = {
    AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
    AttributeRow(ATTR_ID, "ID", V::Text, AttributeHome::Id),
    CContainerElement::kClassRow,
    CContainerElement::kStyleRow,
    AttributeRow(ATTR_ONMOUSEOVER, "onMouseOver", V::Text, &T::m_strOnMouseOver),
    AttributeRow(ATTR_ONMOUSEOUT, "onMouseOut", V::Text, &T::m_strOnMouseOut),
};

} // namespace

std::span<const AttributeRow> CDivElement::OwnAttributes()
{
    // DIV is SPAN's table with ALIGN put in front. The shared rows are made once per class because
    // the mouse handler rows point at members of that class.
    static constexpr auto kRows = JoinAttributeRows(
        {AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup()}, kDivSpanRows<CDivElement>);
    return kRows;
}

std::span<const AttributeRow> CSpanElement::OwnAttributes()
{
    return kDivSpanRows<CSpanElement>;
}

// --- PRE ------------------------------------------------------------------

std::span<const AttributeRow> CPreformattedElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CPreformattedElement::m_strWidth),
    };
    return kRows;
}

// --- HR and BR ------------------------------------------------------------

std::span<const AttributeRow> CHorizontalRuleElement::OwnAttributes()
{
    // NOSHADE's own rule: a held "0" (as the rule command may store it)
    // writes no NOSHADE.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SIZE, "SIZE", V::Number, &CHorizontalRuleElement::m_strSize),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CHorizontalRuleElement::m_strWidth),
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(ATTR_NOSHADE, "NOSHADE", V::Flag, &CHorizontalRuleElement::m_strNoShade)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                // The cast holds because this function is attached only to a row of the HR table.
                const LeanString& noShade = static_cast<CHorizontalRuleElement&>(e).m_strNoShade;
                // The held text is compared, not a number: empty or "0" writes nothing, while "1"
                // writes the flag.
                if (!noShade.empty() && noShade != "0")
                    CElementAttributes::WriteFlag(out, row);
            }),
    };
    return kRows;
}

// Copies the values layout has parsed from the attributes, so the copy has them before a layout of
// its own. They are taken only from another rule; the base copy runs in either case.
void CHorizontalRuleElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CHorizontalRuleElement*>(&other)) {
        m_nHeight = o->m_nHeight;
        m_nWidth = o->m_nWidth;
        m_nNoShade = o->m_nNoShade;
        m_strEffectiveAlign = o->m_strEffectiveAlign;
    }
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CLineBreakElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_CLEAR, "CLEAR", V::Keyword, &CLineBreakElement::m_strClear),
    };
    return kRows;
}

// --- NOBR -----------------------------------------------------------------

void CNoBreakElement::CopyFrom(const CElement& other)
{
    // Whether an end tag followed is known only from reading the page and has no attribute row, so
    // a copy must be given it here.
    if (const auto* o = dynamic_cast<const CNoBreakElement*>(&other))
        m_nNoEndTag = o->m_nNoEndTag;
    CElementClass::CopyFrom(other);
}

// --- LISTING --------------------------------------------------------------

void CListingElement::ReadListingText(size_t& pos, std::string_view text)
{
    constexpr std::string_view kEndTag = "</listing>";
    const size_t n = text.size();
    // A position past the end is brought back to it, which gives an empty text instead of a start
    // out of range.
    size_t start = std::min(pos, n);
    while (start < n &&
           (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' || text[start] == '\n'))
        ++start;
    // Both stay at the end of the text if no end tag is found, so the rest of the page becomes the
    // content.
    size_t end = n;
    size_t next = n;
    // Other "<" signs are part of the raw text and are stepped over. Reading "  a<b </LISTING>x"
    // from 0 starts at 2, passes the "<" at 3 and finds the end tag at 6; the text becomes "a<b"
    // and pos becomes 16.
    for (size_t at = text.find('<', start); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (ascii::StartsWithNoCase(text.substr(at), kEndTag)) {
            end = at;
            next = at + kEndTag.size();
            break;
        }
    }
    // Only spaces are dropped here; a tab or line end before the end tag stays and also shields
    // the spaces before it. Stopping at start keeps the length from going below zero.
    size_t last = end;
    while (last > start && text[last - 1] == ' ')
        --last;
    SetText(std::string(text.substr(start, last - start)));
    pos = next;
}

#include "elements/MapElements.h"

#include "text/Source.h"
#include "util/QuoteText.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- MAP and AREA ---------------------------------------------------------

std::span<const AttributeRow> CMapElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
    };
    return kRows;
}

int AreaShapeOf(const std::string& shape)
{
    static constexpr const char* kShapes[] = {"RECT", "CIRCLE", "POLY", "DEFAULT"};
    return MatchKeywordPrefix(shape, kShapes);
}

std::span<const AttributeRow> CAreaElement::OwnAttributes()
{
    // SHAPE's own read rule: the shape it names is read too. NOHREF is
    // not held: it is written in HREF's place whenever HREF is empty.
    // COORDS is written in its own colour.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SHAPE, "SHAPE", V::Keyword, &CAreaElement::m_strShape)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& area = static_cast<CAreaElement&>(e);
                area.m_strShape = a.value;
                area.m_nShape = AreaShapeOf(a.value);
            })
            .Markup(),
        AttributeRow(ATTR_HREF, "HREF", V::Link, &CAreaElement::m_strHref).Written(W::Link),
        AttributeRow(ATTR_NOHREF, "NOHREF", V::Flag, AttributeHome::None)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                if (StripQuotes(static_cast<CAreaElement&>(e).m_strHref).empty())
                    CElementAttributes::WriteFlag(out, row);
            }),
        AttributeRow(ATTR_COORDS, "COORDS", V::Text, &CAreaElement::m_strCoords)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                const LeanString& coords = static_cast<CAreaElement&>(e).m_strCoords;
                if (coords.empty())
                    return;
                CElementAttributes::WriteFlag(out, row);
                out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
                out.AppendText(coords, SOURCE_COLOR_COORDS, PIECE_TEXT);
            }),
        AttributeRow(ATTR_ALT, "ALT", V::Text, &CAreaElement::m_strAlt),
        AttributeRow(ATTR_TARGET, "TARGET", V::Text, &CAreaElement::m_strTarget),
    };
    return kRows;
}

void CAreaElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CAreaElement*>(&other)) {
        m_nShape = o->m_nShape;
        m_ptImageOrigin = o->m_ptImageOrigin;
    }
    CElementClass::CopyFrom(other);
}

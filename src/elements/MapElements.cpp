/*
 * Describes how image maps and their hot spots are named, read and written, and does the point
 * arithmetic for hot spot shapes. Each element class lists its attributes in a static table of
 * rows that tie a name to a member; a row may carry its own read or write function where the plain
 * rule is not enough. Reading SHAPE fills both the text and the shape number, and that number
 * decides how COORDS is understood later. AreaPoints holds parsed coordinates and gives their mean
 * and bounding box.
 */
#include "elements/MapElements.h"

#include <algorithm>
#include <cstdio>

#include "model/RazoruDoc.h"
#include "text/Source.h"
#include "util/QuoteText.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- MAP ------------------------------------------------------------------

CMapElement::CMapElement(CRazoruDoc* owner, const TagTableEntry& row) : CElementClass(owner, row)
{
    // The number in the name comes from the owner's counter, so without an owner there is nothing
    // to build it from.
    if (!owner)
        return;
    // Ample room: 17 fixed characters with the quotes, at most 11 for a 32-bit int and the
    // terminator.
    char name[48];
    std::snprintf(name, sizeof name, "\"VivadovImageMap%d\"", owner->m_nMapCounter++);
    SetName(name);
}

void CMapElement::ForgetCreationDefaults()
{
    // The counter is not set back, so the number taken at construction stays used and later maps
    // get higher ones.
    SetName({});
}

std::span<const AttributeRow> CMapElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
    };
    return kRows;
}

// --- AREA -----------------------------------------------------------------

int AreaShapeOf(const std::string& shape)
{
    // The position in this list is the AreaShape value, so the order must match the enum.
    static constexpr const char* kShapes[] = {"RECT", "CIRCLE", "POLY", "DEFAULT"};
    return MatchKeywordPrefix(shape, kShapes);
}

std::span<const AttributeRow> CAreaElement::OwnAttributes()
{
    // SHAPE's own read rule: the shape it names is read too. NOHREF stands
    // in HREF's place: an area the editor made writes it whenever HREF is
    // empty, one read from a page only when the page had it there. COORDS
    // is written in its own colour.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SHAPE, "SHAPE", V::Keyword, &CAreaElement::m_strShape)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& area = static_cast<CAreaElement&>(e);
                area.m_strShape = a.value;
                area.m_nShape = AreaShapeOf(a.value);
            })
            .Markup(),
        AttributeRow(ATTR_HREF, "HREF", V::Link, &CAreaElement::m_strHref).Written(W::Link),
        AttributeRow(ATTR_NOHREF, "NOHREF", V::Flag, &CAreaElement::m_bNoHref)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                const auto& area = static_cast<CAreaElement&>(e);
                if (area.m_strHref.empty() && (area.m_bNoHref || !area.IsFromPage()))
                    CElementAttributes::WriteFlag(out, row);
            }),
        AttributeRow(ATTR_TARGET, "TARGET", V::Text, &CAreaElement::m_strTarget),
        AttributeRow(ATTR_COORDS, "COORDS", V::Text, &CAreaElement::m_strCoords)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                const LeanString& coords = static_cast<CAreaElement&>(e).m_strCoords;
                if (coords.empty())
                    return;
                // Written in three pieces, name, equals sign and value, so that the value can have
                // its own colour.
                CElementAttributes::WriteFlag(out, row);
                out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
                out.AppendText(coords, SOURCE_COLOR_COORDS, PIECE_TEXT);
            }),
        AttributeRow(ATTR_ALT, "ALT", V::Text, &CAreaElement::m_strAlt),
    };
    return kRows;
}

void CAreaElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CAreaElement*>(&other)) {
        // These three members have no attribute row, so they are copied here. When other is not an
        // area, just the base class copy takes place.
        m_nShape = o->m_nShape;
        m_rcImageBox = o->m_rcImageBox;
        m_nImageSerial = o->m_nImageSerial;
    }
    CElementClass::CopyFrom(other);
}

CPoint AreaPoints::Mean() const
{
    // Without this check an empty list would divide by zero below.
    if (xs.empty())
        return {};
    long sx = 0;
    long sy = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        // Relies on ys being at least as long as xs; GetPoints gives both the same length.
        sx += xs[i];
        sy += ys[i];
    }
    const long n = static_cast<long>(xs.size());
    return {static_cast<int>(sx / n), static_cast<int>(sy / n)};
}

CRect AreaPoints::Bounds() const
{
    // On an empty range minmax_element returns the end iterators, which must not be dereferenced.
    if (xs.empty())
        return {};
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    return {*minX, *minY, *maxX, *maxY};
}

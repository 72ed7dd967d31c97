/*
 * Binds the attributes of the list tags to the fields that hold them, copies lists and items, and
 * works out what their markers show. The CopyFrom methods take over fields outside the attribute
 * tables, then call the base class, also when the source is of another type. BulletKindOf serves
 * the reading of a UL's TYPE, while NumberMarker depends on the list and number that layout stored
 * in the item.
 */
#include "elements/ListElements.h"
#include "elements/ListMarker.h"

using V = AttributeValue;
using W = AttributeWrite;

int BulletKindOf(const std::string& type)
{
    // The order must follow BulletKind, as the index found plus one is the kind: CIRCLE at index 1
    // gives 2, and no match, -1, gives BULLET_NONE.
    static constexpr const char* kKinds[] = {"DISC", "CIRCLE", "SQUARE"};
    return MatchKeywordPrefix(type, kKinds) + 1;
}

std::span<const AttributeRow> CUnorderedListElement::OwnAttributes()
{
    // TYPE's own read rule: the bullet kind it names is read too.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_TYPE, "TYPE", V::Keyword, &CUnorderedListElement::m_strType)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& list = static_cast<CUnorderedListElement&>(e);
                list.m_strType = a.value;
                // Drawing takes a UL's shape from this number, not from the text, so the two must
                // change together.
                list.m_nBulletKind = BulletKindOf(a.value);
            })
            .Markup(),
        AttributeRow(ATTR_COMPACT, "COMPACT", V::Flag, &CUnorderedListElement::m_nCompact),
    };
    return kRows;
}

void CUnorderedListElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CUnorderedListElement*>(&other)) {
        m_nItemLeft = o->m_nItemLeft;
        m_nBulletKind = o->m_nBulletKind;
        m_nItemCount = o->m_nItemCount;
    }
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> COrderedListElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_TYPE, "TYPE", V::Keyword, &COrderedListElement::m_strType),
        AttributeRow(ATTR_START, "START", V::Number, &COrderedListElement::m_strStart),
        AttributeRow(ATTR_COMPACT, "COMPACT", V::Flag, &COrderedListElement::m_nCompact),
    };
    return kRows;
}

void COrderedListElement::CopyFrom(const CElement& other)
{
    // Both values are only a start: Layout sets them again when the list opens, the next number
    // from START.
    if (const auto* o = dynamic_cast<const COrderedListElement*>(&other)) {
        m_nNextItem = o->m_nNextItem;
        m_nItemLeft = o->m_nItemLeft;
    }
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CDirectoryListElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_COMPACT, "COMPACT", V::Flag, &CDirectoryListElement::m_nCompact),
    };
    return kRows;
}

void CDirectoryListElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CDirectoryListElement*>(&other))
        m_nItemLeft = o->m_nItemLeft;
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CMenuListElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_COMPACT, "COMPACT", V::Flag, &CMenuListElement::m_nCompact),
    };
    return kRows;
}

void CMenuListElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CMenuListElement*>(&other))
        m_nItemLeft = o->m_nItemLeft;
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CListItemElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_TYPE, "TYPE", V::Keyword, &CListItemElement::m_strType),
        AttributeRow(ATTR_VALUE, "VALUE", V::Number, &CListItemElement::m_strValue),
    };
    return kRows;
}

void CListItemElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CListItemElement*>(&other)) {
        m_nSavedWidth = o->m_nSavedWidth;
        m_nSavedHeight = o->m_nSavedHeight;
    }
    // The copy may stand in another list, so the source's link must not be kept; Layout finds the
    // list again when the item opens, and until then Draw shows no marker.
    m_pList = nullptr;
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CDefinitionListElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_COMPACT, "COMPACT", V::Flag, &CDefinitionListElement::m_nCompact),
    };
    return kRows;
}

std::string CListItemElement::NumberMarker() const
{
    // A null list or one that is not an OL gives empty text, which Draw takes as the sign to draw
    // a bullet.
    const auto* list = dynamic_cast<const COrderedListElement*>(m_pList);
    if (!list)
        return {};
    // The number is zero-based: with START 5 the first item holds 4.
    return FormatListMarker(m_nItemNumber, ListMarkerTypeOf(list->GetTypeAttribute()));
}

#include "elements/TableElements.h"

// --- TABLE ----------------------------------------------------------------

void CTableElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN:
            SetAlignText(row.value);
            break;
        case ATTR_BACKGROUND:
            SetPictureSource(row.value);
            break;
        case ATTR_BGCOLOR:
            m_strBgColor = row.value;
            break;
        case ATTR_BORDER:
            m_strBorder = row.value;
            break;
        case ATTR_CELLSPACING:
            m_strCellSpacing = row.value;
            break;
        case ATTR_CELLPADDING:
            m_strCellPadding = row.value;
            break;
        case ATTR_HEIGHT:
            m_strHeight = row.value;
            break;
        case ATTR_WIDTH:
            m_strWidth = row.value;
            break;
        case ATTR_BORDERCOLORDARK:
            m_strBorderColorDark = row.value;
            break;
        case ATTR_BORDERCOLORLIGHT:
            m_strBorderColorLight = row.value;
            break;
        case ATTR_CAPTION_TEXT:
            m_strCaption = row.value;
            break;
        case ATTR_BORDERCOLOR:
            m_strBorderColor = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CTableElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CTableElement*>(&other)) {
        m_strBgColor = o->m_strBgColor;
        m_strBorderColorDark = o->m_strBorderColorDark;
        m_strBorderColorLight = o->m_strBorderColorLight;
        m_strBorderColor = o->m_strBorderColor;
        m_strBorder = o->m_strBorder;
        m_strCaption = o->m_strCaption;
        m_strCellPadding = o->m_strCellPadding;
        m_strCellSpacing = o->m_strCellSpacing;
        m_strWidth = o->m_strWidth;
        m_strHeight = o->m_strHeight;
        m_nColumnCount = o->m_nColumnCount;
        m_nWidthValue = o->m_nWidthValue;
        m_strFloatAlign = o->m_strFloatAlign;
        m_nCaretColumn = o->m_nCaretColumn;
        m_nCaretRow = o->m_nCaretRow;
    }
    CPictureContainerElement::CopyFrom(other);
}

// --- TR -------------------------------------------------------------------

void CTableRowElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN:
            SetAlignText(row.value);
            break;
        case ATTR_VALIGN:
            m_strVAlign = row.value;
            break;
        case ATTR_BGCOLOR:
            m_strBgColor = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CTableRowElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CTableRowElement*>(&other)) {
        m_strVAlign = o->m_strVAlign;
        m_strBgColor = o->m_strBgColor;
        m_columnSlots = o->m_columnSlots;
    }
    CContainerElement::CopyFrom(other);
}

// --- TD and TH ------------------------------------------------------------

void CTableCellElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN:
            SetAlignText(row.value);
            break;
        case ATTR_BGCOLOR:
            m_strBgColor = row.value;
            break;
        case ATTR_BACKGROUND:
            SetPictureSource(row.value);
            break;
        case ATTR_BORDERCOLORDARK:
            m_strBorderColorDark = row.value;
            break;
        case ATTR_BORDERCOLORLIGHT:
            m_strBorderColorLight = row.value;
            break;
        case ATTR_COLSPAN:
            m_strColSpan = row.value;
            break;
        case ATTR_NOWRAP:
            m_bNoWrap = true;
            break;
        case ATTR_ROWSPAN:
            m_strRowSpan = row.value;
            break;
        case ATTR_TABLE_TEXT:
            m_strTable = row.value;
            break;
        case ATTR_WIDTH:
            m_strWidth = row.value;
            break;
        case ATTR_HEIGHT:
            m_strHeight = row.value;
            break;
        case ATTR_VALIGN:
            m_strVAlign = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CTableCellElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CTableCellElement*>(&other)) {
        m_strBgColor = o->m_strBgColor;
        m_strBorderColorDark = o->m_strBorderColorDark;
        m_strBorderColorLight = o->m_strBorderColorLight;
        m_strColSpan = o->m_strColSpan;
        m_strRowSpan = o->m_strRowSpan;
        m_strTable = o->m_strTable;
        m_strWidth = o->m_strWidth;
        m_strHeight = o->m_strHeight;
        m_strVAlign = o->m_strVAlign;
        m_bNoWrap = o->m_bNoWrap;
        m_nColSpan = o->m_nColSpan;
        m_nRowSpan = o->m_nRowSpan;
    }
    CPictureContainerElement::CopyFrom(other);
}

// --- CAPTION --------------------------------------------------------------

void CCaptionElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_ALIGN)
            SetAlignText(row.value);
        else
            TakeContainerAttribute(*this, row);
    }
}

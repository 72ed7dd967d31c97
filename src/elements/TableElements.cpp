/*
 * Ties the attributes of tables, rows, cells and captions to the fields that hold them, and copies
 * the values layout derives from them. Each OwnAttributes gives a static list whose rows name the
 * attribute, its kind of value, its home and, where needed, how it is written. The CopyFrom
 * overrides take over derived numbers when the source has the same type, then hand over to the
 * base class. The two cell assignments build on CopyFrom and put back what the target cell must
 * keep.
 */
#include "elements/TableElements.h"

#include "text/Source.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- TABLE ----------------------------------------------------------------

std::span<const AttributeRow> CTableElement::OwnAttributes()
{
    // BORDER's own rule: "N/A" stands for no BORDER, an empty text for
    // BORDER alone. BACKGROUND is written beside BGCOLOR too: a table with
    // both keeps its picture. Colours are written as read, except the
    // border colours, which are markup like ALIGN.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(ATTR_BGCOLOR, "BGCOLOR", V::Colour, &CTableElement::m_strBgColor),
        AttributeRow(ATTR_BACKGROUND, "BACKGROUND", V::Link, AttributeHome::Picture).Written(W::Link),
        AttributeRow(ATTR_BORDER, "BORDER", V::Number, &CTableElement::m_strBorder)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                // The cast is unchecked: this row may only be used with a CTableElement, which
                // holds as long as it stays in the table's own list.
                const LeanString& border = static_cast<CTableElement&>(e).m_strBorder;
                if (border.empty())
                    CElementAttributes::WriteFlag(out, row);
                else if (border != kAbsentBorder)
                    CElementAttributes::WriteValue(out, row, border);
            }),
        AttributeRow(ATTR_BORDERCOLORDARK, "BORDERCOLORDARK", V::Colour, &CTableElement::m_strBorderColorDark)
            .Markup(),
        AttributeRow(ATTR_BORDERCOLOR, "BORDERCOLOR", V::Colour, &CTableElement::m_strBorderColor).Markup(),
        AttributeRow(ATTR_BORDERCOLORLIGHT, "BORDERCOLORLIGHT", V::Colour,
                     &CTableElement::m_strBorderColorLight)
            .Markup(),
        AttributeRow(ATTR_CAPTION_TEXT, "CAPTION", V::Text, &CTableElement::m_strCaption),
        AttributeRow(ATTR_CELLPADDING, "CELLPADDING", V::Number, &CTableElement::m_strCellPadding),
        AttributeRow(ATTR_CELLSPACING, "CELLSPACING", V::Number, &CTableElement::m_strCellSpacing),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CTableElement::m_strWidth),
        AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &CTableElement::m_strHeight),
    };
    // The list is static, so the returned span stays valid after the call.
    return kRows;
}

// Copies the parsed numbers and colours, so the copy has usable values before ResetGrid parses the
// texts again. m_rows, m_pCaption and m_grid are left out on purpose: the pointers would lead to
// the source's elements, not the copy's. A new value derived from an attribute needs a line here
// as well.
void CTableElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CTableElement*>(&other)) {
        m_nColumnCount = o->m_nColumnCount;
        m_crBgColor = o->m_crBgColor;
        m_crBorderColor = o->m_crBorderColor;
        m_crBorderColorDark = o->m_crBorderColorDark;
        m_crBorderColorLight = o->m_crBorderColorLight;
        m_nFloatAlign = o->m_nFloatAlign;
        // The sign convention travels with the value: a WIDTH of 50% is copied as -50, not as
        // pixels.
        m_nWidthValue = o->m_nWidthValue;
        m_nHeightValue = o->m_nHeightValue;
        m_nCellSpacing = o->m_nCellSpacing;
        m_nCellPadding = o->m_nCellPadding;
        m_nBorderWidth = o->m_nBorderWidth;
        m_nCaretColumn = o->m_nCaretColumn;
        m_nCaretRow = o->m_nCaretRow;
    }
    // Runs even when other is not a table, so the part common to all elements is copied in either
    // case.
    CElementClass::CopyFrom(other);
}

// --- TR -------------------------------------------------------------------

std::span<const AttributeRow> CTableRowElement::OwnAttributes()
{
    // BGCOLOR is marked as markup here, while the lists for TABLE and for cells leave it to be
    // written as read.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(ATTR_BGCOLOR, "BGCOLOR", V::Colour, &CTableRowElement::m_strBgColor).Markup(),
        AttributeRow(ATTR_VALIGN, "VALIGN", V::Keyword, &CTableRowElement::m_strVAlign),
    };
    return kRows;
}

void CTableRowElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CTableRowElement*>(&other))
        m_columnSlots = o->m_columnSlots;
    CElementClass::CopyFrom(other);
}

// --- TD and TH ------------------------------------------------------------

std::span<const AttributeRow> CTableCellElement::OwnAttributes()
{
    // Every value but ALIGN's is written as read.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(ATTR_BACKGROUND, "BACKGROUND", V::Link, AttributeHome::Picture).Written(W::Link),
        AttributeRow(ATTR_BGCOLOR, "BGCOLOR", V::Colour, &CTableCellElement::m_strBgColor),
        AttributeRow(ATTR_BORDERCOLORDARK, "BORDERCOLORDARK", V::Colour,
                     &CTableCellElement::m_strBorderColorDark),
        AttributeRow(ATTR_BORDERCOLORLIGHT, "BORDERCOLORLIGHT", V::Colour,
                     &CTableCellElement::m_strBorderColorLight),
        AttributeRow(ATTR_COLSPAN, "COLSPAN", V::Number, &CTableCellElement::m_strColSpan),
        AttributeRow(ATTR_NOWRAP, "NOWRAP", V::Flag, &CTableCellElement::m_bNoWrap),
        AttributeRow(ATTR_ROWSPAN, "ROWSPAN", V::Number, &CTableCellElement::m_strRowSpan),
        AttributeRow(ATTR_TABLE_TEXT, "TABLE", V::Text, &CTableCellElement::m_strTable),
        AttributeRow(ATTR_VALIGN, "VALIGN", V::Keyword, &CTableCellElement::m_strVAlign),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CTableCellElement::m_strWidth),
        AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &CTableCellElement::m_strHeight),
    };
    return kRows;
}

void CTableCellElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CTableCellElement*>(&other)) {
        // Counting the grid can lower the spans below what the texts say: a COLSPAN of 5 may stand
        // as 3 in a narrower grid. The copy takes the lowered numbers; its row and table links are
        // not set here.
        m_nColSpan = o->m_nColSpan;
        m_nRowSpan = o->m_nRowSpan;
    }
    CElementClass::CopyFrom(other);
}

void CTableCellElement::AssignCellFields(const CTableCellElement& other)
{
    // The cell stays itself: two elements of one page never share a serial.
    const int serial = GetSerial();
    // The serial is read before this call and set again after it, so whatever the copy does to it
    // is undone.
    CopyFrom(other);
    SetSerial(serial);
}

void CTableCellElement::AssignCellFieldsNoPicture(const CTableCellElement& other)
{
    // This must be a copy taken before the assignment, which brings in the other cell's picture
    // source. A cell showing a.gif that is assigned from one showing b.gif ends up with the
    // other's spans and colours but still a.gif. A cell without a picture gets its empty source
    // back and so gains none.
    const std::string picture = GetPictureSource();
    AssignCellFields(other);
    SetPictureSourceText(picture);
}

// --- CAPTION --------------------------------------------------------------

std::span<const AttributeRow> CCaptionElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
    };
    return kRows;
}

int CCaptionElement::GetAlignIndex() const
{
    // The position in this list is the result, so the order must match the codes of m_nAlignIndex.
    // "BOTTOM" and the shorter "BOT" both give 1, "TOP" gives 0, and "MIDDLE" matches neither and
    // gives -1.
    static constexpr const char* kPlaces[] = {"TOP", "BOTTOM"};
    return MatchKeywordPrefix(GetAlignText(), kPlaces);
}

// Writers of TABLE, TR, TD and TH, and CAPTION.
#include "elements/TableElements.h"
#include "text/Source.h"

int CTableElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
        // "N/A" stands for no BORDER; an empty text for BORDER alone.
        if (m_strBorder.empty())
            WriteFlagAttribute(o, "BORDER");
        else if (m_strBorder != kAbsentBorder)
            WriteValueAttribute(o, "BORDER", m_strBorder);
        WriteValueAttribute(o, "CELLPADDING", m_strCellPadding);
        WriteValueAttribute(o, "CELLSPACING", m_strCellSpacing);
        WriteValueAttribute(o, "WIDTH", m_strWidth);
        WriteValueAttribute(o, "HEIGHT", m_strHeight);
        WriteValueAttribute(o, "BGCOLOR", m_strBgColor, PIECE_MARKUP);
        // Written beside BGCOLOR too: a table with both keeps its picture.
        WriteLinkAttribute(*this, o, "BACKGROUND", GetPictureSource());
        WriteValueAttribute(o, "BORDERCOLOR", m_strBorderColor, PIECE_MARKUP);
        WriteValueAttribute(o, "BORDERCOLORDARK", m_strBorderColorDark, PIECE_MARKUP);
        WriteValueAttribute(o, "BORDERCOLORLIGHT", m_strBorderColorLight, PIECE_MARKUP);
        WriteValueAttribute(o, "CAPTION", m_strCaption);
    });
}

int CTableRowElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
        WriteValueAttribute(o, "BGCOLOR", m_strBgColor, PIECE_MARKUP);
        WriteValueAttribute(o, "VALIGN", m_strVAlign);
    });
}

int CTableCellElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
        WriteValueAttribute(o, "VALIGN", m_strVAlign, PIECE_MARKUP);
        WriteValueAttribute(o, "WIDTH", m_strWidth);
        WriteValueAttribute(o, "HEIGHT", m_strHeight);
        WriteValueAttribute(o, "COLSPAN", m_strColSpan);
        WriteValueAttribute(o, "ROWSPAN", m_strRowSpan);
        WriteValueAttribute(o, "BGCOLOR", m_strBgColor, PIECE_MARKUP);
        WriteLinkAttribute(*this, o, "BACKGROUND", GetPictureSource());
        WriteValueAttribute(o, "BORDERCOLORDARK", m_strBorderColorDark, PIECE_MARKUP);
        WriteValueAttribute(o, "BORDERCOLORLIGHT", m_strBorderColorLight, PIECE_MARKUP);
        WriteValueAttribute(o, "TABLE", m_strTable);
        if (m_bNoWrap)
            WriteFlagAttribute(o, "NOWRAP");
    });
}

int CCaptionElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
    });
}

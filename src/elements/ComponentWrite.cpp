// Writers of unrecognised tags and components.
#include "elements/ComponentElements.h"
#include "html/Source.h"
#include "model/RazoruDoc.h"

int CUnknownElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    if (phase == WRITE_OPEN) {
        WriteStartTag(out, tagCode, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); });
        return 1;
    }
    // A tag read without an end tag is written without one.
    if (m_nNoEndTag)
        WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    else
        WriteEndTag(out, tagCode, depth, indent, newLine);
    return 1;
}

int CBotElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    if (phase == WRITE_OPEN) {
        WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
        BeginSourceLine(out, indent, newLine);
    } else {
        *indent = GetSourceIndent();
        WriteSourceIndent(out, indent);
        *newLine = 0;
    }
    out.AppendText("<!--", CSource::TagColor(), PIECE_TEXT);
    out.AppendText("RAZADI", CSource::NormalColor(), PIECE_MARKUP);
    out.AppendText(" ", CSource::NormalColor(), PIECE_TEXT);
    out.AppendText("POSITION", CSource::AttributeColor(), PIECE_MARKUP);
    out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
    out.AppendText(phase == WRITE_OPEN ? "START" : "END", SOURCE_COLOR_VALUE, PIECE_MARKUP);
    if (phase == WRITE_OPEN) {
        WriteValueAttribute(out, "NAME", GetName());
        WriteValueAttribute(out, "BORDER", m_strBorder);
        WriteKeptAttributes(out);
    }
    out.AppendText(" -->\r\n", CSource::TagColor(), PIECE_TEXT);
    *newLine = 1;
    const bool selectionOnly = GetDocument() && GetDocument()->m_bWriteSelectionOnly;
    if (phase == WRITE_OPEN) {
        if (selectionOnly)
            SetOpenWritten(true);
        return 1;
    }
    if (selectionOnly)
        SetCloseWritten(true);
    WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    return 1;
}

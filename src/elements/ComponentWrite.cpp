// Writers of unrecognised tags and components.
#include "elements/AlignmentHold.h"
#include "elements/ComponentElements.h"
#include "text/Source.h"
#include "model/RazoruDoc.h"

// The value of m_nNoEndTag decides the form: 0 writes a start and an end tag, 1 a start tag alone,
// 2 a start tag closed by a slash.
int CUnknownElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    // The tag name is written in the colour of names the tables do not know.
    if (phase == WRITE_OPEN) {
        WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
        BeginSourceLine(out, indent, newLine);
        out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
        out.AppendText(GetTagName(), SOURCE_COLOR_UNKNOWN, PIECE_MARKUP);
        // NAME comes out here too, because its row is never written itself and its reader stored
        // it among the kept attributes.
        WriteKeptAttributes(out);
        // FinishSelfClosedRead sets 2 for tags in svg or math content. The slash has to precede
        // WriteTagEnd, which finishes the tag.
        if (m_nNoEndTag == 2)
            out.AppendText("/", CSource::TagColor(), PIECE_TEXT);
        WriteTagEnd(out, newLine, WRITE_OPEN);
        if (GetDocument() && GetDocument()->m_bWriteSelectionOnly)
            SetOpenWritten(true);
        return 1;
    }
    // A tag read without an end tag is written without one.
    if (!m_nNoEndTag) {
        BeginSourceCloseLine(out, indent, newLine);
        out.AppendText("</", CSource::TagColor(), PIECE_TEXT);
        out.AppendText(GetTagName(), SOURCE_COLOR_UNKNOWN, PIECE_MARKUP);
        WriteTagEnd(out, newLine, WRITE_CLOSE);
    }
    // Marked as closed even when no end tag was written, so the flag tells that the closing phase
    // is done.
    if (GetDocument() && GetDocument()->m_bWriteSelectionOnly)
        SetCloseWritten(true);
    WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    return 1;
}

int CBotElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // Runs before the left-out test, so it is called in both phases even for a component that is
    // not written itself.
    alignmenthold::Follow(out, *this, phase);
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    const bool selectionOnly = GetDocument() && GetDocument()->m_bWriteSelectionOnly;
    if (phase == WRITE_OPEN) {
        WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
        BeginSourceLine(out, indent, newLine);
        // The caret marker goes in front of the opening comment, and only in a full write that is
        // not in plain mode, so a selection copy never carries it.
        if (out.m_bCurrentElement && !out.IsPlainMode() && !selectionOnly)
            out.AppendText(kCaretMarker, SOURCE_COLOR_NONE, PIECE_TEXT);
    } else {
        BeginSourceCloseLine(out, indent, newLine);
    }
    // Both phases share this part, so the two comments differ only in the POSITION value and in
    // the attributes, which the START one alone carries.
    out.AppendText("<!--", CSource::TagColor(), PIECE_TEXT);
    out.AppendText("RAZADI", CSource::NormalColor(), PIECE_MARKUP);
    out.AppendText(" ", CSource::NormalColor(), PIECE_TEXT);
    out.AppendText("POSITION", SOURCE_COLOR_UNKNOWN, PIECE_MARKUP);
    out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
    out.AppendText(phase == WRITE_OPEN ? "START" : "END", SOURCE_COLOR_VALUE, PIECE_TEXT);
    if (phase == WRITE_OPEN) {
        WriteOwnAttributes(out);
        // POSITION cannot appear twice, since SetAttributes does not keep the one that was read.
        WriteKeptAttributes(out);
    }
    out.AppendText(" --", CSource::TagColor(), PIECE_TEXT);
    WriteTagEnd(out, newLine, phase);
    if (phase == WRITE_OPEN) {
        if (selectionOnly)
            SetOpenWritten(true);
        return 1;
    }
    if (selectionOnly)
        SetCloseWritten(true);
    // Comes last on closing but first on opening, so the enclosing elements' output stays outside
    // the component's pair of comments.
    WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    return 1;
}

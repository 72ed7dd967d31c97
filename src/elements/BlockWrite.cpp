// Writers of the paragraph, block, preformatted and rule elements.
#include "elements/BlockElements.h"
#include "text/Source.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "model/PageLineEnd.h"

int CParagraphElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (IsLeftOutOfWrite()) {
        // Its selected children still take the paragraph's alignment.
        if (GetDocument()) {
            if (phase == WRITE_OPEN) {
                m_nSavedAlignment = out.m_nAlignment;
                out.m_nAlignment = GetLayoutAlignment();
            } else {
                out.m_nAlignment = m_nSavedAlignment;
            }
        }
        FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine);
        return 1;
    }
    // An empty paragraph the editor made keeps its line in a browser; an
    // empty one read from the page stays empty, as browsers show it.
    if (phase == WRITE_CLOSE && !IsFromPage() && !(GetTreeNode() && GetTreeNode()->GetFirstChild()) &&
        !(GetDocument() && GetDocument()->m_bWriteSelectionOnly)) {
        out.AppendText("&nbsp;", CSource::NormalColor(), PIECE_TEXT);
        *newLine = 0;
    }
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CHeadingElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CCenterElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // The content is centred while it is written (a selection copy keeps
    // the alignment of its pieces), written or not.
    CRazoruDoc* doc = GetDocument();
    if (doc && phase == WRITE_OPEN) {
        m_nSavedAlignment = out.m_nAlignment;
        out.m_nAlignment = ALIGN_CENTER;
    }
    const int result = CContainerElement::WriteHtml(out, tagCode, phase, depth, indent, newLine);
    if (doc && phase == WRITE_CLOSE && m_nSavedAlignment != -1) {
        out.m_nAlignment = m_nSavedAlignment;
        m_nSavedAlignment = -1;
    }
    return result;
}

int CDivElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // CLASS and STYLE are among its own rows.
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, true);
}

int CSpanElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // CLASS and STYLE are among its own rows.
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, true);
}

int CPreformattedElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                    int* newLine)
{
    // Unselected in a selection copy: nothing written, but what is written
    // inside it stays preformatted.
    if (IsLeftOutOfWrite() && GetDocument())
        GetDocument()->SetPreformatted(phase == WRITE_OPEN);
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CListingElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    CRazoruDoc* doc = GetDocument();
    if (phase == WRITE_OPEN) {
        // The open tag always ends its line (the reader skips that line end);
        // the text follows as read, never entity-encoded.
        WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
        BeginSourceLine(out, indent, newLine);
        out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
        WriteTagName(out);
        WriteStyleAttributes(out, WRITE_OPEN);
        out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
        out.AppendText(PageLineEnd(out.GetDocument()), CSource::TagColor(), PIECE_TEXT);
        *newLine = 0;
        if (doc) {
            m_bSavedPreformatted = doc->GetPreformatted();
            doc->SetPreformatted(true);
        }
        if (!GetText().empty())
            out.AppendText(GetText(), CSource::NormalColor(), PIECE_TEXT);
        if (doc && doc->m_bWriteSelectionOnly)
            SetOpenWritten(true);
        return 1;
    }
    out.AppendText("</", CSource::TagColor(), PIECE_TEXT);
    WriteTagName(out);
    if (doc)
        doc->SetPreformatted(m_bSavedPreformatted);
    WriteTagEnd(out, newLine, WRITE_CLOSE);
    if (doc && doc->m_bWriteSelectionOnly)
        SetCloseWritten(true);
    WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    return 1;
}

int CHorizontalRuleElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                      int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CLineBreakElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CNoBreakElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    if (phase == WRITE_OPEN) {
        WriteStartTag(out, tagCode, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); });
        return 1;
    }
    if (m_nNoEndTag)
        WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    else
        WriteEndTag(out, tagCode, depth, indent, newLine);
    return 1;
}

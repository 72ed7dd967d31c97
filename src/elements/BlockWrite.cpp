// Writers of the paragraph, block, preformatted and rule elements.
#include "elements/BlockElements.h"
#include "html/Source.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"

int CParagraphElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (IsLeftOutOfWrite()) {
        // Its selected children still take the paragraph's alignment.
        if (CRazoruDoc* doc = GetDocument()) {
            if (phase == WRITE_OPEN) {
                m_nSavedAlignment = doc->GetAlignment();
                doc->SetAlignment(GetLayoutAlignment());
            } else {
                doc->SetAlignment(m_nSavedAlignment);
            }
        }
        FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine);
        return 1;
    }
    if (phase == WRITE_CLOSE && !(GetTreeNode() && GetTreeNode()->GetFirstChild()) &&
        !(GetDocument() && GetDocument()->m_bWriteSelectionOnly))
        out.AppendText("&nbsp;", CSource::NormalColor(), PIECE_TEXT);
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
        WriteValueAttribute(o, "ID", GetId());
    });
}

int CHeadingElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
    });
}

namespace {

// NAME, ID and the mouse handlers that DIV and SPAN share.
void WriteDivSpanAttributes(CSource& out, const CElement& element, const std::string& onMouseOver,
                            const std::string& onMouseOut,
                            void (*write)(CSource&, std::string_view, const std::string&, int))
{
    write(out, "NAME", element.GetName(), PIECE_TEXT);
    write(out, "ID", element.GetId(), PIECE_TEXT);
    write(out, "onMouseOver", onMouseOver, PIECE_TEXT);
    write(out, "onMouseOut", onMouseOut, PIECE_TEXT);
}

} // namespace

int CDivElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
        WriteDivSpanAttributes(o, *this, m_strOnMouseOver, m_strOnMouseOut, &WriteValueAttribute);
    });
}

int CSpanElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteDivSpanAttributes(o, *this, m_strOnMouseOver, m_strOnMouseOut, &WriteValueAttribute);
    });
}

int CPreformattedElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                    int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine,
                               [this](CSource& o) { WriteValueAttribute(o, "WIDTH", m_strWidth); });
}

int CListingElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine, [this](CSource& o) { WriteOtherAttributes(o); },
        GetText(), false);
}

int CHorizontalRuleElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                      int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "SIZE", m_strSize);
        WriteValueAttribute(o, "WIDTH", m_strWidth);
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
        if (!m_strNoShade.empty() && m_strNoShade != "0")
            WriteFlagAttribute(o, "NOSHADE");
    });
}

int CLineBreakElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "CLEAR", m_strClear, PIECE_MARKUP);
    });
}

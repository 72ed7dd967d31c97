// Writers of HTML, HEAD, TITLE, META and BODY.
#include "elements/PageElements.h"
#include "text/Source.h"
#include "model/RazoruDoc.h"
#include "util/QuoteText.h"
#include "model/PageLineEnd.h"

namespace {

// "<TITLE>text</TITLE>", the text with its references.
void WriteTitleTags(CSource& out, const std::string& title)
{
    out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
    out.AppendText("TITLE", CSource::NormalColor(), PIECE_MARKUP);
    out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
    out.AppendEncodedText(title, SOURCE_COLOR_NONE);
    out.AppendText("</", CSource::TagColor(), PIECE_TEXT);
    out.AppendText("TITLE", CSource::NormalColor(), PIECE_MARKUP);
    out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
}

} // namespace

int CHtmlElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    if (phase != WRITE_OPEN) {
        WriteEndTag(out, tagCode, depth, indent, newLine);
        return 1;
    }
    // The page's file is being written: its folder is where relative links
    // now resolve. Copies for the editor's own use and selection copies do
    // not move the page.
    CRazoruDoc* doc = GetDocument();
    if (doc && out.IsPlainMode() && !out.m_bDerivedCopy && !doc->m_bWriteSelectionOnly) {
        std::string path = StripQuotes(out.m_strTargetPath);
        if (path.empty())
            path = doc->GetPathName();
        if (!path.empty()) {
            const size_t slash = path.rfind('/');
            m_strFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        }
    }
    WriteStartTag(out, tagCode, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); });
    return 1;
}

int CHeadElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    if (phase != WRITE_OPEN) {
        WriteEndTag(out, tagCode, depth, indent, newLine);
        return 1;
    }
    WriteStartTag(out, tagCode, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); });
    if (GetText().empty())
        return 1;
    // The title line follows on a line of its own; the HEAD's children
    // still start one level in.
    if (*newLine)
        out.AppendText(PageLineEnd(out.GetDocument()), CSource::TagColor(), PIECE_TEXT);
    WriteTitleTags(out, GetText());
    *newLine = 1;
    return 1;
}

int CTitleElement::WriteHtml(CSource& out, int, int phase, int, int* indent, int* newLine)
{
    // The HEAD writes the title that names the page; an empty one the
    // page had stays as it was.
    if (phase != WRITE_OPEN || IsLeftOutOfWrite())
        return 1;
    if (!m_bExtraTitle) {
        const CElement* head = GetParentElement();
        if (!head || head->GetTagCode() != TAG_HEAD || !head->GetText().empty() || !GetText().empty())
            return 1;
    }
    BeginSourceLine(out, indent, newLine);
    WriteTitleTags(out, GetText());
    // A line break follows, as after other tags, except where the reader
    // keeps the white space written there.
    bool kept = false;
    if (!out.KnowsInsidePre(this, kept))
        kept = IsInsidePre();
    *newLine = kept ? 0 : 1;
    return 1;
}

int CMetaElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (phase != WRITE_OPEN || IsLeftOutOfWrite()) {
        if (phase != WRITE_OPEN)
            WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
        return 1;
    }
    WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    BeginSourceLine(out, indent, newLine);
    out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
    WriteTagName(out);
    WriteOwnAttributes(out);
    WriteKeptAttributes(out);
    WriteTagEnd(out, newLine, WRITE_OPEN);
    return 1;
}

int CBodyElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

// Writers of FRAMESET, FRAME and NOFRAMES.
#include "elements/FrameElements.h"
#include "model/RazoruDoc.h"
#include "text/Source.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

void CFrameElement::WriteFrameSource(CElement& element, CSource& out, const AttributeRow& row)
{
    auto& frame = static_cast<CFrameElement&>(element);
    CRazoruDoc* doc = frame.GetDocument();
    // A temporary copy (autosave, preview, mail) takes the page its pane
    // shows along: saved into the run's folder, referred to by its name.
    if (out.m_bDerivedCopy && doc && !doc->m_bSavingFrameset) {
        std::string path, name;
        if (doc->SaveFramePageCopy(frame, path, name, true)) {
            CElementAttributes::WriteQuoted(out, row, name);
            return;
        }
    }
    const std::string& src = frame.m_strSrc;
    if (src.empty())
        return; // read without SRC
    // A frame without a page: a placeholder name never reaches a file.
    if (StripQuotes(src) == kPlaceholderPageName) {
        CElementAttributes::WriteQuoted(out, row, std::string());
        return;
    }
    // Unchanged since it was read: written as the tag had it (the decoded
    // path would turn an escaped "#" or "?" into a different address).
    if (!frame.m_strSrcAsRead.empty()) {
        std::string decoded = frame.m_strSrcAsRead;
        DecodeUrlText(decoded);
        if (decoded == src) {
            WriteLinkAttribute(element, out, row.name, frame.m_strSrcAsRead);
            return;
        }
    }
    // A path: blanks and "|" escaped in a page file.
    std::string link = WriteLinkValue(element, out, src);
    if (out.IsPlainMode())
        EscapeUrlText(link, TAG_FRAME);
    CElementAttributes::WriteValue(out, row, link);
}

void CFrameElement::WriteFrameName(CElement& element, CSource& out, const AttributeRow& row)
{
    const std::string& name = CElementAttributes::Value(element, row);
    if (StripQuotes(name) == kPlaceholderPageName)
        CElementAttributes::WriteQuoted(out, row, std::string());
    else
        CElementAttributes::WriteValue(out, row, name);
}

int CFrameSetElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CFrameElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CNoFramesElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); },
        GetText(), false);
}

// Writing a page's text: the saver's half that takes everything it
// writes from its arguments.
#include "html/SaveDoc.h"
#include "elements/PageElements.h"

#include "text/Source.h"
#include "model/PageLineEnd.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "util/TextEncoding.h"

bool CSaveDoc::IsLocalPath(const std::string& path)
{
    if (path.find(':') != std::string::npos)
        return true;
    if (path.size() < 4)
        return true;
    std::string head = path.substr(0, 4);
    for (char& c : head)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return head != "WWW.";
}

namespace {

// A frame pane's page is written as its own file was (document type,
// encoding, line ends); the frameset page's facts come back after.
class CFramePageFacts {
public:
    CFramePageFacts(CRazoruDoc& doc, CTreeNode* root) : m_doc(doc)
    {
        const CHeadElement* head = root ? CHeadElement::OfPage(root) : nullptr;
        if (head && head->m_pPageFacts) {
            m_kept = doc.GetReadFacts();
            doc.SetReadFacts(*head->m_pPageFacts);
            m_swapped = true;
        }
    }
    ~CFramePageFacts()
    {
        if (m_swapped)
            m_doc.SetReadFacts(m_kept);
    }
    CFramePageFacts(const CFramePageFacts&) = delete;
    CFramePageFacts& operator=(const CFramePageFacts&) = delete;

private:
    CRazoruDoc& m_doc;
    PageReadFacts m_kept;
    bool m_swapped = false;
};

} // namespace

bool CSaveDoc::GeneratePage(const PageWriteSpec& spec, std::string& text) const
{
    CRazoruDoc* doc = m_pDocument;
    if (!doc || !doc->GetPageTree())
        return false;
    CFramePageFacts pageFacts(*doc, spec.root);
    CSource source(doc, spec.view);
    source.BeginOutput(true);
    // A page read and saved keeps about its size (the writer adds some line
    // breaks): room for that and an eighth more spares the copies of a
    // growing buffer, which held more memory than the page itself.
    source.ReserveBuffer(doc->m_nReadPageBytes + doc->m_nReadPageBytes / 8 + doc->m_strDocTypeLine.size());
    source.m_bDerivedCopy = spec.copy;
    source.m_strTargetPath = spec.targetPath;
    source.m_spelling = {doc->m_pageEncoding, doc->m_bPageEncodingDeclared, &doc->m_referenceForms};
    source.m_nAlignment = spec.alignment;
    doc->GetPageTree()->WriteSourceRtf(spec.view, spec.root, source);
    std::string body;
    const bool whole = source.EndOutput(body);
    // The page's own byte-order mark and document-type line go back in
    // front of it, so a page read and saved keeps them.
    std::string head;
    if (doc->m_bPageByteOrderMark && source.m_spelling.encoding == TextEncoding::Utf8)
        head = "\xEF\xBB\xBF";
    if (!doc->m_strDocTypeLine.empty())
        head +=
            EncodeFromUtf8(doc->m_strDocTypeLine, source.m_spelling.encoding) + std::string(PageLineEnd(doc));
    // In place: the buffer grew by doubling and mostly has room for the
    // head, so a large page is not copied into a second buffer.
    body.insert(0, head);
    text = std::move(body);
    return whole;
}

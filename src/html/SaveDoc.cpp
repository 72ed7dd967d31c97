#include "html/SaveDoc.h"

#include <cerrno>

#include "html/Source.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "shell/RazoruApp.h"
#include "util/AtomicFile.h"
#include "util/TextEncoding.h"
#include "view/InputView.h"

namespace {

// The per-save answers of overwrite questions live in the application;
// each save starts and ends with none.
void ResetSaveState()
{
    if (!theApp)
        return;
    theApp->m_bOverwriteAll = 0;
    theApp->m_promptedFiles.clear();
}

} // namespace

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

bool CSaveDoc::GeneratePage(CInputView* view, const std::string& path, bool copy, std::string& text)
{
    CRazoruDoc* doc = m_pDocument;
    if (!doc || !doc->GetPageTree())
        return false;
    // Writers may read the current alignment; the page is written from a
    // left-aligned start and the user's alignment is put back afterwards.
    const int alignment = doc->GetAlignment();
    doc->SetAlignment(ALIGN_LEFT);
    CSource source(doc, view);
    source.BeginOutput(true);
    source.m_bDerivedCopy = copy;
    source.m_strTargetPath = path;
    source.m_encoding = doc->m_pageEncoding;
    doc->GetPageTree()->WriteSourceRtf(view, view ? view->GetDisplayedRoot() : nullptr, source);
    std::string body;
    const bool whole = source.EndOutput(body);
    doc->SetAlignment(alignment);
    // The page's own byte-order mark and document-type line go back in
    // front of it, so a page read and saved keeps them.
    text.clear();
    if (doc->m_bPageByteOrderMark && source.m_encoding == TextEncoding::Utf8)
        text = "\xEF\xBB\xBF";
    if (!doc->m_strDocTypeLine.empty())
        text += EncodeFromUtf8(doc->m_strDocTypeLine, source.m_encoding) + "\r\n";
    text += body;
    return whole;
}

int CSaveDoc::Save(CInputView* view, const std::string& path, bool copy)
{
    m_lastError.clear();
    if (!m_pDocument && view)
        m_pDocument = view->GetDocument();
    if (!m_pDocument || path.empty()) {
        m_lastError = std::make_error_code(std::errc::invalid_argument);
        return 0;
    }
    if (!view)
        view = m_pDocument->GetInputView();

    ResetSaveState();
    std::string text;
    int result = 0;
    if (!GeneratePage(view, path, copy, text))
        m_lastError = std::make_error_code(std::errc::not_enough_memory);
    else if (!(m_lastError = WriteFileAtomically(path, text)))
        result = 1;
    ResetSaveState();
    return result;
}

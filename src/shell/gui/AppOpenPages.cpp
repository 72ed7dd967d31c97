/*
 * Links page models to the document manager's windows. For a given model it searches the manager
 * for the page document holding it, takes the frame of that document's first view, and brings
 * title, file name, modified state and layout up to date. A model without a page document is left
 * alone, and a document without a page view skips only the frame's part.
 */
#include "shell/gui/AppOpenPages.h"

#include <wx/docview.h>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PageFrame.h"

namespace {

CPageDocument* PageDocumentOf(wxDocManager& manager, const CRazoruDoc& doc)
{
    for (wxDocument* each : manager.GetDocumentsVector())
        if (auto* page = wxDynamicCast(each, CPageDocument); page && page->GetRazoruDoc() == &doc)
            return page;
    return nullptr;
}

CBaseVariableFrame* FrameOf(CPageDocument& page)
{
    auto* view = wxDynamicCast(page.GetFirstView(), CPageView);
    return view ? view->GetPageFrame() : nullptr;
}

} // namespace

std::vector<CRazoruDoc*> CAppOpenPages::OpenPages()
{
    std::vector<CRazoruDoc*> pages;
    for (wxDocument* each : m_manager.GetDocumentsVector())
        if (auto* page = wxDynamicCast(each, CPageDocument))
            if (CRazoruDoc* doc = page->GetRazoruDoc();
                doc && doc->GetPageTree() && doc->GetPageTree()->GetRoot())
                pages.push_back(doc);
    return pages;
}

void CAppOpenPages::PageFileRenamed(CRazoruDoc& doc, const std::string& newPath)
{
    CPageDocument* page = PageDocumentOf(m_manager, doc);
    if (!page)
        return;
    page->SetTitle(wxString::FromUTF8(doc.GetTitle()));
    // The true argument makes the document tell its views about the new name.
    page->SetFilename(wxString::FromUTF8(newPath), true);
    m_manager.AddFileToHistory(wxString::FromUTF8(newPath));
    if (CBaseVariableFrame* frame = FrameOf(*page))
        frame->UpdateFrameTitle();
}

void CAppOpenPages::PageLinksChanged(CRazoruDoc& doc)
{
    CPageDocument* page = PageDocumentOf(m_manager, doc);
    if (!page)
        return;
    page->Modify(doc.IsModified());
    if (CBaseVariableFrame* frame = FrameOf(*page)) {
        frame->InvalidateLayout();
        frame->UpdateFrameTitle();
        frame->Refresh();
    }
}

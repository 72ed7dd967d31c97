/*
 * Gives the wizards their folders and page names from the application and opens pages for them
 * through the document manager. New blank pages come from a callback that returns nothing, so the
 * new page is found by comparing the manager's documents before and after the call. Folder errors
 * come back as empty strings and pages that could not be opened as null, so callers must check
 * both.
 */
#include "shell/gui/AppWizardHost.h"

#include <algorithm>
#include <vector>

#include <filesystem>
#include <system_error>

#include <wx/docview.h>
#include <wx/filehistory.h>

#include "model/RazoruDoc.h"
#include "platform/Folders.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "view/InputView.h"

namespace {

CPageDocument* PageOf(wxDocManager& manager, const CRazoruDoc* doc)
{
    for (wxDocument* each : manager.GetDocumentsVector())
        if (auto* page = wxDynamicCast(each, CPageDocument); page && page->GetRazoruDoc() == doc)
            return page;
    return nullptr;
}

} // namespace

CAppWizardHost::CAppWizardHost(CRazoruApp& app, const CFolders& folders, wxDocManager& manager,
                               std::function<void()> openBlank)
    : m_app(app), m_folders(folders), m_manager(manager), m_openBlank(std::move(openBlank))
{
}

std::string CAppWizardHost::LayoutFolder() const
{
    return m_app.m_strLayoutFolder;
}

std::string CAppWizardHost::UserLayoutFolder() const
{
    std::error_code ec;
    const std::string user = m_folders.UserDataFolder(&ec);
    if (ec)
        return {};
    // Created on demand, so a path that is not empty names an existing folder.
    const std::string folder = user + "/Layout";
    std::filesystem::create_directories(folder, ec);
    return ec ? std::string() : folder;
}

std::string CAppWizardHost::NextNewPageName()
{
    return m_app.NextNewPageName();
}

std::string CAppWizardHost::ClipArtFolder() const
{
    return m_app.GetProgramFolder(7);
}

std::string CAppWizardHost::ClipIndexFolder() const
{
    return m_app.GetProgramFolder(8);
}

// Only puts the path together; unlike UserLayoutFolder it does not create the folder, so the
// caller may find none there.
std::string CAppWizardHost::UserClipIndexFolder() const
{
    std::error_code ec;
    const std::string user = m_folders.UserDataFolder(&ec);
    return ec ? std::string() : user + "/ClipArt Etc";
}

void CAppWizardHost::OpenBlankPage()
{
    if (m_openBlank)
        m_openBlank();
}

CInputView* CAppWizardHost::OpenUntitledPage()
{
    if (!m_openBlank)
        return nullptr;
    // This must be a copy taken before the callback runs, as it is what tells the new document
    // from the old ones.
    const wxDocVector before = m_manager.GetDocumentsVector();
    m_openBlank();
    for (wxDocument* each : m_manager.GetDocumentsVector())
        if (std::find(before.begin(), before.end(), each) == before.end())
            if (auto* page = wxDynamicCast(each, CPageDocument))
                return page->GetRazoruDoc()->GetInputView();
    // Reached when the callback added no page document.
    return nullptr;
}

CInputView* CAppWizardHost::OpenPageDocument(const std::string& path)
{
    // The silent flag keeps the manager from asking the user anything. The result can be null,
    // which wxDynamicCast passes on, and the clean-up of the recent files below runs in that case
    // too.
    auto* page =
        wxDynamicCast(m_manager.CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT), CPageDocument);
    // The layout or sample page is no recent file of the user's.
    if (wxFileHistory* history = m_manager.GetFileHistory())
        for (size_t i = 0; i < history->GetCount(); ++i)
            if (history->GetHistoryFile(i) == wxString::FromUTF8(path)) {
                history->RemoveFileFromHistory(i);
                // Removal shifts the later entries down, so the index and the count no longer fit
                // the loop.
                break;
            }
    return page ? page->GetRazoruDoc()->GetInputView() : nullptr;
}

// Copies path and modified state from the model to its page document, so the model must have its
// new path before this is called.
void CAppWizardHost::ShowDocumentName(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageDocument* page = PageOf(m_manager, doc);
    if (!page)
        return;
    const wxString name = wxString::FromUTF8(doc->GetPathName());
    page->SetTitle(name);
    page->SetFilename(name, true);
    page->Modify(doc->IsModified());
    if (g_pMainFrame)
        g_pMainFrame->UpdateStatusText();
}

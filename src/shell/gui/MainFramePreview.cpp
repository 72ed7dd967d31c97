// The Preview bar (the page in the program's own preview, or in one of the
// user's programs) and the preview of a page in a page frame of its own.
#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/settings.h>

#include <cstdlib>

#include "commands/ProgramListDlgs.h"
#include "model/RazoruDoc.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "shell/PreviewBar.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PageFrame.h"
#include "view/gui/PreviewWindow.h"

namespace {

constexpr unsigned kStrPreviewBar = IDS_PREVIEW_BAR;
constexpr const char* kPreviewPane = "Preview";
const wxSize kButtonImage(16, 16);

// The first image the icon theme has of these names; else a plain square
// of the button face's shadow, so a button always has an image.
wxBitmap ToolImage(std::initializer_list<wxString> names)
{
    for (const wxString& name : names) {
        const wxBitmap bitmap = wxArtProvider::GetBitmap(name, wxART_TOOLBAR, kButtonImage);
        if (bitmap.IsOk())
            return bitmap;
    }
    wxBitmap plain(kButtonImage);
    wxMemoryDC dc(plain);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.Clear();
    return plain;
}

// The page document whose core document is doc, or null.
CPageDocument* FindPageDocument(wxDocManager* manager, const CRazoruDoc* doc)
{
    for (wxDocument* each : manager->GetDocumentsVector())
        if (auto* page = wxDynamicCast(each, CPageDocument); page && page->GetRazoruDoc() == doc)
            return page;
    return nullptr;
}

CPreviewWindow* PreviewWindowOf(CPageDocument* page)
{
    auto* view = wxDynamicCast(page->GetFirstView(), CPageView);
    CBaseVariableFrame* frame = view ? view->GetPageFrame() : nullptr;
    return frame ? frame->GetPreviewWindow() : nullptr;
}

} // namespace

wxAuiToolBar* CMainFrame::RebuildPreviewBar()
{
    // A bar already placed gives its place to the new one.
    wxAuiPaneInfo place;
    bool placed = false;
    if (m_pPreviewBar) {
        wxAuiPaneInfo& pane = m_auiManager.GetPane(m_pPreviewBar);
        if (pane.IsOk()) {
            place = pane;
            placed = true;
            m_auiManager.DetachPane(m_pPreviewBar);
        }
        m_pPreviewBar->Destroy();
        m_pPreviewBar = nullptr;
    }
    auto* bar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_HORIZONTAL);
    bar->SetName(kPreviewPane);
    bar->SetToolBitmapSize(kButtonImage);
    bar->AddTool(WindowIdOf(ID_VIEW_PREVIEW), wxString(),
                 ToolImage({"vivadov", "document-print-preview", wxART_FIND}), "Preview in Vivadov", wxITEM_CHECK);
    for (const PreviewBarButton& button : LoadPreviewBar(m_app)) {
        // The icon theme's image named like the program, else a standard one.
        const wxString program = wxFileName(wxString::FromUTF8(button.program)).GetName();
        bar->AddTool(button.command, wxString(), ToolImage({program, "application-x-executable", wxART_EXECUTABLE_FILE}),
                     wxString::FromUTF8(button.toolTip));
    }
    bar->Realize();
    m_pPreviewBar = bar;
    if (placed) {
        m_auiManager.AddPane(bar, place.Window(bar).BestSize(bar->GetBestSize()));
        m_auiManager.Update();
    }
    return bar;
}

void CMainFrame::OnPreviewProgram(wxCommandEvent& event)
{
    CPageDocument* page = ActivePageDocument();
    if (!page)
        return;
    // The page's own view: a preview page's view shows no editing window,
    // but knows the file its browser shows.
    auto* view = wxDynamicCast(page->GetFirstView(), CPageView);
    CBaseVariableFrame* frame = view ? view->GetPageFrame() : nullptr;
    RunPreviewProgram(m_app, event.GetId(),
                      PreviewPageOf(*page->GetRazoruDoc(), frame ? frame->GetInputView() : nullptr));
}

void CMainFrame::OnUpdateViewPreview(wxUpdateUIEvent& event)
{
    CPageDocument* page = ActivePageDocument();
    event.Enable(page != nullptr);
    event.Check(page && page->GetRazoruDoc()->m_bPreviewShown);
}

void CMainFrame::OnViewPreview(wxCommandEvent&)
{
    CPageDocument* page = ActivePageDocument();
    if (!page)
        return;
    CRazoruDoc* core = page->GetRazoruDoc();
    if (core->m_bPreviewShown) {
        // A second press closes the preview, from either page.
        CPageDocument* preview =
            core->m_bPreviewDocument ? page : FindPageDocument(GetDocumentManager(), core->m_pPreviewLink);
        if (preview)
            GetDocumentManager()->CloseDocument(preview, true);
        else
            core->m_bPreviewShown = false;
        UpdateStatusText();
        return;
    }
    const std::string path = core->SavePreviewCopy();
    if (path.empty())
        return;
    OpenInternalPreview(page, path);
    UpdateStatusText();
}

CPageDocument* CMainFrame::OpenInternalPreview(CPageDocument* source, const std::string& path)
{
    CRazoruDoc* core = source->GetRazoruDoc();
    // The next view made shows the path in a browser.
    m_app.m_bPreviewRequest = true;
    m_app.m_strPreviewPath = path;
    auto* preview = wxDynamicCast(GetDocumentManager()->CreateDocument(wxString(), wxDOC_NEW), CPageDocument);
    m_app.m_bPreviewRequest = false;
    m_app.m_strPreviewPath.clear();
    CPreviewWindow* window = preview ? PreviewWindowOf(preview) : nullptr;
    if (!window) {
        if (preview)
            GetDocumentManager()->CloseDocument(preview, true);
        return nullptr;
    }
    CRazoruDoc* previewCore = preview->GetRazoruDoc();
    previewCore->m_bPreviewDocument = true;
    previewCore->m_bPreviewShown = true;
    previewCore->m_pPreviewLink = core;
    core->m_bPreviewShown = true;
    core->m_pPreviewLink = previewCore;
    // Text typed in the page's source view shows in this preview.
    core->m_pPreviewPane = window->GetLivePane();
    preview->SetTitle(source->GetUserReadableName());
    if (auto* view = wxDynamicCast(preview->GetFirstView(), CPageView))
        if (CBaseVariableFrame* frame = view->GetPageFrame())
            frame->UpdateFrameTitle();
    return preview;
}

void CMainFrame::OnPageDocumentClosing(CPageDocument* doc)
{
    CRazoruDoc* core = doc->GetRazoruDoc();
    CRazoruDoc* other = core->m_pPreviewLink;
    core->m_bPreviewShown = false;
    core->m_pPreviewLink = nullptr;
    if (!other)
        return;
    CRazoruDoc* source = core->m_bPreviewDocument ? other : core;
    source->m_pPreviewPane = nullptr;
    other->m_bPreviewShown = false;
    other->m_pPreviewLink = nullptr;
    if (core != source)
        return;
    // The previewed page closes: its preview follows once the document
    // manager is done (it may be walking its list of documents now).
    CallAfter([this, other] {
        CPageDocument* preview = FindPageDocument(GetDocumentManager(), other);
        if (preview && preview->GetRazoruDoc()->m_bPreviewDocument)
            GetDocumentManager()->CloseDocument(preview, true);
    });
}

void CMainFrame::OnEditPreviewBar()
{
    if (!EditPreviewPrograms(m_app.GetProgramListPath()))
        return;
    RebuildPreviewBar();
    m_auiManager.Update();
}

void CMainFrame::OnPreviewWith()
{
    CPageDocument* page = ActivePageDocument();
    if (!page)
        return;
    CRazoruDoc* core = page->GetRazoruDoc();
    // A saved page opens as it is; a changed or new one through its
    // preview copy.
    std::string file = core->GetPathName();
    if (file.empty() || core->IsModified()) {
        auto* view = wxDynamicCast(page->GetFirstView(), CPageView);
        CBaseVariableFrame* frame = view ? view->GetPageFrame() : nullptr;
        file = PreviewPageOf(*core, frame ? frame->GetInputView() : nullptr);
    }
    if (file.empty())
        return;
    const OpenWithResult result = RunOpenWith(m_app.GetProgramListPath(), file, true, m_app.GetProgramLauncher(),
                                              [this](const std::string& path) {
                                                  GetDocumentManager()->CreateDocument(wxString::FromUTF8(path),
                                                                                       wxDOC_SILENT);
                                              });
    if (result.changed) {
        RebuildPreviewBar();
        m_auiManager.Update();
    }
}

// The page commands the page document handles: redraw, the current
// element's name, the list commands, Edit Mode, Back and Next, the frame
// commands passed on to the view, Set Frame Source, the FTP browser, and
// Download (the Site Link Structure window).
#include <wx/webview.h>

#include "commands/FrameLayoutPage.h"
#include "commands/ImportFileDlg.h"
#include "commands/PageCommands.h"
#include "model/RazoruDoc.h"
#include "util/CommandIds.h"
#include "shell/AppFileTransferHost.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PageFrame.h"
#include "shell/gui/SiteLinkTreeHost.h"
#include "site/FtpBrowseDlg.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"
#include "view/gui/PreviewWindow.h"

namespace {

constexpr int kListCommands[] = {ID_LIST_NUMBERED, ID_LIST_UPPER_ALPHA, ID_LIST_LOWER_ALPHA, ID_LIST_UPPER_ROMAN, ID_LIST_LOWER_ROMAN, ID_LIST_DISC, ID_LIST_CIRCLE, ID_LIST_SQUARE};
// Frame commands passed on to the view (the Find commands, which are
// passed on the same way, the main window already runs).
constexpr int kFrameCommands[] = {ID_FRAME_SAVE, ID_FRAME_DELETE, ID_FRAME_SET_SOURCE, ID_FRAME_EMPTY, ID_FRAME_ADD_ROW, ID_FRAME_ADD_COLUMN, ID_FRAME_SET_PARENT_SOURCE};

void ApplyState(wxUpdateUIEvent& event, const CRazoruDoc::PageCommandState& state)
{
    event.Enable(state.enabled);
    event.Check(state.checked);
    if (!state.text.empty())
        event.SetText(wxString::FromUTF8(state.text));
}

// New Frames Page: a chosen layout's template opens as a new page (the
// main window's frame template command); none chosen opens a plain new page.
void NewFramesPage(wxDocManager* manager, CInputView* view)
{
    int number = 0;
    if (RunNewFramesPage(view, number) != IDOK)
        return;
    if (number > 0 && theApp && g_pMainFrame) {
        theApp->m_nFrameTemplate = number;
        wxCommandEvent open(wxEVT_MENU, WindowIdOf(ID_OPEN_FRAME_TEMPLATE));
        open.SetEventObject(g_pMainFrame);
        g_pMainFrame->ProcessWindowEvent(open);
    } else if (number == 0 && manager) {
        manager->CreateDocument(wxString(), wxDOC_NEW);
    }
}

// The FTP browser's reach into the application: the FTP user name and
// password remembered for the run, and the default browser.
class CAppFtpBrowseHost : public IFtpBrowseHost {
public:
    explicit CAppFtpBrowseHost(CRazoruApp& app) : m_transfers(app, {}) {}
    std::string& RemoteUser() override { return m_transfers.RemoteUser(); }
    std::string& RemotePassword() override { return m_transfers.RemotePassword(); }
    void OpenInDefaultBrowser(const std::string& address) override
    {
        m_transfers.OpenInDefaultBrowser(address);
    }

private:
    CAppFileTransferHost m_transfers;
};

void RunFtpBrowser()
{
    if (!theApp)
        return;
    CAppFtpBrowseHost host(*theApp);
    CFtpBrowseDlg dialog(host);
    dialog.m_bUseProxy = theApp->m_bUseProxy;
    dialog.m_strFtpProxy = theApp->m_strFtpProxy;
    dialog.DoModal();
}

} // namespace

CInputView* CPageDocument::CommandView(const wxEvent& event) const
{
    if (auto* window = dynamic_cast<CInputViewWindow*>(event.GetEventObject()))
        return &window->GetView();
    // A frameset page's commands go to its active pane.
    auto* view = wxDynamicCast(GetFirstView(), CPageView);
    CBaseVariableFrame* frame = view ? view->GetPageFrame() : nullptr;
    return frame ? frame->GetActiveView() : GetInputView();
}

CPreviewWindow* CPageDocument::GetPreviewWindow() const
{
    auto* view = wxDynamicCast(GetFirstView(), CPageView);
    CBaseVariableFrame* frame = view ? view->GetPageFrame() : nullptr;
    return frame ? frame->GetPreviewWindow() : nullptr;
}

void CPageDocument::BindPageCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_pDoc->OnRedrawViews(CommandView(event)); },
         WindowIdOf(ID_REDRAW));
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_pDoc->OnShowCurrentElement(CommandView(event)); },
         WindowIdOf(ID_SHOW_CURRENT_ELEMENT));
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, WindowIdOf(ID_NO_OPERATION));
    for (int command : kListCommands) {
        Bind(wxEVT_MENU, [this, command](wxCommandEvent& event) { m_pDoc->OnListStyle(CommandView(event), command); },
             WindowIdOf(command));
        Bind(wxEVT_UPDATE_UI,
             [this, command](wxUpdateUIEvent& event) {
                 ApplyState(event, m_pDoc->GetListStyleState(CommandView(event), command));
             },
             WindowIdOf(command));
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_pDoc->OnEditMode(CommandView(event)); },
         WindowIdOf(ID_EDIT_MODE));
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) { ApplyState(event, m_pDoc->GetEditModeState(CommandView(event))); },
         WindowIdOf(ID_EDIT_MODE));
    for (const bool forward : {false, true}) {
        const int id = WindowIdOf(forward ? ID_GO_NEXT : ID_GO_BACK);
        Bind(wxEVT_MENU, [this, forward](wxCommandEvent& event) { OnHistoryStep(CommandView(event), forward); }, id);
        Bind(wxEVT_UPDATE_UI,
             [this, forward](wxUpdateUIEvent& event) {
                 event.Enable(theApp && theApp->m_history.CanStep(*m_pDoc, CommandView(event), forward));
             },
             id);
    }
    for (int command : kFrameCommands) {
        Bind(wxEVT_MENU, [this, command](wxCommandEvent& event) { m_pDoc->ForwardToView(CommandView(event), command); },
             WindowIdOf(command));
        // Enabled as the view command it is passed on as.
        Bind(
            wxEVT_UPDATE_UI,
            [this, command](wxUpdateUIEvent& event) {
                CInputView* view = CommandView(event);
                const PageCommand* row = FindPageCommand(CRazoruDoc::ForwardedViewCommand(command));
                if (!view || !row) {
                    event.Enable(false);
                    return;
                }
                const CommandUi ui = PageCommandState(view->CommandTarget(), *row);
                if (ui.state != CommandState::Leave)
                    event.Enable(ui.state == CommandState::Enable);
            },
            WindowIdOf(command));
    }
    Bind(wxEVT_MENU,
         [this](wxCommandEvent& event) {
             if (CInputView* view = CommandView(event))
                 ChooseFrameSource(*view);
         },
         WindowIdOf(ID_VIEW_FRAME_SET_SOURCE));
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { NewFramesPage(GetDocumentManager(), CommandView(event)); },
        WindowIdOf(ID_NEW_FRAMES_PAGE));
    Bind(
        wxEVT_MENU, [](wxCommandEvent&) { RunFtpBrowser(); }, WindowIdOf(ID_FTP_BROWSE_DIALOG));
    Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); },
        WindowIdOf(ID_FTP_BROWSE_DIALOG));
    // Download a Web or FTP Site: the main window's Site Link Structure window.
    Bind(
        wxEVT_MENU, [](wxCommandEvent&) { ShowSiteLinkTreeDlg(); }, WindowIdOf(ID_DOWNLOAD_SITE));
    Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, WindowIdOf(ID_DOWNLOAD_SITE));
}

void CPageDocument::OnHistoryStep(CInputView* view, bool forward)
{
    if (m_pDoc->m_bPreviewDocument) {
        CPreviewWindow* preview = GetPreviewWindow();
        if (wxWebView* browser = preview ? preview->GetBrowser() : nullptr) {
            if (forward && browser->CanGoForward())
                browser->GoForward();
            else if (!forward && browser->CanGoBack())
                browser->GoBack();
            return;
        }
    }
    if (!theApp || !theApp->m_history.CanStep(*m_pDoc, view, forward))
        return;
    CRazoruDoc* target = theApp->NavigateHistory(m_pDoc.get(), forward);
    // The frame of the target's first view comes to the front.
    for (wxDocument* doc : GetDocumentManager()->GetDocumentsVector()) {
        auto* page = wxDynamicCast(doc, CPageDocument);
        auto* pageView = page && page->GetRazoruDoc() == target ? wxDynamicCast(page->GetFirstView(), CPageView)
                                                                : nullptr;
        if (CBaseVariableFrame* frame = pageView ? pageView->GetPageFrame() : nullptr) {
            frame->Activate();
            if (g_pMainFrame)
                g_pMainFrame->Raise();
            return;
        }
    }
}

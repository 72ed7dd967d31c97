// The page commands the page document handles: redraw, the current
// element's name, the list commands, Edit Mode, Back and Next, the frame
// commands passed on to the view, Set Frame Source, and the commands whose
// windows come later (greyed).
#include <wx/webview.h>

#include "commands/ImportFileDlg.h"
#include "model/RazoruDoc.h"
#include "shell/CommandIds.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PageFrame.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"
#include "view/gui/PreviewWindow.h"

namespace {

enum : int {
    CMD_REDRAW = 30005,
    CMD_SHOW_CURRENT_ELEMENT = 30149,
    CMD_IGNORED = 10021,
    CMD_NEXT = 30108,
    CMD_BACK = 30109,
    CMD_SET_FRAME_SOURCE_VIEW = 30135,
    CMD_NEW_FRAMES_PAGE = 30101,
    CMD_FTP_BROWSE = 30096,
    CMD_DOWNLOAD_SITE = 30095,
};
constexpr int kListCommands[] = {30019, 30020, 30021, 30022, 30023, 30025, 30027, 30028};
// Frame commands passed on to the view (the Find commands, which are
// passed on the same way, the main window already runs).
constexpr int kFrameCommands[] = {30104, 30132, 30131, 30456, 30130, 30129, 30173};

void ApplyState(wxUpdateUIEvent& event, const CRazoruDoc::PageCommandState& state)
{
    event.Enable(state.enabled);
    event.Check(state.checked);
    if (!state.text.empty())
        event.SetText(wxString::FromUTF8(state.text));
}

} // namespace

CInputView* CPageDocument::CommandView(const wxEvent& event) const
{
    if (auto* window = dynamic_cast<CInputViewWindow*>(event.GetEventObject()))
        return &window->GetView();
    return GetInputView();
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
         WindowIdOf(CMD_REDRAW));
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_pDoc->OnShowCurrentElement(CommandView(event)); },
         WindowIdOf(CMD_SHOW_CURRENT_ELEMENT));
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, WindowIdOf(CMD_IGNORED));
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
        const int id = WindowIdOf(forward ? CMD_NEXT : CMD_BACK);
        Bind(wxEVT_MENU, [this, forward](wxCommandEvent& event) { OnHistoryStep(CommandView(event), forward); }, id);
        Bind(wxEVT_UPDATE_UI,
             [this, forward](wxUpdateUIEvent& event) {
                 event.Enable(theApp && theApp->m_history.CanStep(*m_pDoc, CommandView(event), forward));
             },
             id);
    }
    for (int command : kFrameCommands)
        Bind(wxEVT_MENU, [this, command](wxCommandEvent& event) { m_pDoc->ForwardToView(CommandView(event), command); },
             WindowIdOf(command));
    Bind(wxEVT_MENU,
         [this](wxCommandEvent& event) {
             if (CInputView* view = CommandView(event))
                 ChooseFrameSource(*view);
         },
         WindowIdOf(CMD_SET_FRAME_SOURCE_VIEW));
    // Their windows come later.
    for (int command : {CMD_NEW_FRAMES_PAGE, CMD_FTP_BROWSE, CMD_DOWNLOAD_SITE})
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, WindowIdOf(command));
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

// The File menu's print commands: Print (with the print dialog), printing
// without the dialog and Print Preview, each for the active page.
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/webview.h>

#include "dialogs/RectReport.h"
#include "model/RazoruDoc.h"
#include "util/CommandIds.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PageFrame.h"
#include "view/InputView.h"
#include "view/gui/InputViewPrintout.h"
#include "view/gui/PreviewWindow.h"

namespace {

const int kPrintCommands[] = {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW};

// The title printed above each page: the document's, else the frame's.
wxString PrintTitle(CBaseVariableFrame& frame, CInputView& view)
{
    if (const CRazoruDoc* doc = view.GetDocument(); doc && !doc->GetTitle().empty())
        return wxString::FromUTF8(doc->GetTitle());
    if (wxDocument* document = frame.GetDocument())
        return document->GetUserReadableName();
    return frame.GetTitle();
}

// A pane of a frameset page prints through a temporary page: the pane's
// page saved in the run's folder and opened as a document of its own,
// which is printed (or previewed); a printed one is closed again.
void PrintFramePane(wxWindow* parent, wxDocManager& manager, CInputView& pane, int command)
{
    const std::string path = pane.Printing().SavePaneForPrinting();
    if (path.empty())
        return;
    wxDocument* document = manager.CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
    auto* pageView = document ? wxDynamicCast(document->GetFirstView(), CPageView) : nullptr;
    CBaseVariableFrame* frame = pageView ? pageView->GetPageFrame() : nullptr;
    CInputView* view = frame ? frame->GetInputView() : nullptr;
    if (!view || !view->Printing().CanPrint())
        return;
    view->Printing().State().m_closeAfterPrint = true;
    const int own = command == ID_FILE_PRINT_PREVIEW ? ID_FILE_PRINT_PREVIEW : ID_FILE_PRINT;
    RunViewPrintCommand(parent, *view, nullptr, own, PrintTitle(*frame, *view));
    if (own == ID_FILE_PRINT) {
        document->Modify(false);
        document->DeleteAllViews();
    }
}

// Window tests find the buttons of a print preview that just opened in
// the dialog report.
void ReportNewPreview()
{
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(*it)) {
            ReportControlRectsOnIdle(*preview);
            return;
        }
}

} // namespace

void CMainFrame::AppendPrintItems(wxMenu* file)
{
    file->Append(WindowIdOf(ID_FILE_PRINT), "&Print...\tCtrl+P");
    file->Append(WindowIdOf(ID_FILE_PRINT_PREVIEW), "Print Pre&view");
}

void CMainFrame::BindPrintCommands()
{
    for (int command : kPrintCommands) {
        Bind(
            wxEVT_MENU,
            [this, command](wxCommandEvent&) {
                // A frameset page prints its active pane's page.
                auto* frame = dynamic_cast<CBaseVariableFrame*>(GetActiveChild());
                CInputView* view = frame ? frame->GetActiveView() : nullptr;
                if (!view)
                    return;
                CPreviewWindow* preview = frame->GetPreviewWindow();
                wxWebView* browser = preview ? preview->GetBrowser() : nullptr;
                if (view->Printing().ChoosePrintRoute(command, browser != nullptr) ==
                    CViewPrinting::PrintRoute::FramePane)
                    PrintFramePane(this, *GetDocumentManager(), *view, command);
                else
                    RunViewPrintCommand(this, *view, browser, command, PrintTitle(*frame, *view));
                if (command == ID_FILE_PRINT_PREVIEW)
                    ReportNewPreview();
            },
            WindowIdOf(command));
        Bind(wxEVT_UPDATE_UI,
             [this](wxUpdateUIEvent& event) {
                 auto* frame = dynamic_cast<CBaseVariableFrame*>(GetActiveChild());
                 event.Enable(frame && frame->GetInputView());
             },
             WindowIdOf(command));
    }
}

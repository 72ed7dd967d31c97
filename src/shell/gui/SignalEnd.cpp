// The end of a run asked for by a signal (SIGTERM, SIGINT): nobody may be
// there to answer a question, so nothing is asked and nothing is lost.
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/toplevel.h>

#include "model/RazoruDoc.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/VivadovApp.h"

void VivadovApp::EndOnSignal()
{
    if (m_bEndedBySignal)
        return;
    m_bEndedBySignal = true;
    CPageView::KeepAutoSavedCopies();
    // A modal dialog or message box ends first: its loop would keep the
    // run alive.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    // Modified pages are written to their autosave copies and then close
    // as saved ones do; the copies stay listed (OnExit, CPageView::OnClose).
    if (m_pDocManager)
        for (wxDocument* doc : m_pDocManager->GetDocumentsVector())
            if (auto* page = wxDynamicCast(doc, CPageDocument); page && page->IsModified()) {
                page->GetRazoruDoc()->AutoSave();
                page->Modify(false);
            }
    wxWindow* top = GetTopWindow();
    if (top)
        CallAfter([top] { top->Close(true); });
    else
        ExitMainLoop();
}

// Tools > Option...: the Options sheet over the active page's view, and
// what its pages ask of the windows (fonts, the Text bar, the page
// frames' autosave timers and layout, commands to the main window).
#include <algorithm>

#include <wx/display.h>
#include <wx/fontenum.h>
#include <wx/menu.h>

#include "util/CommandIds.h"
#include "shell/OptionsOpener.h"
#include "commands/OptionsPages.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PageFrame.h"

namespace {

// Lets the Options sheet reach the windows through one host object that keeps no state: it looks
// up g_pMainFrame at each call and does nothing, or answers false, where that is null.
// AppendOptionsItem registers the host before it binds the menu command that runs the sheet.
// Requests that concern the open pages go through PageFrames, which gathers the frames afresh each
// time, so no frame pointer outlives a call.
class CMainFrameOptionsHost : public IOptionsHost {
public:
    CSize ScreenSize() override
    {
        const wxSize size = wxGetDisplaySize();
        return CSize(size.GetWidth(), size.GetHeight());
    }
    std::vector<std::string> ScreenFontFamilies() override
    {
        std::vector<std::string> faces;
        for (const wxString& face : wxFontEnumerator::GetFacenames())
            if (!face.empty())
                faces.push_back(face.utf8_string());
        // unique drops only neighbouring duplicates, so the sort has to come first: B, A, B
        // becomes A, B, B and then A, B.
        std::sort(faces.begin(), faces.end());
        faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
        return faces;
    }
    bool HasTextFormatBar() override { return g_pMainFrame && g_pMainFrame->GetTextBar(); }
    void SetAutoSaveOnEveryPage(bool enable) override
    {
        for (CBaseVariableFrame* frame : PageFrames())
            frame->SetAutoSave(enable);
    }
    void RelayoutOpenPages() override
    {
        for (CBaseVariableFrame* frame : PageFrames()) {
            frame->InvalidateLayout();
            frame->Refresh();
        }
    }
    void PostToMainWindow(int command) override
    {
        if (!g_pMainFrame)
            return;
        // wxQueueEvent takes ownership of the event, so it must come from the heap and not be
        // touched afterwards. The command runs later, from the event loop, not inside this call.
        auto* event = new wxCommandEvent(wxEVT_MENU, WindowIdOf(command));
        event->SetEventObject(g_pMainFrame);
        wxQueueEvent(g_pMainFrame, event);
    }

private:
    // The frame of every open page.
    static std::vector<CBaseVariableFrame*> PageFrames()
    {
        std::vector<CBaseVariableFrame*> frames;
        wxDocManager* manager = g_pMainFrame ? g_pMainFrame->GetDocumentManager() : nullptr;
        if (!manager)
            return frames;
        // Documents without a CPageView as first view, or whose view has no frame, are skipped, so
        // callers need no null check.
        for (wxDocument* doc : manager->GetDocumentsVector())
            if (auto* view = wxDynamicCast(doc->GetFirstView(), CPageView))
                if (CBaseVariableFrame* frame = view->GetPageFrame())
                    frames.push_back(frame);
        return frames;
    }
};

// Static storage keeps the address given to SetOptionsHost valid after AppendOptionsItem returns.
CMainFrameOptionsHost g_optionsHost;

} // namespace

void CMainFrame::AppendOptionsItem(wxMenu* tools)
{
    SetOptionsHost(&g_optionsHost);
    RegisterOptionsSheetOpener();
    // The sheet runs under its command's id.
    const int id = WindowIdOf(ID_OPTIONS);
    tools->Append(id, "&Option...", "Edit the Document Settings");
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { RunOptionsSheet(ActiveView(), OPTIONS_GENERAL); }, id);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(ActiveView() != nullptr); }, id);
}

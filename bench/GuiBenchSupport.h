// What the window benchmarks share: the toolkit started once, and the
// generated 1 MB page opened through the document manager into its frame,
// laid out and painted, as the editor opens it.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "../tests/shell/gui/PageFrameSetup.h"
#include "BenchSupport.h"
#include "VivadovSourceDir.h"
#include "shell/gui/HtmlTreePanel.h"
#include "util/CommandIds.h"
#include "view/InputView.h"

// Starts the toolkit once for the process; false without a display.
inline bool StartToolkit(const char* programName)
{
    static const bool started = [programName] {
        static int argc = 1;
        static char* argv[] = {const_cast<char*>(programName), nullptr};
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv))
            return false;
        wxLog::EnableLogging(false);
        return true;
    }();
    return started;
}

// Runs what the event loop runs after a key before it takes the next: the
// toolkit's queued events (paints of the panels among them), the queued
// calls and the idle handlers, until no handler asks for another round.
// Needs an active loop (a wxEventLoopGuarantor in the caller).
inline void RunEventLoopWork()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int round = 0; round < 20; ++round) {
        if (loop)
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        const bool more = wxTheApp->ProcessIdle();
        if (!more && !wxTheApp->HasPendingEvents())
            return;
    }
}

// The bench page of bytes in a page window of 1000 by 800, laid out and
// painted; frame is null (and the benchmark skipped with the reason) when
// it could not be opened.
class CBenchPageWindow {
public:
    CBenchPageWindow(benchmark::State& state, const char* programName, size_t bytes)
    {
        if (!StartToolkit(programName)) {
            state.SkipWithError("the display cannot be opened (run under xvfb-run)");
            return;
        }
        setup = std::make_unique<CPageFrameSetup>(VIVADOV_SOURCE_DIR "/data");
        setup->parent->SetSize(1000, 800);
        std::ofstream(setup->root / "bench.htm") << MakeBenchPage(bytes);
        doc = setup->Open(setup->root / "bench.htm");
        if (!doc) {
            state.SkipWithError("the page did not open");
            return;
        }
        frame = CPageFrameSetup::FrameOf(doc);
        window = frame->GetPageWindow();
        view = frame->GetInputView();
        window->SetFocus();
        frame->LayOutPage();
        window->Update();
    }

    std::unique_ptr<CPageFrameSetup> setup;
    CPageDocument* doc = nullptr;
    CBaseVariableFrame* frame = nullptr;
    CInputViewWindow* window = nullptr;
    CInputView* view = nullptr;
};

// Docks both panels (unless the frame did) and fills them for the page.
inline void ShowPanels(CMainFrame& frame)
{
    wxAuiManager& aui = frame.GetAuiManager();
    wxWindow* tree = frame.CreateHtmlTreePanel();
    wxWindow* inventory = frame.CreateInventoryPanel();
    if (!aui.GetPane(tree).IsOk())
        aui.AddPane(tree, wxAuiPaneInfo().Name("HtmlTreePanel").Left().BestSize(250, 600));
    if (!aui.GetPane(inventory).IsOk())
        aui.AddPane(inventory, wxAuiPaneInfo().Name("InventoryPanel").Bottom().BestSize(900, 150));
    aui.GetPane(tree).Show();
    aui.GetPane(inventory).Show();
    aui.Update();
    frame.FollowActivePage();
    static_cast<CHtmlTreePanel*>(tree)->RefreshNow();
}

// A press or release of the left button at a client point of window, as
// the toolkit delivers it.
inline void SendLeftButton(wxWindow* window, wxEventType type, wxPoint at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(type == wxEVT_LEFT_DOWN);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Scrolls the page so that run's first line shows a third of the way down
// the window, then clicks into that line, left of its middle, as a user
// puts the caret there; the scroll's and the click's paints and idle work
// done. Answers false when the run has no laid-out line.
inline bool ClickIntoRun(CInputViewWindow* window, CInputView* view, CElement* run)
{
    CRect line = run->GetLineRect(view, 0, false);
    if (line.IsRectEmpty())
        return false;
    const wxSize client = window->GetClientSize();
    window->ScrollToPosition(CPoint(0, view->PageToScrollY(std::max(0, line.top - client.y / 3))));
    window->Update();
    RunEventLoopWork();
    line = run->GetLineRect(view, 0, false);
    const CPoint origin = window->GetPageOrigin();
    const wxPoint at(line.left + std::min(line.Width() / 3, 40) - origin.x, (line.top + line.bottom) / 2 - origin.y);
    SendLeftButton(window, wxEVT_LEFT_DOWN, at);
    SendLeftButton(window, wxEVT_LEFT_UP, at);
    window->Update();
    RunEventLoopWork();
    return true;
}

// The text of the runs under node, in page order.
inline std::string SubtreeText(CTreeNode* node)
{
    std::string text;
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            text += n->GetElement()->GetText();
    return text;
}

// Whether a paragraph's text, before bytes long until typed was typed into
// it, now holds typed (a blank may have been typed as a no-break space).
inline bool HoldsTypedText(const std::string& text, size_t before, const std::string& typed)
{
    const auto letters = [](const std::string& from) {
        std::string kept;
        for (size_t i = 0; i < from.size(); ++i)
            if (from.compare(i, 2, "\xC2\xA0") == 0)
                ++i;
            else if (from[i] != ' ')
                kept += from[i];
        return kept;
    };
    return text.size() >= before + typed.size() && letters(text).find(letters(typed)) != std::string::npos;
}

// Runs a page command as its menu item does: the command's event sent to
// the main window, which hands it to the active page's view.
inline void RunMenuCommand(wxWindow* mainFrame, int commandId)
{
    wxCommandEvent event(wxEVT_MENU, WindowIdOf(commandId));
    event.SetEventObject(mainFrame);
    mainFrame->GetEventHandler()->ProcessEvent(event);
}

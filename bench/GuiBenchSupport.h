// What the window benchmarks share: the toolkit started once, and the
// generated 1 MB page opened through the document manager into its frame,
// laid out and painted, as the editor opens it.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include <fstream>
#include <memory>

#include "../tests/shell/gui/PageFrameSetup.h"
#include "BenchSupport.h"
#include "VivadovSourceDir.h"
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

// Dragging the border between the two frames of a frameset page, each frame
// showing a generated 100 KB page, as the editor runs it: the frameset page
// opened through the document manager into its frame, its panes laid out
// and painted. Each step of the drag moves the border by 8 pixels (to and
// fro between a third and two thirds of the frame) as the splitter's mouse
// handler does, writes the sizes back into the page's FRAMESET, and is
// timed until both panes are laid out as far as they show and painted
// again (p50, p95, max), and until the event loop has nothing left to do
// for it, the rest of the pages laid out in idle time among it (all_p50,
// all_p95). COLS (the panes' width changes) and ROWS (only the height
// changes). Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "GuiBenchSupport.h"
#include "shell/gui/FramesetSplitter.h"

namespace {

constexpr size_t kPaneBytes = 100 * 1024;
constexpr int kStep = 8;

void DragFramesetBorder(benchmark::State& state)
{
    const bool columns = state.range(0) != 0;
    if (!StartToolkit("bench_frameset_sash")) {
        state.SkipWithError("the display cannot be opened (run under xvfb-run)");
        return;
    }
    CPageFrameSetup setup(VIVADOV_SOURCE_DIR "/data");
    setup.parent->SetSize(1000, 800);
    std::ofstream(setup.root / "left.htm") << MakeBenchPage(kPaneBytes);
    std::ofstream(setup.root / "right.htm") << MakeBenchPage(kPaneBytes);
    std::ofstream(setup.root / "frames.htm")
        << "<html><head><title>Frames</title></head><frameset " << (columns ? "cols" : "rows")
        << "=\"50%,50%\"><frame src=\"left.htm\"><frame src=\"right.htm\"></frameset></html>\n";
    CPageDocument* doc = setup.Open(setup.root / "frames.htm");
    CBaseVariableFrame* frame = doc ? CPageFrameSetup::FrameOf(doc) : nullptr;
    CFramesetSplitter* splitter = frame ? frame->GetFramesetSplitter() : nullptr;
    if (!splitter || splitter->GetCellCount() != 2) {
        state.SkipWithError("the frameset page did not show two panes");
        return;
    }
    wxEventLoopGuarantor loop;
    RunEventLoopWork();

    const int total = splitter->GetTotal();
    int position = splitter->GetSizes()[0];
    int direction = 1;
    std::vector<double> steps;
    std::vector<double> rests;
    frame->OnSashPress(*splitter);
    for (auto _ : state) {
        double elapsed = 0;
        for (int i = 0; i < 50; ++i) {
            if (position + direction * kStep > total * 2 / 3 || position + direction * kStep < total / 3)
                direction = -direction;
            position += direction * kStep;
            using Clock = std::chrono::steady_clock;
            const auto start = Clock::now();
            splitter->MoveSash(0, position);
            splitter->Refresh();
            splitter->Update();
            frame->OnSashMove(*splitter);
            for (size_t cell = 0; cell < splitter->GetCellCount(); ++cell)
                splitter->GetCellWindow(cell)->Update();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            RunEventLoopWork();
            steps.push_back(ms);
            rests.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            elapsed += ms;
        }
        state.SetIterationTime(elapsed / 1000);
    }
    frame->OnSashRelease(*splitter, true);
    state.counters["steps"] = static_cast<double>(steps.size());
    state.counters["p50_ms"] = Percentile(steps, 0.50);
    state.counters["p95_ms"] = Percentile(steps, 0.95);
    state.counters["max_ms"] = Percentile(steps, 1.0);
    state.counters["all_p50_ms"] = Percentile(rests, 0.50);
    state.counters["all_p95_ms"] = Percentile(rests, 0.95);
    // The page stays unsaved: closing it asks nothing.
    doc->GetRazoruDoc()->SetModified(false);
    doc->Modify(false);
}

} // namespace

BENCHMARK(DragFramesetBorder)->Arg(1)->Arg(0)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

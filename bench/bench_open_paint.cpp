// Opening a page up to the end of its first paint, in a page window of
// 1000 by 800, split into its steps: the window made (the document, its
// frame and its editing window), the file read into the tree, the tidy
// pass and name lists of the page just read, the first layout and the
// first paint (into the window's bitmap and onto the screen). Each step in
// wall time and in processor time. Beside the steps, the whole open as the
// editor does it (the document manager opens the file and waits for the
// window's first paint). Pages: the generated bench page and a page joined
// from the bodies of the documentation pages installed on the system, each
// of about 200 KB and 2 MB. After the paint, the rest of the page is laid
// out as idle time does it, chunk by chunk: rest_layout_* is all of it and
// rest_chunk_max_ms the longest chunk (what a key waits for at most).
// Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/shell/gui/PageFrameSetup.h"
#include "GuiBenchSupport.h"
#include "JoinedPage.h"
#include "shell/gui/WindowEvents.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"

namespace {

namespace fs = std::filesystem;

// Processor time of the process, in milliseconds.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One step's wall and processor milliseconds.
class CStepTimer {
public:
    CStepTimer() : m_wall(std::chrono::steady_clock::now()), m_cpu(CpuMs()) {}
    void Add(double& wall, double& cpu) const
    {
        wall += MsSince(m_wall);
        cpu += CpuMs() - m_cpu;
    }

private:
    std::chrono::steady_clock::time_point m_wall;
    double m_cpu;
};

// How long a step may wait for the toolkit's paint.
constexpr long kWaitMs = 5000;

enum Step { STEP_WINDOW, STEP_READ, STEP_TIDY, STEP_LAYOUT, STEP_PAINT, STEP_COUNT };
const char* const kStepNames[STEP_COUNT] = {"window", "read", "tidy", "layout", "paint"};

void OpenAndPaint(benchmark::State& state, bool joined)
{
    const size_t bytes = static_cast<size_t>(state.range(0));
    if (!StartToolkit("bench_open_paint")) {
        state.SkipWithError("the display cannot be opened (run under xvfb-run)");
        return;
    }
    const std::string page = joined ? MakeJoinedPage(bytes) : MakeBenchPage(bytes);
    if (joined && DocBodies().empty()) {
        state.SkipWithError("no documentation pages found: run tools/install-deps.sh");
        return;
    }
    CPageFrameSetup setup(VIVADOV_SOURCE_DIR "/data");
    setup.parent->SetSize(1000, 800);
    const fs::path path = setup.root / "open.htm";
    std::ofstream(path, std::ios::binary) << page;

    std::vector<double> wall(STEP_COUNT), cpu(STEP_COUNT), opens, opensCpu;
    std::vector<std::vector<double>> stepRuns(STEP_COUNT);
    double restWall = 0;
    double restCpu = 0;
    double chunkMaxMs = 0;
    for (auto _ : state) {
        double runWall[STEP_COUNT] = {};
        double runCpu[STEP_COUNT] = {};

        // The whole open as the editor does it, up to the first paint.
        double openWall = 0;
        double openCpu = 0;
        {
            CStepTimer timer;
            CPageDocument* doc = setup.Open(path);
            timer.Add(openWall, openCpu);
            if (!doc) {
                state.SkipWithError("the page did not open");
                return;
            }
            setup.manager->CloseDocument(doc, true);
            CPageFrameSetup::Idle();
        }

        // The same steps one at a time: a new page's window, then the file
        // read into its document with the view set aside, so that the tidy
        // pass is timed on its own.
        // The window: a new page's frame and editing window, shown and
        // painted once (empty), as the toolkit gives it its size.
        CStepTimer windowTimer;
        auto* doc = wxDynamicCast(setup.manager->CreateDocument("", wxDOC_NEW), CPageDocument);
        CBaseVariableFrame* frame = doc ? CPageFrameSetup::FrameOf(doc) : nullptr;
        CInputViewWindow* window = frame ? frame->GetPageWindow() : nullptr;
        if (!window) {
            state.SkipWithError("no page window");
            return;
        }
        HandleWindowEventsUntil([window] { return window->GetPaintCount() > 0; }, kWaitMs);
        windowTimer.Add(runWall[STEP_WINDOW], runCpu[STEP_WINDOW]);
        CInputView* view = frame->GetInputView();
        CRazoruDoc* rdoc = doc->GetRazoruDoc();
        const std::string bytesRead = ReadAll(path);
        rdoc->AttachView(nullptr);
        {
            CStepTimer timer;
            rdoc->LoadPage(path.string(), bytesRead);
            timer.Add(runWall[STEP_READ], runCpu[STEP_READ]);
        }
        rdoc->AttachView(view);
        view->SetDisplayedRoot(rdoc->GetHtmlNode());
        view->m_caret.ForgetAllElements();
        {
            CStepTimer timer;
            view->RebuildNameLists();
            timer.Add(runWall[STEP_TIDY], runCpu[STEP_TIDY]);
        }
        {
            CStepTimer timer;
            // As an open does: the first screen first, the rest when idle.
            view->m_partial.layOutShownFirst = true;
            frame->LayOutPage();
            timer.Add(runWall[STEP_LAYOUT], runCpu[STEP_LAYOUT]);
        }
        {
            // The paint the layout asked for, into the window's bitmap and
            // onto the screen.
            CStepTimer timer;
            const int painted = window->GetPaintCount();
            HandleWindowEventsUntil([window, painted] { return window->GetPaintCount() != painted; }, kWaitMs);
            timer.Add(runWall[STEP_PAINT], runCpu[STEP_PAINT]);
            if (window->GetPaintCount() == painted) {
                state.SkipWithError("the page was not painted");
                return;
            }
        }
        {
            // The rest of the page, laid out in idle time after the paint.
            CStepTimer timer;
            for (;;) {
                const auto chunkStart = std::chrono::steady_clock::now();
                if (!window->LayOutNextChunk())
                    break;
                chunkMaxMs = std::max(chunkMaxMs, MsSince(chunkStart));
            }
            timer.Add(restWall, restCpu);
        }
        setup.manager->CloseDocument(doc, true);
        CPageFrameSetup::Idle();

        double total = 0;
        for (int s = 0; s < STEP_COUNT; ++s) {
            stepRuns[static_cast<size_t>(s)].push_back(runWall[s]);
            wall[static_cast<size_t>(s)] += runWall[s];
            cpu[static_cast<size_t>(s)] += runCpu[s];
            total += runWall[s];
        }
        opens.push_back(openWall);
        opensCpu.push_back(openCpu);
        state.SetIterationTime(total / 1000);
    }
    const auto runs = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    double total = 0;
    double totalCpu = 0;
    for (int s = 0; s < STEP_COUNT; ++s) {
        state.counters[std::string(kStepNames[s]) + "_ms"] = wall[static_cast<size_t>(s)] / runs;
        state.counters[std::string(kStepNames[s]) + "_cpu_ms"] = cpu[static_cast<size_t>(s)] / runs;
        total += wall[static_cast<size_t>(s)] / runs;
        totalCpu += cpu[static_cast<size_t>(s)] / runs;
    }
    state.counters["steps_ms"] = total;
    state.counters["rest_layout_ms"] = restWall / runs;
    state.counters["rest_layout_cpu_ms"] = restCpu / runs;
    state.counters["rest_chunk_max_ms"] = chunkMaxMs;
    state.counters["steps_cpu_ms"] = totalCpu;
    state.counters["open_ms"] = Percentile(opens, 0.5);
    state.counters["open_best_ms"] = Percentile(opens, 0.0);
    state.counters["open_cpu_ms"] = Percentile(opensCpu, 0.5);
    state.counters["page_bytes"] = static_cast<double>(page.size());
}

void GeneratedPage(benchmark::State& state)
{
    OpenAndPaint(state, false);
}
void JoinedPage(benchmark::State& state)
{
    OpenAndPaint(state, true);
}

BENCHMARK(GeneratedPage)
    ->Arg(200 << 10)
    ->Arg(2 << 20)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(JoinedPage)->Arg(200 << 10)->Arg(2 << 20)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

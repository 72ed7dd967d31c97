// Format commands on a generated page of 1 MB (paragraphs with bold,
// italic and links, lists, small tables) with the fixed-metrics device
// context: the caret in a paragraph in the middle of the page, each run
// times one command from the call to the page laid out again and the
// changed area painted, its undo step included. Undo puts the page back
// between runs (timed apart), so every run sees the same page. Counters: p50,
// p95 and max in milliseconds; how many runs laid the page out from the
// changed block only; and the median and max of the Undo that puts the
// page back, laid out and painted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "commands/PageCommands.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"

namespace {

// The first text run of the paragraph in the middle of the page.
CElement* MiddleParagraphRun(CBenchEditedPage& edited)
{
    const std::vector<CElement*> runs = ParagraphFirstRuns(*edited.doc->GetPageTree());
    return runs[runs.size() / 2];
}

// Runs command count times on the page, each timed from the call to the
// changed area painted; Undo between runs. With selectParagraph the whole
// paragraph around the caret is selected first (untimed), as the character
// formats work on the selection.
void TimeCommand(benchmark::State& state, void (*command)(CCommandTarget&), bool selectParagraph = false)
{
    BenchApp();
    const std::string page = MakeBenchPage(1 << 20);
    std::vector<double> times;
    std::vector<double> undos;
    int partial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CBenchEditedPage edited(page);
            CElement* run = MiddleParagraphRun(edited);
            const int count = 30;
            for (int i = 0; i < count; ++i) {
                edited.PlaceCaret(run, 4);
                if (selectParagraph)
                    edited.doc->GetPageTree()->SelectWholeSubtree(run->GetTreeNode()->GetParent());
                const auto start = std::chrono::steady_clock::now();
                command(edited.view->CommandTarget());
                LayOutAndPaint(edited);
                times.push_back(MsSince(start));
                partial += edited.view->m_partial.lastWasPartial ? 1 : 0;
                const auto undoStart = std::chrono::steady_clock::now();
                OnEditUndo(edited.view->CommandTarget());
                LayOutAndPaint(edited);
                undos.push_back(MsSince(undoStart));
                // The run is found again (a step that copied the page put
                // back a copy).
                run = MiddleParagraphRun(edited);
            }
        }
        state.ResumeTiming();
    }
    state.counters["p50_ms"] = Percentile(times, 0.50);
    state.counters["p95_ms"] = Percentile(times, 0.95);
    state.counters["max_ms"] = Percentile(times, 1.0);
    state.counters["undo_p50_ms"] = Percentile(undos, 0.50);
    state.counters["undo_max_ms"] = Percentile(undos, 1.0);
    state.counters["partial_layouts"] = partial;
}

void BM_Heading2InLargePage(benchmark::State& state)
{
    TimeCommand(state, &OnFormatHeading2);
}
BENCHMARK(BM_Heading2InLargePage)->Iterations(1)->Unit(benchmark::kMillisecond);

// Bold over a selected paragraph of several runs: a whole-page step, the
// runs and their inline wrappers changed.
void BM_BoldInLargePage(benchmark::State& state)
{
    TimeCommand(state, &OnToggleBold, true);
}
BENCHMARK(BM_BoldInLargePage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

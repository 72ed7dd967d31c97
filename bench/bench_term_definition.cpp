// Term on a paragraph of a generated page of 1 MB with the fixed-metrics
// device context: the caret in a paragraph in the middle of the page, each
// run timed from the call to the page laid out again and the changed area
// painted, its undo step included; Undo puts the page back between runs
// (timed apart). A second case times Definition on the term just made
// (an item that changes kind). Counters: p50, p95 and max in
// milliseconds, how many runs laid the page out from the changed block
// only, and the median and max of the Undo that puts the page back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "commands/DefinitionListCommands.h"
#include "commands/PageCommands.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"

namespace {

// The first text run of the paragraph in the middle of the page.
CElement* MiddleParagraphRun(CBenchEditedPage& edited)
{
    std::vector<CElement*> runs;
    CTreeNode* root = edited.doc->GetPageTree()->GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (n->GetTagCode() == TAG_P && n->GetFirstChild() && n->GetFirstChild()->GetElement()->IsTextRun())
            runs.push_back(n->GetFirstChild()->GetElement());
    return runs[runs.size() / 2];
}

// Times command count times on the caret's paragraph; with termFirst the
// paragraph is made a term first (untimed, kept for all runs).
void TimeCommand(benchmark::State& state, void (*command)(CCommandTarget&), bool termFirst)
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
            if (termFirst) {
                edited.PlaceCaret(run, 4);
                OnFormatTerm(edited.view->CommandTarget());
                LayOutAndPaint(edited);
            }
            const int count = 30;
            for (int i = 0; i < count; ++i) {
                edited.PlaceCaret(run, 4);
                const auto start = std::chrono::steady_clock::now();
                command(edited.view->CommandTarget());
                LayOutAndPaint(edited);
                times.push_back(MsSince(start));
                partial += edited.view->m_partial.lastWasPartial ? 1 : 0;
                const auto undoStart = std::chrono::steady_clock::now();
                OnEditUndo(edited.view->CommandTarget());
                LayOutAndPaint(edited);
                undos.push_back(MsSince(undoStart));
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

void BM_TermInLargePage(benchmark::State& state)
{
    TimeCommand(state, &OnFormatTerm, false);
}
BENCHMARK(BM_TermInLargePage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DefinitionOnATermInLargePage(benchmark::State& state)
{
    TimeCommand(state, &OnFormatDefinition, true);
}
BENCHMARK(BM_DefinitionOnATermInLargePage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

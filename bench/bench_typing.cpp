// Typing into a generated page of 1 MB (paragraphs with bold, italic and
// links, lists, small tables) with the fixed-metrics device context: runs
// of 25 letters and blanks typed into 100 paragraphs spread over the page, the
// caret placed before each run untimed. Each keystroke is timed from the
// key to the line area painted: the character handler (the undo step of a
// run's first key, the character put into the run, the line relayout),
// then, when the line could not settle it, the layout from the changed
// block and the paint of what changed. Counters: p50, p95 and max of all keystrokes
// and of the first keystroke of each run, in milliseconds, how many
// keystrokes the line relayout settled alone, and the megabytes the undo
// list holds after the 100 runs (undo_mb). And the jump to the end of one
// long paragraph, whose time must grow with the paragraph's lines, not
// with their square.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"

namespace {

void BM_TypingIntoLargePage(benchmark::State& state)
{
    BenchApp();
    const std::string page = MakeBenchPage(1 << 20);
    std::vector<double> all;
    std::vector<double> firsts;
    int settledAlone = 0;
    double undoMb = 0;
    int keystrokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CBenchEditedPage edited(page);
            // The first text run of paragraphs spread over the page.
            const std::vector<CElement*> runs = ParagraphFirstRuns(*edited.doc->GetPageTree());
            const std::string typed = "lorem ipsum dolor sit ame";
            const size_t count = 100;
            for (size_t r = 0; r < count; ++r) {
                edited.PlaceCaret(runs[r * (runs.size() - 1) / (count - 1)], 9); // after "Paragraph"
                for (size_t k = 0; k < typed.size(); ++k) {
                    const auto [ms, lineOnly] = edited.TypeTimed(typed[k]);
                    settledAlone += lineOnly ? 1 : 0;
                    all.push_back(ms);
                    if (k == 0)
                        firsts.push_back(ms);
                    ++keystrokes;
                }
            }
            undoMb = static_cast<double>(CPageTree::UndoListBytes(*edited.view->GetUndoList())) / (1 << 20);
        }
        state.ResumeTiming();
    }
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p95_ms"] = Percentile(all, 0.95);
    state.counters["max_ms"] = Percentile(all, 1.0);
    state.counters["first_p50_ms"] = Percentile(firsts, 0.50);
    state.counters["first_max_ms"] = Percentile(firsts, 1.0);
    state.counters["undo_mb"] = undoMb;
    state.counters["line_only_share"] = keystrokes ? static_cast<double>(settledAlone) / keystrokes : 0;
}
BENCHMARK(BM_TypingIntoLargePage)->Iterations(1)->Unit(benchmark::kMillisecond);

// Ctrl+End in one long paragraph of range(0) bytes: the caret goes after
// the last character of a run of many laid-out lines, its line and column
// found as the jump to the page's end finds them, then its place on the
// screen. The per_line counter (the time per laid-out line) should stay
// about the same from the smallest paragraph to the largest.
void BM_CaretToEndOfLongParagraph(benchmark::State& state)
{
    std::string page = "<html><body><p>";
    while (page.size() < static_cast<size_t>(state.range(0)))
        page += "lorem ipsum dolor sit amet ";
    CBenchEditedPage edited(page + "</p></body></html>");
    CElement* run = nullptr;
    CTreeNode* root = edited.doc->GetPageTree()->GetRoot();
    for (CTreeNode* n = root; n && !run; n = CPageTree::NextInOrder(n, root))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            run = n->GetElement();
    if (!run || run->GetLineCount() < 2) {
        state.SkipWithError("no laid-out paragraph");
        return;
    }
    const int end = static_cast<int>(run->GetText().size());
    for (auto _ : state) {
        run->SetCaret(end, end, 0);
        run->PrevCharOffset(end, true);
        edited.view->SetCurrentElement(run, true);
        edited.view->PlaceCaretAtStoredPosition();
        benchmark::DoNotOptimize(run->GetCaretLine());
    }
    state.SetComplexityN(run->GetLineCount());
    state.counters["lines"] = run->GetLineCount();
    state.counters["per_line"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * run->GetLineCount(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CaretToEndOfLongParagraph)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

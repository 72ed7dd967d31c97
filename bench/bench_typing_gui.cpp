// Typing into a generated 1 MB page (paragraphs with bold, italic and
// links, lists, small tables) in its window, as the editor runs it: the
// page opened through the document manager into its frame, laid out and
// painted with the toolkit's fonts. Runs of 25 letters and blanks go into
// 100 paragraphs spread over the page (the core typing benchmark's runs),
// the caret placed untimed by a click into each paragraph's first line
// after the page is scrolled to it; each run must land in its paragraph.
// Each keystroke is timed from the key event until the event loop has
// nothing left to do for it: the window's Update() done (the typed glyph on
// the screen), then the toolkit's queued events, the queued calls and the
// idle handlers run as the loop runs them before the next key (the panels'
// share). Counters: the p50, p95 (bound: 8 ms) and max of all
// keystrokes and of the first keystroke of each run; glyph_* the same up to the glyph only;
// undo_mb, what the undo list holds after the runs (100 of them). The
// Html Tree and Inventory panels show beside the page, filled for it
// (NO_PANELS=1 in the environment leaves them out, for comparison).
// Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/view/gui/KeyPress.h"
#include "GuiBenchSupport.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace {

constexpr size_t kPageBytes = 1 << 20;
// 25 letters and blanks.
constexpr char32_t kRunText[] = U"lorem ipsum dolor sit ame";

void TypeInPageWindow(benchmark::State& state)
{
    CBenchPageWindow page(state, "bench_typing_gui", kPageBytes);
    if (!page.frame)
        return;
    CPageDocument* doc = page.doc;
    CInputViewWindow* window = page.window;
    CInputView* view = page.view;
    if (!std::getenv("NO_PANELS"))
        ShowPanels(*page.setup->parent);
    window->SetFocus();
    window->Update();
    wxEventLoopGuarantor loop;
    RunEventLoopWork();

    const int runCount = static_cast<int>(state.range(0));
    const int runLength = static_cast<int>(std::size(kRunText)) - 1;
    std::vector<double> all;
    std::vector<double> firsts;
    std::vector<double> glyphs;
    for (auto _ : state) {
        double total = 0;
        for (int r = 0; r < runCount; ++r) {
            // Untimed: the page scrolled to the paragraph and the caret
            // put into its first line by a click, which begins a new
            // typing run.
            CPageTree& tree = *doc->GetRazoruDoc()->GetPageTree();
            const std::vector<CElement*> runs = ParagraphFirstRuns(tree);
            if (runs.size() < 2)
                break;
            CElement* run =
                runs[static_cast<size_t>(r) * (runs.size() - 1) / static_cast<size_t>(std::max(runCount - 1, 1))];
            CTreeNode* paragraph = run->GetTreeNode()->GetParent();
            const size_t before = SubtreeText(paragraph).size();
            if (!ClickIntoRun(window, view, run)) {
                state.SkipWithError("a paragraph has no laid-out line");
                return;
            }
            for (int i = 0; i < runLength; ++i) {
                using Clock = std::chrono::steady_clock;
                const auto start = Clock::now();
                TypeCharacter(window, kRunText[i]);
                window->Update();
                const auto drawn = Clock::now();
                RunEventLoopWork();
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                glyphs.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
                all.push_back(ms);
                if (i == 0)
                    firsts.push_back(ms);
                total += ms;
            }
            // The run went into the clicked paragraph, not somewhere else.
            if (!HoldsTypedText(SubtreeText(paragraph), before, "lorem ipsum dolor sit ame")) {
                state.SkipWithError(("the typed text did not land in the clicked paragraph (run " +
                                     std::to_string(r) + ")")
                                        .c_str());
                doc->Modify(false);
                return;
            }
        }
        state.SetIterationTime(total / 1000);
    }
    state.counters["keys"] = static_cast<double>(all.size());
    state.counters["p50_ms"] = Percentile(all, 0.50);
    SetBoundedCounter(state, "p95_ms", Percentile(all, 0.95), 8);
    state.counters["max_ms"] = Percentile(all, 1.0);
    state.counters["first_p50_ms"] = Percentile(firsts, 0.50);
    state.counters["first_p95_ms"] = Percentile(firsts, 0.95);
    state.counters["first_max_ms"] = Percentile(firsts, 1.0);
    state.counters["glyph_p50_ms"] = Percentile(glyphs, 0.50);
    state.counters["glyph_p95_ms"] = Percentile(glyphs, 0.95);
    if (const auto* undo = view->GetUndoList())
        state.counters["undo_mb"] = static_cast<double>(CPageTree::UndoListBytes(*undo)) / (1 << 20);
    // The page stays unsaved: closing it asks nothing.
    doc->Modify(false);
}

} // namespace

BENCHMARK(TypeInPageWindow)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

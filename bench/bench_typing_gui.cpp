// Typing into a generated 1 MB page (paragraphs with bold, italic and
// links, lists, small tables) in its window, as the editor runs it: the
// page opened through the document manager into its frame, laid out and
// painted with the toolkit's fonts. Runs of 25 letters and blanks go into
// 100 paragraphs spread over the page (the core typing benchmark's runs),
// the caret placed after each paragraph's first word untimed. Each
// keystroke is timed from the key event until the event loop has nothing
// left to do for it: the window's Update() done (the typed glyph on the
// screen), then the toolkit's queued events, the queued calls and the idle
// handlers run as the loop runs them before the next key (the panels'
// share). Counters: the p50, p95 and max of all keystrokes and of the
// first keystroke of each run; glyph_* the same up to the glyph only;
// undo_mb, what the undo list holds after the runs (100 of them). The
// Html Tree and Inventory panels show beside the page, filled for it
// (NO_PANELS=1 in the environment leaves them out, for comparison).
// Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <wx/aui/framemanager.h>

#include "../tests/view/gui/KeyPress.h"
#include "GuiBenchSupport.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "shell/gui/HtmlTreePanel.h"
#include "view/InputView.h"

namespace {

constexpr size_t kPageBytes = 1 << 20;
// 25 letters and blanks.
constexpr char32_t kRunText[] = U"lorem ipsum dolor sit ame";
// Where the caret goes in a paragraph's first run: after "Paragraph".
constexpr int kCaretOffset = 9;


// The first text run of every paragraph, in page order.
std::vector<CElement*> ParagraphRuns(CPageTree& tree)
{
    std::vector<CElement*> runs;
    CTreeNode* root = tree.GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (n->GetTagCode() == TAG_P && n->GetFirstChild() && n->GetFirstChild()->GetElement()->IsTextRun())
            runs.push_back(n->GetFirstChild()->GetElement());
    return runs;
}

// Docks both panels (unless the frame did) and fills them for the page.
void ShowPanels(CMainFrame& frame)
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
            // Untimed: the caret after the paragraph's first word, shown, a
            // new typing run begun (as a click there does).
            CPageTree& tree = *doc->GetRazoruDoc()->GetPageTree();
            const std::vector<CElement*> runs = ParagraphRuns(tree);
            if (runs.size() < 2)
                break;
            CElement* run =
                runs[static_cast<size_t>(r) * (runs.size() - 1) / static_cast<size_t>(std::max(runCount - 1, 1))];
            tree.EndTypingRun(-1);
            run->SetCaret(kCaretOffset, kCaretOffset, 0);
            view->PlaceCaretInElement(run, 0);
            view->ScrollCaretIntoView(0);
            window->Update();
            RunEventLoopWork();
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
        }
        state.SetIterationTime(total / 1000);
    }
    state.counters["keys"] = static_cast<double>(all.size());
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p95_ms"] = Percentile(all, 0.95);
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

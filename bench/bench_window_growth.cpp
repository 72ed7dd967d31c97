// How the editor's window keeps up as pages grow: joined real pages of
// about 1, 5 and 20 MB (the bodies of the documentation pages installed on
// the system, bench/JoinedPage.h) opened in the main window of 1000 by 800
// with the Html Tree and Inventory panels, each action followed by the
// window's Update() and the event loop's queued and idle work
// (RunEventLoopWork). For each page, with its bound (tools/bench.sh prints
// each figure beside it):
//   open_ms             the open up to the first paint (100 ms at 1 MB,
//                       300 ms at 5 MB, 1 s at 20 MB)
//   idle_piece_max_ms   the longest piece of the rest of the layout, laid
//                       out as idle time does it (50 ms)
//   first_key_ms        the first key typed after the open, at the caret
//                       the open put (16 ms)
//   key_p50_ms, key_p95_ms  keys typed at a caret placed by a click in
//                       five paragraphs spread over the page, after the
//                       page is scrolled there (2 ms and 8 ms); each
//                       paragraph must hold what was typed into it
//   bold_ms, bold_undo_ms  Bold over a selected paragraph mid-page from
//                       the menu, and Edit > Undo of it (30 ms, 50 ms)
//   heading2_ms, heading2_undo_ms  Heading 2 on a paragraph mid-page and
//                       its Undo (20 ms, 50 ms)
//   pagedown_max_ms     the slowest of five PageDowns from a caret clicked
//                       mid-page (30 ms)
//   repaint_ms          the median repaint of the unchanged screen (8 ms)
//   save_ms             File > Save of the edited page (30 ms a MB)
//   peak_mb             the process's peak resident memory so far
// On the larger pages, NAME_growth: each figure but the open and the save
// against the 1 MB page's (1.5 times at most).
// Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../tests/shell/gui/PageFrameSetup.h"
#include "../tests/view/gui/KeyPress.h"
#include "GuiBenchSupport.h"
#include "JoinedPage.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

// 20 letters and blanks typed into each clicked paragraph.
const std::string kTyped = "lorem ipsum dolor si";

// Milliseconds of action with the window's paint and the loop's work after it.
template <typename Action>
double TimedAction(wxWindow* window, Action action)
{
    const auto start = Clock::now();
    action();
    window->Update();
    RunEventLoopWork();
    return MsSince(start);
}

double PeakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Whether the caret's block is a heading of level 2.
bool CaretInHeading2(CInputView* view)
{
    static constexpr int kHeading[] = {TAG_H2};
    CElement* current = view->GetCurrentElement();
    return current && current->FindEnclosing(kHeading, true);
}

// Whether every text run under node is bold.
bool AllBold(CTreeNode* node)
{
    bool any = false;
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
        if (CElement* e = n->GetElement(); e && e->IsTextRun() && !e->GetText().empty()) {
            if (!std::as_const(*e).Format().bold)
                return false;
            any = true;
        }
    return any;
}

void WindowOnJoinedPage(benchmark::State& state)
{
    const size_t megabytes = static_cast<size_t>(state.range(0));
    if (!StartToolkit("bench_window_growth")) {
        state.SkipWithError("the display cannot be opened (run under xvfb-run)");
        return;
    }
    if (DocBodies().empty()) {
        state.SkipWithError("no documentation pages found: run tools/install-deps.sh");
        return;
    }
    const std::string page = MakeJoinedPage(megabytes << 20);
    CPageFrameSetup setup(VIVADOV_SOURCE_DIR "/data");
    setup.parent->SetSize(1000, 800);
    ShowPanels(*setup.parent);
    const std::filesystem::path path = setup.root / "joined.htm";
    std::ofstream(path, std::ios::binary) << page;
    wxEventLoopGuarantor loop;
    RunEventLoopWork();

    for (auto _ : state) {
        // The open, up to the first paint.
        CPageDocument* doc = nullptr;
        CInputViewWindow* window = nullptr;
        const auto openStart = Clock::now();
        doc = setup.Open(path);
        if (doc)
            window = CPageFrameSetup::FrameOf(doc)->GetPageWindow();
        if (!window) {
            state.SkipWithError("the page did not open");
            return;
        }
        window->Update();
        const double openMs = MsSince(openStart);
        CInputView* view = CPageFrameSetup::FrameOf(doc)->GetInputView();
        window->SetFocus();

        // The rest of the layout, a piece at a time as idle time lays it
        // out, each piece with its paint.
        double pieceMax = 0;
        for (bool more = true; more;) {
            const auto start = Clock::now();
            more = window->LayOutNextChunk();
            window->Update();
            pieceMax = std::max(pieceMax, MsSince(start));
        }
        RunEventLoopWork();

        const double firstKey = TimedAction(window, [&] { TypeCharacter(window, 'x'); });

        // Typing at carets clicked in five paragraphs spread over the page.
        CPageTree& tree = *doc->GetRazoruDoc()->GetPageTree();
        std::vector<double> keys;
        for (int k = 0; k < 5; ++k) {
            const std::vector<CElement*> runs = ParagraphFirstRuns(tree);
            if (runs.size() < 10) {
                state.SkipWithError("the page has too few paragraphs");
                return;
            }
            CElement* run = runs[(2 * static_cast<size_t>(k) + 1) * runs.size() / 10];
            CTreeNode* paragraph = run->GetTreeNode()->GetParent();
            const size_t before = SubtreeText(paragraph).size();
            ClickIntoRun(window, view, run);
            for (const char c : kTyped)
                keys.push_back(TimedAction(window, [&] { TypeCharacter(window, static_cast<char32_t>(c)); }));
            if (!HoldsTypedText(SubtreeText(paragraph), before, kTyped)) {
                state.SkipWithError(("the text typed in paragraph " + std::to_string(k + 1) +
                                     " of 5 did not land there")
                                        .c_str());
                return;
            }
        }

        // Bold over a whole paragraph mid-page, and its Undo.
        std::vector<CElement*> runs = ParagraphFirstRuns(tree);
        CElement* run = runs[runs.size() / 2 + 1];
        CTreeNode* paragraph = run->GetTreeNode()->GetParent();
        ClickIntoRun(window, view, run);
        tree.SelectWholeSubtree(paragraph);
        window->Refresh(false);
        window->Update();
        RunEventLoopWork();
        const double bold = TimedAction(window, [&] { RunMenuCommand(setup.parent, ID_TOGGLE_BOLD); });
        if (!AllBold(paragraph)) {
            state.SkipWithError("Bold left the selected paragraph as it was");
            return;
        }
        const double boldUndo = TimedAction(window, [&] { RunMenuCommand(setup.parent, ID_EDIT_UNDO); });

        // Heading 2 on another paragraph mid-page, and its Undo.
        runs = ParagraphFirstRuns(tree);
        run = runs[runs.size() / 2 + 3];
        ClickIntoRun(window, view, run);
        const double heading = TimedAction(window, [&] { RunMenuCommand(setup.parent, ID_FORMAT_HEADING2); });
        if (!CaretInHeading2(view)) {
            state.SkipWithError("Heading 2 made no heading");
            return;
        }
        const double headingUndo = TimedAction(window, [&] { RunMenuCommand(setup.parent, ID_EDIT_UNDO); });

        // PageDown from a caret clicked mid-page.
        runs = ParagraphFirstRuns(tree);
        ClickIntoRun(window, view, runs[runs.size() / 2]);
        std::vector<double> pageDowns;
        for (int i = 0; i < 5; ++i)
            pageDowns.push_back(TimedAction(window, [&] { PressKey(window, WXK_PAGEDOWN); }));

        // The unchanged screen painted again.
        std::vector<double> repaints;
        for (int i = 0; i < 5; ++i)
            repaints.push_back(TimedAction(window, [&] { window->Refresh(false); }));

        const double save = TimedAction(window, [&] { doc->Save(); });
        if (doc->IsModified()) {
            state.SkipWithError("the page was not saved");
            return;
        }

        const double pageMb = static_cast<double>(page.size()) / (1 << 20);
        struct Figure {
            const char* name;
            double value;
            double bound;
            bool grows; // allowed to grow with the page beyond 1.5 times
        };
        const Figure figures[] = {
            {"open_ms", openMs, megabytes <= 1 ? 100.0 : megabytes <= 5 ? 300.0 : 1000.0, true},
            {"idle_piece_max_ms", pieceMax, 50, false},
            {"first_key_ms", firstKey, 16, false},
            {"key_p50_ms", Percentile(keys, 0.5), 2, false},
            {"key_p95_ms", Percentile(keys, 0.95), 8, false},
            {"bold_ms", bold, 30, false},
            {"bold_undo_ms", boldUndo, 50, false},
            {"heading2_ms", heading, 20, false},
            {"heading2_undo_ms", headingUndo, 50, false},
            {"pagedown_max_ms", Percentile(pageDowns, 1.0), 30, false},
            {"repaint_ms", Percentile(repaints, 0.5), 8, false},
            {"save_ms", save, 30 * pageMb, true},
        };
        // The figures of the smallest page, which the larger ones may
        // exceed by half at most (a figure under 1 ms counts as 1 ms).
        static std::map<std::string, double> smallest;
        for (const Figure& f : figures) {
            SetBoundedCounter(state, f.name, f.value, f.bound);
            if (f.grows)
                continue;
            if (megabytes <= 1)
                smallest[f.name] = f.value;
            else if (smallest.count(f.name))
                SetBoundedCounter(state, std::string(f.name) + "_growth",
                                  std::max(f.value, 1.0) / std::max(smallest[f.name], 1.0), 1.5);
        }
        state.counters["key_max_ms"] = Percentile(keys, 1.0);
        state.counters["pagedown_p50_ms"] = Percentile(pageDowns, 0.5);
        state.counters["peak_mb"] = PeakResidentMb();
        state.counters["page_mb"] = pageMb;
        state.SetIterationTime(openMs / 1000);

        setup.manager->CloseDocument(doc, true);
        RunEventLoopWork();
    }
}

} // namespace

BENCHMARK(WindowOnJoinedPage)->Arg(1)->Arg(5)->Arg(20)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

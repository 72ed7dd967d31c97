// Insert > Components > Clock on a page of 1 MB with the fixed-metrics
// device context: each run times the command with its dialog answered OK
// at once, the caret inside a paragraph in the middle of the page, from the
// call to the page laid out again (from the changed block when it can) and
// the changed area painted, its whole-page undo step included; Undo puts
// the page back between runs (timed apart).
// Counters: p50, p95 and max in milliseconds, and the median of the Undo.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "commands/ComponentCommands.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/ScriptedDialogs.h"

namespace {

constexpr size_t kPageBytes = 1 << 20;
constexpr int kRuns = 20;
constexpr int kClockTemplate = 248;

// The first text run of the n-th paragraph.
CElement* RunOfParagraph(CBenchEditedPage& edited, int n)
{
    CTreeNode* root = edited.doc->GetPageTree()->GetRoot();
    for (CTreeNode* node = root; node; node = CPageTree::NextInOrder(node, root))
        if (node->GetTagCode() == TAG_P && n-- == 0)
            for (CTreeNode* c = node->GetFirstChild(); c; c = c->GetNextSibling())
                if (c->GetElement() && c->GetElement()->IsTextRun())
                    return c->GetElement();
    return nullptr;
}

void BM_InsertClockIn1MbPage(benchmark::State& state)
{
    const std::string page = MakeBenchPage(kPageBytes);
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    TimeEditAndUndo(state, page, kRuns, [&dialogs](CBenchEditedPage& edited) {
        edited.PlaceCaret(RunOfParagraph(edited, 2000), 4);
        dialogs.Expect(kClockTemplate, {{{}, IDOK}});
        OnInsertClock(edited.view->CommandTarget());
    });
    if (const std::string errors = dialogs.Check(); !errors.empty())
        state.SkipWithError(errors.c_str());
}
BENCHMARK(BM_InsertClockIn1MbPage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Picture and link commands on a page of 1 MB with the fixed-metrics
// device context: each run times one command from the call to the page
// laid out again (from the changed block when it can) and the changed area
// painted, its undo step included; Undo puts the page back between runs
// (timed apart). Insert Image at the caret inside a paragraph in the
// middle of the page, and the Hyperlink dialog's OK on a selection across
// two paragraphs there (the dialog's controls scripted). Counters: p50,
// p95 and max in milliseconds, and the median of the Undo.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "commands/HyperlinkDlg.h"
#include "commands/PageCommands.h"
#include "commands/PictureLinkInserts.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/FileNamePrompt.h"
#include "platform/PictureCache.h"
#include "platform/ScriptedDialogs.h"
#include "util/Picture.h"

namespace {

constexpr size_t kPageBytes = 1 << 20;
constexpr int kRuns = 20;

// Every picture is 64 by 48 (the window's picture library is not in the
// core); the cache keeps it by path as it keeps a real one.
class FixedPicture : public CPicture {
public:
    int GetWidth() const override { return 64; }
    int GetHeight() const override { return 48; }
    const std::uint8_t* GetRgbaPixels() const override { return nullptr; }
    int GetBitsPerPixel() const override { return 24; }
    int GetColorCount() const override { return 0; }
    bool IsLoaded() const override { return true; }
    int Resize(float) override { return 0; }
    int FlipHorz() override { return 0; }
    int FlipVert() override { return 0; }

protected:
    int DoSavePictureAs(const std::string&, std::int16_t, PictureError*) override { return 0; }
};

class FixedOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string&, int, const char*) override
    {
        return std::make_unique<FixedPicture>();
    }
};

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

void SelectRunPart(CElement* run, int start, int end)
{
    ElementRange range;
    range.startOffset = start;
    range.startColumn = start;
    range.startLine = 0;
    range.endOffset = end;
    range.endColumn = end;
    range.endLine = 0;
    run->Selection() = range;
    run->SetSelected(true);
}

template <typename Command> void TimeCommand(benchmark::State& state, Command command)
{
    BenchApp().SetPictureOpener(std::make_unique<FixedOpener>());
    const std::string page = MakeBenchPage(kPageBytes);
    TimeEditAndUndo(state, page, kRuns, command);
}

void BM_InsertImageIn1MbPage(benchmark::State& state)
{
    TimeCommand(state, [](CBenchEditedPage& edited) {
        CElement* run = RunOfParagraph(edited, 2000);
        edited.PlaceCaret(run, 4);
        InsertImage(edited.view->CommandTarget(), {"/bench/pictures/cat.gif", "", 0});
    });
}
BENCHMARK(BM_InsertImageIn1MbPage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HyperlinkTwoParagraphsIn1MbPage(benchmark::State& state)
{
    TimeCommand(state, [](CBenchEditedPage& edited) {
        CElement* first = RunOfParagraph(edited, 2000);
        CElement* second = RunOfParagraph(edited, 2001);
        edited.PlaceCaret(second, 4);
        CPageTree* tree = edited.doc->GetPageTree();
        SelectRunPart(first, 4, static_cast<int>(first->GetText().size()));
        tree->SelectBetween(first->GetTreeNode(), second->GetTreeNode());
        SelectRunPart(second, 0, 4);
        CScriptedDialogs dialogs;
        CDialogRunnerScope scope(dialogs);
        dialogs.Expect(CHyperlinkDlg::IDD, {{{{IDC_HL_URL, "page2.htm"}}, IDOK}});
        RunHyperlinkDlg(*edited.view, second);
    });
}
BENCHMARK(BM_HyperlinkTwoParagraphsIn1MbPage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Table structure commands on a table of 2,000 cells (40 rows of 50) with
// the fixed-metrics device context: each run times one command from the
// call to the table laid out again and the changed area painted, its undo
// step included; Undo puts the page back between runs (timed apart).
// Add Column After at a cell in the middle, and a merge of a 10 by 10
// block between two points, as the drag over cells ends. Counters: p50,
// p95 and max in milliseconds, and the median of the Undo.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "commands/PageCommands.h"
#include "commands/TableCommands.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"

namespace {

constexpr int kRows = 40;
constexpr int kColumns = 50;

std::string MakeTablePage()
{
    std::string page = "<html><body>\n<p>Before the table.</p>\n<table border=1>\n";
    for (int r = 0; r < kRows; ++r) {
        page += "<tr>";
        for (int c = 0; c < kColumns; ++c)
            page += "<td>r" + std::to_string(r) + "c" + std::to_string(c) + "</td>";
        page += "</tr>\n";
    }
    return page + "</table>\n<p>After the table.</p>\n</body></html>\n";
}

// The cell at row r, column c of the table.
CElement* CellAt(CBenchEditedPage& edited, int r, int c)
{
    CTreeNode* root = edited.doc->GetPageTree()->GetRoot();
    int n = r * kColumns + c;
    for (CTreeNode* node = root; node; node = CPageTree::NextInOrder(node, root))
        if (node->GetTagCode() == TAG_TD && n-- == 0)
            return node->GetElement();
    return nullptr;
}

CElement* FirstRunOf(CElement* cell)
{
    for (CTreeNode* n = cell->GetTreeNode(); n; n = CPageTree::NextInOrder(n, cell->GetTreeNode()))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            return n->GetElement();
    return nullptr;
}

CPoint InsideCell(CBenchEditedPage& edited, int r, int c)
{
    const CRect box = CellAt(edited, r, c)->GetLineRect(edited.view.get(), 0, false);
    return CPoint(box.left + 2, box.top + 2);
}

template <typename Command> void TimeTableCommand(benchmark::State& state, Command command)
{
    BenchApp();
    const std::string page = MakeTablePage();
    TimeEditAndUndo(state, page, 20, command);
}

void BM_AddColumnIn2000CellTable(benchmark::State& state)
{
    TimeTableCommand(state, [](CBenchEditedPage& edited) {
        // The caret (untimed in spirit, a few microseconds) in the middle.
        edited.PlaceCaret(FirstRunOf(CellAt(edited, kRows / 2, kColumns / 2)), 1);
        OnAddColumnAfter(edited.view->CommandTarget());
    });
}
BENCHMARK(BM_AddColumnIn2000CellTable)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Merge10x10In2000CellTable(benchmark::State& state)
{
    TimeTableCommand(state, [](CBenchEditedPage& edited) {
        MergeCellsBetweenPoints(edited.view->CommandTarget(), InsideCell(edited, 10, 10),
                                InsideCell(edited, 19, 19));
    });
}
BENCHMARK(BM_Merge10x10In2000CellTable)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

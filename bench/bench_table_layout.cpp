// A generated page holding one table of 2,000 cells (100 rows of 20
// columns, two-word texts, a COLSPAN=3 cell every tenth row, a ROWSPAN=3
// cell every tenth row, a 3 by 3 table nested in a cell of the middle row),
// with the fixed-metrics device context: the whole page laid out (the
// measuring and the placing pass), and single letters typed into cells
// spread over the table, each timed from the key to the changed area
// painted. Counters: the heap held per byte of HTML after layout; p50, p95
// and max of the keystrokes in milliseconds and how many the line relayout
// settled alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"

namespace {

constexpr int kRows = 100;
constexpr int kColumns = 20;

std::string MakeTablePage()
{
    std::string page = "<html><head><title>Table</title></head><body>\n<p>A large table.</p>\n"
                       "<table border=1 cellpadding=2>\n";
    for (int r = 0; r < kRows; ++r) {
        page += "<tr>";
        for (int c = 0; c < kColumns; ++c) {
            const std::string text = "r" + std::to_string(r) + " c" + std::to_string(c);
            // Rows 5, 15, ... start a cell three rows high in column 12;
            // the two rows below it leave that column out.
            const bool spannedBelow = c == 12 && r % 10 >= 6 && r % 10 <= 7;
            if (spannedBelow)
                continue;
            if (c == 12 && r % 10 == 5) {
                page += "<td rowspan=3>" + text + "</td>";
            } else if (c == 4 && r % 10 == 0) {
                page += "<td colspan=3>" + text + "</td>";
                c += 2;
            } else if (r == kRows / 2 && c == 16) {
                page += "<td><table border=1><tr><td>n1</td><td>n2</td><td>n3</td></tr>"
                        "<tr><td>n4</td><td>n5</td><td>n6</td></tr>"
                        "<tr><td>n7</td><td>n8</td><td>n9</td></tr></table></td>";
            } else {
                page += "<td>" + text + "</td>";
            }
        }
        page += "</tr>\n";
    }
    return page + "</table>\n<p>After the table.</p>\n</body></html>\n";
}

const std::string& TablePage()
{
    static const std::string page = MakeTablePage();
    return page;
}

void BM_LayoutTablePage(benchmark::State& state)
{
    TimeWholeLayout(state, TablePage());
}
BENCHMARK(BM_LayoutTablePage)->Unit(benchmark::kMillisecond);

// The first text run of every cell of the outer table whose text starts
// with "r", in page order.
std::vector<CElement*> CellRuns(CPageTree& tree)
{
    std::vector<CElement*> runs;
    CTreeNode* root = tree.GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
        CTreeNode* first = n->GetFirstChild();
        if (n->GetTagCode() == TAG_TD && first && first->GetElement()->IsTextRun() &&
            first->GetElement()->GetText().rfind('r', 0) == 0)
            runs.push_back(first->GetElement());
    }
    return runs;
}

void BM_TypingIntoTableCell(benchmark::State& state)
{
    std::vector<double> all;
    int settledAlone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CBenchEditedPage edited(TablePage());
            const std::vector<CElement*> runs = CellRuns(*edited.doc->GetPageTree());
            // Three letters at the end of 20 cells spread from the first
            // row to the last.
            const size_t count = 20;
            for (size_t i = 0; i < count; ++i) {
                CElement* run = runs[i * (runs.size() - 1) / (count - 1)];
                edited.PlaceCaret(run, static_cast<int>(run->GetText().size()));
                const std::string before = run->GetText();
                for (char c : std::string("xyz")) {
                    const auto [ms, lineOnly] = edited.TypeTimed(c);
                    all.push_back(ms);
                    settledAlone += lineOnly ? 1 : 0;
                }
                if (run->GetText() != before + "xyz") {
                    state.SkipWithError(("the letters did not go into the cell \"" + before + "\"").c_str());
                    return;
                }
            }
        }
        state.ResumeTiming();
    }
    state.counters["keystrokes"] = static_cast<double>(all.size());
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p95_ms"] = Percentile(all, 0.95);
    state.counters["max_ms"] = Percentile(all, 1.0);
    state.counters["line_only_share"] = all.empty() ? 0 : static_cast<double>(settledAlone) / all.size();
}
BENCHMARK(BM_TypingIntoTableCell)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

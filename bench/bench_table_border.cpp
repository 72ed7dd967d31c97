// A generated page holding one table of 2,000 cells (40 rows of 50
// columns, BORDER=1) laid out with the fixed-metrics device context; inner
// column borders and row borders spread over the table are dragged with
// the mouse tools as the window drives them (a press, four moves, the
// release), each timed from the press to the changed area painted: the
// feedback, the undo step, the WIDTH or HEIGHT of every cell written, the
// layout of the table again and its paint. Counters: p50, p95 and max in
// milliseconds of the column drags and of the row drags, and p95 of the
// processor time of all drags.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "commands/ViewTools.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"

namespace {

constexpr int kRows = 40;
constexpr int kColumns = 50;

std::string MakeTablePage()
{
    std::string page = "<html><head><title>Borders</title></head><body>\n<p>A large table.</p>\n"
                       "<table border=1>\n";
    for (int r = 0; r < kRows; ++r) {
        page += "<tr>";
        for (int c = 0; c < kColumns; ++c)
            page += "<td>" + std::to_string(r % 10) + "</td>";
        page += "</tr>\n";
    }
    return page + "</table>\n<p>After the table.</p>\n</body></html>\n";
}

std::vector<CElement*> Cells(CPageTree& tree)
{
    std::vector<CElement*> cells;
    CTreeNode* root = tree.GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (n->GetTagCode() == TAG_TD)
            cells.push_back(n->GetElement());
    return cells;
}

// The thread's processor time in milliseconds (what a loaded machine's
// wall clock adds is left out).
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One drag from press by (dx, dy), timed from the press to the paint: the
// wall clock's milliseconds, and the processor's in cpu.
double TimedDrag(CBenchEditedPage& edited, CPoint press, int dx, int dy, std::vector<double>& cpu)
{
    CInputView& view = *edited.view;
    // What earlier drags drew is not kept.
    edited.window.canvas.ClearRecords();
    edited.dc.ClearRecords();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    edited.window.damage = CRect();
    view.Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, press);
    for (int step = 1; step <= 4; ++step)
        view.Mouse().OnMouseMove(CInputView::MOUSE_LEFT,
                                 CPoint(press.x + dx * step / 4, press.y + dy * step / 4));
    view.Mouse().OnLButtonUp(0, CPoint(press.x + dx, press.y + dy));
    if (view.m_pass.m_needsLayout)
        view.LayoutPage(edited.dc, CSize(800, 600), 0, 0);
    const CRect& changed = view.m_partial.changedArea;
    CRect area = changed.IsRectEmpty() ? CRect(0, 0, 800, 600) : changed;
    area.bottom = std::min(area.bottom, area.top + 600);
    view.PaintPage(edited.window.canvas, area);
    cpu.push_back(ThreadCpuMs() - cpuStart);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_DragTableBorders(benchmark::State& state)
{
    InstallViewTools();
    const std::string page = MakeTablePage();
    std::vector<double> columns;
    std::vector<double> rows;
    std::vector<double> cpu;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CBenchEditedPage edited(page);
            CPageTree& tree = *edited.doc->GetPageTree();
            const size_t steps = edited.view->GetUndoList()->size();
            // Ten column borders of the first row and ten row borders of the
            // first column, spread over the table.
            for (int i = 0; i < 10; ++i) {
                const std::vector<CElement*> cells = Cells(tree);
                const CRect box = cells[static_cast<size_t>(i * 4)]->GetLineRect(edited.view.get(), 0, false);
                columns.push_back(
                    TimedDrag(edited, CPoint(box.right + 1, (box.top + box.bottom) / 2), 6, 0, cpu));
            }
            for (int i = 0; i < 10; ++i) {
                const std::vector<CElement*> cells = Cells(tree);
                const CRect box =
                    cells[static_cast<size_t>(i * 3 * kColumns)]->GetLineRect(edited.view.get(), 0, false);
                rows.push_back(
                    TimedDrag(edited, CPoint((box.left + box.right) / 2, box.bottom + 1), 0, 8, cpu));
            }
            if (edited.view->GetUndoList()->size() != steps + 20) {
                state.SkipWithError("a drag recorded no undo step");
                return;
            }
        }
        state.ResumeTiming();
    }
    state.counters["column_p50_ms"] = Percentile(columns, 0.50);
    state.counters["column_p95_ms"] = Percentile(columns, 0.95);
    state.counters["column_max_ms"] = Percentile(columns, 1.0);
    state.counters["row_p50_ms"] = Percentile(rows, 0.50);
    state.counters["row_p95_ms"] = Percentile(rows, 0.95);
    state.counters["row_max_ms"] = Percentile(rows, 1.0);
    state.counters["cpu_p95_ms"] = Percentile(cpu, 0.95);
}
BENCHMARK(BM_DragTableBorders)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

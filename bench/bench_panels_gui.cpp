// The docking panels over the generated 1 MB page in its window: a whole
// Html tree refill run slice by slice as the panel's timer runs it (the
// longest slice is the figure that matters: each must stay within the
// 4 ms budget plus one tree change), the same with the BODY open (every
// paragraph listed), and an Inventory refresh. Needs a display (run under
// xvfb-run). Each figure is given in wall time and in the thread's CPU
// time (a loaded machine stretches the first, not the second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <time.h>

#include "GuiBenchSupport.h"
#include "model/PageTree.h"
#include "shell/gui/HtmlTreePanel.h"
#include "shell/gui/InventoryPanel.h"
#include "site/gui/WxTreeControl.h"

namespace {

constexpr size_t kPageBytes = 1 << 20;

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ThreadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Runs the tree's pending refresh in slices; each slice's times in ms.
Times RefillInSlices(CHtmlTreePanel& panel)
{
    Times slices;
    CSitePanelDlg& site = panel.GetSitePanel();
    site.RebuildHtmlTree();
    CSitePanelDlg::RefreshResult result;
    do {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuMs();
        result = site.ContinueRefresh(CHtmlTreePanel::kSliceUs);
        slices.cpu.push_back(ThreadCpuMs() - cpu);
        slices.wall.push_back(MsSince(start));
    } while (result == CSitePanelDlg::RefreshResult::More);
    return slices;
}

void Report(benchmark::State& state, const char* name, const Times& slices)
{
    double total = 0;
    for (double s : slices.wall)
        total += s;
    state.counters[std::string(name) + "_slices"] = static_cast<double>(slices.wall.size());
    state.counters[std::string(name) + "_max_slice_ms"] = Percentile(slices.wall, 1.0);
    state.counters[std::string(name) + "_p95_slice_ms"] = Percentile(slices.wall, 0.95);
    state.counters[std::string(name) + "_max_slice_cpu_ms"] = Percentile(slices.cpu, 1.0);
    state.counters[std::string(name) + "_total_ms"] = total;
}

void PanelsOnBigPage(benchmark::State& state)
{
    CBenchPageWindow page(state, "bench_panels_gui", kPageBytes);
    if (!page.frame)
        return;
    CMainFrame* frame = page.setup->parent;
    auto* tree = static_cast<CHtmlTreePanel*>(frame->CreateHtmlTreePanel());
    auto* inventory = static_cast<CInventoryPanel*>(frame->CreateInventoryPanel());
    tree->SetSize(250, 700);
    inventory->SetSize(900, 200);
    std::vector<double> inventoryMs;
    std::vector<double> inventoryCpuMs;
    for (auto _ : state) {
        // A refill from nothing: the tree emptied, the root's level listed.
        tree->GetSitePanel().ClearHtmlTree();
        const auto start = std::chrono::steady_clock::now();
        const Times fresh = RefillInSlices(*tree);
        state.SetIterationTime(MsSince(start) / 1000);
        Report(state, "fresh", fresh);

        // The BODY open: each of its children listed with their children.
        CWxTreeControl& t = tree->GetTree();
        CTreeNode* root = page.view->GetDocument()->GetPageTree()->GetRoot();
        CTreeNode* body = page.view->GetDocument()->GetPageTree()->FindDescendantByTag(TAG_BODY, root);
        if (body && CPageTree::HasHtmlTreeItem(body, t))
            tree->GetTreeCtrl()->Expand(t.IdOf(body->GetHtmlTreeItem()));
        Report(state, "open_body", RefillInSlices(*tree));

        for (int i = 0; i < 5; ++i) {
            const auto at = std::chrono::steady_clock::now();
            const double cpu = ThreadCpuMs();
            inventory->Refresh();
            inventory->GetPageList()->Update();
            inventoryCpuMs.push_back(ThreadCpuMs() - cpu);
            inventoryMs.push_back(MsSince(at));
        }
    }
    state.counters["inventory_rows"] = static_cast<double>(inventory->GetPageList()->GetItemCount());
    state.counters["inventory_p50_ms"] = Percentile(inventoryMs, 0.5);
    state.counters["inventory_max_ms"] = Percentile(inventoryMs, 1.0);
    state.counters["inventory_cpu_p50_ms"] = Percentile(inventoryCpuMs, 0.5);
    page.doc->Modify(false);
}

} // namespace

BENCHMARK(PanelsOnBigPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

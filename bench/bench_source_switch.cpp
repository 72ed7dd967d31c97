// The source view's switches on a generated page of 1 MB with the
// fixed-metrics context and the in-memory text control, so that the core's
// part of each is timed apart from the window's: page to source (the page
// written with its colours and loaded), back without an edit, back after
// an edit (the text parsed into the page) and the layout after it.
// Counters in milliseconds, each the median of the runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "text/MemorySourceControl.h"

namespace {


class CSourceBenchWindow : public CBenchWindow {
public:
    ISourceTextControl* GetSourceControl() override { return &control; }
    CMemorySourceControl control;
};


void BM_SourceSwitches(benchmark::State& state)
{
    BenchApp();
    const std::string page = MakeBenchPage(1 << 20);
    std::vector<double> toSource, back, backEdited, layout;
    for (auto _ : state) {
        state.PauseTiming();
        CBenchEditedPage edited(page);
        CSourceBenchWindow window;
        edited.view->m_screen.m_pWindowLink = &window;
        CInputView& view = *edited.view;
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        OnViewSource(view.CommandTarget());
        toSource.push_back(MsSince(start));

        start = std::chrono::steady_clock::now();
        OnViewSource(view.CommandTarget());
        back.push_back(MsSince(start));

        OnViewSource(view.CommandTarget());
        const size_t middle = window.control.Text().find("<p>", window.control.Text().size() / 2);
        window.control.SetSelection(middle, middle);
        SourceEditorOf(view)->OnChar('x');
        start = std::chrono::steady_clock::now();
        OnViewSource(view.CommandTarget());
        backEdited.push_back(MsSince(start));
        start = std::chrono::steady_clock::now();
        view.LayoutPage(edited.dc, CSize(800, 600), 0, 0);
        layout.push_back(MsSince(start));

        state.PauseTiming();
        edited.view->m_screen.m_pWindowLink = &edited.window;
        state.ResumeTiming();
    }
    state.counters["page_to_source_ms"] = Percentile(toSource, 0.5);
    state.counters["back_unedited_ms"] = Percentile(back, 0.5);
    state.counters["back_edited_ms"] = Percentile(backEdited, 0.5);
    state.counters["layout_after_edit_ms"] = Percentile(layout, 0.5);
}
BENCHMARK(BM_SourceSwitches)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

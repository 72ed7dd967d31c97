// Word wrap of a long paragraph: a fresh layout (the run is measured and
// broken every time) and a repeated layout of the unchanged run (its pieces
// are reused).
#include <benchmark/benchmark.h>

#include <string>

#include "model/Element.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

// Words repeat in table order with one blank between them, so 12 words end in "lorem ipsum" with
// no trailing blank. Two entries hold multi-byte UTF-8 characters, so the text has more bytes than
// characters.
std::string Paragraph(int words)
{
    static const char* const kWords[] = {
        "lorem",       "ipsum",       "dolor",      "sit",  "amet",
        "caf\xC3\xA9", "consectetur", "adipiscing", "elit", "\xE6\x97\xA5\xE6\x9C\xAC"};
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i)
            text += ' ';
        text += kWords[i % 10];
    }
    return text;
}

void LayOut(CInputView& view, CFixedMetricsDC& dc, CElement& run)
{
    view.ResetLineTable();
    // DoNotOptimize uses the result, so the compiler cannot drop the call as dead code.
    benchmark::DoNotOptimize(view.LayoutTextRun(run.GetText(), false, &dc, &run, 0, nullptr));
    dc.ClearRecords();
}

void BM_WrapParagraph(benchmark::State& state)
{
    CInputView view;
    CFixedMetricsDC dc;
    CElement run;
    run.SetText(Paragraph(static_cast<int>(state.range(0))));
    view.m_lineTable.m_layoutWidth = 600;
    view.m_pass.m_walk = LayoutWalk::Placing;
    // This flag is the one setup difference from BM_ReuseParagraph; it keeps the pieces of the
    // previous iteration from being reused.
    view.m_pass.m_fullRelayout = true;
    for (auto _ : state)
        LayOut(view, dc, run);
    // Counts the bytes of the UTF-8 text, once per iteration, for the bytes-per-second figure.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(run.GetText().size()));
}
BENCHMARK(BM_WrapParagraph)->Arg(100)->Arg(2000);

void BM_ReuseParagraph(benchmark::State& state)
{
    CInputView view;
    CFixedMetricsDC dc;
    CElement run;
    run.SetText(Paragraph(static_cast<int>(state.range(0))));
    view.m_lineTable.m_layoutWidth = 600;
    view.m_pass.m_walk = LayoutWalk::Placing;
    // One untimed layout makes the pieces first, so the timed loop measures reuse alone.
    LayOut(view, dc, run);
    for (auto _ : state)
        LayOut(view, dc, run);
}
BENCHMARK(BM_ReuseParagraph)->Arg(2000);

} // namespace

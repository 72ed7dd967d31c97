// Laying a whole generated page out (paragraphs, tables, lists) with the
// fixed-metrics device context: time by page size, so that growth faster
// than the page shows, and the heap held after layout (tree, line table
// and what layout stores in the elements) per byte of HTML. A single long
// paragraph measures the word wrap of one run alone.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "../tests/tools/PageRoundTrip.h"
#include "BenchSupport.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

// The fixed metrics without the record of what is drawn: layout writes
// every piece of text, and a record of a large page would outweigh it.
class CMeasureOnlyDC : public CFixedMetricsDC {
public:
    void TextOut(CPoint, std::string_view) override {}
};

// One paragraph of words, no markup inside it.
std::string MakeParagraphPage(size_t bytes)
{
    static const char* const kWords[] = {"lorem",       "ipsum",       "dolor",      "sit",  "amet",
                                         "caf\xC3\xA9", "consectetur", "adipiscing", "elit", "sed"};
    std::string page = "<html><body><p>";
    for (int i = 0; page.size() < bytes; ++i) {
        page += kWords[i % 10];
        page += ' ';
    }
    return page + "</p></body></html>\n";
}

const std::string& Page(size_t bytes, bool paragraph)
{
    static std::map<std::pair<size_t, bool>, std::string> pages;
    auto it = pages.find({bytes, paragraph});
    if (it == pages.end())
        it = pages
                 .emplace(std::make_pair(bytes, paragraph),
                          paragraph ? MakeParagraphPage(bytes) : MakeBenchPage(bytes))
                 .first;
    return it->second;
}

// Reads the page and lays it out 800 pixels wide; answers the heap the
// document and view hold afterwards, by the bytes they held before.
void LayOutPage(benchmark::State& state, bool paragraph)
{
    BenchApp();
    const std::string& page = Page(static_cast<size_t>(state.range(0)), paragraph);
    size_t heldBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = HeapBytesInUse();
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        ReadPageBytes(*doc, page);
        auto view = std::make_unique<CInputView>();
        doc->AttachView(view.get());
        view->SetDocument(doc.get());
        CMeasureOnlyDC dc;
        state.ResumeTiming();
        view->LayoutPage(dc, CSize(800, 600), 0, 0);
        state.PauseTiming();
        benchmark::DoNotOptimize(view->GetLineCount());
        heldBytes = HeapBytesInUse() - before;
        doc.reset();
        view.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.counters["held_bytes_per_html_byte"] = static_cast<double>(heldBytes) / page.size();
}

void BM_LayoutPage(benchmark::State& state)
{
    LayOutPage(state, false);
}
// The 50 MB page's time against the 5 MB page's shows whether layout grows
// faster than the page.
BENCHMARK(BM_LayoutPage)->Arg(5 << 20)->Arg(50 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LayoutParagraph(benchmark::State& state)
{
    LayOutPage(state, true);
}
BENCHMARK(BM_LayoutParagraph)->Arg(10 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

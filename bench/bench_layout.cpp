// Laying a whole generated page out (paragraphs, tables, lists) with the
// fixed-metrics device context: time by page size, so that growth faster
// than the page shows, and the heap held after layout (tree, line table
// and what layout stores in the elements) per byte of HTML. A single long
// paragraph measures the word wrap of one run alone.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "BenchSupport.h"

namespace {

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

void LayOutPage(benchmark::State& state, bool paragraph)
{
    TimeWholeLayout(state, Page(static_cast<size_t>(state.range(0)), paragraph));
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

// Reading a generated 5 MB page (paragraphs, tables, lists) into the
// element tree, and writing the tree back as plain HTML.
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>

#include "../tests/tools/PageRoundTrip.h"
#include "BenchSupport.h"

namespace {

// The page of the given size, made once per size.
const std::string& Page(size_t bytes)
{
    static std::map<size_t, std::string> pages;
    auto it = pages.find(bytes);
    if (it == pages.end())
        it = pages.emplace(bytes, MakeBenchPage(bytes)).first;
    return it->second;
}

// Reads the page once, untimed, the first time a benchmark asks for its
// size: the first read touches fresh memory, which on some virtual machines
// costs more than the reading itself and made the first timed run (on
// which the number of runs is decided) ten times slower than the others.
void WarmUp(const std::string& page)
{
    static std::set<const std::string*> warmed;
    if (!warmed.insert(&page).second)
        return;
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    ReadPageBytes(*doc, page);
}

void BM_ReadPage(benchmark::State& state)
{
    BenchApp();
    const std::string& page = Page(static_cast<size_t>(state.range(0)));
    WarmUp(page);
    size_t treeBytes = 0;
    for (auto _ : state) {
        // The heap is measured outside the timed part (mallinfo2 walks the
        // allocator's bins).
        state.PauseTiming();
        const size_t before = HeapBytesInUse();
        state.ResumeTiming();
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        ReadPageBytes(*doc, page);
        benchmark::DoNotOptimize(doc.get());
        state.PauseTiming();
        treeBytes = HeapBytesInUse() - before;
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.counters["tree_bytes_per_html_byte"] = static_cast<double>(treeBytes) / page.size();
}
// 5 MB is the page the figures are taken on; the smaller page shows
// whether the time grows faster than the page.
BENCHMARK(BM_ReadPage)->Arg(512 << 10)->Arg(5 << 20)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_WritePage(benchmark::State& state)
{
    BenchApp();
    const std::string& page = Page(static_cast<size_t>(state.range(0)));
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    ReadPageBytes(*doc, page);
    for (auto _ : state) {
        std::string out = WritePagePlain(*doc);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_WritePage)->Arg(5 << 20)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

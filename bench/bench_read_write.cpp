// Reading a generated 5 MB page (paragraphs, tables, lists) into the
// element tree, and writing the tree back as plain HTML.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <set>
#include <string>

#include "../tests/tools/PageRoundTrip.h"
#include "shell/RazoruApp.h"
#include "util/ObjectPool.h"

namespace {

std::string MakePage(size_t bytes)
{
    std::string page = "<html><head><title>Bench</title></head><body>\n";
    for (int i = 0; page.size() < bytes; ++i) {
        page += "<p>Paragraph " + std::to_string(i) + " with <b>bold</b>, <i>italic</i> and a "
                "<a href=\"page" + std::to_string(i) + ".html\">link</a> &amp; more text.</p>\n";
        if (i % 10 == 0)
            page += "<table border=1><tr><td>a</td><td>b &lt; c</td></tr><tr><td>d</td><td>e</td></tr></table>\n";
        if (i % 7 == 0)
            page += "<ul><li>one</li><li>two <font color=red>three</font></li></ul>\n";
    }
    return page + "</body></html>\n";
}

CRazoruApp& App()
{
    static CRazoruApp* app = [] {
        // Freed memory stays with the process between runs, so the runs
        // after the first measure the reader and writer rather than the
        // first touch of fresh pages, which costs tens of microseconds a
        // page on some virtual machines.
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        auto* a = new CRazoruApp;
        a->m_strProgramFolder = std::string(VIVADOV_SOURCE_DIR) + "/data/";
        a->InitSettings();
        return a;
    }();
    return *app;
}

// The page of the given size, made once per size.
const std::string& Page(size_t bytes)
{
    static std::map<size_t, std::string> pages;
    auto it = pages.find(bytes);
    if (it == pages.end())
        it = pages.emplace(bytes, MakePage(bytes)).first;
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

// Bytes the program holds on the heap: the general allocator's blocks in
// use, counting the object pool's blocks in use instead of the slabs it
// keeps (freed elements of earlier runs stay in the pool for reuse).
size_t TreeHeapBytes()
{
    return mallinfo2().uordblks - ObjectPool::BytesReserved() + ObjectPool::BytesInUse();
}

void BM_ReadPage(benchmark::State& state)
{
    App();
    const std::string& page = Page(static_cast<size_t>(state.range(0)));
    WarmUp(page);
    size_t treeBytes = 0;
    for (auto _ : state) {
        // The heap is measured outside the timed part (mallinfo2 walks the
        // allocator's bins).
        state.PauseTiming();
        const size_t before = TreeHeapBytes();
        state.ResumeTiming();
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        ReadPageBytes(*doc, page);
        benchmark::DoNotOptimize(doc.get());
        state.PauseTiming();
        treeBytes = TreeHeapBytes() - before;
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
    App();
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

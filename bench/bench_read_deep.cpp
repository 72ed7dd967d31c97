// Reading pages whose nesting grows with their size: 200,000 DIVs one
// inside the other, and 200,000 B start tags that are never closed. Both
// must read in time linear in the page's size (each should take well under
// 2 s in a Release build).
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/tools/PageRoundTrip.h"
#include "shell/RazoruApp.h"
#include "VivadovSourceDir.h"

namespace {

constexpr int kDepth = 200000;

CRazoruApp& App()
{
    static CRazoruApp* app = [] {
        auto* a = new CRazoruApp;
        a->m_strProgramFolder = std::string(VIVADOV_SOURCE_DIR) + "/data/";
        a->InitSettings();
        return a;
    }();
    return *app;
}

std::string NestedDivs(int depth)
{
    std::string page = "<html><body>";
    for (int i = 0; i < depth; ++i)
        page += "<div>x";
    for (int i = 0; i < depth; ++i)
        page += "</div>";
    return page + "</body></html>";
}

std::string UnclosedBold(int count)
{
    std::string page = "<html><body><p>";
    for (int i = 0; i < count; ++i)
        page += "<b>x ";
    return page + "</p></body></html>";
}

void ReadPage(benchmark::State& state, const std::string& page)
{
    App();
    for (auto _ : state) {
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        ReadPageBytes(*doc, page);
        benchmark::DoNotOptimize(doc.get());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_ReadNestedDivs(benchmark::State& state)
{
    const std::string page = NestedDivs(static_cast<int>(state.range(0)));
    ReadPage(state, page);
}
// The smaller page shows whether the time grows faster than the page.
BENCHMARK(BM_ReadNestedDivs)->Arg(kDepth / 10)->Arg(kDepth)->Unit(benchmark::kMillisecond);

void BM_ReadUnclosedBold(benchmark::State& state)
{
    const std::string page = UnclosedBold(static_cast<int>(state.range(0)));
    ReadPage(state, page);
}
BENCHMARK(BM_ReadUnclosedBold)->Arg(kDepth / 10)->Arg(kDepth)->Unit(benchmark::kMillisecond);

} // namespace

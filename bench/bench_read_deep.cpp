// Pages whose nesting grows with their size: 200,000 DIVs one inside the
// other, and B start tags that are never closed (each B holds the next).
// Reading, laying out and saving must take time linear in the page's size
// at any depth: the reads should take well under 2 s at 200,000 in a
// Release build, and the depth series of the B page (5,000 to 50,000)
// shows each step's growth; its fitted complexity should read N, not N^2.
// The open series opens the page from its file and shows it in a view, as
// the editor and pagetool do (the view tidies the page: text outside any
// paragraph gets one); its per_tag counter is the time per B tag, which
// should stay about the same from 5,000 to 50,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../tests/tools/PageRoundTrip.h"
#include "BenchSupport.h"
#include "html/SaveDoc.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"
#include "VivadovSourceDir.h"

#include <unistd.h>

namespace {

constexpr int kDepth = 200000;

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
    BenchApp();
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

// The depths of the series: the time of each step per depth should stay
// about the same from the first to the last.
void UnclosedBoldDepths(benchmark::internal::Benchmark* b)
{
    for (int depth : {5000, 10000, 20000, 50000})
        b->Arg(depth);
    b->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

// B start tags straight in the BODY, with no paragraph around them.
std::string UnclosedBoldInBody(int count)
{
    std::string page = "<html><body>";
    for (int i = 0; i < count; ++i)
        page += "<b>x ";
    return page + "</body></html>";
}

// Opens the page from a file and shows it in a view, as the editor does.
void OpenAsTheEditor(benchmark::State& state, const std::string& page)
{
    BenchApp();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vivadov-bench-deep-" + std::to_string(::getpid()) + ".html");
    std::ofstream(path, std::ios::binary) << page;
    for (auto _ : state) {
        auto doc = std::make_unique<CRazoruDoc>();
        if (!doc->OnOpenDocument(path.string())) {
            state.SkipWithError("the page did not open");
            break;
        }
        // The view tidies the page it shows, as pagetool's and the
        // editor's do once a page is read.
        CInputView view;
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(doc->GetHtmlNode());
        view.RebuildNameLists();
        benchmark::DoNotOptimize(doc.get());
        state.PauseTiming();
        doc.reset(); // before the view it shows
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.SetComplexityN(state.range(0));
    state.counters["per_tag"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void OpenDepths(benchmark::internal::Benchmark* b)
{
    for (int depth : {5000, 20000, 50000})
        b->Arg(depth);
    b->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

void BM_OpenUnclosedBoldInBody(benchmark::State& state)
{
    OpenAsTheEditor(state, UnclosedBoldInBody(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenUnclosedBoldInBody)->Apply(OpenDepths);

void BM_OpenUnclosedBoldInParagraph(benchmark::State& state)
{
    OpenAsTheEditor(state, UnclosedBold(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenUnclosedBoldInParagraph)->Apply(OpenDepths);

// The fixed metrics without the record of what is drawn.
class CMeasureOnlyDC : public CFixedMetricsDC {
public:
    void TextOut(CPoint, std::string_view) override {}
};

void BM_ReadUnclosedBoldDepth(benchmark::State& state)
{
    const std::string page = UnclosedBold(static_cast<int>(state.range(0)));
    ReadPage(state, page);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadUnclosedBoldDepth)->Apply(UnclosedBoldDepths);

void BM_LayOutUnclosedBoldDepth(benchmark::State& state)
{
    TimeWholeLayout(state, UnclosedBold(static_cast<int>(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayOutUnclosedBoldDepth)->Apply(UnclosedBoldDepths);

// The page as a save writes it, from a page read and shown in a view as
// the editor shows it.
void BM_SaveUnclosedBoldDepth(benchmark::State& state)
{
    BenchApp();
    const std::string page = UnclosedBold(static_cast<int>(state.range(0)));
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    ReadPageBytes(*doc, page);
    CInputView view;
    doc->AttachView(&view);
    view.SetDocument(doc.get());
    view.SetDisplayedRoot(doc->GetHtmlNode());
    size_t bytes = 0;
    for (auto _ : state) {
        PageWriteSpec spec;
        spec.view = &view;
        spec.root = view.GetDisplayedRoot();
        std::string text;
        CSaveDoc(doc.get()).GeneratePage(spec, text);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = static_cast<double>(bytes);
    doc.reset(); // before the view it shows
}
BENCHMARK(BM_SaveUnclosedBoldDepth)->Apply(UnclosedBoldDepths);

} // namespace

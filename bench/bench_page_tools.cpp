// The page tools on a generated page of 1 MB. BM_PageAnalysis5000Links:
// the open page holds 5,000 links to local files (every other one exists,
// one in ten repeats an earlier address); timed from the command to the
// summary: the rows collected, every file tested on the checking worker
// and the counts made. Goal: at most 0.5 s. BM_SpellWalkRightPage: the
// spell check's walk over the same page shown in an editing view, every
// word right, from its start to the end of the page. Goal: at most 3 s.
// Run with tools/bench.sh bench_page_tools.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../tests/util/TempFolder.h"
#include "BenchSupport.h"
#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "platform/SpellService.h"
#include "wizards/PageAnalysis.h"
#include "wizards/SpellCheckWalk.h"

namespace {

constexpr size_t kPageBytes = 1 << 20;
constexpr int kLinks = 5000;

// Paragraphs of text, each with one link, until 5,000 links are in; then
// text up to the page's size.
std::string MakeLinkPage()
{
    std::string page = "<html><head><title>Links</title></head><body>\n";
    for (int i = 0; i < kLinks; ++i) {
        const int target = i % 10 == 9 ? i / 2 : i;
        page += "<p>Paragraph " + std::to_string(i) + " of the page with a <a href=\"file" +
                std::to_string(target) + ".htm\">link to file " + std::to_string(target) +
                "</a> and some more words <b>around</b> it.</p>\n";
    }
    while (page.size() < kPageBytes - 20)
        page += "<p>More words of the page, with nothing that looks like a link in them at all.</p>\n";
    return page + "</body></html>\n";
}

struct BenchPage {
    TempFolder tmp;
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    BenchPage()
    {
        BenchApp();
        for (int i = 0; i < kLinks; i += 2)
            TempFolder::Write(tmp.File("file" + std::to_string(i) + ".htm"), "<html></html>");
        doc->LoadPage(tmp.File("page.htm"), MakeLinkPage());
    }
};

BenchPage& Page()
{
    static BenchPage page;
    return page;
}

void BM_PageAnalysis5000Links(benchmark::State& state)
{
    SetTimeBound(state, 500);
    BenchPage& bench = Page();
    CTreeNode* root = bench.doc->GetHtmlNode();
    LinkSummary summary;
    for (auto _ : state) {
        std::vector<LinkRow> rows = CollectLinkRows(root, root->GetElement()->GetPageFolder());
        std::vector<std::string> statuses(rows.size());
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        CLinkCheck check;
        check.Start(
            rows, false, [&](int index, const std::string& status) { statuses[index] = status; },
            [&](bool) {
                std::lock_guard<std::mutex> hold(lock);
                done = true;
                ended.notify_all();
            });
        {
            std::unique_lock<std::mutex> hold(lock);
            ended.wait(hold, [&] { return done; });
        }
        check.Stop();
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].status = statuses[i];
        summary = SummarizeLinks(rows);
    }
    state.counters["links"] = summary.total;
    state.counters["broken"] = summary.localBroken;
    if (summary.total != kLinks || summary.local != kLinks)
        state.SkipWithError(("counted " + std::to_string(summary.total) + " links").c_str());
}
BENCHMARK(BM_PageAnalysis5000Links)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_SpellWalkRightPage(benchmark::State& state)
{
    SetTimeBound(state, 3000);
    CBenchEditedPage edited(MakeLinkPage());
    CSpellService speller;
    std::string error;
    if (!speller.Start("en_US", "", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    long words = 0;
    for (auto _ : state) {
        CSpellCheckWalk walk(edited.view->CommandTarget(), speller);
        if (walk.Begin()) {
            state.SkipWithError(("the walk stopped at \"" + walk.Word() + "\"").c_str());
            return;
        }
        words = walk.WordsChecked();
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_SpellWalkRightPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

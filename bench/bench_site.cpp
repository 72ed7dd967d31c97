// The site panel's work on a generated site: 2,000 pages of about 6 KB
// with 20 links each, all in the top folder, and 300 pictures. Goals:
// BM_SiteReport at most 1 s; BM_LinkedFiles and BM_DeleteCheck at most
// 0.5 s each; BM_RenameLinkedPicture (a picture linked from 200 pages,
// the rewrites included) at most 2 s. Run with tools/bench.sh
// bench_site.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../tests/util/TempFolder.h"
#include "BenchSupport.h"
#include "site/LinkUpkeep.h"
#include "site/SiteReports.h"

namespace {

constexpr int kPages = 2000;
constexpr int kPictures = 300;
constexpr int kLinks = 20;
constexpr int kLinkedFrom = 200;
constexpr size_t kPageBytes = 6 * 1024;

// Page i links pic0.gif when i < 200; its other links alternate between
// pictures and pages spread over the site, with a few to missing files
// and remote addresses.
std::string MakePage(int i)
{
    std::string page = "<html><head><title>Page " + std::to_string(i) + "</title></head><body>\n";
    for (int k = 0; k < kLinks; ++k) {
        std::string target;
        if (k == 0)
            target = i < kLinkedFrom ? "pic0.gif" : "pic1.gif";
        else if (k == 19)
            target = "http://www.example.com/" + std::to_string(i);
        else if (k == 18)
            target = "missing" + std::to_string(i) + ".htm";
        else if (k % 2 == 0)
            target = "pic" + std::to_string(1 + (i * 13 + k) % (kPictures - 1)) + ".gif";
        else
            target = "page" + std::to_string((i + k * 37) % kPages) + ".htm";
        if (k % 2 == 0 && k < 18)
            page += "<p>A picture <img src=\"" + target + "\" alt=\"picture\"> in the text, and a ";
        else
            page += "<p>A paragraph with a <a href=\"" + target + "\">link</a> in it, and ";
        page += "some words around it so that the page has text between its links.</p>\n";
    }
    // Text up to the page's size.
    while (page.size() < kPageBytes - 20)
        page += "<p>More words of the page, with nothing that looks like a link in them at all.</p>\n";
    return page + "</body></html>\n";
}

struct BenchSite {
    TempFolder tmp;
    std::string site = tmp.Path();
    BenchSite()
    {
        for (int i = 0; i < kPages; ++i)
            TempFolder::Write(site + "/page" + std::to_string(i) + ".htm", MakePage(i));
        for (int p = 0; p < kPictures; ++p)
            TempFolder::Write(site + "/pic" + std::to_string(p) + ".gif", std::string(2048, 'g'));
    }
};

BenchSite& Site()
{
    static BenchSite site;
    return site;
}

void BM_SiteReport(benchmark::State& state)
{
    SetTimeBound(state, 1000);
    BenchSite& bench = Site();
    SiteReportTotals totals;
    for (auto _ : state)
        if (!CollectSiteReport(bench.site, totals)) {
            state.SkipWithError("the site could not be listed");
            return;
        }
    state.counters["pages"] = totals.pages;
    state.counters["links"] = totals.links;
    state.counters["broken"] = totals.broken;
}
BENCHMARK(BM_SiteReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LinkedFiles(benchmark::State& state)
{
    SetTimeBound(state, 500);
    BenchSite& bench = Site();
    CLinkUpkeep upkeep(bench.site);
    std::vector<std::string> pages;
    for (auto _ : state) {
        pages.clear();
        upkeep.FindPagesLinkingTo("pic0.gif", bench.site + "/pic0.gif", bench.site, pages);
    }
    if (pages.size() != kLinkedFrom)
        state.SkipWithError(("found " + std::to_string(pages.size()) + " pages").c_str());
}
BENCHMARK(BM_LinkedFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The whole walk: a picture no page links to is looked for in every page.
void BM_DeleteCheck(benchmark::State& state)
{
    SetTimeBound(state, 500);
    BenchSite& bench = Site();
    CLinkUpkeep upkeep(bench.site);
    bool linked = true;
    for (auto _ : state)
        linked = upkeep.SiteLinksToFile("nobody.gif", bench.site + "/nobody.gif", bench.site) ||
                 upkeep.OpenPagesLinkToFile("nobody.gif", bench.site + "/nobody.gif");
    if (linked)
        state.SkipWithError("the unlinked picture was found linked");
}
BENCHMARK(BM_DeleteCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// pic0.gif and back again, each time rewriting its 200 pages.
void BM_RenameLinkedPicture(benchmark::State& state)
{
    SetTimeBound(state, 2000);
    BenchSite& bench = Site();
    CLinkUpkeep upkeep(bench.site);
    std::string current = bench.site + "/pic0.gif";
    int run = 0;
    for (auto _ : state) {
        const std::string label = "renamed" + std::to_string(run++) + ".gif";
        const std::string renamed = upkeep.RenameEntry(current, label, false);
        if (renamed.empty()) {
            state.SkipWithError("the rename failed");
            return;
        }
        current = renamed;
    }
    std::vector<std::string> pages;
    upkeep.FindPagesLinkingTo(current.substr(current.rfind('/') + 1), current, bench.site, pages);
    if (pages.size() != kLinkedFrom)
        state.SkipWithError(("the renamed picture has " + std::to_string(pages.size()) + " pages").c_str());
}
BENCHMARK(BM_RenameLinkedPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

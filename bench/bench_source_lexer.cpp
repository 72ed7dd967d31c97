// The source editor's lexer on a 1 MB page: colouring the whole text (as
// after a paste or a page loaded in source mode) and one keystroke's
// repaint in the middle of it.
#include <benchmark/benchmark.h>

#include <string>

#include "commands/SourceEditor.h"
#include "model/TagTable.h"
#include "text/MemorySourceControl.h"
#include "util/AppHoldings.h"

namespace {

std::string MakeSourcePage(size_t bytes)
{
    std::string page = "<html>\r\n<head><title>Lexer</title></head>\r\n<body bgcolor=\"#ffffff\">\r\n";
    for (int i = 0; page.size() < bytes; ++i) {
        page += "<table border=1 cellpadding=\"2\" width=\"100%\"><tr><td align=left valign=\"top\">Row " +
                std::to_string(i) + " café 日本語 &amp; text</td>\r\n<td><a href=\"page" + std::to_string(i) +
                ".htm\">link</a> <img src=\"p.gif\" alt='pic'></td></tr></table>\r\n";
        if (i % 200 == 0)
            page += "<!-- a comment -->\r\n<script language=\"JavaScript\">\r\nvar x = a < b;\r\n</script>\r\n";
    }
    return page + "</body>\r\n</html>\r\n";
}

struct LexerFixture {
    LexerFixture()
    {
        holdings.SetTagTables(&tags);
        source.AttachControl(&control);
        control.SetText(page, {});
    }
    CTagTables tags;
    CAppHoldings holdings;
    std::string page = MakeSourcePage(1 << 20);
    CMemorySourceControl control;
    CSourceEditor source{nullptr, nullptr};
};

void BM_LexWholeText(benchmark::State& state)
{
    LexerFixture f;
    const std::string uncoloured(f.page.size(), '\0');
    for (auto _ : state) {
        state.PauseTiming();
        f.control.SetColours(0, uncoloured);
        state.ResumeTiming();
        f.source.RecolorRange(0, f.page.size(), 100000, 100000);
    }
    state.counters["tokens"] = static_cast<double>(f.source.GetLastRecolorTokens());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.page.size()));
}
BENCHMARK(BM_LexWholeText)->Unit(benchmark::kMillisecond);

// One letter typed into a text run in the middle of the page (and taken
// out again outside the timing), then its repaint.
void BM_KeystrokeRecolour(benchmark::State& state)
{
    LexerFixture f;
    f.source.RecolorRange(0, f.page.size(), 100000, 100000);
    const size_t pos = f.page.find("café", f.page.size() / 2) + 2;
    for (auto _ : state) {
        state.PauseTiming();
        f.control.Replace(pos, pos, "x");
        state.ResumeTiming();
        f.source.RecolorRange(pos, pos + 1, 20, 5);
        state.PauseTiming();
        f.control.Replace(pos, pos + 1, "");
        state.ResumeTiming();
    }
    state.counters["tokens"] = static_cast<double>(f.source.GetLastRecolorTokens());
}
BENCHMARK(BM_KeystrokeRecolour)->Unit(benchmark::kMicrosecond);

} // namespace

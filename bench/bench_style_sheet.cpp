// Reading long style sheets: time per sheet for sheets of 1 MB whose bytes
// are mostly rules, blank runs or comments, so that a reader whose cost
// grows with the square of a blank run or a comment shows at once.
#include <benchmark/benchmark.h>

#include <string>

#include "text/StyleSheet.h"

namespace {

constexpr size_t kSheetBytes = 1024 * 1024;

std::string RulesSheet()
{
    std::string text;
    for (int i = 0; text.size() < kSheetBytes; ++i)
        text +=
            "div.c" + std::to_string(i) + " p, ul > li { color: #123456; margin: 0 1em; font: 12px serif }\n";
    return text;
}

// One blank run as long as the sheet, then a rule.
std::string BlankSheet(char blank)
{
    return std::string(kSheetBytes, blank) + "p { color: red }\n";
}

// Rules between long comments and blank lines, as generated sheets have
// them.
std::string CommentedSheet()
{
    std::string text;
    const std::string comment = "/* " + std::string(2000, '-') + " */\n";
    while (text.size() < kSheetBytes)
        text += comment + std::string(200, '\n') + std::string(500, ' ') + "h1 { color: blue }\n";
    return text;
}

void Parse(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        StyleRuleList rules;
        ParseStyleSheet(text, rules);
        benchmark::DoNotOptimize(rules.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_RulesSheet(benchmark::State& state)
{
    Parse(state, RulesSheet());
}
void BM_SpacesSheet(benchmark::State& state)
{
    Parse(state, BlankSheet(' '));
}
void BM_LineBreaksSheet(benchmark::State& state)
{
    Parse(state, BlankSheet('\n'));
}
void BM_CommentedSheet(benchmark::State& state)
{
    Parse(state, CommentedSheet());
}

} // namespace

BENCHMARK(BM_RulesSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpacesSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineBreaksSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentedSheet)->Unit(benchmark::kMillisecond);

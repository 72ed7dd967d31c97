// Laying out pages of form fields with the fixed-metrics device context: a
// page of many small forms, and the same page held by one FORM (as pages
// made by server frameworks are), whose box is the bounds of everything in
// it; against the same page without forms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

#include "BenchSupport.h"

namespace {

enum class Forms { None, Many, One };

std::string MakeFormPage(size_t bytes, Forms forms)
{
    std::string page = "<html><body>\n";
    if (forms == Forms::One)
        page += "<form action=\"all.cgi\">\n";
    for (int i = 0; page.size() < bytes; ++i) {
        if (forms == Forms::Many)
            page += "<form action=\"f" + std::to_string(i) + ".cgi\">";
        page += "<p>Field " + std::to_string(i) + " <input name=a" + std::to_string(i) +
                " size=12> <input type=checkbox checked> <input type=submit value=Send>"
                " <select name=s><option>one<option>the longer option</select></p>"
                "<textarea rows=2 cols=10>text</textarea>";
        if (forms == Forms::Many)
            page += "</form>";
        page += "\n";
    }
    if (forms == Forms::One)
        page += "</form>\n";
    return page + "</body></html>\n";
}

void BM_LayoutFormPage(benchmark::State& state)
{
    static std::map<std::pair<int64_t, int64_t>, std::string> pages;
    std::string& page = pages[{state.range(0), state.range(1)}];
    if (page.empty())
        page = MakeFormPage(static_cast<size_t>(state.range(0)), static_cast<Forms>(state.range(1)));
    TimeWholeLayout(state, page);
}
// Second argument: 0 no forms, 1 a form per paragraph, 2 one form around all.
BENCHMARK(BM_LayoutFormPage)
    ->Args({5 << 19, 0})
    ->Args({5 << 20, 0})
    ->Args({5 << 19, 1})
    ->Args({5 << 20, 1})
    ->Args({5 << 19, 2})
    ->Args({5 << 20, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

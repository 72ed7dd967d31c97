// Every page of the round-trip corpus that holds a TABLE, opened in a view
// and laid out whole with the fixed-metrics device context: layout queues
// no notice for the page (a row or cell outside its table would queue one)
// and the page writes the bytes it wrote before layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"
#include "VivadovSourceDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The folders the corpus round-trip script reads: its lists "ours", "kept"
// and "more", with the script's variables ("here" the source folder) put
// in. Read from the script, so that both check the same pages.
std::vector<std::string> CorpusFolders()
{
    const std::string script = ReadAll(fs::path(VIVADOV_SOURCE_DIR) / "tests/scripts/corpus_roundtrip.sh");
    std::map<std::string, std::string> variables{{"here", VIVADOV_SOURCE_DIR}};
    std::vector<std::string> folders;
    static const std::regex kAssignment(R"(^(\w+)=(.*)$)");
    static const std::regex kWord(R"re("?\$(\w+)([^"\s)]*)"?|"?(/[^"\s)]*)"?)re");
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, kAssignment))
            continue;
        const std::string name = m[1];
        std::string value = m[2];
        if (value.empty() || value[0] != '(') {
            variables.emplace(name, value); // "here" stays the source folder
            continue;
        }
        if (name != "ours" && name != "kept" && name != "more")
            continue;
        for (std::sregex_iterator w(value.begin(), value.end(), kWord), end; w != end; ++w) {
            const std::smatch& word = *w;
            folders.push_back(word[1].matched ? variables[word[1]] + word[2].str() : word[3].str());
        }
    }
    return folders;
}

// Whether the page's tree holds a TABLE element.
bool HoldsTable(CRazoruDoc& doc)
{
    CTreeNode* root = doc.GetPageTree()->GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (n->GetTagCode() == TAG_TABLE)
            return true;
    return false;
}

// Where two texts part, with some of each from there; empty when equal.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    const auto at = static_cast<size_t>(
        std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin());
    return "at byte " + std::to_string(at) + ": \"" + a.substr(at, 60) + "\" became \"" + b.substr(at, 60) +
           "\"";
}

class CorpusTableLayout : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
    }
    CRazoruApp app;
};

TEST_P(CorpusTableLayout, TablesLayOutWithoutNoticeAndWriteTheSameBytes)
{
    const fs::path folder = GetParam();
    ASSERT_TRUE(fs::is_directory(folder)) << "missing " << folder << ": run tools/install-deps.sh";
    std::set<fs::path> pages;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if ((extension == ".html" || extension == ".htm") && entry.is_regular_file())
            pages.insert(fs::canonical(entry.path()));
    }
    ASSERT_FALSE(pages.empty()) << folder;
    int laidOut = 0;
    for (const fs::path& page : pages) {
        SCOPED_TRACE(page.string());
        auto doc = MakeEmptyPage();
        CInputView view;
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        ASSERT_TRUE(doc->LoadPage(page.string(), ReadAll(page)));
        if (HoldsTable(*doc)) {
            view.SetDisplayedRoot(doc->GetHtmlNode());
            const std::string before = WritePagePlain(*doc);
            CFixedMetricsDC dc;
            view.SetMeasuringDC(&dc);
            view.LayoutPage(dc, CSize(800, 600), 0, 0);
            std::string notices;
            for (const std::string& notice : doc->m_pageNotices)
                notices += " \"" + notice + "\"";
            EXPECT_TRUE(doc->m_pageNotices.empty()) << "notices:" << notices;
            EXPECT_EQ(FirstDifference(before, WritePagePlain(*doc)), "");
            ++laidOut;
        }
        doc->AttachView(nullptr);
        view.SetDocument(nullptr);
    }
    // Every folder of the corpus holds pages with tables: none laid out
    // means they were not read as pages.
    EXPECT_GT(laidOut, 0);
}

INSTANTIATE_TEST_SUITE_P(RoundTripCorpus, CorpusTableLayout, ::testing::ValuesIn(CorpusFolders()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             if (name.rfind(VIVADOV_SOURCE_DIR, 0) == 0)
                                 name.erase(0, std::string(VIVADOV_SOURCE_DIR).size());
                             std::replace_if(
                                 name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); },
                                 '_');
                             return name.substr(name.find_first_not_of('_'));
                         });

} // namespace

// Golden files of the HTML writer: each tests/fixtures/writer/<case>.tree
// describes a tree (format in tests/tools/TreeDescription.h) and <case>.html holds
// the bytes the writer must produce for it in plain mode. Adding a case is
// adding these two files.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WriterTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> CaseNames()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(VIVADOV_FIXTURES) / "writer"))
        if (entry.path().extension() == ".tree")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WriterGolden : public WriterTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(WriterGolden, WritesExpectedBytes)
{
    const fs::path dir = fs::path(VIVADOV_FIXTURES) / "writer";
    const fs::path expectedPath = dir / (GetParam() + ".html");
    ASSERT_TRUE(fs::exists(expectedPath)) << "missing " << expectedPath;
    Build(ReadFile(dir / (GetParam() + ".tree")));
    const std::string expected = ReadFile(expectedPath);
    const std::string written = WritePlain();
    EXPECT_EQ(written, expected) << "written:\n" << Visible(written) << "\nexpected:\n" << Visible(expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterGolden, ::testing::ValuesIn(CaseNames()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(WriterGoldenCases, FixtureFolderHoldsCases)
{
    EXPECT_FALSE(CaseNames().empty());
}

} // namespace

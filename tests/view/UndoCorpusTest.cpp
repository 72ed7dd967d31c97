// Every page of the round-trip corpus (frameset pages aside): everything in
// BODY selected and deleted, then Undo writes the page's bytes as they were
// and Redo the emptied page again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/PageCommands.h"
#include "EditingSession.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"

namespace {

namespace fs = std::filesystem;
using editing::EditingSession;

std::string ReadAll(const fs::path& path)
{
    // Binary mode keeps CR LF pairs as they are on every platform. A file that cannot be opened
    // gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool IsFramesetPage(std::string text)
{
    // The parameter is a copy, so lowering it leaves the caller's text alone. The lambda takes
    // unsigned char because std::tolower is undefined for negative values, which bytes above 127
    // can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("<frameset") != std::string::npos;
}

std::vector<std::string> CorpusPages()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VIVADOV_FIXTURES) / "roundtrip"))
        if (entry.path().extension() == ".html" && !IsFramesetPage(ReadAll(entry.path())))
            names.push_back(entry.path().stem().string());
    // A directory iterator promises no order; sorting keeps the order of the tests the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names;
}

class UndoCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(UndoCorpus, DeletingTheWholeBodyIsUndoneByteForByte)
{
    const fs::path path = fs::path(VIVADOV_FIXTURES) / "roundtrip" / (GetParam() + ".html");
    EditingSession s;
    ASSERT_TRUE(s.Open(ReadAll(path), 800, path.string())) << s.error;
    // The reference is what the session writes right after opening, not the bytes read from disk.
    const std::string original = s.Written();

    // Select All: every child of BODY selected whole.
    CPageTree& tree = *s.doc->GetPageTree();
    CElement* body = s.view.GetPaneBodyElement();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->GetTreeNode()->HasChildren());
    for (CTreeNode* c = body->GetTreeNode()->GetFirstChild(); c; c = c->GetNextSibling())
        tree.SelectWholeSubtree(c);
    OnEditDelete(s.view.CommandTarget());
    s.Settle();
    const std::string emptied = s.Written();
    EXPECT_FALSE(body->GetTreeNode()->HasChildren());
    // Without this a deletion that did nothing would let the comparisons below pass.
    EXPECT_NE(emptied, original);

    OnEditUndo(s.view.CommandTarget());
    s.Settle();
    EXPECT_EQ(s.Written(), original);
    OnEditRedo(s.view.CommandTarget());
    s.Settle();
    EXPECT_EQ(s.Written(), emptied);
    // The second Undo replays the step that Redo put back, not the one the deletion recorded.
    OnEditUndo(s.view.CommandTarget());
    s.Settle();
    EXPECT_EQ(s.Written(), original);
}

INSTANTIATE_TEST_SUITE_P(UndoRoundTripPages, UndoCorpus, ::testing::ValuesIn(CorpusPages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // Test names may hold only letters, digits and underscores, so "a-b"
                             // becomes "a_b". Pages named "a-b" and "a_b" would clash, and a dot
                             // or space is not replaced.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace

// ".tre" files byte by byte: the archive string's length forms at their
// boundaries, the stream of a small tree, loading in sorted order, and
// streams that end early or are no tree file, which keep the items read.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "LinkTreeFixture.h"
#include "site/SiteLinkTree.h"
#include "site/SiteLinkTreeFile.h"

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// A list entry: text (short form), image, child count.
std::string Item(const std::string& text, int image, int children)
{
    return Bytes({static_cast<int>(text.size())}) + text + Bytes({image, 0, 0, 0}) +
           Bytes({children, 0, 0, 0});
}

std::string Count(int count)
{
    return Bytes({count, 0, 0, 0});
}

TEST(SiteLinkTreeFile, StringLengthFormsAtTheirBoundaries)
{
    struct Case {
        size_t length;
        std::string header;
        const char* why;
    };
    const std::vector<Case> cases = {
        {0, Bytes({0}), "an empty text is one zero byte"},
        {254, Bytes({254}), "the largest one-byte length"},
        {255, Bytes({255, 255, 0}), "255 itself marks the longer forms"},
        {65533, Bytes({255, 253, 255}), "the largest 16-bit length"},
        {65534, Bytes({255, 255, 255, 254, 255, 0, 0}), "65534 and up take the 32-bit form"},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        std::string out;
        AppendTreeFileString(out, text);
        ASSERT_EQ(out.size(), c.header.size() + c.length) << c.why;
        EXPECT_EQ(out.substr(0, c.header.size()), c.header) << c.why;

        // The same text read back from a one-item list.
        std::string stream = Count(1) + out + Bytes({1, 0, 0, 0}) + Count(0);
        CLinkTreeControl tree;
        CSiteLinkTree links(tree);
        EXPECT_EQ(links.Load(stream), TreeFileError::None) << c.why;
        ASSERT_EQ(tree.Count(), 1u) << c.why;
        EXPECT_EQ(tree.GetItemText(tree.GetFirstChild(nullptr)), text) << c.why;
    }
}

TEST(SiteLinkTreeFile, StoresDepthFirstInTreeOrderAndLoadsSiblingsSorted)
{
    CLinkTreeControl tree;
    CSiteLinkTree links(tree);
    // Placed in this order on purpose: the stream keeps the tree's order.
    TreeItemHandle b = tree.AppendItem(nullptr, "b.htm");
    tree.SetItemImage(b, 0);
    TreeItemHandle child = tree.AppendItem(b, "pics/\xE9t\xE9.gif");
    tree.SetItemImage(child, 1);
    TreeItemHandle a = tree.AppendItem(nullptr, "a.htm");
    tree.SetItemImage(a, 2);

    const std::string expected =
        Count(2) + Item("b.htm", 0, 1) + Item("pics/\xE9t\xE9.gif", 1, 0) + Item("a.htm", 2, 0);
    EXPECT_EQ(links.Store(), expected) << "texts stay the bytes they are";

    CLinkTreeControl loaded;
    CSiteLinkTree reread(loaded);
    ASSERT_EQ(reread.Load(expected), TreeFileError::None);
    // A text that is no UTF-8 shows its bytes as Latin-1 and keeps them.
    EXPECT_EQ(loaded.Shape(), "a.htm#2 b.htm#0(pics/\xC3\xA9t\xC3\xA9.gif#1)");
    const TreeItemHandle first = loaded.GetFirstChild(nullptr);
    EXPECT_EQ(loaded.SelectedImage(first), 2) << "selected image equals the image";
    const TreeItemHandle picture = loaded.GetFirstChild(loaded.GetNextSibling(first));
    EXPECT_EQ(reread.GetText(picture), "pics/\xE9t\xE9.gif");
    EXPECT_TRUE(reread.FindItemByText("pics/\xE9t\xE9.gif"));
    EXPECT_EQ(reread.Store(),
              Count(2) + Item("a.htm", 2, 0) + Item("b.htm", 0, 1) + Item("pics/\xE9t\xE9.gif", 1, 0));
}

TEST(SiteLinkTreeFile, EmptyTreeIsAZeroCount)
{
    CLinkTreeControl tree;
    CSiteLinkTree links(tree);
    EXPECT_EQ(links.Store(), Count(0));
    EXPECT_EQ(links.Load(Count(0)), TreeFileError::None);
    EXPECT_EQ(tree.Count(), 0u);
}

TEST(SiteLinkTreeFile, LoadIntoATreeThatIsNotEmptyGoesUnderItsFirstItem)
{
    CLinkTreeControl tree;
    CSiteLinkTree links(tree);
    links.InsertSorted(nullptr, "m.htm", 0);
    links.InsertSorted(nullptr, "z.htm", 1);
    ASSERT_EQ(links.Load(Count(1) + Item("n.htm", 1, 0)), TreeFileError::None);
    EXPECT_EQ(tree.Shape(), "m.htm#0(n.htm#1) z.htm#1");
}

// A stream cut anywhere keeps the items read before the cut.
TEST(SiteLinkTreeFile, CutStreamKeepsTheItemsRead)
{
    // index.htm(a.htm(x.gif) b.htm), then top.htm.
    const std::string whole = Count(2) + Item("index.htm", 0, 2) + Item("a.htm", 0, 1) + Item("x.gif", 1, 0) +
                              Item("b.htm", 1, 0) + Item("top.htm", 1, 0);
    const size_t itemSize = 1 + 9 + 4 + 4; // "index.htm"
    struct Case {
        size_t length;
        const char* shape;
        const char* why;
    };
    const std::vector<Case> cases = {
        {0, "", "nothing at all"},
        {3, "", "inside the first count"},
        {4 + 5, "", "inside the first text"},
        {4 + 1 + 9 + 2, "", "inside the first image"},
        {4 + itemSize - 1, "index.htm#0", "inside the first child count: the item is already made"},
        {4 + itemSize + 3, "index.htm#0", "inside the second item's text"},
        {4 + itemSize + 14 + 18 + 2, "index.htm#0(a.htm#0(x.gif#1))", "inside a later child"},
        {whole.size() - 1, "index.htm#0(a.htm#0(x.gif#1) b.htm#1) top.htm#1", "one byte short at the end"},
    };
    for (const Case& c : cases) {
        CLinkTreeControl tree;
        CSiteLinkTree links(tree);
        EXPECT_EQ(links.Load(whole.substr(0, c.length)), TreeFileError::Truncated) << c.why;
        EXPECT_EQ(tree.Shape(), c.shape) << c.why;
    }
    CLinkTreeControl tree;
    CSiteLinkTree links(tree);
    EXPECT_EQ(links.Load(whole + "trailing"), TreeFileError::None) << "bytes after the list are ignored";
    EXPECT_EQ(tree.Shape(), "index.htm#0(a.htm#0(x.gif#1) b.htm#1) top.htm#1");
}

TEST(SiteLinkTreeFile, StreamsThatAreNoTreeFile)
{
    struct Case {
        std::string bytes;
        const char* shape;
        const char* why;
    };
    const std::vector<Case> cases = {
        {Bytes({255, 255, 255, 255}), "", "a negative count"},
        {Count(2) + Item("a.htm", 1, 0) + Item("b.htm", 7, 0), "a.htm#1", "an image beyond the three"},
        {Count(2) + Item("a.htm", 1, 0) + Bytes({255, 254, 255}), "a.htm#1", "a length form never written"},
        {std::string("<html><body>"), "", "a page read as a tree: its count is far too large"},
    };
    for (const Case& c : cases) {
        CLinkTreeControl tree;
        CSiteLinkTree links(tree);
        EXPECT_NE(links.Load(c.bytes), TreeFileError::None) << c.why;
        EXPECT_EQ(tree.Shape(), c.shape) << c.why;
    }
}

TEST(SiteLinkTreeFile, DeepTreeLoadsAndStoresWithoutRecursion)
{
    // A crafted file nesting one item per level.
    constexpr int kLevels = 100000;
    std::string stream;
    for (int i = 0; i < kLevels; ++i) {
        AppendTreeFileInt32(stream, 1);
        AppendTreeFileString(stream, "p" + std::to_string(i));
        AppendTreeFileInt32(stream, 0);
    }
    AppendTreeFileInt32(stream, 0);
    CLinkTreeControl tree;
    CSiteLinkTree links(tree);
    ASSERT_EQ(links.Load(stream), TreeFileError::None);
    EXPECT_EQ(tree.Count(), static_cast<size_t>(kLevels));
    EXPECT_EQ(links.Store(), stream);
}

TEST(SiteLinkTreeFile, SaveThenLoadGivesTheSameTree)
{
    CTestFolder folder;
    CLinkTreeControl tree;
    CSiteLinkTree links(tree);
    TreeItemHandle index = links.InsertSorted(nullptr, "http://site.test/index.htm", 0);
    TreeItemHandle a = links.InsertSorted(index, "a.htm", 0);
    links.InsertSorted(a, "Pics/A.GIF", 1);
    links.InsertSorted(a, "index.htm", 2);
    links.InsertSorted(index, "B.htm", 1);
    links.InsertSorted(index, CSiteLinkTree::ItemText("c.htm", "third"), 1);
    links.InsertSorted(nullptr, "other.htm", 1);
    const std::string before = tree.Shape();

    std::string message;
    const std::string path = folder / "site.tre";
    ASSERT_TRUE(links.SaveFile(path, message)) << message;

    CLinkTreeControl loaded;
    CSiteLinkTree reread(loaded);
    reread.InsertSorted(nullptr, "left over from before", 0);
    ASSERT_TRUE(reread.LoadFile(path, message)) << message;
    EXPECT_EQ(loaded.Shape(), before);
    EXPECT_EQ(reread.Store(), ReadTestFile(path));
}

TEST(SiteLinkTreeFile, FileErrorsGiveAMessage)
{
    CTestFolder folder;
    CLinkTreeControl tree;
    CSiteLinkTree links(tree);
    links.InsertSorted(nullptr, "kept.htm", 1);
    std::string message;
    EXPECT_FALSE(links.LoadFile(folder / "missing.tre", message));
    EXPECT_NE(message.find("missing.tre"), std::string::npos) << message;
    EXPECT_EQ(tree.Shape(), "kept.htm#1") << "a file that cannot be read leaves the tree";

    WriteTestFile(folder / "cut.tre", Count(2) + Item("a.htm", 1, 0));
    message.clear();
    EXPECT_FALSE(links.LoadFile(folder / "cut.tre", message));
    EXPECT_NE(message.find("cut.tre"), std::string::npos) << message;
    EXPECT_EQ(tree.Shape(), "a.htm#1") << "the tree was emptied, the item read stays";

    message.clear();
    EXPECT_FALSE(links.SaveFile(folder / "no/such/folder.tre", message));
    EXPECT_FALSE(message.empty());
}

// A tree that counts the steps taken through its items: the loads of a
// wide tree must cost what it holds, not a walk of the level per item.
class CCountingTreeControl : public CLinkTreeControl {
public:
    TreeItemHandle GetFirstChild(TreeItemHandle parent) const override
    {
        ++steps;
        return CLinkTreeControl::GetFirstChild(parent);
    }
    TreeItemHandle GetNextSibling(TreeItemHandle item) const override
    {
        ++steps;
        return CLinkTreeControl::GetNextSibling(item);
    }
    mutable size_t steps = 0;
};

TEST(SiteLinkTreeFile, AWideTreeLoadsAndStoresInStepsThatGrowWithItsItems)
{
    // A start page with 20,000 links in no order, 5,000 of them repeats.
    constexpr int kWide = 20000;
    constexpr int kTexts = 15000;
    std::string stream = Count(1) + Item("index.htm", 0, 0);
    stream.resize(stream.size() - 4);
    AppendTreeFileInt32(stream, kWide);
    std::set<int> seen;
    for (int i = 0; i < kWide; ++i) {
        const int text = static_cast<int>((static_cast<long long>(i) * 7919) % kTexts);
        AppendTreeFileString(stream, "p" + std::to_string(text) + ".htm");
        AppendTreeFileInt32(stream, seen.insert(text).second ? 1 : 2);
        AppendTreeFileInt32(stream, 0);
    }
    CCountingTreeControl tree;
    CSiteLinkTree links(tree);
    ASSERT_EQ(links.Load(stream), TreeFileError::None);
    EXPECT_LT(tree.steps, size_t{3} * kWide) << "steps through the tree to load it";
    TreeItemHandle index = tree.GetFirstChild(nullptr);
    ASSERT_TRUE(index);
    EXPECT_EQ(links.ChildCount(index), kTexts) << "the repeats among siblings go";
    // Sorted, ignoring case: p0, p1, p10, p100 ...
    TreeItemHandle first = tree.GetFirstChild(index);
    EXPECT_EQ(tree.GetItemText(first), "p0.htm");
    EXPECT_EQ(tree.GetItemText(tree.GetNextSibling(first)), "p1.htm");

    tree.steps = 0;
    const std::string stored = links.Store();
    EXPECT_LT(tree.steps, size_t{4} * kWide) << "steps through the tree to store it";
    CLinkTreeControl again;
    CSiteLinkTree reread(again);
    ASSERT_EQ(reread.Load(stored), TreeFileError::None);
    EXPECT_EQ(reread.Store(), stored);
}

TEST(SiteLinkTreeFile, ACrawledSiteMergesItsRepeatedPagesSoon)
{
    // The tree a crawl of a site of 1,500 pages makes, each page linking
    // to the next 20: depth first, every page in full where it was first
    // met and a repeat elsewhere, most of them deeper than where they are
    // first linked from, so that the merge has much to move.
    constexpr int kPages = 1500;
    constexpr int kLinks = 20;
    std::vector<char> met(kPages, 0);
    std::string stream;
    AppendTreeFileInt32(stream, 1);
    // Depth first without recursion: each open page and its next link.
    std::vector<std::pair<int, int>> open;
    const auto write = [&](int page) {
        AppendTreeFileString(stream, "http://site.test/p" + std::to_string(page) + ".htm");
        if (met[page]) {
            AppendTreeFileInt32(stream, 2);
            AppendTreeFileInt32(stream, 0);
            return;
        }
        met[page] = 1;
        AppendTreeFileInt32(stream, 0);
        AppendTreeFileInt32(stream, kLinks);
        open.emplace_back(page, 0);
    };
    write(0);
    while (!open.empty()) {
        auto& [page, next] = open.back();
        if (next == kLinks) {
            open.pop_back();
            continue;
        }
        const int target = (page + 1 + next++) % kPages;
        write(target);
    }
    CLinkTreeControl tree;
    CSiteLinkTree links(tree);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(links.Load(stream), TreeFileError::None);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 30.0) << "a tree of " << kPages * kLinks << " items";
    // Each page is expanded once, at its shallowest place.
    std::map<std::string, std::vector<int>> fullDepths;
    std::map<std::string, int> shallowest;
    std::vector<std::pair<TreeItemHandle, int>> pending{{tree.GetFirstChild(nullptr), 0}};
    while (!pending.empty()) {
        const auto [item, depth] = pending.back();
        pending.pop_back();
        const std::string text = tree.GetItemText(item);
        if (tree.GetItemImage(item) != CSiteLinkTree::kListedElsewhere)
            fullDepths[text].push_back(depth);
        if (!shallowest.count(text) || depth < shallowest[text])
            shallowest[text] = depth;
        for (TreeItemHandle child = tree.GetFirstChild(item); child; child = tree.GetNextSibling(child))
            pending.emplace_back(child, depth + 1);
    }
    ASSERT_EQ(fullDepths.size(), static_cast<size_t>(kPages));
    for (const auto& [text, depths] : fullDepths)
        EXPECT_EQ(depths, std::vector<int>{shallowest[text]}) << text;
}

} // namespace

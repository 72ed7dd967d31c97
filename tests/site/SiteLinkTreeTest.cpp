// The site link tree over a tree in memory: sorted insertion, finding by
// text, the repeat removal and page merging that follow a load, moving
// items by a drop, and what goes to the owner window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LinkTreeFixture.h"
#include "site/SiteLinkTree.h"

namespace {

// The members are public because the case builders in MergeCases are lambdas that get the fixture
// as a parameter and call Add from outside the class. Each test starts with an empty tree.
class SiteLinkTreeTest : public ::testing::Test {
public:
    // An item under parent (null: top level) placed last, not sorted.
    TreeItemHandle Add(TreeItemHandle parent, const std::string& text, int image)
    {
        // Appending instead of calling InsertSorted lets a test set up repeats and unsorted
        // siblings in exactly the order it needs.
        TreeItemHandle item = tree.AppendItem(parent, text);
        tree.SetItemImage(item, image);
        return item;
    }

    // Must stay above links: members are constructed in the order they are declared, and links is
    // built on this tree.
    CLinkTreeControl tree;
    CSiteLinkTree links{tree};
};

TEST_F(SiteLinkTreeTest, InsertSortedIgnoresCaseAndKeepsEqualTextsInArrivalOrder)
{
    // a.htm arrives after A.htm and B.HTM after b.htm, so each lands behind its equal. The
    // bracketed text has to come last: '[' lies below the small letters in ASCII, so a plain
    // comparison in small letters would put it first.
    for (const char* text : {"b.htm", "A.htm", "c.htm", "a.htm", "B.HTM", "[Name: x] z.htm"})
        links.InsertSorted(nullptr, text, 1);
    EXPECT_EQ(tree.Labels(nullptr),
              (std::vector<std::string>{"A.htm", "a.htm", "b.htm", "B.HTM", "c.htm", "[Name: x] z.htm"}));
    // The file's text is the first argument and the name the second, although the name comes first
    // in the result. Without a name the text is left as it is.
    EXPECT_EQ(CSiteLinkTree::ItemText("z.htm", "x"), "[Name: x] z.htm");
    EXPECT_EQ(CSiteLinkTree::ItemText("z.htm"), "z.htm");
}

TEST_F(SiteLinkTreeTest, FindItemByTextLooksAtStartItsSubtreeAndLaterSiblings)
{
    // Builds top(a(deep) b(under-b)) second-top, so that each case below differs in where the text
    // lies relative to the start item.
    TreeItemHandle top = Add(nullptr, "top.htm", 0);
    TreeItemHandle a = Add(top, "a.htm", 0);
    Add(a, "deep.gif", 1);
    TreeItemHandle b = Add(top, "b.htm", 0);
    Add(b, "under-b.htm", 1);
    Add(nullptr, "second-top.htm", 1);
    struct Case {
        const char* text;
        TreeItemHandle start;
        bool found;
        const char* why;
    };
    // A null start means the search begins at the first top-level item. From a it covers a, what
    // is below a, then b and what is below b; it does not climb to top.
    const std::vector<Case> cases = {
        {"deep.gif", nullptr, true, "the first top-level item's subtree"},
        {"second-top.htm", nullptr, true, "a later top-level item"},
        {"under-b.htm", a, true, "a later sibling's subtree"},
        {"top.htm", a, false, "not the parent"},
        {"a.htm", b, false, "not an earlier sibling"},
        {"DEEP.GIF", nullptr, false, "texts compare exactly"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(links.FindItemByText(c.text, c.start), c.found) << c.why;
}

TEST_F(SiteLinkTreeTest, RepeatedSiblingsGoOnlyWhenTheLaterHasImageTwo)
{
    // Of the pairs under index.htm only a.htm loses its later item, which has image 2. The b.htm
    // pair has no image 2, and in the c.htm pair the earlier item has it, so both pairs stay. The
    // e.htm pair shows that deeper levels are handled too.
    TreeItemHandle top = Add(nullptr, "index.htm", 0);
    Add(top, "a.htm", 0);
    Add(top, "a.htm", 2);
    Add(top, "b.htm", 1);
    Add(top, "b.htm", 0);
    Add(top, "c.htm", 2);
    Add(top, "c.htm", 1);
    TreeItemHandle d = Add(top, "d.htm", 0);
    Add(d, "e.htm", 1);
    Add(d, "e.htm", 2);
    // The top level itself is not looked at.
    Add(nullptr, "z.htm", 1);
    // This pair has the same images as the e.htm pair, which loses its second item, so only its
    // place at the top level keeps it.
    Add(nullptr, "z.htm", 2);
    links.RemoveRepeatedSiblings();
    EXPECT_EQ(tree.Shape(),
              "index.htm#0(a.htm#0 b.htm#1 b.htm#0 c.htm#2 c.htm#1 d.htm#0(e.htm#1)) z.htm#1 z.htm#2");
}

TEST_F(SiteLinkTreeTest, RepeatedSiblingsAfterLoading)
{
    // Covers the two passes together, as Load runs them: first the removal of repeated siblings,
    // then the merge. The first p.htm has image 1 in each round and only the later one varies.
    struct Case {
        int laterImage;
        const char* shape;
    };
    // Both stay when the later is no repeat; the merge then makes the first
    // the full one and the later a repeat.
    for (const Case& c : {Case{2, "index.htm#0(p.htm#1)"}, Case{0, "index.htm#0(p.htm#0 p.htm#2)"},
                          Case{1, "index.htm#0(p.htm#1 p.htm#2)"}}) {
        // Source and loaded are separate trees, so the shape that is compared can only have come
        // through the stored form.
        CLinkTreeControl source;
        TreeItemHandle top = source.AppendItem(nullptr, "index.htm");
        source.SetItemImage(top, 0);
        // With a later image of 0, neither sibling is removed. The later is then the last full
        // occurrence, and the first, met earlier at the same depth, takes its image 0 while the
        // later becomes 2. With a later image of 1 the same exchange leaves 1 and 2.
        for (int image : {1, c.laterImage})
            source.SetItemImage(source.AppendItem(top, "p.htm"), image);
        CLinkTreeControl loaded;
        CSiteLinkTree reread(loaded);
        ASSERT_EQ(reread.Load(StoreSiteLinkTree(source)), TreeFileError::None);
        EXPECT_EQ(loaded.Shape(), c.shape) << "later sibling of image " << c.laterImage;
    }
}

TEST_F(SiteLinkTreeTest, MergeExpandsAPageAtItsShallowestPlace)
{
    // index(a(b(page(x y))) page#2): page is full at depth 3, a repeat at 1.
    TreeItemHandle index = Add(nullptr, "index.htm", 0);
    // The full page gets a child that has a child of its own, so the check shows that the whole
    // subtree moves and not just one level.
    TreeItemHandle a = Add(index, "a.htm", 0);
    TreeItemHandle b = Add(a, "b.htm", 0);
    TreeItemHandle deep = Add(b, "page.htm", 0);
    TreeItemHandle x = Add(deep, "x.htm", 0);
    Add(x, "x.gif", 1);
    Add(deep, "y.gif", 1);
    TreeItemHandle shallow = Add(index, "page.htm", 2);
    // Depth counts the items above: page.htm under b, a and index gives 3, and directly under
    // index it gives 1.
    ASSERT_EQ(links.Depth(deep), 3);
    ASSERT_EQ(links.Depth(shallow), 1);

    links.MergeRepeatedPages();
    EXPECT_EQ(tree.Shape(), "index.htm#0(a.htm#0(b.htm#0(page.htm#2)) page.htm#0(x.htm#0(x.gif#1) y.gif#1))");
    // The selected image is kept apart from the normal one and has to change with it. Both handles
    // are used after the merge, so the two page items must be changed in place rather than made
    // again.
    EXPECT_EQ(tree.SelectedImage(shallow), 0);
    EXPECT_EQ(tree.SelectedImage(deep), 2);
    // Only direct children count: x.htm and y.gif, not the x.gif below x.htm.
    EXPECT_EQ(links.ChildCount(shallow), 2);
}

TEST_F(SiteLinkTreeTest, MergeCases)
{
    struct Case {
        const char* why;
        std::function<void(SiteLinkTreeTest&)> build;
        const char* shape;
    };
    const std::vector<Case> cases = {
        {"the last full occurrence wins; its image goes to the shallowest",
         [](SiteLinkTreeTest& t) {
             // Two occurrences are full, a's with image 1 and b's with image 0. b's is met later,
             // so its image and its child q.htm go to the p.htm at depth 1, and b's own turns into
             // a repeat. a's keeps its image 1.
             TreeItemHandle i = t.Add(nullptr, "i.htm", 0);
             TreeItemHandle a = t.Add(i, "a.htm", 0);
             t.Add(a, "p.htm", 1);
             TreeItemHandle b = t.Add(i, "b.htm", 0);
             TreeItemHandle full = t.Add(b, "p.htm", 0);
             t.Add(full, "q.htm", 1);
             t.Add(i, "p.htm", 2);
         },
         "i.htm#0(a.htm#0(p.htm#1) b.htm#0(p.htm#2) p.htm#0(q.htm#1))"},
        {"a full page already at its shallowest place stays",
         [](SiteLinkTreeTest& t) {
             // The full page is at depth 1 and the repeat at depth 2, so the expected shape is the
             // one built here.
             TreeItemHandle i = t.Add(nullptr, "i.htm", 0);
             TreeItemHandle p = t.Add(i, "p.htm", 0);
             t.Add(p, "q.htm", 1);
             TreeItemHandle a = t.Add(i, "a.htm", 0);
             t.Add(a, "p.htm", 2);
         },
         "i.htm#0(p.htm#0(q.htm#1) a.htm#0(p.htm#2))"},
        {"of equal depths the first met is the shallowest",
         [](SiteLinkTreeTest& t) {
             // Both p.htm items are at depth 2. The one under a is met first, so it takes the
             // content although it began as the repeat.
             TreeItemHandle i = t.Add(nullptr, "i.htm", 0);
             TreeItemHandle a = t.Add(i, "a.htm", 0);
             t.Add(a, "p.htm", 2);
             TreeItemHandle b = t.Add(i, "b.htm", 0);
             TreeItemHandle full = t.Add(b, "p.htm", 0);
             t.Add(full, "q.htm", 1);
         },
         "i.htm#0(a.htm#0(p.htm#0(q.htm#1)) b.htm#0(p.htm#2))"},
        {"only the first top-level item's subtree is merged",
         [](SiteLinkTreeTest& t) {
             // The first top-level item has no children, so there is nothing to merge. Under o.htm
             // lies a full page deeper than its repeat, which would change places if that subtree
             // were looked at.
             t.Add(nullptr, "i.htm", 1);
             TreeItemHandle o = t.Add(nullptr, "o.htm", 0);
             TreeItemHandle a = t.Add(o, "a.htm", 0);
             TreeItemHandle full = t.Add(a, "p.htm", 0);
             t.Add(full, "q.htm", 1);
             t.Add(o, "p.htm", 2);
         },
         "i.htm#1 o.htm#0(a.htm#0(p.htm#0(q.htm#1)) p.htm#2)"},
        {"a repeat whose text has no full occurrence stays a repeat",
         [](SiteLinkTreeTest& t) {
             TreeItemHandle i = t.Add(nullptr, "i.htm", 0);
             t.Add(i, "gone.htm", 2);
         },
         "i.htm#0(gone.htm#2)"},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the whole tree is emptied before the next one is built.
        tree.DeleteChildren(nullptr);
        c.build(*this);
        links.MergeRepeatedPages();
        EXPECT_EQ(tree.Shape(), c.shape) << c.why;
    }
}

TEST_F(SiteLinkTreeTest, DropsThatOnlyBeepLeaveTheTree)
{
    TreeItemHandle index = Add(nullptr, "index.htm", 0);
    TreeItemHandle a = Add(index, "a.htm", 0);
    TreeItemHandle child = Add(a, "child.htm", 0);
    TreeItemHandle grandchild = Add(child, "g.gif", 1);
    const std::string before = tree.Shape();
    struct Case {
        TreeItemHandle item;
        TreeItemHandle target;
        const char* why;
    };
    for (const Case& c :
         {Case{a, child, "onto its own child"}, Case{a, grandchild, "deeper into its subtree"},
          Case{a, a, "onto itself"}, Case{a, index, "onto its parent"},
          Case{index, nullptr, "a top-level item to the top level"}}) {
        // Starts as a real handle, so that the null found afterwards shows that a refused drop
        // clears the result itself.
        TreeItemHandle moved = a;
        EXPECT_FALSE(links.Drop(c.item, c.target, &moved)) << c.why;
        EXPECT_EQ(moved, nullptr) << c.why;
        EXPECT_EQ(tree.Shape(), before) << c.why;
    }
}

TEST_F(SiteLinkTreeTest, DropMovesTheItemWithItsSubtreeSorted)
{
    TreeItemHandle index = Add(nullptr, "index.htm", 0);
    TreeItemHandle a = Add(index, "a.htm", 0);
    TreeItemHandle m = Add(a, "m.htm", 0);
    // The children are added as m.gif, then k.gif, out of order on purpose: after the move they
    // must be sorted as well.
    Add(m, "m.gif", 1);
    Add(m, "k.gif", 1);
    TreeItemHandle z = Add(index, "z.htm", 0);
    Add(z, "l.htm", 1);
    Add(z, "n.htm", 1);

    TreeItemHandle moved = nullptr;
    // z.htm already holds l.htm and n.htm, so the moved m.htm has to land between them and not at
    // either end.
    ASSERT_TRUE(links.Drop(m, z, &moved));
    EXPECT_EQ(tree.Shape(), "index.htm#0(a.htm#0 z.htm#0(l.htm#1 m.htm#0(k.gif#1 m.gif#1) n.htm#1))");
    // A move makes a new item and the old handle dies. Code that goes on working with the item
    // must take the handle that Drop returns.
    EXPECT_FALSE(tree.ItemExists(m));
    EXPECT_EQ(tree.GetItemText(moved), "m.htm");

    ASSERT_TRUE(links.Drop(moved, nullptr, &moved)) << "no target: to the top level";
    EXPECT_EQ(tree.Shape(), "index.htm#0(a.htm#0 z.htm#0(l.htm#1 n.htm#1)) m.htm#0(k.gif#1 m.gif#1)");
}

// Writes each call with its arguments as one string, so a single comparison checks which calls
// came, in what order and with what values.
class RecordingOwner : public ISiteLinkTreeOwner {
public:
    void OnTreeRightDown(int x, int y, unsigned flags) override
    {
        calls.push_back("right " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(flags));
    }
    void OnTreeLeafDoubleClick(int x, int y) override
    {
        calls.push_back("leaf " + std::to_string(x) + "," + std::to_string(y));
    }
    std::vector<std::string> calls;
};

TEST_F(SiteLinkTreeTest, LeafDoubleClicksAndRightPressesGoToTheOwner)
{
    RecordingOwner owner;
    links.SetOwner(&owner);
    TreeItemHandle index = Add(nullptr, "index.htm", 0);
    TreeItemHandle leaf = Add(index, "a.htm", 1);
    // False means the click was not passed on. The list compared at the end has no entry for this
    // call or the next, which confirms that the owner heard nothing.
    EXPECT_FALSE(links.OnDoubleClick(index, 5, 6)) << "an item with children opens or closes";
    EXPECT_FALSE(links.OnDoubleClick(nullptr, 5, 6)) << "no item under the pointer";
    EXPECT_TRUE(links.OnDoubleClick(leaf, 7, 8));
    links.OnRightDown(9, 10, 2);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"leaf 7,8", "right 9,10 2"}));
}

} // namespace

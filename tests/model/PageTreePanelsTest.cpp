// The Html Tree panel's items made from the page tree: labels, one level at
// a time, per-tag flat lists, the cancel word and the control's window.
#include <gtest/gtest.h>

#include "../site/MemoryTreeControl.h"
#include "../view/PageFixture.h"

namespace {

class PageTreePanelsTest : public PageTest {
protected:
    CTreeNode* First(CTreeNode* node, int tag) { return doc->GetPageTree()->FindDescendantByTag(tag, node); }
    CMemoryTreeControl tree;
};

TEST_F(PageTreePanelsTest, LabelsOneLevelAndNoSecondFill)
{
    Read("<p>café<!-- 日本語 --><b>x</b></p>");
    CTreeNode* p = First(Body(), TAG_P);
    ASSERT_NE(p, nullptr);
    TreeItemHandle top = tree.AppendItem(nullptr, "P");
    CPageTree::AddHtmlTreeItems(p, tree, top, nullptr);
    EXPECT_EQ(tree.Dump(), "P(Text Comment B)");
    // Only one level: the B's text has no item.
    CTreeNode* b = First(p, TAG_B);
    EXPECT_EQ(b->GetFirstChild()->GetHtmlTreeItem(), nullptr);
    // Each item holds its node and the node remembers its item.
    TreeItemHandle bItem = tree.Find(top, "B");
    EXPECT_EQ(tree.GetItemData(bItem), b);
    EXPECT_EQ(b->GetHtmlTreeItem(), bItem);
    // A second fill of the level adds nothing.
    const int changes = tree.m_nChanges;
    CPageTree::AddHtmlTreeItems(p, tree, top, nullptr);
    EXPECT_EQ(tree.m_nChanges, changes);
    EXPECT_EQ(tree.Dump(), "P(Text Comment B)");
}

TEST_F(PageTreePanelsTest, PlaceholderRunGetsNoItem)
{
    Read("<p>a<b>b</b></p>");
    CTreeNode* p = First(Body(), TAG_P);
    p->GetFirstChild()->GetElement()->SetPlaceholder(true);
    CPageTree::AddHtmlTreeItems(p, tree, nullptr, nullptr);
    EXPECT_EQ(tree.Dump(), "B");
}

TEST_F(PageTreePanelsTest, StaleItemOfAChildDoesNotStopTheListing)
{
    // An item deleted from the control leaves its handle in the node: the
    // level is listed again all the same.
    Read("<p>a<b>b</b></p>");
    CTreeNode* p = First(Body(), TAG_P);
    CPageTree::AddHtmlTreeItems(p, tree, nullptr, nullptr);
    tree.DeleteItem(tree.GetFirstChild(nullptr));
    CPageTree::AddHtmlTreeItems(p, tree, nullptr, nullptr);
    EXPECT_EQ(tree.Dump(), "B Text");
}

TEST_F(PageTreePanelsTest, CancelWordAndMissingWindowStopTheListing)
{
    Read("<p>a<b>b</b><i>c</i></p>");
    CTreeNode* p = First(Body(), TAG_P);
    std::atomic<int> cancel{1};
    CPageTree::AddHtmlTreeItems(p, tree, nullptr, &cancel);
    EXPECT_EQ(tree.Count(), 0u);
    cancel = 0;
    tree.m_bWindow = false;
    CPageTree::AddHtmlTreeItems(p, tree, nullptr, &cancel);
    EXPECT_EQ(tree.Count(), 0u);
    tree.m_bWindow = true;
    CPageTree::AddHtmlTreeItems(p, tree, nullptr, &cancel);
    EXPECT_EQ(tree.Dump(), "Text B I");
}

TEST_F(PageTreePanelsTest, TagItemsFormOneFlatListSkippingListedSubtrees)
{
    Read("<p><a href=\"x.htm\"><img src=\"a.gif\"></a><img src=\"b.gif\"></p>"
         "<p><script>function f(){}</script><img src=\"c.gif\"></p>");
    TreeItemHandle images = tree.AppendItem(nullptr, "Image Group");
    CPageTree::AddTagItemsToTree(Body(), tree, images, TAG_IMG);
    EXPECT_EQ(tree.Dump(images), "IMG IMG IMG");
    TreeItemHandle scripts = tree.AppendItem(nullptr, "Script Group");
    CPageTree::AddTagItemsToTree(Body(), tree, scripts, TAG_SCRIPT);
    EXPECT_EQ(tree.Dump(scripts), "Script");
    // An A listed first keeps its IMG out of a later list.
    CMemoryTreeControl other;
    TreeItemHandle links = other.AppendItem(nullptr, "Hyperlink Group");
    CPageTree::AddTagItemsToTree(Body(), other, links, TAG_A);
    TreeItemHandle imgs = other.AppendItem(nullptr, "Image Group");
    CPageTree::AddTagItemsToTree(Body(), other, imgs, TAG_IMG);
    EXPECT_EQ(other.Dump(), "Hyperlink Group(A) Image Group(IMG IMG)");
}

TEST_F(PageTreePanelsTest, ClearTreeItemsForgetsTheSubtree)
{
    Read("<p>a<b>b</b></p>");
    CTreeNode* p = First(Body(), TAG_P);
    CPageTree::AddHtmlTreeItems(Body(), tree, nullptr, nullptr);
    CPageTree::AddHtmlTreeItems(p, tree, p->GetHtmlTreeItem(), nullptr);
    CPageTree::ClearTreeItems(p);
    for (CTreeNode* n = p; n; n = CPageTree::NextInOrder(n, p))
        EXPECT_EQ(n->GetHtmlTreeItem(), nullptr);
}

} // namespace

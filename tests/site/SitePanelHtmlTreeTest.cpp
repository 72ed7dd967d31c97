// The site panel's Html tab over a tree in memory: the refresh after
// edits, run in slices and started over by an edit, the page switch, the
// selection both ways and the Delete key.
#include <gtest/gtest.h>

#include "../view/PageFixture.h"
#include "MemoryTreeControl.h"
#include "model/ElementFactory.h"
#include "site/SitePanelHtmlTree.h"

namespace {

class SitePanelHtmlTreeTest : public PageTest {
protected:
    SitePanelHtmlTreeTest()
    {
        panel.m_activeView = [this]() -> CInputView* { return active; };
        view.Pane().State().m_RebuildHtmlTreeHook = [this](CInputView&) { return panel.RebuildHtmlTree() != 0; };
    }
    // Reads the page, brings the tree up to date at once and opens the
    // page's HTML item (under the root item of the page tree's root).
    void Open(const std::string& body)
    {
        Read(body);
        active = &view;
        ASSERT_EQ(panel.RebuildHtmlTree(), 1);
        ASSERT_EQ(panel.RefreshNow(), CSitePanelDlg::RefreshResult::Done);
        ASSERT_NE(ItemOf(First(TAG_HTML)), nullptr);
        Expand(ItemOf(First(TAG_HTML)));
    }
    CTreeNode* First(int tag, CTreeNode* under = nullptr)
    {
        return doc->GetPageTree()->FindDescendantByTag(tag, under ? under : doc->GetPageTree()->GetRoot());
    }
    TreeItemHandle Root() const { return tree.GetFirstChild(nullptr); }
    TreeItemHandle ItemOf(CTreeNode* node) const
    {
        return CPageTree::HasHtmlTreeItem(node, tree) ? node->GetHtmlTreeItem() : nullptr;
    }
    // A new element of the page.
    std::unique_ptr<CElement> New(int tag)
    {
        TagTableEntry row;
        EXPECT_TRUE(LookupTagRow(AppTagTables(), tag, row));
        return CreateElementOfRow(doc.get(), row);
    }
    // Opens every item above node, top down.
    void ExpandTo(CTreeNode* node)
    {
        std::vector<CTreeNode*> above;
        for (CTreeNode* n = node->GetParent(); n; n = n->GetParent())
            above.insert(above.begin(), n);
        for (CTreeNode* n : above)
            if (TreeItemHandle item = ItemOf(n); item && !tree.IsExpanded(item))
                Expand(item);
    }
    // Expands an item as the user does.
    void Expand(TreeItemHandle item)
    {
        panel.OnItemExpanding(item);
        tree.Expand(item);
    }
    CInputView* active = nullptr;
    CMemoryTreeControl tree;
    CSitePanelDlg panel{tree};
};

TEST_F(SitePanelHtmlTreeTest, FirstRefreshListsOneLevelAheadAndOpensTheRoot)
{
    Open("<p>café</p><p>日本語<b>x</b></p>");
    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(tree.GetItemText(Root()), "Html");
    EXPECT_EQ(tree.GetItemData(Root()), doc->GetPageTree()->GetRoot());
    EXPECT_TRUE(tree.IsExpanded(Root()));
    TreeItemHandle body = ItemOf(Body());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(tree.Labels(body), (std::vector<std::string>{"P", "P"}));
    // The P items are listed, their children not yet.
    EXPECT_EQ(tree.GetFirstChild(tree.GetFirstChild(body)), nullptr);
    Expand(body);
    EXPECT_EQ(tree.Dump(body), "P(Text) P(Text B)");
    EXPECT_EQ(panel.m_nRefreshPending.load(), 0);
}

TEST_F(SitePanelHtmlTreeTest, EditsOnlyAskAndOneRefreshCatchesUp)
{
    Open("<p>café</p><p>two</p><p>three</p>");
    TreeItemHandle body = ItemOf(Body());
    Expand(body);
    TreeItemHandle firstP = tree.GetFirstChild(body);
    const int changes = tree.m_nChanges;
    // Typing: each change of the page only asks for a refresh. (The HR's
    // node may take the deleted P's place in memory.)
    CPageTree* pages = doc->GetPageTree();
    CTreeNode* second = First(TAG_P)->GetNextSibling();
    pages->DeleteNode(second, &view);
    view.SetModified(true);
    pages->InsertAfter(New(TAG_HR), First(TAG_P));
    view.SetModified(true);
    EXPECT_EQ(tree.m_nChanges, changes);
    EXPECT_EQ(panel.m_nRefreshPending.load(), 1);
    EXPECT_EQ(panel.RefreshNow(), CSitePanelDlg::RefreshResult::Done);
    EXPECT_EQ(tree.Labels(body), (std::vector<std::string>{"P", "HR", "P"}));
    // Items of nodes that stayed are kept, not made again.
    EXPECT_EQ(tree.GetFirstChild(body), firstP);
    EXPECT_EQ(tree.Dump(body), "P(Text) HR P(Text)");
}

TEST_F(SitePanelHtmlTreeTest, SwitchingPageRebindsTheRoot)
{
    Open("<p>one</p>");
    TreeItemHandle root = Root();
    CInputView otherView;
    std::unique_ptr<CRazoruDoc> otherDoc = MakeEmptyPage();
    ASSERT_TRUE(ReadPageBytes(*otherDoc, "<html><body><h1>日本語</h1><hr><p>x</p></body></html>"));
    otherDoc->AttachView(&otherView);
    otherView.SetDocument(otherDoc.get());
    active = &otherView;
    ASSERT_EQ(panel.RebuildHtmlTree(), 1);
    ASSERT_EQ(panel.RefreshNow(), CSitePanelDlg::RefreshResult::Done);
    EXPECT_EQ(Root(), root);
    EXPECT_EQ(tree.GetItemData(Root()), otherDoc->GetPageTree()->GetRoot());
    CTreeNode* otherBody = otherDoc->GetPageTree()->FindDescendantByTag(TAG_BODY, otherDoc->GetPageTree()->GetRoot());
    ExpandTo(otherBody);
    ASSERT_NE(ItemOf(otherBody), nullptr);
    EXPECT_EQ(tree.Labels(ItemOf(otherBody)), (std::vector<std::string>{"H1", "HR", "P"}));
    // No page at all: the tree is emptied.
    active = nullptr;
    EXPECT_EQ(panel.RebuildHtmlTree(), 0);
    EXPECT_EQ(tree.Count(), 0u);
    active = &view;
}

TEST_F(SitePanelHtmlTreeTest, SlicesStopByTheirBudgetAndEndWithTheWholeTree)
{
    std::string body;
    for (int i = 0; i < 120; ++i)
        body += "<p>café " + std::to_string(i) + "</p>";
    Open(body);
    Expand(ItemOf(Body()));
    doc->GetPageTree()->InsertAfter(New(TAG_HR), First(TAG_P));
    view.SetModified(true);
    long long now = 0;
    panel.m_clockUs = [&] { return ++now; }; // one microsecond per look at the clock
    int slices = 0;
    CSitePanelDlg::RefreshResult r;
    while ((r = panel.ContinueRefresh(10)) == CSitePanelDlg::RefreshResult::More) {
        ++slices;
        EXPECT_LE(panel.GetLastSliceSteps(), 11);
        ASSERT_LT(slices, 10000);
    }
    EXPECT_EQ(r, CSitePanelDlg::RefreshResult::Done);
    EXPECT_GT(slices, 10);
    const std::string sliced = tree.Dump();
    EXPECT_EQ(tree.Labels(ItemOf(Body())).size(), 121u);
    EXPECT_EQ(tree.Labels(ItemOf(Body()))[1], "HR");
    // A refresh all at once finds nothing more to change.
    const int changes = tree.m_nChanges;
    panel.RebuildHtmlTree();
    panel.RefreshNow();
    EXPECT_EQ(tree.m_nChanges, changes);
    EXPECT_EQ(tree.Dump(), sliced);
}

TEST_F(SitePanelHtmlTreeTest, AnEditMidRefreshStartsItOverAndTheNextRefreshCompletes)
{
    Open("<p>a</p><p>b</p><p>c</p><p>d</p>");
    Expand(ItemOf(Body()));
    // Edit, start the refresh, edit again in the middle of it.
    CPageTree* pages = doc->GetPageTree();
    pages->InsertAfter(New(TAG_HR), First(TAG_P));
    view.SetModified(true);
    long long now = 0;
    panel.m_clockUs = [&] { return ++now; };
    ASSERT_EQ(panel.ContinueRefresh(3), CSitePanelDlg::RefreshResult::More);
    CTreeNode* last = Body()->GetLastChild();
    pages->DeleteNode(last->GetPrevSibling(), &view);
    pages->DeleteNode(last, &view);
    view.SetModified(true);
    EXPECT_EQ(panel.m_nRefreshCancel.load(), 1);
    CSitePanelDlg::RefreshResult r;
    while ((r = panel.ContinueRefresh(3)) == CSitePanelDlg::RefreshResult::More) {
    }
    EXPECT_EQ(r, CSitePanelDlg::RefreshResult::Done);
    EXPECT_EQ(tree.Labels(ItemOf(Body())), (std::vector<std::string>{"P", "HR", "P"}));
}

TEST_F(SitePanelHtmlTreeTest, DeletingALoneBTakesItsFontAndFixedElementsStay)
{
    Open("<p>x<font color=\"red\"><b>日本語</b></font></p><table><tr><td>1</td></tr></table>");
    Expand(ItemOf(Body()));
    CTreeNode* p = First(TAG_P);
    Expand(ItemOf(p));
    CTreeNode* font = First(TAG_FONT);
    Expand(ItemOf(font));
    CTreeNode* b = First(TAG_B);
    ASSERT_NE(ItemOf(b), nullptr);
    tree.SelectItem(ItemOf(b));
    panel.OnDeleteKey();
    EXPECT_EQ(First(TAG_FONT), nullptr);
    EXPECT_EQ(First(TAG_B), nullptr);
    EXPECT_EQ(tree.Labels(ItemOf(p)), (std::vector<std::string>{"Text"}));
    // The deletion asked for no rebuild of its own.
    EXPECT_EQ(panel.m_nRefreshPending.load(), 0);

    // TD, TH, BODY, HEAD and HTML are never deleted from the tree.
    ExpandTo(First(TAG_TD));
    for (CTreeNode* node : {First(TAG_TD), Body(), First(TAG_HEAD), doc->GetPageTree()->GetRoot()}) {
        if (!node)
            continue;
        ASSERT_NE(ItemOf(node), nullptr) << node->GetElement()->GetTagName();
        tree.SelectItem(ItemOf(node));
        panel.OnDeleteKey();
        EXPECT_NE(ItemOf(node), nullptr) << node->GetElement()->GetTagName();
    }
    EXPECT_NE(First(TAG_TD), nullptr);
}

TEST_F(SitePanelHtmlTreeTest, SelectionFollowsBothWays)
{
    Open("<p>café<b>bold</b></p><p>two</p>");
    Expand(ItemOf(Body()));
    CTreeNode* second = First(TAG_P)->GetNextSibling();
    // Tree to page: the item's whole subtree is selected.
    panel.OnSelectionChanged(ItemOf(second));
    EXPECT_TRUE(second->GetElement()->IsSelected());
    EXPECT_TRUE(second->GetFirstChild()->GetElement()->IsSelected());
    EXPECT_FALSE(First(TAG_B)->GetElement()->IsSelected());
    // The Html item of the main page clears the page's selection.
    panel.OnSelectionChanged(Root());
    EXPECT_FALSE(second->GetElement()->IsSelected());
    EXPECT_FALSE(second->GetFirstChild()->GetElement()->IsSelected());

    // Page to tree: the item of the selected current element; an element
    // without an item selects the item above the nearest listed one.
    CTreeNode* boldText = First(TAG_B)->GetFirstChild();
    boldText->GetElement()->SelectWhole(1);
    view.SetCurrentElement(boldText->GetElement(), false);
    panel.SyncHtmlTreeSelection(&view);
    EXPECT_EQ(tree.GetSelection(), ItemOf(First(TAG_P)));
    Expand(ItemOf(First(TAG_P)));
    panel.SyncHtmlTreeSelection(&view);
    EXPECT_EQ(tree.GetSelection(), ItemOf(boldText));
    // Nothing while a refresh is pending.
    tree.SelectItem(nullptr);
    view.SetModified(true);
    panel.SyncHtmlTreeSelection(&view);
    EXPECT_EQ(tree.GetSelection(), nullptr);
}

} // namespace

// The site panel's Html and Group tabs over a tree in memory: the refresh
// after edits, run in slices and started over by an edit, the page switch,
// the selection both ways, the Delete key, the Group tab's listing, and
// what a double-click, a right-click and a drag do.
#include <gtest/gtest.h>

#include "../view/PageFixture.h"
#include "MemoryTreeControl.h"
#include "platform/ContextMenu.h"
#include "platform/DragDrop.h"
#include "model/ElementFactory.h"
#include "site/SitePanelHtmlTree.h"
#include "site/SitePanelTabs.h"
#include "util/CommandIds.h"
#include "view/ViewDragDrop.h"

namespace {

// A menu as one line: "&Copy|-|&Image{&Image Properties|...}".
std::string Flatten(const std::vector<ContextMenuItem>& items)
{
    std::string out;
    for (const ContextMenuItem& item : items) {
        if (!out.empty())
            out += "|";
        if (item.separator)
            out += "-";
        else if (item.IsSubmenu())
            out += item.text + "{" + Flatten(item.submenu) + "}";
        else
            out += item.text;
    }
    return out;
}

class RecordingMenuHost : public IContextMenuHost {
public:
    RecordingMenuHost() : m_previous(SetContextMenuHost(this)) {}
    ~RecordingMenuHost() override { SetContextMenuHost(m_previous); }
    void ShowContextMenu(const ContextMenuModel& menu, CPoint) override
    {
        shown.push_back(Flatten(menu.Items()));
    }
    std::vector<std::string> shown;

private:
    IContextMenuHost* m_previous;
};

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
    // Reads the page and lists it on the Group tab at once.
    void OpenGroups(const std::string& body)
    {
        Read(body);
        active = &view;
        panel.SelectTab(kTabGroup, false);
        ASSERT_EQ(panel.m_nRefreshPending.load(), 1);
        ASSERT_EQ(panel.RefreshNow(), CSitePanelDlg::RefreshResult::Done);
        ASSERT_NE(Root(), nullptr);
    }
    // The items of the Group tab's group with the caption.
    TreeItemHandle Group(const std::string& caption) const { return tree.Find(Root(), caption); }
    // Elements of the page selected now, by tag name.
    std::vector<std::string> SelectedTags()
    {
        std::vector<std::string> out;
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot()))
            if (e->IsSelected())
                out.push_back(e->GetTagCode() == TAG_TEXT ? "Text" : e->GetTagName());
        return out;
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

namespace {

TEST_F(SitePanelHtmlTreeTest, TheGroupTabListsEachKindFlatUnderItsFirstGroup)
{
    struct Case {
        const char* body;
        const char* groups;
        const char* why;
    };
    const Case cases[] = {
        {"<a href=\"a.htm\"><img src=\"p.gif\"></a>", "Image Group(IMG) Hyperlink Group(A)",
         "a picture inside a link is listed as a picture, the link as a link"},
        {"<p>café 日本語</p><hr>", "", "a group without elements is not shown"},
        {"<a href=\"a.htm\">x<script>a=1</script></a><p><script>b=2</script></p>",
         "Hyperlink Group(A) Script Group(Script)",
         "a script inside a link goes with the link; SCRIPT reads \"Script\""},
        {"<img src=\"1.gif\"><p>t<b><img src=\"2.gif\"></b></p><applet code=\"A.class\"></applet>",
         "Image Group(IMG IMG) Applet Group(APPLET)", "flat, in page order, however deep"},
    };
    for (const Case& c : cases) {
        OpenGroups(c.body);
        EXPECT_EQ(tree.GetItemText(Root()), "Html") << c.why;
        EXPECT_EQ(tree.Dump(Root()), c.groups) << c.why;
        // The tree is the listing the page gives.
        const HtmlGroupLists lists = CollectHtmlGroups(doc->GetPageTree()->GetRoot());
        for (int g = 0; g < kHtmlGroupCount; ++g) {
            const std::vector<CTreeNode*>& nodes = lists[static_cast<size_t>(g)];
            TreeItemHandle group = Group(HtmlGroups()[static_cast<size_t>(g)].caption);
            ASSERT_EQ(group != nullptr, !nodes.empty()) << c.why;
            TreeItemHandle item = group ? tree.GetFirstChild(group) : nullptr;
            for (CTreeNode* node : nodes) {
                ASSERT_NE(item, nullptr) << c.why;
                EXPECT_EQ(tree.GetItemData(item), node) << c.why;
                EXPECT_EQ(node->GetHtmlTreeItem(), item) << c.why;
                item = tree.GetNextSibling(item);
            }
        }
    }
}

TEST_F(SitePanelHtmlTreeTest, TheGroupTabFollowsEditsAndKeepsWhatStayed)
{
    OpenGroups("<a href=\"a.htm\"><img src=\"p.gif\"></a><p>text</p>");
    Expand(Root());
    Expand(Group("Image Group"));
    TreeItemHandle link = tree.GetFirstChild(Group("Hyperlink Group"));
    ASSERT_NE(link, nullptr);
    // An edit that adds no picture, link or script changes nothing in the
    // tree, and what was opened stays open.
    CPageTree* pages = doc->GetPageTree();
    pages->InsertAfter(New(TAG_HR), First(TAG_P));
    view.SetModified(true);
    const int changes = tree.m_nChanges;
    ASSERT_EQ(panel.RefreshNow(), CSitePanelDlg::RefreshResult::Done);
    EXPECT_EQ(tree.m_nChanges, changes);
    EXPECT_TRUE(tree.IsExpanded(Root()));
    EXPECT_TRUE(tree.IsExpanded(Group("Image Group")));
    // The last picture goes: its group goes with it.
    pages->DeleteNode(First(TAG_IMG), &view);
    view.SetModified(true);
    ASSERT_EQ(panel.RefreshNow(), CSitePanelDlg::RefreshResult::Done);
    EXPECT_EQ(tree.Dump(Root()), "Hyperlink Group(A)");
    // A new picture brings the group back, before the links; the link's
    // item is the one it had.
    pages->InsertAfter(New(TAG_IMG), First(TAG_P));
    view.SetModified(true);
    ASSERT_EQ(panel.RefreshNow(), CSitePanelDlg::RefreshResult::Done);
    EXPECT_EQ(tree.Dump(Root()), "Image Group(IMG) Hyperlink Group(A)");
    EXPECT_EQ(tree.GetFirstChild(Group("Hyperlink Group")), link);
    EXPECT_TRUE(tree.IsExpanded(Root()));

    // Back on the Html tab the element tree is listed again.
    panel.SelectTab(kTabHtml, false);
    ASSERT_EQ(panel.RefreshNow(), CSitePanelDlg::RefreshResult::Done);
    ExpandTo(First(TAG_IMG));
    ASSERT_NE(ItemOf(Body()), nullptr);
    EXPECT_EQ(tree.Labels(ItemOf(Body())), (std::vector<std::string>{"A", "P", "IMG", "HR"}));
    EXPECT_EQ(tree.Find(Root(), "Image Group"), nullptr);
}

TEST_F(SitePanelHtmlTreeTest, TheGroupTabListsAnotherPageAnew)
{
    OpenGroups("<a href=\"a.htm\">a</a><a href=\"b.htm\">b</a>");
    Expand(Root());
    CInputView otherView;
    std::unique_ptr<CRazoruDoc> otherDoc = MakeEmptyPage();
    ASSERT_TRUE(ReadPageBytes(*otherDoc, "<html><body><p><img src=\"x.gif\">日本語</p></body></html>"));
    otherDoc->AttachView(&otherView);
    otherView.SetDocument(otherDoc.get());
    active = &otherView;
    ASSERT_EQ(panel.RebuildHtmlTree(), 1);
    ASSERT_EQ(panel.RefreshNow(), CSitePanelDlg::RefreshResult::Done);
    EXPECT_EQ(tree.GetItemData(Root()), otherDoc->GetPageTree()->GetRoot());
    EXPECT_EQ(tree.Dump(Root()), "Image Group(IMG)");
    EXPECT_EQ(tree.GetItemData(tree.GetFirstChild(Group("Image Group"))),
              otherDoc->GetPageTree()->FindDescendantByTag(TAG_IMG, otherDoc->GetPageTree()->GetRoot()));
    EXPECT_FALSE(tree.IsExpanded(Root()));
    active = &view;
}

TEST_F(SitePanelHtmlTreeTest, TheGroupTabSelectsBothWaysByTheElementsOwnItem)
{
    OpenGroups("<p>before <a href=\"a.htm\">link</a></p><img src=\"p.gif\">");
    TreeItemHandle img = tree.GetFirstChild(Group("Image Group"));
    ASSERT_NE(img, nullptr);
    panel.OnSelectionChanged(img);
    EXPECT_EQ(SelectedTags(), (std::vector<std::string>{"IMG"}));
    // A text run has no item on this tab: the tree keeps its selection
    // (the Html tab would choose an item above it).
    tree.SelectItem(img);
    CTreeNode* text = First(TAG_P)->GetFirstChild();
    text->GetElement()->SelectWhole(1);
    view.SetCurrentElement(text->GetElement(), false);
    panel.SyncHtmlTreeSelection(&view);
    EXPECT_EQ(tree.GetSelection(), img);
    CTreeNode* link = First(TAG_A);
    link->GetElement()->SelectWhole(1);
    view.SetCurrentElement(link->GetElement(), false);
    panel.SyncHtmlTreeSelection(&view);
    EXPECT_EQ(tree.GetSelection(), tree.GetFirstChild(Group("Hyperlink Group")));
    // Expanding lists nothing below a group's item.
    Expand(tree.GetSelection());
    EXPECT_EQ(tree.GetFirstChild(tree.GetSelection()), nullptr);
}

TEST_F(SitePanelHtmlTreeTest, DeletingFromTheGroupTabTakesTheItemsOfWhatWasInside)
{
    // The picture is the first link's only content: deleting the picture
    // takes the link too, and deleting the link takes the picture inside
    // it. Either way no item is left naming a deleted element, and the
    // emptied Image Group goes.
    for (const char* group : {"Image Group", "Hyperlink Group"}) {
        OpenGroups("<p>x<a href=\"a.htm\"><img src=\"p.gif\"></a></p><p>y<a href=\"b.htm\">b</a></p>");
        tree.SelectItem(tree.GetFirstChild(Group(group)));
        panel.OnDeleteKey();
        EXPECT_EQ(First(TAG_IMG), nullptr) << group;
        EXPECT_EQ(tree.Dump(Root()), "Hyperlink Group(A)") << group;
        // The item left stands for the page's other link: choosing it works.
        TreeItemHandle left = tree.GetFirstChild(Group("Hyperlink Group"));
        ASSERT_NE(left, nullptr) << group;
        EXPECT_EQ(tree.GetItemData(left), First(TAG_A)) << group;
        panel.OnSelectionChanged(left);
        EXPECT_TRUE(First(TAG_A)->GetElement()->IsSelected()) << group;
    }
}

TEST_F(SitePanelHtmlTreeTest, DoubleClickOpensTheLoneElementsPropertiesOrTheLinksDialog)
{
    std::vector<CElement*> shown;
    std::vector<int> commands;
    panel.m_showProperties = [&](CInputView&, CElement* e) { shown.push_back(e); };
    panel.m_postViewCommand = [&](CInputView&, int command) { commands.push_back(command); };
    Open("<p>x<img src=\"p.gif\"><a href=\"a.htm\">link</a></p><hr>");
    ExpandTo(First(TAG_IMG));
    struct Case {
        CTreeNode* node;
        CElement* properties; // the dialog run, or none
        int command;          // the command posted, or none
        const char* why;
    };
    const Case cases[] = {
        {First(TAG_IMG), First(TAG_IMG)->GetElement(), 0, "a picture alone is the selection"},
        {First(TAG_HR), First(TAG_HR)->GetElement(), 0, "so is a line"},
        {First(TAG_P)->GetFirstChild(), First(TAG_P)->GetFirstChild()->GetElement(), 0, "a text run"},
        {First(TAG_A), nullptr, ID_HYPERLINK, "a link holds its text: the Hyperlink dialog"},
        {First(TAG_P), nullptr, 0, "a paragraph with content: nothing"},
    };
    for (const Case& c : cases) {
        shown.clear();
        commands.clear();
        // Another element was chosen last: the double-click chooses its own.
        panel.OnSelectionChanged(ItemOf(First(TAG_HR)));
        panel.OnDoubleClick(ItemOf(c.node));
        EXPECT_EQ(shown, c.properties ? std::vector<CElement*>{c.properties} : std::vector<CElement*>{})
            << c.why;
        EXPECT_EQ(commands, c.command ? std::vector<int>{c.command} : std::vector<int>{}) << c.why;
        EXPECT_EQ(tree.GetSelection(), ItemOf(c.node)) << c.why;
    }
    // Not while the tree is behind the page.
    shown.clear();
    view.SetModified(true);
    panel.OnDoubleClick(ItemOf(First(TAG_IMG)));
    EXPECT_TRUE(shown.empty());
    // A group's item has no element.
    panel.RefreshNow();
    OpenGroups("<img src=\"p.gif\">");
    panel.OnSelectionChanged(tree.GetFirstChild(Group("Image Group")));
    panel.OnDoubleClick(Group("Image Group"));
    EXPECT_TRUE(shown.empty());
    panel.OnDoubleClick(tree.GetFirstChild(Group("Image Group")));
    EXPECT_EQ(shown, std::vector<CElement*>{First(TAG_IMG)->GetElement()});
}

TEST_F(SitePanelHtmlTreeTest, RightClickShowsThePagesMenuForTheItemsElement)
{
    RecordingMenuHost menus;
    Open("<p>café <a href=\"a.htm\">link</a><img src=\"p.gif\"></p>");
    ExpandTo(First(TAG_IMG));
    panel.OnSelectionChanged(ItemOf(First(TAG_P)));
    // The item right-clicked is chosen first, in the tree and in the page.
    panel.OnContextMenu(ItemOf(First(TAG_IMG)), CPoint(10, 10));
    EXPECT_EQ(tree.GetSelection(), ItemOf(First(TAG_IMG)));
    EXPECT_EQ(SelectedTags(), (std::vector<std::string>{"IMG"}));
    EXPECT_EQ(view.GetCurrentElement(), First(TAG_IMG)->GetElement());
    ASSERT_EQ(menus.shown.size(), 1u);
    // The menu the page shows for a right-click on its selected picture.
    EXPECT_EQ(menus.shown[0],
              Flatten(doc->BuildContextMenu(First(TAG_IMG)->GetElement(), &view, true).Items()));
    EXPECT_NE(menus.shown[0].find("&Image{&Image Properties|"), std::string::npos);
    // A link's menu offers its dialog first.
    panel.OnContextMenu(ItemOf(First(TAG_A)), CPoint(10, 10));
    ASSERT_EQ(menus.shown.size(), 2u);
    EXPECT_EQ(menus.shown[1],
              Flatten(doc->BuildContextMenu(First(TAG_A)->GetElement(), &view, true).Items()));
    EXPECT_EQ(menus.shown[1].rfind("&Hyperlink|", 0), 0u);
    // The main page's Html item selects nothing: the page's own menu.
    panel.OnContextMenu(Root(), CPoint(10, 10));
    ASSERT_EQ(menus.shown.size(), 3u);
    EXPECT_EQ(menus.shown[2], Flatten(doc->BuildContextMenu(nullptr, &view, false).Items()));
    // Nothing while the tree is behind the page, nor on a group's item.
    view.SetModified(true);
    panel.OnContextMenu(ItemOf(First(TAG_IMG)), CPoint(10, 10));
    panel.RefreshNow();
    OpenGroups("<img src=\"p.gif\">");
    panel.OnContextMenu(Group("Image Group"), CPoint(10, 10));
    EXPECT_EQ(menus.shown.size(), 3u);
}

TEST_F(SitePanelHtmlTreeTest, ADragCarriesTheItemsElementAsTheSelectionDragDoes)
{
    Open("<p>café <b>bold</b></p><p>日本語</p>");
    ExpandTo(First(TAG_B));
    // The selection was elsewhere: the dragged item's element goes.
    panel.OnSelectionChanged(ItemOf(First(TAG_P)->GetNextSibling()));
    ASSERT_EQ(panel.OnBeginDrag(ItemOf(First(TAG_B))), &view);
    DragOffer offer;
    ASSERT_TRUE(view.DragDrop().BeginSelectionDrag(offer));
    EXPECT_EQ(CViewDragDrop::s_pDragSourceView, &view);
    EXPECT_NE(offer.html.find("bold"), std::string::npos);
    EXPECT_EQ(offer.html.find("日本語"), std::string::npos);
    EXPECT_EQ(offer.html.find("café"), std::string::npos);
    EXPECT_EQ(offer.plainText, "bold");
    view.DragDrop().EndSelectionDrag();
    EXPECT_EQ(CViewDragDrop::s_pDragSourceView, nullptr);
    // The main page's Html item leaves nothing to drag.
    EXPECT_EQ(panel.OnBeginDrag(Root()), nullptr);
}

} // namespace

// The site panel's Html tree in the real main window: the Group tab's
// listing, a double-click on a picture running its property dialog, the
// right-click menu, the drag's data, and the page command that shows the
// panel.
#include <gtest/gtest.h>

#include <cstring>

#include <wx/dataobj.h>
#include <wx/treectrl.h>

#include "PageFrameFixture.h"
#include "commands/ImagePropertiesDlg.h"
#include "model/PageTree.h"
#include "platform/ContextMenu.h"
#include "platform/ScriptedDialogs.h"
#include "platform/StringTable.h"
#include "shell/BarLayout.h"
#include "shell/gui/HtmlTreeMouse.h"
#include "shell/gui/HtmlTreePanel.h"
#include "shell/gui/MainFrameBars.h"
#include "site/SitePanelTabs.h"
#include "site/gui/WxTreeControl.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"

namespace {

// Plays a user's moves on the site panel's tree against a small page holding a picture in a link
// and a rule. The fixture writes the page, makes the panel, opens the page and fills the tree, in
// that order; a test then finds an element's node, turns it into a tree item and sends that item
// an event or asks for its drag data. Results are read on both sides, in the tree and as the
// selection in the page. The recorder takes the place of the context menu host, so a right-click
// leaves a list of texts to compare.
class MenuRecorder : public IContextMenuHost {
public:
    // Installing returns the host that was there, which the destructor puts back; recorders must
    // therefore end in the reverse order of their making.
    MenuRecorder() : m_previous(SetContextMenuHost(this)) {}
    ~MenuRecorder() override { SetContextMenuHost(m_previous); }
    void ShowContextMenu(const ContextMenuModel& menu, CPoint) override
    {
        // One list per menu shown, so a test can check how many menus came up as well as the order
        // of their items.
        std::vector<std::string> texts;
        for (const ContextMenuItem& item : menu.Items())
            texts.push_back(item.separator ? "-" : item.text);
        shown.push_back(texts);
    }
    std::vector<std::vector<std::string>> shown;

private:
    IContextMenuHost* m_previous;
};

class HtmlTreeMouseTest : public PageFrameTest {
protected:
    void SetUp() override
    {
        // The unnamed stream closes at the end of the statement, so the page is complete on disk
        // before it is opened below.
        std::ofstream(root / "page.htm")
            << "<HTML><BODY><P>café <A HREF=\"a.htm\"><IMG SRC=\"pic.png\" WIDTH=40 "
               "HEIGHT=30></A></P><HR></BODY></HTML>";
        panel = static_cast<CHtmlTreePanel*>(parent->CreateHtmlTreePanel());
        panel->SetSize(300, 400);
        doc = Open(root / "page.htm");
        // A fatal failure in SetUp keeps the test body from running, so the tests use the page and
        // its view without asking again.
        ASSERT_NE(doc, nullptr);
        Idle();
        ASSERT_NE(parent->ActiveView(), nullptr);
        wxYield();
        Idle();
        panel->ShowTab(kTabHtml);
        panel->RefreshNow();
    }
    // Looks by tag alone, which is enough because the page holds just one element of each tag the
    // tests ask for.
    CTreeNode* Find(int tag)
    {
        CPageTree* pages = parent->ActiveView()->GetDocument()->GetPageTree();
        return pages->FindDescendantByTag(tag, pages->GetRoot());
    }
    // The item of node on the Html tab, its branch opened as a user does.
    TreeItemHandle OpenItemOf(CTreeNode* node)
    {
        // Inserting at the front puts the outermost ancestor first: for the picture, the link
        // comes last. Each handle is read only after the branches above it were opened, so an item
        // made by that opening is found too.
        std::vector<CTreeNode*> above;
        for (CTreeNode* n = node->GetParent(); n; n = n->GetParent())
            above.insert(above.begin(), n);
        CWxTreeControl& t = panel->GetTree();
        for (CTreeNode* n : above)
            if (TreeItemHandle item = n->GetHtmlTreeItem(); item && t.ItemExists(item))
                panel->GetTreeCtrl()->Expand(t.IdOf(item));
        TreeItemHandle item = node->GetHtmlTreeItem();
        // The handle counts only if the tree still has it and its data points back to the node; a
        // stale one gives null.
        return item && t.ItemExists(item) && t.GetItemData(item) == node ? item : nullptr;
    }
    TreeItemHandle Child(TreeItemHandle parentItem, const std::string& label)
    {
        CWxTreeControl& t = panel->GetTree();
        for (TreeItemHandle h = t.GetFirstChild(parentItem); h; h = t.GetNextSibling(h))
            if (t.GetItemText(h) == label)
                return h;
        return nullptr;
    }
    // A tree event on item as the toolkit sends it.
    void Send(wxEventType type, TreeItemHandle item)
    {
        wxTreeCtrl* ctrl = panel->GetTreeCtrl();
        wxTreeEvent event(type, ctrl, panel->GetTree().IdOf(item));
        // A fixed spot, not the item's own place; the handler learns the item from the event.
        event.SetPoint(wxPoint(5, 5));
        ctrl->GetEventHandler()->ProcessEvent(event);
    }

    CHtmlTreePanel* panel = nullptr;
    CPageDocument* doc = nullptr;
};

TEST_F(HtmlTreeMouseTest, TheGroupTabListsThePictureInTheLinkAndTheLink)
{
    panel->ShowTab(kTabGroup);
    panel->RefreshNow();
    CWxTreeControl& t = panel->GetTree();
    TreeItemHandle rootItem = t.GetFirstChild(nullptr);
    ASSERT_NE(rootItem, nullptr);
    EXPECT_EQ(t.GetItemText(rootItem), "Html");
    std::vector<std::string> groups;
    // Pairs a group's label with that of its first child, as in "Image Group:IMG"; further
    // children would go unnoticed.
    for (TreeItemHandle h = t.GetFirstChild(rootItem); h; h = t.GetNextSibling(h))
        groups.push_back(t.GetItemText(h) + ":" + t.GetItemText(t.GetFirstChild(h)));
    EXPECT_EQ(groups, (std::vector<std::string>{"Image Group:IMG", "Hyperlink Group:A"}));
    // Choosing the picture's item selects it in the page.
    TreeItemHandle img = t.GetFirstChild(Child(rootItem, "Image Group"));
    panel->GetTreeCtrl()->Expand(t.IdOf(rootItem));
    // SelectItem raises the control's own selection event, so none is sent by hand.
    panel->GetTreeCtrl()->SelectItem(t.IdOf(img));
    EXPECT_TRUE(Find(TAG_IMG)->GetElement()->IsSelected());
    EXPECT_FALSE(Find(TAG_A)->GetElement()->IsSelected());
}

TEST_F(HtmlTreeMouseTest, DoubleClickOnThePictureRunsItsPropertyDialog)
{
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
    TreeItemHandle img = OpenItemOf(Find(TAG_IMG));
    ASSERT_NE(img, nullptr);
    panel->GetTreeCtrl()->SelectItem(panel->GetTree().IdOf(img));
    // Set before the event, since the dialog runs inside Send; cancelling it leaves the page
    // alone.
    dialogs.Expect(CImagePropertiesDlg::IDD, {{{}, IDCANCEL}});
    Send(wxEVT_TREE_ITEM_ACTIVATED, img);
    EXPECT_EQ(dialogs.Check(), "");
}

TEST_F(HtmlTreeMouseTest, RightClickShowsThePagesMenuForTheItemsElement)
{
    MenuRecorder menus;
    TreeItemHandle link = OpenItemOf(Find(TAG_A));
    ASSERT_NE(link, nullptr);
    Send(wxEVT_TREE_ITEM_MENU, link);
    ASSERT_EQ(menus.shown.size(), 1u);
    // The menu of a selection in the page: a link's dialog first.
    ASSERT_GE(menus.shown[0].size(), 2u);
    EXPECT_EQ(menus.shown[0][0], "&Save");
    EXPECT_EQ(menus.shown[0][1], "&Hyperlink");
    EXPECT_TRUE(Find(TAG_A)->GetElement()->IsSelected());
    EXPECT_EQ(panel->GetTree().GetSelection(), link);
}

TEST_F(HtmlTreeMouseTest, ADragOffersTheItemsElementInThePagesFormat)
{
    TreeItemHandle hr = OpenItemOf(Find(TAG_HR));
    ASSERT_NE(hr, nullptr);
    CInputView* view = nullptr;
    std::unique_ptr<wxDataObjectComposite> data = panel->GetHtmlMouse().BeginDrag(hr, &view);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(view, parent->ActiveView());
    wxDataFormat htmlFormat;
    htmlFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_FORMAT)));
    const size_t size = data->GetDataSize(htmlFormat);
    std::string html(size, '\0');
    ASSERT_TRUE(data->GetDataHere(htmlFormat, html.data()));
    CHtmlTreeMouse::EndDrag(*view);
    // The data may be longer than the text, so it is cut at the first zero byte: "<hr>" and a
    // zero, 5 bytes, become 4 characters.
    html.resize(std::strlen(html.c_str()));
    EXPECT_EQ(html, "<hr>");
}

TEST_F(HtmlTreeMouseTest, ThePageCommandShowsThePanelAndRebuildsItsTree)
{
    parent->GetBars().ShowBar(kHtmlTreePanelId, false);
    ASSERT_FALSE(parent->GetBars().IsBarShown(kHtmlTreePanelId));
    // Cleared so that the 1 read below can come only from the command.
    panel->GetSitePanel().m_nRefreshPending = 0;
    Command(ID_SHOW_SITE_PANEL);
    EXPECT_TRUE(parent->GetBars().IsBarShown(kHtmlTreePanelId));
    EXPECT_EQ(panel->GetSitePanel().m_nRefreshPending.load(), 1);
}

} // namespace

// The Html Tree and Inventory panels in the real main window: a page with a
// picture, text and an EMBED whose file is missing.
#include <gtest/gtest.h>

#include <wx/image.h>

#include "PageFrameFixture.h"
#include "shell/gui/HtmlTreePanel.h"
#include "shell/gui/InventoryPanel.h"
#include "site/gui/WxTreeControl.h"

namespace {

// Gives the tests a page with known content and the two panels that show it. SetUp writes the
// picture and the page, makes the panels, opens the page and runs events and idle time before it
// refreshes the tree. The tests then compare the panels with the page, click in its window or
// delete an element, and find tree items by their texts through Labels and Child. A failed ASSERT
// in SetUp keeps the test body from running, so the bodies can use the pointers unchecked.
class PanelsTest : public PageFrameTest {
protected:
    void SetUp() override
    {
        // The handler list belongs to wxImage and outlives a single test, so the handler is added
        // only if missing. SaveFile below needs it.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage picture(40, 30);
        picture.SetRGB(wxRect(0, 0, 40, 30), 200, 30, 30);
        ASSERT_TRUE(picture.SaveFile((root / "pic.png").string(), wxBITMAP_TYPE_PNG));
        std::ofstream(root / "page.htm") << "<HTML><BODY><P><IMG SRC=\"pic.png\" WIDTH=40 HEIGHT=30>café</P>"
                                            "<P>日本語</P><EMBED SRC=\"missing.mid\"></BODY></HTML>";
        tree = static_cast<CHtmlTreePanel*>(parent->CreateHtmlTreePanel());
        inventory = static_cast<CInventoryPanel*>(parent->CreateInventoryPanel());
        tree->SetSize(200, 300);
        inventory->SetSize(600, 150);
        doc = Open(root / "page.htm");
        ASSERT_NE(doc, nullptr);
        Idle();
        ASSERT_NE(parent->ActiveView(), nullptr);
        wxYield();
        Idle();
        // Brings the tree up to date at once instead of waiting for the rest time that follows an
        // edit.
        tree->RefreshNow();
    }
    // Lists direct children only, in the order shown. A null parent stands for the top level, and
    // an item without children gives an empty list.
    std::vector<std::string> Labels(TreeItemHandle parentItem)
    {
        std::vector<std::string> out;
        CWxTreeControl& t = tree->GetTree();
        for (TreeItemHandle h = t.GetFirstChild(parentItem); h; h = t.GetNextSibling(h))
            out.push_back(t.GetItemText(h));
        return out;
    }
    // Returns the first child with this text, so of the page's two P items the earlier one, or
    // null if there is none.
    TreeItemHandle Child(TreeItemHandle parentItem, const std::string& label)
    {
        CWxTreeControl& t = tree->GetTree();
        for (TreeItemHandle h = t.GetFirstChild(parentItem); h; h = t.GetNextSibling(h))
            if (t.GetItemText(h) == label)
                return h;
        return nullptr;
    }

    CHtmlTreePanel* tree = nullptr;
    CInventoryPanel* inventory = nullptr;
    CPageDocument* doc = nullptr;
};

TEST_F(PanelsTest, TreeAndInventoryShowThePage)
{
    CWxTreeControl& t = tree->GetTree();
    EXPECT_EQ(Labels(nullptr), (std::vector<std::string>{"Html"}));
    TreeItemHandle html = t.GetFirstChild(nullptr);
    EXPECT_TRUE(t.IsExpanded(html));
    TreeItemHandle body = Child(html, "BODY");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Labels(body), (std::vector<std::string>{"P", "P", "EMBED"}));
    tree->GetTreeCtrl()->Expand(t.IdOf(body));
    EXPECT_EQ(Labels(t.GetFirstChild(body)), (std::vector<std::string>{"IMG", "Text"}));

    wxListCtrl* list = inventory->GetPageList();
    // Only elements that refer to a file get a row: IMG and EMBED, but not the paragraphs or their
    // text.
    ASSERT_EQ(list->GetItemCount(), 2);
    // Rows in name order: the missing EMBED's "missing.mid", then the picture.
    EXPECT_EQ(list->GetItemText(0, 0), "missing.mid");
    EXPECT_EQ(list->GetItemText(0, 2), "0");
    // The check mark stands for a missing file, so it is set here and clear for pic.png.
    EXPECT_TRUE(list->IsItemChecked(0));
    EXPECT_EQ(list->GetItemText(1, 0), "pic.png");
    // The size is taken from the disk because the length of the PNG depends on the encoder.
    EXPECT_EQ(list->GetItemText(1, 2), wxString::Format("%d", static_cast<int>(fs::file_size(root / "pic.png"))));
    EXPECT_EQ(list->GetItemText(1, 3), "Image");
    EXPECT_EQ(list->GetItemText(1, 5), "Local");
    EXPECT_FALSE(list->IsItemChecked(1));
}

TEST_F(PanelsTest, AClickInThePageSelectsTheMatchingItem)
{
    CWxTreeControl& t = tree->GetTree();
    TreeItemHandle body = Child(t.GetFirstChild(nullptr), "BODY");
    ASSERT_NE(body, nullptr);
    tree->GetTreeCtrl()->Expand(t.IdOf(body));
    TreeItemHandle img = Child(t.GetFirstChild(body), "IMG");
    ASSERT_NE(img, nullptr);

    auto* window = dynamic_cast<CInputViewWindow*>(parent->ActiveView()->m_screen.m_pWindowLink);
    ASSERT_NE(window, nullptr);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        // The picture comes first on the page and is 40 by 30, so (25, 25) hits it as long as the
        // page margins are below 25.
        event.SetPosition(wxPoint(25, 25));
        event.SetLeftDown(type == wxEVT_LEFT_DOWN);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // The selection is read only after waiting events and idle work have run, as the tree need not
    // follow the click at once.
    wxYield();
    Idle();
    EXPECT_EQ(t.GetSelection(), img);
}

TEST_F(PanelsTest, AnEditShowsInTheTreeOnceTheInputRests)
{
    app.m_bIdleRefreshOn = 1;
    CInputView* view = parent->ActiveView();
    CPageTree* pages = view->GetDocument()->GetPageTree();
    CTreeNode* embed = pages->FindDescendantByTag(TAG_EMBED, pages->GetRoot());
    ASSERT_NE(embed, nullptr);
    // Deleting the node changes the page tree only; the refresh is expected to be pending once
    // SetModified has reported the edit.
    pages->DeleteNode(embed, view);
    view->SetModified(true);
    CSitePanelDlg& site = tree->GetSitePanel();
    EXPECT_EQ(site.m_nRefreshPending.load(), 1);
    // The timer runs the refresh on its own after the rest time.
    const wxLongLong until = wxGetLocalTimeMillis() + 5000;
    // Yielding lets the timer's event be handled. The 5 second limit ends the loop if no refresh
    // comes, and the next check then fails.
    while (site.m_nRefreshPending.load() && wxGetLocalTimeMillis() < until) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_EQ(site.m_nRefreshPending.load(), 0);
    EXPECT_GE(tree->GetSliceCount(), 1);
    // BODY is looked up again because the refresh may have replaced the tree's items.
    TreeItemHandle body = Child(tree->GetTree().GetFirstChild(nullptr), "BODY");
    EXPECT_EQ(Labels(body), (std::vector<std::string>{"P", "P"}));
    doc->Modify(false);
}

} // namespace

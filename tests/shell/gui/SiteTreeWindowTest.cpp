// The Site tab in the real main window: Open Site's hook fills it from the
// main window's site folder and the report fills the Inventory's list; a
// file dragged from it drops into the page as a link or a picture; a
// rename through label editing moves the file and keeps the page's picture
// link whole; a folder that went is forgotten.
#include <gtest/gtest.h>

#include <wx/dataobj.h>

#include "PageFrameFixture.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "platform/DragDrop.h"
#include "platform/StringTable.h"
#include "shell/InventoryList.h"
#include "shell/gui/AppOpenPages.h"
#include "shell/gui/HtmlTreePanel.h"
#include "shell/gui/InventoryPanel.h"
#include "site/SitePanelTabs.h"
#include "site/gui/SiteFileTreeWindow.h"
#include "site/gui/WxTreeControl.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/ViewDragDrop.h"

namespace {

// Builds a small site on disk, opens its page in the main window and works the panel's site tree
// as a user would: filling it, dragging files out and renaming one. The tests set the main
// window's site folder before calling ShowSiteTree, because the tree is filled from that folder.
// Results are read from the tree's labels, the disk and the open document's page tree, after
// Settle where work was posted.
class SiteTreeWindowTest : public PageFrameTest {
protected:
    void SetUp() override
    {
        site = root / "site";
        // Makes site and pics in one call, ahead of the files, since an ofstream creates no folder
        // and would fail silently.
        fs::create_directories(site / "pics");
        std::ofstream(site / "pics" / "logo.gif") << "GIF89a";
        std::ofstream(site / "notes.txt") << "notes";
        std::ofstream(site / "index.htm")
            << "<HTML><BODY><P>Hello</P><IMG SRC=\"pics/logo.gif\"></BODY></HTML>";
        panel = static_cast<CHtmlTreePanel*>(parent->CreateHtmlTreePanel());
        panel->SetSize(300, 400);
        doc = Open(site / "index.htm");
        ASSERT_NE(doc, nullptr);
        Idle();
        ASSERT_NE(parent->ActiveView(), nullptr);
    }
    void TearDown() override
    {
        parent->ActiveView()->SetModified(false);
        doc->Modify(false);
    }
    CWxTreeControl& Tree() { return panel->GetSiteTree(); }
    // Posted events and calls run, then idle time.
    static void Settle()
    {
        wxTheApp->ProcessPendingEvents();
        Idle();
    }
    // Looks at direct children only and returns the first match or null. A null parentItem means
    // the top level, so when pics is missing a nested call searches the top items and ends in null
    // too.
    TreeItemHandle Child(TreeItemHandle parentItem, const std::string& label)
    {
        for (TreeItemHandle item = Tree().GetFirstChild(parentItem); item; item = Tree().GetNextSibling(item))
            if (Tree().GetItemText(item) == label)
                return item;
        return nullptr;
    }
    // Drops what dragging item offers onto the page's top left corner.
    void DropOnPage(TreeItemHandle item)
    {
        std::unique_ptr<wxDataObjectComposite> data = panel->GetSiteWindow().DragData(item);
        ASSERT_NE(data, nullptr);
        wxDataFormat htmlFormat;
        htmlFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_FORMAT)));
        std::string html(data->GetDataSize(htmlFormat), '\0');
        data->GetDataHere(htmlFormat, html.data());
        DropData drop;
        drop.hasHtml = true;
        // c_str() ends the text at the first zero byte, so a terminator counted in the data size
        // stays out of the drop.
        drop.html = html.c_str();
        CInputView* view = parent->ActiveView();
        const CPoint point(2, 2);
        // Enter, over, drop is the order of a real drag, and OnDrop receives the effect that
        // OnDragEnter chose.
        const int effect = view->DragDrop().OnDragEnter(drop, 0, point);
        view->DragDrop().OnDragOver(drop, 0, point);
        view->DragDrop().OnDrop(drop, effect, point);
        Idle();
    }
    static int CountBelow(CTreeNode* node, int tag)
    {
        int count = 0;
        // node itself is not counted, only what lies below it: for a P holding an A that holds an
        // IMG, the IMG count is 0 for the A plus 1 from the call below it.
        for (CTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
            count += (child->GetTagCode() == tag ? 1 : 0) + CountBelow(child, tag);
        return count;
    }
    int Count(int tag)
    {
        return CountBelow(parent->ActiveView()->GetDocument()->GetPageTree()->GetRoot(), tag);
    }

    fs::path site;
    CHtmlTreePanel* panel = nullptr;
    CPageDocument* doc = nullptr;
};

TEST_F(SiteTreeWindowTest, OpenSiteFillsTheTabAndTheReportFillsTheInventory)
{
    auto* inventoryPanel = static_cast<CInventoryPanel*>(parent->CreateInventoryPanel());
    parent->SetSiteFolder(site.string());
    // Starts from another tab, so that finding the Site tab current later proves a switch.
    panel->ShowTab(kTabHtml);
    panel->ShowSiteTree();
    // wxPostEvent queues a copy of the command; the report does not run until Settle delivers it.
    wxPostEvent(panel, wxCommandEvent(wxEVT_MENU, WindowIdOf(ID_SITE_REPORT)));
    Settle();
    EXPECT_EQ(panel->GetCurrentTab(), kTabSite);
    TreeItemHandle top = Tree().GetFirstChild(nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(Tree().GetItemText(top), site.string());
    EXPECT_NE(Child(top, "index.htm"), nullptr);
    EXPECT_NE(Child(Child(top, "pics"), "logo.gif"), nullptr);
    CInventory* inventory = &inventoryPanel->GetInventory();
    ASSERT_EQ(inventory->m_summaryRows.size(), 7u);
    EXPECT_EQ(inventory->m_summaryRows[0][0], "All files");
    // The three are index.htm, notes.txt and pics/logo.gif; the folder pics itself is not counted.
    EXPECT_EQ(inventory->m_summaryRows[0][1], "3") << "the picture in pics/ counts too";

    // A site folder that went: the tab shows no site and the main window
    // forgets it.
    fs::remove_all(site / "pics");
    fs::rename(site, root / "gone");
    panel->RunSiteCommand(ID_SITE_REFRESH);
    EXPECT_EQ(Tree().GetItemText(Tree().GetFirstChild(nullptr)), "No site is selected");
    EXPECT_EQ(parent->GetSiteFolder(), "");
}

TEST_F(SiteTreeWindowTest, FilesDropIntoThePageAsALinkOrAPicture)
{
    parent->SetSiteFolder(site.string());
    panel->ShowSiteTree();
    TreeItemHandle top = Tree().GetFirstChild(nullptr);
    // The page already holds one picture, so the drops are judged by growth over these counts.
    const int links = Count(TAG_A);
    const int pictures = Count(TAG_IMG);
    DropOnPage(Child(top, "notes.txt"));
    EXPECT_EQ(Count(TAG_A), links + 1);
    TreeItemHandle logo = Child(Child(top, "pics"), "logo.gif");
    ASSERT_NE(logo, nullptr) << Tree().GetItemText(top);
    DropOnPage(logo);
    EXPECT_EQ(Count(TAG_IMG), pictures + 1);
    // A folder starts no drag.
    EXPECT_EQ(panel->GetSiteWindow().DragData(Child(top, "pics")), nullptr);
}

TEST_F(SiteTreeWindowTest, ALabelEditRenamesTheFileAndTheOpenPageFollows)
{
    CAppOpenPages openPages(*manager);
    // Declared after openPages, so it is destroyed first and does not outlive the object it was
    // given.
    COpenPagesScope openScope(openPages);
    parent->SetSiteFolder(site.string());
    panel->ShowSiteTree();
    TreeItemHandle pics = Child(Tree().GetFirstChild(nullptr), "pics");
    TreeItemHandle logo = Child(pics, "logo.gif");
    ASSERT_NE(logo, nullptr);
    // Built by hand as the toolkit would at the end of an edit; ProcessEvent runs the handlers
    // before returning, so end itself shows the veto.
    wxTreeEvent end(wxEVT_TREE_END_LABEL_EDIT, panel->GetSiteCtrl(), Tree().IdOf(logo));
    end.SetLabel("mark.gif");
    panel->GetSiteCtrl()->GetEventHandler()->ProcessEvent(end);
    EXPECT_FALSE(end.IsAllowed()) << "the tree never takes the text itself";
    Settle();
    EXPECT_TRUE(fs::exists(site / "pics" / "mark.gif"));
    EXPECT_FALSE(fs::exists(site / "pics" / "logo.gif"));
    // The handle dates from before the rename, so the item must be relabelled in place, not
    // replaced.
    EXPECT_EQ(Tree().GetItemText(logo), "mark.gif");
    CPageTree* pages = parent->ActiveView()->GetDocument()->GetPageTree();
    CTreeNode* img = pages->FindDescendantByTag(TAG_IMG, pages->GetRoot());
    ASSERT_NE(img, nullptr);
    auto* picture = dynamic_cast<CImageElement*>(img->GetElement());
    ASSERT_NE(picture, nullptr);
    // Searching the value, not comparing it whole, allows for quotation marks or a longer path
    // around the name.
    const std::string src(picture->m_strSrc);
    EXPECT_NE(src.find("pics/mark.gif"), std::string::npos) << src;
}

} // namespace

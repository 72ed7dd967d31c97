// The site panel in the real main window: its four tabs and their fitting,
// the tab kept for the next run, the Group tab, Esc and Ctrl+D, and the
// Gallery tab's insertions and drag data.
#include <gtest/gtest.h>

#include <wx/dataobj.h>

#include "PageFrameFixture.h"
#include "commands/PageCommands.h"
#include "dialogs/ListControls.h"
#include "model/PageTree.h"
#include "platform/DragDrop.h"
#include "platform/StringTable.h"
#include "shell/gui/HtmlTreePanel.h"
#include "site/SitePanelTabs.h"
#include "site/gui/WxTreeControl.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"

namespace {

class SitePanelTest : public PageFrameTest {
protected:
    void SetUp() override
    {
        std::ofstream(root / "page.htm") << "<HTML><BODY><P>Hello</P></BODY></HTML>";
        panel = static_cast<CHtmlTreePanel*>(parent->CreateHtmlTreePanel());
        panel->SetSize(500, 300);
        doc = Open(root / "page.htm");
        ASSERT_NE(doc, nullptr);
        Idle();
        ASSERT_NE(parent->ActiveView(), nullptr);
        wxYield();
        Idle();
        panel->RefreshNow();
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < panel->GetTabCtrl()->GetPageCount(); ++i)
            out.push_back(panel->GetTabCtrl()->GetPageText(i).utf8_string());
        return out;
    }
    // A key as the toolkit first reports it, at the window with the focus.
    static void PressKey(wxWindow* window, int keyCode, bool ctrl)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = keyCode;
        key.SetControlDown(ctrl);
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
    }
    // Waits (events running) until done() holds, for at most 5 s.
    static bool WaitFor(const std::function<bool()>& done)
    {
        const wxLongLong until = wxGetLocalTimeMillis() + 5000;
        while (!done() && wxGetLocalTimeMillis() < until) {
            wxYield();
            Idle();
            wxMilliSleep(10);
        }
        return done();
    }
    TreeItemHandle GalleryItem(const std::string& label)
    {
        CWxTreeControl& t = panel->GetGalleryTree();
        for (TreeItemHandle top = t.GetFirstChild(nullptr); top; top = t.GetNextSibling(top))
            for (TreeItemHandle item = t.GetFirstChild(top); item; item = t.GetNextSibling(item))
                if (t.GetItemText(item) == label)
                    return item;
        return nullptr;
    }
    CTreeNode* Find(int tag)
    {
        CPageTree* pages = parent->ActiveView()->GetDocument()->GetPageTree();
        return pages->FindDescendantByTag(tag, pages->GetRoot());
    }

    CHtmlTreePanel* panel = nullptr;
    CPageDocument* doc = nullptr;
};

TEST_F(SitePanelTest, FourTabsFitThePanelAndTheTabShownComesBackNextRun)
{
    CTipTabCtrl* tabs = panel->GetTabCtrl();
    ASSERT_EQ(tabs->GetPageCount(), 4u);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Html", "Group", "Gallery", "Site"}));
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(tabs->GetPageImage(tab), SitePanelIcon::kFirstTab + tab);
    // Narrower than 110 pixels: no icons, and tabs too small for a caption.
    panel->SetSize(100, 300);
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(tabs->GetPageImage(tab), wxNOT_FOUND);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"", "", "", ""}));
    panel->SetSize(500, 300);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Html", "Group", "Gallery", "Site"}));

    // Choosing the Site tab as a click does shows the site tree.
    tabs->SetSelection(kTabSite);
    EXPECT_EQ(panel->GetCurrentTab(), kTabSite);
    EXPECT_EQ(panel->CurrentTreeCtrl(), panel->GetSiteCtrl());
    EXPECT_EQ(panel->GetSiteCtrl()->GetItemText(panel->GetSiteCtrl()->GetFirstVisibleItem()),
              "No site is selected");
    EXPECT_EQ(app.m_nCurrentTreeView, kTabSite);

    // The application writes the value at exit and reads it at start; a
    // panel made then shows that tab.
    auto* next = new CHtmlTreePanel(parent, [this] { return parent->ActiveView(); });
    EXPECT_EQ(next->GetCurrentTab(), kTabSite);
    EXPECT_EQ(next->GetTabCtrl()->GetSelection(), kTabSite);
    next->Destroy();
}

TEST_F(SitePanelTest, TheGroupTabShowsNoEmptyGroupAndTheHtmlTabFillsAgain)
{
    CWxTreeControl& t = panel->GetTree();
    ASSERT_NE(t.GetFirstChild(nullptr), nullptr);
    panel->ShowTab(kTabGroup);
    panel->RefreshNow();
    // A page of text only: the root alone.
    ASSERT_NE(t.GetFirstChild(nullptr), nullptr);
    EXPECT_EQ(t.GetFirstChild(t.GetFirstChild(nullptr)), nullptr);
    EXPECT_EQ(panel->GetTreeCtrl()->GetParent(), panel->GetTabCtrl()->GetPage(kTabGroup));
    panel->ShowTab(kTabHtml);
    panel->RefreshNow();
    ASSERT_NE(t.GetFirstChild(nullptr), nullptr);
    EXPECT_EQ(t.GetItemText(t.GetFirstChild(nullptr)), "Html");
    EXPECT_EQ(panel->GetTreeCtrl()->GetParent(), panel->GetTabCtrl()->GetPage(kTabHtml));
}

TEST_F(SitePanelTest, EscKeepsThePanelAndCtrlDGoesToThePanelAndBack)
{
    panel->ShowTab(kTabGallery);
    auto* view = dynamic_cast<CInputViewWindow*>(parent->ActiveView()->m_screen.m_pWindowLink);
    ASSERT_NE(view, nullptr);
    view->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view; }));

    // Ctrl+D in the page: the accelerator's command gives the panel the
    // focus.
    wxCommandEvent command(wxEVT_MENU, WindowIdOf(ID_FOCUS_SITE_PANEL));
    command.SetEventObject(view);
    parent->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == panel->GetGalleryCtrl(); }));

    PressKey(panel->GetGalleryCtrl(), WXK_ESCAPE, false);
    Idle();
    EXPECT_TRUE(panel->IsShownOnScreen());
    EXPECT_EQ(wxWindow::FindFocus(), panel->GetGalleryCtrl());

    // Ctrl+D in a tree: back to the page, with a caret.
    PressKey(panel->GetGalleryCtrl(), 'D', true);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view && view->IsCaretShown(); }));

    // The same from the Html tree.
    panel->ShowTab(kTabHtml);
    parent->GetEventHandler()->ProcessEvent(command);
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == panel->GetTreeCtrl(); }));
    PressKey(panel->GetTreeCtrl(), 'd', true);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view && view->IsCaretShown(); }));
}

TEST_F(SitePanelTest, GalleryItemsInsertTheirComponentOrALinkedPicture)
{
    ASSERT_EQ(Find(TAG_SCRIPT), nullptr);
    TreeItemHandle date = GalleryItem("Last Modified Date");
    ASSERT_NE(date, nullptr);
    panel->RunGalleryItem(date);
    EXPECT_TRUE(WaitFor([&] { return Find(TAG_SCRIPT) != nullptr; }));

    panel->AddThumbnailToGallery("pic.png", "big.htm");
    TreeItemHandle thumbnail = GalleryItem("pic.png;big.htm");
    ASSERT_NE(thumbnail, nullptr);
    panel->RunGalleryItem(thumbnail);
    CTreeNode* link = Find(TAG_A);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->GetFirstChild(), nullptr);
    EXPECT_EQ(link->GetFirstChild()->GetTagCode(), TAG_IMG);
    // Closing the page asks nothing.
    parent->ActiveView()->SetModified(false);
    doc->Modify(false);
}

TEST_F(SitePanelTest, AGalleryDragCarriesItsCodeInThePrivateFormat)
{
    wxDataFormat idFormat;
    idFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_ID_FORMAT)));
    const auto codeText = [&](wxDataObjectComposite& data) {
        const size_t size = data.GetDataSize(idFormat);
        std::string text(size, '\0');
        data.GetDataHere(idFormat, text.data());
        return std::string(text.c_str());
    };
    int code = 0;
    std::unique_ptr<wxDataObjectComposite> clock = panel->GalleryDragData(GalleryItem("Clock"), &code);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(code, ID_COMPONENT_CLOCK);
    EXPECT_EQ(codeText(*clock), std::to_string(ID_COMPONENT_CLOCK));

    panel->AddThumbnailToGallery("pic.png", "big.htm");
    std::unique_ptr<wxDataObjectComposite> thumbnail =
        panel->GalleryDragData(GalleryItem("pic.png;big.htm"), &code);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(codeText(*thumbnail), std::to_string(code));
    std::string payload;
    ASSERT_TRUE(FindDragPayload(code - kDragPayloadBase, &payload));
    EXPECT_EQ(payload, "pic.png;big.htm");
    RemoveDragPayload(code - kDragPayloadBase);

    // A database component drags its command; a group starts no drag.
    std::unique_ptr<wxDataObjectComposite> database =
        panel->GalleryDragData(GalleryItem("Text Database"), &code);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(code, ID_COMPONENT_TEXT_DATABASE);
    EXPECT_EQ(panel->GalleryDragData(panel->GetGalleryTree().GetFirstChild(nullptr), &code), nullptr);
}

} // namespace

namespace {

TEST_F(SitePanelTest, TheSiteFiltersReachThePanelThroughTheMainWindow)
{
    struct Case {
        int command;
        int fileType;
    };
    // With a site open: a refill shows the Site tab. Refresh keeps the
    // filter the one before set.
    parent->SetSiteFolder(root.string());
    const Case cases[] = {{ID_SITE_REFRESH_IMAGES, 2},
                          {ID_SITE_REFRESH, 2},
                          {ID_SITE_REFRESH_HTML, 1},
                          {ID_SITE_REFRESH_ALL, 0}};
    for (const Case& c : cases) {
        panel->ShowTab(kTabHtml);
        wxCommandEvent command(wxEVT_MENU, WindowIdOf(c.command));
        command.SetEventObject(parent);
        parent->GetEventHandler()->ProcessEvent(command);
        EXPECT_EQ(app.m_nFileType, c.fileType) << c.command;
        EXPECT_EQ(panel->GetCurrentTab(), kTabSite) << c.command;
    }
}

} // namespace

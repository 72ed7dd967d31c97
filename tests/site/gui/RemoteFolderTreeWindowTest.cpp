// The server's folder tree in a real window against an FTP server on
// 127.0.0.1: opening a folder through the control lists it, the
// icons, clicks marking the toolkit's items with the notice to the
// parent, and the Delete key.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <wx/dirctrl.h>
#include <wx/frame.h>

#include "../../platform/PromptScript.h"
#include "../../servers/LocalFtpServer.h"
#include "../../util/TempFolder.h"
#include "site/gui/RemoteFolderTreeWindow.h"
#include "SelectionTreeDriver.h"

namespace fs = std::filesystem;

namespace {

// Builds a new served folder, FTP server and window for each test. Members are destroyed in
// reverse order, so the connection goes before its session and the server before the folder it
// serves. The frame goes earlier still, in the destructor body, while the connection the tree
// points to is alive. Keep that order when adding members.
class RemoteFolderTreeWindowTest : public ::testing::Test {
protected:
    RemoteFolderTreeWindowTest()
    {
        // create_directories makes docs on the way to docs/empty, so the files below have a folder
        // to go into. Both docs/empty and pics stay without files.
        for (const char* dir : {"docs/empty", "pics"})
            fs::create_directories(served.File(dir));
        for (const char* file : {"docs/a.htm", "docs/b.htm", "docs/c.gif", "top.txt"})
            TempFolder::Write(served.File(file), "x");
        server = std::make_unique<CLocalFtpServer>(served.Path());
        frame = new wxFrame(nullptr, wxID_ANY, "remote tree", wxDefaultPosition, wxSize(400, 600));
        window = new CRemoteFolderTreeWindow(frame, wxID_ANY);
        // Counts the selection notices where a real parent would get them, as menu events on the
        // frame.
        frame->Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++notices; }, ID_REMOTETREE_SELCHANGED);
        frame->Show();
    }
    ~RemoteFolderTreeWindowTest() override { delete frame; }

    // The tree gets only a raw pointer, so the connection is kept in the fixture for as long as
    // the window lives. On failure the tree is left without a connection.
    bool Connect()
    {
        InternetError error;
        connection = CFtpConnection::Connect(session, "127.0.0.1", server->GetPort(), server->User(),
                                             server->Password(), error);
        if (!connection)
            return false;
        window->Tree().SetConnection(connection.get());
        return true;
    }
    ITreeControl& Tree() { return window->Control(); }
    TreeItemHandle Find(TreeItemHandle parent, const std::string& label)
    {
        return FindChild(*window, parent, label);
    }
    TreeItemHandle Root() { return window->Tree().RootItem(); }
    wxTreeItemId Id(TreeItemHandle item) { return window->Control().IdOf(item); }
    std::vector<std::string> Labels(TreeItemHandle parent) { return ChildLabels(*window, parent); }
    void Click(TreeItemHandle item, bool ctrl = false, bool shift = false)
    {
        ClickItem(*window, item, ctrl, shift);
    }
    std::vector<std::string> Highlighted() { return HighlightedLabels(*window); }
    // Hands the key straight to the window's handler, so the test needs no keyboard focus.
    // ProcessEvent returns after the handlers have run.
    void PressDelete()
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_DELETE;
        window->GetEventHandler()->ProcessEvent(key);
    }

    TempFolder served;
    std::unique_ptr<CLocalFtpServer> server;
    CInternetSession session;
    std::unique_ptr<CFtpConnection> connection;
    wxFrame* frame = nullptr;
    CRemoteFolderTreeWindow* window = nullptr;
    int notices = 0;
};

// A macro because GTEST_FAIL and ASSERT_TRUE return from the function they stand in. Inside a
// helper they would end only the helper, and the test would go on without a server.
#define REQUIRE_CONNECTED()                                                                                  \
    if (!server->Available())                                                                                \
        GTEST_FAIL() << server->Reason();                                                                    \
    ASSERT_TRUE(Connect())

} // namespace

TEST_F(RemoteFolderTreeWindowTest, OpeningAFolderListsItWithItsIcons)
{
    REQUIRE_CONNECTED();
    EXPECT_EQ(Tree().GetItemText(Root()), "/");
    EXPECT_TRUE(window->IsExpanded(Id(Root())));
    EXPECT_EQ(Labels(Root()), (std::vector<std::string>{"docs", "pics", "top.txt"}));
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"/"});

    // Through the control, as a click on the button does.
    const TreeItemHandle docs = Find(Root(), "docs");
    // The expand button is expected before the test has opened docs; its children are compared
    // only after Expand. Folders come first there: empty stands before a.htm.
    EXPECT_TRUE(window->ItemHasChildren(Id(docs)));
    window->Expand(Id(docs));
    EXPECT_EQ(Labels(docs), (std::vector<std::string>{"empty", "a.htm", "b.htm", "c.gif"}));
    EXPECT_EQ(window->GetItemImage(Id(docs)), wxFileIconsTable::folder);
    EXPECT_EQ(window->GetItemImage(Id(docs), wxTreeItemIcon_Selected), wxFileIconsTable::folder_open);
    EXPECT_EQ(window->GetItemImage(Id(Find(docs, "c.gif"))), wxTheFileIconsTable->GetIconID("gif"));
    const TreeItemHandle empty = Find(docs, "empty");
    window->Expand(Id(empty));
    // Opening a folder that turns out to have nothing in it takes its expand button away.
    EXPECT_FALSE(window->ItemHasChildren(Id(empty)));
}

TEST_F(RemoteFolderTreeWindowTest, ClicksMarkTheListNoticeTheParentAndDeleteRemovesTheFiles)
{
    REQUIRE_CONNECTED();
    const TreeItemHandle docs = Find(Root(), "docs");
    window->Expand(Id(docs));
    // Delivers the notices left over from connecting and expanding before the count is zeroed, so
    // that only the clicks below are counted.
    wxTheApp->ProcessPendingEvents();
    notices = 0;
    Click(Find(docs, "a.htm"));
    Click(Find(docs, "c.gif"), true);
    EXPECT_EQ(Highlighted(), (std::vector<std::string>{"a.htm", "c.gif"}));
    EXPECT_EQ(Tree().GetItemText(Tree().GetSelection()), "c.gif");
    // A file of another folder replaces them.
    Click(Find(Root(), "top.txt"), true);
    // Ctrl would add a file of the same folder, as c.gif was added to a.htm, but a selection does
    // not span two folders here.
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"top.txt"});
    // A Shift range from a.htm to c.gif.
    Click(Find(docs, "a.htm"));
    Click(Find(docs, "c.gif"), false, true);
    EXPECT_EQ(Highlighted(), (std::vector<std::string>{"a.htm", "b.htm", "c.gif"}));
    wxTheApp->ProcessPendingEvents();
    // The five clicks each change the selection: a.htm, c.gif added, top.txt, a.htm again, then
    // the range. The notices are posted, so the count is right only after ProcessPendingEvents.
    EXPECT_EQ(notices, 5) << "one notice per selection change, posted to the parent";

    {
        // The answer has to be in place before the key press, because the question comes up while
        // PressDelete is still running.
        CPromptScript prompts;
        prompts.Expect("Are you sure you want to remove the 3 selected files?", IDYES);
        PressDelete();
    }
    EXPECT_EQ(Labels(docs), std::vector<std::string>{"empty"});
    // Looks in the served folder itself, so the file must be gone on the server and not just from
    // the tree. The unselected folder empty must survive.
    EXPECT_FALSE(fs::exists(served.File("docs/b.htm")));
    EXPECT_TRUE(fs::is_directory(served.File("docs/empty")));
}

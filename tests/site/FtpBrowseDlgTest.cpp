// The FTP browser's core: its address rules, the log-in fields, and its
// tree filled from a real FTP server on 127.0.0.1 and from local folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../servers/LocalFtpServer.h"
#include "../util/TempFolder.h"
#include "MemoryTreeControl.h"
#include "platform/Internet.h"
#include "platform/ScriptedPrompts.h"
#include "platform/StringTable.h"
#include "site/FtpBrowseDlg.h"
#include "util/StringIds.h"

namespace {

class CRecordingBrowseHost : public IFtpBrowseHost {
public:
    std::string& RemoteUser() override { return user; }
    std::string& RemotePassword() override { return password; }
    void OpenInDefaultBrowser(const std::string& address) override { browsed.push_back(address); }
    std::string user, password;
    std::vector<std::string> browsed;
};

using B = CFtpBrowseDlg;

// A dialog over an in-memory tree, initialised as its window would.
struct Browser {
    CRecordingBrowseHost host;
    CMemoryTreeControl tree;
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
    B dialog{host};
    Browser()
    {
        dialog.m_tree.Attach(&tree);
        dialog.OnInitDialog();
    }
    // Types the fields as the user would and presses a control.
    void Press(int id, std::map<int, std::string> values = {})
    {
        for (const auto& [control, value] : values)
            dialog.m_controls.text[control] = value;
        dialog.OnCommand(id);
    }
    void ConnectAs(const std::string& address, const std::string& user, const std::string& password)
    {
        Press(B::IDC_ANONYMOUS, {{B::IDC_ANONYMOUS, "0"}});
        Press(B::IDC_CONNECT, {{B::IDC_ADDRESS, address}, {B::IDC_USER, user}, {B::IDC_PASSWORD, password}});
    }
    TreeItemHandle Root() const { return tree.GetFirstChild(nullptr); }
    std::vector<std::string> Sorted(TreeItemHandle parent) const
    {
        std::vector<std::string> labels = tree.Labels(parent);
        std::sort(labels.begin(), labels.end());
        return labels;
    }
};

// docs/ (guide.htm, deep/ (x.txt)), empty/, index.htm
void MakeSite(const std::string& folder)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder + "/docs/deep");
    fs::create_directories(folder + "/empty");
    TempFolder::Write(folder + "/index.htm", "<p>home</p>");
    TempFolder::Write(folder + "/docs/guide.htm", "<p>guide</p>");
    TempFolder::Write(folder + "/docs/deep/x.txt", "x");
}

} // namespace

TEST(FtpBrowseAddresses, RecentAddressesKeepTheNewestFiveWithoutRepeats)
{
    using List = std::vector<std::string>;
    struct Row {
        List before;
        const char* address;
        List after;
        const char* why;
    } rows[] = {
        {{""}, "ftp.a.com", {"ftp.a.com", ""}, "the template's empty entry stays behind the first address"},
        {{"b", "a", ""}, "a", {"a", "b", ""}, "an address connected to again moves to the top, once"},
        {{"e", "d", "c", "b", "a"},
         "f",
         {"f", "e", "d", "c", "b"},
         "a sixth distinct address pushes the oldest out"},
        {{"e", "d", "c", "b", "a"},
         "a",
         {"a", "e", "d", "c", "b"},
         "a repeat in a full list loses nothing else"},
        {{"ftp.A.com"}, "ftp.a.com", {"ftp.a.com", "ftp.A.com"}, "entries are compared exactly, case too"},
    };
    for (const Row& row : rows) {
        List recent = row.before;
        AddRecentAddress(recent, row.address);
        EXPECT_EQ(recent, row.after) << row.why;
    }
}

TEST(FtpBrowseAddresses, ServerAddressesHoldADotAfterTheFirstCharacter)
{
    struct Row {
        const char* text;
        bool server;
        std::string folder; // the local folder browsed otherwise
        const char* why;
    } rows[] = {
        {"ftp.example.com", true, "", "a server name without a scheme"},
        {"127.0.0.1:2121/pub", true, "", "an address with a port and a folder"},
        {"ftp://ftp.example.com/pub", true, "", "a full address"},
        {".profile", false, ".profile/", "a dot in first place only does not make a server"},
        {"/home/user/site", false, "/home/user/site/", "a dot-less path is a local folder, '/' appended"},
        {"/home/user/site/", false, "/home/user/site/", "a closing '/' is not doubled"},
        {"localhost", false, "localhost/", "a server name without a dot is read as a folder"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsServerAddress(row.text), row.server) << row.why;
        if (!row.server) {
            EXPECT_EQ(LocalBrowseFolder(row.text), row.folder) << row.why;
        }
    }
}

// At start the tree shows only the message item, the address box its one
// empty entry, and the anonymous box is on with both fields greyed.
TEST(FtpBrowseDialog, StartsWithoutAConnection)
{
    Browser b;
    EXPECT_EQ(b.tree.Dump(), LoadString(IDS_NO_FTP_CONNECTION_ITEM));
    EXPECT_EQ(b.tree.GetItemImage(b.Root()), CFtpTreeCtrl::kImageMessage);
    EXPECT_FALSE(b.dialog.m_tree.LinesAtRoot());
    EXPECT_EQ(b.dialog.m_controls.items[B::IDC_ADDRESS], std::vector<std::string>{""});
    EXPECT_EQ(b.dialog.m_controls.text[B::IDC_ANONYMOUS], "1");
    EXPECT_FALSE(b.dialog.IsControlEnabled(B::IDC_USER));
    EXPECT_FALSE(b.dialog.IsControlEnabled(B::IDC_PASSWORD));
    EXPECT_EQ(b.prompts.Check(), "");
}

// The anonymous box: unchecking shows the run's remembered log-in (each
// only when it is not empty); checking keeps what was typed (each only
// when not empty) as the remembered log-in and clears the fields.
TEST(FtpBrowseDialog, AnonymousBoxRestoresTheRememberedLogIn)
{
    struct Row {
        std::string rememberedUser, rememberedPassword;
        std::string typedUser, typedPassword; // in the fields before unchecking
        std::string shownUser, shownPassword; // after unchecking
        const char* why;
    } rows[] = {
        {"bob", "pw", "", "", "bob", "pw", "both remembered values come back"},
        {"", "", "kept", "typed", "kept", "typed", "nothing remembered leaves the fields alone"},
        {"bob", "", "", "old", "bob", "old", "an empty remembered password leaves the field's"},
    };
    for (const Row& row : rows) {
        Browser b;
        b.host.user = row.rememberedUser;
        b.host.password = row.rememberedPassword;
        b.dialog.m_strUser = row.typedUser;
        b.dialog.m_strPassword = row.typedPassword;
        b.dialog.m_bAnonymous = 0;
        b.dialog.UpdateData(false);
        b.dialog.m_controls.text[B::IDC_ANONYMOUS] = "0";
        b.dialog.OnCommand(B::IDC_ANONYMOUS);
        EXPECT_EQ(b.dialog.m_controls.text[B::IDC_USER], row.shownUser) << row.why;
        EXPECT_EQ(b.dialog.m_controls.text[B::IDC_PASSWORD], row.shownPassword) << row.why;
        EXPECT_TRUE(b.dialog.IsControlEnabled(B::IDC_USER)) << row.why;
        EXPECT_TRUE(b.dialog.IsControlEnabled(B::IDC_PASSWORD)) << row.why;
    }

    // Checking it again: a typed user name is remembered, an empty
    // password does not replace the remembered one; both fields clear.
    Browser b;
    b.host.user = "bob";
    b.host.password = "pw";
    b.Press(B::IDC_ANONYMOUS, {{B::IDC_ANONYMOUS, "0"}});
    b.Press(B::IDC_ANONYMOUS, {{B::IDC_ANONYMOUS, "1"}, {B::IDC_USER, "carol"}, {B::IDC_PASSWORD, ""}});
    EXPECT_EQ(b.host.user, "carol");
    EXPECT_EQ(b.host.password, "pw");
    EXPECT_EQ(b.dialog.m_controls.text[B::IDC_USER], "");
    EXPECT_EQ(b.dialog.m_controls.text[B::IDC_PASSWORD], "");
    EXPECT_FALSE(b.dialog.IsControlEnabled(B::IDC_USER));
    EXPECT_EQ(b.prompts.Check(), "");
}

// A server address typed without a scheme connects through the "ftp://"
// retry; the root lists the login folder, folders with content can be
// opened, and opening one fills it. A named log-in is remembered for the
// run, and unchecking the anonymous box later shows it.
TEST(FtpBrowseDialog, ListsTheLoginFolderAndFillsAnOpenedFolder)
{
    TempFolder site;
    MakeSite(site.Path());
    CLocalFtpServer server(site.Path());
    if (!server.Available())
        GTEST_SKIP() << server.Reason();
    Browser b;
    const std::string address = "127.0.0.1:" + std::to_string(server.GetPort());
    b.ConnectAs(address, server.User(), server.Password());
    ASSERT_EQ(b.prompts.Check(), "");
    ASSERT_NE(b.dialog.Connection(), nullptr);

    TreeItemHandle root = b.Root();
    EXPECT_EQ(b.tree.GetItemText(root), "/");
    EXPECT_EQ(b.tree.GetItemImage(root), CFtpTreeCtrl::kImageFolder);
    EXPECT_TRUE(b.tree.IsExpanded(root));
    EXPECT_TRUE(b.dialog.m_tree.LinesAtRoot());
    EXPECT_EQ(b.dialog.m_controls.text[B::IDC_TREE], "1");
    EXPECT_EQ(b.Sorted(root), (std::vector<std::string>{"docs", "empty", "index.htm"}));
    TreeItemHandle docs = b.tree.Find(root, "docs");
    TreeItemHandle empty = b.tree.Find(root, "empty");
    TreeItemHandle index = b.tree.Find(root, "index.htm");
    EXPECT_EQ(b.tree.GetItemImage(docs), CFtpTreeCtrl::kImageFolder);
    EXPECT_EQ(b.tree.GetItemImage(index), CFtpTreeCtrl::kImageFile);
    EXPECT_TRUE(b.tree.ItemHasChildren(docs)) << "a folder with content shows an opening mark";
    EXPECT_FALSE(b.tree.ItemHasChildren(empty)) << "an empty folder shows none";

    b.dialog.m_tree.OnItemExpanding(docs);
    EXPECT_EQ(b.Sorted(docs), (std::vector<std::string>{"deep", "guide.htm"}));
    EXPECT_TRUE(b.tree.ItemHasChildren(b.tree.Find(docs, "deep")));
    b.dialog.m_tree.OnItemExpanding(b.tree.Find(docs, "deep"));
    EXPECT_EQ(b.tree.Labels(b.tree.Find(docs, "deep")), std::vector<std::string>{"x.txt"});
    EXPECT_EQ(b.dialog.m_tree.ItemPath(b.tree.Find(docs, "deep")), "/docs/deep");

    EXPECT_EQ(b.host.user, server.User());
    EXPECT_EQ(b.host.password, server.Password());
    EXPECT_EQ(b.dialog.m_controls.text[B::IDC_ADDRESS], address);
    EXPECT_EQ(b.dialog.m_controls.focus, B::IDC_ADDRESS);
    EXPECT_EQ(b.dialog.m_controls.items[B::IDC_ADDRESS], (std::vector<std::string>{address, ""}));

    // An address's folder part becomes the root, read below the login
    // folder.
    b.Press(B::IDC_CONNECT, {{B::IDC_ADDRESS, server.Url("docs")}});
    EXPECT_EQ(b.tree.GetItemText(b.Root()), "/docs");
    EXPECT_EQ(b.Sorted(b.Root()), (std::vector<std::string>{"deep", "guide.htm"}));

    EXPECT_EQ(b.dialog.OnCommand(IDCANCEL), IDCANCEL);
    EXPECT_EQ(b.dialog.Connection(), nullptr);
    EXPECT_EQ(b.prompts.Check(), "");

    // The next opening shows the remembered log-in when the box goes off.
    Browser next;
    next.host = b.host;
    next.Press(B::IDC_ANONYMOUS, {{B::IDC_ANONYMOUS, "0"}});
    EXPECT_EQ(next.dialog.m_controls.text[B::IDC_USER], server.User());
    EXPECT_EQ(next.dialog.m_controls.text[B::IDC_PASSWORD], server.Password());
}

// A refused log-in shows the layer's reason and the tree lists the typed
// address as a local folder (which lists nothing); the password is not
// remembered.
TEST(FtpBrowseDialog, RefusedLogInShowsTheReason)
{
    TempFolder site;
    MakeSite(site.Path());
    CLocalFtpServer server(site.Path());
    if (!server.Available())
        GTEST_SKIP() << server.Reason();
    Browser b;
    b.prompts.Expect("", IDOK);
    b.ConnectAs(server.Url(), server.User(), "wrong");
    ASSERT_EQ(b.prompts.Check(), "");
    ASSERT_EQ(b.prompts.Shown().size(), 1u);
    EXPECT_EQ(b.prompts.Shown()[0].text.find("wrong"), std::string::npos);
    EXPECT_EQ(b.dialog.Connection(), nullptr);
    EXPECT_EQ(b.tree.GetItemText(b.Root()), server.Url());
    EXPECT_EQ(b.tree.GetFirstChild(b.Root()), nullptr);
    EXPECT_FALSE(b.dialog.m_tree.LinesAtRoot());
    EXPECT_EQ(b.host.password, "");
}

// Addresses that name no FTP server: a text that cannot be read as one
// shows 105 and the message item; a web address shows 105 and lists
// nothing.
TEST(FtpBrowseDialog, AddressesThatAreNoFtpServer)
{
    struct Row {
        const char* address;
        bool messageItem; // the tree shows the message item again
        const char* why;
    } rows[] = {
        {":21/a.b", true, "no server even after the retry"},
        {"/home/user/index.htm", true, "a path with a dot reads as a server, and names none"},
        {"http://www.example.com", false, "a server of another kind"},
    };
    for (const Row& row : rows) {
        Browser b;
        b.prompts.Expect(LoadString(IDS_BAD_FTP_URL), IDOK);
        b.Press(B::IDC_CONNECT, {{B::IDC_ADDRESS, row.address}});
        EXPECT_EQ(b.prompts.Check(), "") << row.why;
        EXPECT_EQ(b.dialog.Connection(), nullptr) << row.why;
        EXPECT_EQ(b.tree.GetItemImage(b.Root()) == CFtpTreeCtrl::kImageMessage, row.messageItem) << row.why;
        EXPECT_EQ(b.dialog.m_controls.items[B::IDC_ADDRESS].front(), row.address)
            << "the address joins the recent ones";
    }
}

// A dot-less text is browsed as a local folder: "/" appended, "." and ".."
// never shown, entries in name order, folders with content marked, and an
// opened folder filled.
TEST(FtpBrowseDialog, BrowsesALocalFolder)
{
    TempFolder folder;
    const std::string base = folder.File("site");
    MakeSite(base);
    if (IsServerAddress(base))
        GTEST_SKIP() << "the temporary folder's path holds a dot: " << base;
    Browser b;
    b.Press(B::IDC_CONNECT, {{B::IDC_ADDRESS, base}});
    EXPECT_EQ(b.prompts.Check(), "");
    TreeItemHandle root = b.Root();
    EXPECT_EQ(b.tree.GetItemText(root), base + "/");
    EXPECT_EQ(b.tree.Labels(root), (std::vector<std::string>{"docs", "empty", "index.htm"}));
    TreeItemHandle docs = b.tree.Find(root, "docs");
    EXPECT_TRUE(b.tree.ItemHasChildren(docs));
    EXPECT_FALSE(b.tree.ItemHasChildren(b.tree.Find(root, "empty")));
    b.dialog.m_tree.OnItemExpanding(docs);
    EXPECT_EQ(b.tree.Labels(docs), (std::vector<std::string>{"deep", "guide.htm"}));
    EXPECT_EQ(b.tree.GetItemImage(b.tree.Find(docs, "guide.htm")), CFtpTreeCtrl::kImageFile);

    // Run Browser opens the address as typed.
    b.Press(B::IDC_RUN_BROWSER, {{B::IDC_ADDRESS, "ftp.example.com/pub"}});
    EXPECT_EQ(b.host.browsed, std::vector<std::string>{"ftp.example.com/pub"});
}

// Filling walks the path from the root: each folder found is opened, and
// a found item without children is selected and shown in bold.
TEST(FtpBrowseTree, FillWalksThePathAndMarksTheItemFound)
{
    TempFolder folder;
    MakeSite(folder.Path());
    CMemoryTreeControl tree;
    CFtpTreeCtrl ftpTree;
    ftpTree.Attach(&tree);
    int busy = 0;
    ftpTree.m_showBusy = [&](bool on) { busy += on ? 1 : -1; };
    ftpTree.m_strRootPath = folder.Path();
    ftpTree.Fill(nullptr, "docs/deep/x.txt");
    EXPECT_EQ(busy, 0) << "the busy state ends with the filling";
    TreeItemHandle root = tree.GetFirstChild(nullptr);
    TreeItemHandle docs = tree.Find(root, "docs");
    TreeItemHandle deep = tree.Find(docs, "deep");
    TreeItemHandle x = tree.Find(deep, "x.txt");
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(tree.IsExpanded(docs));
    EXPECT_TRUE(tree.IsExpanded(deep));
    EXPECT_EQ(tree.GetSelection(), x);
    EXPECT_TRUE(tree.IsBold(x));

    // A name not found ends the walk where it is.
    ftpTree.Fill(nullptr, "docs/missing/x.txt");
    root = tree.GetFirstChild(nullptr);
    docs = tree.Find(root, "docs");
    EXPECT_TRUE(tree.IsExpanded(docs));
    EXPECT_EQ(tree.GetSelection(), nullptr);
}

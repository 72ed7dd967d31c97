// The server's folder tree over the in-memory tree control: paths from
// item texts, and listing and removing against a real FTP server on
// 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../servers/LocalFtpServer.h"
#include "../util/TempFolder.h"
#include "MemoryTreeControl.h"
#include "platform/ScriptedPrompts.h"
#include "site/RemoteFolderTree.h"

namespace fs = std::filesystem;

namespace {

// A served folder, a running server over it and a logged-in connection.
struct ServedTree {
    TempFolder served;
    std::unique_ptr<CLocalFtpServer> server;
    CInternetSession session;
    std::unique_ptr<CFtpConnection> connection;
    CMemoryTreeControl control;
    CRemoteFolderTree tree{control};

    ServedTree() { server = std::make_unique<CLocalFtpServer>(served.Path()); }
    void MakeFile(const std::string& path, const std::string& content = "x")
    {
        fs::create_directories(fs::path(served.File(path)).parent_path());
        TempFolder::Write(served.File(path), content);
    }
    void MakeFolder(const std::string& path) { fs::create_directories(served.File(path)); }
    bool Connect()
    {
        InternetError error;
        connection = CFtpConnection::Connect(session, "127.0.0.1", server->GetPort(), server->User(),
                                             server->Password(), error);
        return connection != nullptr;
    }
    TreeItemHandle Root() const { return tree.RootItem(); }
    TreeItemHandle Child(const std::string& label, TreeItemHandle parent = nullptr) const
    {
        return control.Find(parent ? parent : Root(), label);
    }
};

#define REQUIRE_SERVED(t)                                                                                    \
    if (!(t).server->Available())                                                                            \
        GTEST_FAIL() << (t).server->Reason();                                                                \
    ASSERT_TRUE((t).Connect())

struct Prompts {
    CScriptedPrompts prompts;
    CPromptServiceScope scope{prompts};
};

} // namespace

TEST(RemoteFolderTree, PathsAreBuiltFromTheItemTexts)
{
    struct Row {
        std::vector<std::string> chain; // root text first, then the items down to the one asked
        std::string folderPath;
        std::string itemPath;
        const char* why;
    };
    const Row rows[] = {
        {{"/"}, "/", "/", "a root of / keeps its one separator"},
        {{"/", "pub"}, "/pub/", "/pub", "a folder under /"},
        {{"/", "pub", "a.htm"},
         "/pub/a.htm/",
         "/pub/a.htm",
         "a file's folder path keeps the trailing separator"},
        {{"/home/user"}, "/home/user/", "/home/user", "a login folder root gets a separator"},
        {{"/home/user", "docs"}, "/home/user/docs/", "/home/user/docs", "below a login folder root"},
        {{"/home/user/"}, "/home/user/", "/home/user", "a root text ending in / gets no second one"},
        {{" "}, " /", " ", "a server naming no folder: the root is one blank"},
        {{" ", "a.htm"}, " /a.htm/", " /a.htm", "paths under a blank root begin with \" /\""},
    };
    for (const Row& row : rows) {
        CMemoryTreeControl control;
        CRemoteFolderTree tree(control);
        TreeItemHandle item = nullptr;
        for (const std::string& text : row.chain)
            item = control.AppendItem(item, text);
        EXPECT_EQ(tree.GetFolderPath(item), row.folderPath) << row.why;
        EXPECT_EQ(tree.GetItemPath(item), row.itemPath) << row.why;
    }
    CMemoryTreeControl control;
    CRemoteFolderTree tree(control);
    EXPECT_EQ(tree.GetFolderPath(nullptr), "");
    EXPECT_EQ(tree.GetItemPath(nullptr), "");
}

TEST(RemoteFolderTree, SortsFoldersFirstThenByUpperCasedSignedBytes)
{
    struct Row {
        bool folderA;
        const char* a;
        bool folderB;
        const char* b;
        int expected;
        const char* why;
    };
    const Row rows[] = {
        {true, "zz", false, "aa", -1, "a folder comes before a file"},
        {false, "aa", true, "zz", 1, "a file comes after a folder"},
        {false, "apple", false, "Banana", -1, "case does not count"},
        {false, "README", false, "readme", 0, "texts equal but for case"},
        {false, "ab", false, "abc", -1, "a prefix comes first"},
        {false, "abc", false, "ab", 1, "the longer comes after its prefix"},
        {false, "_x", false, "ax", 1, "'_' lies above the upper-cased letters"},
        {false, "\xC3\xA9t\xC3\xA9", false, "a", -1, "bytes above 127 count as negative"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CRemoteFolderTree::Compare(row.folderA, row.a, row.folderB, row.b), row.expected)
            << row.why;
}

TEST(RemoteFolderTree, WithoutAConnectionNothingIsListed)
{
    CMemoryTreeControl control;
    CRemoteFolderTree tree(control);
    tree.SetConnection(nullptr);
    EXPECT_EQ(tree.RootItem(), nullptr);
    TreeItemHandle stray = control.AppendItem(nullptr, "/");
    tree.FillFolder(stray);
    tree.RefreshFolder(stray);
    EXPECT_EQ(control.Dump(), "/");
    EXPECT_FALSE(tree.DeleteSelection());
}

TEST(RemoteFolderTree, TheRootIsTheLoginFolderListedSortedAndSelected)
{
    ServedTree t;
    t.MakeFile("zeta.txt");
    t.MakeFile("Alpha.htm");
    t.MakeFile("beta.gif");
    t.MakeFolder("pub/empty");
    t.MakeFile("pub/index.htm");
    t.MakeFolder("Docs");
    REQUIRE_SERVED(t);
    t.tree.SetConnection(t.connection.get());

    TreeItemHandle root = t.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(t.control.GetItemText(root), "/");
    EXPECT_EQ(t.control.Labels(root),
              (std::vector<std::string>{"Docs", "pub", "Alpha.htm", "beta.gif", "zeta.txt"}));
    EXPECT_TRUE(t.control.IsExpanded(root));
    EXPECT_EQ(t.tree.GetSelectionCount(), 1);
    EXPECT_EQ(t.tree.GetSelectionAt(0), root);
    EXPECT_EQ(t.control.Marked(), (std::vector<TreeItemHandle>{root}));
    EXPECT_EQ(t.tree.GetSelectionAt(1), nullptr);
    EXPECT_EQ(t.tree.GetSelectionAt(-1), nullptr);

    // Folders show an expand button before they are read; files are no
    // folders.
    TreeItemHandle pub = t.Child("pub");
    EXPECT_TRUE(t.control.ItemHasChildren(pub));
    EXPECT_TRUE(t.tree.IsFolderItem(pub));
    EXPECT_FALSE(t.tree.IsFileItem(pub));
    EXPECT_TRUE(t.tree.IsFileItem(t.Child("zeta.txt")));
    EXPECT_FALSE(t.tree.IsFolderItem(t.Child("zeta.txt")));
    EXPECT_EQ(t.tree.GetItemPath(t.Child("zeta.txt")), "/zeta.txt");

    // Opening pub lists it; its empty folder loses the button once read.
    t.tree.OnItemExpanding(pub);
    EXPECT_EQ(t.control.Labels(pub), (std::vector<std::string>{"empty", "index.htm"}));
    TreeItemHandle empty = t.Child("empty", pub);
    EXPECT_EQ(t.tree.GetItemPath(empty), "/pub/empty");
    EXPECT_TRUE(t.control.ItemHasChildren(empty));
    t.tree.OnItemExpanding(empty);
    EXPECT_FALSE(t.control.ItemHasChildren(empty));
}

TEST(RemoteFolderTree, ALoginFolderBelowTheTopIsTheRootAndAFailedListingLosesTheButton)
{
    ServedTree t;
    t.MakeFile("home/user/page.htm");
    t.MakeFolder("home/user/gone");
    t.MakeFile("elsewhere.txt");
    REQUIRE_SERVED(t);
    ASSERT_TRUE(t.connection->SetCurrentDirectory("/home/user"));
    t.tree.SetConnection(t.connection.get());
    EXPECT_EQ(t.control.GetItemText(t.Root()), "/home/user");
    EXPECT_EQ(t.control.Labels(t.Root()), (std::vector<std::string>{"gone", "page.htm"}));
    EXPECT_EQ(t.tree.GetItemPath(t.Child("page.htm")), "/home/user/page.htm");

    // The folder goes on the server behind the tree's back: its listing
    // fails and it is shown as empty.
    TreeItemHandle gone = t.Child("gone");
    fs::remove_all(t.served.File("home/user/gone"));
    t.tree.RefreshFolder(gone);
    EXPECT_FALSE(t.control.ItemHasChildren(gone));

    // A new file on the server shows after a refresh, in its sorted place.
    t.MakeFile("home/user/another.htm");
    t.tree.RefreshFolder(t.Root());
    EXPECT_EQ(t.control.Labels(t.Root()), (std::vector<std::string>{"another.htm", "page.htm"}));
}

TEST(RemoteFolderTree, AReconnectRebuildsTheTreeFromTheNewLoginFolder)
{
    ServedTree t;
    t.MakeFile("a/one.txt");
    t.MakeFile("b/two.txt");
    REQUIRE_SERVED(t);
    t.tree.SetConnection(t.connection.get());
    t.tree.OnItemExpanding(t.Child("a"));
    ASSERT_EQ(t.control.Dump(), "/(a(one.txt) b)");
    ASSERT_TRUE(t.connection->SetCurrentDirectory("/b"));
    t.tree.SetConnection(t.connection.get());
    EXPECT_EQ(t.control.Dump(), "/b(two.txt)");
    EXPECT_EQ(t.tree.GetSelectionAt(0), t.Root());
}

TEST(RemoteFolderTree, DeletingAFolderAsksAndRemovesItWhole)
{
    ServedTree t;
    t.MakeFile("site/index.htm");
    t.MakeFile("site/pics/logo.gif");
    t.MakeFile("keep.txt");
    REQUIRE_SERVED(t);
    t.tree.SetConnection(t.connection.get());
    TreeItemHandle site = t.Child("site");
    t.tree.Selection().OnLButtonDown(site, false, false);
    ASSERT_EQ(t.tree.GetSelectionAt(0), site);

    {
        Prompts p;
        p.prompts.Expect("Are you sure you want to remove the folder '/site' and all its contents?", IDNO);
        EXPECT_FALSE(t.tree.DeleteSelection());
        EXPECT_EQ(p.prompts.Check(), "");
        ASSERT_EQ(p.prompts.Shown().size(), 1u);
        EXPECT_EQ(p.prompts.Shown()[0].icon, PromptIcon::Question);
        EXPECT_EQ(p.prompts.Shown()[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(p.prompts.Shown()[0].defaultAnswer, IDNO);
    }
    EXPECT_TRUE(fs::exists(t.served.File("site/pics/logo.gif")));

    {
        Prompts p;
        p.prompts.Expect("remove the folder '/site'", IDYES);
        EXPECT_TRUE(t.tree.DeleteSelection());
        EXPECT_EQ(p.prompts.Check(), "");
    }
    EXPECT_FALSE(fs::exists(t.served.File("site")));
    EXPECT_TRUE(fs::exists(t.served.File("keep.txt")));
    EXPECT_EQ(t.control.Labels(t.Root()), (std::vector<std::string>{"keep.txt"}));
}

TEST(RemoteFolderTree, DeletingAShiftRangeAsksWithItsCountAndRemovesOnlyItsFiles)
{
    ServedTree t;
    t.MakeFolder("docs/sub");
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        t.MakeFile(std::string("docs/") + name);
    REQUIRE_SERVED(t);
    t.tree.SetConnection(t.connection.get());
    TreeItemHandle docs = t.Child("docs");
    t.tree.OnItemExpanding(docs);
    ASSERT_EQ(t.control.Labels(docs), (std::vector<std::string>{"sub", "a.txt", "b.txt", "c.txt", "d.txt"}));

    t.tree.Selection().OnLButtonDown(t.Child("c.txt", docs), false, false);
    t.tree.Selection().OnLButtonDown(t.Child("a.txt", docs), false, true);
    ASSERT_EQ(t.tree.GetSelectionCount(), 3);
    {
        Prompts p;
        p.prompts.Expect("Are you sure you want to remove the 3 selected files?", IDYES);
        EXPECT_TRUE(t.tree.OnKey(CRemoteFolderTree::Key::Delete, false, false));
        EXPECT_EQ(p.prompts.Check(), "");
    }
    EXPECT_EQ(t.control.Labels(docs), (std::vector<std::string>{"sub", "d.txt"}));
    EXPECT_TRUE(fs::is_directory(t.served.File("docs/sub")));
    EXPECT_FALSE(fs::exists(t.served.File("docs/a.txt")));
    EXPECT_TRUE(fs::exists(t.served.File("docs/d.txt")));
    // The old items are gone from the list; nothing stale is left in it.
    for (int i = 0; i < t.tree.GetSelectionCount(); ++i)
        EXPECT_TRUE(t.control.ItemExists(t.tree.GetSelectionAt(i)));

    // Folders in the list are counted but never removed (the drag code
    // may put one there).
    t.tree.Selection().OnLButtonDown(t.Child("d.txt", docs), false, false);
    t.tree.Selection().List().push_back(t.Child("sub", docs));
    {
        Prompts p;
        p.prompts.Expect("remove the 2 selected files?", IDYES);
        EXPECT_TRUE(t.tree.DeleteSelection());
        EXPECT_EQ(p.prompts.Check(), "");
    }
    EXPECT_FALSE(fs::exists(t.served.File("docs/d.txt")));
    EXPECT_TRUE(fs::is_directory(t.served.File("docs/sub")));
}

TEST(RemoteFolderTree, DeleteOfOneFileNamesItAndNothingHappensForTheRootOrAnEmptyList)
{
    ServedTree t;
    t.MakeFile("only.htm");
    REQUIRE_SERVED(t);
    t.tree.SetConnection(t.connection.get());
    Prompts p;
    // The root alone is selected after connecting: Delete asks nothing.
    EXPECT_FALSE(t.tree.DeleteSelection());
    t.tree.Selection().Clear();
    EXPECT_FALSE(t.tree.DeleteSelection());
    // Ctrl+Delete and Shift+Delete are not the tree's.
    t.tree.Selection().OnLButtonDown(t.Child("only.htm"), false, false);
    EXPECT_FALSE(t.tree.OnKey(CRemoteFolderTree::Key::Delete, true, false));
    EXPECT_FALSE(t.tree.OnKey(CRemoteFolderTree::Key::Delete, false, true));
    EXPECT_EQ(p.prompts.Check(), "");

    p.prompts.Expect("Are you sure you want to remove the file '/only.htm'?", IDYES);
    EXPECT_TRUE(t.tree.DeleteSelection());
    EXPECT_EQ(p.prompts.Check(), "");
    EXPECT_FALSE(fs::exists(t.served.File("only.htm")));
    EXPECT_EQ(t.control.Labels(t.Root()), std::vector<std::string>{});
    EXPECT_FALSE(t.control.ItemHasChildren(t.Root()));
}

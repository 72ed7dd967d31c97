// The local folder tree over a tree in memory and a real fixture folder:
// the places, reading folders with the filter and in order, the menu,
// the path walk and Delete with its question.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "MemoryTreeControl.h"
#include "site/ShellTree.h"

namespace {

// Gives each test a fresh home folder, a volume and a folder outside both on disk, plus a tree
// control held in memory. A test calls Tree() first: Top, At and Menu go through the shell member,
// which is null until then. The tests then drive the shell tree and compare its answers with what
// the control shows.
class ShellTreeTest : public ::testing::Test {
protected:
    ShellTreeTest()
    {
        home = folder / "home";
        // create_directories makes the parents too, so the first entry also creates home and
        // "docs/sub/deep" creates three levels. "Case" and "case" are two folders only on a file
        // system that tells case apart. .hidden and deep stay empty on purpose.
        for (const char* dir : {"Desktop", "docs/sub/deep", "Pics", "notes-only", ".hidden", "Case", "case"})
            std::filesystem::create_directories(home + "/" + dir);
        for (const char* file : {"docs/a.htm", "docs/b.PNG", "docs/c.txt", "Pics/x.gif", "notes-only/n.txt",
                                 "alpha.jpg", "Zeta.txt", "Case/upper.txt", "case/lower.txt"})
            WriteTestFile(home + "/" + file, "x");
        std::filesystem::create_directories(folder / "vol/data");
        // Neither below Home nor below the volume, so a path to it can be reached only through
        // File System.
        std::filesystem::create_directories(folder / "outside/inner");
    }

    // Can be called several times in one test. A reference returned earlier is dead after the next
    // call, because the old object is destroyed when the member is assigned.
    CShellTree& Tree(int filter = 0, const std::string& start = {})
    {
        // The new shell tree is constructed while the old one still exists, and the old one is
        // destroyed by the assignment. Both work on the same control, so Populate must come after
        // this statement.
        shell = std::make_unique<CShellTree>(
            tree, CShellNamespace(ShellPlaces{home, home + "/Desktop", {folder / "vol"}}));
        shell->Populate(filter, start);
        return *shell;
    }
    TreeItemHandle Top(const std::string& name) { return tree.Find(shell->RootItem(), name); }
    // The item at a path of labels below Home ("docs/a.htm").
    TreeItemHandle At(const std::string& labels, TreeItemHandle from = nullptr)
    {
        // Looks only at items the control already holds and reads no folder itself, so the parents
        // must have been expanded before. "docs/a.htm" takes two rounds: start 0 finds "docs",
        // start 5 finds "a.htm" and the loop breaks. A label that is not found ends the walk with
        // null.
        TreeItemHandle item = from ? from : Top("Home");
        size_t start = 0;
        while (item && start <= labels.size()) {
            const size_t slash = labels.find('/', start);
            // Without a further slash the length is npos - start, which is far too long; substr
            // cuts it to the rest of the text.
            item = tree.Find(item, labels.substr(start, slash - start));
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        return item;
    }
    // Turns the menu into "text=command" strings, so one comparison covers wording, command number
    // and order. The & of a mnemonic stays in the text.
    std::vector<std::string> Menu(TreeItemHandle item)
    {
        std::vector<std::string> texts;
        for (const ContextMenuItem& entry : shell->MenuFor(item).Items())
            texts.push_back(entry.text + "=" + std::to_string(entry.command));
        return texts;
    }

    // Order matters at the end of a test: members are destroyed from the last to the first, so the
    // shell tree goes before the control it works on, and the folder on disk goes last.
    CTestFolder folder;
    std::string home;
    CMemoryTreeControl tree;
    std::unique_ptr<CShellTree> shell;
};

TEST_F(ShellTreeTest, PopulateShowsThePlacesWithTheRootSelected)
{
    CShellTree& shell = Tree();
    ASSERT_NE(shell.RootItem(), nullptr);
    EXPECT_EQ(tree.Labels(shell.RootItem()),
              (std::vector<std::string>{"Home", "Desktop", "File System", "vol"}));
    EXPECT_TRUE(tree.IsExpanded(shell.RootItem()));
    EXPECT_EQ(shell.GetSelectionCount(), 1);
    // The selection is kept in two places, the shell tree's list and the marks in the control, and
    // both have to name the root.
    EXPECT_EQ(shell.GetSelectionAt(0), shell.RootItem());
    EXPECT_EQ(tree.Marked(), std::vector<TreeItemHandle>{shell.RootItem()});
    // The root stands for no folder, hence the empty path; the places below it have real ones.
    EXPECT_EQ(shell.GetItemPath(shell.RootItem()), "");
    EXPECT_EQ(shell.GetItemPath(Top("File System")), "/");
    EXPECT_EQ(shell.GetItemPath(Top("vol")), folder / "vol");
    EXPECT_TRUE(tree.ItemHasChildren(Top("Home"))) << "the expand button shows before the folder is read";
}

TEST_F(ShellTreeTest, FoldersComeFirstThenNamesIgnoringCaseHiddenIncluded)
{
    CShellTree& shell = Tree();
    shell.ExpandItem(Top("Home"));
    // "Case" and "case" are equal ignoring case: they keep the listing's
    // order, whichever it is.
    std::vector<std::string> labels = tree.Labels(Top("Home"));
    // Seven folders and two files. The size is asserted because labels[1] and labels[2] are
    // accessed next.
    ASSERT_EQ(labels.size(), 9u);
    if (labels[1] == "case")
        std::swap(labels[1], labels[2]);
    EXPECT_EQ(labels, (std::vector<std::string>{".hidden", "Case", "case", "Desktop", "docs", "notes-only",
                                                "Pics", "alpha.jpg", "Zeta.txt"}));
    EXPECT_TRUE(tree.IsExpanded(Top("Home")));
    // docs can be looked up here because expanding Home has put its children into the control.
    const TreeItemHandle docs = At("docs");
    EXPECT_TRUE(shell.IsFileSystemFolder(docs));
    EXPECT_TRUE(shell.IsFile(At("alpha.jpg")));
    EXPECT_EQ(shell.GetItemPath(At("alpha.jpg")), home + "/alpha.jpg");

    // Each pair is compared both ways, so the sign must flip exactly and the values are -1, 0 and
    // 1, not just any negative or positive number. "abc" before "ABD" fails with a plain byte
    // comparison, where 'A' (65) sorts before 'a' (97). In the last case the first byte 0xC3 is
    // -61 as a signed char and so comes before 'z' (122).
    struct Case {
        const char* a;
        bool aFolder;
        const char* b;
        bool bFolder;
        int order;
        const char* reason;
    } cases[] = {
        {"zz", true, "aa", false, -1, "a folder before a file"},
        {"abc", false, "ABD", false, -1, "case is ignored"},
        {"ab", false, "abc", false, -1, "a prefix first"},
        {"Same", false, "sAME", false, 0, "equal ignoring case"},
        {"\xc3\xa9t\xc3\xa9", false, "zeta", false, -1, "bytes compare signed: a UTF-8 letter before ASCII"},
    };
    for (const Case& c : cases) {
        ShellItem a, b;
        a.name = c.a, a.folder = c.aFolder, b.name = c.b, b.folder = c.bFolder;
        EXPECT_EQ(CShellTree::Compare(a, b), c.order) << c.reason;
        EXPECT_EQ(CShellTree::Compare(b, a), -c.order) << c.reason << " (reversed)";
    }
}

TEST_F(ShellTreeTest, FilterShowsFoldersAndTheFilesOfItsKinds)
{
    struct Case {
        int filter;
        std::vector<std::string> docs;
        const char* reason;
    } cases[] = {
        {kShellShowAll, {"a.htm", "b.PNG", "c.txt"}, "0 shows everything"},
        {kShellShowPages, {"a.htm"}, "bit 0: pages"},
        {kShellShowPictures, {"b.PNG"}, "bit 1: pictures, any case of extension"},
        {kShellShowPages | kShellShowPictures, {"a.htm", "b.PNG"}, "both bits"},
    };
    for (const Case& c : cases) {
        // Every case builds a new tree, since the filter is handed over when the tree is
        // populated. Home and docs must therefore be expanded again.
        CShellTree& shell = Tree(c.filter);
        shell.ExpandItem(Top("Home"));
        shell.ExpandItem(At("docs"));
        // The filter does not apply to folders, and folders sort before files, so "sub" leads in
        // all four cases.
        std::vector<std::string> expected = {"sub"};
        expected.insert(expected.end(), c.docs.begin(), c.docs.end());
        EXPECT_EQ(tree.Labels(At("docs")), expected) << c.reason;
    }
    // A folder whose files are all filtered out loses its expand button
    // once read; one with nothing at all too.
    CShellTree& shell = Tree(kShellShowPictures);
    shell.ExpandItem(Top("Home"));
    // Before it is read, a folder is assumed to have children. This proves that the button was
    // there and that reading took it away.
    ASSERT_TRUE(tree.ItemHasChildren(At("notes-only")));
    // Calls the handler for an expanding item directly, which is where the folder is read and its
    // files are filtered; n.txt is no picture, so nothing remains.
    shell.OnItemExpanding(At("notes-only"));
    EXPECT_FALSE(tree.ItemHasChildren(At("notes-only")));
    shell.ExpandItem(At(".hidden"));
    EXPECT_FALSE(tree.ItemHasChildren(At(".hidden")));
    // Pics has not been opened, so it still has its button.
    EXPECT_TRUE(tree.ItemHasChildren(At("Pics")));
}

TEST_F(ShellTreeTest, MenuOffersDeleteOnlyBelowThePlaces)
{
    CShellTree& shell = Tree();
    shell.ExpandItem(Top("Home"));
    // Expand and Collapse carry the same number: it is one command that toggles, and its text
    // follows the state of the item.
    const std::string expand = "Expand=1305", collapse = "&Collapse=1305", remove = "Delete=1270";
    EXPECT_EQ(Menu(shell.RootItem()), std::vector<std::string>{collapse}) << "the open root";
    for (const char* place : {"Home", "Desktop", "File System", "vol"}) {
        const std::vector<std::string> menu = Menu(Top(place));
        EXPECT_EQ(std::count(menu.begin(), menu.end(), remove), 0) << place << " is never deleted";
    }
    // Home is open from the call above and offers Collapse, while vol has not been read and offers
    // Expand.
    EXPECT_EQ(Menu(Top("Home")), std::vector<std::string>{collapse});
    EXPECT_EQ(Menu(Top("vol")), std::vector<std::string>{expand});
    EXPECT_EQ(Menu(At("docs")), (std::vector<std::string>{expand, remove}));
    EXPECT_EQ(Menu(At("alpha.jpg")), std::vector<std::string>{remove}) << "a file has no children";
    shell.ExpandItem(At(".hidden"));
    EXPECT_EQ(Menu(At(".hidden")), std::vector<std::string>{remove}) << "an empty folder, once read";

    // The right button on an unmarked item makes it the selection first;
    // on a marked one the selection stays.
    shell.Selection().OnLButtonDown(At("alpha.jpg"), false, false);
    // The second argument adds an item to the selection, as Ctrl does; the third, used in the
    // Delete test, extends a range as Shift does.
    shell.Selection().OnLButtonDown(At("Zeta.txt"), true, false);
    ASSERT_EQ(shell.GetSelectionCount(), 2);
    EXPECT_EQ(shell.OnRButtonDown(At("alpha.jpg")).Items().size(), 1u);
    EXPECT_EQ(shell.GetSelectionCount(), 2);
    shell.OnRButtonDown(At("docs"));
    EXPECT_EQ(shell.GetSelectionCount(), 1);
    EXPECT_EQ(shell.GetSelectionAt(0), At("docs"));
    EXPECT_TRUE(shell.OnRButtonDown(nullptr).Empty());

    // Expand on the caret item reads it first.
    ASSERT_EQ(tree.GetSelection(), At("docs"));
    ASSERT_TRUE(shell.OnCommand(ID_SHELLTREE_EXPAND));
    EXPECT_TRUE(tree.IsExpanded(At("docs")));
    // docs was not read before: the command itself brought in sub and the three files. Sending it
    // again closes the item.
    EXPECT_EQ(tree.Labels(At("docs")).size(), 4u);
    shell.OnCommand(ID_SHELLTREE_EXPAND);
    EXPECT_FALSE(tree.IsExpanded(At("docs")));
}

TEST_F(ShellTreeTest, SelectPathOpensTheFoldersAndLeavesTheSelection)
{
    CShellTree& shell = Tree();
    // Puts the caret somewhere the walks below do not lead, so a walk that moved the selection
    // would show.
    shell.Selection().OnLButtonDown(Top("vol"), false, false);
    const TreeItemHandle caret = tree.GetSelection();
    ASSERT_EQ(caret, Top("vol"));
    struct Case {
        std::string path;
        std::string shown; // labels below Home, or "/..." from File System
        const char* reason;
    } cases[] = {
        {" " + home + "/docs/sub/deep/ ", "docs/sub/deep", "blanks and a trailing slash; walked from Home"},
        {home + "/DOCS/Sub", "docs/sub", "names match ignoring case"},
        {home + "/case", "case", "an exact name wins over one differing in case"},
        {home + "/docs/missing/x", "docs", "the deepest item reached shows"},
        {home, "", "Home itself"},
    };
    // The cases share one tree, so later walks meet folders that earlier ones have already opened.
    for (const Case& c : cases) {
        shell.SelectPath(c.path);
        // At can find the expected item only because SelectPath has read the folders on the way to
        // it.
        const TreeItemHandle expected = c.shown.empty() ? Top("Home") : At(c.shown);
        ASSERT_NE(expected, nullptr) << c.reason;
        EXPECT_EQ(tree.m_visible, expected) << c.reason;
        EXPECT_TRUE(tree.IsExpanded(expected)) << c.reason;
        // SelectPath scrolls and expands but must leave caret, selection list and marks alone; the
        // three are checked separately as each could change without the others.
        EXPECT_EQ(tree.GetSelection(), caret) << c.reason;
        EXPECT_EQ(shell.GetSelectionCount(), 1) << c.reason;
        EXPECT_EQ(shell.GetSelectionAt(0), caret) << c.reason;
        EXPECT_EQ(tree.Marked(), std::vector<TreeItemHandle>{caret}) << c.reason;
    }
    // Outside Home the walk starts at the file system root.
    tree.m_visible = nullptr;
    shell.SelectPath(folder / "outside/inner");
    ASSERT_NE(tree.m_visible, nullptr);
    EXPECT_EQ(shell.GetItemPath(tree.m_visible), folder / "outside/inner");
    TreeItemHandle top = tree.m_visible;
    // Climbs to the item directly below the root, which tells from which place the walk began.
    while (tree.GetParent(top) != shell.RootItem())
        top = tree.GetParent(top);
    EXPECT_EQ(top, Top("File System"));
    // Relative and empty paths do nothing.
    tree.m_visible = nullptr;
    shell.SelectPath("docs/sub");
    // Blanks at the ends are dropped, so this one counts as empty.
    shell.SelectPath("   ");
    EXPECT_EQ(tree.m_visible, nullptr);

    // Populate with a start folder opens the tree down to it.
    Tree(0, home + "/Pics");
    EXPECT_EQ(tree.m_visible, At("Pics"));
}

TEST_F(ShellTreeTest, DeleteAsksThenMovesTheSelectionAndTellsFailures)
{
    CShellTree& shell = Tree();
    shell.ExpandItem(Top("Home"));
    shell.ExpandItem(At("docs"));
    std::vector<std::string> trashed;
    bool failB = false;
    // Stands in for the Trash: it records the path and really removes the file, so the checks on
    // disk mean something. Both variables are captured by reference, which lets the test switch
    // the failure on later through failB.
    shell.SetTrashFunction([&](const std::string& path, std::string* error) {
        if (failB && path.find("b.PNG") != std::string::npos) {
            *error = "Permission denied";
            return false;
        }
        trashed.push_back(path);
        std::filesystem::remove_all(path);
        return true;
    });

    // No keeps everything; the question names the one item.
    shell.Selection().OnLButtonDown(At("docs/a.htm"), false, false);
    {
        CPromptScript prompts;
        prompts.Expect("Move 'a.htm' to the Trash?", IDNO);
        // True although the answer is No: the result says that the key was taken, not that
        // something was deleted.
        EXPECT_TRUE(shell.OnKey(CShellTree::Key::Delete, false, false)) << "the key is the tree's";
    }
    EXPECT_TRUE(trashed.empty());
    EXPECT_NE(At("docs/a.htm"), nullptr);

    // Several: the count; one fails and stays, with the reason told.
    shell.Selection().OnLButtonDown(At("docs/c.txt"), false, true);
    ASSERT_EQ(shell.GetSelectionCount(), 3);
    failB = true;
    {
        CPromptScript prompts;
        prompts.Expect("Move the 3 selected items to the Trash?", IDYES);
        prompts.Expect("Permission denied", IDOK);
        EXPECT_TRUE(shell.OnCommand(ID_SHELLTREE_DELETE));
    }
    // c.txt comes after the failed b.PNG, so one failure does not end the run. The order is that
    // of the items in the tree.
    EXPECT_EQ(trashed, (std::vector<std::string>{home + "/docs/a.htm", home + "/docs/c.txt"}));
    EXPECT_EQ(tree.Labels(At("docs")), (std::vector<std::string>{"sub", "b.PNG"}));
    EXPECT_EQ(shell.GetSelectionCount(), 0) << "the caret item went: nothing is left selected";
    EXPECT_TRUE(tree.Marked().empty());

    // A folder goes whole; the caret stays the list's only item, unmarked.
    shell.Selection().OnLButtonDown(At("docs/sub"), false, false);
    {
        CPromptScript prompts;
        prompts.Expect("Move 'sub' to the Trash?", IDYES);
        EXPECT_TRUE(shell.DeleteSelection());
    }
    EXPECT_FALSE(std::filesystem::exists(home + "/docs/sub"));
    EXPECT_EQ(At("docs/sub"), nullptr);

    // Nothing moved: the user is told and the tree stays.
    shell.Selection().OnLButtonDown(At("docs/b.PNG"), false, false);
    {
        CPromptScript prompts;
        prompts.Expect("Move 'b.PNG' to the Trash?", IDYES);
        prompts.Expect("could not be moved to the Trash", IDOK);
        EXPECT_FALSE(shell.DeleteSelection());
    }
    EXPECT_NE(At("docs/b.PNG"), nullptr);
    EXPECT_EQ(shell.GetSelectionCount(), 1);

    // The places are never sent to the Trash, even selected: no question.
    trashed.clear();
    shell.Selection().OnLButtonDown(Top("Home"), false, false);
    // The key is taken even when the selection is a place and nothing can be deleted, while
    // DeleteSelection itself returns false for a place.
    EXPECT_TRUE(shell.OnKey(CShellTree::Key::Delete, false, false));
    shell.Selection().OnLButtonDown(Top("vol"), false, false);
    EXPECT_FALSE(shell.DeleteSelection());
    EXPECT_TRUE(trashed.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "vol"));
    // Delete with Ctrl or Shift is not the tree's.
    EXPECT_FALSE(shell.OnKey(CShellTree::Key::Delete, true, false));
}

} // namespace

// The local folder tree in a real window on a fixture folder: the filter,
// the expand button of a folder left empty, the path walk, clicks marking
// the toolkit's items with the caret kept apart, the notice to the parent,
// the menu of the places and Delete into the Trash of a private data
// folder (in a process of its own, which reads XDG_DATA_HOME at start).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <wx/dirctrl.h>
#include <wx/frame.h>

#include "../../platform/PromptScript.h"
#include "../../platform/TestFolder.h"
#include "../../util/ShellCommand.h"
#include "site/gui/ShellTreeWindow.h"
#include "SelectionTreeDriver.h"

namespace fs = std::filesystem;

namespace {

const char* const kTrashProbe = "VIVADOV_SHELL_TREE_TRASH_PROBE";

// home/ with Pics (x.gif), docs (a.htm, b.png, sub/deep), notes-only
// (n.txt), alpha.jpg, Zeta.txt; a volume folder beside it.
void MakeFixture(const std::string& root)
{
    for (const char* dir : {"home/Pics", "home/docs/sub/deep", "home/notes-only", "vol"})
        fs::create_directories(root + "/" + dir);
    for (const char* file : {"home/Pics/x.gif", "home/docs/a.htm", "home/docs/b.png", "home/notes-only/n.txt",
                             "home/alpha.jpg", "home/Zeta.txt"})
        WriteTestFile(root + "/" + file, "x");
}

class ShellTreeWindowTest : public ::testing::Test {
protected:
    ShellTreeWindowTest()
    {
        MakeFixture(folder.Path());
        frame = new wxFrame(nullptr, wxID_ANY, "shell tree", wxDefaultPosition, wxSize(400, 600));
        window = new CShellTreeWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      CShellNamespace(ShellPlaces{folder / "home", "", {folder / "vol"}}));
        frame->Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++notices; }, ID_SHELLTREE_SELCHANGED);
        frame->Show();
    }
    ~ShellTreeWindowTest() override { delete frame; }

    ITreeControl& Tree() { return window->Control(); }
    TreeItemHandle Find(TreeItemHandle parent, const std::string& label)
    {
        return FindChild(*window, parent, label);
    }
    TreeItemHandle Home() { return Find(window->Tree().RootItem(), "Home"); }
    std::vector<std::string> Labels(TreeItemHandle parent) { return ChildLabels(*window, parent); }
    wxTreeItemId Id(TreeItemHandle item) { return window->Control().IdOf(item); }
    // Opens an item as the user does: through the control, whose
    // expanding notice reads the folder.
    void Open(TreeItemHandle item) { window->Expand(Id(item)); }
    void Click(TreeItemHandle item, bool ctrl = false, bool shift = false)
    {
        ClickItem(*window, item, ctrl, shift);
    }
    std::vector<std::string> Highlighted() { return HighlightedLabels(*window); }

    CTestFolder folder;
    wxFrame* frame = nullptr;
    CShellTreeWindow* window = nullptr;
    int notices = 0;
};

TEST_F(ShellTreeWindowTest, PicturesFilterAndAFolderLeftEmptyLosesItsButton)
{
    window->Populate(kShellShowPictures, "");
    Open(Home());
    EXPECT_EQ(Labels(Home()), (std::vector<std::string>{"docs", "notes-only", "Pics", "alpha.jpg"}));
    Open(Find(Home(), "docs"));
    EXPECT_EQ(Labels(Find(Home(), "docs")), (std::vector<std::string>{"sub", "b.png"}));
    const TreeItemHandle notes = Find(Home(), "notes-only");
    EXPECT_TRUE(window->ItemHasChildren(Id(notes))) << "the button shows before the folder is read";
    Open(notes);
    EXPECT_FALSE(window->ItemHasChildren(Id(notes)));
    // Folders show the folder icon, the open one as the caret.
    EXPECT_EQ(window->GetItemImage(Id(notes)), wxFileIconsTable::folder);
    EXPECT_EQ(window->GetItemImage(Id(notes), wxTreeItemIcon_Selected), wxFileIconsTable::folder_open);
}

TEST_F(ShellTreeWindowTest, SelectPathOpensANestedFolderAndLeavesCaretAndSelection)
{
    window->Populate(0, "");
    Open(Home());
    Click(Find(Home(), "alpha.jpg"));
    Click(Find(Home(), "Zeta.txt"), true);
    const TreeItemHandle caret = Tree().GetSelection();
    ASSERT_EQ(Tree().GetItemText(caret), "Zeta.txt");
    ASSERT_EQ(Highlighted().size(), 2u);
    window->Tree().SelectPath(folder / "home/docs/sub/deep");
    const TreeItemHandle deep = Find(Find(Find(Home(), "docs"), "sub"), "deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(window->IsExpanded(Id(Find(Home(), "docs"))));
    EXPECT_TRUE(window->IsVisible(Id(deep)));
    EXPECT_EQ(Tree().GetSelection(), caret);
    EXPECT_EQ(window->Tree().GetSelectionCount(), 2);
    EXPECT_EQ(Highlighted(), (std::vector<std::string>{"alpha.jpg", "Zeta.txt"}));

    // A start folder opens the tree at Populate.
    window->Populate(0, folder / "home/Pics");
    EXPECT_TRUE(window->IsExpanded(Id(Find(Home(), "Pics"))));
}

TEST_F(ShellTreeWindowTest, ClicksMarkTheListAndKeepTheCaretApartAndNoticeTheParent)
{
    window->Populate(0, "");
    Open(Home());
    Open(Find(Home(), "docs"));
    const TreeItemHandle docs = Find(Home(), "docs");
    wxTheApp->ProcessPendingEvents();
    notices = 0;
    Click(Find(docs, "a.htm"));
    Click(Find(docs, "b.png"), true);
    EXPECT_EQ(Highlighted(), (std::vector<std::string>{"a.htm", "b.png"}));
    EXPECT_EQ(Tree().GetItemText(Tree().GetSelection()), "b.png");
    EXPECT_EQ(window->Tree().GetSelectionAt(0), Find(docs, "b.png")) << "Ctrl puts the file first";
    // A folder Ctrl-clicked while files are selected: the caret goes
    // there, unmarked, and the files stay marked.
    Click(Find(Home(), "Pics"), true);
    EXPECT_EQ(Highlighted(), (std::vector<std::string>{"a.htm", "b.png"}));
    EXPECT_EQ(Tree().GetItemText(Tree().GetSelection()), "Pics");
    // A Shift range across folders from the anchor b.png down to
    // alpha.jpg: the files passed, no folders.
    Click(Find(Home(), "alpha.jpg"), false, true);
    EXPECT_EQ(Highlighted(), (std::vector<std::string>{"b.png", "alpha.jpg"}));
    // Ctrl+A takes the files beside the first one.
    Click(Find(docs, "a.htm"));
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'A';
    key.SetControlDown(true);
    window->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(Highlighted(), (std::vector<std::string>{"a.htm", "b.png"}));
    // The arrow keys move the caret through the control itself: the
    // selection follows it alone.
    wxKeyEvent down(wxEVT_CHAR);
    down.m_keyCode = WXK_DOWN;
    window->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(Tree().GetItemText(Tree().GetSelection()), "b.png");
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"b.png"});
    EXPECT_EQ(window->Tree().GetSelectionCount(), 1);
    // Shift with an arrow takes a range from the anchor.
    wxKeyEvent shiftUp(wxEVT_CHAR);
    shiftUp.m_keyCode = WXK_UP;
    shiftUp.SetShiftDown(true);
    window->GetEventHandler()->ProcessEvent(shiftUp);
    EXPECT_EQ(Tree().GetItemText(Tree().GetSelection()), "a.htm");
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(notices, 8) << "one notice per selection change, posted to the parent";
}

TEST_F(ShellTreeWindowTest, ThePlacesOfferNoDelete)
{
    window->Populate(0, "");
    Open(Home());
    auto hasDelete = [&](TreeItemHandle item) {
        for (const ContextMenuItem& entry : window->Tree().MenuFor(item).Items())
            if (entry.command == ID_SHELLTREE_DELETE)
                return true;
        return false;
    };
    const TreeItemHandle root = window->Tree().RootItem();
    for (TreeItemHandle place = Tree().GetFirstChild(root); place; place = Tree().GetNextSibling(place))
        EXPECT_FALSE(hasDelete(place)) << Tree().GetItemText(place);
    EXPECT_FALSE(hasDelete(root));
    EXPECT_TRUE(hasDelete(Find(Home(), "docs")));
    EXPECT_TRUE(hasDelete(Find(Home(), "Zeta.txt")));
    ASSERT_NE(Find(root, "vol"), nullptr) << "the volume is a place";
}

} // namespace

// The process the test below starts with XDG_DATA_HOME and HOME set to a
// private folder: deletes home/docs/a.htm and home/Pics from the tree,
// answering the question with Yes. Run on its own it does nothing.
TEST(ShellTreeTrashProbe, DeletesTwoItemsAfterTheQuestion)
{
    const char* root = std::getenv(kTrashProbe);
    if (!root)
        return;
    const std::string base = root;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "trash");
    auto* window = new CShellTreeWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        CShellNamespace(ShellPlaces{base + "/home", "", {}}));
    frame->Show();
    window->Populate(0, base + "/home/docs");
    CShellTree& tree = window->Tree();
    auto find = [&](TreeItemHandle parent, const std::string& label) {
        return FindChild(*window, parent, label);
    };
    const TreeItemHandle home = find(tree.RootItem(), "Home");
    const TreeItemHandle docs = find(home, "docs");
    ASSERT_NE(find(docs, "a.htm"), nullptr);
    tree.Selection().OnLButtonDown(find(docs, "a.htm"), false, false);
    {
        CPromptScript prompts;
        prompts.Expect("Move 'a.htm' to the Trash?", IDYES);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_DELETE;
        window->GetEventHandler()->ProcessEvent(key);
    }
    EXPECT_EQ(find(docs, "a.htm"), nullptr);
    EXPECT_FALSE(fs::exists(base + "/home/docs/a.htm"));
    tree.Selection().OnLButtonDown(find(home, "Pics"), false, false);
    {
        CPromptScript prompts;
        prompts.Expect("Move 'Pics' to the Trash?", IDYES);
        EXPECT_TRUE(tree.OnCommand(ID_SHELLTREE_DELETE));
    }
    EXPECT_EQ(find(home, "Pics"), nullptr);
    EXPECT_FALSE(fs::exists(base + "/home/Pics"));
    frame->Destroy();
    std::printf("probe-done\n");
}

TEST(ShellTreeTrash, DeleteAsksThenTheItemsAreInThePrivateTrash)
{
    CTestFolder folder;
    MakeFixture(folder.Path());
    fs::create_directories(folder / "data");
    const std::string env = "HOME='" + folder.Path() + "' XDG_DATA_HOME='" + folder / "data" + "' ";
    const std::string out = RunCommand(env + kTrashProbe + "='" + folder.Path() + "' " +
                                       SelfCommand("ShellTreeTrashProbe.*") + " 2>&1");
    EXPECT_NE(out.find("probe-done"), std::string::npos) << out;
    EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
    // The Trash's records say where each item came from. `gio trash --list`
    // reads them too where the desktop's trash backend is installed.
    std::string records;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / "data/Trash/info", ec))
        records += ReadTestFile(entry.path().string());
    for (const std::string& path : {folder / "home/docs/a.htm", folder / "home/Pics"})
        EXPECT_NE(records.find("Path=" + path + "\n"), std::string::npos) << records;
    const std::string list = RunCommand(env + "gio trash --list 2>&1");
    if (list.find("not supported") == std::string::npos) {
        EXPECT_NE(list.find(folder / "home/docs/a.htm"), std::string::npos) << list;
        EXPECT_NE(list.find(folder / "home/Pics"), std::string::npos) << list;
    }
    EXPECT_TRUE(fs::exists(folder / "data/Trash/files/Pics/x.gif")) << "the folder went whole";
}

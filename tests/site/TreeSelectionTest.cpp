// The folder trees' multi-selection over a tree in memory: the click,
// Ctrl, Shift, Ctrl+A and caret rules of both policies, the marks after
// each change and the list's reading.
#include <gtest/gtest.h>

#include <sstream>

#include "MemoryTreeControl.h"
#include "site/TreeSelection.h"

namespace {

// root/ (A/ (a1 a2 S/ (s1 s2) a3) B/ (b1 b2) v): names ending in '/' are
// folders, "v" is a virtual object, the rest are files.
class TreeSelectionFixture {
public:
    explicit TreeSelectionFixture(TreeSelectionPolicy policy)
        : selection(tree, policy,
                    {[this](TreeItemHandle item) { return tree.GetItemText(item).back() == '/'; },
                     [this](TreeItemHandle item) {
                         const std::string text = tree.GetItemText(item);
                         return text.back() != '/' && text != "v";
                     }})
    {
        root = tree.AppendItem(nullptr, "root/");
        TreeItemHandle a = Add(root, "A/");
        Add(a, "a1");
        Add(a, "a2");
        TreeItemHandle s = Add(a, "S/");
        Add(s, "s1");
        Add(s, "s2");
        Add(a, "a3");
        TreeItemHandle b = Add(root, "B/");
        Add(b, "b1");
        Add(b, "b2");
        Add(root, "v");
        selection.SetOnChanged([this] { ++notices; });
    }

    TreeItemHandle Add(TreeItemHandle parent, const std::string& label)
    {
        TreeItemHandle item = tree.AppendItem(parent, label);
        std::string name = label;
        if (name.back() == '/')
            name.pop_back();
        items[name] = item;
        return item;
    }

    // Runs "c:x" (click), "C:x" (Ctrl-click), "S:x" (Shift-click), "d:x" (a
    // press on x that became a drag), "k:x" (the control moved the caret to
    // x, highlighting it) and "A" (Ctrl+A).
    void Run(const std::string& actions)
    {
        std::istringstream words(actions);
        std::string word;
        while (words >> word) {
            if (word == "A") {
                selection.SelectAllFiles();
                continue;
            }
            TreeItemHandle item = items.at(word.substr(2));
            switch (word[0]) {
            case 'c':
                selection.OnLButtonDown(item, false, false);
                break;
            case 'C':
                selection.OnLButtonDown(item, true, false);
                break;
            case 'S':
                selection.OnLButtonDown(item, false, true);
                break;
            case 'd':
                selection.BeginClick(item, false, false);
                selection.EndClick(false);
                break;
            case 'k':
                tree.SelectItem(item);
                tree.SetItemMarked(item, true);
                selection.OnSelChanged(item);
                break;
            default:
                FAIL() << word;
            }
        }
    }

    // The list's names in order.
    std::string List() const
    {
        std::string out;
        for (int i = 0; i < selection.GetSelectionCount(); ++i) {
            std::string name = tree.GetItemText(selection.GetSelectionAt(i));
            if (name.back() == '/')
                name.pop_back();
            out += (out.empty() ? "" : " ") + name;
        }
        return out;
    }
    // The names marked, sorted as the list's would be when it is sorted.
    std::string MarkedSorted() const
    {
        std::vector<std::string> names;
        for (TreeItemHandle item : tree.Marked()) {
            std::string name = tree.GetItemText(item);
            if (name.back() == '/')
                name.pop_back();
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& name : names)
            out += (out.empty() ? "" : " ") + name;
        return out;
    }
    static std::string Sorted(const std::string& list)
    {
        std::istringstream words(list);
        std::vector<std::string> names;
        for (std::string word; words >> word;)
            names.push_back(word);
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& name : names)
            out += (out.empty() ? "" : " ") + name;
        return out;
    }

    CMemoryTreeControl tree;
    CTreeSelection selection;
    TreeItemHandle root = nullptr;
    std::map<std::string, TreeItemHandle> items;
    int notices = 0;
};

struct SelectionCase {
    TreeSelectionPolicy policy;
    const char* actions;
    const char* list; // the list in order afterwards
    const char* reason;
};

constexpr auto kShell = TreeSelectionPolicy::Shell;
constexpr auto kRemote = TreeSelectionPolicy::Remote;

const SelectionCase kCases[] = {
    {kShell, "c:a1", "a1", "a plain click selects the file"},
    {kShell, "c:a1 c:a2", "a2", "a plain click replaces the selection"},
    {kShell, "c:a1 C:a2", "a2 a1", "Ctrl puts a new file at the front: it anchors the next range"},
    {kShell, "c:a1 C:a2 C:a1", "a2", "Ctrl on a selected file that is not the caret removes it"},
    {kShell, "c:a1 C:a2 C:a2", "a1", "Ctrl on the selected caret item removes it"},
    {kShell, "c:a1 C:a2 C:a2 C:a2", "a1 a2", "Ctrl on the caret item outside the list appends it at the end"},
    {kShell, "c:a1 C:b1", "b1 a1", "files of another folder join with Ctrl"},
    {kShell, "c:a1 C:B", "a1", "a folder never joins files: the files stay, the folder is not marked"},
    {kShell, "c:a1 C:B c:B", "a1 B", "a plain click on the caret item outside the list appends it"},
    {kShell, "c:A C:a1", "a1", "a file Ctrl-clicked while a folder is selected replaces it"},
    {kShell, "c:a1 c:A", "A", "a folder alone"},
    {kShell, "c:A C:B", "B", "a second folder replaces the first"},
    {kShell, "c:a1 c:v", "", "a virtual object empties the selection and is not taken"},
    {kShell, "c:a1 S:a3", "a1 a2 S a3", "a range downward takes the folders between"},
    {kShell, "c:a3 S:a1", "a3 S a2 a1", "a range upward walks from the anchor up"},
    {kShell, "c:s2 S:a3", "s2 a3", "a range from a deeper file down to a shallower one"},
    {kShell, "c:s2 S:a1", "s2 s1 a2 a1", "a range climbing up takes the files it passes, no folders"},
    {kShell, "c:a1 S:s1", "s1 a2 a1", "the deeper target starts the walk and becomes the anchor"},
    {kShell, "c:a1 S:b1", "", "a range between unrelated folders leaves the selection empty"},
    {kShell, "c:A S:a1", "a1", "a folder anchor is dropped before a range"},
    {kShell, "c:a1 C:a3 S:a2", "a3 S a2", "the range starts at the first item of the list"},
    {kShell, "c:a2 A", "a1 a2 a3", "Ctrl+A takes the files beside the first file, not the folders"},
    {kShell, "c:b1 C:a2 A", "a1 a2 a3", "Ctrl+A leaves the other folder's files unmarked"},
    {kShell, "c:A A", "A", "Ctrl+A after a folder does nothing"},
    {kShell, "A", "", "Ctrl+A with nothing selected does nothing"},
    {kShell, "c:a1 C:a2 d:a1", "a2 a1", "a press that became a drag keeps the selection"},
    {kShell, "c:a1 C:a2 k:a3", "a3", "a caret moved by the keyboard selects that item alone"},
    {kShell, "c:a1 C:a2 C:a2 k:a3", "a3", "a Ctrl-click on the caret leaves no Ctrl behind for the keyboard"},
    {kRemote, "c:a1 C:a2", "a2 a1", "Ctrl puts a file of the same folder at the front"},
    {kRemote, "c:a1 C:b1", "b1", "a file of another folder replaces the selection"},
    {kRemote, "c:A C:B", "A", "a second folder leaves the first selected and stays unmarked"},
    {kRemote, "c:a1 C:B", "B", "a folder Ctrl-clicked while files are selected replaces them"},
    {kRemote, "c:a1 S:b1", "b1", "Shift under another parent drops the old selection, no range is taken"},
    {kRemote, "c:a1 S:a3", "a1 a2 S a3", "a range takes the folders lying between"},
    {kRemote, "c:S S:a3", "a3", "a folder anchor is dropped before a range"},
    {kRemote, "c:s1 S:a3", "a3", "no range climbs across folders"},
    {kRemote, "c:a3 A", "a1 a2 a3", "Ctrl+A takes the files beside the first file"},
    {kRemote, "c:a1 C:a2 C:a1", "a2", "Ctrl on a selected file removes it"},
};

TEST(TreeSelection, RulesOfBothPoliciesKeepExactlyTheListMarked)
{
    for (const SelectionCase& c : kCases) {
        TreeSelectionFixture f(c.policy);
        f.Run(c.actions);
        const std::string context =
            std::string(c.policy == kShell ? "shell " : "remote ") + c.actions + ": " + c.reason;
        EXPECT_EQ(f.List(), c.list) << context;
        EXPECT_EQ(f.MarkedSorted(), TreeSelectionFixture::Sorted(c.list)) << context << " (marks)";
    }
}

TEST(TreeSelection, NoticesFollowChangesButNotAClickOnTheCaret)
{
    TreeSelectionFixture f(kShell);
    f.Run("c:a1");
    EXPECT_EQ(f.notices, 1);
    f.Run("c:a1");
    EXPECT_EQ(f.notices, 1) << "the caret item itself changes nothing the owner must hear of";
    f.Run("C:a2 S:a3");
    EXPECT_EQ(f.notices, 3);
    f.Run("A");
    EXPECT_EQ(f.notices, 4) << "Ctrl+A changes the selection too";
}

TEST(TreeSelection, ReadingTheListOutsideItsRangeAndAfterItemsWent)
{
    TreeSelectionFixture f(kShell);
    f.Run("c:a1 S:a3");
    ASSERT_EQ(f.selection.GetSelectionCount(), 4);
    EXPECT_EQ(f.selection.GetSelectionAt(-1), nullptr);
    EXPECT_EQ(f.selection.GetSelectionAt(4), nullptr);
    EXPECT_EQ(f.selection.GetSelectionAt(0), f.items["a1"]);
    // A folder read again drops its items: the list forgets them.
    f.tree.DeleteItem(f.items["S"]);
    EXPECT_EQ(f.List(), "a1 a2 a3");
    f.tree.DeleteChildren(f.items["A"]);
    EXPECT_EQ(f.selection.GetSelectionCount(), 0);
    EXPECT_EQ(f.selection.GetSelectionAt(0), nullptr);
    f.Run("c:b1");
    EXPECT_EQ(f.List(), "b1");
}

TEST(TreeSelection, ResetAndRewrittenListsMarkExactlyTheirItems)
{
    TreeSelectionFixture f(kShell);
    f.Run("c:a1 C:a2");
    f.selection.ResetTo(f.items["b1"], false);
    EXPECT_EQ(f.List(), "b1");
    EXPECT_EQ(f.MarkedSorted(), "") << "the old marks go; the new item is not marked";
    f.selection.ResetTo(f.items["b2"], true);
    EXPECT_EQ(f.MarkedSorted(), "b2");
    // Drag code rewrites the list, then asks for the marks.
    f.selection.List() = {f.items["a1"], f.items["a3"]};
    f.selection.MarkList();
    EXPECT_EQ(f.MarkedSorted(), "a1 a3");
    f.selection.Clear();
    EXPECT_EQ(f.MarkedSorted(), "");
    EXPECT_EQ(f.selection.GetSelectionCount(), 0);
}

} // namespace

// The folder browser's core, driven by the scripted runner: New Folder
// makes the trimmed folder and selects it, an existing name is selected
// without a word, refused names keep Create New Folder open, a vanished or
// uncreatable folder ends the browse after its message, and the folder
// chosen is where the next browse starts. The process's current folder
// never moves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "platform/ScriptedDialogs.h"
#include "site/FolderBrowseDlg.h"

namespace fs = std::filesystem;

namespace {

using Step = CScriptedDialogs::Step;
constexpr int kBrowse = CFolderBrowseDlg::IDD;
constexpr int kCreate = CCreateFolderDlg::IDD;

// Selecting path in the tree, as a click does.
Step SelectInTree(const std::string& path)
{
    return Step({{CFolderBrowseDlg::IDC_TREE, path}}, CFolderBrowseDlg::IDC_TREE);
}

// The button defaults to OK, so a script names one just where the typed text is to be given up, as
// the IDCANCEL step in the refused-names test does.
Step TypeName(const std::string& name, int button = IDOK)
{
    return Step({{CCreateFolderDlg::IDC_NEW_FOLDER_NAME, name}}, button);
}

std::string CurrentFolder()
{
    char buffer[4096];
    // getcwd returns null when the path does not fit into the buffer or cannot be read; the answer
    // is then an empty string and the unset buffer is not used.
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

class FolderBrowse : public ::testing::Test {
protected:
    // The last chosen folder is static and outlives a dialog object, so it is cleared on both
    // sides of a test. Otherwise a folder remembered by one test would decide where the next
    // browse without a start opens.
    void SetUp() override { CFolderBrowseDlg::SetLastChosenFolder(""); }
    void TearDown() override
    {
        EXPECT_EQ(m_dialogs.Check(), "");
        EXPECT_EQ(CurrentFolder(), m_cwd) << "the process's current folder never moves";
        CFolderBrowseDlg::SetLastChosenFolder("");
    }
    // The folder the n-th dialog shown selected when it opened.
    std::string OpenedAt(size_t n) const
    {
        // n counts all dialogs shown, Create New Folder included. In the first test the browse is
        // 0 and Create New Folder is 1, so the two later browses are 2 and 3. A wrong index or a
        // missing tree text makes at() throw, which fails the test.
        return m_dialogs.ShownDialogs().at(n).initial.text.at(CFolderBrowseDlg::IDC_TREE);
    }

    CTestFolder m_tree;
    CScriptedDialogs m_dialogs;
    // Declared after m_dialogs because it is built from it; members are destroyed in reverse
    // order, so the scope ends while the runner still exists.
    CDialogRunnerScope m_scope{m_dialogs};
    const std::string m_cwd = CurrentFolder();
};

} // namespace

TEST_F(FolderBrowse, NewFolderMakesTheTrimmedFolderSelectsItAndTheNextBrowseStartsThere)
{
    CPromptScript prompts;
    // The second step opens Create New Folder while this browse is still running, and the last
    // step, OK, comes after that dialog has closed. The two expectations are queued in the order
    // in which the dialogs open.
    m_dialogs.Expect(
        kBrowse, {SelectInTree(m_tree.Path()), Step({}, CFolderBrowseDlg::IDC_NEW_FOLDER), Step({}, IDOK)});
    m_dialogs.Expect(kCreate, {TypeName("  new pics  ")});
    CFolderBrowseDlg browse;
    std::string chosen;
    ASSERT_EQ(browse.Browse(chosen, "Razoru", "/"), 1);
    EXPECT_TRUE(fs::is_directory(m_tree / "new pics"));
    EXPECT_EQ(chosen, m_tree / "new pics") << "the new folder was selected, so OK takes it";
    const DialogControls& create = m_dialogs.ShownDialogs().at(1).initial;
    EXPECT_EQ(create.text.at(CCreateFolderDlg::IDC_CURRENT_FOLDER), m_tree.Path());
    EXPECT_EQ(create.limits.at(CCreateFolderDlg::IDC_NEW_FOLDER_NAME), 260u);
    EXPECT_EQ(OpenedAt(0), "/") << "a given start wins";

    // The next browse without a start opens at the folder chosen: then
    // Cancel changes nothing.
    m_dialogs.Expect(kBrowse, {Step({}, IDCANCEL)});
    m_dialogs.Expect(kBrowse, {Step({}, IDOK)});
    CFolderBrowseDlg second, third;
    std::string again = "untouched";
    EXPECT_EQ(second.Browse(again, "Razoru"), 0);
    EXPECT_EQ(again, "untouched");
    EXPECT_EQ(third.Browse(again, "Razoru"), 1);
    EXPECT_EQ(OpenedAt(2), m_tree / "new pics");
    EXPECT_EQ(OpenedAt(3), m_tree / "new pics");
    EXPECT_EQ(again, m_tree / "new pics");
}

TEST_F(FolderBrowse, AnExistingFolderIsSelectedWithoutAWord)
{
    fs::create_directory(m_tree / "pics");
    CPromptScript prompts; // no prompt expected
    // No step selects in the tree: the browse starts at m_tree.Path(), so New Folder works on that
    // folder, and "pics " with its space trimmed meets the existing pics.
    m_dialogs.Expect(kBrowse, {Step({}, CFolderBrowseDlg::IDC_NEW_FOLDER), Step({}, IDOK)});
    m_dialogs.Expect(kCreate, {TypeName("pics ")});
    CFolderBrowseDlg browse;
    std::string chosen;
    ASSERT_EQ(browse.Browse(chosen, "Razoru", m_tree.Path()), 1);
    EXPECT_EQ(chosen, m_tree / "pics");
    EXPECT_EQ(browse.m_controls.text[CFolderBrowseDlg::IDC_STATUS], m_tree / "pics")
        << "shown as status text";
}

TEST_F(FolderBrowse, RefusedNamesKeepCreateNewFolderOpenAndCancelChangesNothing)
{
    CPromptScript prompts;
    prompts.Expect("Name <c:pics> contains invalid character(s)", IDOK);
    prompts.Expect("Name <..> can not be used as a folder name", IDOK);
    m_dialogs.Expect(kBrowse, {Step({}, CFolderBrowseDlg::IDC_NEW_FOLDER), Step({}, IDOK)});
    // The three steps go to one dialog. The prompt for " .. " names <..>, so the blanks are gone
    // before the name is checked. The last step types a valid name but presses Cancel, so pics
    // must not appear on disk.
    m_dialogs.Expect(kCreate, {TypeName("c:pics"), TypeName(" .. "), TypeName("pics", IDCANCEL)});
    CFolderBrowseDlg browse;
    std::string chosen;
    ASSERT_EQ(browse.Browse(chosen, "Razoru", m_tree.Path()), 1);
    EXPECT_EQ(chosen, m_tree.Path()) << "the selection stayed";
    EXPECT_TRUE(fs::is_empty(m_tree.Path())) << "no folder was made";
}

TEST_F(FolderBrowse, AVanishedOrUncreatableFolderEndsTheBrowseAfterItsMessage)
{
    fs::create_directory(m_tree / "gone");
    WriteTestFile(m_tree / "taken", "a file in the way");
    const struct {
        std::string selected;
        std::string typed; // "": Create New Folder does not open
        std::string message;
        const char* why;
    } cases[] = {
        {m_tree / "gone", "", "Folder <" + (m_tree / "gone") + ">, although is still visible",
         "the selected folder was removed behind the tree's back"},
        {m_tree.Path(), "taken",
         "Can't create directory <" + (m_tree / "taken") + ">.\nReason: ", "a file holds the name"},
    };
    fs::remove(m_tree / "gone");
    for (const auto& c : cases) {
        CPromptScript prompts;
        prompts.Expect(c.message, IDOK);
        m_dialogs.Expect(kBrowse, {SelectInTree(c.selected), Step({}, CFolderBrowseDlg::IDC_NEW_FOLDER)});
        if (!c.typed.empty())
            m_dialogs.Expect(kCreate, {TypeName(c.typed)});
        CFolderBrowseDlg browse;
        std::string chosen;
        EXPECT_EQ(browse.Browse(chosen, "Razoru", m_tree.Path()), 0) << c.why;
        EXPECT_EQ(chosen, "") << c.why;
        // Asked inside the loop so that a script not followed is reported with its case; TearDown
        // asks again but cannot tell the cases apart.
        EXPECT_EQ(m_dialogs.Check(), "") << c.why;
    }
    EXPECT_EQ(ReadTestFile(m_tree / "taken"), "a file in the way");
    EXPECT_EQ(CFolderBrowseDlg::LastChosenFolder(), "") << "a cancelled browse remembers nothing";
}

TEST_F(FolderBrowse, OkOnAVanishedFolderAsksForAnotherAndAStartThatIsGoneOpensAtItsNearestFolder)
{
    fs::create_directories(m_tree / "a/b");
    CPromptScript prompts;
    prompts.Expect("doesn't exist any more", IDOK);
    // a/gone was not made, so the first OK brings the message and leaves the browse open; the
    // steps after it choose a, which exists, and the second OK ends the browse.
    m_dialogs.Expect(kBrowse, {SelectInTree(m_tree / "a/b"), SelectInTree(m_tree / "a/gone"), Step({}, IDOK),
                               SelectInTree(m_tree / "a"), Step({}, IDOK)});
    CFolderBrowseDlg browse;
    std::string chosen;
    ASSERT_EQ(browse.Browse(chosen, "Razoru", m_tree / "a/b/c/d"), 1);
    EXPECT_EQ(OpenedAt(0), m_tree / "a/b");
    EXPECT_EQ(chosen, m_tree / "a");
}

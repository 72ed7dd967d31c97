/*
 * Drives the dialogs that edit and use a list of programs kept in a section file, then compares
 * the file's bytes, keys and values. Tests that run a dialog script the answers first, the outer
 * dialog before the one it opens. Edits go to a working copy beside the list and reach the list on
 * OK, so Cancel must leave it as it was. A recording launcher and a callback catch what would be
 * run or opened. The teardown checks that the scripts were followed and that no working copy
 * remains.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../document/DocTestSupport.h"
#include "../util/TempFolder.h"
#include "commands/ProgramListDlgs.h"
#include "commands/SimpleEditDlg.h"
#include "platform/ProgramLauncher.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "util/SectionFile.h"

namespace {

using Step = CScriptedDialogs::Step;
using Browse = CBrowseProgramsDlg;
using OpenWith = COpenWithDlg;
using Add = CAddBrowserDlg;

// Keeps each command line in runs and reports it as started, so no program is launched.
class RecordingLauncher : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>& argv) override
    {
        runs.push_back(argv);
        return true;
    }
    bool OpenInBrowser(const std::string&) override { return false; }
    std::vector<std::vector<std::string>> runs;
};

// Members are built in the order declared and destroyed in reverse. The folder must come before
// the paths taken from it, and each scripted service before the scope that refers to it.
class ProgramListTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    CScriptedDialogs m_dialogs;
    CScriptedPrompts m_prompts;
    CDialogRunnerScope m_dialogScope{m_dialogs};
    CPromptServiceScope m_promptScope{m_prompts};
    RecordingLauncher m_launcher;
    std::string m_list = m_folder.File("KQConFig.log");
    std::string m_firefox = m_folder.File("firefox");
    std::string m_editor = m_folder.File("日本語 editor.bin");
    // Odd spacing and a second section: a file left alone stays byte for byte.
    std::string m_text;

    void SetUp() override
    {
        TempFolder::Write(m_firefox, "");
        TempFolder::Write(m_editor, "");
        // Reading trims the blanks around key and value, so the first line gives the key Firefox
        // and the bare path.
        m_text = "[Preview Bar]\n  Firefox = " + m_firefox + "  \ncafé=" + m_editor +
                 "\n\n[Network Path]\nSERVER=/mnt/share\n";
        TempFolder::Write(m_list, m_text);
    }
    void TearDown() override
    {
        EXPECT_EQ(m_dialogs.Check(), "");
        EXPECT_EQ(m_prompts.Check(), "");
        // The working copy is gone once the dialog has ended.
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            EXPECT_EQ(entry.path().filename().string().rfind("pretmp", 0), std::string::npos) << entry.path();
    }
    std::string Value(const std::string& key) const { return ReadSectionFileValue(m_list, kPreviewBarSection, key); }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        const int count = CountSectionFileEntries(m_list, kPreviewBarSection);
        for (int i = 0; i < count; ++i)
            keys.push_back(ReadSectionFileKey(m_list, kPreviewBarSection, i));
        return keys;
    }
    OpenWithResult RunOpenWith(const std::string& file, bool offerSelf, std::string* opened = nullptr)
    {
        // The leading :: is needed because this method hides the free function of the same name.
        // The callback writes through the pointer when the file is opened in the editor.
        return ::RunOpenWith(m_list, file, offerSelf, &m_launcher, [opened](const std::string& path) {
            if (opened)
                *opened = path;
        });
    }
};

TEST_F(ProgramListTest, CancelInEitherListDialogLeavesTheListAsItWas)
{
    // Browse Programs: one program inserted, one deleted, then Cancel.
    CFixedFileName chooser(m_folder.File("new.exe"));
    // A step holds the control texts to set, the command to send and, where needed, the rows to
    // select. An insert and a delete are both pending when Cancel comes.
    m_dialogs.Expect(Browse::IDD, {Step{{}, Browse::IDC_INSERT},
                                   Step{{}, Browse::IDC_DELETE, {{Browse::IDC_PROGRAMS, {0}}}},
                                   Step{{}, IDCANCEL}});
    m_dialogs.Expect(CSimpleEditDlg::IDD, {Step{{{CSimpleEditDlg::IDC_VALUE, "Neu"}}, IDOK}});
    EXPECT_FALSE(EditPreviewPrograms(m_list));
    EXPECT_EQ(TempFolder::Read(m_list), m_text);
    // initial is the dialog as it opened, before the first step, so the inserted program is not in
    // it.
    EXPECT_EQ(m_dialogs.ShownDialogs().at(0).initial.items.at(Browse::IDC_PROGRAMS),
              (std::vector<std::string>{"Firefox", "café"}));

    // Open With: an entry added and one deleted, then Cancel.
    m_dialogs.Expect(OpenWith::IDD, {Step{{}, OpenWith::IDC_ADD}, Step{{{OpenWith::IDC_PROGRAMS, "1"}}, OpenWith::IDC_DELETE},
                                     Step{{}, IDCANCEL}});
    m_dialogs.Expect(Add::IDD, {Step{{{Add::IDC_COMMAND, m_firefox}, {Add::IDC_DESCRIPTION, "Other"}}, IDOK}});
    // For an .htm file with the offer on, row 0 is the editor itself, so the row 1 deleted above
    // is Firefox.
    const OpenWithResult result = RunOpenWith(m_folder.File("page.htm"), true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(TempFolder::Read(m_list), m_text);
    EXPECT_TRUE(m_launcher.runs.empty());
}

TEST_F(ProgramListTest, TheWorkingCopyTakesTheFirstFreeName)
{
    // Names count up from pretmp0.bak. With 0 taken, the first dialog gets 1, and the second,
    // built while the first still holds its copy, gets 2.
    TempFolder::Write(m_folder.File("pretmp0.bak"), "someone else's");
    {
        // The constructor makes the copy, before the dialog runs. Leaving this block destroys both
        // dialogs and removes their copies.
        Browse dlg(m_list);
        EXPECT_EQ(dlg.m_copy.GetPath(), m_folder.File("pretmp1.bak"));
        EXPECT_EQ(TempFolder::Read(dlg.m_copy.GetPath()), m_text);
        OpenWith second(m_list, "x.htm", "", "", true);
        EXPECT_EQ(second.m_copy.GetPath(), m_folder.File("pretmp2.bak"));
    }
    EXPECT_EQ(TempFolder::Read(m_folder.File("pretmp0.bak")), "someone else's");
    // TearDown rejects names that start with pretmp, so the file planted by the test has to go
    // first.
    std::filesystem::remove(m_folder.File("pretmp0.bak"));
}

TEST_F(ProgramListTest, InsertWritesTheDescriptionOrTheProgramsNameAndDeleteFindsEither)
{
    const std::string tool = m_folder.File("tool.v2.exe");
    // A description; an empty one; one already listed in other letter case.
    struct Case {
        std::string description;
        std::string program;
        std::string shown;
    };
    // A description that is given and free is used; otherwise the file name without its last
    // extension, so tool.v2.exe gives tool.v2. FIREFOX matches the listed Firefox when case is
    // ignored, so fx.sh becomes fx.
    const Case cases[] = {
        {"Mon éditeur", m_folder.File("ed"), "Mon éditeur"},
        {"", tool, "tool.v2"},
        {"FIREFOX", m_folder.File("fx.sh"), "fx"},
    };
    for (const Case& c : cases) {
        CFixedFileName chooser(c.program);
        m_dialogs.Expect(Browse::IDD, {Step{{}, Browse::IDC_INSERT}, Step{{}, IDOK}});
        m_dialogs.Expect(CSimpleEditDlg::IDD, {Step{{{CSimpleEditDlg::IDC_VALUE, c.description}}, IDOK}});
        EXPECT_TRUE(EditPreviewPrograms(m_list)) << c.shown;
        EXPECT_EQ(Value(c.shown), c.program) << c.shown;
        // Stops the test if nothing was asked, since asked[0] would not exist.
        ASSERT_EQ(chooser.asked.size(), 1u);
        EXPECT_EQ(chooser.asked[0].filterId, Browse::kProgramFileKind);
    }
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Firefox", "café", "Mon éditeur", "tool.v2", "fx"}));

    // The same program file again is not listed twice (no description asked).
    {
        // No description dialog is scripted, so the duplicate has to be recognised from the chosen
        // path. OK still answers true although the list gained nothing.
        CFixedFileName chooser(tool);
        m_dialogs.Expect(Browse::IDD, {Step{{}, Browse::IDC_INSERT}, Step{{}, IDOK}});
        EXPECT_TRUE(EditPreviewPrograms(m_list));
    }
    // Deleting the rows of both fall-back names and one description.
    m_dialogs.Expect(Browse::IDD, {Step{{}, Browse::IDC_DELETE, {{Browse::IDC_PROGRAMS, {4, 1, 3}}}}, Step{{}, IDOK}});
    // The rows are 0 Firefox, 1 café, 2 Mon éditeur, 3 tool.v2 and 4 fx. They are selected out of
    // order, so removing one must not shift what the others mean; 0 and 2 remain.
    EXPECT_TRUE(EditPreviewPrograms(m_list));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Firefox", "Mon éditeur"}));
    EXPECT_EQ(ReadSectionFileValue(m_list, "Network Path", "SERVER"), "/mnt/share");
}

TEST_F(ProgramListTest, OpenWithOffersTheEditorFirstForAPageAndOpensItThere)
{
    const std::string page = m_folder.File("café.htm");
    std::string opened;
    m_dialogs.Expect(OpenWith::IDD, {Step{{}, IDOK}});
    const OpenWithResult result = RunOpenWith(page, true, &opened);
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(opened, page);
    EXPECT_TRUE(m_launcher.runs.empty());
    const DialogControls& shown = m_dialogs.ShownDialogs().at(0).initial;
    EXPECT_EQ(shown.items.at(OpenWith::IDC_PROGRAMS), (std::vector<std::string>{"Vivadov", "Firefox", "café"}));
    // A list control's text is the index of its selected row.
    EXPECT_EQ(shown.text.at(OpenWith::IDC_PROGRAMS), "0");
    EXPECT_EQ(TempFolder::Read(m_list), m_text);

    // Not offered, or not a page: only the programs; the chosen one runs.
    const std::pair<std::string, bool> others[] = {{page, false}, {m_folder.File("notes.txt"), true}};
    // Without the editor's row the programs move up by one, so row 1 is now café, whose command is
    // m_editor. opened is cleared each time, so an empty text afterwards shows that the callback
    // was not called.
    for (const auto& [file, offer] : others) {
        m_launcher.runs.clear();
        m_dialogs.Expect(OpenWith::IDD, {Step{{{OpenWith::IDC_PROGRAMS, "1"}}, IDOK}});
        opened.clear();
        EXPECT_TRUE(RunOpenWith(file, offer, &opened).ok);
        EXPECT_EQ(m_dialogs.ShownDialogs().back().initial.items.at(OpenWith::IDC_PROGRAMS),
                  (std::vector<std::string>{"Firefox", "café"}));
        EXPECT_EQ(opened, "");
        // The program's path contains a space and still arrives as one argument, with the file as
        // the second.
        EXPECT_EQ(m_launcher.runs, (std::vector<std::vector<std::string>>{{m_editor, file}}));
    }
}

TEST_F(ProgramListTest, EditingOnlyTheCommandRewritesTheLineInPlace)
{
    const std::string other = m_folder.File("other browser");
    TempFolder::Write(other, "");
    m_dialogs.Expect(OpenWith::IDD, {Step{{{OpenWith::IDC_PROGRAMS, "1"}}, OpenWith::IDC_EDIT}, Step{{}, IDCANCEL},
                                     });
    // The blanks and quotes around the typed path are dropped on saving; the space inside it
    // stays.
    m_dialogs.Expect(Add::IDD, {Step{{{Add::IDC_COMMAND, "  \"" + other + "\" "}}, IDOK}});
    // Cancel: nothing changes. Then the same with OK.
    EXPECT_FALSE(RunOpenWith("x.htm", true).ok);
    EXPECT_EQ(TempFolder::Read(m_list), m_text);

    m_dialogs.Expect(OpenWith::IDD, {Step{{{OpenWith::IDC_PROGRAMS, "1"}}, OpenWith::IDC_EDIT}, Step{{}, IDOK}});
    m_dialogs.Expect(Add::IDD, {Step{{{Add::IDC_COMMAND, "  \"" + other + "\" "}}, IDOK}});
    const OpenWithResult result = RunOpenWith("x.htm", true);
    EXPECT_TRUE(result.changed);
    // Dialogs are recorded in the order they open, so the last one is the edit dialog opened from
    // Open With.
    const CScriptedDialogs::Shown& edit = m_dialogs.ShownDialogs().back();
    EXPECT_EQ(edit.templateId, Add::IDD);
    EXPECT_EQ(edit.initial.text.at(Add::IDC_DESCRIPTION), "Firefox");
    EXPECT_EQ(edit.initial.text.at(Add::IDC_COMMAND), m_firefox);
    // Firefox keeps its first place; removing and appending the entry would put it after café.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Firefox", "café"}));
    EXPECT_EQ(Value("Firefox"), other);
    EXPECT_EQ(m_launcher.runs, (std::vector<std::vector<std::string>>{{other, "x.htm"}}));

    // A new description replaces the entry's line.
    m_dialogs.Expect(OpenWith::IDD, {Step{{{OpenWith::IDC_PROGRAMS, "2"}}, OpenWith::IDC_EDIT}, Step{{}, IDOK}});
    // Row 2 is café. Its command is not touched, so the new description must take over the old
    // path.
    m_dialogs.Expect(Add::IDD, {Step{{{Add::IDC_DESCRIPTION, "日本語"}}, IDOK}});
    RunOpenWith("x.htm", true);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Firefox", "日本語"}));
    EXPECT_EQ(Value("日本語"), m_editor);
}

TEST_F(ProgramListTest, AddBrowserRefusesATakenDescriptionAndAMissingProgram)
{
    m_dialogs.Expect(OpenWith::IDD, {Step{{}, OpenWith::IDC_ADD}, Step{{}, IDOK}});
    // The steps run in one open dialog whose controls keep their texts. FIREFOX is refused as
    // Firefox in other case, then the editor's own name, then Mine because its file is missing.
    // The last step sets a new command and still uses Mine.
    m_dialogs.Expect(Add::IDD, {Step{{{Add::IDC_COMMAND, m_firefox}, {Add::IDC_DESCRIPTION, "FIREFOX"}}, IDOK},
                                Step{{{Add::IDC_DESCRIPTION, "Vivadov"}}, IDOK},
                                Step{{{Add::IDC_DESCRIPTION, "Mine"}, {Add::IDC_COMMAND, "/no/such/program"}}, IDOK},
                                Step{{{Add::IDC_COMMAND, m_editor}}, IDOK}});
    m_prompts.Expect("The description already exists. Please use another one.", IDOK);
    m_prompts.Expect("The description already exists.", IDOK);
    m_prompts.Expect("/no/such/program\nThe file does not exist.", IDOK);
    // OK with the editor chosen: the list was changed and is kept.
    std::string opened;
    const OpenWithResult result = RunOpenWith(m_folder.File("page.html"), true, &opened);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(opened, m_folder.File("page.html"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Firefox", "café", "Mine"}));
    EXPECT_EQ(Value("Mine"), m_editor);

    // A description left empty is the program's name; when that is taken
    // too, nothing is added.
    m_dialogs.Expect(OpenWith::IDD, {Step{{}, OpenWith::IDC_ADD}, Step{{}, OpenWith::IDC_ADD}, Step{{}, IDOK}});
    // m_editor is already the command of café and Mine, which does not matter here: the file name
    // gives 日本語 editor, and that description is free.
    m_dialogs.Expect(Add::IDD, {Step{{{Add::IDC_COMMAND, m_editor}}, IDOK}});
    // The file name gives firefox, taken by Firefox when case is ignored. After the prompt this
    // dialog ends with its single step, unlike the refusals above, which kept it open.
    m_dialogs.Expect(Add::IDD, {Step{{{Add::IDC_COMMAND, m_firefox}}, IDOK}});
    m_prompts.Expect("The description already exists.", IDOK);
    RunOpenWith("notes.txt", true);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Firefox", "café", "Mine", "日本語 editor"}));
}

TEST_F(ProgramListTest, EditAndDeleteAreGreyedWithoutAChoice)
{
    // The handlers are called directly without running the dialog, so OnInitDialog has to be
    // called by hand to fill the controls.
    OpenWith dlg(m_list, "page.htm", "Preview With", "Pick one:", true);
    dlg.OnInitDialog();
    EXPECT_TRUE(dlg.IsControlEnabled(OpenWith::IDC_EDIT));
    EXPECT_EQ(dlg.m_controls.text.at(OpenWith::IDC_LABEL), "Pick one:");
    // -1 stands for no selected row. The buttons change when the command below is sent, not when
    // the text is set.
    dlg.m_controls.text[OpenWith::IDC_PROGRAMS] = "-1";
    EXPECT_EQ(dlg.OnCommand(OpenWith::IDC_PROGRAMS), 0);
    EXPECT_FALSE(dlg.IsControlEnabled(OpenWith::IDC_EDIT));
    EXPECT_FALSE(dlg.IsControlEnabled(OpenWith::IDC_DELETE));
    EXPECT_EQ(dlg.m_controls.focus, IDOK);
    dlg.m_controls.text[OpenWith::IDC_PROGRAMS] = "2";
    dlg.OnCommand(OpenWith::IDC_PROGRAMS);
    EXPECT_TRUE(dlg.IsControlEnabled(OpenWith::IDC_DELETE));
    // Edit mode: the selected entry's own description is free, others not.
    dlg.m_bAddMode = 0;
    // Row 2, café, is still selected. CAFé is that entry's own name in other case, while firefox
    // belongs to row 1.
    EXPECT_TRUE(dlg.IsDescriptionFree("CAFé"));
    EXPECT_FALSE(dlg.IsDescriptionFree("firefox"));
    EXPECT_TRUE(dlg.IsDescriptionFree("café 2"));
}

TEST_F(ProgramListTest, SimpleEditGivesTheTextAsTypedOrNothingAfterCancel)
{
    // Blanks around the text must survive, and an empty text is a valid answer with OK. Cancel
    // also gives an empty value, so a caller needs the button to tell the two apart.
    const std::pair<std::string, int> answers[] = {{"", IDOK}, {" café ", IDOK}, {"typed", IDCANCEL}};
    for (const auto& [typed, button] : answers) {
        CSimpleEditDlg dlg("Program Description", "Enter the description for the program:");
        m_dialogs.Expect(CSimpleEditDlg::IDD, {Step{{{CSimpleEditDlg::IDC_VALUE, typed}}, button}});
        EXPECT_EQ(dlg.DoModal(), button);
        EXPECT_EQ(dlg.m_strValue, button == IDOK ? typed : "");
        const DialogControls& shown = m_dialogs.ShownDialogs().back().initial;
        EXPECT_EQ(shown.text.at(CSimpleEditDlg::IDC_PROMPT), "Enter the description for the program:");
        EXPECT_EQ(shown.text.at(CSimpleEditDlg::IDC_VALUE), "");
    }
}

} // namespace

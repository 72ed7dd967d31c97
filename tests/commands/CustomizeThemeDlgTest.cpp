// Customize Theme: the preview files and the theme's items, OK into the
// run's table, Save into the user's Theme folder (new theme, refused name,
// failures reported), the data folder never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "../platform/TestFolder.h"
#include "commands/ColorPalette.h"
#include "commands/CustomizeThemeDlg.h"
#include "commands/StyleEditorSheet.h"
#include "commands/StylePages.h"
#include "model/TagTable.h"
#include "platform/PreviewBrowser.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "util/AppHoldings.h"

namespace {

namespace fs = std::filesystem;
using Step = CScriptedDialogs::Step;

// Runs the Customize Theme dialog with scripted steps and prompts over a small tree of test
// folders. The data folder holds this theme list and one style sheet, the temp folder receives the
// preview, and the user folder is where Save writes. Rules are kept in the holdings' theme table
// between runs: opening a theme reads them, a Modify changes the dialog's copy, and OK stores a
// changed copy. Scripts are queued before the dialog runs, and TearDown checks that they were
// followed. In the list, Middle has no style entry, and its place between two sections lets a test
// see where a new entry goes.
const std::string kThemes = "[Default Theme]\r\nRazAdi_style\tdefault.css\t\"\"\r\n"
                            "[Middle]\r\nBACK\tback.png\t\"\"\r\n"
                            "[Last]\r\nRazAdi_style\tlast.css\t\"\"\r\n";

// Keeps the paths in order, repeats included, so a test can count how often the preview was shown.
class RecordingBrowser : public IPreviewBrowser {
public:
    void Navigate(const std::string& path) override { shown.push_back(path); }
    std::vector<std::string> shown;
};

class CustomizeThemeDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "data/Theme");
        fs::create_directories(dir / "temp");
        // The style editor's Name page knows tag names from the tag tables.
        holdings.SetTagTables(&tags);
        holdings.m_strThemeFolder = dir / "data/Theme";
        // Only named and not created, so the existence of the folder tells whether a save wrote
        // anything.
        holdings.m_strUserThemeFolder = dir / "user/Theme";
        holdings.m_strTempFolder = dir / "temp";
        WriteTestFile(Data("theme.rud"), kThemes);
        // H1 is in capitals and td.big is no plain tag: the tests on the item list and on matching
        // by case depend on both.
        WriteTestFile(Data("default.css"), "body{color: red}\r\nH1{color: navy}\r\ntd.big{x: y}\r\n");
    }
    void TearDown() override
    {
        // Checked after each test, so a step or message that did not come as scripted fails the
        // test even if it checks nothing else.
        EXPECT_EQ(dialogs.Check(), "");
        EXPECT_EQ(prompts.Check(), "");
    }
    std::string Data(const std::string& name) const { return dir / ("data/Theme/" + name); }
    std::string User(const std::string& name) const { return dir / ("user/Theme/" + name); }
    // Maps each path under the data folder to its content, or to a mark for a folder. Two listings
    // differ when an entry was added, removed, renamed or rewritten.
    std::map<std::string, std::string> DataListing() const
    {
        std::map<std::string, std::string> listing;
        for (const auto& entry : fs::recursive_directory_iterator(dir / "data"))
            listing[entry.path().string()] = entry.is_regular_file() ? ReadTestFile(entry.path().string()) : "<dir>";
        return listing;
    }

    CTestFolder dir;
    CTagTables tags;
    CAppHoldings holdings;
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    // The scopes are declared after the scripts they refer to. Members are destroyed in reverse
    // order, so both scopes end while their scripts still exist.
    CDialogRunnerScope dialogScope{dialogs};
    CPromptServiceScope promptScope{prompts};
};

} // namespace

TEST_F(CustomizeThemeDlgTest, OpensWithThePreviewFilesAndTheThemesItems)
{
    fs::create_directories(Data("Custom"));
    // The Head tag is in mixed case, so the script ban has to be placed without regard to case.
    WriteTestFile(Data("Custom/themedesign.rud"), "<HTML><Head><title>d</title></head><body>x</body></html>");
    CCustomizeThemeDlg dialog("Default Theme");
    RecordingBrowser browser;
    dialog.SetPreviewBrowser(&browser);
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{}, IDCANCEL}});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    const auto& shown = dialogs.ShownDialogs().at(0).initial;
    EXPECT_EQ(shown.text.at(IDC_CT_NAME), "Default Theme");
    // The built-in items come first, then the sheet's selectors that are new. H1 counts as the h1
    // already there, so of the three selectors only td.big is added.
    EXPECT_EQ(shown.items.at(IDC_CT_ITEMS),
              (std::vector<std::string>{"body", "h1", "h2", "h3", "h4", "h5", "h6", "a", "td.big"}))
        << "listed selectors are not added again in another case";
    // The text of a list control is its selected index, here the first item, body.
    EXPECT_EQ(shown.text.at(IDC_CT_ITEMS), "0");

    const std::string page = ReadTestFile(dir / "temp/themedesign.rud");
    EXPECT_EQ(page, std::string("<HTML><Head>") + kPreviewNoScriptMeta + "<title>d</title></head><body>x</body></html>")
        << "the design page's copy forbids scripts first thing";
    EXPECT_EQ(ReadTestFile(dir / "temp/customstyle.css"), "body{color: red}\r\nH1{color: navy}\r\ntd.big{x: y}\r\n");
    EXPECT_EQ(browser.shown, (std::vector<std::string>{dir / "temp/themedesign.rud"}));
    // Holds although the dialog was cancelled: the style is put into the table when it is read,
    // not on OK.
    EXPECT_TRUE(holdings.HasThemeStyle("Default Theme")) << "the theme's style is kept for the run";
}

TEST_F(CustomizeThemeDlgTest, WithoutADesignPageTheBuiltInOneIsShown)
{
    // A leftover from an earlier preview, which the run with rules must replace and the run
    // without rules must remove.
    WriteTestFile(dir / "temp/customstyle.css", "old");
    // The rules contain an end tag that would close a style element early and let the script after
    // it into the page; the preview's copy must not contain it.
    holdings.SetThemeStyle("Ender", "", "p{color: red}</style><script>x()</script>");
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{}, IDCANCEL}});
    std::string name = "Ender";
    // The answer is true for OK and false for Cancel. The name goes in and out by reference, which
    // is why it is a variable.
    EXPECT_FALSE(RunCustomizeThemeDlg(name));
    const std::string page = ReadTestFile(dir / "temp/themedesign.rud");
    EXPECT_NE(page.find(std::string("<head>") + kPreviewNoScriptMeta), std::string::npos) << page;
    EXPECT_NE(page.find("customstyle.css"), std::string::npos) << page;
    EXPECT_EQ(ReadTestFile(dir / "temp/customstyle.css").find("</style"), std::string::npos);

    // A theme without style: no preview style file is left from before.
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{}, IDCANCEL}});
    name = "Middle";
    EXPECT_FALSE(RunCustomizeThemeDlg(name));
    EXPECT_FALSE(fs::exists(dir / "temp/customstyle.css"));
}

TEST_F(CustomizeThemeDlgTest, SavingANewThemeAppendsItsEntryInTheUsersThemeFile)
{
    const auto before = DataListing();
    // The empty file name says that the theme has no style file yet, so Save has to choose one and
    // add an entry.
    holdings.SetThemeStyle("Blue", "", "h1{color: blue}");
    // Save leaves the dialog open, so each script needs a further step to close it.
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{}, IDC_CT_SAVE}, Step{{}, IDOK}});
    std::string name = "Blue";
    EXPECT_TRUE(RunCustomizeThemeDlg(name));
    // The user's list starts as a copy of the program's list, with the new section after it. The
    // style file takes the first free number, 0.
    EXPECT_EQ(ReadTestFile(User("theme.rud")), kThemes + "[Blue]\r\nRazAdi_style\tcustom0.css\t\"\"\r\n");
    EXPECT_EQ(ReadTestFile(User("custom0.css")), "h1{color: blue}\r\n");
    // The table now knows the file, and so the next save rewrites custom0.css and does not take
    // custom1.css.
    EXPECT_EQ(holdings.GetThemeStyleFile("Blue"), User("custom0.css"));
    EXPECT_EQ(DataListing(), before) << "the data folder is unchanged";

    // Saved again: only its style file is rewritten.
    const std::string themes = ReadTestFile(User("theme.rud"));
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{}, IDC_CT_SAVE}, Step{{}, IDCANCEL}});
    EXPECT_FALSE(RunCustomizeThemeDlg(name));
    EXPECT_EQ(ReadTestFile(User("theme.rud")), themes);
    EXPECT_FALSE(fs::exists(User("custom1.css")));

    // A theme whose section is in the middle gets its entry there.
    holdings.SetThemeStyle("middle", "", "h2{color: green}");
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{}, IDC_CT_SAVE}, Step{{}, IDCANCEL}});
    name = "middle";
    EXPECT_FALSE(RunCustomizeThemeDlg(name));
    EXPECT_NE(ReadTestFile(User("theme.rud"))
                  .find("[Middle]\r\nBACK\tback.png\t\"\"\r\nRazAdi_style\tcustom1.css\t\"\"\r\n[Last]"),
              std::string::npos)
        << ReadTestFile(User("theme.rud"));
    EXPECT_EQ(DataListing(), before);
}

TEST_F(CustomizeThemeDlgTest, TheProgramsThemesAreRefusedOnSaveButKeptOnOK)
{
    // These rules differ from the file's, so the text found later must come from the table.
    holdings.SetThemeStyle("Default Theme", Data("default.css"), "h3{color: gray}");
    const auto before = DataListing();
    prompts.Expect("The default theme setting can not be changed.", IDOK);
    prompts.Expect("Please choose another name.", IDOK);
    // A refused save leaves the dialog open with the typed name. The last step types nothing, so
    // OK runs with the second refused name.
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{{IDC_CT_NAME, "default theme"}}, IDC_CT_SAVE},
                                             Step{{{IDC_CT_NAME, "VIVADOV THEME 7"}}, IDC_CT_SAVE},
                                             Step{{}, IDOK}});
    CCustomizeThemeDlg dialog("Default Theme");
    dialog.m_bModified = 1; // as after a Modify
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_controls.focus, IDC_CT_NAME);
    EXPECT_FALSE(fs::exists(dir / "user"));
    EXPECT_EQ(DataListing(), before);
    // The names are refused for files only: OK accepts the same name and stores the rules under
    // it.
    EXPECT_EQ(dialog.m_strThemeName, "VIVADOV THEME 7");
    EXPECT_EQ(holdings.GetThemeStyleText("VIVADOV THEME 7"), "h3{color: gray}\r\n") << "OK stores the rules for the run";

    // Without a change OK leaves the table alone.
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{{IDC_CT_NAME, "Other"}}, IDOK}});
    std::string name = "Default Theme";
    // Nothing was modified in this run. OK still hands back the typed name, but no table entry is
    // made for it.
    EXPECT_TRUE(RunCustomizeThemeDlg(name));
    EXPECT_EQ(name, "Other");
    EXPECT_FALSE(holdings.HasThemeStyle("Other"));
}

TEST_F(CustomizeThemeDlgTest, FailedSavesAreReportedAndWriteNothing)
{
    holdings.SetThemeStyle("Blue", "", "h1{color: blue}");
    const auto before = DataListing();

    // No theme file to add the entry to.
    fs::rename(Data("theme.rud"), Data("theme.old"));
    prompts.Expect("theme.rud", IDOK);
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{}, IDC_CT_SAVE}, Step{{}, IDCANCEL}});
    std::string name = "Blue";
    RunCustomizeThemeDlg(name);
    // The style file must not be left behind when its entry could not be added.
    EXPECT_FALSE(fs::exists(User("custom0.css")));
    // Put back for the cases below and for the comparison of the data folder at the end.
    fs::rename(Data("theme.old"), Data("theme.rud"));

    // Every "custom%d.css" taken: nothing is overwritten.
    fs::create_directories(dir / "user/Theme");
    // Takes the numbers 0 to 1000 inclusive, 1001 files, so that the search for a free one runs
    // out.
    for (int n = 0; n <= 1000; ++n)
        WriteTestFile(User("custom" + std::to_string(n) + ".css"), "taken");
    prompts.Expect("custom1000.css all exist", IDOK);
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{}, IDC_CT_SAVE}, Step{{}, IDCANCEL}});
    RunCustomizeThemeDlg(name);
    EXPECT_EQ(ReadTestFile(User("custom1000.css")), "taken");
    // The search fails before the theme list is touched, so the user has no copy of it.
    EXPECT_FALSE(fs::exists(User("theme.rud")));
    // Removed so that the next case fails for its own reason only.
    for (int n = 0; n <= 1000; ++n)
        fs::remove(User("custom" + std::to_string(n) + ".css"));

    // The theme's style file cannot be written.
    fs::create_directories(User("default.css"));
    prompts.Expect("default.css", IDOK);
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{}, IDC_CT_SAVE}, Step{{}, IDCANCEL}});
    name = "Default Theme x";
    // The theme's file is in the data folder, but a save goes to the same file name in the user's
    // folder, where the obstacle is.
    holdings.SetThemeStyle(name, Data("default.css"), "p{}");
    RunCustomizeThemeDlg(name);
    EXPECT_EQ(DataListing(), before);
}

TEST_F(CustomizeThemeDlgTest, ModifyEditsTheRuleOfTheItemAndShowsItAtOnce)
{
    using Colors = ColorStylePage;
    // The colour button is on one page of the sheet, so each sheet script selects that page first.
    const auto tab = CPropertySheetCore::SelectPageCommand(CStyleEditorSheet::kColorTab);
    RecordingBrowser browser;
    CCustomizeThemeDlg dialog("Default Theme");
    dialog.SetPreviewBrowser(&browser);
    // "body" has a rule: its colour is changed in place. "h1" differs in
    // case from the theme's "H1": a rule of its own is added.
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{{IDC_CT_ITEMS, "0"}}, IDC_CT_MODIFY},
                                             Step{{{IDC_CT_ITEMS, "1"}}, IDC_CT_MODIFY}, Step{{}, IDOK}});
    // One script per Modify, used in the order of the presses: the first sheet edits body, the
    // second h1.
    dialogs.Expect(CStyleEditorSheet::IDD,
                   {Step{{}, tab},
                    Step{{{Colors::IDC_TEXT_COLOR, ColorButtonText(0x02FF0000)}}, Colors::IDC_TEXT_COLOR},
                    Step{{}, IDOK}});
    dialogs.Expect(CStyleEditorSheet::IDD,
                   {Step{{}, tab},
                    Step{{{Colors::IDC_TEXT_COLOR, ColorButtonText(0x02008000)}}, Colors::IDC_TEXT_COLOR},
                    Step{{}, IDOK}});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // A COLORREF has blue in its third byte, so 0x02FF0000 is written as blue and 0x02008000 as
    // green. The body rule keeps its place, H1 stays navy, and the new h1 rule goes to the end.
    const std::string rules = "body{color: blue}\r\nH1{color: navy}\r\ntd.big{x: y}\r\nh1{color: green}\r\n";
    EXPECT_EQ(ReadTestFile(dir / "temp/customstyle.css"), rules);
    // One showing on opening and one for each of the two changes.
    EXPECT_EQ(browser.shown.size(), 3u) << "the preview is shown again after each change";
    EXPECT_EQ(holdings.GetThemeStyleText("Default Theme"), rules) << "OK keeps the rules for the run";
    EXPECT_EQ(holdings.GetThemeStyleFile("Default Theme"), Data("default.css"));
    EXPECT_EQ(ReadTestFile(Data("default.css")), "body{color: red}\r\nH1{color: navy}\r\ntd.big{x: y}\r\n")
        << "no file is written on OK";

    // A cancelled sheet changes nothing.
    dialogs.Expect(CCustomizeThemeDlg::IDD, {Step{{{IDC_CT_ITEMS, "2"}}, IDC_CT_MODIFY}, Step{{}, IDOK}});
    dialogs.Expect(CStyleEditorSheet::IDD, {Step{{}, IDCANCEL}});
    std::string name = "Default Theme";
    EXPECT_TRUE(RunCustomizeThemeDlg(name));
    EXPECT_EQ(holdings.GetThemeStyleText("Default Theme"), rules);
}

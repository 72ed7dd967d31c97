// The Options sheet's pages on the core: what each page shows from the
// settings, what OK stores, what Cancel gives back, and the Files page's
// refusals and cache removal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/TestFolder.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "commands/OptionsPages.h"
#include "shell/RazoruApp.h"
#include "util/CommandIds.h"

namespace fs = std::filesystem;

namespace {

using Step = CScriptedDialogs::Step;

// Stands in for the main window. It answers from plain fields that a test sets before the sheet
// runs, and it notes each request in a field. No override clears these notes, so they add up over
// all the runs of one test.
class RecordingHost : public IOptionsHost {
public:
    CSize ScreenSize() override { return screen; }
    // The view tests compare against this exact spelling and order; "ARIAL" typed in a test has to
    // come back as "Arial" from here.
    std::vector<std::string> ScreenFontFamilies() override { return {"Arial", "日本語 ゴシック", "Times New Roman"}; }
    bool HasTextFormatBar() override { return hasBar; }
    void SetAutoSaveOnEveryPage(bool enable) override { autoSave.push_back(enable); }
    void RelayoutOpenPages() override { ++relayouts; }
    void PostToMainWindow(int command) override { posted.push_back(command); }

    CSize screen{1280, 1024};
    bool hasBar = true;
    // One element for each call, so a test checks the number of calls as well as their values.
    std::vector<bool> autoSave;
    int relayouts = 0;
    std::vector<int> posted;
};

// Each test gets a fresh application, host and pair of scripts. A test sets the settings, runs the
// sheet through scripted steps, then reads the settings, the host's notes and the controls as they
// were first shown.
class OptionsPagesTest : public ::testing::Test {
protected:
    OptionsPagesTest()
    {
        // The tests lean on these positions: entry 1 (blue) is the tag colour, entry 4 (red) the
        // attribute colour and entry 11 (white) the background.
        m_app.m_defaultColors[0] = PALETTERGB(0x80, 0, 0x80);
        m_app.m_defaultColors[1] = PALETTERGB(0, 0, 0xFF);
        m_app.m_defaultColors[4] = PALETTERGB(0xFF, 0, 0);
        m_app.m_defaultColors[8] = PALETTERGB(0x80, 0x80, 0x80);
        m_app.m_defaultColors[11] = PALETTERGB(0xFF, 0xFF, 0xFF);
        // Has to follow the assignments above, because the table is built from the default
        // colours.
        m_app.m_sourceColorTable = BuildSourceColorTable(m_app.m_defaultColors);
    }
    void TearDown() override
    {
        // Both scripts have to report an empty string at the end of every test here; otherwise the
        // comparison prints what they reported.
        EXPECT_EQ(m_dialogs.Check(), "");
        EXPECT_EQ(m_prompts.Check(), "");
    }
    // Runs the sheet at firstPage through the announced steps.
    int Run(std::vector<Step> steps, int firstPage = OPTIONS_GENERAL)
    {
        // The steps have to be announced before DoModal, which plays them. Each step fills in its
        // controls and then sends its button; a button that leaves the sheet open leads on to the
        // next step.
        m_dialogs.Expect(ID_OPTIONS, std::move(steps));
        return MakeOptionsSheet(m_app, nullptr, &m_host, firstPage)->DoModal();
    }
    // Counts from 0 over every dialog of the test, a nested one included. The controls are those
    // from before the first step's entries, so old values can be checked after a run that changed
    // them.
    const DialogControls& Shown(size_t run = 0) const { return m_dialogs.ShownDialogs().at(run).initial; }
    COLORREF Entry(int index) const { return m_app.m_sourceColorTable[static_cast<size_t>(index)]; }

    CRazoruApp m_app;
    RecordingHost m_host;
    CScriptedDialogs m_dialogs;
    CScriptedPrompts m_prompts;
    // The scopes are declared after the scripts they refer to, so they are also destroyed before
    // them.
    CDialogRunnerScope m_dialogScope{m_dialogs};
    CPromptServiceScope m_promptScope{m_prompts};
};

// --- General ------------------------------------------------------------------

TEST_F(OptionsPagesTest, ThePreviewSizesLargerThanTheScreenAreGreyed)
{
    const struct {
        int width, height;
        bool enabled800, enabled1024;
        const char* text;
    } rows[] = {
        {800, 600, true, false, "800 x 600"},
        {1024, 768, true, true, "1024 x 768"},
        {1024, 600, true, false, "1024 x 600"}, // wide enough, not high enough
        {640, 480, false, false, "640 x 480"},
    };
    // Each row opens one sheet, so the row's index is also the index of its dialog in Shown.
    for (size_t i = 0; i < std::size(rows); ++i) {
        m_host.screen = CSize(rows[i].width, rows[i].height);
        EXPECT_EQ(Run({Step{{}, IDCANCEL}}), IDCANCEL);
        const DialogControls& shown = Shown(i);
        EXPECT_EQ(shown.text.at(GeneralPro::IDC_RESOLUTION), rows[i].text);
        EXPECT_EQ(shown.disabled.count(GeneralPro::IDC_PREVIEW_800) == 0, rows[i].enabled800) << rows[i].text;
        EXPECT_EQ(shown.disabled.count(GeneralPro::IDC_PREVIEW_1024) == 0, rows[i].enabled1024) << rows[i].text;
        // The choice as a whole stays usable even at 640 x 480, where both larger sizes are
        // greyed.
        EXPECT_EQ(shown.disabled.count(GeneralPro::IDC_PREVIEW_SIZE), 0u);
    }
}

TEST_F(OptionsPagesTest, ThePreviewSizeChoiceStoresItsWidthAndHeight)
{
    const struct {
        const char* choice;
        int width, height;
    } rows[] = {{"0", 640, 480}, {"1", 640, 480}, {"2", 800, 600}, {"3", 1024, 768}};
    for (const auto& row : rows) {
        // The value 1 matches no row. Without it the row for "1" could pass on the 640 x 480 left
        // behind by the row for "0".
        m_app.m_nBrowserWidth = m_app.m_nBrowserHeight = 1;
        EXPECT_EQ(Run({Step{{{GeneralPro::IDC_PREVIEW_SIZE, row.choice}}, IDOK}}), IDOK);
        EXPECT_EQ(m_app.m_nBrowserWidth, row.width) << row.choice;
        EXPECT_EQ(m_app.m_nBrowserHeight, row.height) << row.choice;
        // Choices "0" and "1" store the same width and height, so only this number tells them
        // apart afterwards.
        EXPECT_EQ(m_app.m_nBrowserResolution, std::atoi(row.choice));
    }
}

TEST_F(OptionsPagesTest, TheGeneralChecksShowAndStoreTheirSettings)
{
    // These three start at the opposite of what the step enters, so the checks below can't pass
    // unless OK stores the entries.
    m_app.m_bAutoListParameter = 1;
    m_app.m_bLoadSourceMode = 0;
    m_app.m_bShowTipDay = 1;
    EXPECT_EQ(Run({Step{{{GeneralPro::IDC_AUTO_LIST, "0"},
                         {GeneralPro::IDC_LOAD_SOURCE_MODE, "1"},
                         {GeneralPro::IDC_USE_PROXY, "1"},
                         {GeneralPro::IDC_TIP_OF_DAY, "0"}},
                        IDOK}}),
              IDOK);
    EXPECT_EQ(Shown().text.at(GeneralPro::IDC_AUTO_LIST), "1");
    EXPECT_EQ(Shown().text.at(GeneralPro::IDC_LOAD_SOURCE_MODE), "0");
    EXPECT_EQ(m_app.m_bAutoListParameter, 0);
    EXPECT_EQ(m_app.m_bLoadSourceMode, 1);
    EXPECT_TRUE(m_app.m_bUseProxy);
    EXPECT_EQ(m_app.m_bShowTipDay, 0);
}

// --- HTML Source ----------------------------------------------------------------

TEST_F(OptionsPagesTest, AnIndentOfThreeStepsIsStoredInTwipsAndShownAsThreeAgain)
{
    // One step is 360 twips, so 3 steps are stored as 3 x 360 = 1080.
    EXPECT_EQ(Run({Step{{{ColorsPro::IDC_INDENT, "3"}}, IDOK}}, OPTIONS_SOURCE), IDOK);
    EXPECT_EQ(m_app.m_nSourceIndent, 1080);
    // This run opens at the General page, yet the indent is read below: the sheet fills the
    // controls of its other pages too.
    EXPECT_EQ(Run({Step{{}, IDCANCEL}}), IDCANCEL);
    EXPECT_EQ(Shown(1).text.at(ColorsPro::IDC_INDENT), "3");
    EXPECT_EQ(m_app.m_nSourceIndent, 1080);
}

TEST_F(OptionsPagesTest, TheIndentArrowsStayWithinNoneAndTenSteps)
{
    // A step that ends with the control's own id plays the arrow's change message. The entry -1 is
    // brought back to 0 there, and the second step's OK stores it.
    EXPECT_EQ(Run({Step{{{ColorsPro::IDC_INDENT, "-1"}}, ColorsPro::IDC_INDENT},
                   Step{{}, IDOK}}),
              IDOK);
    EXPECT_EQ(m_app.m_nSourceIndent, 0);
    EXPECT_EQ(Run({Step{{{ColorsPro::IDC_INDENT, "11"}}, ColorsPro::IDC_INDENT},
                   Step{{}, IDOK}}),
              IDOK);
    // 11 is brought back to 10 steps, and 10 x 360 = 3600.
    EXPECT_EQ(m_app.m_nSourceIndent, 3600);
}

TEST_F(OptionsPagesTest, AChangedColourButtonSetsItsEntryAndTheOthersKeepTheirs)
{
    // The button's text is the COLORREF in hex: the 02 that PALETTERGB sets on top, then blue,
    // green and red. So 0x0200FF00 is pure green.
    EXPECT_EQ(Run({Step{{{ColorsPro::IDC_TAG_COLOR, "0x0200FF00"}}, IDOK}}, OPTIONS_SOURCE), IDOK);
    // The default blue, PALETTERGB(0, 0, 0xFF), has its FF in the blue byte and so reads
    // 0x02FF0000.
    EXPECT_EQ(Shown().text.at(ColorsPro::IDC_TAG_COLOR), "0x02FF0000");
    EXPECT_EQ(Shown().text.at(ColorsPro::IDC_BACKGROUND_COLOR), "0x02FFFFFF");
    EXPECT_EQ(Entry(m_app.m_nTagColorIndex), PALETTERGB(0, 0xFF, 0));
    // Untouched entries have to come through OK with the same value, including the marker byte on
    // top.
    EXPECT_EQ(Entry(m_app.m_nAttributeColorIndex), PALETTERGB(0xFF, 0, 0));
    EXPECT_EQ(Entry(m_app.m_nBackgroundColorIndex), PALETTERGB(0xFF, 0xFF, 0xFF));
}

TEST_F(OptionsPagesTest, CancelGivesBackTheColoursAndIndentTheSheetOpenedWith)
{
    // Colours chosen earlier, not the defaults.
    m_app.m_sourceColorTable[static_cast<size_t>(m_app.m_nTagColorIndex)] = PALETTERGB(0x12, 0x34, 0x56);
    m_app.m_sourceColorTable[static_cast<size_t>(m_app.m_nCommentColorIndex)] = PALETTERGB(1, 2, 3);
    // Two steps, which differs from the 5 steps (1800 twips) entered below.
    m_app.m_nSourceIndent = 720;
    // Reset puts the defaults in at once; Cancel undoes that too.
    EXPECT_EQ(Run({Step{{{ColorsPro::IDC_INDENT, "5"}}, ColorsPro::IDC_RESET}, Step{{}, IDCANCEL}}, OPTIONS_SOURCE),
              IDCANCEL);
    // A Cancel that rebuilt the table from the defaults would give blue here, so this shows that
    // the colours from before the sheet opened come back.
    EXPECT_EQ(Entry(m_app.m_nTagColorIndex), PALETTERGB(0x12, 0x34, 0x56));
    EXPECT_EQ(Entry(m_app.m_nCommentColorIndex), PALETTERGB(1, 2, 3));
    EXPECT_EQ(m_app.m_nSourceIndent, 720);
}

TEST_F(OptionsPagesTest, ResetShowsTheDefaultColoursAndOkKeepsThem)
{
    // Moves the tag colour away from its default first, so that the reset has something to change.
    m_app.m_sourceColorTable[static_cast<size_t>(m_app.m_nTagColorIndex)] = PALETTERGB(0x12, 0x34, 0x56);
    EXPECT_EQ(Run({Step{{}, ColorsPro::IDC_RESET}, Step{{}, IDOK}}, OPTIONS_SOURCE), IDOK);
    EXPECT_EQ(Entry(m_app.m_nTagColorIndex), PALETTERGB(0, 0, 0xFF));
}

TEST_F(OptionsPagesTest, TheColoursAndIndentAreKeptFromRunToRun)
{
    // The application owns the store from here on; SaveSettings writes into it, and the test reads
    // it back through GetSettingsStore.
    m_app.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    EXPECT_EQ(Run({Step{{{ColorsPro::IDC_TAG_COLOR, "0x0200FF00"}, {ColorsPro::IDC_INDENT, "2"}}, IDOK}}), IDOK);
    ASSERT_TRUE(m_app.SaveSettings());
    // The cast holds because the store handed over above is a CMemorySettingsStore.
    const auto& store = static_cast<const CMemorySettingsStore&>(*m_app.GetSettingsStore());

    // A second application plays the next run of the program. Its table starts with the default
    // blue for tags, so the green expected below can only come from the store.
    CRazoruApp next;
    next.m_sourceColorTable = BuildSourceColorTable(m_app.m_defaultColors);
    // Gets its own copy of the store, since each application owns the one it is given.
    next.SetSettingsStore(std::make_unique<CMemorySettingsStore>(store));
    next.LoadSettings();
    EXPECT_EQ(next.m_sourceColorTable[static_cast<size_t>(next.m_nTagColorIndex)], PALETTERGB(0, 0xFF, 0));
    EXPECT_EQ(next.m_sourceColorTable[static_cast<size_t>(next.m_nBackgroundColorIndex)],
              PALETTERGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(next.m_nSourceIndent, 720);
}

TEST_F(OptionsPagesTest, AStoredIndentIsReadAsWholeStepsFromNoneToTen)
{
    // A value between two steps becomes whole steps: 1100 holds three steps of 360 and is read as
    // 1080. Values outside 0 to 3600 are brought to the nearer end.
    const struct {
        int stored, read;
    } rows[] = {{1080, 1080}, {1100, 1080}, {-360, 0}, {99999, 3600}};
    for (const auto& row : rows) {
        // A new store for each row, so nothing from the previous row is left in it.
        auto store = std::make_unique<CMemorySettingsStore>();
        store->WriteInt("Source", "Indent", row.stored);
        m_app.SetSettingsStore(std::move(store));
        m_app.LoadSettings();
        EXPECT_EQ(m_app.m_nSourceIndent, row.read) << row.stored;
    }
}

TEST(SwatchText, ColoursAreWrittenAndReadAsHashAndSixHexDigits)
{
    // The marker byte that PALETTERGB adds is not written; only red, green and blue are, in that
    // order.
    EXPECT_EQ(ColorToSwatchText(PALETTERGB(0x12, 0xAB, 0xFF)), "#12ABFF");
    COLORREF color = 0;
    EXPECT_TRUE(SwatchTextToColor("#12abFF", color));
    // Reading gives a plain RGB value without the palette marker, and small hex digits count like
    // capitals.
    EXPECT_EQ(color, RGB(0x12, 0xAB, 0xFF));
    // In turn: nothing at all, no hash, five digits, a letter that is no hex digit, seven digits,
    // and characters outside ASCII.
    for (const char* bad : {"", "12ABFF", "#12ABF", "#12ABFG", "#12ABFF0", "#日本"})
        EXPECT_FALSE(SwatchTextToColor(bad, color)) << bad;
}

// --- Files ----------------------------------------------------------------------

TEST_F(OptionsPagesTest, MinutesOutsideTheRangeOrNotANumberKeepTheSheetOpen)
{
    const struct {
        const char* minutes;
        const char* message;
    } rows[] = {
        {"0", "Please enter a number between 1 and 14400."},
        {"14401", "Please enter a number between 1 and 14400."},
        {"", "Please enter a number between 1 and 14400."}, // empty reads as 0
        {"12a", "Please enter a number."},
        {"五", "Please enter a number."},
    };
    for (const auto& row : rows) {
        // Neither the refused entry nor the accepted one is 10, so a 10 at the end would mean that
        // nothing was stored.
        m_app.m_nAutoSaveTime = 10;
        m_prompts.Expect(row.message, IDOK);
        // The first OK is refused with the prompt and the sheet stays open. The second step enters
        // 14400, the highest value allowed, and that OK closes it.
        EXPECT_EQ(Run({Step{{{FilesPro::IDC_MINUTES, row.minutes}}, IDOK},
                       Step{{{FilesPro::IDC_MINUTES, "14400"}}, IDOK}}),
                  IDOK)
            << row.minutes;
        EXPECT_EQ(m_prompts.Shown().back().text, row.message);
        EXPECT_EQ(m_app.m_nAutoSaveTime, 14400);
    }
}

TEST_F(OptionsPagesTest, AFailedFilesPageIsSelectedWithItsMinutesFocused)
{
    m_prompts.Expect("Please enter a number", IDOK);
    // Driven by hand instead of through DoModal, so the sheet can be looked at while it is still
    // open after the refused OK.
    auto sheet = MakeOptionsSheet(m_app, nullptr, &m_host, OPTIONS_GENERAL);
    sheet->OnInitDialog();
    sheet->m_controls.text[FilesPro::IDC_MINUTES] = "x";
    EXPECT_EQ(sheet->OnCommand(IDOK), 0);
    // The sheet was opened at General, so it was the refused OK that brought the Files page
    // forward.
    EXPECT_EQ(sheet->GetActivePage(), OPTIONS_FILES);
    EXPECT_EQ(sheet->m_controls.focus, FilesPro::IDC_MINUTES);
}

TEST_F(OptionsPagesTest, AutosaveOffStopsEveryPagesTimerAndGreysTheMinutes)
{
    m_app.m_bEnableAutoSave = 1;
    m_app.m_nAutoSaveTime = 10;
    // The first step clears the check and sends its click, the second presses OK.
    EXPECT_EQ(Run({Step{{{FilesPro::IDC_AUTO_SAVE, "0"}}, FilesPro::IDC_AUTO_SAVE}, Step{{}, IDOK}}), IDOK);
    // Taken as the sheet opened, when autosave was still on, so the minutes were not yet greyed.
    EXPECT_EQ(Shown().disabled.count(FilesPro::IDC_MINUTES), 0u);
    EXPECT_EQ(m_app.m_bEnableAutoSave, 0);
    // Exactly one call over the click and the OK together.
    EXPECT_EQ(m_host.autoSave, std::vector<bool>{false});

    // Off when opened: the minutes are greyed; turning it on restarts the
    // timers with the new minutes.
    EXPECT_EQ(Run({Step{{{FilesPro::IDC_AUTO_SAVE, "1"}}, FilesPro::IDC_AUTO_SAVE},
                   Step{{{FilesPro::IDC_MINUTES, "3"}}, IDOK}}),
              IDOK);
    EXPECT_EQ(Shown(1).disabled.count(FilesPro::IDC_MINUTES), 1u);
    EXPECT_EQ(m_app.m_bEnableAutoSave, 1);
    EXPECT_EQ(m_app.m_nAutoSaveTime, 3);
    // The host's list still holds the false of the first run, so the second run added a single
    // true.
    EXPECT_EQ(m_host.autoSave, (std::vector<bool>{false, true}));
}

TEST_F(OptionsPagesTest, TheAutosaveCheckStoresTheFileTypeAndBackupSwitchAtOnce)
{
    m_app.m_nFileType = 0;
    m_app.m_bAutoDeleteBak = 1;
    // The first step changes two other controls and then clicks the autosave check; that click is
    // what stores them.
    EXPECT_EQ(Run({Step{{{FilesPro::IDC_FILE_TYPE, "2"}, {FilesPro::IDC_DELETE_BACKUP, "0"}}, FilesPro::IDC_AUTO_SAVE},
                   Step{{}, IDCANCEL}}),
              IDCANCEL);
    // Cancel does not take these back, unlike the colours and the indent of the HTML Source page.
    EXPECT_EQ(m_app.m_nFileType, 2);
    EXPECT_EQ(m_app.m_bAutoDeleteBak, 0);
}

TEST_F(OptionsPagesTest, TheMinuteArrowsNeverGoBelowOne)
{
    // OK would refuse 0 with a prompt, and none is announced here: the arrow's message has already
    // raised the entry to 1 by then.
    EXPECT_EQ(Run({Step{{{FilesPro::IDC_MINUTES, "0"}}, FilesPro::IDC_MINUTES}, Step{{}, IDOK}}), IDOK);
    EXPECT_EQ(m_app.m_nAutoSaveTime, 1);
}

TEST_F(OptionsPagesTest, TheSettingDialogShowsAndStoresTheCacheSwitches)
{
    m_app.m_bCheckCache = 0;
    m_app.m_bEnableCache = 1;
    // The sheet's first step opens the nested dialog, so the two are announced in the order in
    // which they appear.
    m_dialogs.Expect(ID_OPTIONS, {Step{{}, FilesPro::IDC_SETTING}, Step{{}, IDCANCEL}});
    m_dialogs.Expect(CCacheSettingDlg::IDD,
                     {Step{{{CCacheSettingDlg::IDC_EVERY_VISIT, "1"}, {CCacheSettingDlg::IDC_STORE_FILES, "0"}}, IDOK}});
    // Called directly because Run would announce the sheet a second time.
    MakeOptionsSheet(m_app, nullptr, &m_host, OPTIONS_FILES)->DoModal();
    EXPECT_EQ(Shown(1).text.at(CCacheSettingDlg::IDC_EVERY_VISIT), "0");
    EXPECT_EQ(Shown(1).text.at(CCacheSettingDlg::IDC_STORE_FILES), "1");
    // The nested dialog's own OK stores the switches, and cancelling the sheet afterwards leaves
    // them stored.
    EXPECT_EQ(m_app.m_bCheckCache, 1);
    EXPECT_EQ(m_app.m_bEnableCache, 0);
}

// Lays out a cache folder with files to be removed beside things that have to survive: a run
// folder in the cache, and a second folder that is reached only through links.
class RemoveFilesTest : public OptionsPagesTest {
protected:
    RemoveFilesTest()
    {
        // The trailing slash matters, because folder names are appended to this string directly,
        // as in the next line.
        m_app.m_strCacheFolder = m_cache.Path() + "/";
        m_app.m_strLocalCopyFolder = m_app.m_strCacheFolder + "LocalCpy/";
        // The folders come first, since an ofstream creates no missing folder and its failure
        // would go unnoticed in Write.
        fs::create_directories(m_cache / "Pictures/example.com/images/café");
        fs::create_directories(m_cache / "LocalCpy");
        fs::create_directories(m_cache / "run-abc123");
        fs::create_directories(m_outside / "kept");
        Write(m_cache / "Pictures/example.com/images/café/日本語.gif");
        Write(m_cache / "Pictures/example.com/top.jpg");
        Write(m_cache / "LocalCpy/page.htm");
        Write(m_cache / "run-abc123/in-use.htm");
        Write(m_outside / "kept/target.txt");
        // Both links lie inside folders that get removed. A removal that followed them would
        // delete target.txt.
        fs::create_directory_symlink(m_outside / "kept", m_cache / "Pictures/example.com/link");
        fs::create_symlink(m_outside / "kept/target.txt", m_cache / "LocalCpy/file-link");
        // The single record lets a test see the count go from 1 to 0, or stay at 1.
        m_app.AddCacheEntry({"http://example.com/page.htm", m_cache / "LocalCpy/page.htm", 0});
    }
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed on return.
    static void Write(const std::string& path) { std::ofstream(path) << "x"; }

    CTestFolder m_cache;
    CTestFolder m_outside;
};

TEST_F(RemoveFilesTest, YesRemovesTheCacheFoldersWholeAndLeavesLinkTargetsAndTheRunFolder)
{
    m_prompts.Expect("Remove all cached files?", IDYES);
    // The files go when the button is pressed, so cancelling the sheet afterwards brings nothing
    // back.
    EXPECT_EQ(Run({Step{{}, FilesPro::IDC_REMOVE_FILES}, Step{{}, IDCANCEL}}, OPTIONS_FILES), IDCANCEL);
    EXPECT_EQ(m_prompts.Shown().at(0).buttons, PromptButtons::YesNo);
    EXPECT_EQ(m_prompts.Shown().at(0).icon, PromptIcon::Question);
    EXPECT_EQ(m_prompts.Shown().at(0).defaultAnswer, IDNO) << "Enter keeps the cache";
    EXPECT_FALSE(fs::exists(m_cache / "Pictures"));
    EXPECT_FALSE(fs::exists(m_cache / "LocalCpy"));
    EXPECT_TRUE(fs::exists(m_cache / "run-abc123/in-use.htm"));
    EXPECT_TRUE(fs::exists(m_outside / "kept/target.txt"));
    // The records have to go along with the files, or they would name copies that no longer exist.
    EXPECT_EQ(m_app.GetCacheCount(), 0);
}

TEST_F(RemoveFilesTest, NoRemovesNothing)
{
    m_prompts.Expect("Remove all cached files?", IDNO);
    EXPECT_EQ(Run({Step{{}, FilesPro::IDC_REMOVE_FILES}, Step{{}, IDCANCEL}}, OPTIONS_FILES), IDCANCEL);
    EXPECT_TRUE(fs::exists(m_cache / "Pictures/example.com/images/café/日本語.gif"));
    EXPECT_EQ(m_app.GetCacheCount(), 1);
}

// --- View -----------------------------------------------------------------------

TEST_F(OptionsPagesTest, TheViewPageListsTheScreensFontsAndTheSizeNames)
{
    m_app.m_strDefaultFont = "Arial";
    m_app.m_nDefaultViewSize = 2;
    EXPECT_EQ(Run({Step{{}, IDCANCEL}}, OPTIONS_VIEW), IDCANCEL);
    // The font list has to be the host's own, in the same order.
    EXPECT_EQ(Shown().items.at(ViewPro::IDC_FONT), m_host.ScreenFontFamilies());
    EXPECT_EQ(Shown().items.at(ViewPro::IDC_SIZE), ViewPro::SizeNames());
    EXPECT_EQ(Shown().text.at(ViewPro::IDC_FONT), "Arial");
    // Size 2 is shown by its name; the next test has 3 as "Medium" and 5 as "Largest".
    EXPECT_EQ(Shown().text.at(ViewPro::IDC_SIZE), "Smaller");
}

TEST_F(OptionsPagesTest, ViewOkSetsTheFontAndSizeAndLaysThePagesOutOnlyWhenChanged)
{
    const struct {
        const char* font;
        const char* size;
        const char* storedFont;
        int storedSize;
        int relayouts;
        const char* why;
    } rows[] = {
        {"ARIAL", "Medium", "Arial", 3, 0, "a change of letter case only is no change"},
        {"日本語 ゴシック", "Medium", "日本語 ゴシック", 3, 1, "another face"},
        {"Arial", "Largest", "Arial", 5, 1, "another size"},
        {"Arial", "Huge", "Arial", 3, 0, "a size name not in the list leaves the size"},
    };
    for (const auto& row : rows) {
        // Each row starts from Arial at size 3, which is "Medium", so only what the row names
        // differently counts as a change.
        m_app.m_strDefaultFont = "Arial";
        m_app.m_nDefaultViewSize = 3;
        // The host never resets its counter, so without this a row would also count the relayouts
        // before it.
        m_host.relayouts = 0;
        // Opens at General, which shows that OK also applies the View page when it was not the
        // first page.
        EXPECT_EQ(Run({Step{{{ViewPro::IDC_FONT, row.font}, {ViewPro::IDC_SIZE, row.size}}, IDOK}}), IDOK);
        EXPECT_EQ(m_app.m_strDefaultFont, row.storedFont) << row.why;
        EXPECT_EQ(m_app.m_nDefaultViewSize, row.storedSize) << row.why;
        EXPECT_EQ(m_host.relayouts, row.relayouts) << row.why;
    }
}

TEST_F(OptionsPagesTest, AViewPageWithoutATextFormatBarChangesNothing)
{
    m_host.hasBar = false;
    m_app.m_strDefaultFont = "Arial";
    m_app.m_nDefaultViewSize = 3;
    // Both entries differ from the settings, so with a text format bar this OK would store them
    // and lay the pages out again.
    EXPECT_EQ(Run({Step{{{ViewPro::IDC_FONT, "Times New Roman"}, {ViewPro::IDC_SIZE, "Largest"}}, IDOK}}), IDOK);
    EXPECT_EQ(m_app.m_strDefaultFont, "Arial");
    EXPECT_EQ(m_app.m_nDefaultViewSize, 3);
    EXPECT_EQ(m_host.relayouts, 0);
}

TEST_F(OptionsPagesTest, EditBrowseProgramsPostsItsCommandToTheMainWindow)
{
    EXPECT_EQ(Run({Step{{}, ViewPro::IDC_BROWSE_PROGRAMS}, Step{{}, IDCANCEL}}, OPTIONS_VIEW), IDCANCEL);
    // Compared with the number itself, so this test fails if the posted command's number ever
    // changes.
    EXPECT_EQ(m_host.posted, std::vector<int>{30348});
}

} // namespace

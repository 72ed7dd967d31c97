#include <gtest/gtest.h>

#include <algorithm>

#include "platform/MemorySettingsStore.h"
#include "shell/RazoruApp.h"

namespace {

CMemorySettingsStore& StoreOf(CRazoruApp& app)
{
    return static_cast<CMemorySettingsStore&>(*app.GetSettingsStore());
}

// An application reading from a copy of `store`.
void LoadFrom(CRazoruApp& app, const CMemorySettingsStore& store)
{
    app.SetSettingsStore(std::make_unique<CMemorySettingsStore>(store));
    app.LoadSettings();
}

bool HasKeySpelled(const ISettingsStore& store, const char* section, const char* key)
{
    const auto keys = store.EnumerateKeys(section);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Every stored integer option, as the option dialogs change them.
const struct {
    int CRazoruApp::*member;
    const char* name;
} kIntOptions[] = {
    {&CRazoruApp::m_bWizard, "Wizard"},
    {&CRazoruApp::m_bLoadSourceMode, "LoadSourceMode"},
    {&CRazoruApp::m_bOpenFileAtStartUp, "OpenFileAtStartUp"},
    {&CRazoruApp::m_nLinkIndex, "LinkIndex"},
    {&CRazoruApp::m_nImageIndex, "ImageIndex"},
    {&CRazoruApp::m_nHtmlIndex, "HtmlIndex"},
    {&CRazoruApp::m_bAutoDeleteBak, "AutoDeleteBak"},
    {&CRazoruApp::m_bThumbNailTable, "ThumbNailTable"},
    {&CRazoruApp::m_nBrowserWidth, "BrowserWidth"},
    {&CRazoruApp::m_nBrowserHeight, "BrowserHeight"},
    {&CRazoruApp::m_nBrowserResolution, "BrowserResolution"},
    {&CRazoruApp::m_bPreViewUpdate, "PreViewUpdate"},
    {&CRazoruApp::m_bFilePreviewOn, "PreViewFileOpen"},
    {&CRazoruApp::m_bOffScreenBmp, "OffScreenBmp"},
    {&CRazoruApp::m_nNumTipDay, "NumTipDay"},
    {&CRazoruApp::m_bShowTipDay, "ShowTipDay"},
    {&CRazoruApp::m_bTipThumbNail, "ThumbNail"},
    {&CRazoruApp::m_bTipForm, "Form"},
    {&CRazoruApp::m_bRemoteSkip, "Skip"},
    {&CRazoruApp::m_nAutoSaveTime, "AutoSaveTime"},
    {&CRazoruApp::m_bEnableAutoSave, "EnableAutoSave"},
    {&CRazoruApp::m_bCheckCache, "CheckCache"},
    {&CRazoruApp::m_bEnableCache, "EnableCache"},
    {&CRazoruApp::m_bRecursiveSearch, "RecursiveSearch"},
    {&CRazoruApp::m_bEmBeded, "EmBeded"},
    {&CRazoruApp::m_bShowDownload, "ShowDownload"},
    {&CRazoruApp::m_bDownloadSubDir, "DownloadSubDir"},
    {&CRazoruApp::m_nFileType, "FileType"},
    {&CRazoruApp::m_nCurrentTreeView, "CurrentTreeView"},
    {&CRazoruApp::m_bAutoListParameter, "AutoListParameter"},
};

} // namespace

TEST(RazoruAppSettings, DefaultsFromAnEmptyStore)
{
    CRazoruApp app;
    app.m_nScreenWidth = 1280;
    app.m_nScreenHeight = 1024;
    LoadFrom(app, CMemorySettingsStore());
    EXPECT_EQ(app.m_nAutoSaveTime, 10);
    EXPECT_EQ(app.m_bEnableAutoSave, 1);
    EXPECT_EQ(app.m_bEnableCache, 1);
    EXPECT_EQ(app.m_bAutoListParameter, 1);
    EXPECT_EQ(app.m_bAutoDeleteBak, 1);
    EXPECT_EQ(app.m_bFirstTime, 1);
    EXPECT_EQ(app.m_bOffScreenBmp, 1);
    EXPECT_EQ(app.m_nBrowserWidth, 1280) << "the screen size";
    EXPECT_EQ(app.m_nBrowserHeight, 1024);
    EXPECT_EQ(app.m_customColors[15], 0xFFFFFFu);
    EXPECT_EQ(app.m_strDefaultFont, "Times New Roman");
}

TEST(RazoruAppSettings, EveryOptionSurvivesARun)
{
    CRazoruApp first;
    first.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    int value = 100;
    for (const auto& o : kIntOptions)
        first.*o.member = value++;
    first.m_szLinkPath = "/home/u/links";
    first.m_szImagePath = "/home/u/pictures";
    first.m_szHtmlPath = "/home/u/pages";
    first.m_szClipArtDir = "/home/u/clip art";
    first.m_strDefaultFont = "DejaVu Serif";
    first.m_customColors[0] = 0x123456;
    first.m_customColors[15] = 0;
    first.m_strUpLoad = "ftp://example.org/up";
    first.m_listLinked[0] = "http://a.example/";
    first.m_listLinked[1] = "café.htm";
    first.m_listLocalDir[0] = "/srv/site";
    first.m_nLocalDirCount = 1;
    first.m_listKeyword = {"one", "two"};
    first.m_nKeywordCount = 2;
    first.m_listFtpAddress[0] = "ftp.example.org";
    first.m_nFtpAddressCount = 1;
    ASSERT_TRUE(first.SaveSettings());

    CRazoruApp second;
    LoadFrom(second, StoreOf(first));
    value = 100;
    for (const auto& o : kIntOptions)
        EXPECT_EQ(second.*o.member, value++) << o.name;
    EXPECT_EQ(second.m_bFirstTime, 0) << "a run that ended is no first run";
    EXPECT_EQ(second.m_szLinkPath, "/home/u/links");
    EXPECT_EQ(second.m_szImagePath, "/home/u/pictures");
    EXPECT_EQ(second.m_szHtmlPath, "/home/u/pages");
    EXPECT_EQ(second.m_szClipArtDir, "/home/u/clip art");
    EXPECT_EQ(second.m_strDefaultFont, "DejaVu Serif");
    EXPECT_EQ(second.m_customColors[0], 0x123456u);
    EXPECT_EQ(second.m_customColors[15], 0u);
    EXPECT_EQ(second.m_strUpLoad, "ftp://example.org/up");
    EXPECT_EQ(second.m_listLinked, first.m_listLinked);
    EXPECT_EQ(second.m_listLocalDir, first.m_listLocalDir);
    EXPECT_EQ(second.m_nLocalDirCount, 1);
    EXPECT_EQ(second.m_listKeyword, first.m_listKeyword);
    EXPECT_EQ(second.m_nKeywordCount, 2);
    EXPECT_EQ(second.m_listFtpAddress, first.m_listFtpAddress);
    EXPECT_EQ(second.m_nFtpAddressCount, 1);

    // The spellings used on writing.
    const ISettingsStore& store = *first.GetSettingsStore();
    EXPECT_TRUE(HasKeySpelled(store, "Remote Access", "skip"));
    EXPECT_TRUE(HasKeySpelled(store, "Save", "enableCache"));
}

TEST(RazoruAppSettings, ListCountsAreBounded)
{
    const struct {
        const char* section;
        const char* countKey;
        const char* prefix;
        int first;
        int stored;
        int entriesRead;
        RecentStringList CRazoruApp::*list;
        int CRazoruApp::*count;
        const char* why;
    } cases[] = {
        {"Address", "LinkedNum", "Linked", 1, 31, 29, &CRazoruApp::m_listLinked, nullptr,
         "a count above 30 reads as 29"},
        {"Address", "LinkedNum", "Linked", 1, 30, 30, &CRazoruApp::m_listLinked, nullptr, "30 is allowed"},
        {"Keywords", "KeywordNum", "Keyword", 0, 31, 29, &CRazoruApp::m_listKeyword,
         &CRazoruApp::m_nKeywordCount, "keywords keep the count they read"},
        {"LocalDir", "DirNum", "LocalDir", 0, 40, 30, &CRazoruApp::m_listLocalDir,
         &CRazoruApp::m_nLocalDirCount, "other lists stop at 30"},
        {"LocalDir", "DirNum", "LocalDir", 0, -4, 0, &CRazoruApp::m_listLocalDir,
         &CRazoruApp::m_nLocalDirCount, "a negative count reads nothing"},
    };
    for (const auto& c : cases) {
        CMemorySettingsStore store;
        store.WriteInt(c.section, c.countKey, c.stored);
        for (int i = 0; i < 40; ++i)
            store.WriteString(c.section, c.prefix + std::to_string(c.first + i), "v" + std::to_string(i));
        CRazoruApp app;
        LoadFrom(app, store);
        const RecentStringList& list = app.*c.list;
        const auto read =
            std::count_if(list.begin(), list.end(), [](const std::string& e) { return !e.empty(); });
        EXPECT_EQ(read, c.entriesRead) << c.why;
        if (c.entriesRead > 0) {
            EXPECT_EQ(list[0], "v0") << c.why;
        }
        if (c.count) {
            EXPECT_EQ(app.*c.count, c.entriesRead) << c.why;
        }
    }
}

TEST(RazoruAppSettings, LinkedListEndsAtItsFirstEmptyEntry)
{
    CRazoruApp app;
    app.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    for (int i = 0; i < kRecentListSize; ++i)
        app.m_listLinked[i] = "link" + std::to_string(i + 1);
    ASSERT_TRUE(app.SaveSettings());
    EXPECT_EQ(app.GetSettingsStore()->GetInt("Address", "LinkedNum", -1), 30);
    EXPECT_EQ(app.GetSettingsStore()->GetString("Address", "Linked30"), "link30");

    app.m_listLinked[4].clear();
    CRazoruApp fresh;
    fresh.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    fresh.m_listLinked = app.m_listLinked;
    ASSERT_TRUE(fresh.SaveSettings());
    EXPECT_EQ(fresh.GetSettingsStore()->GetInt("Address", "LinkedNum", -1), 4);
    EXPECT_EQ(fresh.GetSettingsStore()->GetString("Address", "Linked5", "none"), "none");
}

// Loaded combo-box entries are counted, so adding a value appends it
// instead of overwriting the first entry.
TEST(RazoruAppSettings, LoadedComboListGrowsAtItsEnd)
{
    CMemorySettingsStore store;
    store.WriteInt("Address", "NLinkedNum", 2);
    store.WriteString("Address", "NLinked1", "a.htm");
    store.WriteString("Address", "NLinked2", "b.htm");
    CRazoruApp app;
    LoadFrom(app, store);
    app.AddRecentComboValue(145, "c.htm");
    EXPECT_EQ(app.GetRecentComboEntries(145), (std::vector<std::string>{"a.htm", "b.htm", "c.htm"}));
}

TEST(RazoruAppSettings, LongPathsAreCutOnACharacterBoundary)
{
    CMemorySettingsStore store;
    const std::string longPath = "/" + std::string(256, 'a') + "éé"; // é straddles byte 259
    store.WriteString("File", "HtmlPath", longPath);
    CRazoruApp app;
    LoadFrom(app, store);
    EXPECT_EQ(app.m_szHtmlPath, "/" + std::string(256, 'a') + "é");
}

TEST(RazoruAppSettings, StartupSwitches)
{
    const struct {
        const char* line;
        bool reset;
        bool offscreen;
        const char* why;
    } cases[] = {
        {"-reset -offscreen page.htm", true, true, "both switches before the file"},
        {"page.htm -reset", false, false, "a file name ends the scan"},
        {"/RESET", true, false, "a slash starts a switch too"},
        {"-resetx", true, false, "switches match as prefixes"},
        {"--offscreen", false, true, "a second dash starts the switch again"},
        {"-foo -offscreen", false, true, "an unknown switch is skipped"},
        {"", false, false, "an empty command line"},
        {"   -OffScreen", false, true, "leading blanks, any case"},
    };
    for (const auto& c : cases) {
        CMemorySettingsStore store;
        store.WriteInt("File", "Wizard", 0);
        store.WriteInt("Display", "OffScreenBmp", 1);
        CRazoruApp app;
        app.SetSettingsStore(std::make_unique<CMemorySettingsStore>(store));
        app.ParseStartupSwitches(c.line);
        EXPECT_EQ(app.GetSettingsStore()->GetInt("File", "Wizard", -1) == -1, c.reset) << c.why;
        EXPECT_EQ(app.m_bOffscreenSwitch == 1, c.offscreen) << c.why;
        app.LoadSettings();
        EXPECT_EQ(app.m_bOffScreenBmp, c.offscreen ? 0 : 1) << c.why;
        ASSERT_TRUE(app.SaveSettings());
        EXPECT_EQ(app.GetSettingsStore()->GetInt("Display", "OffScreenBmp", -1), c.offscreen ? 0 : 1)
            << c.why << ": written back as it was used";
    }
}

TEST(RazoruAppSettings, ResetDeletesTheProgramSections)
{
    CRazoruApp app;
    app.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    app.m_listKeyword[0] = "kw";
    app.m_nKeywordCount = 1;
    ASSERT_TRUE(app.SaveSettings());
    app.SaveWindowPlacement(CRect(1, 2, 3, 4), false, false);
    ISettingsStore& s = *app.GetSettingsStore();
    for (const char* bar : {"General-Summary", "General-Bar0", "General-Bar1", "General-Bar3"})
        s.WriteInt(bar, "x", 1);

    app.ResetRegistry();
    const auto sections = s.EnumerateSections();
    const auto has = [&](const char* name) {
        return std::any_of(sections.begin(), sections.end(),
                           [&](const std::string& n) { return ISettingsStore::NamesEqual(n, name); });
    };
    for (const char* gone : {"File", "DisPlay", "Tips", "Save", "Address", "Keywords", "CustomColor",
                             "General-Summary", "General-Bar0", "General-Bar1"})
        EXPECT_FALSE(has(gone)) << gone;
    for (const char* kept : {"Window Size", "Tip", "Path Options", "General-Bar3", "ThumbnailName"})
        EXPECT_TRUE(has(kept)) << kept << " is not the reset's";

    CRazoruApp next;
    LoadFrom(next, StoreOf(app));
    EXPECT_EQ(next.m_bFirstTime, 1) << "defaults again";
    EXPECT_EQ(next.m_nKeywordCount, 0);
}

TEST(RazoruAppSettings, WindowPlacement)
{
    const struct {
        bool iconic;
        bool maximized;
        CRazoruApp::ShowCommand show;
        bool restoreToMaximized;
        const char* why;
    } cases[] = {
        {false, false, CRazoruApp::ShowCommand::Normal, false, "a normal window"},
        {false, true, CRazoruApp::ShowCommand::Maximized, true, "maximised"},
        {true, true, CRazoruApp::ShowCommand::MinimizedNoActivate, true, "minimised from maximised"},
        {true, false, CRazoruApp::ShowCommand::MinimizedNoActivate, false, "minimised from normal"},
    };
    for (const auto& c : cases) {
        CRazoruApp app;
        app.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
        app.SaveWindowPlacement(CRect(10, 20, 810, 620), c.iconic, c.maximized);
        CRazoruApp next;
        next.SetSettingsStore(std::make_unique<CMemorySettingsStore>(StoreOf(app)));
        const auto placement = next.ReadWindowPlacement();
        EXPECT_EQ(placement.normal, CRect(10, 20, 810, 620)) << c.why;
        EXPECT_EQ(placement.show, c.show) << c.why;
        EXPECT_EQ(placement.restoreToMaximized, c.restoreToMaximized) << c.why;
    }
    CRazoruApp none;
    none.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    const auto placement = none.ReadWindowPlacement();
    const auto display = none.GetDisplayMetrics();
    EXPECT_EQ(placement.normal, CRect(0, 0, display.width, display.height)) << "the whole screen";
    EXPECT_EQ(placement.show, CRazoruApp::ShowCommand::Maximized);
}

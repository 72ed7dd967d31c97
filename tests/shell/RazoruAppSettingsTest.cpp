#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MemorySettingsStore.h"
#include "shell/RazoruApp.h"

namespace {

using RecentListId = CRazoruApp::RecentListId;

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

// A memory store that logs its writes in order: the settings file keeps
// new keys in the order they were written.
class CWriteLogStore : public CMemorySettingsStore {
public:
    std::vector<std::string> writes; // "section/key=value"

protected:
    void WriteValue(std::string_view section, std::string_view key, std::string_view value) override
    {
        writes.push_back(std::string(section) + "/" + std::string(key) + "=" + std::string(value));
        CMemorySettingsStore::WriteValue(section, key, value);
    }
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
    first.Recent(RecentListId::Linked).entries[0] = "http://a.example/";
    first.Recent(RecentListId::Linked).entries[1] = "café.htm";
    first.Recent(RecentListId::LocalDir).entries[0] = "/srv/site";
    first.Recent(RecentListId::LocalDir).count = 1;
    first.Recent(RecentListId::Keyword).entries = {"one", "two"};
    first.Recent(RecentListId::Keyword).count = 2;
    first.Recent(RecentListId::FtpAddress).entries[0] = "ftp.example.org";
    first.Recent(RecentListId::FtpAddress).count = 1;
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
    EXPECT_EQ(second.Recent(RecentListId::Linked).entries, first.Recent(RecentListId::Linked).entries);
    EXPECT_EQ(second.Recent(RecentListId::LocalDir).entries, first.Recent(RecentListId::LocalDir).entries);
    EXPECT_EQ(second.Recent(RecentListId::LocalDir).count, 1);
    EXPECT_EQ(second.Recent(RecentListId::Keyword).entries, first.Recent(RecentListId::Keyword).entries);
    EXPECT_EQ(second.Recent(RecentListId::Keyword).count, 2);
    EXPECT_EQ(second.Recent(RecentListId::FtpAddress).entries,
              first.Recent(RecentListId::FtpAddress).entries);
    EXPECT_EQ(second.Recent(RecentListId::FtpAddress).count, 1);

    // The spellings used on writing.
    const ISettingsStore& store = *first.GetSettingsStore();
    EXPECT_TRUE(HasKeySpelled(store, "Remote Access", "skip"));
    EXPECT_TRUE(HasKeySpelled(store, "Save", "enableCache"));
}

// Every recent list is written under the names and in the order stored
// settings hold, and reads back with its count.
TEST(RazoruAppSettings, RecentListsKeepTheirStoredNamesAndOrder)
{
    const struct {
        RecentListId id;
        const char* value; // the entries are value-1 and value-2
    } lists[] = {
        {RecentListId::Linked, "linked"},
        {RecentListId::NLinked, "nlinked"},
        {RecentListId::FtpAddress, "ftp"},
        {RecentListId::Images, "images"},
        {RecentListId::LocalDir, "localdir"},
        {RecentListId::UploadDir, "uploaddir"},
        {RecentListId::DatabaseName, "database"},
        {RecentListId::OriginalImage, "original"},
        {RecentListId::ThumbnailName, "thumbnail"},
        {RecentListId::TextBackgroundImg, "textbg"},
        {RecentListId::SwapImg, "swap"},
        {RecentListId::Keyword, "keyword"},
        {RecentListId::LocalSite, "localsite"},
    };
    CRazoruApp first;
    first.SetSettingsStore(std::make_unique<CWriteLogStore>());
    for (const auto& l : lists) {
        RecentList& list = first.Recent(l.id);
        list.entries[0] = std::string(l.value) + "-1";
        list.entries[1] = std::string(l.value) + "-2";
        list.count = 2;
    }
    first.m_strUpLoad = "ftp://up.example/";
    ASSERT_TRUE(first.SaveSettings());

    const std::vector<std::string> expected = {
        "Address/Linked1=linked-1",
        "Address/Linked2=linked-2",
        "Address/LinkedNum=2",
        "Address/NLinked1=nlinked-1",
        "Address/NLinked2=nlinked-2",
        "Address/NLinkedNum=2",
        "Address/FtpAddressNum=2",
        "Address/FtpAddress1=ftp-1",
        "Address/FtpAddress2=ftp-2",
        "Address/Images1=images-1",
        "Address/Images2=images-2",
        "Address/ImagesNum=2",
        "Address/UpLoad=ftp://up.example/",
        "LocalDir/DirNum=2",
        "LocalDir/LocalDir0=localdir-1",
        "LocalDir/LocalDir1=localdir-2",
        "UploadDir/DirNum=2",
        "UploadDir/UploadDir0=uploaddir-1",
        "UploadDir/UploadDir1=uploaddir-2",
        "DatabaseName/DatabaseNum=2",
        "DatabaseName/DatabaseName0=database-1",
        "DatabaseName/DatabaseName1=database-2",
        "ThumbnailName/originalImageNum=2",
        "ThumbnailName/originalImage0=original-1",
        "ThumbnailName/originalImage1=original-2",
        "ThumbnailName/ThumbnailNameNum=2",
        "ThumbnailName/ThumbnailName0=thumbnail-1",
        "ThumbnailName/ThumbnailName1=thumbnail-2",
        "TextBackgroundImg/ImageNum=2",
        "TextBackgroundImg/ImageName0=textbg-1",
        "TextBackgroundImg/ImageName1=textbg-2",
        "SwapImg/ImageNum=2",
        "SwapImg/ImageName0=swap-1",
        "SwapImg/ImageName1=swap-2",
        "Keywords/KeywordNum=2",
        "Keywords/Keyword0=keyword-1",
        "Keywords/Keyword1=keyword-2",
        "LocalSite/LocalSiteNum=2",
        "LocalSite/LocalSiteName0=localsite-1",
        "LocalSite/LocalSiteName1=localsite-2",
    };
    // The writes to the lists' sections, in order.
    std::set<std::string> sections;
    for (const std::string& write : expected)
        sections.insert(write.substr(0, write.find('/')));
    std::vector<std::string> listWrites;
    for (const std::string& write : static_cast<CWriteLogStore&>(StoreOf(first)).writes)
        if (sections.count(write.substr(0, write.find('/'))))
            listWrites.push_back(write);
    EXPECT_EQ(listWrites, expected);

    CRazoruApp second;
    LoadFrom(second, StoreOf(first));
    for (const auto& l : lists) {
        EXPECT_EQ(second.Recent(l.id).entries, first.Recent(l.id).entries) << l.value;
        EXPECT_EQ(second.Recent(l.id).count, 2) << l.value;
    }
    EXPECT_EQ(second.m_strUpLoad, "ftp://up.example/");
}

// A user name and password typed into an address never reach the settings
// file: every list and the upload address keep the address without them.
TEST(RazoruAppSettings, NoPasswordTypedIntoAnAddressIsStored)
{
    CRazoruApp app;
    app.SetSettingsStore(std::make_unique<CWriteLogStore>());
    const std::string typed = "ftp://bob:s3cret@up.example:2121/www/";
    for (const RecentListId id :
         {RecentListId::UploadDir, RecentListId::Linked, RecentListId::FtpAddress, RecentListId::NLinked}) {
        app.Recent(id).entries[0] = typed;
        app.Recent(id).count = 1;
    }
    app.m_strUpLoad = "ftp://bob:s3cret@up.example/page.htm";
    ASSERT_TRUE(app.SaveSettings());
    const std::vector<std::string>& writes = static_cast<CWriteLogStore&>(StoreOf(app)).writes;
    for (const std::string& write : writes)
        EXPECT_EQ(write.find("s3cret"), std::string::npos) << write;
    for (const char* stored :
         {"UploadDir/UploadDir0=ftp://up.example:2121/www/", "Address/Linked1=ftp://up.example:2121/www/",
          "Address/FtpAddress1=ftp://up.example:2121/www/", "Address/UpLoad=ftp://up.example/page.htm"})
        EXPECT_NE(std::find(writes.begin(), writes.end(), stored), writes.end()) << stored;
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
        RecentListId list;
        const char* why;
    } cases[] = {
        {"Address", "LinkedNum", "Linked", 1, 31, 29, RecentListId::Linked, "a count above 30 reads as 29"},
        {"Address", "LinkedNum", "Linked", 1, 30, 30, RecentListId::Linked, "30 is allowed"},
        {"Keywords", "KeywordNum", "Keyword", 0, 31, 29, RecentListId::Keyword,
         "keywords keep the count they read"},
        {"LocalDir", "DirNum", "LocalDir", 0, 40, 30, RecentListId::LocalDir, "other lists stop at 30"},
        {"LocalDir", "DirNum", "LocalDir", 0, -4, 0, RecentListId::LocalDir,
         "a negative count reads nothing"},
    };
    for (const auto& c : cases) {
        CMemorySettingsStore store;
        store.WriteInt(c.section, c.countKey, c.stored);
        for (int i = 0; i < 40; ++i)
            store.WriteString(c.section, c.prefix + std::to_string(c.first + i), "v" + std::to_string(i));
        CRazoruApp app;
        LoadFrom(app, store);
        const RecentStringList& list = app.Recent(c.list).entries;
        const auto read =
            std::count_if(list.begin(), list.end(), [](const std::string& e) { return !e.empty(); });
        EXPECT_EQ(read, c.entriesRead) << c.why;
        if (c.entriesRead > 0) {
            EXPECT_EQ(list[0], "v0") << c.why;
        }
        EXPECT_EQ(app.Recent(c.list).count, c.entriesRead) << c.why;
    }
}

TEST(RazoruAppSettings, LinkedListEndsAtItsFirstEmptyEntry)
{
    CRazoruApp app;
    app.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    for (int i = 0; i < kRecentListSize; ++i)
        app.Recent(RecentListId::Linked).entries[i] = "link" + std::to_string(i + 1);
    ASSERT_TRUE(app.SaveSettings());
    EXPECT_EQ(app.GetSettingsStore()->GetInt("Address", "LinkedNum", -1), 30);
    EXPECT_EQ(app.GetSettingsStore()->GetString("Address", "Linked30"), "link30");

    app.Recent(RecentListId::Linked).entries[4].clear();
    CRazoruApp fresh;
    fresh.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    fresh.Recent(RecentListId::Linked).entries = app.Recent(RecentListId::Linked).entries;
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
    app.Recent(RecentListId::Keyword).entries[0] = "kw";
    app.Recent(RecentListId::Keyword).count = 1;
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
    EXPECT_EQ(next.Recent(RecentListId::Keyword).count, 0);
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

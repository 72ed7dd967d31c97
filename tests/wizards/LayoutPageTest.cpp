// Page layouts: the ".inf" reading rules, the layout folder and its index
// (the blank layout first, an index of 10 bytes or more hiding new
// folders), and the Layout page of the "New" sheet: previews made on first
// choice into the user's folder, a chosen layout opened as an untitled
// copy, the first item a blank page.
#include <gtest/gtest.h>

#include <filesystem>

#include "../html/ReaderHoldings.h"
#include "WizardTestHost.h"
#include "platform/PagePreviewService.h"
#include "platform/ScriptedDialogs.h"
#include "util/CommandIds.h"
#include "wizards/LayoutPage.h"

namespace {

using Step = CScriptedDialogs::Step;
namespace fs = std::filesystem;

TEST(LayoutInfo, KeyLinesFollowTheReadingRules)
{
    // A line counts when it begins with a key, in either case, and has an '='. "TITLE=a",
    // "TITLE=b" and "DESCRIPTION=c" show the limit: the second title replaces the first, and as
    // two key lines have then been read, the description stays empty.
    const struct {
        const char* why;
        const char* text;
        const char* title;
        const char* description;
    } rows[] = {
        {"both keys, CR LF lines", "TITLE=Shop\r\nDESCRIPTION=A shop page\r\n", "Shop", "A shop page"},
        {"a key in lower case counts", "title=Plain\n", "Plain", ""},
        {"a key line without '=' is ignored", "TITLE\nDESCRIPTION\n", "", ""},
        {"the value is all after the first '=', not trimmed", "TITLE= a=b \n", " a=b ", ""},
        {"a longer key word still starts with the key", "Titles=x\n", "x", ""},
        {"the key alone with '=' is longer than the key", "DESCRIPTION=\n", "", ""},
        {"reading stops after two key lines", "TITLE=a\nTITLE=b\nDESCRIPTION=c\n", "b", ""},
        {"other lines are skipped", "[layout]\nTITLE=t\nnote\nDESCRIPTION=d\n", "t", "d"},
    };
    for (const auto& row : rows) {
        // Filled beforehand, so a key that is absent must leave its string empty and not as it
        // was.
        std::string title = "old", description = "old";
        ParseLayoutInfo(row.text, title, description);
        EXPECT_EQ(title, row.title) << row.why;
        EXPECT_EQ(description, row.description) << row.why;
    }
}

// A layout folder and a user folder of the test's own.
class LayoutFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(layouts);
        fs::create_directories(user);
        // "normal" is the blank layout. By name it would come after "Alpha", so the expected order
        // shows that it is moved to the front.
        AddLayout("normal", ".htm", "TITLE=Blank\r\nDESCRIPTION=An empty page\r\n");
        AddLayout("Alpha", ".htm", "TITLE=Alpha page\r\nDESCRIPTION=First by name\r\n");
        AddLayout("Shop", ".html", "TITLE=Shop Front\r\nDESCRIPTION=A shop\r\n");
        // No ".inf": no layout; no page: no layout; no ".rud": no layout.
        fs::create_directories(layouts + "/NoInfo.rud");
        WriteTestFile(layouts + "/NoInfo.rud/NoInfo.htm", "<p>x</p>");
        fs::create_directories(layouts + "/NoPage.rud");
        WriteTestFile(layouts + "/NoPage.rud/NoPage.inf", "TITLE=No page\n");
        fs::create_directories(layouts + "/Other");
        WriteTestFile(layouts + "/Other/Other.htm", "<p>x</p>");
        WriteTestFile(layouts + "/Other/Other.inf", "TITLE=Other\n");
        // The sheet gets its folders from the host, not as arguments.
        host.layoutFolder = layouts;
        host.userFolder = user;
    }
    // The stem names the folder, the page and the ".inf" file alike; a layout is recognised by
    // these matching names. No picture is written, so a test that needs one adds it.
    void AddLayout(const std::string& stem, const std::string& extension, const std::string& info)
    {
        const std::string folder = layouts + "/" + stem + ".rud";
        fs::create_directories(folder);
        WriteTestFile(folder + "/" + stem + extension, "<html><head><title>" + stem +
                                                           "</title></head><body><p>" + stem +
                                                           " page</p></body></html>");
        WriteTestFile(folder + "/" + stem + ".inf", info);
    }
    static std::vector<std::string> Titles(const std::vector<LayoutEntry>& entries)
    {
        std::vector<std::string> titles;
        for (const LayoutEntry& entry : entries)
            titles.push_back(entry.title);
        return titles;
    }

    ReaderHoldings tables; // the layout pages are read
    CTestFolder folder;
    // Members are initialised in the order of their declaration: folder has to come before these
    // paths, and user before index.
    const std::string layouts = folder / "data/Layout";
    const std::string user = folder / "user/Layout";
    const std::string index = user + "/fileIndex.tbl";
    CTestWizardHost host;
    // Puts the host in place for the test; declared after host, so it goes first.
    CWizardHostScope hostScope{host};
};

TEST_F(LayoutFolders, TheFolderIsSearchedWithTheBlankLayoutFirstAndIndexed)
{
    // No index exists yet, so this call searches the folder and writes one.
    const std::vector<LayoutEntry> entries = LoadLayoutList(layouts, index);
    EXPECT_EQ(Titles(entries), (std::vector<std::string>{"Blank", "Alpha page", "Shop Front"}));
    EXPECT_EQ(entries[2].pagePath, layouts + "/Shop.rud/Shop.html") << "without .htm the .html page";
    // The path is filled in although no such picture exists in this folder.
    EXPECT_EQ(entries[2].previewPath, layouts + "/Shop.rud/Shop.png");
    EXPECT_EQ(entries[2].description, "A shop");

    // The index: four CR LF lines per layout, paths relative to the folder.
    const std::string written = ReadTestFile(index);
    EXPECT_NE(written.find("Shop.rud/Shop.html\r\nShop.rud/Shop.png\r\nShop Front\r\nA shop\r\n"),
              std::string::npos)
        << written;
    // Reading the index back needs the layout folder again, because the stored paths are relative
    // and are joined to it.
    EXPECT_EQ(Titles(ParseLayoutIndex(written, layouts)), Titles(entries));
    EXPECT_EQ(ParseLayoutIndex(written, layouts)[2].pagePath, entries[2].pagePath) << "paths come back whole";
    EXPECT_TRUE(fs::is_directory(layouts)) << "the data folder gets no index";
    EXPECT_FALSE(fs::exists(layouts + "/fileIndex.tbl"));
}

TEST_F(LayoutFolders, AnIndexOfTenBytesOrMoreHidesANewLayoutUntilItGoes)
{
    // Writes the index with three layouts, before the fourth is added.
    LoadLayoutList(layouts, index);
    AddLayout("Zeta", ".htm", "TITLE=Zeta\n");
    EXPECT_EQ(Titles(LoadLayoutList(layouts, index)).size(), 3u)
        << "the index is read, the folder not searched";

    // Nine bytes: too short, the folder is searched and the index rewritten.
    WriteTestFile(index, "123456789");
    // Sorted by name, Zeta comes last. The search succeeded, so the new index lists it as well.
    EXPECT_EQ(Titles(LoadLayoutList(layouts, index)).back(), "Zeta");
    EXPECT_NE(ReadTestFile(index).find("Zeta"), std::string::npos);

    fs::remove(index);
    AddLayout("Omega", ".htm", "TITLE=Omega\n");
    // Blank, Alpha, Shop, Zeta and Omega make five.
    EXPECT_EQ(Titles(LoadLayoutList(layouts, index)).size(), 5u) << "a deleted index lists every layout";
}

TEST_F(LayoutFolders, AnIndexIsReadUpToItsFirstRecordThatIsNotWhole)
{
    // The first record has its four lines, the second stops after its title and is dropped.
    // Neither page exists on disk, so an entry taken from the index is not checked against the
    // folder.
    WriteTestFile(index, "a.rud/a.htm\r\na.rud/a.png\r\nA\r\nfirst\r\nb.rud/b.htm\r\nb.rud/b.png\r\nB\r\n");
    const std::vector<LayoutEntry> entries = LoadLayoutList(layouts, index);
    ASSERT_EQ(Titles(entries), (std::vector<std::string>{"A"}));
    EXPECT_EQ(entries[0].pagePath, layouts + "/a.rud/a.htm");
}

TEST_F(LayoutFolders, NoLayoutsLeavesTheListEmptyAndWritesNoIndex)
{
    // The whole layout folder is gone, which must give an empty list and not an error.
    fs::remove_all(layouts);
    EXPECT_TRUE(LoadLayoutList(layouts, index).empty());
    EXPECT_FALSE(fs::exists(index));
}

// Snapshots as files of their own, counted.
class CCountingPreviews : public IPagePreviewService {
public:
    bool RenderPage(const std::string&, const std::string&, CSize, CDeviceContext&) override { return false; }
    // Writes a real file at the requested path as well as noting the call, so that the picture
    // exists for the page afterwards. The noted text holds both paths, which shows where the
    // picture was made.
    bool SavePageSnapshot(const std::string& pagePath, const std::string& picturePath) override
    {
        snapshots.push_back(pagePath + " -> " + picturePath);
        WriteTestFile(picturePath, "picture of " + pagePath);
        return true;
    }
    std::vector<std::string> snapshots;
};

// Adds the previews and the scripted sheet to the folders. A test calls Run with its steps, then
// looks at what the sheet showed, which snapshots were made and what the host was asked to open.
class LayoutPageSheet : public LayoutFolders {
protected:
    void TearDown() override
    {
        // Check reports steps that were not followed, so each test needs a script that is used up.
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
    }
    int Run(std::vector<Step> steps)
    {
        // The script is queued first, since RunNewPageSheet returns after the sheet has closed.
        dialogs.Expect(ID_FILE_NEW, std::move(steps));
        int number = -1;
        // Starts as true, the opposite of what is expected, so the check below proves that the
        // sheet set it.
        bool framePage = true;
        const int answer = RunNewPageSheet(number, framePage);
        EXPECT_FALSE(framePage) << "the sheet opens on the Layout page";
        return answer;
    }
    // The controls of the latest sheet as it opened, before the steps changed anything.
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }

    CCountingPreviews previews;
    // Each scope follows the object it installs, so on destruction the scope ends before the
    // object does.
    CPagePreviewServiceScope previewScope{previews};
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
};

TEST_F(LayoutPageSheet, AChosenLayoutWithoutPictureGetsOneMadeOnceAndOpensAsAnUntitledCopy)
{
    const std::string shop = layouts + "/Shop.rud/Shop.html";
    const std::string made = user + "/Shop.png";
    // Shop, then Blank, then Shop again, then OK. Coming back to Shop must not make a second
    // picture, and Blank needs none, so one snapshot is expected in all.
    EXPECT_EQ(Run({{{{CLayoutPage::IDC_LAYOUTS, "2"}}, CLayoutPage::IDC_LAYOUTS},
                   {{{CLayoutPage::IDC_LAYOUTS, "0"}}, CLayoutPage::IDC_LAYOUTS},
                   {{{CLayoutPage::IDC_LAYOUTS, "2"}}, CLayoutPage::IDC_LAYOUTS},
                   {{}, IDOK}}),
              IDOK);
    EXPECT_EQ(Shown().items.at(CLayoutPage::IDC_LAYOUTS),
              (std::vector<std::string>{"Blank", "Alpha page", "Shop Front"}));
    EXPECT_EQ(Shown().text.at(CLayoutPage::IDC_LAYOUTS), "0") << "the first item is chosen";
    EXPECT_EQ(Shown().text.at(CLayoutPage::IDC_PREVIEW), "") << "the blank page previews white";
    EXPECT_EQ(Shown().text.at(CLayoutPage::IDC_DESCRIPTION), "An empty page");
    EXPECT_EQ(previews.snapshots, (std::vector<std::string>{shop + " -> " + made}))
        << "made on the first choice, then reused";
    EXPECT_FALSE(fs::exists(layouts + "/Shop.rud/Shop.png")) << "the data folder is left as it is";

    // The layout's own file is read, yet the document made from it keeps no path to it.
    ASSERT_EQ(host.opened, (std::vector<std::string>{shop}));
    ASSERT_EQ(host.pages.size(), 1u);
    const CRazoruDoc& doc = *host.pages[0].doc;
    EXPECT_EQ(doc.GetPathName(), "Untitled");
    std::string local = "x";
    doc.GetPagePath(local, true);
    EXPECT_EQ(local, "") << "no local path";
    EXPECT_FALSE(doc.m_bHasFile) << "saving asks for a name and never writes the layout";
    // The copy counts as modified although nothing was typed, and it can't be saved in place.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.CanSaveInPlace());
    EXPECT_EQ(host.namesShown, 1);
    EXPECT_EQ(host.blankPages, 0);
}

TEST_F(LayoutPageSheet, TheFirstItemOpensABlankPageAndCancelOpensNothing)
{
    EXPECT_EQ(Run({{{}, IDOK}}), IDOK);
    EXPECT_EQ(host.blankPages, 1);
    EXPECT_TRUE(host.opened.empty()) << "not the blank layout's own page";

    // The same host is used again, so the count staying at 1 and the empty list show that Cancel
    // added nothing, even with another layout chosen.
    EXPECT_EQ(Run({{{{CLayoutPage::IDC_LAYOUTS, "1"}}, IDCANCEL}}), IDCANCEL);
    EXPECT_EQ(host.blankPages, 1);
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(LayoutPageSheet, AnOwnPictureIsShownAndAnEmptyFolderOpensABlankPage)
{
    // With a picture beside the layout's page, no snapshot is made in the user's folder.
    WriteTestFile(layouts + "/Alpha.rud/Alpha.png", "png");
    EXPECT_EQ(Run({{{{CLayoutPage::IDC_LAYOUTS, "1"}}, CLayoutPage::IDC_LAYOUTS}, {{}, IDCANCEL}}), IDCANCEL);
    EXPECT_TRUE(previews.snapshots.empty());

    fs::remove_all(layouts);
    // The first run left an index behind. It has to go as well, or the list would be read from it
    // although the layouts are gone.
    fs::remove(index);
    EXPECT_EQ(Run({{{}, IDOK}}), IDOK);
    EXPECT_TRUE(Shown().items.at(CLayoutPage::IDC_LAYOUTS).empty());
    // OK with nothing in the list still opens a page; the cancelled first run added none to the
    // count.
    EXPECT_EQ(host.blankPages, 1);
}

TEST(LayoutData, TheProgramsLayoutsListTheBlankPageFirst)
{
    // These are the layouts in the program's data folder, not the test's own, so a layout added
    // there without a title or description fails here.
    const std::string layouts = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/Layout";
    const std::vector<LayoutEntry> entries = LoadLayoutList(layouts, "");
    // An assertion that stops the test, since the first entry is used next.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(fs::path(entries[0].pagePath).filename(), "normal.htm");
    for (const LayoutEntry& entry : entries) {
        EXPECT_FALSE(entry.title.empty()) << entry.pagePath;
        EXPECT_FALSE(entry.description.empty()) << entry.pagePath;
    }
}

} // namespace

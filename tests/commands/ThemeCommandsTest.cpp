// Themes on a page: ApplyTheme's one theme STYLE, the view's theme entries,
// and a new view's entries that leave the page as it was read.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/TestFolder.h"
#include "PageSessionTest.h"
#include "commands/ThemeCommands.h"
#include "html/SaveDoc.h"
#include "util/Utf8.h"
#include "VivadovSourceDir.h"

namespace {

namespace fs = std::filesystem;

// Counts matches by restarting one character after the last hit, so overlapping ones would count
// too. An empty part would match at each position.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A page open with the run's themes read from a test Theme folder.
class ThemeCommandsTest : public PageSessionTest {
protected:
    // Opens html in a fresh session whose only themes are the four written here. The folders are
    // set on the session's own app, so they have to be given again for each new session, and
    // before a theme is applied.
    void OpenWithThemes(const std::string& html)
    {
        // Releasing the old session first means the two never live side by side; the assignment
        // alone would build the new one before destroying the old.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open(html, 800)) << s->error;
        fs::create_directories(dir / "Theme");
        s->app.m_strThemeFolder = dir / "Theme";
        s->app.m_strUserThemeFolder.clear();
        // A section per theme, then key, file and a quoted value parted by tabs. Plain has no
        // style entry on purpose, and Ender's sheet tries to close the STYLE element it is put
        // into.
        WriteTestFile(dir / "Theme/theme.rud",
                      "[Blue]\r\nRazAdi_style\tblue.css\t\"\"\r\nBULLET\tbullet.png\t\"\"\r\n"
                      "[Green]\r\nRazAdi_style\tgreen.css\t\"\"\r\n"
                      "[Plain]\r\nOTHER\tother.png\t\"\"\r\n"
                      "[Ender]\r\nRazAdi_style\tender.css\t\"\"\r\n");
        WriteTestFile(dir / "Theme/blue.css", "h1{color: blue}\r\n");
        WriteTestFile(dir / "Theme/green.css", "h1{color: green}\r\n");
        WriteTestFile(dir / "Theme/ender.css", "p{color: red}</STYLE><script>x()</script>\r\n");
    }
    // Settles the session before writing, so the returned page is the one after the theme's change
    // has been worked through.
    std::string Apply(const std::string& theme)
    {
        ApplyTheme(View(), theme);
        s->Settle();
        return s->Written();
    }
    // The file the view holds for key, or a marker no path can equal, so that a missing entry is
    // told apart from one with an empty file name.
    std::string Entry(const std::string& key)
    {
        std::string file, value;
        return View().LookupStyleEntry(key, file, value) ? file : "<none>";
    }

    CTestFolder dir;
};

} // namespace

TEST_F(ThemeCommandsTest, OneThemeStyleIsReusedAndRemoved)
{
    OpenWithThemes("<html><head><title>t</title><style>p{margin: 0}</style></head><body><p>x</p></body></html>");
    const std::string once = Apply("Blue");
    EXPECT_EQ(Count(once, "RazAdi_style"), 1u) << once;
    EXPECT_NE(once.find("h1{color: blue}"), std::string::npos) << once;
    EXPECT_NE(once.find("p{margin: 0}"), std::string::npos) << "the page's own STYLE stays\n" << once;
    // Order matters in CSS: between rules of equal weight the later one wins, so the theme's block
    // has to follow the page's own.
    EXPECT_LT(once.find("p{margin: 0}"), once.find("h1{color: blue}")) << "the theme STYLE comes last\n" << once;
    // Compares the whole written page, so a second block, a moved one or a stray line break would
    // all show up here.
    EXPECT_EQ(Apply("Blue"), once) << "a theme applied twice leaves one theme STYLE";

    const std::string green = Apply("Green");
    EXPECT_EQ(Count(green, "RazAdi_style"), 1u) << green;
    EXPECT_EQ(green.find("color: blue"), std::string::npos) << green;
    EXPECT_NE(green.find("h1{color: green}"), std::string::npos) << green;

    // A theme without a style entry (and not in the run's table) takes the
    // block away; the page's own STYLE stays.
    const std::string plain = Apply("Plain");
    EXPECT_EQ(Count(plain, "RazAdi_style"), 0u) << plain;
    EXPECT_NE(plain.find("p{margin: 0}"), std::string::npos) << plain;
}

TEST_F(ThemeCommandsTest, TheRunsTableWinsOverTheFile)
{
    OpenWithThemes("<html><body><p>x</p></body></html>");
    // The table's text differs from what blue.css holds, so the page shows which of the two
    // sources was used.
    s->app.SetThemeStyle("Blue", dir / "Theme/blue.css", "h2{color: navy}");
    const std::string page = Apply("Blue");
    EXPECT_NE(page.find("h2{color: navy}"), std::string::npos) << "a bare page gets a HEAD for it\n" << page;
    EXPECT_EQ(page.find("h1{color: blue}"), std::string::npos) << page;

    // A file read once is kept in the table for the run.
    Apply("Green");
    EXPECT_TRUE(s->app.HasThemeStyle("Green"));
    EXPECT_EQ(s->app.GetThemeStyleText("Green"), "h1{color: green}\r\n");
    // The file changes on disk after its first use. Green still giving the old colour shows that
    // the text came from the table and the file was not read again.
    WriteTestFile(dir / "Theme/green.css", "h1{color: olive}\r\n");
    EXPECT_NE(Apply("Green").find("h1{color: green}"), std::string::npos);
}

TEST_F(ThemeCommandsTest, StyleTextNeverEndsItsElement)
{
    // The page has no STYLE of its own, so the one end tag allowed below is the theme block's. The
    // sheet's end tag must come out with a backslash before its slash, which an HTML parser does
    // not take for an end tag.
    OpenWithThemes("<html><body><p>x</p></body></html>");
    const std::string page = Apply("Ender");
    // Lower case on both sides, because HTML tag names match in any case and the sheet writes its
    // tag in capitals.
    EXPECT_EQ(AsciiLower(page).find("</style><script>"), std::string::npos) << page;
    EXPECT_NE(page.find("<\\/STYLE>"), std::string::npos) << page;
    EXPECT_EQ(Count(AsciiLower(page), "</style>"), 1u) << page;
}

TEST_F(ThemeCommandsTest, OnlyTheStyleEntryGoesWhenAnotherThemeComes)
{
    OpenWithThemes("<html><body><p>x</p></body></html>");
    Apply("Blue");
    // The theme file spells this key in capitals; the lookup finds it in any letter case.
    EXPECT_EQ(Entry("bullet"), dir / "Theme/bullet.png");
    EXPECT_EQ(Entry("RazAdi_style"), dir / "Theme/blue.css");
    // Loading merges by key instead of starting afresh. Blue's bullet stays and Plain's other is
    // added, but the style entry is dropped first, or the view would keep pointing at Blue's sheet
    // under Plain.
    LoadThemeEntries(View(), "Plain");
    EXPECT_EQ(Entry("bullet"), dir / "Theme/bullet.png") << "a key the new theme lacks stays";
    EXPECT_EQ(Entry("other"), dir / "Theme/other.png");
    EXPECT_EQ(Entry("RazAdi_style"), "<none>") << "the style entry of the theme before goes";
}

TEST_F(ThemeCommandsTest, ANewViewsThemeLeavesCorpusPagesAsRead)
{
    // The hook a new view's window runs loads the theme's entries only:
    // pages save as they would without a theme.
    const fs::path corpus = fs::path(VIVADOV_SOURCE_DIR) / "tests/fixtures/corpus";
    size_t pages = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        const std::string html = ReadTestFile(entry.path().string());
        const std::string location = entry.path().string();
        // Each page is opened twice in separate sessions, first without a theme and then with one,
        // and the two saves are compared. Comparing with the file itself would not do, since
        // writing may change a page's form by itself.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open(html, 800, location)) << location;
        const std::string plain = s->Written();

        s.reset();
        s = std::make_unique<editing::EditingSession>();
        View().m_options.m_themeName = "Vivadov Theme 1";
        // The entries are loaded before the page is opened, so anything they did to a page while
        // it is read would show in the save.
        LoadViewThemeEntries(View());
        ASSERT_TRUE(s->Open(html, 800, location)) << location;
        std::string file, value;
        EXPECT_TRUE(View().LookupStyleEntry("BULLET", file, value)) << "the data folder's theme is read";
        EXPECT_EQ(s->Written(), plain) << location;
    }
    // Without this a corpus folder holding no .html page would pass without testing anything.
    EXPECT_GT(pages, 0u);
}

// A page laid out under one theme and then given another (as the New Page
// Wizard's sample page is): the BODY's background is the picture of the
// theme it has, and a save copies it beside the page, with the pictures
// the theme's sheet names in its url()s.
TEST_F(ThemeCommandsTest, TheChosenThemesPicturesGoBesideTheSavedPage)
{
    fs::create_directories(dir / "Theme");
    WriteTestFile(dir / "Theme/theme.rud",
                  "[Grey]\r\nRazAdi_style\tgrey.css\t\"\"\r\nBACKGROUND\tgrey.png\t\"\"\r\n"
                  "[Cream]\r\nRazAdi_style\tcream.css\t\"\"\r\nBACKGROUND\tcream.png\t\"\"\r\n");
    WriteTestFile(dir / "Theme/grey.css", "body{color: #333333}\r\n");
    WriteTestFile(dir / "Theme/cream.css",
                  "body{color: #553311}\r\nh1{background: url(paper.png) repeat-x}\r\n");
    WriteTestFile(dir / "Theme/grey.png", "grey picture");
    WriteTestFile(dir / "Theme/cream.png", "cream picture");
    WriteTestFile(dir / "Theme/paper.png", "paper picture");
    const std::string sample = dir / "Theme/sample.htm";
    // The background names a theme key, not a file. It stands for whichever picture the current
    // theme has, which is how the same page can go from grey.png to cream.png.
    WriteTestFile(sample, "<html><head><title>Sample</title></head><body background=\"BACKGROUND\">"
                          "<h1>Sample</h1></body></html>");
    s.reset();
    s = std::make_unique<editing::EditingSession>();
    s->app.m_strThemeFolder = dir / "Theme";
    s->app.m_strUserThemeFolder.clear();
    s->app.m_strProgramFolder = dir.Path() + "/";
    View().m_options.m_themeName = "Grey";
    LoadViewThemeEntries(View());
    ASSERT_TRUE(s->Open(ReadTestFile(sample), 800, sample)) << s->error;
    // Sets the view's theme name as well as applying the theme, so that both name Cream when the
    // page is saved.
    View().m_options.m_themeName = "Cream";
    Apply("Cream");

    // Saving into a second folder keeps the copies apart from the originals; in the theme's own
    // folder the pictures would be there already and prove nothing.
    CTestFolder out;
    CSaveDoc saver(View().GetDocument());
    ASSERT_EQ(saver.Save(&View(), out / "page.htm", false), 1);
    const std::string page = ReadTestFile(out / "page.htm");
    EXPECT_NE(page.find("background=\"cream.png\""), std::string::npos) << page;
    EXPECT_EQ(ReadTestFile(out / "cream.png"), "cream picture");
    EXPECT_FALSE(fs::exists(out / "grey.png")) << "the theme the page had before is gone";
    EXPECT_EQ(ReadTestFile(out / "paper.png"), "paper picture");
    // The sheet's address must still be a bare name, because the picture now lies beside the page.
    EXPECT_NE(page.find("url(paper.png)"), std::string::npos) << page;
    EXPECT_EQ(page.find("Theme/"), std::string::npos) << "nothing of the program's folder: " << page;
}

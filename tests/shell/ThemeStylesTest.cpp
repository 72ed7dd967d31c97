/*
 * Pins down how a theme file is parsed and how the styles loaded from it are kept by theme name.
 * The fixture gives each test a fresh application pointed at its own data folder; tests write
 * theme.rud there and, where needed, style files beside it, then read a section into an array or
 * load a theme and ask for its text and file. The reads go to disk, so the files have to be
 * written first. The last test needs no files and checks only the lookup by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/TestFolder.h"
#include "shell/RazoruApp.h"

namespace {

// An application whose data folder (mixed case, to show paths keep it)
// holds a Theme folder with the given theme file.
class ThemeStyles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_data = m_dir / "My Data";
        std::filesystem::create_directories(m_data + "/Theme");
        // The folder is handed over with its trailing slash, which the expected paths must not
        // double.
        m_app.m_strProgramFolder = m_data + "/";
    }
    void WriteThemeFile(const std::string& text) { Write("theme.rud", text); }
    void Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the application reads it. Binary mode keeps the mixed \r\n and \n endings as written.
        std::ofstream(Theme(name), std::ios::binary) << text;
    }
    std::string Theme(const std::string& name) const { return m_data + "/Theme/" + name; }

    CTestFolder m_dir;
    std::string m_data;
    CRazoruApp m_app;
};

} // namespace

TEST_F(ThemeStyles, SectionEntriesAreStoredTwice)
{
    // Entries from Other or Next in the result would show that reading started early or ran on.
    // Runs of separators count as one: "Back ; back.gif ;; #FFFFFF extra" gives BACK, back.gif and
    // #FFFFFF, and the fourth field is dropped. The blank line does not end the section.
    WriteThemeFile("[Other]\nRAZADI_STYLE other.css x\n"
                   "[Café Theme]\r\n"
                   "razadi_style\t/café.css,\"\"\r\n"
                   "\r\n"
                   "Back ; back.gif ;; #FFFFFF extra\r\n"
                   "[Next]\nNEXT n.css v\n");
    std::vector<CRazoruApp::ThemeStyleEntry> entries;
    m_app.ReadThemeSection("[café theme]", entries);
    const std::string folder = m_data + "/Theme";
    const std::vector<CRazoruApp::ThemeStyleEntry> expected = {
        {"RAZADI_STYLE", folder + "/café.css", ""},
        {folder + "/RAZADI_STYLE", folder + "/café.css", ""},
        {"BACK", folder + "/back.gif", "#FFFFFF"},
        {folder + "/BACK", folder + "/back.gif", "#FFFFFF"},
    };
    // Stops here on a mismatch, as the loop below indexes both arrays.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].file, expected[i].file) << i << ": one separator, the folder's case kept";
        EXPECT_EQ(entries[i].text, expected[i].text) << i;
    }

    // A second read replaces entries of the same name instead of adding.
    m_app.ReadThemeSection("Café Theme", entries);
    // The name came without brackets and in other case this time, yet found the same section:
    // still four entries.
    EXPECT_EQ(entries.size(), expected.size());
}

TEST_F(ThemeStyles, SectionEndsAtAShortLineAndLongLinesAreWhole)
{
    const std::string longValue(300, 'v');
    WriteThemeFile("[DefaultTheme]\n"
                   "FIRST first.css " + longValue + "\n"
                   "SECOND second.css\n"
                   "THIRD third.css 3\n");
    std::vector<CRazoruApp::ThemeStyleEntry> entries;
    m_app.ReadThemeSection("", entries);
    // FIRST alone makes two entries, plain and with the folder. THIRD is complete but comes after
    // the end, so it is not stored.
    ASSERT_EQ(entries.size(), 2u) << "the two-field line ends the section; the first entry stays";
    EXPECT_EQ(entries[0].name, "FIRST") << "an empty name reads DefaultTheme";
    EXPECT_EQ(entries[0].text, longValue) << "a long line is read whole";

    std::vector<CRazoruApp::ThemeStyleEntry> none;
    m_app.ReadThemeSection("Missing", none);
    EXPECT_TRUE(none.empty());
    std::filesystem::remove(Theme("theme.rud"));
    m_app.ReadThemeSection("", none);
    EXPECT_TRUE(none.empty()) << "no theme file: the array is unchanged";
}

TEST_F(ThemeStyles, StyleFileSizesThatAreRead)
{
    WriteThemeFile("[T10]\nRAZADI_STYLE t10.css x\n"
                   "[T11]\nRAZADI_STYLE_BLOCK t11.css x\n"
                   "[T9999]\nRAZADI_STYLE t9999.css x\n"
                   "[T10000]\nRAZADI_STYLE t10000.css x\n"
                   "[TMissing]\nRAZADI_STYLE gone.css x\n"
                   "[TNone]\nOTHER o.css x\n");
    Write("t10.css", std::string(10, 'a'));
    // The limit counts bytes, not characters: 1 + 1 + 2 + 3 + 3 + 1 = 11 for six characters.
    Write("t11.css", "p{ü日本}");  // 11 bytes of UTF-8
    Write("t9999.css", std::string(9999, 'b'));
    Write("t10000.css", std::string(10000, 'c'));
    const struct {
        const char* theme;
        size_t textSize;
        std::string file;
        const char* why;
    } cases[] = {
        {"T10", 0, Theme("t10.css"), "exactly 10 bytes is not read"},
        {"T11", 11, Theme("t11.css"), "11 bytes is read; the entry name may go on"},
        {"T9999", 9999, Theme("t9999.css"), "9999 bytes is read"},
        {"T10000", 0, Theme("t10000.css"), "exactly 10000 bytes is not read"},
        {"TMissing", 0, Theme("gone.css"), "a missing file keeps its name, no text"},
        {"TNone", 0, "", "no style entry: no file"},
    };
    for (const auto& c : cases) {
        m_app.LoadThemeStyle(c.theme);
        // True even where nothing was read: loading records an entry for the theme in every case
        // here.
        EXPECT_TRUE(m_app.HasThemeStyle(c.theme)) << c.why;
        EXPECT_EQ(m_app.GetThemeStyleText(c.theme).size(), c.textSize) << c.why;
        EXPECT_EQ(m_app.GetThemeStyleFile(c.theme), c.file) << c.why;
    }
    EXPECT_EQ(m_app.GetThemeStyleText("T11"), "p{ü日本}");
}

TEST_F(ThemeStyles, StyleNamesCompareExactly)
{
    m_app.SetThemeStyle("Ocean", "/a.css", "a");
    m_app.SetThemeStyle("OCEAN", "/b.css", "b");
    ASSERT_EQ(m_app.m_themeStyles.size(), 2u) << "names differing in case are two entries";
    m_app.SetThemeStyle("Ocean", "/c.css", "c");
    ASSERT_EQ(m_app.m_themeStyles.size(), 2u) << "the same name is replaced";
    EXPECT_EQ(m_app.GetThemeStyleFile("Ocean"), "/c.css");
    EXPECT_EQ(m_app.GetThemeStyleText("OCEAN"), "b");
    EXPECT_FALSE(m_app.HasThemeStyle("ocean"));
    // An unknown name gives empty strings, the same answer as a theme without a style, so only
    // HasThemeStyle tells the two apart.
    EXPECT_EQ(m_app.GetThemeStyleText("ocean"), "");
    EXPECT_EQ(m_app.GetThemeStyleFile("ocean"), "");
}

// The theme file: reading sections with the user's copies first, listing
// themes, adding an entry to the text, and saving a theme's style into the
// user's folder without touching the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "../platform/TestFolder.h"
#include "text/ThemeFile.h"

namespace {

namespace fs = std::filesystem;

const std::string kDataThemes = "[Default Theme]\r\n"
                                "RazAdi_style\tdefault.css\t\"\"\r\n"
                                "BULLET\tbullet.png\t\"\"\r\n"
                                "\r\n"
                                "[Middle]\r\n"
                                "BACK\tback.png\t\"\"\r\n"
                                "[Last]\r\n"
                                "RazAdi_style\tlast.css\t\"\"\r\n";

// A data Theme folder with a theme file and a user Theme folder (not made
// until a save needs it).
class ThemeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.data = dir / "data/Theme";
        folders.user = dir / "user/Theme";
        fs::create_directories(folders.data);
        WriteTestFile(Data("theme.rud"), kDataThemes);
        WriteTestFile(Data("default.css"), "body{color: red}\r\n");
    }
    std::string Data(const std::string& name) const { return folders.data + "/" + name; }
    std::string User(const std::string& name) const { return folders.user + "/" + name; }
    // Every file below the data folder with its bytes.
    std::map<std::string, std::string> DataListing() const
    {
        std::map<std::string, std::string> listing;
        for (const auto& entry : fs::recursive_directory_iterator(folders.data))
            listing[entry.path().string()] = entry.is_regular_file() ? ReadTestFile(entry.path().string()) : "<dir>";
        return listing;
    }

    CTestFolder dir;
    ThemeFolders folders;
};

} // namespace

TEST_F(ThemeFileTest, ReadersTakeTheUsersCopiesFirst)
{
    std::vector<ThemeStyleEntry> entries;
    ReadThemeSection(folders, "", entries);
    ASSERT_EQ(entries.size(), 4u) << "no DefaultTheme section: an empty name reads \"Default Theme\"";
    EXPECT_EQ(entries[0].name, "RAZADI_STYLE");
    EXPECT_EQ(entries[0].file, Data("default.css"));
    EXPECT_EQ(entries[1].name, folders.data + "/RAZADI_STYLE");

    // The user's style file shadows the data folder's; the picture the user
    // has no copy of still comes from the data folder.
    fs::create_directories(folders.user);
    WriteTestFile(User("default.css"), "body{color: blue}\r\n");
    entries.clear();
    ReadThemeSection(folders, "default theme", entries);
    EXPECT_EQ(ThemeStyleFileOf(entries), User("default.css"));
    EXPECT_EQ(entries[2].file, Data("bullet.png"));

    // The user's theme file replaces the data folder's entirely.
    WriteTestFile(User("theme.rud"), "[DefaultTheme]\r\nRazAdi_style mine.css \"\"\r\n[Mine]\r\nX x.png v\r\n");
    entries.clear();
    ReadThemeSection(folders, "", entries);
    EXPECT_EQ(ThemeStyleFileOf(entries), Data("mine.css")) << "DefaultTheme is read first when there";
    EXPECT_EQ(ListThemeNames(folders), (std::vector<std::string>{"DefaultTheme", "Mine"}));
}

TEST_F(ThemeFileTest, ListsEachThemeOnceInFileOrder)
{
    WriteTestFile(Data("theme.rud"), "[Alpha]\nA a.png x\n[beta]\r\n[BETA]\n[]\nnot [a header]\n[Gamma] \n");
    EXPECT_EQ(ListThemeNames(folders), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
    fs::remove(Data("theme.rud"));
    EXPECT_TRUE(ListThemeNames(folders).empty());
}

TEST_F(ThemeFileTest, StyleEntryAndStyleText)
{
    WriteTestFile(Data("last.css"), std::string(10, 'x'));
    EXPECT_EQ(LoadThemeStyleEntry(folders, "Last").text, "") << "10 bytes is not read";
    const ThemeStyleEntry style = LoadThemeStyleEntry(folders, "Default Theme");
    EXPECT_EQ(style.name, "Default Theme");
    EXPECT_EQ(style.file, Data("default.css"));
    EXPECT_EQ(style.text, "body{color: red}\r\n");
    const ThemeStyleEntry none = LoadThemeStyleEntry(folders, "Middle");
    EXPECT_EQ(none.file, "");
    EXPECT_EQ(none.text, "");
}

TEST_F(ThemeFileTest, AddedEntriesGoInTheirSectionOnALineOfTheirOwn)
{
    const std::string line = ThemeEntryLine("custom0.css");
    EXPECT_EQ(line, "RazAdi_style\tcustom0.css\t\"\"\r\n");
    const struct {
        const char* why;
        std::string text;
        std::string name;
        std::string expected;
    } cases[] = {
        {"a new theme is appended with its header", kDataThemes, "Blue", kDataThemes + "[Blue]\r\n" + line},
        {"a middle section gets the entry before the next header",
         kDataThemes, "Middle",
         "[Default Theme]\r\nRazAdi_style\tdefault.css\t\"\"\r\nBULLET\tbullet.png\t\"\"\r\n\r\n"
         "[Middle]\r\nBACK\tback.png\t\"\"\r\n" + line + "[Last]\r\nRazAdi_style\tlast.css\t\"\"\r\n"},
        {"the header is found in any case, as the reader finds it", "[Other]\nA a b\n[MIDDLE]\nB b c\n[Z]\n",
         "middle", "[Other]\nA a b\n[MIDDLE]\nB b c\n" + line + "[Z]\n"},
        {"a last line without a break is ended first", "[Blue]\nA a b", "Blue", "[Blue]\nA a b\r\n" + line},
        {"a header is appended on a line of its own", "[Red]\nA a b", "Blue", "[Red]\nA a b\r\n[Blue]\r\n" + line},
        {"an empty file gets the header first", "", "Blue", "[Blue]\r\n" + line},
        {"a name inside another line is no header", "x [Blue]\n", "Blue", "x [Blue]\n[Blue]\r\n" + line},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddThemeEntry(c.text, c.name, line), c.expected) << c.why;
}

TEST_F(ThemeFileTest, SavingANewThemeWritesTheUsersCopies)
{
    const auto before = DataListing();
    const ThemeSaveResult saved = SaveThemeStyle(folders, "Blue", "", "h1{color: blue}\r\n");
    ASSERT_EQ(saved.outcome, ThemeSaveResult::Saved);
    EXPECT_EQ(saved.styleFile, User("custom0.css"));
    EXPECT_EQ(ReadTestFile(User("custom0.css")), "h1{color: blue}\r\n");
    EXPECT_EQ(ReadTestFile(User("theme.rud")),
              kDataThemes + "[Blue]\r\nRazAdi_style\tcustom0.css\t\"\"\r\n");
    EXPECT_EQ(DataListing(), before) << "the data folder is unchanged";

    // Read back: the entry names the user's file.
    EXPECT_EQ(LoadThemeStyleEntry(folders, "Blue").text, "h1{color: blue}\r\n");

    // A second theme takes the next free name and the user's theme file.
    const ThemeSaveResult second = SaveThemeStyle(folders, "Middle", "", "h2{color: green}\r\n");
    ASSERT_EQ(second.outcome, ThemeSaveResult::Saved);
    EXPECT_EQ(second.styleFile, User("custom1.css"));
    const std::string themes = ReadTestFile(User("theme.rud"));
    EXPECT_NE(themes.find("[Middle]\r\nBACK\tback.png\t\"\"\r\nRazAdi_style\tcustom1.css\t\"\"\r\n[Last]"),
              std::string::npos)
        << themes;

    // A theme with a style file in the data folder gets the user's copy of
    // that file; the theme file stays as it was.
    const ThemeSaveResult existing = SaveThemeStyle(folders, "Default Theme", Data("default.css"), "p{x: y}\r\n");
    ASSERT_EQ(existing.outcome, ThemeSaveResult::Saved);
    EXPECT_EQ(existing.styleFile, User("default.css"));
    EXPECT_EQ(ReadTestFile(User("default.css")), "p{x: y}\r\n");
    EXPECT_EQ(ReadTestFile(User("theme.rud")), themes);
    EXPECT_EQ(DataListing(), before) << "the data folder is unchanged";
}

TEST_F(ThemeFileTest, FailedSavesWriteNothing)
{
    const auto before = DataListing();
    // custom0.css in the data folder is taken; every name to 1000 too.
    for (int n = 0; n <= 1000; ++n)
        WriteTestFile(Data("custom" + std::to_string(n) + ".css"), "taken");
    const auto taken = DataListing();
    ThemeSaveResult result = SaveThemeStyle(folders, "Blue", "", "h1{color: blue}");
    EXPECT_EQ(result.outcome, ThemeSaveResult::NoFreeStyleName);
    EXPECT_EQ(DataListing(), taken) << "custom1000.css is not overwritten";
    EXPECT_FALSE(fs::exists(User("theme.rud")));
    fs::remove(Data("custom7.css"));
    EXPECT_EQ(FreeCustomStyleName(folders), "custom7.css");
    for (int n = 0; n <= 1000; ++n)
        fs::remove(Data("custom" + std::to_string(n) + ".css"));

    // No theme file to add the entry to.
    fs::rename(Data("theme.rud"), Data("theme.old"));
    result = SaveThemeStyle(folders, "Blue", "", "h1{color: blue}");
    EXPECT_EQ(result.outcome, ThemeSaveResult::ThemeFileUnreadable);
    EXPECT_EQ(result.failedPath, Data("theme.rud"));
    EXPECT_FALSE(fs::exists(User("custom0.css")));
    fs::rename(Data("theme.old"), Data("theme.rud"));

    // The user's theme file cannot be replaced (a folder stands there): the
    // new style file goes again.
    fs::create_directories(User("theme.rud"));
    result = SaveThemeStyle(folders, "Blue", "", "h1{color: blue}");
    EXPECT_EQ(result.outcome, ThemeSaveResult::WriteFailed);
    EXPECT_EQ(result.failedPath, User("theme.rud"));
    EXPECT_FALSE(fs::exists(User("custom0.css")));
    fs::remove(User("theme.rud"));

    // The style file cannot be written.
    fs::create_directories(User("default.css"));
    result = SaveThemeStyle(folders, "Default Theme", Data("default.css"), "p{}");
    EXPECT_EQ(result.outcome, ThemeSaveResult::WriteFailed);
    EXPECT_EQ(result.failedPath, User("default.css"));

    // No user folder can be made.
    WriteTestFile(dir / "file", "x");
    folders.user = dir / "file/Theme";
    result = SaveThemeStyle(folders, "Blue", "", "h1{color: blue}");
    EXPECT_EQ(result.outcome, ThemeSaveResult::WriteFailed);
    EXPECT_EQ(DataListing(), before);
}

// The spell service against the installed en_US hunspell dictionary.
#include "platform/SpellService.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Contains(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

} // namespace

TEST(SpellServiceTest, ChecksAndSuggestsWithTheInstalledDictionary)
{
    CTestFolder folder;
    CSpellService spell;
    std::string error;
    ASSERT_TRUE(spell.Start("en_US", folder / "Custom.dic", &error)) << error;
    EXPECT_EQ(spell.Language(), "en_US");

    struct Case {
        const char* word;
        bool right;
    } cases[] = {
        {"receive", true}, {"recieve", false}, {"The", true},       {"", true},          {"naïve", false},
        {"don't", true},   {"don’t", true},    {"\xff\xfe", false}, {"\xc0\xaf", false}, {"qzxwv", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spell.Check(c.word), c.right) << c.word;

    const auto suggestions = spell.Suggest("recieve");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), "receive");
    // A word with letters outside ASCII (this dictionary has none) gets
    // its nearest plain spelling.
    EXPECT_TRUE(Contains(spell.Suggest("naïve"), "naive"));
    EXPECT_TRUE(spell.Suggest("\xff").empty());
    EXPECT_TRUE(spell.Suggest("").empty());

    spell.Quit();
    EXPECT_FALSE(spell.IsStarted());
    EXPECT_FALSE(spell.Check("receive"));
    EXPECT_TRUE(spell.Suggest("recieve").empty());
}

TEST(SpellServiceTest, CustomWordPassesAtOnceAndAfterRestart)
{
    CTestFolder folder;
    // The user data folder need not exist yet: adding a word makes it.
    const std::string custom = folder / "data/vivadov/Custom.dic";
    {
        CSpellService spell;
        ASSERT_TRUE(spell.Start("en_US", custom));
        EXPECT_FALSE(spell.Check("Vivadovish"));
        std::string error;
        ASSERT_TRUE(spell.AddCustomWord("Vivadovish", &error)) << error;
        EXPECT_TRUE(spell.Check("Vivadovish"));
        ASSERT_TRUE(spell.AddCustomWord("Zürichgasse", &error)) << error;
        EXPECT_TRUE(spell.Check("Zürichgasse"));
        // Words that would break the one-word-a-line list are refused and
        // leave it as it was.
        for (const char* bad : {"", "two words", "line\nbreak", "\xff"})
            EXPECT_FALSE(spell.AddCustomWord(bad, &error)) << bad;
    }
    EXPECT_EQ(ReadAll(custom), "Vivadovish\nZürichgasse\n");

    CSpellService again;
    ASSERT_TRUE(again.Start("en_US", custom));
    EXPECT_TRUE(again.Check("Vivadovish"));
    EXPECT_TRUE(again.Check("Zürichgasse"));
    EXPECT_FALSE(again.Check("Vivadovishes"));
}

TEST(SpellServiceTest, CustomListWrittenElsewhereIsRead)
{
    CTestFolder folder;
    const std::string custom = folder / "Custom.dic";
    // Windows line ends and a last line without a break, as another
    // editor may leave them.
    std::ofstream(custom, std::ios::binary) << "Frobnitzer\r\n\r\nQuuxle";
    CSpellService spell;
    ASSERT_TRUE(spell.Start("en_US", custom));
    EXPECT_TRUE(spell.Check("Frobnitzer"));
    EXPECT_TRUE(spell.Check("Quuxle"));
    ASSERT_TRUE(spell.AddCustomWord("Blorptic"));
    EXPECT_EQ(ReadAll(custom), "Frobnitzer\r\n\r\nQuuxle\nBlorptic\n");
}

TEST(SpellServiceTest, UnwritableCustomListFailsTheAdd)
{
    CTestFolder folder;
    const std::string custom = folder / "Custom.dic";
    std::filesystem::create_directory(custom); // a folder where the file belongs
    CSpellService spell;
    ASSERT_TRUE(spell.Start("en_US", custom));
    std::string error;
    EXPECT_FALSE(spell.AddCustomWord("Vivadovish", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(spell.Check("Vivadovish"));
}

TEST(SpellServiceTest, LanguageFallsBackToEnUs)
{
    CTestFolder folder;
    CSpellService spell;
    // A language without an installed dictionary, and one that tries to
    // be a path, both open en_US.
    for (const char* lang : {"xx_YY", "../../etc/passwd"}) {
        ASSERT_TRUE(spell.Start(lang, folder / "Custom.dic")) << lang;
        EXPECT_EQ(spell.Language(), "en_US") << lang;
        EXPECT_TRUE(spell.Check("receive"));
    }
}

TEST(SpellServiceTest, LanguageOfLocale)
{
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "de_DE"},
        {"de_DE.UTF-8@euro", "de_DE"},
        {"en_GB", "en_GB"},
        {"sr_RS@latin", "sr_RS"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSpellService::LanguageOfLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(CSpellService::LanguageOfLocale(nullptr), "");
}

TEST(SpellServiceTest, NoDictionaryFailsToStart)
{
    CTestFolder empty;
    CSpellService spell;
    std::string error;
    EXPECT_FALSE(spell.Start("en_US", empty / "Custom.dic", {empty.Path()}, &error));
    EXPECT_EQ(error, "No spelling dictionary is installed.");
    EXPECT_FALSE(spell.IsStarted());
    EXPECT_FALSE(spell.Check("receive"));
    EXPECT_TRUE(spell.Suggest("recieve").empty());
    // Only one of the two files is no dictionary either.
    std::filesystem::copy_file("/usr/share/hunspell/en_US.aff", empty / "en_US.aff");
    EXPECT_FALSE(spell.Start("en_US", empty / "Custom.dic", {empty.Path()}, &error));
}

TEST(SpellServiceTest, WordsStayUtf8WithALatin1Dictionary)
{
    // A two-word dictionary in ISO 8859-1 ("café" is 63 61 66 E9 there).
    CTestFolder folder;
    std::ofstream(folder / "fr_XX.aff", std::ios::binary)
        << "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\xe9\n";
    std::ofstream(folder / "fr_XX.dic", std::ios::binary) << "2\ncaf\xe9\nmaison\n";
    CSpellService spell;
    std::string error;
    ASSERT_TRUE(spell.Start("fr_XX", folder / "Custom.dic", {folder.Path()}, &error)) << error;
    EXPECT_EQ(spell.Language(), "fr_XX");
    EXPECT_TRUE(spell.Check("café"));
    EXPECT_TRUE(spell.Check("maison"));
    EXPECT_FALSE(spell.Check("caf\xe9")); // the dictionary's own bytes are not UTF-8
    EXPECT_FALSE(spell.Check("cafè"));
    // A letter the dictionary's encoding cannot hold.
    EXPECT_FALSE(spell.Check("café\u0107"));
    EXPECT_TRUE(Contains(spell.Suggest("cafi"), "café"));
    ASSERT_TRUE(spell.AddCustomWord("été", &error)) << error;
    EXPECT_TRUE(spell.Check("été"));
    EXPECT_EQ(ReadAll(folder / "Custom.dic"), "été\n");
}

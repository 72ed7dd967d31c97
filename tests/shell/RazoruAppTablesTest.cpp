/*
 * Checks how the two entity tables and the colour name table change what the text helpers read and
 * write. The fixture's application object is the one theApp points at, so a table loaded through
 * app takes effect in the free functions the tests then call. Small table files are written to a
 * private folder, or the program's own are loaded from the data folder, and the messages that
 * loading gives are collected through a hook.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "text/EntityEncoding.h"
#include "shell/RazoruApp.h"
#include "util/CharRefs.h"
#include "util/HtmlColor.h"
#include "util/Utf8.h"

namespace fs = std::filesystem;

namespace {

// An application object whose table messages are collected, and a private
// folder for table files written by the test.
class RazoruAppTables : public ::testing::Test {
protected:
    CRazoruApp app;
    std::vector<std::string> messages;
    fs::path dir;

    void SetUp() override
    {
        ASSERT_EQ(theApp, &app) << "the text helpers must see this application's tables";
        app.m_TableMessageHook = [this](const std::string& text) { messages.push_back(text); };
        // mkdtemp replaces the six X's in place, so it needs a writable string, and templ holds
        // the real folder name afterwards.
        std::string templ = (fs::temp_directory_path() / "vivadov-tables-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const char* name, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a loader opens it. Binary mode keeps the line ends as given.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
};

} // namespace

TEST_F(RazoruAppTables, MissingFilesDisableTheirSteps)
{
    EXPECT_FALSE(app.LoadUsEntityTable(dir.string()));
    EXPECT_FALSE(app.LoadLatinEntityTable(dir.string()));
    EXPECT_FALSE(app.LoadColorNameTable(dir.string()));
    const std::vector<std::string> expected = {
        (dir / "USCHR.TBL").string() + " Not Found.",
        (dir / "LATINCHR.TBL").string() + " Not Found.",
        (dir / "ORNCOLOR.TBL").string() + " Not Found.",
    };
    // Comparing whole vectors also shows that a failed load gives one message, in the order of the
    // calls.
    EXPECT_EQ(messages, expected);

    // Entity spelling and colour names are off; the rest works. Reading
    // knows every named reference browsers know without the tables.
    EXPECT_EQ(DecodeCharacterReferences("&lt;&#66;"), "<B");
    // Passing the tables limits named references to their rows. None is loaded, so "&lt;" stays as
    // it is, while "&#66;" needs no table and still becomes "B", character 66.
    EXPECT_EQ(DecodeCharacterReferences("&lt;&#66;", app.GetCharEntityTables()), "&lt;B");
    EXPECT_EQ(EncodeCharacterEntities("<é>"), "<é>");
    // Of the two spaces the first becomes U+00A0, bytes C2 A0, so that the run keeps its width in
    // HTML. It is written as the character itself because no table gives it a name.
    EXPECT_EQ(PlainTextToHtml("<a  b>"), "<a\xC2\xA0 b>");
    EXPECT_EQ(ParseColorText("red"), CLR_INVALID);
    EXPECT_EQ(ParseColorText("#FF0000"), PALETTERGB(255, 0, 0));

    app.m_TableMessageHook = nullptr;
    EXPECT_FALSE(app.LoadUsEntityTable(dir.string())) << "no hook: still no crash";
}

TEST_F(RazoruAppTables, EntityFileLines)
{
    Write("USCHR.TBL", "&nbsp 160\n"
                       "&big 256\n"  // above one byte: kept as U+0100
                       "&nonumber\n" // no space, no number: skipped
                       "&lt x\n");   // no number after the space: skipped
    std::string latin;
    // The names r0 to r399 stand for consecutive characters from U+3041, so the last row, r399, is
    // 0x3041 + 399 = U+31D0.
    for (int i = 0; i < 400; ++i)
        latin += "&r" + std::to_string(i) + " " + std::to_string(0x3041 + i) + "\n";
    Write("LATINCHR.TBL", latin);
    ASSERT_TRUE(app.LoadUsEntityTable(dir.string()));
    ASSERT_TRUE(app.LoadLatinEntityTable(dir.string()));
    EXPECT_TRUE(messages.empty());

    const CharEntityTables tables = app.GetCharEntityTables();
    ASSERT_EQ(tables.us->Rows().size(), 2u);
    EXPECT_EQ(tables.us->Rows()[1].code, 256u);
    EXPECT_EQ(tables.latin->Rows().size(), 400u) << "no row limit";

    // The literal is split before "b" because \xA0b would be read as one longer hex escape.
    EXPECT_EQ(EncodeCharacterEntities("a\xC2\xA0"
                                      "b"),
              "a&nbsp;b");
    EXPECT_EQ(EncodeCharacterEntities(ToUtf8(0x100)), "&big;");
    EXPECT_EQ(DecodeCharacterReferences("&r399;", app.GetCharEntityTables()), ToUtf8(0x3041 + 399));
}

TEST_F(RazoruAppTables, EmptyColorFileLoadsAndFindsNothing)
{
    // An empty file counts as loaded, unlike a missing one: the table exists but has no rows.
    Write("ORNCOLOR.TBL", "");
    EXPECT_TRUE(app.LoadColorNameTable(dir.string()));
    ASSERT_NE(app.GetColorNames(), nullptr);
    EXPECT_EQ(ParseColorText("red"), CLR_INVALID);
}

TEST_F(RazoruAppTables, FailedReloadLeavesNoStaleTable)
{
    // The row is written "&RED" and looked up as "red", so the lookup must ignore case and the
    // leading ampersand.
    Write("ORNCOLOR.TBL", "&RED #FF0000\n");
    ASSERT_TRUE(app.LoadColorNameTable(dir.string()));
    EXPECT_EQ(ParseColorText("red"), PALETTERGB(255, 0, 0));
    fs::remove(dir / "ORNCOLOR.TBL");
    // Without dropping the first table on failure, "red" would still be found after its file is
    // gone.
    EXPECT_FALSE(app.LoadColorNameTable(dir.string()));
    EXPECT_EQ(ParseColorText("red"), CLR_INVALID);
}

// The files that come with the program, read from the data folder.
TEST_F(RazoruAppTables, DataFolderTables)
{
    const std::string data = VIVADOV_DATA_DIR_DEFAULT;
    ASSERT_TRUE(app.LoadUsEntityTable(data));
    ASSERT_TRUE(app.LoadLatinEntityTable(data));
    ASSERT_TRUE(app.LoadColorNameTable(data));
    EXPECT_TRUE(messages.empty());

    const struct {
        const char* html;
        const char* text;
        const char* why;
    } refs[] = {
        {"&lt;b&gt; &amp; &quot;", "<b> & \"", "markup characters"},
        {"caf&eacute; &euro;5 &copy;", "café €5 ©", "Latin-1 and beyond"},
        {"&sup2; &sup; &notin; &not;", "² ⊃ ∉ ¬", "names that start like other names"},
        {"&Alpha;&alpha;&hellip;&mdash;", "Αα…—", "Greek and punctuation"},
        {"日本語", "日本語", "text without references"},
    };
    for (const auto& r : refs)
        EXPECT_EQ(DecodeCharacterReferences(r.html), r.text) << r.why;

    // Every row spells its character, and reads back as it: no character
    // is encoded twice and no name hides another; browsers read the name as
    // that character too.
    const CharEntityTables tables = app.GetCharEntityTables();
    for (const CCharEntityTable* table : {tables.us, tables.latin}) {
        for (const auto& row : table->Rows()) {
            // A row's name has its leading ampersand but no semicolon, so one is added here to
            // make a whole reference.
            const std::string ch = ToUtf8(row.code);
            EXPECT_EQ(EncodeCharacterEntities(ch), row.name + ";");
            EXPECT_EQ(DecodeCharacterReferences(row.name + ";", tables), ch) << row.name;
            EXPECT_EQ(DecodeCharacterReferences(row.name + ";"), ch) << row.name << " is another character";
        }
    }
    for (const char32_t markup : {U'&', U'<', U'>', U'"'})
        EXPECT_NE(tables.us->FindName(markup), nullptr) << "markup characters are in the US table";
    const std::string mixed = "<p class=\"x\">café & 日本語 — €</p>";
    EXPECT_EQ(DecodeCharacterReferences(EncodeCharacterEntities(mixed)), mixed);

    const struct {
        const char* name;
        COLORREF color;
    } colors[] = {
        {"red", PALETTERGB(255, 0, 0)},
        {"Black", PALETTERGB(0, 0, 0)},
        {"gray", PALETTERGB(128, 128, 128)},
        {"grey", PALETTERGB(128, 128, 128)},
        {"green", PALETTERGB(0, 128, 0)},
        {"lightgoldenrodyellow", PALETTERGB(0xFA, 0xFA, 0xD2)},
        {"rebeccapurple", PALETTERGB(0x66, 0x33, 0x99)},
    };
    for (const auto& c : colors)
        EXPECT_EQ(ParseColorText(c.name), c.color) << c.name;
    // ParseHtmlColor takes a value with its quotes still on, where ParseColorText gets the bare
    // name.
    EXPECT_EQ(ParseHtmlColor("\"Navy\""), PALETTERGB(0, 0, 128));
    EXPECT_EQ(ParseColorText("nosuchcolour"), CLR_INVALID);
}

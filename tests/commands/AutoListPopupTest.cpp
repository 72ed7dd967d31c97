// The tag auto-completion list: the index file, what the list holds for
// the text before the caret, and what a chosen name replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "commands/AutoListPopup.h"
#include "../html/ReaderHoldings.h"
#include "commands/SourceEditor.h"
#include "model/AttributeRows.h"
#include "model/ElementFactory.h"
#include "text/MemorySourceControl.h"
#include "text/Source.h"

namespace {

const std::string kIndexPath = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/TagIndex.TBL";

std::string WriteTemp(const std::string& name, const std::string& text)
{
    // The process id keeps tests running side by side off each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A name of letters and digits that starts with a letter.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name[0] >= 'A' && name[0] <= 'Z' &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The index file's text as the tables make it: every tag of the tag table
// with the attribute names its element class declares, sorted after the
// ones authors type most; tags with none are left out (an entry needs at
// least one name).
std::string TagIndexText(const CTagTables& tables)
{
    std::ostringstream out;
    out << "; Tags and the attributes each accepts, for the source editor's\r\n"
           "; auto-completion list. Written by tools/gen_tag_index.sh from the\r\n"
           "; program's tag table and element classes; do not edit.\r\n";
    std::vector<std::string> done;
    for (const TagTableEntry& row : tables.TagRows()) {
        if (!IsPlainName(row.name) || std::find(done.begin(), done.end(), row.name) != done.end())
            continue;
        done.push_back(row.name);
        const std::unique_ptr<CElement> element = FindElementMaker(row.code)(nullptr, row);
        std::vector<std::string> names;
        for (const AttributeRow& attribute : element->GetAttributeRows()) {
            const std::string name(attribute.name);
            if (IsPlainName(name) && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
        if (names.empty())
            continue;
        std::sort(names.begin(), names.end());
        // The names authors type most for a tag lead its list, so that the
        // first letter picks them ("<table b" gives BORDER).
        static const std::map<std::string, std::vector<std::string>> kFirstChoices = {
            {"A", {"HREF", "NAME", "TARGET"}},
            {"BODY", {"BGCOLOR", "BACKGROUND", "TEXT", "LINK"}},
            {"FONT", {"FACE", "SIZE", "COLOR"}},
            {"FORM", {"ACTION", "METHOD"}},
            {"IMG", {"SRC", "ALT", "WIDTH", "HEIGHT", "BORDER"}},
            {"INPUT", {"TYPE", "NAME", "VALUE", "SIZE"}},
            {"TABLE", {"BORDER", "CELLPADDING", "CELLSPACING", "WIDTH"}},
            {"TD", {"WIDTH", "ALIGN", "VALIGN", "COLSPAN", "ROWSPAN"}},
            {"TH", {"WIDTH", "ALIGN", "VALIGN", "COLSPAN", "ROWSPAN"}},
        };
        if (auto first = kFirstChoices.find(row.name); first != kFirstChoices.end()) {
            auto end = names.begin();
            for (const std::string& choice : first->second)
                if (auto at = std::find(end, names.end(), choice); at != names.end())
                    end = std::rotate(end, at, at + 1);
        }
        out << "<" << row.name;
        for (const std::string& name : names)
            out << " " << name;
        out << ">\r\n";
    }
    return out.str();
}

TEST(AutoListTagIndex, FileIsWhatTheTablesMakeAndParses)
{
    ReaderHoldings holdings;
    const std::string expected = TagIndexText(holdings.tags);
    // tools/gen_tag_index.sh sets this to write the file afresh.
    if (const char* target = std::getenv("VIVADOV_WRITE_TAG_INDEX"))
        std::ofstream(target, std::ios::binary) << expected;

    std::ifstream in(kIndexPath, std::ios::binary);
    ASSERT_TRUE(in) << kIndexPath;
    const std::string actual((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(actual, expected) << "data/TagIndex.TBL is out of date: run tools/gen_tag_index.sh";

    CAutoListPopup popup;
    ASSERT_TRUE(popup.LoadKeywords(kIndexPath));
    const auto& keywords = popup.GetKeywords();
    const auto table = std::find_if(keywords.begin(), keywords.end(), [](const TagKeyword& k) { return k.name == "TABLE"; });
    ASSERT_NE(table, keywords.end());
    EXPECT_NE(std::find(table->attributes.begin(), table->attributes.end(), "BORDER"), table->attributes.end());
    EXPECT_NE(std::find(table->attributes.begin(), table->attributes.end(), "ALIGN"), table->attributes.end());
    const auto firstB = std::find_if(table->attributes.begin(), table->attributes.end(),
                                     [](const std::string& name) { return name[0] == 'B'; });
    ASSERT_NE(firstB, table->attributes.end());
    EXPECT_EQ(*firstB, "BORDER") << "\"<table b\" offers BORDER first";
}

TEST(AutoListTagIndex, EntriesAreReadByTheFileRules)
{
    using Entries = std::vector<TagKeyword>;
    struct Case {
        std::string text;
        Entries entries;
    };
    auto same = [](const Entries& a, const Entries& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const TagKeyword& x, const TagKeyword& y) {
                   return x.name == y.name && x.attributes == y.attributes;
               });
    };
    const std::vector<Case> cases = {
        {"<TABLE ALIGN BORDER CELLPADDING>\n", {{"TABLE", {"ALIGN", "BORDER", "CELLPADDING"}}}},
        {"<BR>\n", {}},
        // An entry runs over lines until its ">"; any separator splits.
        {"<TABLE ALIGN\r\n\tBORDER,WIDTH;HEIGHT>\r\n<TD VALIGN>", {{"TABLE", {"ALIGN", "BORDER", "WIDTH", "HEIGHT"}}, {"TD", {"VALIGN"}}}},
        // A new tag ends the entry before it even without its ">".
        {"<A HREF\n<IMG SRC>\n", {{"A", {"HREF"}}, {"IMG", {"SRC"}}}},
        // An entry still open at the end of the file is not kept.
        {"<A HREF>\n<IMG SRC", {{"A", {"HREF"}}}},
        {"; only words\nHREF SRC\n", {}},
        {"<P ALIGN>\n<CAFÉ 日本語>\n", {{"P", {"ALIGN"}}, {"CAFÉ", {"日本語"}}}},
    };
    for (const Case& c : cases) {
        CAutoListPopup popup;
        EXPECT_EQ(popup.LoadKeywords(WriteTemp("vivadov_tagindex_test.tbl", c.text)), !c.entries.empty()) << c.text;
        EXPECT_TRUE(same(popup.GetKeywords(), c.entries)) << c.text;
    }
    CAutoListPopup missing;
    EXPECT_FALSE(missing.LoadKeywords("/nonexistent/TagIndex.TBL"));
}

class AutoListPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(popup.LoadKeywords(WriteTemp("vivadov_autolist_test.tbl", "<TABLE ALIGN BORDER>\n<TD VALIGN>\n")));
        source.AttachControl(&control);
    }
    // Puts text and then after in the control with the caret between.
    void SetText(const std::string& text, const std::string& after = {})
    {
        control.SetText(text + after, {});
        control.SetSelection(text.size(), text.size());
    }
    void Type(char32_t ch) { control.TypeChar(ch); }
    std::vector<std::string> Shown() const { return control.AutoListItems(); }

    ReaderHoldings holdings;
    CMemorySourceControl control;
    CSourceEditor source{nullptr, nullptr};
    CAutoListPopup popup;
};

TEST_F(AutoListPopupTest, ListHoldsTheAttributesOfTheTagBeingTyped)
{
    struct Case {
        std::string text;
        std::vector<std::string> items;
    };
    const std::vector<std::string> table = {"ALIGN", "BORDER"};
    const std::vector<Case> cases = {
        {"<TABLE ", table},
        {"<table ", table},
        {"café <p>日本語<TABLE ", table},
        {"<TABLE ALIGN=\"left\" ", table},
        {"<TABLE ALIGN='left' BORDER=1 ", table},
        {"<TABLE ALIGN=", {}},
        {"<TABLE ALIGN= ", {}},
        {"<TABLE ALIGN=\"le ", {}},
        {"</TABLE ", {}},
        {"<TABLE> ", {}},
        {"text ", {}},
        {"<FOO ", {}},
        {"<", {}},
        {"< ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(popup.FillAttributeList(c.text), c.items) << c.text;

    for (const Case& c : cases) {
        SetText(c.text);
        popup.ShowForCaret(&source);
        EXPECT_EQ(control.IsAutoListShown(), !c.items.empty()) << c.text;
        EXPECT_EQ(Shown(), c.items) << c.text;
        EXPECT_EQ(popup.m_pTarget, &source);
    }
}

TEST_F(AutoListPopupTest, ListLooksBackTwoHundredCharactersBeforeTheLine)
{
    // The tag starts on an earlier line within reach.
    SetText("<TABLE\r\nALIGN=\"left\" ");
    popup.ShowForCaret(&source);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ALIGN", "BORDER"}));

    // Out of reach: 250 characters (two bytes each) stand between.
    SetText("<TABLE " + [] {
        std::string s;
        for (int i = 0; i < 250; ++i)
            s += "é";
        return s;
    }() + "\r\n ");
    popup.ShowForCaret(&source);
    EXPECT_FALSE(control.IsAutoListShown());
}

TEST_F(AutoListPopupTest, SettingOffShowsNothing)
{
    holdings.holdings.m_bAutoListParameter = 0;
    SetText("<TABLE ");
    popup.ShowForCaret(&source);
    EXPECT_FALSE(control.IsAutoListShown());
    EXPECT_EQ(popup.m_pTarget, &source);
}

TEST_F(AutoListPopupTest, LetterSelectsAndTabInsertsTheLowerCaseName)
{
    for (const std::string lead : {"", "café 日本語 "}) {
        SetText(lead + "<TABLE ", ">");
        popup.ShowForCaret(&source);
        ASSERT_TRUE(control.IsAutoListShown());

        // The letter is typed first; it selects the first name it begins.
        Type(U'b');
        EXPECT_FALSE(popup.HandleKey(&source, U'b', -1));
        EXPECT_EQ(control.GetAutoListSelection(), 1);
        Type(U'O');
        EXPECT_FALSE(popup.HandleKey(&source, U'O', -1));
        EXPECT_EQ(control.GetAutoListSelection(), 1);

        // Tab replaces the word and is not typed.
        EXPECT_TRUE(popup.HandleKey(&source, U'\t', -1));
        EXPECT_EQ(control.Text(), lead + "<TABLE border>");
        EXPECT_FALSE(control.IsAutoListShown());
        size_t start = 0;
        size_t end = 0;
        control.GetSelection(start, end);
        EXPECT_EQ(start, control.Text().size() - 1);
        // The inserted name is coloured as an attribute name.
        const size_t at = control.Text().size() - 7;
        EXPECT_EQ(control.Colours(at, at + 6), std::string(6, static_cast<char>(CSource::AttributeColor())));
    }
}

TEST_F(AutoListPopupTest, EnterWithTheListsChoiceAndWithoutAMatch)
{
    SetText("<TABLE ");
    popup.ShowForCaret(&source);
    Type(U'x');
    // A letter that begins no name is typed as usual.
    EXPECT_FALSE(popup.HandleKey(&source, U'x', -1));
    // Enter with no match goes to the list: its first item is selected.
    EXPECT_TRUE(popup.HandleKey(&source, U'\r', -1));
    EXPECT_EQ(control.GetAutoListSelection(), 0);
    EXPECT_EQ(control.Text(), "<TABLE x");

    // The list's own choice (by index) replaces the word.
    EXPECT_TRUE(popup.HandleKey(&source, U'\r', 0));
    EXPECT_EQ(control.Text(), "<TABLE align");

    // At a line's start the list's selection is taken; none: not used.
    SetText("<TABLE\r\n");
    popup.ShowForCaret(&source);
    control.SelectAutoListItem(-1);
    EXPECT_FALSE(popup.HandleKey(&source, U'\r', -1));
    EXPECT_FALSE(control.IsAutoListShown());
}

} // namespace

/*
 * Checks the reader for the program's texts, which come as lines of a number, a tab and a text
 * with backslash escapes. Parse() fills a table and returns one message per bad line, keeping the
 * good lines. The tests parse small samples into tables of their own, and look up shipped texts
 * through the shared table of CStringTable::Get(), which the free LoadString() is expected to
 * agree with.
 */
#include <gtest/gtest.h>

#include "StringTableText.h"
#include "platform/StringTable.h"

TEST(StringTable, ShippedTableReadsWithoutErrors)
{
    CStringTable table;
    const auto errors = table.Parse(kStringTableText);
    std::string list;
    for (const auto& e : errors)
        list += e + "\n";
    EXPECT_TRUE(errors.empty()) << list;
    // Equal counts show that the shared table took in as many texts as a fresh parse of the
    // shipped text.
    EXPECT_EQ(table.GetCount(), CStringTable::Get().GetCount());
}

TEST(StringTable, KnownIdsResolve)
{
    struct Case {
        unsigned id;
        const char* text;
        const char* why;
    } cases[] = {
        {57003, "Memory low.", "a plain text"},
        {57004, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", "quotes are plain characters"},
        {118, " %s already exists.\n Would you like to replace it with current file?",
         "leading blank written \\s, line feed written \\n"},
        {57723, "This page was last updated on: ", "trailing blank kept"},
        {61524, "&View HTML Source\tCtrl+E", "tab before the accelerator"},
        {57109, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", "backslashes"},
        {59396, "Vivadov will be shut down before the on-line update.\r Do you want to continue?",
         "carriage return"},
        {61491, "Left Sidebar\nHeader\nContent", "one name per line"},
    };
    for (const auto& c : cases) {
        // Asked separately because LoadString gives an empty string for an unknown number too.
        EXPECT_TRUE(CStringTable::Get().HasString(c.id)) << c.id << ": " << c.why;
        EXPECT_EQ(LoadString(c.id), c.text) << c.id << ": " << c.why;
    }
}

TEST(StringTable, UnknownIdIsEmpty)
{
    EXPECT_FALSE(CStringTable::Get().HasString(99999));
    EXPECT_EQ(LoadString(99999), "");
    EXPECT_EQ(LoadString(0), "");
}

TEST(StringTable, NonAsciiTextRoundTrips)
{
    CStringTable table;
    EXPECT_TRUE(table.Parse("1\tcafé\n2\t日本語 \\s\r\n3\t\n").empty());
    EXPECT_EQ(table.LoadString(1), "café");
    EXPECT_EQ(table.LoadString(2), "日本語  ") << "a CR LF line end is not part of the text";
    EXPECT_TRUE(table.HasString(3)) << "an empty text is a text";
    EXPECT_EQ(table.LoadString(3), "");
}

TEST(StringTable, BadLinesAreNamedAndGoodOnesKept)
{
    CStringTable table;
    const auto errors = table.Parse("# comment\n"
                                    "\n"
                                    "10\tgood\n"
                                    "11 no tab\n"
                                    "x12\tnot a number\n"
                                    "\tno number\n"
                                    "13\tbad \\q escape\n"
                                    "14\tends in a backslash\\\n"
                                    "10\tsame number again\n"
                                    "15\tgood too");
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0].rfind("line 4:", 0), 0u) << errors[0];
    EXPECT_EQ(errors[5].rfind("line 9:", 0), 0u) << errors[5];
    EXPECT_EQ(table.LoadString(10), "good") << "the first of two lines with one number counts";
    EXPECT_EQ(table.LoadString(15), "good too") << "the last line needs no line end";
    // A bad escape drops the whole line; no half-read text is stored.
    EXPECT_FALSE(table.HasString(13));
    EXPECT_EQ(table.GetCount(), 2u);
}

// Behaviour every settings store shares, written once as a typed test
// suite. A test program instantiates it with a "maker" type:
//
//   struct Maker {
//       ISettingsStore& Store();   // the store under test
//       ISettingsStore& Reopen();  // the same settings after a restart
//   };
//
// Include this header in one source file per test program.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

// GoogleTest builds a new fixture, and with it a new Maker, for each test. The tests count
// sections from nothing, so a new Maker must give an empty store.
template <class Maker> class SettingsStoreContract : public ::testing::Test {
protected:
    // Default-constructed, so a Maker needs a constructor without arguments. Tests write
    // this->maker because the base class depends on the template parameter and a plain name would
    // not be found.
    Maker maker;
};

TYPED_TEST_SUITE_P(SettingsStoreContract);

TYPED_TEST_P(SettingsStoreContract, StringsSurviveARestart)
{
    const struct {
        const char* value;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"plain", "plain"},
        {"  blanks around  ", "leading and trailing blanks"},
        {"two\nlines\r\nand\ttab", "control characters"},
        {"say \"hi\" and 'bye'", "quotes"},
        {"C:\\My Documents\\", "backslashes"},
        {"$HOME and ${USER}", "no environment expansion"},
        {"a;b # c = d [e]", "separators of ini files"},
        {"café 日本語", "non-ASCII"},
    };
    int n = 0;
    for (const auto& c : cases)
        EXPECT_TRUE(this->maker.Store().WriteString("Values", "Key" + std::to_string(n++), c.value));
    // Fetched anew after the restart; the checks read through this reference and not through the
    // store that wrote the values.
    ISettingsStore& store = this->maker.Reopen();
    // Counting starts over so that each case meets the key it was written under: the first is Key0
    // both times.
    n = 0;
    for (const auto& c : cases)
        EXPECT_EQ(store.GetString("Values", "Key" + std::to_string(n++), "default"), c.value) << c.why;
}

TYPED_TEST_P(SettingsStoreContract, OddNamesSurviveARestart)
{
    // Each name would upset some way of storing settings: path separators, the dot folders, format
    // signs, ini syntax, a leading blank, a non-ASCII letter. No two are equal when case is
    // ignored, or the counts below would not hold.
    const char* names[] = {"Software\\Morrowtek\\Vivadov",
                           "%s-Bar%d",
                           "a/b",
                           ".",
                           "..",
                           "!bang",
                           "with space",
                           " lead",
                           "Key=Value",
                           "[NAME]",
                           "UserDefinedToolBar",
                           "über"};
    for (const char* name : names) {
        // The name serves as section and as key at once, so both ways of encoding it are tried;
        // the value differs from the name so that a mix-up shows.
        EXPECT_TRUE(this->maker.Store().WriteString(name, name, std::string("v:") + name)) << name;
        // Here all names are keys of one section, which shows whether two of them collide once
        // stored.
        EXPECT_TRUE(this->maker.Store().WriteString("Names", name, name)) << name;
    }
    ISettingsStore& store = this->maker.Reopen();
    for (const char* name : names) {
        EXPECT_EQ(store.GetString(name, name), std::string("v:") + name) << name;
        EXPECT_EQ(store.EnumerateKeys(name), std::vector<std::string>{name}) << name;
    }
    EXPECT_EQ(store.EnumerateKeys("Names").size(), std::size(names));
    // Twelve names give twelve sections, and the shared section "Names" makes thirteen.
    EXPECT_EQ(store.EnumerateSections().size(), std::size(names) + 1);
}

TYPED_TEST_P(SettingsStoreContract, NamesIgnoreCase)
{
    ISettingsStore& store = this->maker.Store();
    store.WriteString("DisPlay", "Text", "Arial");
    // Same section and key as the line before but for case: the value must be replaced, while the
    // first spelling, DisPlay and Text, stays.
    store.WriteString("Display", "TEXT", "Times New Roman");
    store.WriteInt("Remote Access", "Skip", 1);
    store.WriteInt("remote access", "skip", 0);
    ISettingsStore& reopened = this->maker.Reopen();
    EXPECT_EQ(reopened.GetString("DISPLAY", "text"), "Times New Roman");
    // The default 7 differs from both written values, so 0 can only come from the second write.
    EXPECT_EQ(reopened.GetInt("Remote Access", "SKIP", 7), 0);
    EXPECT_EQ(reopened.EnumerateSections(), (std::vector<std::string>{"DisPlay", "Remote Access"}))
        << "a name keeps the spelling it was first written with";
    EXPECT_EQ(reopened.EnumerateKeys("display"), std::vector<std::string>{"Text"});
}

TYPED_TEST_P(SettingsStoreContract, IntegersAndBinaryValues)
{
    ISettingsStore& store = this->maker.Store();
    // Both ends of the int range are included; each number is stored under its own decimal text as
    // key.
    const int ints[] = {0, -1, 10, INT_MAX, INT_MIN, 0xFFFFFF};
    for (int i : ints)
        store.WriteInt("CustomColor", std::to_string(i), i);
    // Holds a zero byte, bytes above 0x7f, a line feed and an equals sign, which a store keeping
    // text must not cut off or misread.
    const std::vector<unsigned char> bytes = {0x00, 0x01, 0x7f, 0x80, 0xff, '\n', '='};
    store.WriteBinary("Bars", "General", bytes);
    store.WriteBinary("Bars", "Empty", {});
    // Written as strings and read back with GetInt, so these cases fix how text becomes a number.
    // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits; the default -9 shows
    // that it was refused. The why text doubles as the key.
    const struct {
        const char* text;
        int expected;
        const char* why;
    } texts[] = {
        {" 42 ", 42, "blanks around a number are allowed"},   {"+5", 5, "a plus sign"},
        {"12abc", -9, "trailing garbage gives the default"},  {"", -9, "empty gives the default"},
        {"4294967296", -9, "out of range gives the default"}, {"0x10", -9, "no hexadecimal"},
    };
    for (const auto& t : texts)
        store.WriteString("Text", t.why, t.text);
    // GetBinary reads a string value as pairs of hex digits: three digits leave half a byte over,
    // and zz has no hex digits at all.
    store.WriteString("Bars", "Odd", "abc");
    store.WriteString("Bars", "NotHex", "zz");

    ISettingsStore& reopened = this->maker.Reopen();
    for (int i : ints)
        EXPECT_EQ(reopened.GetInt("CustomColor", std::to_string(i), 3), i);
    for (const auto& t : texts)
        EXPECT_EQ(reopened.GetInt("Text", t.why, -9), t.expected) << t.why;
    // Starts with a stray byte to show that a successful read replaces the contents and does not
    // append.
    std::vector<unsigned char> read = {9};
    EXPECT_TRUE(reopened.GetBinary("Bars", "General", read));
    EXPECT_EQ(read, bytes);
    // An empty value is present, so the read succeeds and empties the vector; a missing key
    // further down returns false instead.
    EXPECT_TRUE(reopened.GetBinary("Bars", "Empty", read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(reopened.GetBinary("Bars", "Odd", read)) << "odd number of digits";
    EXPECT_FALSE(reopened.GetBinary("Bars", "NotHex", read));
    EXPECT_FALSE(reopened.GetBinary("Bars", "Missing", read));
    EXPECT_TRUE(read.empty());
}

TYPED_TEST_P(SettingsStoreContract, DeletingKeysAndSections)
{
    ISettingsStore& store = this->maker.Store();
    store.WriteString("Address", "Linked1", "a.htm");
    store.WriteString("Address", "Linked2", "b.htm");
    store.WriteString("LocalDir", "LocalDir0", "/home/u/site");
    store.WriteString("Keep", "k", "v");
    // Deletion ignores case like reading and writing do. It returns true only if there was
    // something to delete, so the repeats below give false.
    EXPECT_TRUE(store.DeleteKey("address", "LINKED1"));
    EXPECT_FALSE(store.DeleteKey("Address", "Linked1")) << "already gone";
    EXPECT_FALSE(store.DeleteKey("Nowhere", "Linked1"));
    EXPECT_TRUE(store.DeleteSection("localdir"));
    EXPECT_FALSE(store.DeleteSection("LocalDir"));
    // Takes the only key of Keep, so that the section itself must be gone after the restart.
    EXPECT_TRUE(store.DeleteKey("Keep", "k"));

    ISettingsStore& reopened = this->maker.Reopen();
    EXPECT_EQ(reopened.EnumerateSections(), std::vector<std::string>{"Address"})
        << "a section goes with its last key";
    EXPECT_EQ(reopened.EnumerateKeys("Address"), std::vector<std::string>{"Linked2"});
    EXPECT_EQ(reopened.GetString("Address", "Linked1", "none"), "none");
    EXPECT_TRUE(reopened.EnumerateKeys("LocalDir").empty());
}

TYPED_TEST_P(SettingsStoreContract, MissingValuesAndEmptyNames)
{
    ISettingsStore& store = this->maker.Store();
    EXPECT_EQ(store.GetString("File", "HtmlPath", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("File", "Wizard", 1), 1);
    EXPECT_TRUE(store.EnumerateKeys("File").empty());
    // Must come after the three reads above, since it checks that asking for a missing section
    // left none behind.
    EXPECT_TRUE(store.EnumerateSections().empty()) << "reading must not create sections";
    // An empty section or key name is refused on writing, and reading one gives the default. The
    // last line of the test shows that the refused writes stored nothing.
    EXPECT_FALSE(store.WriteString("", "Key", "v"));
    EXPECT_FALSE(store.WriteString("Section", "", "v"));
    EXPECT_EQ(store.GetString("", "Key", "d"), "d");
    EXPECT_TRUE(this->maker.Reopen().EnumerateSections().empty());
}

// Each TYPED_TEST_P above must be listed here; GoogleTest stops with an error when one is left
// out, so add new tests to this list too.
REGISTER_TYPED_TEST_SUITE_P(SettingsStoreContract, StringsSurviveARestart, OddNamesSurviveARestart,
                            NamesIgnoreCase, IntegersAndBinaryValues, DeletingKeysAndSections,
                            MissingValuesAndEmptyNames);

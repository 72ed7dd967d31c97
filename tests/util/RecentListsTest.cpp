/*
 * Checks the recent-value lists, which have kRecentListSize slots and end at the first empty one.
 * MakeList and FullList build the input, a function under test changes the list in place, and Used
 * turns the result into a vector to compare. The plain add and remove compare exactly and an add
 * puts new values first, while the combo add ignores case and appends. Each test builds its own
 * lists, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "util/RecentLists.h"

namespace {

// Slots after the given entries stay empty, which marks the end of the list.
RecentStringList MakeList(std::initializer_list<const char*> entries)
{
    RecentStringList list;
    int i = 0;
    for (const char* e : entries)
        list[i++] = e;
    return list;
}

// Passes false so that repeated values stay visible; with true, a duplicate left by an add would
// vanish from the result.
std::vector<std::string> Used(const RecentStringList& list)
{
    return RecentComboEntries(list, false);
}

RecentStringList FullList()
{
    RecentStringList list;
    for (int i = 0; i < kRecentListSize; ++i)
        list[i] = "e" + std::to_string(i + 1);
    return list;
}

} // namespace

TEST(RecentLists, AddPutsNewValuesFirstAndKeepsKnownOnes)
{
    const struct {
        RecentStringList list;
        const char* value;
        int result;
        std::vector<std::string> expected;
        const char* why;
    } cases[] = {
        {MakeList({"P", "Q", "R"}), "S", 0, {"S", "P", "Q", "R"}, "a new value goes first"},
        {MakeList({"P", "Q", "R"}), "Q", 1, {"P", "Q", "R"}, "a known value keeps its place"},
        {MakeList({"P", "Q", "R"}), "q", 0, {"q", "P", "Q", "R"}, "the comparison is case-sensitive"},
        {MakeList({"P", "Q", "R"}), "", 0, {"P", "Q", "R"}, "an empty value changes nothing"},
        {MakeList({}), "A", 0, {"A"}, "an empty list"},
    };
    for (const auto& c : cases) {
        RecentStringList list = c.list;
        EXPECT_EQ(AddRecentEntry(c.value, kRecentListSize, list), c.result) << c.why;
        EXPECT_EQ(Used(list), c.expected) << c.why;
    }
}

TEST(RecentLists, AddToAFullListDropsTheLastEntry)
{
    RecentStringList list = FullList();
    EXPECT_EQ(AddRecentEntry("new", kRecentListSize, list), 0);
    EXPECT_EQ(list[0], "new");
    EXPECT_EQ(list[1], "e1");
    EXPECT_EQ(list[29], "e29") << "e30 dropped off";

    // Only the first `count` entries are searched.
    RecentStringList short3 = MakeList({"P", "Q", "R"});
    // R at index 2 is outside the search and counts as new. The shift still runs past count: P, Q
    // and the old R all move down one.
    AddRecentEntry("R", 2, short3);
    EXPECT_EQ(Used(short3), (std::vector<std::string>{"R", "P", "Q", "R"}));
}

TEST(RecentLists, RemoveClosesTheGap)
{
    const struct {
        RecentStringList list;
        const char* value;
        int count;
        std::vector<std::string> expected;
        const char* why;
    } cases[] = {
        {MakeList({"P", "Q", "R"}), "Q", 30, {"P", "R"}, "the middle entry"},
        {MakeList({"P", "Q", "P"}), "P", 30, {"P", "Q"}, "the last of equal entries goes"},
        {MakeList({"P", "Q", "R"}), "X", 30, {"P", "Q", "R"}, "an unknown value"},
        {MakeList({"P", "Q", "R"}), "R", 2, {"P", "Q", "R"}, "beyond count is not searched"},
        {MakeList({"P", "Q", "R"}), "q", 30, {"P", "Q", "R"}, "case-sensitive"},
    };
    for (const auto& c : cases) {
        RecentStringList list = c.list;
        // The result is 0 whether or not something was removed, so only the list shows the effect.
        EXPECT_EQ(RemoveRecentEntry(c.value, c.count, list), 0) << c.why;
        EXPECT_EQ(Used(list), c.expected) << c.why;
    }
    RecentStringList full = FullList();
    RemoveRecentEntry("e1", kRecentListSize, full);
    EXPECT_EQ(full[0], "e2");
    EXPECT_EQ(full[28], "e30");
    EXPECT_EQ(full[29], "") << "the last slot is emptied";
}

TEST(RecentLists, ComboValuesGrowAtTheEndWithoutCaseDuplicates)
{
    RecentStringList list = MakeList({"X", "Y"});
    // Goes in as the number of used entries and is raised by the call when a value is appended.
    int count = 2;
    AddRecentComboEntry("x", count, list);
    EXPECT_EQ(count, 2) << "X is already there, whatever the case";
    AddRecentComboEntry("Z", count, list);
    EXPECT_EQ(Used(list), (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(count, 3);
    AddRecentComboEntry("", count, list);
    EXPECT_EQ(count, 3);

    // Filling up: the 30th value is counted (so it is saved); later ones
    // replace the last entry.
    RecentStringList grow;
    int n = 0;
    for (int i = 1; i <= 31; ++i)
        AddRecentComboEntry("v" + std::to_string(i), n, grow);
    // v30 fills index 29 and brings n to 30; v31 then overwrites it, so v30 is lost and n stays.
    EXPECT_EQ(n, 30);
    EXPECT_EQ(grow[28], "v29");
    EXPECT_EQ(grow[29], "v31");
}

TEST(RecentLists, ComboEntriesStopAtTheFirstEmptyOne)
{
    // The entry c lies behind the gap and is not reached.
    RecentStringList list = MakeList({"a", "b", "a", "", "c"});
    EXPECT_EQ(RecentComboEntries(list, false), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(RecentComboEntries(list, true), (std::vector<std::string>{"a", "b"}));
}

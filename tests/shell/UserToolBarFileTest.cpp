/*
 * Checks the file that keeps the user's own toolbars, from bars in memory to bytes and back.
 * Encoding and decoding work on strings, and saving and loading add the file on disk, so the
 * layout and damage tests need no folder. Numbers take four bytes with the lowest first, strings
 * carry their length in front, and the tooltip flag closes the file. A decoder facing bad data
 * keeps the bars it has already completed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/TestFolder.h"
#include "shell/UserToolBarFile.h"
#include "util/AtomicFile.h"

namespace {

// Sample data shared by several tests: the first bar has two buttons, one with a text of its own,
// and the second has a name outside ASCII.
UserToolBarFile TwoBars()
{
    UserToolBarFile file;
    UserToolBarRecord first{"Mine", 239, {}};
    first.buttons.push_back({57635, 0, 3, "", 0, 0, 0, 1, "Standard"});
    first.buttons.push_back({30013, 0, 1, "Bold", 0, 0, 1, 1, "Text"});
    file.bars.push_back(first);
    file.bars.push_back({"日本語 café", 240, {{30094, 0, 0, "", 0, 0, 0, 1, "Table"}}});
    // A default file has 1 here, as the layout test shows, so 0 proves that the flag is really
    // read back.
    file.nShowTooltips = 0;
    return file;
}

TEST(UserToolBarFileTest, BarsRoundTripThroughTheFile)
{
    CTestFolder folder;
    const std::string path = folder / "UserDefinedToolBar";
    const UserToolBarFile file = TwoBars();
    // Saving returns something that tests as false on success.
    ASSERT_FALSE(SaveUserToolBarFile(path, file));
    const UserToolBarFile read = LoadUserToolBarFile(path);
    EXPECT_EQ(read.bars, file.bars);
    EXPECT_EQ(read.nShowTooltips, 0);
}

TEST(UserToolBarFileTest, LayoutIsLittleEndianWithLengthPrefixedStrings)
{
    UserToolBarFile file;
    // The id has four different bytes, so a wrong byte order shows: it must be stored as 04 03 02
    // 01.
    file.bars.push_back({"Ab", 0x01020304, {{7, 0, 2, "", 0, 0, 0, 1, "S"}}});
    // Four bytes, least significant first.
    const auto le = [](uint32_t v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    };
    // No terminator follows a string, and an empty one is just its four-byte length of 0.
    const std::string expected = le(1)                           // count
                                 + le(2) + "Ab"                  // name
                                 + le(0x01020304)                // id
                                 + le(1)                         // buttons
                                 + le(7) + le(0) + le(2)         // command, style, image
                                 + le(0)                         // text
                                 + le(0) + le(0) + le(0) + le(1) // kit flags, show text, show image
                                 + le(1) + "S"                   // image set
                                 + le(1);                        // show tooltips
    EXPECT_EQ(EncodeUserToolBars(file), expected);
}

TEST(UserToolBarFileTest, NoUserBarsLeavesNoFile)
{
    CTestFolder folder;
    const std::string path = folder / "UserDefinedToolBar";
    ASSERT_FALSE(SaveUserToolBarFile(path, TwoBars()));
    // The first save made the file; saving an empty set has to remove it, not write a file with a
    // count of 0.
    ASSERT_FALSE(SaveUserToolBarFile(path, {}));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(SaveUserToolBarFile(path, {})) << "no file to remove is no failure";
    EXPECT_TRUE(LoadUserToolBarFile(path).bars.empty());
}

TEST(UserToolBarFileTest, DamagedFilesGiveTheWholeBarsBeforeTheDamage)
{
    const UserToolBarFile file = TwoBars();
    const std::string bytes = EncodeUserToolBars(file);
    const size_t firstBarEnd = EncodeUserToolBars({{file.bars[0]}, 0}).size();
    // Every cut of the file: the bars wholly before the cut, never a part.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        const UserToolBarFile read = DecodeUserToolBars(std::string_view(bytes).substr(0, cut));
        const size_t expected = cut >= firstBarEnd ? 1 : 0;
        ASSERT_EQ(read.bars.size(), expected) << "cut at " << cut;
        if (expected == 1) {
            EXPECT_EQ(read.bars[0], file.bars[0]);
        }
    }

    struct Case {
        const char* why;
        std::string bytes;
        size_t bars;
    };
    std::string hugeCount = bytes;
    // The bytes read as 2147483647 bars. Reserving room by that count could exhaust memory, so the
    // decoder has to go on until the data runs out.
    hugeCount.replace(0, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    std::string hugeName = bytes;
    // Offset 4 is the length of the first name, right after the bar count. The value is
    // 4294967280, or -16 if taken as signed, and must be refused either way.
    hugeName.replace(4, 4, std::string("\xF0\xFF\xFF\xFF", 4));
    std::string badSecondName = bytes;
    badSecondName.replace(firstBarEnd + 4, 1, "\xFF"); // the first byte of the second name
    std::string negativeButtons = bytes;
    // The offset skips the bar count, the name length, the four letters of "Mine" and the id,
    // which leads to the first bar's button count, now -1.
    negativeButtons.replace(4 + 4 + 4 + 4, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    const Case cases[] = {
        {"a count far beyond the bars sizes nothing: the two bars, then the end", hugeCount, 2},
        {"a name longer than the file", hugeName, 0},
        {"a second name that is not UTF-8", badSecondName, 1},
        {"a negative button count", negativeButtons, 0},
        {"an empty file", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUserToolBars(c.bytes).bars.size(), c.bars) << c.why;
}

} // namespace

/*
 * Checks the constant tables behind the toolbars: which image sets a bar uses for a given style,
 * which commands stand on each bar, and the name and picture of each button. Most tests walk
 * kTypeToolBarIds and the command list of each bar, where 0 stands for a separator and has to be
 * skipped. Image indexes count buttons only, so a command's place in the list and its image index
 * differ once a separator comes before it. The last test also compares the tables with the picture
 * files in the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "VivadovSourceDir.h"
#include "shell/ToolBarTables.h"

namespace {

// One style with the two set numbers and the image size it must give; the reason is printed when a
// check fails.
struct ImageCase {
    const char* why;
    ToolBarStyle style;
    int buttons;
    int hot;
    int size;
};

// The second flag picks the plain buttons; without it the swapped flag picks B over A. With
// highlighting the hot images come from the set opposite to the swapped flag, otherwise they equal
// the buttons. For example {false, false, true, true} gives buttons 538 and hot 536.
TEST(ToolBarTablesTest, StandardBarImageSetsFollowTheFourStyles)
{
    const ToolBarResources* standard = FindToolBarResources(BAR_STANDARD);
    ASSERT_NE(standard, nullptr);
    // {large, normal, highlight, swapped}
    const ImageCase cases[] = {
        {"large plain buttons with highlighting: hot images from the large B set",
         {true, true, true, false},
         559,
         537,
         35},
        {"small, swapped highlight images on: buttons B, hot A", {false, false, true, true}, 538, 536, 21},
        {"no highlighting: the hot images are the buttons' own", {false, false, false, true}, 538, 538, 21},
        {"highlight images not swapped: buttons A, hot B", {false, false, true, false}, 536, 538, 21},
        {"the defaults: plain buttons, plain hot images", {false, true, false, false}, 558, 558, 21},
        {"large, swapped, highlighting: plain buttons, hot A", {true, true, true, true}, 559, 583, 35},
    };
    for (const ImageCase& c : cases) {
        const ToolBarImageChoice choice = ChooseToolBarImages(*standard, c.style);
        EXPECT_EQ(choice.nButtonSet, c.buttons) << c.why;
        EXPECT_EQ(choice.nHotSet, c.hot) << c.why;
        EXPECT_EQ(choice.nImageSize, c.size) << c.why;
    }
}

// The same choice as on the Standard bar, buttons B and hot A, but here the variant is checked
// along with the set number.
TEST(ToolBarTablesTest, VariantsNameTheDrawingOfEachChosenSet)
{
    const ToolBarResources* text = FindToolBarResources(BAR_TEXT);
    ASSERT_NE(text, nullptr);
    const ToolBarImageChoice choice = ChooseToolBarImages(*text, {false, false, true, true});
    EXPECT_EQ(choice.nButtonSet, 517);
    EXPECT_EQ(choice.buttonVariant, ImageVariant::HighlightB);
    EXPECT_EQ(choice.nHotSet, 380);
    EXPECT_EQ(choice.hotVariant, ImageVariant::HighlightA);
}

TEST(ToolBarTablesTest, EveryTypeBarHasNumbersAndButtonsAndUnknownBarsHaveNone)
{
    for (int barId : kTypeToolBarIds) {
        ASSERT_NE(FindToolBarResources(barId), nullptr) << barId;
        EXPECT_FALSE(ToolBarCommands(barId).empty()) << barId;
    }
    // The two lookups answer an unknown bar differently: a null pointer, which callers must check,
    // and an empty list, which they can loop over.
    EXPECT_EQ(FindToolBarResources(588), nullptr);
    EXPECT_TRUE(ToolBarCommands(588).empty());
}

TEST(ToolBarTablesTest, NoCommandSitsTwiceOnTheTypeBars)
{
    // FindButtonImage answers with a single bar and index, so a command on two bars would have no
    // clear answer. Separators repeat and are left out.
    std::set<int> seen;
    for (int barId : kTypeToolBarIds)
        for (int command : ToolBarCommands(barId))
            if (command != 0) {
                EXPECT_TRUE(seen.insert(command).second) << command << " on bar " << barId;
            }
}

TEST(ToolBarTablesTest, ButtonImagesCountOnlyButtons)
{
    struct Case {
        const char* why;
        int command;
        int bar;
        int index;
    };
    // Cut has index 3 because the separator before it takes no image. What is not found gives bar
    // 0 and index -1; 0 is answered that way too, although it occurs in the lists.
    const Case cases[] = {
        {"first button of the Standard bar", 57600, BAR_STANDARD, 0},
        {"after a separator: Cut is the fourth image", 57635, BAR_STANDARD, 3},
        {"the Text bar's colour button is its image 4", 30141, BAR_TEXT, 4},
        {"the last Form button, after three separators", 30266, BAR_FORM, 13},
        {"a menu command on no bar", 30463, 0, -1},
        {"a separator is no command", 0, 0, -1},
    };
    for (const Case& c : cases) {
        const ButtonImageRef ref = FindButtonImage(c.command);
        EXPECT_EQ(ref.barId, c.bar) << c.why;
        EXPECT_EQ(ref.nIndex, c.index) << c.why;
    }
}

} // namespace

namespace {

TEST(ToolBarTablesTest, EveryButtonHasANameAndSeparatorsHaveNone)
{
    for (int barId : kTypeToolBarIds)
        for (int command : ToolBarCommands(barId))
            if (command != 0) {
                EXPECT_FALSE(ToolButtonName(command).empty()) << command;
            }
    EXPECT_EQ(ToolButtonName(57635), "Cut");
    EXPECT_EQ(ToolButtonName(0), "");
    EXPECT_EQ(ToolButtonName(30463), "");
}

} // namespace

TEST(ToolBarTablesTest, TheColourButtonIsTheFifthImageBetweenTheTwoLists)
{
    const std::vector<int>& items = ToolBarCommands(564);
    // Guards the reads of items[0] and items[2] below.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], 30175);
    EXPECT_EQ(items[2], 30248);
    int image = 0;
    // Stays -1 if the command is not on the bar, so the check at the end fails then too.
    int colourImage = -1;
    for (int command : items) {
        if (command == 30141)
            colourImage = image;
        // The two list entries are not 0, so they take image numbers as well, which is part of why
        // the button arrives at 4.
        if (command != 0)
            ++image;
    }
    EXPECT_EQ(colourImage, 4);
}

// Every button of every type toolbar has a picture of its own in the data
// folder (none falls back to a drawn letter box) and no two buttons share
// one.
TEST(ToolBarTablesTest, EveryButtonHasAPicture)
{
    const std::filesystem::path folder = std::filesystem::path(VIVADOV_SOURCE_DIR) / "data" / "toolbar";
    // Keyed by the whole content of a picture, so two equal files collide whatever their names
    // are.
    std::map<std::string, int> pictures;
    for (const int bar : kTypeToolBarIds)
        for (const int command : ToolBarCommands(bar)) {
            if (command == 0)
                continue;
            SCOPED_TRACE(ToolButtonName(command) + " (" + std::to_string(command) + ")");
            const std::filesystem::path picture = folder / (std::to_string(command) + ".png");
            ASSERT_TRUE(std::filesystem::exists(picture));
            std::ifstream in(picture, std::ios::binary);
            // The extra parentheses around the first iterator keep this from being read as a
            // function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const auto [at, added] = pictures.emplace(bytes, command);
            // emplace leaves an existing entry alone, so at->second is the command that brought
            // this picture first and can be named in the message.
            EXPECT_TRUE(added || at->second == command) << "the same picture as " << ToolButtonName(at->second);
        }
}

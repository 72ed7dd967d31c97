// The font dialog's HTML sizes: their pixel heights and what typing or
// choosing in the size list selects.
#include <gtest/gtest.h>

#include "commands/RudFontDialog.h"

namespace {

TEST(RudFontDialog, SizesBecomePixelsAtTheScreensResolution)
{
    // Pixels are points times resolution over 72, rounded: size 1 is 8 points, so 10.67 at 96
    // becomes 11 and 13.33 at 120 becomes 13. Sizes outside 1 to 7 take the nearer end.
    const struct {
        int size;
        int at96;
        int at120;
    } rows[] = {{1, 11, 13}, {2, 13, 17}, {3, 16, 20}, {4, 19, 23}, {5, 24, 30},
                {6, 32, 40}, {7, 48, 60}, {0, 11, 13}, {-4, 11, 13}, {8, 48, 60}};
    for (const auto& row : rows) {
        EXPECT_EQ(CRudFontDialog::SizeToPixels(row.size, 96), row.at96) << row.size;
        EXPECT_EQ(CRudFontDialog::SizeToPixels(row.size, 120), row.at120) << row.size;
    }
}

TEST(RudFontDialog, TheSizeListSelectsBySizeTextOrFirstTypedCharacter)
{
    // The first character decides: 35 selects 3, digits above 7 select 7, and 0, letters or an
    // empty text select 1. The box is then rewritten to the bare digit.
    const struct {
        const char* text;
        int size;
    } rows[] = {{"9", 7}, {"8", 7}, {"1", 1}, {"5", 5}, {"0", 1}, {"x", 1}, {"", 1}, {"日本", 1},
                {"4 (14 pts)", 4}, {"7 (36 pts)", 7}, {"35", 3}};
    for (const auto& row : rows) {
        CRudFontDialog dialog("Arial", 3, false, false);
        dialog.OnInitDialog();
        dialog.m_controls.text[IDC_RF_SIZE_LIST] = row.text;
        EXPECT_EQ(dialog.OnCommand(IDC_RF_SIZE_LIST), 0);
        EXPECT_EQ(dialog.m_nSize, row.size) << row.text;
        EXPECT_EQ(dialog.m_controls.text[IDC_RF_SIZE_LIST], std::to_string(row.size)) << row.text;
    }
    CRudFontDialog dialog("Arial", 3, false, false);
    dialog.m_controls.text[IDC_RF_SIZE_LIST] = "9";
    dialog.OnCommand(IDC_RF_SIZE_LIST);
    // The texts count from 0, so size 7 is at index 6.
    EXPECT_EQ(CRudFontDialog::SizeTexts()[dialog.m_nSize - 1], "7 (36 pts)");
    EXPECT_EQ(dialog.m_nSamplePixels, 48);
}

TEST(RudFontDialog, StartsFromAClampedSizeAndAShortFace)
{
    // Size 12 is clamped to 7. The characters after the 30 letters take three bytes each in UTF-8,
    // so a cut by bytes alone could split one.
    CRudFontDialog dialog(std::string(30, 'F') + "日本", 12, true, false);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_nSize, 7);
    EXPECT_EQ(dialog.m_controls.text[IDC_RF_SIZE_LIST], "7");
    EXPECT_EQ(dialog.m_controls.text[IDC_RF_FACE], std::string(30, 'F')) << "not cut inside a character";
    EXPECT_EQ(dialog.m_controls.text[IDC_RF_BOLD], "1");
    EXPECT_EQ(dialog.m_controls.items[IDC_RF_SIZE_LIST].front(), "1 (8 pts)");
}

} // namespace

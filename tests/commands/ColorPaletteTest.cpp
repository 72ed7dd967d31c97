/*
 * Exercises the colour palette from its tables up to the dialogs that use them. A popup works on a
 * CPaletteTables object: SelectColor and OnColorCell set the chosen entry and renumber the recency
 * ranks, and a colour button then takes its colour from the popup. Colours are COLORREFs with red
 * in the low byte, and the high byte takes part in comparisons, so equal RGB values can still
 * differ. Dialog tests queue their scripted steps before calling DoModal and check afterwards that
 * the script was used up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "commands/ColorPalette.h"
#include "platform/DialogCore.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Prompt.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"

namespace {

std::vector<int> Ranks(const CPaletteTables& t)
{
    return {t.PaletteMruRanks.begin(), t.PaletteMruRanks.end()};
}

// Sorting a copy puts rank i + 1 at position i, so a duplicated or skipped rank shows up as a
// mismatch. Ranks must stay a permutation of 1 to PALETTE_SIZE for there to be exactly one least
// recent cell.
void ExpectRanksArePermutation(const CPaletteTables& t)
{
    std::vector<int> sorted = Ranks(t);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < PALETTE_SIZE; ++i)
        EXPECT_EQ(sorted[i], i + 1);
}

TEST(ColorPaletteTest, StartsWithSystemPaletteFlaggedAndItsRanks)
{
    CPaletteTables t;
    EXPECT_EQ(t.PaletteColorTable[0], 0x02000000u);
    EXPECT_EQ(t.PaletteColorTable[9], 0x02F0CAA6u);   // #A6CAF0
    EXPECT_EQ(t.PaletteColorTable[19], 0x02FFFFFFu);
    // Odd ranks climb through the first ten entries and even ranks fall through the last ten. Rank
    // 20 therefore sits at entry 10 and rank 19 at entry 9, the two cells that new colours replace
    // first.
    EXPECT_EQ(Ranks(t), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19,
                                          20, 18, 16, 14, 12, 10, 8, 6, 4, 2}));
    EXPECT_EQ(t.LeastRecentIndex(), 10);
}

TEST(ColorPaletteTest, CellClickMakesItMostRecentAndShiftsOnlyMoreRecentOnes)
{
    CPaletteTables t;
    CColorPaletteDlg popup(t);
    // Cell ids start at 5101, so 5105 is entry 4. Its rank 9 becomes 1, ranks 1 to 8 move up by
    // one, and ranks 10 to 20 stay as they are.
    ASSERT_TRUE(popup.OnColorCell(5105));  // entry 4, rank 9
    EXPECT_EQ(popup.m_nChosen, 4);
    EXPECT_EQ(popup.GetChosenColor(), 0x02800000u);
    EXPECT_EQ(Ranks(t), (std::vector<int>{2, 4, 6, 8, 1, 11, 13, 15, 17, 19,
                                          20, 18, 16, 14, 12, 10, 9, 7, 5, 3}));
    ExpectRanksArePermutation(t);

    // 5121 and 5100 lie just outside the twenty cell ids, 5101 to 5120. They are refused and the
    // earlier choice stands.
    EXPECT_FALSE(popup.OnColorCell(5121));
    EXPECT_FALSE(popup.OnColorCell(5100));
    EXPECT_EQ(popup.m_nChosen, 4);
}

TEST(ColorPaletteTest, SelectColorFindsExactValueOrReplacesLeastRecent)
{
    struct Case {
        COLORREF color;
        int chosen;
        COLORREF stored;
    };
    const Case cases[] = {
        {0x02FF0000, 16, 0x02FF0000},  // present: chosen in place, table unchanged
        {0x00FF0000, 10, 0x00FF0000},  // same RGB, other high byte: not a match
        {0x00123456, 10, 0x00123456},  // new colour takes the rank-20 cell
    };
    for (const Case& c : cases) {
        // Fresh tables for each row, because SelectColor may overwrite a cell and changes the
        // ranks.
        CPaletteTables t;
        CColorPaletteDlg popup(t);
        popup.SelectColor(c.color);
        EXPECT_EQ(popup.m_nChosen, c.chosen) << std::hex << c.color;
        EXPECT_EQ(t.PaletteColorTable[c.chosen], c.stored);
        EXPECT_EQ(t.PaletteMruRanks[c.chosen], 1);
        ExpectRanksArePermutation(t);
    }

    // Two new colours in a row replace two different cells; the first one
    // stays where it went.
    CPaletteTables t;
    CColorPaletteDlg popup(t);
    // The first colour takes entry 10 and gives it rank 1, which pushes entry 9 from rank 19 to
    // 20. That makes entry 9 the one the second colour replaces.
    popup.SelectColor(0x00010203);
    popup.SelectColor(0x00040506);
    EXPECT_EQ(t.PaletteColorTable[10], 0x00010203u);
    EXPECT_EQ(t.PaletteColorTable[9], 0x00040506u);  // had rank 19, then 20
    EXPECT_EQ(t.PaletteMruRanks[9], 1);
    EXPECT_EQ(t.PaletteMruRanks[10], 2);
    ExpectRanksArePermutation(t);
}

TEST(ColorPaletteTest, NewButtonWhiteTakesRank20CellEvenAfterCancel)
{
    CPaletteTables t;
    CColorButtonCore button;
    EXPECT_EQ(button.m_crColor, 0x00FFFFFFu);
    EXPECT_EQ(button.m_crCaptionColor, 0u);
    EXPECT_TRUE(button.m_strCaption.empty());

    CColorPaletteDlg popup(t);
    // Preparing selects the button's colour in the popup. 0x00FFFFFF does not equal the table's
    // 0x02FFFFFF, so it goes into the rank-20 cell before the user answers, and a later Cancel
    // does not take it out again.
    button.PreparePalette(popup);
    EXPECT_FALSE(button.ApplyPaletteResult(IDCANCEL, popup));
    EXPECT_EQ(button.m_crColor, 0x00FFFFFFu);
    EXPECT_EQ(t.PaletteColorTable[10], 0x00FFFFFFu);   // was #FFFBF0
    EXPECT_EQ(t.PaletteColorTable[19], 0x02FFFFFFu);   // the table's white stays
    EXPECT_EQ(t.PaletteMruRanks[10], 1);
    ExpectRanksArePermutation(t);

    // Opening again finds it in place; choosing a cell takes that colour.
    CColorPaletteDlg again(t);
    button.PreparePalette(again);
    EXPECT_EQ(again.m_nChosen, 10);
    // 5114 is entry 13, whose red still carries the table's high byte 0x02 into the button.
    ASSERT_TRUE(again.OnColorCell(5114));
    EXPECT_TRUE(button.ApplyPaletteResult(IDOK, again));
    EXPECT_EQ(button.m_crColor, 0x020000FFu);
}

TEST(ColorPaletteTest, RgbResultIsReportedAfterOkAndAfterCancel)
{
    CColorButtonCore button;
    button.m_crColor = 0x02123456;
    // The return value is true for both answers; what differs is the colour, which changes on IDOK
    // and stays on IDCANCEL.
    EXPECT_TRUE(button.ApplyRgbResult(IDCANCEL, 0x00000000));
    EXPECT_EQ(button.m_crColor, 0x02123456u);
    EXPECT_TRUE(button.ApplyRgbResult(IDOK, 0x00ABCDEF));
    EXPECT_EQ(button.m_crColor, 0x00ABCDEFu);

    const CRect face(100, 100, 160, 122);
    // The right edge is exclusive: with right = 160, x = 159 is still a click and x = 160 is not.
    EXPECT_TRUE(CColorButtonCore::IsMouseClick(face, {159, 121}));
    EXPECT_FALSE(CColorButtonCore::IsMouseClick(face, {160, 110}));
}

TEST(ColorPaletteTest, RgbFieldsCountByTheirLowByteWithHighByteZero)
{
    struct Case {
        int r, g, b;
        COLORREF expected;
    };
    // Red fills the lowest byte, then green, then blue. For {0, 300, -1} green is 300 - 256 = 44 =
    // 0x2C and blue is 0xFF, giving 0x00FF2C00.
    const Case cases[] = {
        {255, 128, 0, 0x000080FF},
        {300, 0, 0, 0x0000002C},     // 300 counts as 44
        {-1, 0, 0, 0x000000FF},      // -1 counts as 255
        {0, 300, -1, 0x00FF2C00},
        {-1, -1, -1, 0x00FFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorFromRgbFields(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;

    const CRgbFields f = RgbFieldsFromColor(0x02F0CAA6);
    EXPECT_EQ(f.red, 0xA6);
    EXPECT_EQ(f.green, 0xCA);
    EXPECT_EQ(f.blue, 0xF0);
}

TEST(ColorPaletteTest, PopupPlacementStaysOnScreen)
{
    const CSize popup(80, 120);
    const CSize screen(1280, 1024);
    struct Case {
        bool anchored;
        CRect anchor;
        CPoint cursor;
        CPoint expected;
    };
    // Near the bottom, 972 + 120 = 1092 passes 1024, so the popup goes above the button at 950 -
    // 120 = 830. An end at exactly 904 + 120 = 1024 still fits. At the cursor there is no button
    // to clear, so the popup is pushed back to 1024 - 120 = 904.
    const Case cases[] = {
        {true, {100, 200, 160, 222}, {0, 0}, {100, 222}},         // under the button
        {true, {100, 950, 160, 972}, {0, 0}, {100, 830}},         // bottom: above the button
        {true, {1250, 200, 1300, 222}, {0, 0}, {1200, 222}},      // right: pushed left
        {true, {1250, 950, 1300, 972}, {0, 0}, {1200, 830}},      // both
        {true, {100, 800, 160, 904}, {0, 0}, {100, 904}},         // bottom edge exactly on the screen
        {false, {}, {500, 400}, {500, 400}},                      // at the cursor
        {false, {}, {1270, 1000}, {1200, 904}},                   // against the screen corner
    };
    for (const Case& c : cases) {
        // A null anchor means placement at the cursor instead of next to a button.
        const CPoint p = PlacePalettePopup(c.anchored ? &c.anchor : nullptr, c.cursor, popup, screen);
        EXPECT_EQ(p, c.expected) << c.anchor.left << "," << c.anchor.top << " / " << c.cursor.x << ","
                                 << c.cursor.y;
    }
}

TEST(ColorPaletteTest, RunPaletteIsSharedAndResettable)
{
    CPaletteTables& run = PaletteTables();
    EXPECT_EQ(&run, &PaletteTables());
    // Without a table argument the popup works on the shared run tables, so its selection shows
    // through run.
    CColorPaletteDlg popup;
    popup.SelectColor(0x00ABCDEF);
    EXPECT_EQ(run.PaletteColorTable[popup.m_nChosen], 0x00ABCDEFu);
    // The shared tables outlive this test, so the change must be undone here or later users would
    // start from it.
    run.Reset();
    EXPECT_EQ(run.PaletteColorTable, CPaletteTables().PaletteColorTable);
    EXPECT_EQ(run.PaletteMruRanks, CPaletteTables().PaletteMruRanks);
}

}  // namespace

TEST(ColorPaletteTest, ButtonColourTravelsThroughTheDialogExchangeInAll32Bits)
{
    DialogControls controls;
    for (COLORREF color : {COLORREF(0x02000000), COLORREF(0x00FFFFFF), COLORREF(0x0012ABEF)}) {
        COLORREF value = color;
        CDataExchange load(controls, false);
        DDX_ColorButton(load, 7, value);
        // Overwritten between load and save, so the final comparison can succeed only if the
        // control's text brought the colour back.
        value = 1;
        CDataExchange save(controls, true);
        DDX_ColorButton(save, 7, value);
        EXPECT_EQ(value, color) << controls.text[7];
    }
    EXPECT_EQ(ColorButtonText(0x020000FF), "0x020000FF");
    // Text that is not a complete 0x number falls back to white: the first lacks the prefix, the
    // second has letters that are no hex digits.
    EXPECT_EQ(ColorButtonValue("#FF0000"), 0x00FFFFFFu);
    EXPECT_EQ(ColorButtonValue("0x0200zz00"), 0x00FFFFFFu);
}

namespace {

using Step = CScriptedDialogs::Step;

TEST(ColorPaletteTest, PopupRunsAsADialogEndingOnACellOrOnMoreColorsOk)
{
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    CPaletteTables t;
    CColorPaletteDlg popup(t);
    // 5121 is no cell, so the first step leaves the popup open; 5118 is entry 17 and ends it with
    // IDOK.
    dialogs.Expect(5100, {Step{{}, 5121}, Step{{}, 5118}});
    popup.SelectColor(0x02000000);
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(popup.GetChosenColor(), 0x02FF00FFu);
    EXPECT_EQ(dialogs.Check(), "");

    // "More...": a colour from the system dialog is selected (high byte 0,
    // so it is new and takes the rank-20 cell); Cancel there keeps the
    // popup open.
    EXPECT_EQ(popup.OnMoreColors(std::nullopt), 0);
    EXPECT_EQ(popup.m_nChosen, 17);
    // The earlier choices, entries 0 and 17, had lower ranks than 20, so entry 10 is still the
    // least recent cell.
    EXPECT_EQ(popup.OnMoreColors(0x00FF00FF), IDOK);
    EXPECT_EQ(popup.m_nChosen, 10);
    EXPECT_EQ(t.PaletteColorTable[10], 0x00FF00FFu);
    ExpectRanksArePermutation(t);
}

TEST(ColorPaletteTest, CustomColorsSurviveTheSettingsStore)
{
    CMemorySettingsStore store;
    COLORREF colors[CUSTOM_COLOR_COUNT];
    LoadCustomColors(store, colors);
    for (COLORREF c : colors)
        EXPECT_EQ(c, 0xFFFFFFu);

    // What the system colour dialog defined goes back and comes again.
    colors[0] = 0x00123456;
    colors[7] = 0;
    colors[15] = 0x02ABCDEF;
    SaveCustomColors(store, colors);
    // Black is stored as a real 0; the default of -1 would show that the key was absent.
    EXPECT_EQ(store.GetInt("CustomColor", "7", -1), 0);
    // Starts as zeros, so the white expected in again[1] must come from loading.
    std::array<COLORREF, CUSTOM_COLOR_COUNT> again{};
    LoadCustomColors(store, again);
    EXPECT_EQ(again[0], 0x00123456u);
    EXPECT_EQ(again[7], 0u);
    EXPECT_EQ(again[15], 0x02ABCDEFu);
    EXPECT_EQ(again[1], 0xFFFFFFu);
}

// Installs scripted dialogs and prompts for each test. The scripts are declared before the scopes
// that refer to them, so they are destroyed after them. TearDown fails a test that leaves scripted
// answers unused or unmatched.
class RgbColorDlgTest : public ::testing::Test {
protected:
    CScriptedDialogs m_dialogs;
    CScriptedPrompts m_prompts;
    CDialogRunnerScope m_dialogScope{m_dialogs};
    CPromptServiceScope m_promptScope{m_prompts};

    void TearDown() override
    {
        EXPECT_EQ(m_dialogs.Check(), "");
        EXPECT_EQ(m_prompts.Check(), "");
    }
};

TEST_F(RgbColorDlgTest, FieldsStartFromTheColourAndFormItWithHighByteZero)
{
    struct Case {
        const char *red, *green, *blue;
        COLORREF expected;
    };
    // An empty field counts as 0 here, so the last row gives red 0, green 0x10 and blue 0x01.
    const Case cases[] = {
        {"255", "128", "0", 0x000080FF},
        {"300", "-1", "0", 0x0000FF2C},
        {"", "16", "1", 0x00011000},
    };
    for (const Case& c : cases) {
        CRgbColorDlg dlg(0x02F0CAA6);
        m_dialogs.Expect(412, {Step{{{2046, c.red}, {2047, c.green}, {2048, c.blue}}, IDOK}});
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_crColor, c.expected) << c.red << "," << c.green << "," << c.blue;
    }
    // The initial state is what the dialog showed before the script typed anything: 0xA6, 0xCA and
    // 0xF0 in decimal, and the whole colour with its high byte cleared.
    const DialogControls& shown = m_dialogs.ShownDialogs().at(0).initial;
    EXPECT_EQ(shown.text.at(2046), "166");
    EXPECT_EQ(shown.text.at(2047), "202");
    EXPECT_EQ(shown.text.at(2048), "240");
    EXPECT_EQ(shown.text.at(1065), "0x00F0CAA6");
    EXPECT_EQ(shown.focus, 2046);
}

TEST_F(RgbColorDlgTest, AFieldWithoutANumberKeepsTheDialogOpenAndCancelKeepsTheColour)
{
    CRgbColorDlg dlg(0x00000080);
    // OK with "12x" raises the prompt and keeps the dialog open, so a second step is needed.
    // Typing 7 there sets green alone; red keeps its 0x80, giving 0x00000780.
    m_dialogs.Expect(412, {Step{{{2047, "12x"}}, IDOK}, Step{{{2047, "7"}}, IDOK}});
    m_prompts.Expect("Please enter an integer.", IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_crColor, 0x00000780u);

    CRgbColorDlg cancelled(0x02123456);
    m_dialogs.Expect(412, {Step{{{2046, "1"}}, IDCANCEL}});
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // Cancel leaves even the high byte 0x02, which OK would have cleared.
    EXPECT_EQ(cancelled.m_crColor, 0x02123456u);
}

TEST(ColorPaletteTest, RgbPreviewCountsTextsThatAreNoNumberAsZero)
{
    // The preview never asks: "12x" counts as 0 as a whole, not as 12, while spaces around a
    // number are accepted.
    EXPECT_EQ(CRgbColorDlg::PreviewColor("255", "128", "0"), 0x000080FFu);
    EXPECT_EQ(CRgbColorDlg::PreviewColor("300", "-1", " 2 "), 0x0002FF2Cu);
    EXPECT_EQ(CRgbColorDlg::PreviewColor("", "abc", "12x"), 0u);
    EXPECT_EQ(CRgbColorDlg::PreviewColor("日本語", "café", "-"), 0u);
}

}  // namespace

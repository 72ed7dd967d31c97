// The Text Properties dialog on a page: mixed style boxes over a
// selection, a size that lifts the run out of its FONT, a colour given to
// the run only, the font dialog opened from it, and a face on a styled page
// that writes nothing of what the style sheet gives.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/ColorPalette.h"
#include "commands/PropertyOpeners.h"
#include "commands/RudFontDialog.h"
#include "commands/TextPropertiesDlg.h"
#include "model/TagTable.h"

namespace {

class TextProperties : public PropertyDialogTest {
protected:
    // Opens the dialog on the element at the caret with steps; the page
    // after OK (checked to come back whole on Undo).
    // fontSteps: the font dialog it opens (none when empty).
    std::string Run(std::vector<Step> steps, std::vector<Step> fontSteps = {})
    {
        dialogs.Expect(CTextPropertiesDlg::IDD, std::move(steps));
        if (!fontSteps.empty())
            dialogs.Expect(CRudFontDialog::IDD, std::move(fontSteps));
        return RunAndUndo([&] { return RunTextPropertiesDlg(View(), View().GetCurrentElement()); });
    }
    const DialogControls& Shown() { return dialogs.ShownDialogs().front().initial; }
};

TEST_F(TextProperties, BoldOpensMixedOverTwoRunsAndClicksDecideForBoth)
{
    struct Row {
        std::vector<const char*> clicks; // the box's state after each click
        const char* body;                // the paragraph after OK
    };
    const Row rows[] = {
        {{}, "<p><b>café</b> 日本</p>"},                // untouched: both stay
        {{"0"}, "<p>café 日本</p>"},                    // one click clears both
        {{"0", "1"}, "<p><b>café</b><b> 日本</b></p>"},  // a second click makes both bold
        {{"0", "1", "2"}, "<p>café 日本</p>"},           // mixed again counts as cleared
    };
    for (const Row& row : rows) {
        Open("<p>‹<b>café</b> 日本›</p>");
        std::vector<Step> steps;
        for (const char* state : row.clicks)
            steps.push_back({{{IDC_TP_BOLD, state}}, IDC_TP_BOLD});
        steps.push_back({{}, IDOK});
        const std::string after = Run(steps);
        EXPECT_EQ(Shown().text.at(IDC_TP_BOLD), "2");
        EXPECT_NE(after.find(row.body), std::string::npos) << row.clicks.size() << " clicks:\n" << after;
    }
}

TEST_F(TextProperties, ASizeInsideAFontLiftsTheRunIntoItsOwnFont)
{
    Open("<p><font size=\"2\">café ‹日本› end</font></p>");
    const std::string after = Run({{{{IDC_TP_SIZE, "5"}}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_TP_SIZE), "2");
    EXPECT_NE(after.find("<font size=\"2\">café </font><font size=\"5\">日本</font><font size=\"2\"> end</font>"),
              std::string::npos)
        << after;
}

TEST_F(TextProperties, AForegroundColourWrapsTheRunOnly)
{
    Open("<p>café ‹日本› end</p>");
    const std::string after = Run({{{{IDC_TP_USE_DEFAULT_TEXT, "0"}}, IDC_TP_USE_DEFAULT_TEXT},
                                   {{{IDC_TP_FOREGROUND, ColorButtonText(PALETTERGB(255, 0, 0))}}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_TP_USE_DEFAULT_TEXT), "1");
    EXPECT_TRUE(Shown().disabled.count(IDC_TP_FOREGROUND)) << "the colour waits for the box";
    EXPECT_NE(after.find("<p>café <font color=#ff0000>日本</font> end</p>"), std::string::npos) << after;
}

TEST_F(TextProperties, TheFontDialogGivesFaceSizeAndStyle)
{
    Open("<p>café ‹日本› end</p>");
    const std::string after =
        Run({{{{IDC_TP_USE_DEFAULT_FACE, "0"}}, IDC_TP_USE_DEFAULT_FACE}, {{}, IDC_TP_FONT}, {{}, IDOK}},
            {{{{IDC_RF_FACE, "Courier New"}, {IDC_RF_SIZE_LIST, "6 (24 pts)"}}, IDC_RF_SIZE_LIST},
             {{{IDC_RF_BOLD, "1"}}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_TP_USE_DEFAULT_FACE), "1");
    EXPECT_TRUE(Shown().disabled.count(IDC_TP_FONT)) << "the default face needs no font dialog";
    const DialogControls& font = dialogs.ShownDialogs().back().initial;
    EXPECT_EQ(font.text.at(IDC_RF_SIZE_LIST), "3");
    EXPECT_EQ(font.items.at(IDC_RF_SIZE_LIST).size(), 7u);
    EXPECT_NE(after.find("café <font size=\"6\" face=\"Courier New\"><b>日本</b></font> end"), std::string::npos) << after;
}

TEST_F(TextProperties, OnAStyledPageAFaceIsAllItWrites)
{
    // The colour and background the sheet gives the text stay the sheet's.
    s = std::make_unique<editing::EditingSession>();
    ASSERT_TRUE(
        s->Open("<html><head><style>p { color: #2b3a45; background-color: #ffffff; font-family: Arial, "
                "sans-serif }</style></head><body><p>café ‹日本› end</p></body></html>",
                800))
        << s->error;
    const std::string after =
        Run({{{{IDC_TP_USE_DEFAULT_FACE, "0"}}, IDC_TP_USE_DEFAULT_FACE}, {{}, IDC_TP_FONT}, {{}, IDOK}},
            {{{{IDC_RF_FACE, "Courier New"}}, IDOK}});
    EXPECT_NE(after.find("<p>café <font face=\"Courier New\">日本</font> end</p>"), std::string::npos)
        << after;
}

TEST_F(TextProperties, WithoutASelectionTheTypingFormatChangesAndThePageStays)
{
    Open("<p>café 日本‸</p>");
    const std::string before = s->Written();
    const size_t steps = UndoSteps();
    dialogs.Expect(CTextPropertiesDlg::IDD, {{{{IDC_TP_BOLD, "1"}, {IDC_TP_SIZE, "5"}, {IDC_TP_USE_DEFAULT_FACE, "0"}},
                                              IDC_TP_USE_DEFAULT_FACE},
                                             {{{IDC_TP_SIZE, "5"}}, IDOK}});
    EXPECT_EQ(RunTextPropertiesDlg(View(), nullptr), IDOK);
    EXPECT_TRUE(s->doc->GetBold());
    EXPECT_EQ(s->doc->GetFontSize(), 5);
    std::string face;
    s->doc->GetFaceName(face, true);
    EXPECT_NE(face, kUseDefaultFace) << "the default font's name instead";
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(s->Written(), before);
}

TEST(TextPropertiesCore, ClicksAndArrowsOnTheControls)
{
    CTextPropertiesDlg dialog(nullptr, nullptr);
    dialog.m_controls.text[IDC_TP_ITALIC] = "2"; // a click from checked
    dialog.OnCommand(IDC_TP_ITALIC);
    EXPECT_EQ(dialog.m_controls.text[IDC_TP_ITALIC], "0");
    dialog.m_controls.text[IDC_TP_USE_DEFAULT_BACK] = "1";
    dialog.OnCommand(IDC_TP_USE_DEFAULT_BACK);
    EXPECT_FALSE(dialog.IsControlEnabled(IDC_TP_BACKGROUND));

    const struct {
        const char* before;
        bool up;
        const char* after;
    } arrows[] = {{"7", true, "7"}, {"6", true, "7"}, {"1", false, "1"}, {"2", false, "1"}, {"0", true, "1"}};
    for (const auto& a : arrows) {
        dialog.m_controls.text[IDC_TP_SIZE] = a.before;
        dialog.OnSizeArrow(IDC_TP_SIZE_ARROWS, a.up);
        EXPECT_EQ(dialog.m_controls.text[IDC_TP_SIZE], a.after) << a.before;
    }
}

} // namespace

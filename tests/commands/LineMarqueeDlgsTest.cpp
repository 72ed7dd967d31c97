// The Line and Text Marquee dialogs on a page: what they open with, what
// OK writes, the undo step it leaves and the marquee inserted at the caret.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/AlignKeyword.h"
#include "commands/LineMarqueeDlgs.h"
#include "commands/PropertyOpeners.h"
#include "elements/MarqueeElements.h"
#include "model/TagTable.h"
#include "platform/ScriptedPrompts.h"

namespace {

TEST(AlignKeyword, CodesGiveTheirKeywords)
{
    // Codes 1 to 6 each have a keyword; 0, 7 and -1 show that a code on either side of that range
    // falls back to LEFT.
    const struct {
        int code;
        const char* keyword;
    } rows[] = {{1, "LEFT"}, {2, "RIGHT"}, {3, "CENTER"}, {4, "MIDDLE"}, {5, "BOTTOM"},
                {6, "TOP"},  {0, "LEFT"},  {7, "LEFT"},   {-1, "LEFT"}};
    for (const auto& row : rows)
        EXPECT_EQ(AlignKeyword(row.code), row.keyword) << row.code;
}

class LineProperties : public PropertyDialogTest {
protected:
    // The steps are the dialog's successive answers and are queued before it opens on the page's
    // HR. The modified flag is checked inside the lambda, straight after the dialog returns.
    std::string Run(std::vector<Step> steps)
    {
        dialogs.Expect(CLinePropertiesDlg::IDD, std::move(steps));
        return RunAndUndo([&] {
            const int answer = RunLinePropertiesDlg(View(), Find(TAG_HR));
            EXPECT_TRUE(s->doc->IsModified()) << "OK marks the page modified";
            return answer;
        });
    }
    // The controls as the latest dialog opened, before a step typed into them. Call it only after
    // a dialog has been shown, since it takes the last entry of the list.
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
};

TEST_F(LineProperties, APercentWidthOpensAsPercentAndStaysPercent)
{
    Open("<p>café‸ 日本</p><hr width=\"50%\" align=\"right\">");
    const std::string after = Run({{{{IDC_LM_WIDTH, "60"}}, IDOK}});
    // The attribute is split on opening: 50% gives the number 50 in the edit box and the unit as a
    // separate choice. Typing only 60 therefore keeps the unit and writes 60%.
    EXPECT_EQ(Shown().text.at(IDC_LM_WIDTH), "50");
    EXPECT_EQ(Shown().text.at(IDC_LINE_PERCENT), "0") << "Percent of window";
    EXPECT_EQ(Shown().text.at(IDC_LINE_LEFT), "2") << "Right";
    EXPECT_NE(after.find("width=\"60%\""), std::string::npos) << after;
    EXPECT_NE(after.find("align=\"right\""), std::string::npos) << after;
}

TEST_F(LineProperties, TheShadeBoxMeansShaded)
{
    // The box is the inverse of the attribute: a plain rule opens with "1", and setting "0" writes
    // NOSHADE. Rows one and three confirm the opening value, rows two and four change it.
    const struct {
        const char* rule;
        const char* shown; // the box as it opens
        const char* set;   // the box at OK
        bool noShade;      // NOSHADE written
    } rows[] = {
        {"<hr>", "1", "1", false},
        {"<hr>", "1", "0", true},
        {"<hr noshade>", "0", "0", true},
        {"<hr noshade>", "0", "1", false},
    };
    for (const auto& row : rows) {
        Open(std::string("<p>日本‸</p>") + row.rule);
        const std::string after = Run({{{{IDC_LINE_SHADE, row.set}}, IDOK}});
        EXPECT_EQ(Shown().text.at(IDC_LINE_SHADE), row.shown) << row.rule;
        EXPECT_EQ(after.find("noshade") != std::string::npos, row.noShade) << row.rule << " " << row.set << "\n"
                                                                            << after;
    }
}

TEST_F(LineProperties, OutOfRangeNumbersKeepTheDialogOpen)
{
    Open("<p>café‸</p><hr>");
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    prompts.Expect("between 0 and 200", IDOK);
    // 201 is one above the limit, so the first OK brings the prompt and the dialog stays open for
    // the second step, which types nothing and cancels. The run then answers IDCANCEL and the page
    // is unmodified.
    dialogs.Expect(CLinePropertiesDlg::IDD, {{{{IDC_LM_HEIGHT, "201"}}, IDOK}, {{}, IDCANCEL}});
    EXPECT_EQ(RunLinePropertiesDlg(View(), Find(TAG_HR)), IDCANCEL);
    EXPECT_FALSE(s->doc->IsModified());
    EXPECT_EQ(prompts.Check(), "");
}

TEST(LinePropertiesCore, TheArrowsStopAtTheirEnds)
{
    // No element and no view are passed: the arrows are tested on the texts in m_controls alone.
    CLinePropertiesDlg dialog(nullptr, nullptr);
    // A click moves the number by one, 10 to 11 or 5 to 4. At the ends of the width, 9000 and 0,
    // the text stays as it was.
    const struct {
        int arrows;
        const char* before;
        bool up;
        const char* after;
    } rows[] = {{IDC_LINE_WIDTH_ARROWS, "9000", true, "9000"}, {IDC_LINE_WIDTH_ARROWS, "0", false, "0"},
                {IDC_LINE_WIDTH_ARROWS, "10", true, "11"},     {IDC_LINE_HEIGHT_ARROWS, "5", false, "4"}};
    for (const auto& row : rows) {
        // One dialog serves every row, so both boxes are reset before the row's own value goes in;
        // otherwise a result could carry over from the row before.
        dialog.m_controls.text[IDC_LM_WIDTH] = "10";
        dialog.m_controls.text[IDC_LM_HEIGHT] = "10";
        const int edit = row.arrows == IDC_LINE_WIDTH_ARROWS ? IDC_LM_WIDTH : IDC_LM_HEIGHT;
        dialog.m_controls.text[edit] = row.before;
        dialog.OnSizeArrow(row.arrows, row.up);
        EXPECT_EQ(dialog.m_controls.text[edit], row.after) << row.before;
    }
}

class TextMarquee : public PropertyDialogTest {
protected:
    // Gives null when the element found is not a CMarqueeElement, which lets a test assert on the
    // result before using it.
    CMarqueeElement* Marquee() { return dynamic_cast<CMarqueeElement*>(Find(TAG_MARQUEE)); }
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
};

TEST_F(TextMarquee, NumbersAreClampedWhenTheirBoxLosesTheFocus)
{
    Open("<p>café‸</p><marquee width=\"300\">日本</marquee>");
    // Each value lies beyond one end of its box's range and comes back as that end: a width of 3
    // becomes 5, and 1200 becomes 1000.
    const struct {
        int box;
        const char* typed;
        const char* shown;
    } rows[] = {{IDC_MARQUEE_DELAY, "2000", "1000"}, {IDC_MARQUEE_AMOUNT, "0", "1"},
                {IDC_LM_WIDTH, "3", "5"},            {IDC_LM_WIDTH, "1200", "1000"},
                {IDC_LM_HEIGHT, "1", "5"},           {IDC_MARQUEE_HSPACE, "-4", "0"},
                {IDC_MARQUEE_VSPACE, "1001", "1000"}};
    for (const auto& row : rows) {
        // Each row gets a fresh dialog, initialised by hand because no dialog run is involved, so
        // a value clamped earlier cannot affect the next check. OnCommand with the box's id is
        // enough to clamp it; OK is not needed.
        CTextMarqueeDlg dialog(Marquee(), &View());
        dialog.OnInitDialog();
        dialog.m_controls.text[row.box] = row.typed;
        EXPECT_EQ(dialog.OnCommand(row.box), 0);
        EXPECT_EQ(dialog.m_controls.text[row.box], row.shown) << row.box << " " << row.typed;
    }
}

TEST_F(TextMarquee, UsePercentageConvertsTheWidthBothWays)
{
    Open("<p>café‸</p><marquee width=\"400\">日本</marquee>"); // the view is 800 wide
    CTextMarqueeDlg dialog(Marquee(), &View());
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_controls.text[IDC_MARQUEE_PERCENT], "0");
    // The new state goes in before the command is sent, because the handler converts according to
    // the box as it now stands. Ticked, 400 of 800 pixels becomes 50; cleared, 50 percent of 800
    // becomes 400 again.
    dialog.m_controls.text[IDC_MARQUEE_PERCENT] = "1";
    dialog.OnCommand(IDC_MARQUEE_PERCENT);
    EXPECT_EQ(dialog.m_controls.text[IDC_LM_WIDTH], "50");
    dialog.m_controls.text[IDC_MARQUEE_PERCENT] = "0";
    dialog.OnCommand(IDC_MARQUEE_PERCENT);
    EXPECT_EQ(dialog.m_controls.text[IDC_LM_WIDTH], "400");
}

TEST_F(TextMarquee, AnUnchangedOkLeavesThePageAndTheUndoListAlone)
{
    Open("<p>café‸</p><marquee height=\"50%\" behavior=\"slide\">日本 text</marquee>");
    const std::string before = s->Written();
    const size_t steps = UndoSteps();
    // The step types nothing. The height is shown as 300 although the page says 50%, so writing
    // the shown number back would turn a percentage into pixels; comparing the whole page with
    // `before` rules that out.
    dialogs.Expect(CTextMarqueeDlg::IDD, {{{}, IDOK}});
    EXPECT_EQ(RunTextMarqueeDlg(View(), Marquee()), IDOK);
    EXPECT_EQ(Shown().text.at(IDC_LM_HEIGHT), "300") << "half of the 600-pixel view";
    EXPECT_EQ(Shown().text.at(IDC_MARQUEE_BEHAVIOR), "1");
    EXPECT_EQ(Shown().text.at(IDC_MARQUEE_TEXT), "日本 text");
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(s->doc->IsModified());
    EXPECT_EQ(s->Written(), before);
}

TEST_F(TextMarquee, APercentHeightStaysPercentWhenSomethingElseChanges)
{
    Open("<p>café‸</p><marquee height=\"50%\">日本</marquee>");
    // Only the spacing and the direction are changed. The height must be written as 50% again, and
    // direction choice 1 becomes "right".
    dialogs.Expect(CTextMarqueeDlg::IDD, {{{{IDC_MARQUEE_HSPACE, "4"}, {IDC_MARQUEE_DIRECTION, "1"}}, IDOK}});
    const std::string after = RunAndUndo([&] { return RunTextMarqueeDlg(View(), Marquee()); });
    EXPECT_NE(after.find("height=\"50%\""), std::string::npos) << after;
    EXPECT_NE(after.find("hspace=\"4\""), std::string::npos) << after;
    EXPECT_NE(after.find("direction=\"right\""), std::string::npos) << after;
}

TEST_F(TextMarquee, InsertModePutsAMarqueeAtTheCaretWithItsTextIntact)
{
    // Quotes, tags and an ampersand are all characters that markup would treat specially, so the
    // text survives only if it is escaped on writing and decoded on reading.
    const std::string typed = "say \"日本\" <b>café</b> & more";
    // The first page has only a caret; the second has a selection, marked by ‹ and ›.
    const char* pages[] = {"<p>café‸ end</p>", "<p>ab ‹café› end</p>"};
    for (const char* page : pages) {
        Open(page);
        dialogs.Expect(CTextMarqueeDlg::IDD, {{{{IDC_MARQUEE_TEXT, typed}, {IDC_LM_WIDTH, "40"}}, IDOK}});
        // A null marquee selects insert mode instead of editing an existing one.
        const std::string after = RunAndUndo([&] { return RunTextMarqueeDlg(View(), nullptr); });
        EXPECT_NE(after.find("<marquee"), std::string::npos) << after;
        // The step leaves the percentage box alone, so 40 coming out as 40% shows that a new
        // marquee starts in percent.
        EXPECT_NE(after.find("width=\"40%\""), std::string::npos) << after;
        EXPECT_EQ(after.find("<b>café"), std::string::npos) << "the text is no markup:\n" << after;
        // Both sides must agree. On the caret page the marquee starts right after the word, so
        // ">café<" is found and the right side is false. On the selection page "ab " stays and
        // ">café<" does not occur, so it is true.
        EXPECT_EQ(std::string(page).find("‹") != std::string::npos, after.find(">café<") == std::string::npos &&
                                                                        after.find("ab ") != std::string::npos)
            << after;

        // Read back from what was written, the marquee holds the text.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open(after, 800)) << s->error;
        ASSERT_NE(Marquee(), nullptr) << after;
        EXPECT_EQ(Marquee()->ContentText(), typed) << after;
    }
}

} // namespace

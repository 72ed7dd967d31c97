/*
 * Checks the tip dialog from its text file to the two settings it keeps. The text is cleaned, the
 * tip at the stored number is picked from what is left, and the number of the next tip is stored
 * when the dialog goes away. The dialog writes to the fixture's two integers, so the tests look at
 * them both while it lives and after its scope has ended. Messages are answered by a script
 * instead of a user.
 */
#include <gtest/gtest.h>

#include "../util/TempFolder.h"
#include "commands/TipOfDay.h"
#include "platform/ScriptedPrompts.h"

namespace {

class TipOfDayTest : public ::testing::Test {
protected:
    CScriptedPrompts m_prompts;
    // Declared after the prompts it is given: members are built in order and destroyed in reverse,
    // so the scope ends while the prompts still exist.
    CPromptServiceScope m_promptScope{m_prompts};
    int m_numTipDay = 0;
    int m_showTipDay = 1;

    // Runs after each test of this fixture, so a message that does not match the script fails even
    // a test that expects none.
    void TearDown() override { EXPECT_EQ(m_prompts.Check(), ""); }

    // The tip shown for a text with "NumTipDay" at n.
    std::string TipFor(const std::string& text, int n)
    {
        // Set on each call, because the dialog of the call before has moved the number on.
        m_numTipDay = n;
        CTipOfDayDlg dlg(m_numTipDay, m_showTipDay);
        EXPECT_TRUE(dlg.LoadText(text));
        return dlg.m_strTip;
    }
};

TEST_F(TipOfDayTest, TheTextIsCleanedBeforeTipsAreCounted)
{
    struct Case {
        const char* text;
        const char* cleaned;
        const char* why;
    };
    const Case cases[] = {
        {"# comment\nfirst\nsecond\n", "first\nsecond\n", "a first line starting with # is never a tip"},
        {"  \n\n  # comment\ncafé\n", "café\n", "leading blank lines and blanks go before the # test"},
        {"one\n\n\n\ntwo  \n \t \nthree", "one\ntwo\nthree", "empty and blank lines never count"},
        {"one\r\ntwo\r\n", "one\ntwo\n", "line ends of other systems"},
        {"tip\n#not a comment\n", "tip\n#not a comment\n", "only the first line can be a comment"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanTipsText(c.text), c.cleaned) << c.why;
}

TEST_F(TipOfDayTest, TipsAreShownInTurnAndWrapBeforeALineWithoutBreak)
{
    // Cleaning leaves five tips, numbered 0 to 4. The last line has no line break and so does not
    // count as a tip.
    const std::string five = "# tips\nzero\n\n\none\ntwo 日本語  \nthree\nfour\nnever shown";
    EXPECT_EQ(TipFor(five, 0), "zero");
    EXPECT_EQ(TipFor(five, 1), "one");
    EXPECT_EQ(TipFor(five, 2), "two 日本語");
    EXPECT_EQ(TipFor(five, -3), "zero");
    // Past the last tip: tip 0, and closing stores 1.
    m_numTipDay = 5;
    {
        CTipOfDayDlg dlg(m_numTipDay, m_showTipDay);
        ASSERT_TRUE(dlg.LoadText(five));
        EXPECT_EQ(dlg.m_strTip, "zero");
        EXPECT_EQ(m_numTipDay, 0);
    }
    // OnClose was not called here: the end of the dialog's life is enough to store the shown tip's
    // number plus one.
    EXPECT_EQ(m_numTipDay, 1);

    // Next Tip walks on and wraps; each press counts.
    m_numTipDay = 3;
    {
        CTipOfDayDlg dlg(m_numTipDay, m_showTipDay);
        ASSERT_TRUE(dlg.LoadText(five));
        EXPECT_EQ(dlg.m_strTip, "three");
        EXPECT_TRUE(dlg.OnNextTip());
        EXPECT_EQ(dlg.m_strTip, "four");
        EXPECT_TRUE(dlg.OnNextTip());
        EXPECT_EQ(dlg.m_strTip, "zero");
        EXPECT_EQ(m_numTipDay, 0);
    }
    EXPECT_EQ(m_numTipDay, 1);
}

TEST_F(TipOfDayTest, AMissingOrCorruptFileClosesTheDialogWithAMessage)
{
    TempFolder folder;
    const std::string missing = folder.File("VivadovTips.txt");
    m_prompts.Expect(missing + " Not Found.", IDOK);
    m_showTipDay = 0;
    {
        CTipOfDayDlg dlg(m_numTipDay, m_showTipDay);
        EXPECT_FALSE(dlg.Load(missing));
        dlg.OnClose();
    }
    // The user's choice stays as it was.
    EXPECT_EQ(m_showTipDay, 0);

    // None of these yields a tip: a line without its break does not count, a comment is removed,
    // and an empty text has nothing.
    for (const char* text : {"one tip without a line break", "# only a comment\n", ""}) {
        TempFolder::Write(missing, text);
        m_prompts.Expect("Corruppted Tips File", IDOK);
        CTipOfDayDlg dlg(m_numTipDay, m_showTipDay);
        EXPECT_FALSE(dlg.Load(missing)) << text;
    }
}

TEST_F(TipOfDayTest, ClosingStoresTheCheckBoxAndTheDataFolderHoldsTheTips)
{
    {
        CTipOfDayDlg dlg(m_numTipDay, m_showTipDay);
        ASSERT_TRUE(dlg.Load(CTipOfDayDlg::TipsFilePath(VIVADOV_DATA_DIR_DEFAULT)));
        EXPECT_FALSE(dlg.m_strTip.empty());
        EXPECT_EQ(dlg.m_bShowAtStartup, 1);
        dlg.m_bShowAtStartup = 0;
        dlg.OnClose();
    }
    EXPECT_EQ(m_showTipDay, 0);
    // OnClose and the end of the scope together move the number on by one, not two.
    EXPECT_EQ(m_numTipDay, 1);
    EXPECT_EQ(CTipOfDayDlg::TipsFilePath("/data/"), "/data/VivadovTips.txt");
}

TEST_F(TipOfDayTest, TheLayoutSplitsTheAreaAboveTheCloseButton)
{
    // Client 300 x 200; Close button 80 x 24 at (210, 166): margin 10.
    const TipOfDayLayout layout = LayOutTipOfDay(CRect(0, 0, 300, 200), CRect(210, 166, 290, 190));
    EXPECT_EQ(layout.area.left, 10);
    EXPECT_EQ(layout.area.top, 10);
    EXPECT_EQ(layout.area.right, 290);
    EXPECT_EQ(layout.area.bottom, 156);
    EXPECT_EQ(layout.strip, 46);   // 280 / 6
    EXPECT_EQ(layout.heading, 29); // 146 / 5
    EXPECT_EQ(layout.tip.left, 10 + 46 + 5);
    EXPECT_EQ(layout.tip.top, 10 + 29 + 1 + 5);
    EXPECT_EQ(layout.tip.right - layout.tip.left, 280 - 46 - 8);
    EXPECT_EQ(layout.tip.bottom - layout.tip.top, 146 - 29 - 1 - 6);
}

} // namespace

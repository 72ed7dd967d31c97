// The character format commands: the selected runs and the typing format
// after Bold and its kin, one undo step that Undo takes back whole, Bigger
// and Smaller with their BIG and SMALL elements and their limits, the check
// marks, the opening tags typed in source mode, and on a styled page the
// toggles and Text Color writing nothing of what the style sheet gives.
#include <gtest/gtest.h>

#include <string>

#include "commands/ColorPalette.h"
#include "commands/PageCommands.h"
#include "ViewCommandTest.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "platform/ScriptedDialogs.h"
#include "text/MemorySourceControl.h"
#include "text/Source.h"

namespace {

using State = CInputView::CommandState;

// Drives the format commands on the view and compares the HTML the session writes back. A command
// can act on two things: the selected runs, which show in the written HTML, and the document's
// typing format, which shows in getters such as GetBold and GetFontSize. The tests check both,
// including the cases where just one of them may change or where neither may. In the page texts,
// angle quotes enclose the selection and a caret mark stands for a bare caret. The styled-page
// tests build their own session, because their style sheet needs a HEAD.
class CharacterFormats : public ViewCommandTest {
protected:
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        // The search moves on by one byte and not by the length of the match, so overlapping
        // matches count separately.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(CharacterFormats, BoldOverSeveralRunsIsOneStepAndBoldAgainTakesItAway)
{
    // The selection starts inside the first paragraph, covers the italic one and ends inside the
    // third. That makes three runs, each needing its own B, and in the second paragraph the B goes
    // inside the existing I.
    Open("<p>one ‹café</p><p><i>日本語</i></p><p>two› end</p>");
    const std::string original = s->Written();
    const std::string selected = s->SelectedText();
    EXPECT_NE(selected.find("café"), std::string::npos) << selected;
    Run(OnToggleBold);
    EXPECT_EQ(s->SelectedText(), selected) << "the runs stay selected";
    Run(OnEditUndo);
    EXPECT_EQ(s->Written(), original);
    Run(OnEditRedo);
    const std::string bold = s->Written();
    EXPECT_NE(bold.find("one <b>café</b>"), std::string::npos) << bold;
    EXPECT_NE(bold.find("<i><b>日本語</b></i>"), std::string::npos) << bold;
    EXPECT_NE(bold.find("<b>two</b> end"), std::string::npos) << bold;
    // Undo and Redo have both run by now, so this counts the redone step: one B per run, but a
    // single step for them all.
    EXPECT_EQ(UndoSteps(), 1u) << "one step for the three runs";

    // Bold again (the runs selected anew) takes the bold away.
    Open("<p>one ‹café</p><p><i>日本語</i></p><p>two› end</p>");
    // The second toggle relies on the first one leaving the runs selected. The body is the same as
    // above, so the text and selection saved there still serve for comparison.
    Run(OnToggleBold);
    Run(OnToggleBold);
    EXPECT_EQ(s->Written(), original);
    EXPECT_EQ(s->SelectedText(), selected);
    EXPECT_FALSE(s->doc->GetBold());
}

TEST_F(CharacterFormats, EachToggleWritesItsElementAroundOneRun)
{
    struct Row {
        Command command;
        const char* written;
    };
    const Row rows[] = {
        {OnToggleBold, "x <b>café</b> y"},
        {OnToggleItalic, "x <i>café</i> y"},
        {OnToggleUnderline, "x <u>café</u> y"},
        {OnToggleStrikeout, "x <strike>café</strike> y"},
        {OnToggleSuperscript, "x <sup>café</sup> y"},
        {OnToggleSubscript, "x <sub>café</sub> y"},
    };
    // Each row opens a fresh page, so no element from an earlier toggle is left around the text.
    for (const Row& row : rows) {
        Open("<p>x ‹café› y</p>");
        const std::string after = RunAndUndo(row.command);
        EXPECT_NE(after.find(row.written), std::string::npos) << row.written << " in " << after;
    }
}

TEST_F(CharacterFormats, UndoGivesBackTheWrappersARunLeaves)
{
    // The run's B holds other content: taking the bold away splits it.
    Open("<table><tr><td><b><i>x</i> ab‹日本›</b></td></tr></table>");
    // The run is at the end of the B, so the B must close right before it while the italic x and
    // "ab" stay bold. Counting the text guards against a split that copies the run into both
    // halves.
    std::string after = RunAndUndo(OnToggleBold);
    EXPECT_NE(after.find("</b>日本"), std::string::npos) << after;
    EXPECT_EQ(Count(after, "日本"), 1u) << after;
    // A B around the run's paragraph: the run leaves it, above the P.
    Open("<b><p>ab‹日本›</p><p>café</p></b>");
    // The B encloses two paragraphs and only part of the first is selected. The checks ask that
    // neither paragraph's text is lost or doubled, and leave open how the B is divided.
    after = RunAndUndo(OnToggleBold);
    EXPECT_EQ(Count(after, "日本"), 1u) << after;
    EXPECT_EQ(Count(after, "café"), 1u) << after;
}

TEST_F(CharacterFormats, WithoutASelectionOnlyTheTypingFormatChanges)
{
    Open("<p>café ‸日本</p>");
    const std::string before = s->Written();
    Run(OnToggleBold);
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(s->doc->IsModified());
    EXPECT_TRUE(s->doc->GetBold());
    // The pending bold takes effect with the next typed character: the new letter gets a B of its
    // own, and the text on either side stays plain.
    ASSERT_TRUE(s->Press("\"é\""));
    EXPECT_NE(s->Written().find("café <b>é</b>日本"), std::string::npos) << s->Written();
}

TEST_F(CharacterFormats, SuperscriptAndSubscriptExcludeEachOther)
{
    Open("<p>x <sub>‹café›</sub> y</p>");
    // Puts the typing format in line with the selected run, so that the command has a subscript to
    // switch off in the document as well as in the page.
    s->doc->SetSubscript(true);
    const std::string after = RunAndUndo(OnToggleSuperscript);
    EXPECT_NE(after.find("x <sup>café</sup> y"), std::string::npos) << after;
    EXPECT_EQ(after.find("<sub>"), std::string::npos) << after;
    EXPECT_TRUE(s->doc->GetSuperscript());
    EXPECT_FALSE(s->doc->GetSubscript());
}

TEST_F(CharacterFormats, BiggerWrapsTheRunInBigUpToTheLargestSize)
{
    Open("<p>x <font size=\"6\">‹café›</font> y</p>");
    // BIG adds one step to the FONT's size 6, which gives 7, the largest size. The later checks
    // read that 7 from the live page, so they count on RunAndUndo leaving the change in place.
    const std::string bigger = RunAndUndo(OnFontBigger);
    EXPECT_NE(bigger.find("<big>café</big>"), std::string::npos) << bigger;
    EXPECT_EQ(s->Run("café")->Format().size, 7);

    // At 7 the run stays as it is.
    Run(OnFontBigger);
    EXPECT_EQ(s->Written(), bigger);
    EXPECT_EQ(s->Run("café")->Format().size, 7);
}

TEST_F(CharacterFormats, BiggerThenSmallerLeavesNoPair)
{
    Open("<p>x ‹日本語› y</p>");
    const std::string original = s->Written();
    Run(OnFontBigger);
    EXPECT_NE(s->Written().find("<big>日本語</big>"), std::string::npos) << s->Written();
    // Smaller has to remove the BIG and not nest a SMALL inside it, or the page would differ from
    // the original. The typing size goes from 3 to 4 and back to 3.
    Run(OnFontSmaller);
    EXPECT_EQ(s->Written(), original);
    EXPECT_EQ(s->doc->GetFontSize(), 3) << "the typing size went up and down again";

    // With no BIG left to remove, the same command now goes below the normal size and wraps the
    // run in SMALL.
    Run(OnFontSmaller);
    EXPECT_NE(s->Written().find("<small>日本語</small>"), std::string::npos) << s->Written();
}

TEST_F(CharacterFormats, SmallerWithOnlyAnImageSelectedChangesNothing)
{
    Open("<p>café <img src=\"a.gif\"> 日本</p>");
    s->doc->GetPageTree()->SelectNodeSubtree(&View(), s->doc->GetPageTree()->FindDescendantByTag(TAG_IMG, s->Root()),
                                             true);
    const std::string before = s->Written();
    // Clears the flag after the selection is set up, so that the later check reflects the command
    // alone.
    s->doc->SetModified(false);
    Run(OnFontSmaller);
    EXPECT_EQ(s->Written(), before);
    EXPECT_FALSE(s->doc->IsModified()) << "nothing changed, so the page is not modified";
    EXPECT_EQ(UndoSteps(), 0u);
    // The image has no text to resize, but the typing size is separate from the selection and
    // still goes from 3 to 2.
    EXPECT_EQ(s->doc->GetFontSize(), 2) << "the typing size still steps";
    EXPECT_TRUE(View().m_caret.m_sizeStep);
}

TEST_F(CharacterFormats, InSourceModeTheCommandsTypeTheirOpeningTag)
{
    struct Row {
        Command command;
        const char* tag;
    };
    const Row rows[] = {
        {OnToggleBold, "<B>"},         {OnToggleItalic, "<I>"},
        {OnToggleUnderline, "<U>"},    {OnToggleStrikeout, "<STRIKE>"},
        {OnToggleSuperscript, "<SUP>"}, {OnToggleSubscript, "<SUB>"},
        {OnFontBigger, "<BIG>"},       {OnFontSmaller, "<SMALL>"},
    };
    for (const Row& row : rows) {
        Open("<p>café 日本</p>");
        OnViewSource(View().CommandTarget());
        s->Settle();
        CMemorySourceControl& control = s->window.sourceControl;
        const std::string text(control.Text());
        const size_t at = text.find("café");
        ASSERT_NE(at, std::string::npos) << text;
        // Offsets are in bytes: in UTF-8 the word takes five for its four letters, hence size()
        // and not a letter count. The tag replaces the selected word and does not wrap it, and the
        // document's typing format and undo steps stay as they were.
        control.SetSelection(at, at + std::string("café").size());
        const bool bold = s->doc->GetBold();
        const size_t steps = UndoSteps();
        row.command(View().CommandTarget());
        std::string expected = text;
        expected.replace(at, std::string("café").size(), row.tag);
        EXPECT_EQ(std::string(control.Text()), expected) << row.tag;
        EXPECT_EQ(s->doc->GetBold(), bold) << row.tag;
        EXPECT_EQ(UndoSteps(), steps) << row.tag;
    }
}

TEST_F(CharacterFormats, TheToggleMarksFollowTheTypingFormat)
{
    Open("<p>café ‸日本</p>");
    const auto bold = [&] { return OnUpdateToggleBold(View().CommandTarget()); };
    EXPECT_EQ(bold().check, 0);
    EXPECT_EQ(bold().state, State::Enable);
    s->doc->SetBold(true);
    EXPECT_EQ(bold().check, 1);
    // An element that takes no typed text shows no mark.
    View().SetCurrentElement(View().GetCurrentElement()->GetParentElement()->GetParentElement(), false);
    // The document's typing format is still bold here. Only the current element has moved, two
    // levels up, so the mark depends on both.
    EXPECT_EQ(bold().check, 0);
    View().m_screen.m_previewMode = true;
    EXPECT_EQ(bold().state, State::Disable);
    View().m_screen.m_previewMode = false;
    // Preview mode is switched off first, so that this state comes from the key repeat alone. The
    // call after the check ends the repeat again.
    View().TrackKeyRepeat(true, true);
    EXPECT_EQ(bold().state, State::Leave);
    View().TrackKeyRepeat(false, false);
}

TEST_F(CharacterFormats, BiggerAndSmallerAreEnabledWithinTheSizes)
{
    Open("<p>café ‸日本</p>");
    struct Row {
        int size;
        State bigger;
        State smaller;
    };
    // The limits are 1 and 7. At each limit only the command that would pass it is disabled, and
    // in between both are enabled. The check value of -1 means these commands carry no mark,
    // unlike the 0 or 1 of the toggles.
    const Row rows[] = {{3, State::Enable, State::Enable}, {7, State::Disable, State::Enable},
                        {1, State::Enable, State::Disable}};
    for (const Row& row : rows) {
        s->doc->SetFontSize(row.size);
        EXPECT_EQ(OnUpdateFontBigger(View().CommandTarget()).state, row.bigger) << row.size;
        EXPECT_EQ(OnUpdateFontSmaller(View().CommandTarget()).state, row.smaller) << row.size;
        EXPECT_EQ(OnUpdateFontBigger(View().CommandTarget()).check, -1);
    }
}

TEST_F(CharacterFormats, TheTableRunsEveryCommandById)
{
    Open("<p>x ‹café› y</p>");
    const PageCommand* bold = FindPageCommand(30013);
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *bold));
    s->Settle();
    EXPECT_NE(s->Written().find("<b>café</b>"), std::string::npos) << s->Written();
    // These ids are only looked up, not run, so the loop proves that each has an entry but not
    // which command it starts.
    for (int id : {30011, 30012, 30014, 30015, 30097, 30098, 30099, 30016, 30017, 30018})
        EXPECT_NE(FindPageCommand(id), nullptr) << id;
}

// A page whose style sheet gives P a colour, a background, a face list and
// a size, with text selected in its paragraph.
std::string StyledPage(const std::string& paragraph)
{
    // The paragraph text goes in as it is, so a caller can pass selection marks and markup such as
    // a FONT.
    return "<html><head><style>p { color: #2b3a45; background-color: #ffffff; font-family: Arial, "
           "sans-serif; "
           "font-size: small }</style></head><body><p>" +
           paragraph + "</p></body></html>";
}

TEST_F(CharacterFormats, OnAStyledPageAToggleWritesItsElementAlone)
{
    // The colour, face, background and size the sheet gives the text stay
    // the sheet's: no FONT, SPAN, BIG or SMALL joins the toggle's element.
    struct Row {
        Command command;
        const char* paragraph;
        const char* written;
    };
    const Row rows[] = {
        {OnToggleBold, "x ‹café› y", "<p>x <b>café</b> y</p>"},
        {OnToggleItalic, "x ‹café› y", "<p>x <i>café</i> y</p>"},
        {OnToggleUnderline, "x ‹日本語› y", "<p>x <u>日本語</u> y</p>"},
        // One character is also measured against the size around it.
        {OnToggleBold, "x ‹é› y", "<p>x <b>é</b> y</p>"},
        // Inside a FONT of the page's own, the FONT is left whole.
        {OnToggleBold, "<font face=\"Times\">x ‹café› y</font>",
         "<font face=\"Times\">x <b>café</b> y</font>"},
    };
    for (const Row& row : rows) {
        // The old session is destroyed before the next one is made. Assigning the new one directly
        // would build it while the old one was still alive.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open(StyledPage(row.paragraph), 800)) << s->error;
        const std::string after = RunAndUndo(row.command);
        EXPECT_NE(after.find(row.written), std::string::npos) << row.written << " in " << after;
    }
}

TEST_F(CharacterFormats, OnAStyledPageTheTextColourWritesOnlyAColourOfItsOwn)
{
    struct Row {
        COLORREF colour;
        const char* written;
        const char* why;
    };
    const Row rows[] = {
        {PALETTERGB(255, 0, 0), "<p>x <font color=#ff0000>café</font> y</p>", "red differs from the sheet's"},
        {PALETTERGB(0x2b, 0x3a, 0x45), "<p>x café y</p>", "the sheet's own colour needs no FONT"},
    };
    for (const Row& row : rows) {
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open(StyledPage("x ‹café› y"), 800)) << s->error;
        CScriptedDialogs dialogs;
        // Declared after the dialogs it refers to, so it is destroyed before them at the end of
        // each pass.
        CDialogRunnerScope scope(dialogs);
        // The cell that holds the colour, in the palette the command shares.
        CColorPaletteDlg palette;
        palette.SelectColor(row.colour);
        // The cell's control id is the first cell's id plus the index of the chosen colour, so
        // index 0 is the first cell itself. Clicking the cell is the whole script; no IDOK
        // follows.
        dialogs.Expect(CColorPaletteDlg::IDD,
                       {CScriptedDialogs::Step{{}, CColorPaletteDlg::IDC_FIRST_CELL + palette.m_nChosen}});
        const std::string after = RunAndUndo(OnTextColor);
        EXPECT_EQ(dialogs.Check(), "") << row.why;
        EXPECT_NE(after.find(row.written), std::string::npos) << row.why << " in " << after;
        // The run took the colour (a run the sheet's colour joined to its
        // neighbours is one run again).
        CElement* run = s->Run("café") ? s->Run("café") : s->Run("x café y");
        ASSERT_NE(run, nullptr) << row.why;
        // PALETTERGB sets the high byte to 2, so red is 0x020000FF. The mask keeps the three
        // colour bytes, 0x0000FF, and lets the values match whatever flag either side carries.
        EXPECT_EQ(run->Format().textColor & 0xFFFFFF, row.colour & 0xFFFFFF) << row.why;
    }
}

} // namespace

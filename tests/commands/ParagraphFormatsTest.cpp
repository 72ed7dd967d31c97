// Normal, Preformatted, Address, Heading 1 to 6, Horizontal Line and Clear
// Style Sheet on a page in an editing view (‸ the caret, ‹ › a selection):
// the BODY as written after the command and after one Undo, the source-mode
// texts, and the update rules of the paragraph-format and Table commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../view/EditedPageFixture.h"
#include "commands/PageCommands.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "text/MemorySourceControl.h"

namespace {

using Command = void (*)(CCommandTarget&);
using State = CInputView::CommandState;

// The UTF-8 bytes of U+2038, the caret mark, kept apart so that a body built in a loop can place
// it; the literal bodies below spell the same bytes out.
const std::string kCaret = "\xE2\x80\xB8";

// The tests that check a change and its Undo go through CheckCommand; those that need other steps
// between commands call Run themselves and compare Body() at each point.
class ParagraphFormats : public EditedPageTest {
protected:
    // Runs command; after it the page is laid out as the window would.
    void Run(Command command)
    {
        command(View().CommandTarget());
        // Typing, line boxes and a further command all work on the laid-out page, so the layout is
        // brought up to date before anything is read back.
        Settle();
    }
    size_t UndoSteps() { return View().GetUndoList()->size(); }

    // Opens body, runs command and checks the BODY after it, the one undo
    // step it recorded and the BODY after Undo.
    void CheckCommand(const char* body, Command command, const std::string& after, const char* caret = nullptr)
    {
        Open(body);
        // Read back from the page, not taken from the literal: the caret mark is gone by now and
        // the writer has its own attribute order, so comparing Undo's result with the literal
        // would fail.
        const std::string before = Body();
        // Counted after Open, so the check is on the difference the command makes and does not
        // depend on how many steps the list held before.
        const size_t steps = UndoSteps();
        Run(command);
        EXPECT_EQ(Body(), after);
        // The caret is compared only when the caller names a place for it; a null pointer skips
        // the check.
        if (caret) {
            EXPECT_EQ(Caret(), caret);
        }
        // A command that changes several blocks must still record a single step. Two headings made
        // from one selection count as one, or the single Undo below would give back only half of
        // the page.
        EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step";
        EXPECT_TRUE(Doc()->IsModified());
        // Undo runs last because it takes away the change that the checks above look at.
        Run(OnEditUndo);
        EXPECT_EQ(Body(), before) << "after Undo";
    }
};

TEST_F(ParagraphFormats, BlockFormatsWrapParagraphsAndFillCellsAndLists)
{
    struct Case {
        const char* why;
        const char* body;
        Command command;
        const char* after;
    };
    // A heading takes the place of the P and its attributes, while Address keeps the P and goes
    // around it. In the H1 case the old heading is dropped first, so the P inside becomes the H6
    // and no heading is nested in another. ALIGN moves to the front in the expected text because
    // the writer puts it before the attributes that are merely kept.
    const Case cases[] = {
        {"Heading 2 in a paragraph makes the paragraph a heading",
         "<p>caf\xE2\x80\xB8\xC3\xA9 au lait</p><p>two</p>", OnFormatHeading2,
         "<h2>caf\xC3\xA9 au lait</h2><p>two</p>"},
        {"the heading takes the paragraph's attributes, known and kept",
         "<p class=\"x\" align=\"center\" id=\"a\" title=\"t\">caf\xE2\x80\xB8\xC3\xA9</p>", OnFormatHeading2,
         "<h2 align=\"center\" class=\"x\" id=\"a\" title=\"t\">caf\xC3\xA9</h2>"},
        {"a heading first loses the heading it had",
         "<h1><p>\xE6\x97\xA5\xE6\x9C\xAC\xE2\x80\xB8\xE8\xAA\x9E</p></h1>", OnFormatHeading6,
         "<h6>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</h6>"},
        {"Address", "<p>one</p><p>caf\xE2\x80\xB8\xC3\xA9</p>", OnFormatAddress,
         "<p>one</p><address><p>caf\xC3\xA9</p></address>"},
        {"Preformatted in a cell holds all the cell's content",
         "<table><tr><td>caf\xE2\x80\xB8\xC3\xA9 <b>noir</b></td><td>x</td></tr></table>",
         OnFormatPreformatted,
         "<table><tr><td><pre>caf\xC3\xA9 <b>noir</b></pre></td><td>x</td></tr></table>"},
        {"a selection over two paragraphs wraps each once",
         "<p>\xE2\x80\xB9one</p><p>caf\xC3\xA9\xE2\x80\xBA</p>", OnFormatHeading3,
         "<h3>one</h3><h3>caf\xC3\xA9</h3>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case opens its own page, so no case sees the blocks or undo steps of the one
        // before.
        CheckCommand(c.body, c.command, c.after);
    }
}

TEST_F(ParagraphFormats, NormalTakesTheFormatOffAndSplitsWhatHoldsMore)
{
    struct Case {
        const char* why;
        const char* body;
        const char* after;
    };
    // Only the caret's block leaves the heading. With three children the middle one splits it into
    // heading, P, heading; a first or last child leaves one heading, and no empty heading is
    // written on the other side. Loose text has no P of its own, so one is made for it, yet the
    // content of a list item is left bare, either in the BODY or directly in the list.
    const Case cases[] = {
        {"a heading around one paragraph goes, the paragraph stays",
         "<h2><p>caf\xE2\x80\xB8\xC3\xA9</p></h2><p>two</p>", "<p>caf\xC3\xA9</p><p>two</p>"},
        {"a middle child leaves the heading, which splits around it",
         "<h1><p>\xE6\x97\xA5\xE6\x9C\xAC</p><p>\xE8\xAA\x9E\xE2\x80\xB8</p><p>end</p></h1>",
         "<h1><p>\xE6\x97\xA5\xE6\x9C\xAC</p></h1><p>\xE8\xAA\x9E</p><h1><p>end</p></h1>"},
        {"a first child goes before the heading", "<h1><p>caf\xE2\x80\xB8\xC3\xA9</p><p>end</p></h1>",
         "<p>caf\xC3\xA9</p><h1><p>end</p></h1>"},
        {"a last child goes after it", "<h1><p>one</p><p>caf\xE2\x80\xB8\xC3\xA9</p></h1>",
         "<h1><p>one</p></h1><p>caf\xC3\xA9</p>"},
        {"a heading around loose text leaves a P", "<h1>caf\xE2\x80\xB8\xC3\xA9 <b>noir</b></h1>",
         "<p>caf\xC3\xA9 <b>noir</b></p>"},
        {"the only item of a list goes with its list", "<p>x</p><ul><li>caf\xE2\x80\xB8\xC3\xA9</li></ul>",
         "<p>x</p>caf\xC3\xA9"},
        {"an item among others gives its content to the list, which stays",
         "<ul><li>a</li><li>caf\xE2\x80\xB8\xC3\xA9</li><li>c</li></ul>",
         "<ul><li>a</li>caf\xC3\xA9<li>c</li></ul>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CheckCommand(c.body, OnFormatNormal, c.after);
    }
}

TEST_F(ParagraphFormats, NormalAfterAHeadingGivesThePageBack)
{
    struct Case {
        const char* body;
        const char* heading;
    };
    // The second body carries attributes, which have to survive both changes: from P to H2 and
    // from H2 back to P.
    const Case cases[] = {
        {"<p>caf\xE2\x80\xB8\xC3\xA9 au lait</p>", "<h2>caf\xC3\xA9 au lait</h2>"},
        {"<p class=\"x\" style=\"color: red\" lang=\"fr\">caf\xE2\x80\xB8\xC3\xA9</p>",
         "<h2 class=\"x\" style=\"color: red\" lang=\"fr\">caf\xC3\xA9</h2>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Open(c.body);
        const std::string original = Body();
        Run(OnFormatHeading2);
        // An ASSERT, since a wrong heading here would make the comparison with the original after
        // Normal meaningless.
        ASSERT_EQ(Body(), c.heading);
        Run(OnFormatNormal);
        EXPECT_EQ(Body(), original);
        // Heading and Normal record one step each. Normal does not cancel the heading's step,
        // although the page reads as it did at the start.
        EXPECT_EQ(UndoSteps(), 2u);
        // One Undo takes back Normal alone, so the heading is expected again and not the original
        // paragraph.
        Run(OnEditUndo);
        EXPECT_EQ(Body(), c.heading);
        // Typed into, the heading still holds its text itself.
        Run(OnFormatNormal);
        Run(OnFormatHeading2);
        // The character goes in where the caret stands after three format changes and an Undo, so
        // this also needs a caret that still points into live text.
        View().Typing().OnChar('x', 1, 0);
        Settle();
        // The search text has no closing bracket, so a P with attributes, as the second case would
        // give, is found as well.
        EXPECT_EQ(Body().find("<p"), std::string::npos) << Body();
    }
}

TEST_F(ParagraphFormats, TheLayoutFromTheChangedBlockMatchesAWholeLayout)
{
    // Thirty paragraphs with the caret in number 15 put blocks on both sides of the change: those
    // above can keep their lines, those below may have to move.
    std::string body;
    for (int i = 0; i < 30; ++i)
        body += "<p>Paragraph " + std::to_string(i) + (i == 15 ? kCaret : "") + " caf\xC3\xA9 text</p>";
    // Returns the boxes by value in line order, so the list taken after the partial layout is not
    // touched when the lines are laid out again.
    auto lines = [this] {
        std::vector<CRect> boxes;
        for (const LineRecord& line : View().GetLines())
            boxes.push_back(line.Box());
        return boxes;
    };
    // A change of block kind, new spacing, an added block and a new container each alter the
    // height or the position of what follows in a different way.
    for (Command command : {OnFormatHeading1, OnFormatPreformatted,
                            OnInsertHorizontalLine, OnFormatIncreaseIndent}) {
        Open(body);
        Run(command);
        // Without this check the comparison below could pass for the wrong reason: a whole layout
        // would only be compared with another whole layout.
        EXPECT_TRUE(View().m_partial.lastWasPartial) << "laid out from the changed block";
        const std::vector<CRect> partial = lines();
        // Both are set before Settle: the record that allows a partial layout is dropped, and a
        // layout is asked for. The page itself is unchanged, so any difference comes from the way
        // it was laid out.
        View().m_partial.Invalidate();
        View().m_pass.m_needsLayout = true;
        Settle();
        // Comparing the vectors checks the number of lines, their order and every box at once.
        EXPECT_EQ(partial, lines()) << Body();
    }
}

TEST_F(ParagraphFormats, HorizontalLineGoesAtTheCaret)
{
    struct Case {
        const char* why;
        const char* body;
        const char* after;
    };
    // A rule at either end of the text leaves no empty paragraph beside it. In the last case the
    // literals are cut after the marks because a hex escape runs on through following hex digits,
    // so b, c and d would be read as part of it. There bc is deleted, and a and d end up in
    // separate paragraphs.
    const Case cases[] = {
        {"inside a run: between the paragraph's halves", "<p>caf\xE2\x80\xB8\xC3\xA9</p>",
         "<p>caf</p><hr><p>\xC3\xA9</p>"},
        {"at offset 0: before the paragraph", "<p>\xE2\x80\xB8\xE6\x97\xA5\xE6\x9C\xAC</p>",
         "<hr><p>\xE6\x97\xA5\xE6\x9C\xAC</p>"},
        {"at the run's end: after the paragraph", "<p>caf\xC3\xA9\xE2\x80\xB8</p>", "<p>caf\xC3\xA9</p><hr>"},
        {"over a selection: in its place", "<p>a\xE2\x80\xB9" "bc\xE2\x80\xBA" "d</p>", "<p>a</p><hr><p>d</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The caret ends up behind the new rule in all four cases, whichever way the paragraph was
        // divided, and the deletion of the selection belongs to the same undo step.
        CheckCommand(c.body, OnInsertHorizontalLine, c.after, "HR offset 1");
    }
}

TEST_F(ParagraphFormats, WithoutACurrentElementOrAtBodyTheMainPageTakesTheFormatInItsBody)
{
    struct Case {
        Command command;
        const char* after;
    };
    // With no block to change, both commands add at the end of the BODY. The new heading gets a P
    // with a no-break space, unlike a heading made from a paragraph, which replaces the P.
    const Case cases[] = {
        {OnInsertHorizontalLine, "<p>caf\xC3\xA9</p><hr>"},
        {OnFormatHeading4, "<p>caf\xC3\xA9</p><h4><p>&nbsp;</p></h4>"},
    };
    for (const bool atBody : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(atBody ? "BODY current" : "no current element");
            Open("<p>caf\xC3\xA9</p>");
            // Set after Open, which would otherwise decide the current element. No element and the
            // BODY itself must give the same result.
            View().SetCurrentElement(atBody ? View().GetPaneBodyElement() : nullptr, false);
            const std::string before = Body();
            Run(c.command);
            EXPECT_EQ(Body(), c.after);
            // The command has to leave a current element even when it started with none, so that
            // the next command has a place to work from.
            ASSERT_NE(View().GetCurrentElement(), nullptr);
            Run(OnEditUndo);
            EXPECT_EQ(Body(), before);
        }
    }
}

TEST_F(ParagraphFormats, SourceModeTypesTheTagsOnly)
{
    struct Case {
        Command command;
        const char* typed;
    };
    // A heading types its opening tag alone, while Preformatted and Address type a pair.
    const Case cases[] = {
        {OnFormatHeading3, "<H3>"},
        {OnFormatPreformatted, "<PRE></PRE>"},
        {OnFormatAddress, "<ADDRESS></ADDRESS>"},
        {OnInsertHorizontalLine, "<HR>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Open("<p>caf\xE2\x80\xB8\xC3\xA9</p>");
        OnViewSource(View().CommandTarget());
        CMemorySourceControl& control = Session().window.sourceControl;
        // A copy, because the command rewrites the control's text and the expected result is built
        // from the text as it was.
        const std::string text(control.Text());
        const size_t at = text.find("caf\xC3\xA9");
        ASSERT_NE(at, std::string::npos);
        // Offsets count bytes: c, a and f take one each, so at + 3 is the first byte of the
        // accented letter, which stays in the text behind the typed tag.
        control.SetSelection(at, at + 3); // "caf" is replaced
        c.command(View().CommandTarget());
        EXPECT_EQ(std::string(control.Text()), text.substr(0, at) + c.typed + text.substr(at + 3));
    }
}

TEST_F(ParagraphFormats, ClearStyleSheetEmptiesTheNearestStyledContainerOnly)
{
    // Two styled containers, one inside the other: the caret's own P has no style, so the search
    // has to go up, and it has to stop at the inner DIV. That one loses both CLASS and STYLE, the
    // outer one keeps both.
    const char* body = "<div class=\"outer\" style=\"color: red\"><div class=\"inner\" style=\"color: blue\">"
                       "<p>caf\xE2\x80\xB8\xC3\xA9</p></div></div>";
    Open(body);
    EXPECT_EQ(OnUpdateClearStyleSheet(View().CommandTarget()).state, State::Enable);
    CheckCommand(body, OnClearStyleSheet,
                 "<div class=\"outer\" style=\"color: red\"><div><p>caf\xC3\xA9</p></div></div>");

    // No styled element at or above the caret: the command has nothing to empty and is disabled,
    // as it is below with no current element at all.
    Open("<p>caf\xE2\x80\xB8\xC3\xA9</p>");
    EXPECT_EQ(OnUpdateClearStyleSheet(View().CommandTarget()).state, State::Disable);
    View().SetCurrentElement(nullptr, false);
    EXPECT_EQ(OnUpdateClearStyleSheet(View().CommandTarget()).state, State::Disable);
}

TEST_F(ParagraphFormats, UpdateRules)
{
    Open("<p>caf\xE2\x80\xB8\xC3\xA9</p>");
    EXPECT_EQ(OnUpdateParagraphFormat(View().CommandTarget()).state, State::Enable);
    View().m_screen.m_previewMode = true;
    EXPECT_EQ(OnUpdateParagraphFormat(View().CommandTarget()).state, State::Disable);
    View().m_screen.m_previewMode = false;
    // While a key repeats, the update handlers answer Leave, which is neither Enable nor Disable,
    // and this holds for the Table commands too.
    View().TrackKeyRepeat(true, true);
    EXPECT_EQ(OnUpdateParagraphFormat(View().CommandTarget()).state, State::Leave);
    EXPECT_EQ(OnUpdateTableProperties(View().CommandTarget()).state, State::Leave);
    // Ended before the switch to source mode; otherwise the Leave of a repeating key could stand
    // in for the Disable expected there.
    View().TrackKeyRepeat(false, false);
    OnViewSource(View().CommandTarget());
    EXPECT_EQ(OnUpdateParagraphFormat(View().CommandTarget()).state, State::Disable);

    // The last two fields are the answers expected from the two Table handlers, which agree in
    // some cases and differ in others.
    struct Case {
        const char* why;
        const char* body;
        const char* selectTag; // a TABLE made current and selected
        State properties;
        State command;
    };
    // Properties are offered wherever a table is at hand. The other Table commands depend on the
    // shape of a selected table: one cell enables them, one row of two cells gives Leave, two rows
    // disable them.
    const Case cases[] = {
        {"outside tables", "<p>caf\xE2\x80\xB8\xC3\xA9</p>", nullptr, State::Disable, State::Disable},
        {"in a cell", "<table><tr><td>caf\xE2\x80\xB8\xC3\xA9</td></tr></table>", nullptr, State::Enable,
         State::Enable},
        {"a selected table of one cell", "<table><tr><td>a</td></tr></table><p>b</p>", "table", State::Enable,
         State::Enable},
        {"a selected table of one row and two cells", "<table><tr><td>a</td><td>b</td></tr></table>", "table",
         State::Enable, State::Leave},
        {"a selected table of two rows", "<table><tr><td>a</td></tr><tr><td>b</td></tr></table>", "table",
         State::Enable, State::Disable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.body);
        if (c.selectTag) {
            CElement* table = Nth(TAG_TABLE, 0);
            ASSERT_NE(table, nullptr);
            // Both calls are made: the table is marked as selected and is also the view's current
            // element. The cases without a tag rely on the caret mark in their body.
            table->SetSelected(true);
            View().SetCurrentElement(table, false);
        }
        EXPECT_EQ(OnUpdateTableProperties(View().CommandTarget()).state, c.properties);
        EXPECT_EQ(OnUpdateTableCommand(View().CommandTarget()).state, c.command);
    }
}

TEST_F(ParagraphFormats, TheTableRunsEachCommandThroughTheView)
{
    // Posted by the text bar's format list and the Format Setting dialog.
    Open("<p>caf\xE2\x80\xB8\xC3\xA9</p>");
    // Looked up by number, as a posted command arrives, so the test covers the table's entry as
    // well as the function behind it.
    const PageCommand* heading = FindPageCommand(30181);
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *heading));
    // This path does not go through Run, so the layout has to be settled here.
    Settle();
    EXPECT_EQ(Body(), "<h3>caf\xC3\xA9</h3>");
    // These are only looked up, not run: the loop shows that each number has an entry, not what
    // the entry does.
    for (int id : {30176, 30177, 30178, 30184, 30185, 30170, 30171, 30122, 32770})
        EXPECT_NE(FindPageCommand(id), nullptr) << id;
}

} // namespace

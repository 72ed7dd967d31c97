// Term and Definition on small pages in an editing view (‸ the caret, ‹ › a
// selection): the BODY as written after the command, its one undo step
// taken back by Undo and made again by Redo, and the commands as the Text
// bar's format list and the Format Setting dialog post them.
#include <gtest/gtest.h>

#include <string>

#include "../view/EditedPageFixture.h"
#include "commands/DefinitionListCommands.h"
#include "commands/PageCommands.h"
#include "commands/TextFormatBar.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"

namespace {

using Command = void (*)(CCommandTarget&);

// Runs the Term and Definition commands on small pages and compares the BODY as written. A command
// goes through Run, which lets the view settle before anything is read. CheckCommand adds the
// checks of the undo step, the modified flag and the caret, and then takes the command back and
// makes it again. Tests that expect no change, choose the current element themselves or need only
// part of these checks do the steps by hand. Each page is opened afresh, so its undo list starts
// empty.
class DefinitionListCommands : public EditedPageTest {
protected:
    // Undo and Redo have the same signature as the commands and run through here too. Without
    // settling, a check could read the view before its pending work is done.
    void Run(Command command)
    {
        command(View().CommandTarget());
        Settle();
    }
    // CheckCommand compares this with the count before the command; tests that have just opened a
    // page compare it with 0 or 1 directly.
    size_t UndoSteps() { return View().GetUndoList()->size(); }

    // Opens body, runs command and checks the BODY after it, the one undo
    // step it recorded, and the BODY after Undo and after Redo.
    void CheckCommand(const char* body, Command command, const std::string& after)
    {
        Open(body);
        // Cleared after the page is opened, so the flag seen below was set by the command.
        Doc()->SetModified(false);
        // Taken from the page and not from the argument, which still contains the caret or
        // selection marks.
        const std::string before = Body();
        const size_t steps = UndoSteps();
        Run(command);
        EXPECT_EQ(Body(), after);
        EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step";
        EXPECT_TRUE(Doc()->IsModified());
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next case. It guards the pointer used in the next line.
        ASSERT_NE(View().GetCurrentElement(), nullptr);
        EXPECT_NE(View().GetCurrentElement()->GetTreeNode(), nullptr) << "the caret stays in the page";
        // Undo has to give back the exact text, and Redo the exact result, so a step that restores
        // only part of the change fails here.
        Run(OnEditUndo);
        EXPECT_EQ(Body(), before) << "after Undo";
        Run(OnEditRedo);
        EXPECT_EQ(Body(), after) << "after Redo";
    }
};

TEST_F(DefinitionListCommands, AParagraphBecomesAnItemOfTheListsBesideIt)
{
    struct Case {
        const char* why;
        const char* body;
        Command command;
        const char* after;
    };
    // The paragraph goes into the item whole, with its P. Where lists stand on both sides only one
    // list is left, and the order of the items is the order on the page.
    const Case cases[] = {
        {"no list beside it: a list of its own", "<p>one</p><p>caf\xE2\x80\xB8\xC3\xA9</p><p>three</p>",
         OnFormatTerm, "<p>one</p><dl><dt><p>caf\xC3\xA9</p></dt></dl><p>three</p>"},
        {"a list before it: the item goes to its end",
         "<dl><dt>a</dt></dl><p>\xE6\x97\xA5\xE6\x9C\xAC\xE2\x80\xB8</p><p>x</p>", OnFormatDefinition,
         "<dl><dt>a</dt><dd><p>\xE6\x97\xA5\xE6\x9C\xAC</p></dd></dl><p>x</p>"},
        {"a list after it: the item goes to its start",
         "<p>x</p><p>caf\xE2\x80\xB8\xC3\xA9</p><dl><dd>b</dd></dl>", OnFormatTerm,
         "<p>x</p><dl><dt><p>caf\xC3\xA9</p></dt><dd>b</dd></dl>"},
        {"between two lists: they join, the new item between their items",
         "<dl><dt>a</dt><dd>b</dd></dl><p>caf\xE2\x80\xB8\xC3\xA9</p><dl><dt>c</dt><dd>d</dd></dl>",
         OnFormatTerm, "<dl><dt>a</dt><dd>b</dd><dt><p>caf\xC3\xA9</p></dt><dt>c</dt><dd>d</dd></dl>"},
        {"a paragraph in a cell stays in its cell",
         "<table><tr><td><p>caf\xE2\x80\xB8\xC3\xA9</p></td></tr></table>", OnFormatDefinition,
         "<table><tr><td><dl><dd><p>caf\xC3\xA9</p></dd></dl></td></tr></table>"},
    };
    for (const Case& c : cases) {
        // The assertions are in the shared helper, so the trace is what tells which case failed.
        SCOPED_TRACE(c.why);
        CheckCommand(c.body, c.command, c.after);
    }
}

TEST_F(DefinitionListCommands, AnItemOfTheOtherKindChangesKindAndOneOfTheSameKindStays)
{
    struct Case {
        const char* why;
        const char* body;
        Command command;
        const char* after; // null: nothing changes
    };
    // Changing the kind replaces the item and keeps its children. For one of several paragraphs
    // the item is split: a DT with a, caret, c becomes DT, DD and DT.
    const Case cases[] = {
        {"Definition in a DT: a DD holding the DT's children",
         "<dl><dt>a</dt><dt><p>caf\xE2\x80\xB8\xC3\xA9</p></dt><dd>b</dd></dl>", OnFormatDefinition,
         "<dl><dt>a</dt><dd><p>caf\xC3\xA9</p></dd><dd>b</dd></dl>"},
        {"Term in a DD with text of its own", "<dl><dd>caf\xE2\x80\xB8\xC3\xA9 <b>noir</b></dd></dl>",
         OnFormatTerm, "<dl><dt>caf\xC3\xA9 <b>noir</b></dt></dl>"},
        {"an item of several paragraphs: only the caret's changes kind",
         "<dl><dt><p>a</p><p>caf\xE2\x80\xB8\xC3\xA9</p><p>c</p></dt></dl>", OnFormatDefinition,
         "<dl><dt><p>a</p></dt><dd><p>caf\xC3\xA9</p></dd><dt><p>c</p></dt></dl>"},
        {"Definition inside a DD does nothing", "<dl><dd><p>caf\xE2\x80\xB8\xC3\xA9</p></dd></dl>",
         OnFormatDefinition, nullptr},
        {"Term inside a DT does nothing", "<dl><dt>\xE6\x97\xA5\xE2\x80\xB8\xE6\x9C\xAC</dt></dl>",
         OnFormatTerm, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // CheckCommand demands one undo step and a modified page, so the cases in which nothing
        // may happen are checked separately.
        if (c.after) {
            CheckCommand(c.body, c.command, c.after);
            continue;
        }
        Open(c.body);
        Doc()->SetModified(false);
        const std::string before = Body();
        Run(c.command);
        EXPECT_EQ(Body(), before);
        // The page was just opened, so a single recorded step, even an empty one, would show as 1.
        EXPECT_EQ(UndoSteps(), 0u) << "no step for nothing";
        EXPECT_FALSE(Doc()->IsModified());
    }
}

// CheckCommand allows only one new undo step, so both paragraphs have to change within it and come
// back together on one Undo. In each case the second paragraph joins the list that holds the first
// and does not start another.
TEST_F(DefinitionListCommands, ASelectionOfSeveralParagraphsIsOneWholePageStep)
{
    // The first paragraph is a term already: the second joins its list.
    CheckCommand("<dl><dt><p>\xE2\x80\xB9one</p></dt></dl><p>caf\xC3\xA9\xE2\x80\xBA</p><p>end</p>",
                 OnFormatTerm, "<dl><dt><p>one</p></dt><dt><p>caf\xC3\xA9</p></dt></dl><p>end</p>");
    // Two plain paragraphs: the first makes the list, the second joins it.
    CheckCommand("<p>\xE2\x80\xB9one</p><p>\xE6\x97\xA5\xE6\x9C\xAC\xE2\x80\xBA</p>", OnFormatDefinition,
                 "<dl><dd><p>one</p></dd><dd><p>\xE6\x97\xA5\xE6\x9C\xAC</p></dd></dl>");
}

TEST_F(DefinitionListCommands, OutsideAnyParagraphTheListTakesTheElementsPlace)
{
    struct Case {
        const char* why;
        const char* body;
        int currentTag; // 0: the caret as marked
        const char* after;
    };
    // There is no P around these texts, so the DT holds the text directly. The list is put inside
    // the cell, which keeps the row's number of cells.
    const Case cases[] = {
        {"text in a cell: inside the cell",
         "<table><tr><td>caf\xE2\x80\xB8\xC3\xA9</td><td>x</td></tr></table>", 0,
         "<table><tr><td><dl><dt>caf\xC3\xA9</dt></dl></td><td>x</td></tr></table>"},
        {"a heading cell itself current: its content goes into the item, the cell stays",
         "<table><tr><th>caf\xC3\xA9 <b>noir</b></th></tr></table>", TAG_TH,
         "<table><tr><th><dl><dt>caf\xC3\xA9 <b>noir</b></dt></dl></th></tr></table>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.body);
        // The second page has no caret mark. The cell itself is made current, which a caret in its
        // text would not do.
        if (c.currentTag) {
            CElement* current = Nth(c.currentTag, 0);
            ASSERT_NE(current, nullptr);
            View().SetCurrentElement(current, false);
        }
        const std::string before = Body();
        Run(OnFormatTerm);
        EXPECT_EQ(Body(), c.after);
        EXPECT_EQ(UndoSteps(), 1u);
        Run(OnEditUndo);
        EXPECT_EQ(Body(), before);
    }
}

TEST_F(DefinitionListCommands, WithoutACurrentElementAnEmptyParagraphAtTheEndBecomesTheItem)
{
    // The two states are different for the command, a null pointer and the BODY element, but must
    // give the same result.
    for (const bool atBody : {false, true}) {
        SCOPED_TRACE(atBody ? "BODY current" : "no current element");
        Open("<p>caf\xC3\xA9</p>");
        // Done after Open, which would otherwise decide what is current.
        View().SetCurrentElement(atBody ? View().GetPaneBodyElement() : nullptr, false);
        const std::string before = Body();
        Run(OnFormatTerm);
        // The existing paragraph is left alone. The new one holds a non-breaking space, so that
        // there is text for the caret to stand in.
        EXPECT_EQ(Body(), "<p>caf\xC3\xA9</p><dl><dt><p>&nbsp;</p></dt></dl>");
        EXPECT_EQ(UndoSteps(), 1u);
        ASSERT_NE(View().GetCurrentElement(), nullptr);
        // rfind with position 0 matches only at the start, so this asks whether the description
        // begins with #text.
        EXPECT_EQ(Session().CaretDescription().rfind("#text", 0), 0u) << "the caret is in the new item";
        Run(OnEditUndo);
        EXPECT_EQ(Body(), before);
    }
}

TEST_F(DefinitionListCommands, TheTextBarAndFormatSettingCommandsRunThroughTheTable)
{
    struct Case {
        const char* entry; // the Text bar's entry
        const char* after;
    };
    const Case cases[] = {
        {"Term", "<dl><dt><p>caf\xC3\xA9</p></dt></dl>"},
        {"Definition", "<dl><dd><p>caf\xC3\xA9</p></dd></dl>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Open("<p>caf\xE2\x80\xB8\xC3\xA9</p>");
        // Goes the way of the user interface: the entry's name gives a format, the format a
        // command number, and the number a row of the command table. A break anywhere in this
        // chain gives a null row or the wrong item.
        const PageCommand* row = FindPageCommand(ParagraphFormatCommand(FindParagraphFormat(c.entry)));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *row));
        Settle();
        EXPECT_EQ(Body(), c.after);
    }
    // Greyed while the view shows the page's source, where they do nothing.
    Open("<p>caf\xE2\x80\xB8\xC3\xA9</p>");
    // The caret is in a paragraph, where the commands would otherwise apply, so the greyed state
    // is due to the source view.
    OnViewSource(View().CommandTarget());
    for (int id : {30282, 30283}) {
        const PageCommand* row = FindPageCommand(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(PageCommandState(View().CommandTarget(), *row).state, CommandState::Disable) << id;
    }
}

TEST_F(DefinitionListCommands, TheLayoutFromTheChangedBlockMatchesAWholeLayout)
{
    std::string body;
    // The caret is in paragraph 15 of 30, so there are lines above the changed block that can be
    // kept and lines below it that have to move.
    for (int i = 0; i < 30; ++i)
        body +=
            "<p>Paragraph " + std::to_string(i) + (i == 15 ? "\xE2\x80\xB8" : "") + " caf\xC3\xA9 text</p>";
    Open(body);
    Run(OnFormatTerm);
    // Without this check the comparison could pass by setting one whole layout against another.
    EXPECT_TRUE(View().m_partial.lastWasPartial) << "laid out from the changed block";
    std::vector<CRect> partial;
    // Copies the boxes, since the view's lines are replaced by the second layout.
    for (const LineRecord& line : View().GetLines())
        partial.push_back(line.Box());
    // Drops what the partial layout remembers and asks for a new pass, so that Settle lays out the
    // whole page.
    View().m_partial.Invalidate();
    View().m_pass.m_needsLayout = true;
    Settle();
    std::vector<CRect> whole;
    for (const LineRecord& line : View().GetLines())
        whole.push_back(line.Box());
    // Compares the boxes in order, so a missing or additional line fails as well as a shifted one.
    EXPECT_EQ(partial, whole) << Body();
}

// Enter at the end of a term starts its definition: a DD after the DT
// with the caret, where the next words go; elsewhere in a term Enter keeps
// its usual break.
TEST_F(DefinitionListCommands, EnterAtTheEndOfATermStartsItsDefinition)
{
    struct Case {
        const char* why;
        const char* body;
        const char* after; // the BODY after Enter and "def"
    };
    // A null result marks the row whose term is made by the command first; that row is checked by
    // fragments of the BODY and not by its full text.
    const Case cases[] = {
        {"a bare term", "<dl><dt>term\xE2\x80\xB8</dt></dl>", "<dl><dt>term</dt><dd><p>def</p></dd></dl>"},
        {"a term the command made of a paragraph", "<p>term\xE2\x80\xB8</p>", nullptr},
        {"before the next term", "<dl><dt>one\xE2\x80\xB8</dt><dt>two</dt></dl>",
         "<dl><dt>one</dt><dd><p>def</p></dd><dt>two</dt></dl>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.body);
        if (!c.after) {
            // Enter is pressed where the command left the caret, so this also shows that the caret
            // is still at the end of the term.
            Run(OnFormatTerm);
            CElement* term = Nth(TAG_DT, 0);
            ASSERT_NE(term, nullptr);
            ASSERT_NE(View().GetCurrentElement(), nullptr);
        }
        // The typed word shows where the caret went: it has to end up in the new DD.
        ASSERT_TRUE(Session().Press("Enter \"def\""));
        Settle();
        const std::string body = Body();
        if (c.after) {
            EXPECT_EQ(body, c.after);
        } else {
            // Three fragments together describe the result: a DD right after the DT, the typed
            // word in a paragraph of that DD, and no second paragraph in the term.
            EXPECT_NE(body.find("</dt><dd>"), std::string::npos) << body;
            EXPECT_NE(body.find("def</p></dd>"), std::string::npos) << body;
            EXPECT_EQ(body.find("term</p><p>"), std::string::npos) << "no second paragraph in the term: " << body;
        }
    }
    // In the middle of a term Enter still splits it.
    Open("<dl><dt>te\xE2\x80\xB8rm</dt></dl>");
    // The caret has text after it here, so no definition may be started.
    ASSERT_TRUE(Session().Press("Enter"));
    Settle();
    EXPECT_EQ(Body().find("<dd>"), std::string::npos) << Body();
}

} // namespace

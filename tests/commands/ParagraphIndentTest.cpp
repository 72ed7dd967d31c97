// Increase Indent and Decrease Indent on a page in an editing view (‸ the
// caret, ‹ › a selection): the BODY as written after the command and after
// one Undo, and the undo step an idle Decrease Indent leaves behind.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "commands/PageCommands.h"
#include "../view/EditedPageFixture.h"
#include "model/RazoruDoc.h"

namespace {

using Command = void (*)(CCommandTarget&);

// The same cycle for both commands: open a page, run the command, compare the BODY, undo, compare
// again. CheckCases does it for tables of pages; the tests that need several commands in a row
// call Run directly.
class ParagraphIndent : public EditedPageTest {
protected:
    void Run(Command command)
    {
        command(View().CommandTarget());
        Settle();
    }
    size_t UndoSteps() { return View().GetUndoList()->size(); }

    // Declared in the fixture so that CheckCases can take tables of any length through a span.
    struct Case {
        const char* why;
        const char* body;
        const char* after;
    };
    void CheckCases(std::span<const Case> cases, Command command)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            Open(c.body);
            // Taken from the opened page, without the caret mark and in the writer's form, so it
            // can be compared directly after Undo.
            const std::string before = Body();
            const size_t steps = UndoSteps();
            Run(command);
            EXPECT_EQ(Body(), c.after);
            // Nesting two selected items moves two elements and may create a list, yet it has to
            // be one step, or the single Undo below would leave the page half changed.
            EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step";
            Run(OnEditUndo);
            EXPECT_EQ(Body(), before) << "after Undo";
        }
    }
};

TEST_F(ParagraphIndent, IncreaseNestsItemsAndQuotesParagraphs)
{
    // The new list is a direct child of the outer list, not of an item, and copies its TYPE. If a
    // nested list of the same kind stands just before the item, the item is added at its end and
    // no second list is made. The two selected items work the same way: the first gets the new
    // list and the second joins it.
    const Case cases[] = {
        {"an item nests in a new list of its list's kind and attributes",
         "<ol type=\"a\"><li>one</li><li>caf\xE2\x80\xB8\xC3\xA9</li></ol>",
         "<ol type=\"a\"><li>one</li><ol type=\"a\"><li>caf\xC3\xA9</li></ol></ol>"},
        {"and joins a nested list of that kind before it",
         "<ul><li>one</li><ul><li>a</li></ul><li>\xE6\x97\xA5\xE2\x80\xB8\xE6\x9C\xAC</li></ul>",
         "<ul><li>one</li><ul><li>a</li><li>\xE6\x97\xA5\xE6\x9C\xAC</li></ul></ul>"},
        {"a paragraph outside lists goes into a quote", "<p>caf\xE2\x80\xB8\xC3\xA9</p><p>two</p>",
         "<blockquote><p>caf\xC3\xA9</p></blockquote><p>two</p>"},
        {"a selection of two items nests each once, in one list",
         "<ul><li>\xE2\x80\xB9one</li><li>caf\xC3\xA9\xE2\x80\xBA</li><li>last</li></ul>",
         "<ul><ul><li>one</li><li>caf\xC3\xA9</li></ul><li>last</li></ul>"},
        {"text in a cell: its paragraph is quoted inside the cell",
         "<table><tr><td><p>caf\xE2\x80\xB8\xC3\xA9</p></td></tr></table>",
         "<table><tr><td><blockquote><p>caf\xC3\xA9</p></blockquote></td></tr></table>"},
    };
    CheckCases(cases, OnFormatIncreaseIndent);
}

TEST_F(ParagraphIndent, DecreaseLiftsOutOfQuotesAndNestedLists)
{
    // The container is divided at the child that leaves, and a part with no children is not
    // written. For the nested item, the first of two, nothing is left before it, so only the list
    // holding c remains, after the item.
    const Case cases[] = {
        {"the quote left empty goes", "<blockquote><p>caf\xE2\x80\xB8\xC3\xA9</p></blockquote>",
         "<p>caf\xC3\xA9</p>"},
        {"a quote splits around the child that leaves",
         "<blockquote><p>a</p><p>\xE6\x97\xA5\xE2\x80\xB8\xE6\x9C\xAC</p><p>c</p></blockquote>",
         "<blockquote><p>a</p></blockquote><p>\xE6\x97\xA5\xE6\x9C\xAC</p><blockquote><p>c</p></blockquote>"},
        {"a nested item moves out; the items after it stay nested",
         "<ul><li>a</li><ul><li>caf\xE2\x80\xB8\xC3\xA9</li><li>c</li></ul></ul>",
         "<ul><li>a</li><li>caf\xC3\xA9</li><ul><li>c</li></ul></ul>"},
    };
    CheckCases(cases, OnFormatDecreaseIndent);
}

TEST_F(ParagraphIndent, IncreaseThenDecreaseGivesTheParagraphBack)
{
    Open("<p>caf\xE2\x80\xB8\xC3\xA9</p>");
    const std::string original = Body();
    Run(OnFormatIncreaseIndent);
    ASSERT_EQ(Body(), "<blockquote><p>caf\xC3\xA9</p></blockquote>");
    Run(OnFormatDecreaseIndent);
    EXPECT_EQ(Body(), original);
    // Decrease records a step of its own and does not remove the one from Increase, though the two
    // cancel out on the page.
    EXPECT_EQ(UndoSteps(), 2u);
}

TEST_F(ParagraphIndent, AnIdleDecreaseLeavesNoUndoStepAndDropsNoOtherStep)
{
    // Undo on and undo off are both tried because the idle command has a step of its own to drop
    // only when steps are recorded.
    for (const bool undoOn : {true, false}) {
        SCOPED_TRACE(undoOn ? "undo on" : "undo off");
        Open("<ul><li>caf\xE2\x80\xB8\xC3\xA9</li></ul>");
        Run(OnFormatIncreaseIndent);
        ASSERT_EQ(UndoSteps(), 1u);
        Run(OnFormatDecreaseIndent); // back to the top level
        const std::string top = Body();
        ASSERT_EQ(top, "<ul><li>caf\xC3\xA9</li></ul>");
        // Switched only now, so the two commands above have recorded their steps in both passes
        // and there is something to lose.
        Session().app.m_bUndoEnabled = undoOn;
        const size_t steps = UndoSteps();
        // The item is in a top-level list already, so there is nothing to lift it out of and the
        // page must stay as it is.
        Run(OnFormatDecreaseIndent);
        EXPECT_EQ(Body(), top);
        // With undo on, a step left behind would make the count one higher. With undo off no step
        // was made, so removing the last one would take an earlier command's step and make it one
        // lower.
        EXPECT_EQ(UndoSteps(), steps) << "the steps of the earlier commands stay";
        // Put back so that the setting does not outlast the pass.
        Session().app.m_bUndoEnabled = true;
    }
}

} // namespace

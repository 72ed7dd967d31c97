// Ctrl+Backspace and Ctrl+Delete (the commands the keys are bound to): the
// gap next to the caret and the word beyond it go, across the edges of
// inline elements, as one undo step; at a paragraph's edge the command
// joins paragraphs as the plain key does; a selection is deleted.
#include <gtest/gtest.h>

#include <string>

#include "WrittenBody.h"
#include "EditingSession.h"
#include "commands/PageCommands.h"
#include "util/CommandIds.h"

namespace {

using editing::EditingSession;

using editing::BodyOf;

struct WordCase {
    const char* name;
    const char* body;
    bool forward;
    const char* expected;
    const char* caret;
    int width = 800;
};

const WordCase kWordCases[] = {
    {"BackOverWord", "<p>one two\xE2\x80\xB8</p>", false, "<p>one </p>", "#text \"one \" offset 4"},
    {"BackInsideWord", "<p>one tw\xE2\x80\xB8o</p>", false, "<p>one o</p>", "#text \"one o\" offset 4"},
    {"BackOverGapThenWord", "<p>one two, \xE2\x80\xB8three</p>", false, "<p>one three</p>",
     "#text \"one three\" offset 4"},
    {"BackAcrossBoldEdge", "<p>x,<b>bo</b>ld\xE2\x80\xB8.</p>", false, "<p>x,.</p>",
     "#text \"x,.\" offset 2"},
    {"BackAcrossNestedEdges", "<p>x <i><b>a</b>b</i>c\xE2\x80\xB8</p>", false, "<p>x </p>",
     "#text \"x \" offset 2"},
    {"BackOverNonAscii", "<p>a,caf\xC3\xA9<i>\xE6\x97\xA5</i>\xF0\x9F\x98\x80\xE2\x80\xB8</p>", false,
     "<p>a,</p>", "#text \"a,\" offset 2"},
    {"BackAtParagraphStartJoins",
     "<p>ab</p><p>\xE2\x80\xB8"
     "cd</p>",
     false, "<p>abcd</p>", "#text \"abcd\" offset 2"},
    // The last word on a wrapped line of its own: the caret goes to the end
    // of the line before, before the blank it was wrapped at.
    {"BackOnWrappedLine", "<p>one two three four\xE2\x80\xB8</p>", false, "<p>one two three </p>",
     "#text \"one two three \" offset 13", 60},
    {"ForwardOverWord", "<p>\xE2\x80\xB8one two</p>", true, "<p> two</p>", "#text \" two\" offset 0"},
    {"ForwardOverGapThenWord", "<p>one\xE2\x80\xB8 two three</p>", true, "<p>one three</p>",
     "#text \"one three\" offset 3"},
    {"ForwardAcrossBoldEdge",
     "<p>\xE2\x80\xB8"
     "ab<b>cd</b>, ef</p>",
     true, "<p>, ef</p>", "#text \", ef\" offset 0"},
    {"ForwardIntoLink", "<p>go \xE2\x80\xB8<a href=\"x.html\">here</a>now</p>", true, "<p>go </p>",
     "#text \"go \" offset 3"},
    {"ForwardAtParagraphEndJoins", "<p>ab\xE2\x80\xB8</p><p>cd</p>", true, "<p>abcd</p>",
     "#text \"abcd\" offset 2"},
    {"ForwardInCell",
     "<table><tr><td>a\xE2\x80\xB8"
     "bc d</td></tr></table>",
     true, "<table><tr><td>a d</td></tr></table>", "#text \"a d\" offset 1"},
    {"BackInListItem", "<ul><li>ab <b>cd</b>\xE2\x80\xB8</li></ul>", false, "<ul><li>ab </li></ul>",
     "#text \"ab \" offset 3"},
    {"SelectionGoes",
     "<p>a\xE2\x80\xB9"
     "bc\xE2\x80\xBA"
     "d</p>",
     false, "<p>ad</p>", "#text \"ad\" offset 1"},
};

class WordDeletion : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordDeletion, TakesTheWordAsOneUndoStep)
{
    const WordCase& c = GetParam();
    EditingSession s;
    ASSERT_TRUE(s.Open(std::string("<html><body>") + c.body + "</body></html>", c.width)) << s.error;
    const std::string before = s.Written();
    const size_t steps = s.view.GetUndoList()->size();
    const PageCommand* command = FindPageCommand(c.forward ? ID_DELETE_WORD_FORWARD : ID_DELETE_WORD_BACK);
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(RunPageCommand(s.view.CommandTarget(), *command));
    s.Settle();
    EXPECT_EQ(BodyOf(s.Written()), c.expected);
    EXPECT_EQ(s.CaretDescription(), c.caret);
    EXPECT_EQ(s.view.GetUndoList()->size(), steps + 1) << "one undo step";
    // A letter typed next is a step of its own.
    ASSERT_TRUE(s.Press("\"z\""));
    OnEditUndo(s.view.CommandTarget());
    s.Settle();
    EXPECT_EQ(BodyOf(s.Written()), c.expected) << "the first Undo takes only the typed letter";
    OnEditUndo(s.view.CommandTarget());
    s.Settle();
    EXPECT_EQ(s.Written(), before) << "the second Undo gives the page back";
}

INSTANTIATE_TEST_SUITE_P(Cases, WordDeletion, ::testing::ValuesIn(kWordCases),
                         [](const ::testing::TestParamInfo<WordCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

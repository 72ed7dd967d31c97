// Backspace and Delete without a selection, on pages read from HTML and
// laid out with the fixed-metrics context. Each case gives BODY's content
// with the caret (‸), the keys (B Backspace, D Delete), the content
// written afterwards and the caret.
#include <ostream>
#include <string>

#include "EditedPageFixture.h"

namespace {

struct KeyCase {
    const char* name;
    const char* body;
    const char* keys;
    const char* expected;
    const char* caret;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class DeleteKeysTest : public EditedPageTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    void Press(const std::string& keys)
    {
        for (char k : keys) {
            if (k == 'B')
                Backspace();
            else if (k == 'D')
                Delete();
        }
    }
};

TEST_P(DeleteKeysTest, WritesThePageAndPlacesTheCaret)
{
    const KeyCase& c = GetParam();
    Open(c.body);
    Press(c.keys);
    EXPECT_EQ(Body(), c.expected);
    EXPECT_EQ(Caret(), c.caret);
}

const KeyCase kKeyCases[] = {
    {"BackspaceBetweenLetters", "<p>ab\xE2\x80\xB8" "c</p>", "B", "<p>ac</p>", "#text \"ac\" offset 1"},
    {"DeleteBetweenLetters", "<p>a\xE2\x80\xB8" "bc</p>", "D", "<p>ac</p>", "#text \"ac\" offset 1"},
    {"SpaceLeavesNoBreakSpace", "<p>one\xE2\x80\xB8 &nbsp;two</p>", "D", "<p>one two</p>", "#text \"one two\" offset 3"},
    {"BackspaceJoinsParagraphs", "<p>ab</p><p>\xE2\x80\xB8" "cd</p>", "B", "<p>abcd</p>", "#text \"abcd\" offset 2"},
    {"DeleteJoinsParagraphs", "<p>ab\xE2\x80\xB8</p><p>cd</p>", "D", "<p>abcd</p>", "#text \"abcd\" offset 2"},
    {"BackspaceIntoTouchingRun", "<p><b>ab</b>\xE2\x80\xB8" "cd</p>", "B", "<p><b>a</b>cd</p>", "#text \"a\" offset 1"},
    {"BackspaceAtCellStart", "<table><tr><td>ab</td><td>\xE2\x80\xB8" "cd</td></tr></table>", "B",
     "<table><tr><td>ab</td><td>cd</td></tr></table>", "#text \"cd\" offset 0"},
    {"BackspaceAtPageStart", "<ul><li>\xE2\x80\xB8" "ab</li><li>cd</li></ul>", "B",
     "<ul><li>ab</li><li>cd</li></ul>", "#text \"ab\" offset 0"},
    {"DeleteBeforeTableStops", "<p>ab\xE2\x80\xB8</p><table><tr><td>x</td></tr></table>", "D",
     "<p>ab</p><table><tr><td>x</td></tr></table>", "TABLE offset 0"},
    {"SecondDeleteRemovesTable", "<p>ab\xE2\x80\xB8</p><table><tr><td>x</td></tr></table>", "DD", "<p>ab</p>",
     "#text \"ab\" offset 2"},
    {"DeleteBeforeImage", "<p>a\xE2\x80\xB8<img src=\"x.gif\">b</p>", "D", "<p>ab</p>", "#text \"ab\" offset 1"},
    {"HeadingTakesParagraph", "<h1>ab\xE2\x80\xB8</h1><p>cd</p>", "D", "<h1>abcd</h1>", "#text \"abcd\" offset 2"},
    {"PreLeadingBreak", "<pre><b>ab</b>\xE2\x80\xB8\ncd</pre>", "B", "<pre><p><b>ab</b>cd</p></pre>", "#text \"cd\" offset 0"},
    {"PreBackspaceAtLineStart", "<pre>ab\n\xE2\x80\xB8" "cd</pre>", "B", "<pre><p>abcd</p></pre>", "#text \"abcd\" offset 2"},
    {"CafeBackspaced", "<p>caf\xC3\xA9\xE2\x80\xB8</p><p>x</p>", "BBBB", "<p></p><p>x</p>", "P offset 0"},
    {"CafeDeleted", "<p>\xE2\x80\xB8" "caf\xC3\xA9</p><p>x</p>", "DDDD", "<p></p><p>x</p>", "P offset 0"},
    {"JapaneseBackspacedOne", "<p>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE2\x80\xB8</p>", "B",
     "<p>\xE6\x97\xA5\xE6\x9C\xAC</p>", "#text \"\xE6\x97\xA5\xE6\x9C\xAC\" offset 6"},
    {"JapaneseDeletedOne", "<p>\xE2\x80\xB8\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</p>", "D",
     "<p>\xE6\x9C\xAC\xE8\xAA\x9E</p>", "#text \"\xE6\x9C\xAC\xE8\xAA\x9E\" offset 0"},
};

// Cases whose caret is not in a text run: it is put on an element here.
class DeleteOnElementTest : public EditedPageTest {
protected:
    void CaretOn(int tag, int n, int offset)
    {
        CElement* e = Nth(tag, n);
        ASSERT_NE(e, nullptr);
        View().SetCurrentElement(e, false);
        e->SetCaret(offset, offset, 0);
    }
    // The caret on the first P that holds nothing (the load-time repairs
    // may put loose text of a list item in a P of its own).
    void CaretOnEmptyParagraph()
    {
        for (int n = 0; CElement* e = Nth(TAG_P, n); ++n)
            if (!e->GetTreeNode()->GetFirstChild()) {
                CaretOn(TAG_P, n, 0);
                return;
            }
        FAIL() << "no empty paragraph";
    }
};

TEST_F(DeleteOnElementTest, FieldGoesWithTheFormItLeavesEmpty)
{
    Open("<p>ab\xE2\x80\xB8</p><form><input type=\"text\" name=\"f\"></form><p>cd</p>");
    CaretOn(TAG_INPUT, 0, 0);
    Delete();
    EXPECT_EQ(Body(), "<p>ab</p><p>cd</p>");
    EXPECT_EQ(Caret(), "#text \"ab\" offset 2");
}

TEST_F(DeleteOnElementTest, FieldLeavesAFormThatHoldsMore)
{
    Open("<form>ab\xE2\x80\xB8<input type=\"text\" name=\"f\"></form>");
    CaretOn(TAG_INPUT, 0, 0);
    Delete();
    EXPECT_EQ(Body(), "<form>ab</form>");
    EXPECT_EQ(Caret(), "#text \"ab\" offset 2");
}

// An empty paragraph of a list item: Backspace removes the item and the
// caret goes to the end of the item before; in the first item nothing
// happens.
TEST_F(DeleteOnElementTest, EmptyListItemParagraph)
{
    Open("<ul><li>ab\xE2\x80\xB8</li><li><p></p></li></ul>");
    CaretOnEmptyParagraph();
    Backspace();
    EXPECT_EQ(Body(), "<ul><li>ab</li></ul>");
    EXPECT_EQ(Caret(), "#text \"ab\" offset 2");

    Open("<ul><li><p></p></li><li>ab\xE2\x80\xB8</li></ul><p>x</p>");
    CaretOnEmptyParagraph();
    Backspace();
    EXPECT_EQ(Body(), "<ul><li><p></p></li><li>ab</li></ul><p>x</p>");
}

// Backspace at the start of a wrapped line removes the blank the line
// was wrapped at.
TEST_F(DeleteOnElementTest, BackspaceAtWrappedLineStart)
{
    Open("<p>one \xE2\x80\xB8two</p>", 60);
    ASSERT_EQ(View().GetCurrentElement()->GetCaretLine(), 1);
    Backspace();
    EXPECT_EQ(Body(), "<p>onetwo</p>");
    EXPECT_EQ(Caret(), "#text \"onetwo\" offset 3");
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace

// Block, list and alignment operations of the page tree on pages read
// through the reader and laid out: the page before, the operation, the
// page after and the operation's answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../view/ReadPageFixture.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "util/Utf8Boundary.h"

namespace {

// Adds nothing to ReadPageTest; it gives these tests a suite name of their own.
class BlockOps : public ReadPageTest {};

// One operation on one page. The lambda runs after the page is read, so it can look up elements by
// tag or by text.
struct Case {
    const char* why;
    const char* body;
    // The operation on the page just read; its answer.
    std::function<int()> op;
    const char* after; // the BODY's content afterwards (null: unchanged)
    // Operations that return nothing are wrapped in a lambda that returns 0, and their rows expect
    // 0.
    int answer;
};

TEST_F(BlockOps, OperationsChangeThePageAsStated)
{
    // The table is built before any page is read. That is why the lambdas capture this and call
    // Nth and Run in their bodies: elements looked up here would not be those of the row's page.
    const Case cases[] = {
        {"an LI without children gets a P with a placeholder run", "<ul><li>one<li></ul>",
         [this] {
             // The index counts from 0, so 1 is the second LI, the one without content.
             Tree()->FillEmptyListItem(Nth(TAG_LI, 1));
             return 0;
         },
         "<ul><li>one</li><li><p>&nbsp;</p></li></ul>", 0},
        {"an LI whose only child is a P holding a BR is left alone: the BR is its laid-out content",
         "<ul><li><p><br></p></li></ul>",
         [this] {
             Tree()->FillEmptyListItem(Nth(TAG_LI));
             return 0;
         },
         nullptr, 0},
        {"FillEmptyListItem leaves anything but an LI alone", "<p></p>",
         [this] {
             Tree()->FillEmptyListItem(Nth(TAG_P));
             return 0;
         },
         nullptr, 0},
        {"blocks in different cells are never joined", "<table><tr><td><p>a</p></td><td><p>b</p></td></tr></table>",
         [this] { return Tree()->MergeBlocks(Run("a"), Run("b"), false); }, nullptr, 0},
        {"two paragraphs in one cell join; the second P goes",
         "<table><tr><td><p>a</p><p>b</p></td></tr></table>",
         [this] { return Tree()->MergeBlocks(Run("a"), Run("b"), false); },
         "<table><tr><td><p>ab</p></td></tr></table>", 1},
        {"the test-only join answers without changing the page", "<p>a</p><p>b</p>",
         [this] { return Tree()->MergeBlocks(Run("a"), Run("b"), true); }, nullptr, 1},
        {"joining the P that is a second LI's only content deletes that LI",
         "<ul><li><p>a</p></li><li><p>b</p></li></ul>",
         [this] { return Tree()->MergeBlocks(Run("a"), Run("b"), false); },
         "<ul><li><p>ab</p></li></ul>", 1},
        {"text directly in a cell has no block to join", "<table><tr><td>a<p>b</p></td></tr></table>",
         [this] { return Tree()->MergeBlocks(Run("a"), Run("b"), false); }, nullptr, 0},
        {"a FONT followed by one of the same size, colour and face becomes one FONT",
         "<p><font size=3 color=red>a</font><font size=3 color=red>b</font></p>",
         [this] {
             // The cursor goes in as the node to tidy and may come back as the node where the walk
             // goes on, hence the pointer to a local.
             CTreeNode* cursor = Nth(TAG_FONT)->GetTreeNode();
             CElement* current = nullptr;
             return Tree()->NormalizeFormatElement(&cursor, &current);
         },
         "<p><font size=\"3\" color=red>ab</font></p>", 1},
        {"the same colour written two ways and the face in another case are the same look",
         "<p><font color=red face=Arial>a</font><font color=#ff0000 face=arial>b</font></p>",
         [this] {
             CTreeNode* cursor = Nth(TAG_FONT)->GetTreeNode();
             // The pointer to the current element may be null when the caller has none to keep up
             // to date.
             return Tree()->NormalizeFormatElement(&cursor, nullptr);
         },
         "<p><font color=red face=\"Arial\">ab</font></p>", 1},
        {"FONTs of different sizes stay apart, yet the answer tells a FONT followed",
         "<p><font size=3>a</font><font size=4>b</font></p>",
         [this] {
             CTreeNode* cursor = Nth(TAG_FONT)->GetTreeNode();
             CElement* current = nullptr;
             return Tree()->NormalizeFormatElement(&cursor, &current);
         },
         nullptr, 1},
        {"a B with the removal mark is dissolved, its text stays", "<p>x<b>a</b>y</p>",
         [this] {
             // The mark is set by hand, as the text read cannot express it. It makes the B go
             // although it holds text and has no equal neighbour.
             Nth(TAG_B)->SetRemovalMark(true);
             CTreeNode* cursor = Nth(TAG_B)->GetTreeNode();
             // The B is also handed in as the current element. Since the operation removes it,
             // this pointer has to come back null or the caller would hold an element that is no
             // longer in the page.
             CElement* current = Nth(TAG_B);
             const int answer = Tree()->NormalizeFormatElement(&cursor, &current);
             EXPECT_EQ(current, nullptr) << "the current element was the B";
             EXPECT_EQ(cursor, Run("a")->GetTreeNode()) << "the walk goes on at the B's first child";
             return answer;
         },
         "<p>xay</p>", 1},
        {"a B holding only a BR goes; the walk goes on at the BR", "<p>x<b><br></b>y</p>",
         [this] {
             CTreeNode* cursor = Nth(TAG_B)->GetTreeNode();
             CElement* current = nullptr;
             const int answer = Tree()->NormalizeFormatElement(&cursor, &current);
             EXPECT_EQ(cursor, Nth(TAG_BR)->GetTreeNode());
             return answer;
         },
         "<p>x<br>y</p>", 1},
        {"an I is no format element to tidy", "<p><i>a</i><i>b</i></p>",
         [this] {
             CTreeNode* cursor = Nth(TAG_I)->GetTreeNode();
             return Tree()->NormalizeFormatElement(&cursor, nullptr);
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        // Taken from the writer and not from c.body, because writing can change the spelling:
        // size=3 comes out as size="3". Unchanged pages are therefore compared in written form on
        // both sides.
        const std::string before = BodyHtml();
        // The operation has to run before the next line, which reads the page it leaves.
        EXPECT_EQ(c.op(), c.answer);
        EXPECT_EQ(BodyHtml(), c.after ? std::string(c.after) : before);
    }
}

// Checks the state of the new run that the written page cannot show: its placeholder mark, layout
// flags and caret.
TEST_F(BlockOps, FilledListItemHoldsAPlaceholderWithTheCaretAtItsStart)
{
    Read("<ul><li></ul>");
    CElement* li = Nth(TAG_LI);
    Tree()->FillEmptyListItem(li);
    CTreeNode* p = li->GetTreeNode()->GetFirstChild();
    // Stops the test if the P is missing, since p is followed on the next line.
    ASSERT_TRUE(p && p->GetTagCode() == TAG_P);
    CElement* run = p->GetFirstChild() ? p->GetFirstChild()->GetElement() : nullptr;
    ASSERT_TRUE(run && run->IsTextRun());
    EXPECT_EQ(run->GetText(), kNoBreakSpace);
    EXPECT_TRUE(run->IsPlaceholder());
    EXPECT_EQ(run->GetLayoutFlags(), LAYOUT_LAID_OUT);
    EXPECT_EQ(run->GetCaretOffset(), 0);

    // An LI holding only an empty P: the run goes into that P.
    Read("<ul><li><p></p></li></ul>");
    CElement* emptyP = Nth(TAG_P);
    emptyP->SetLayoutFlags(LAYOUT_LAID_OUT);
    Tree()->FillEmptyListItem(Nth(TAG_LI));
    // The P found before the call is still the one looked at, so a second P put beside it would
    // not pass.
    ASSERT_TRUE(emptyP->GetTreeNode()->GetFirstChild());
    EXPECT_TRUE(emptyP->GetTreeNode()->GetFirstChild()->GetElement()->IsPlaceholder());
}

TEST_F(BlockOps, JoinPutsTheCaretAtTheStartOfTheSecondElement)
{
    Read("<p>a</p><p><b>bold</b>tail</p>");
    CElement* b = Run("bold");
    // Puts the caret inside "bold" first; a caret already at 0 would let the check below pass
    // without the join doing anything.
    b->SetCaret(2, 2, 0);
    ASSERT_EQ(Tree()->MergeBlocks(Run("a"), b, false), 1);
    EXPECT_EQ(b->GetCaretOffset(), 0);
    // The whole second paragraph moves, "tail" included, and not just the element named in the
    // call.
    EXPECT_EQ(BodyHtml(), "<p>a<b>bold</b>tail</p>");
}

TEST_F(BlockOps, SameContainerTests)
{
    // One page holds a cell with two runs, a second cell, loose paragraphs with a BR and two list
    // items, so that each pair below can be taken from it.
    Read("<table><tr><td>a<b>b</b></td><td>c</td></tr></table><p>d<br>e</p><p>f</p>"
         "<ul><li>g</li><li>h</li></ul>");
    struct Pair {
        const char* why;
        CElement* a;
        CElement* b;
        // Expected answers, 1 for shared. Two elements that both lie outside a cell or an LI count
        // as sharing it: "d" and "f" have no cell and no LI and give 1 for both, but 0 for the
        // block because they are in different paragraphs.
        int cell, block, li;
    };
    CElement* td = Nth(TAG_TD);
    // Built after Read, since the rows hold pointers to elements of this page.
    const Pair pairs[] = {
        {"two elements directly in one TD", Run("a"), Run("b"), 1, 1, 1},
        {"a TD and an element inside it: the TD's search starts above it", td, Run("a"), 0, 1, 1},
        {"two cells", Run("a"), Run("c"), 0, 0, 1},
        {"neither in a cell; a BR is a block of its own", Run("d"), Nth(TAG_BR), 1, 0, 1},
        {"two paragraphs", Run("d"), Run("f"), 1, 0, 1},
        {"two list items", Run("g"), Run("h"), 1, 0, 0},
        {"a null element", Run("g"), nullptr, 0, 0, 0},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.why);
        EXPECT_EQ(CPageTree::ShareTableCell(p.a, p.b), p.cell);
        EXPECT_EQ(ShareBlockAncestor(p.a, p.b), p.block);
        EXPECT_EQ(Tree()->ShareAncestorTag(p.a, p.b, TAG_LI), p.li);
    }
}

TEST_F(BlockOps, PrecedingBlock)
{
    Read("<p>a</p><b>x</b><i>y</i><div><b>z</b></div>");
    // Answer 1 means there is content before the node, 2 that the node comes first in a block that
    // starts its line, 0 that nothing precedes it.
    struct Expect {
        const char* why;
        CElement* element;
        int answer;
    };
    const Expect expected[] = {
        {"a laid-out run before it on its level", Run("y")->GetParentElement(), 1},
        {"a line-block sibling (the P) before it", Run("x")->GetParentElement(), 1},
        {"first in a P: the P starts its line", Run("a"), 2},
        {"nothing before it below a DIV, but the DIV's level has content before it", Run("z"), 1},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.why);
        EXPECT_EQ(Tree()->CheckPrecedingBlock(e.element->GetTreeNode()), e.answer);
    }
    EXPECT_EQ(Tree()->CheckPrecedingBlock(nullptr), 0);
    // The same markup without a P around it: with no block to start a line and nothing before it,
    // the answer is 0 and not 2.
    Read("<b>x</b>");
    EXPECT_EQ(Tree()->CheckPrecedingBlock(Run("x")->GetTreeNode()), 0) << "first on the page";
}

TEST_F(BlockOps, EffectiveAlignment)
{
    struct Expect {
        const char* why;
        const char* body;
        const char* run;
        const char* answer;
    };
    // The nearest cell or aligned block decides. In the row with DIV align=right around a table,
    // the search from "x" meets the TD first and ends there with LEFT, so the DIV's RIGHT is not
    // reached.
    const Expect expected[] = {
        {"no aligned block", "<p>x</p>", "x", "LEFT"},
        {"a P's ALIGN, upper-cased", "<p align=right>x</p>", "x", "RIGHT"},
        {"quotes stripped; any value answers as it stands", "<p align=\"justify\">x</p>", "x", "JUSTIFY"},
        {"a CENTER", "<center><p>x</p></center>", "x", "CENTER"},
        {"a cell without ALIGN stops the search", "<div align=right><table><tr><td>x</td></tr></table></div>",
         "x", "LEFT"},
        {"a cell's ALIGN", "<table><tr><td align=center>x</td></tr></table>", "x", "CENTER"},
        {"a heading's ALIGN", "<h2 align=right>x</h2>", "x", "RIGHT"},
        {"a style's text-align wins over ALIGN", "<p align=left style=\"text-align:center\">x</p>", "x",
         "CENTER"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.why);
        Read(e.body);
        EXPECT_EQ(GetEffectiveAlignment(Run(e.run)), e.answer);
    }
    // No element gives an empty string, which differs from the LEFT given for an element without
    // alignment.
    EXPECT_EQ(GetEffectiveAlignment(nullptr), "");
}

TEST_F(BlockOps, AlignmentCodes)
{
    Read("<p>x</p>");
    // The document's alignment is the fallback for words the parser does not accept. As RIGHT it
    // shows up below as code 2.
    doc->SetAlignment(ALIGN_RIGHT);
    struct Expect {
        const char* value;
        bool vertical;
        int code;
        // A word that is not accepted is emptied in place. This tells the two meanings of code 2
        // apart: "Right" keeps its text because it was recognised, while "justify" is left empty
        // because 2 came from the document.
        const char* left; // the value afterwards
    };
    // The flag decides whether the vertical words count: "middle" gives 4 with it, but without it
    // falls back to 2 and is emptied. Left, right and center are 1, 2 and 3, and LEFT is accepted
    // with the flag set as well.
    const Expect expected[] = {
        {"center", false, 3, "center"},     {"\"Right\"", false, 2, "\"Right\""}, {"LEFT", true, 1, "LEFT"},
        {"\"middle\"", false, 2, ""},       {"middle", true, 4, "middle"},        {"absmiddle", true, 4, "absmiddle"},
        {"TextTop", true, 6, "TextTop"},    {"top", true, 6, "top"},              {"baseline", true, 5, "baseline"},
        {"absbottom", true, 5, "absbottom"}, {"bottom", true, 5, "bottom"},       {"justify", true, 2, ""},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.value);
        // A copy in a std::string, because the parser may change the text it is given.
        std::string value = e.value;
        EXPECT_EQ(ParseAlignmentCode(doc.get(), value, e.vertical), e.code);
        EXPECT_EQ(value, e.left);
    }
}

TEST_F(BlockOps, ParagraphAlignmentBecomesTheDocumentsAlignment)
{
    struct Expect {
        const char* why;
        const char* body;
        int tag;
        int docAlignment;     // afterwards; the document starts at RIGHT
        int elementAlignment; // the element's code afterwards
    };
    // A heading and a P differ when ALIGN is missing: the H3 moves the document from RIGHT to
    // LEFT, while the P leaves it at RIGHT. They also differ in what they change, as the H1 inside
    // a CENTER sets the document but keeps its own code.
    const Expect expected[] = {
        {"a P's ALIGN", "<p align=center>x</p>", TAG_P, ALIGN_CENTER, ALIGN_CENTER},
        {"a P without ALIGN changes nothing", "<p>x</p>", TAG_P, ALIGN_RIGHT, ALIGN_LEFT},
        {"an unknown value gives the document's", "<p align=justify>x</p>", TAG_P, ALIGN_RIGHT, ALIGN_RIGHT},
        {"a heading inside a CENTER; only the document changes", "<center><h1>x</h1></center>", TAG_H1,
         ALIGN_CENTER, ALIGN_LEFT},
        {"a heading without ALIGN anywhere is LEFT", "<h3>x</h3>", TAG_H3, ALIGN_LEFT, ALIGN_LEFT},
        {"a DIV is no paragraph", "<div align=center>x</div>", TAG_DIV, ALIGN_RIGHT, ALIGN_LEFT},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.why);
        Read(e.body);
        CElement* element = Nth(e.tag);
        // Element and document start at different values, after the reading and layout that may
        // have set either, so that a change to one cannot be mistaken for the other.
        element->SetLayoutAlignment(ALIGN_LEFT);
        doc->SetAlignment(ALIGN_RIGHT);
        ApplyParagraphAlignment(element, doc.get());
        EXPECT_EQ(doc->GetAlignment(), e.docAlignment);
        EXPECT_EQ(element->GetLayoutAlignment(), e.elementAlignment);
    }
}

TEST_F(BlockOps, IsolatingTheCurrentElementSplitsTheFormatAroundIt)
{
    Read("<p>a<b>b<i>c<u>d</u>e</i>f</b>g</p>");
    CElement* d = Run("d");
    view.SetCurrentElement(d, true);
    Tree()->IsolateInlineAncestors(&view);
    EXPECT_EQ(BodyHtml(), "<p>a<b>b<i>c</i></b><b><i><u>d</u></i></b><b><i>e</i>f</b>g</p>");
    // The current element is the same object afterwards, so a caret placed in it stays valid.
    EXPECT_EQ(view.GetCurrentElement(), d);

    // A cell ends the climb; a block between format elements is not split.
    Read("<b><table><tr><td><i>x</i>y</td></tr></table></b>");
    const std::string before = BodyHtml();
    view.SetCurrentElement(Run("y"), true);
    Tree()->IsolateInlineAncestors(&view);
    EXPECT_EQ(BodyHtml(), before);
}

TEST_F(BlockOps, UnwrappingMovesTheCaretOffTheNode)
{
    Read("<p><b>a</b><i>b</i></p>");
    CElement* b = Nth(TAG_B);
    view.SetCurrentElement(b, true);
    Tree()->UnwrapNodeMovingCaret(b->GetTreeNode(), &view);
    EXPECT_EQ(view.GetCurrentElement(), Nth(TAG_I)) << "to the next sibling";
    EXPECT_EQ(BodyHtml(), "<p>a<i>b</i></p>");

    Read("<p>a<i>b</i></p>");
    view.SetCurrentElement(Nth(TAG_I), true);
    Tree()->UnwrapNodeMovingCaret(Nth(TAG_I)->GetTreeNode(), &view);
    EXPECT_EQ(view.GetCurrentElement(), Run("a")) << "to the previous sibling";
    EXPECT_EQ(BodyHtml(), "<p>ab</p>");

    Read("<p><b>only</b></p>");
    CElement* only = Run("only");
    view.SetCurrentElement(only, true);
    // With no sibling on either side the caret would have nowhere to go, so the node is kept and
    // the page stays as it was.
    Tree()->UnwrapNodeMovingCaret(only->GetTreeNode(), &view);
    EXPECT_EQ(view.GetCurrentElement(), only) << "an only child: nothing happens";
    EXPECT_EQ(BodyHtml(), "<p><b>only</b></p>");
}

} // namespace

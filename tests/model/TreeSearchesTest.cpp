// The tree searches and node movers the caret walks and the commands share,
// on trees built from their compact descriptions.
#include "TreeFixture.h"

namespace {

// Adds what the searches need beyond tree building: runs marked as laid out, and a run looked up
// by its text. Both helpers walk a subtree in document order, starting with the node itself.
class TreeSearches : public TreeTest {
protected:
    // Marks every text run below node as laid out, as layout would.
    static void LayOutRuns(CTreeNode* node)
    {
        // The second argument of NextInOrder keeps the walk inside the subtree of node; a null
        // node makes no pass at all.
        for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
            if (n->GetElement()->IsTextRun())
                n->GetElement()->SetLayoutFlags(LAYOUT_LAID_OUT);
    }
    // Returns the first run in document order with exactly this text. Where a text occurs twice,
    // pass a node that holds only the wanted one. A text that is not found fails the test but does
    // not stop it, and the caller gets null.
    CElement* RunNamed(CTreeNode* node, const std::string& text)
    {
        for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
            if (n->GetElement()->IsTextRun() && n->GetElement()->GetText() == text)
                return n->GetElement();
        ADD_FAILURE() << text;
        return nullptr;
    }
};

TEST_F(TreeSearches, AncestorsAndDescendantsByTagList)
{
    CElement* body = Body("TABLE(TR(TD(P(x))))");
    CTreeNode* table = body->GetTreeNode()->GetFirstChild();
    CElement* tr = table->GetFirstChild()->GetElement();
    CElement* td = tr->GetTreeNode()->GetFirstChild()->GetElement();
    // The TH is added by hand because the fixture's word list has no TH. It follows the TD in the
    // row, which the depth-first check below relies on.
    CElement* th = Add(tr, TAG_TH);
    CElement* y = Add(th, TAG_TEXT);
    CElement* x = RunNamed(table, "x");

    struct Case {
        CElement* from;
        // Must hold five codes, since the loop reads t[0] to t[4]; unused places are filled with
        // 0, which ends the list.
        std::vector<int> tags;
        CElement* want;
        const char* why;
    } ancestors[] = {
        {y, {TAG_TD, TAG_TH, 0, 0, 0}, th, "a run in a TH finds the TH"},
        {x, {TAG_TD, TAG_TH, 0, 0, 0}, td, "a run in a P in a TD finds the TD"},
        {td, {TAG_TD, 0, 0, 0, 0}, nullptr, "the element itself is left out"},
        {x, {0, TAG_TABLE, 0, 0, 0}, nullptr, "a code 0 ends the list"},
        {x, {TAG_B, TAG_I, TAG_A, TAG_UL, TAG_HTML}, body->GetParentElement(), "the fifth code counts"},
        {nullptr, {TAG_TD, 0, 0, 0, 0}, nullptr, "no element"},
    };
    for (const Case& c : ancestors) {
        const auto& t = c.tags;
        EXPECT_EQ(CPageTree::FindAncestorWithTags(c.from, t[0], t[1], t[2], t[3], t[4]), c.want) << c.why;
    }

    // The TH is named first in the list and the TD is still found: position in the tree decides,
    // not the order of the codes.
    EXPECT_EQ(CPageTree::FindDescendantWithTags(body->GetTreeNode(), TAG_TH, TAG_TD), td->GetTreeNode())
        << "depth first: the TD comes before the TH";
    EXPECT_EQ(CPageTree::FindDescendantWithTags(td->GetTreeNode(), TAG_TD), nullptr)
        << "the node is left out";
    // The table does hold a TD, so null can only come from the leading 0.
    EXPECT_EQ(CPageTree::FindDescendantWithTags(table, 0, TAG_TD), nullptr) << "a code 0 ends the list";
    // Only the fifth code occurs below the table, so finding the TH shows that the whole list is
    // read.
    EXPECT_EQ(CPageTree::FindDescendantWithTags(table, TAG_B, TAG_I, TAG_A, TAG_UL, TAG_TH),
              th->GetTreeNode());
}

TEST_F(TreeSearches, CaretAtAnEdge)
{
    CElement* body = Body("P(hello IMG())");
    CElement* run = RunNamed(body->GetTreeNode(), "hello");
    CElement* img = run->GetTreeNode()->GetNextSibling()->GetElement();
    struct Case {
        std::string text; // for the run; empty: the IMG
        int edge;
        int at;
        const char* why;
    } cases[] = {
        {"hello", 2, 5, "end of a run: its length"},
        {"hello", 1, 0, "start of a run"},
        {"café", 2, 5, "the length in bytes, past the two-byte character"},
        {"日本語", 3, 9, "any edge but 1 is the end"},
        {"", 2, 1, "after an IMG"},
        {"", 1, 0, "before an IMG"},
    };
    for (const Case& c : cases) {
        // An empty text selects the IMG, which has no text to measure: its caret is 0 before it
        // and 1 after it.
        CElement* e = c.text.empty() ? img : run;
        if (!c.text.empty())
            run->SetText(c.text);
        e->SetCaret(3, 3, 2);
        EXPECT_EQ(CPageTree::SetCaretAtEdge(e, c.edge), e);
        EXPECT_EQ(e->GetCaretColumn(), c.at) << c.why;
        EXPECT_EQ(e->GetCaretOffset(), c.at) << c.why;
        EXPECT_EQ(e->GetCaretLine(), 0) << c.why;
    }
    EXPECT_EQ(CPageTree::SetCaretAtEdge(nullptr, 1), nullptr);
}

TEST_F(TreeSearches, AlignmentCodeWithItsTexts)
{
    CElement* body = Body("P(x)");
    CElement* p = body->GetTreeNode()->GetFirstChild()->GetElement();
    // Gives code -1 something to resolve to. It must differ from LEFT, the name that unknown codes
    // get, or the last row would prove little.
    doc->SetAlignment(ALIGN_RIGHT);
    struct Case {
        int code;
        int stored;
        const char* number;
        const char* name;
    } cases[] = {
        {3, 3, "\"3\"", "CENTER"}, {2, 2, "\"2\"", "RIGHT"},
        {1, 1, "\"1\"", "LEFT"},   {7, 7, "\"7\"", "LEFT"}, // any other code is named LEFT
        {-1, 2, "\"2\"", "RIGHT"},                          // the document's current alignment
    };
    for (const Case& c : cases) {
        // The rows share one P, and each call overwrites the last. Before the -1 row it holds 7
        // and LEFT, so the 2 and RIGHT found there are newly written.
        Tree().SetElementAlignment(p, c.code);
        EXPECT_EQ(p->GetLayoutAlignment(), c.stored) << c.code;
        EXPECT_EQ(p->GetSecondAlignText(), c.number) << c.code;
        EXPECT_EQ(p->GetAlignText(), c.name) << c.code;
    }
    Tree().SetElementAlignment(nullptr, 3);

    // A tree with no document behind it: -1 has nothing to look up and leaves the text empty,
    // while an explicit 3 still works.
    CPageTree loose(nullptr, Make(TAG_P));
    CElement* alone = loose.GetRoot()->GetElement();
    loose.SetElementAlignment(alone, -1);
    EXPECT_EQ(alone->GetAlignText(), "") << "without a document there is no current alignment";
    loose.SetElementAlignment(alone, 3);
    EXPECT_EQ(alone->GetAlignText(), "CENTER");
}

TEST_F(TreeSearches, LiftingANodeCutsEveryLevelInThree)
{
    CElement* body = Body("P(B(ab cd ef)) P(gh)");
    CTreeNode* b = body->GetTreeNode();
    CElement* p = b->GetFirstChild()->GetElement();
    CElement* bold = p->GetTreeNode()->GetFirstChild()->GetElement();
    CElement* cd = RunNamed(b, "cd");

    // Each level between body and run, here B and P, is cut around "cd": "ab" goes to copies
    // placed before, "ef" to copies placed after. The P with "gh" lies off that path and stays
    // whole.
    Tree().LiftNode(b, cd->GetTreeNode());
    EXPECT_EQ(Dump(b), "P(B(ab)) P(B(cd)) P(B(ef)) P(gh)");
    CTreeNode* first = b->GetFirstChild();
    CTreeNode* third = first->GetNextSibling()->GetNextSibling();
    EXPECT_EQ(first->GetNextSibling()->GetElement(), p) << "the run stays in its own ancestors";
    EXPECT_EQ(cd->GetParentElement(), bold);
    // The outer two are new elements, not the original P, yet they carry its serial and that of
    // its B. SplitAncestorsAtCaret differs here, as its copies get new serials.
    for (CTreeNode* copy : {first, third}) {
        EXPECT_NE(copy->GetElement(), p);
        EXPECT_EQ(copy->GetElement()->GetSerial(), p->GetSerial()) << "copies keep the serial";
        EXPECT_EQ(copy->GetFirstChild()->GetElement()->GetSerial(), bold->GetSerial());
    }

    // After the first lift "cd" has no sibling at either level, so a second lift must not leave
    // empty copies around it.
    Tree().LiftNode(b, cd->GetTreeNode());
    EXPECT_EQ(Dump(b), "P(B(ab)) P(B(cd)) P(B(ef)) P(gh)") << "already alone: nothing to cut";
    // The arguments are swapped: the body is not below the run, so the tree stays as it is.
    Tree().LiftNode(cd->GetTreeNode(), b);
    EXPECT_EQ(Dump(b), "P(B(ab)) P(B(cd)) P(B(ef)) P(gh)") << "upper must be an ancestor";
}

TEST_F(TreeSearches, SplittingAncestorsAtTheCaret)
{
    struct Case {
        const char* page;
        int caretOffset;
        const char* want;
        const char* why;
    } cases[] = {
        {"P(B(ab cd ef))", 1, "P(B(ab cd)) P(B(ef))", "caret inside: what follows goes to the copies"},
        {"P(B(ab cd ef))", 0, "P(B(ab)) P(B(cd ef))", "caret at the start: what precedes goes"},
        {"P(B(ab cd))", 2, "P(B(ab cd)) P(B())", "at the end the copies start empty (a new paragraph)"},
    };
    for (const Case& c : cases) {
        // A new document for each row, since the previous split has already changed the old tree.
        doc = std::make_unique<CRazoruDoc>();
        CElement* body = Body(c.page);
        CTreeNode* b = body->GetTreeNode();
        CElement* p = b->GetFirstChild()->GetElement();
        CElement* cd = RunNamed(b, "cd");
        // The caret offset decides which side moves. In "cd", offset 0 sends the preceding "ab"
        // into copies placed before; offset 1 or 2 sends what follows into copies placed after.
        // With offset 2 and nothing following, the copies are still made, with an empty B.
        cd->SetCaret(c.caretOffset, c.caretOffset, 0);
        Tree().SplitAncestorsAtCaret(b, cd->GetTreeNode());
        EXPECT_EQ(Dump(b), c.want) << c.why;
        // Whichever side is moved out, the run with the caret keeps its original B and P, so
        // pointers to them stay valid for the caller.
        EXPECT_EQ(cd->GetParentElement()->GetParentElement(), p) << c.why;
        for (CTreeNode* n = b->GetFirstChild(); n; n = n->GetNextSibling()) {
            if (n->GetElement() != p) {
                EXPECT_NE(n->GetElement()->GetSerial(), p->GetSerial()) << "copies get serials of their own";
            }
        }
    }

    CElement* body = Body("P(B(ab))");
    Tree().SplitAncestorsAtCaret(RunNamed(body->GetTreeNode(), "ab")->GetTreeNode(), body->GetTreeNode());
    EXPECT_EQ(Dump(body->GetTreeNode()), "P(B(ab))") << "upper must be an ancestor";
}

TEST_F(TreeSearches, MovingANodeBesideAnother)
{
    CElement* body = Body("P(ab) P(cd)");
    CTreeNode* b = body->GetTreeNode();
    CTreeNode* ab = RunNamed(b, "ab")->GetTreeNode();
    CTreeNode* cd = RunNamed(b, "cd")->GetTreeNode();
    // The node leaves its old parent for the anchor's. The emptied P is not removed, which is why
    // the dump begins with "P()".
    Tree().MoveNodeBeside(ab, cd, 2);
    EXPECT_EQ(Dump(b), "P() P(ab cd)") << "where 2: before the anchor";
    // Here node and anchor already share a parent, so the move only reorders siblings, from "ab
    // cd" to "cd ab".
    Tree().MoveNodeBeside(ab, cd, 1);
    EXPECT_EQ(Dump(b), "P() P(cd ab)") << "any other: after it";
    // The root has no parent, so there is no place beside it.
    Tree().MoveNodeBeside(ab, Tree().GetRoot(), 2);
    Tree().MoveNodeBeside(nullptr, cd, 2);
    EXPECT_EQ(Dump(b), "P() P(cd ab)") << "an anchor without parent, or no node: nothing";
}

TEST_F(TreeSearches, ChildrenAndNestingInTheSameTag)
{
    CElement* body = Body("UL(LI(UL(LI(x)))) UL(LI(y)) B(z) P()");
    CTreeNode* b = body->GetTreeNode();
    // Nth counts in document order with the body as 0: outer UL 1, its LI 2, inner UL 3, inner LI
    // 4, x 5, second UL 6, its LI 7, y 8, B 9, z 10, empty P 11. Changing the outline shifts these
    // numbers.
    CElement* outerUl = Nth(b, 1)->GetElement();
    CElement* outerLi = Nth(b, 2)->GetElement();
    CElement* innerUl = Nth(b, 3)->GetElement();
    CElement* secondUl = Nth(b, 6)->GetElement();
    CElement* bold = Nth(b, 9)->GetElement();
    CElement* emptyP = Nth(b, 11)->GetElement();
    CElement* x = RunNamed(b, "x");
    CElement* z = RunNamed(b, "z");

    // The tag looked for is that of outer. From x the nearest UL is the inner one, and the search
    // must go on past it to reach the outer UL. The second UL has the right tag but is no ancestor
    // of x, so the answer there is false.
    struct Case {
        CElement* outer;
        CElement* inner;
        bool nested;
        const char* why;
    } cases[] = {
        {outerUl, innerUl, true, "a UL in a UL"},
        {outerUl, x, true, "through the inner UL to the outer one"},
        {outerLi, x, true, "through the inner LI"},
        {innerUl, x, true, "the nearest UL"},
        {secondUl, x, false, "another list"},
        {bold, z, true, "the run's own B"},
        {outerUl, outerUl, true, "inner equal to outer counts"},
        {emptyP, emptyP, false, "an outer without children never holds anything"},
        {x, x, false, "nor does a run"},
        {nullptr, x, false, "no outer"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPageTree::IsNestedInSameTag(c.outer, c.inner), c.nested) << c.why;

    // Only a direct child counts: node 1 is the outer UL under the body, node 2 the LI one level
    // further down.
    EXPECT_TRUE(CPageTree::IsChildOf(b, Nth(b, 1)));
    EXPECT_FALSE(CPageTree::IsChildOf(b, Nth(b, 2))) << "a grandchild";
    EXPECT_FALSE(CPageTree::IsChildOf(nullptr, Nth(b, 1)));
    EXPECT_FALSE(CPageTree::IsChildOf(b, nullptr));
}

TEST_F(TreeSearches, CellNodesStopAtNestedTablesAndCells)
{
    CElement* body = Body("TABLE(TR(TD(TABLE(TR(TD(x)))) TD(y)) TR(TD(DIV(TABLE(TR(TD()))))))");
    CTreeNode* table = body->GetTreeNode()->GetFirstChild();
    CElement* firstRow = table->GetFirstChild()->GetElement();
    // Appended to the first row after its two TDs, so the expected order is TD, TD, TH, then the
    // TD of the second row.
    CElement* th = Add(firstRow, TAG_TH);
    std::vector<CTreeNode*> cells;
    // The start table is entered, while a table met below it is not, even when it sits inside a
    // DIV as in the second row.
    CPageTree::CollectCellNodes(table, cells);
    CTreeNode* row1 = table->GetFirstChild();
    CTreeNode* row2 = row1->GetNextSibling();
    EXPECT_EQ(cells, (std::vector<CTreeNode*>{row1->GetFirstChild(), row1->GetFirstChild()->GetNextSibling(),
                                              th->GetTreeNode(), row2->GetFirstChild()}))
        << "the cells of both rows in order; none of the nested tables";
    // Starting from a cell does not collect that cell, and its only child is the nested table, so
    // nothing is left to find.
    std::vector<CTreeNode*> fromCell;
    CPageTree::CollectCellNodes(row1->GetFirstChild(), fromCell);
    EXPECT_TRUE(fromCell.empty()) << "the nested table inside the cell ends the search";
}

TEST_F(TreeSearches, FirstObjectEntersAParagraph)
{
    CElement* body = Body("DIV(P(ab IMG()) IMG()) P() ab");
    CTreeNode* b = body->GetTreeNode();
    // Marks the runs only; the IMG found further down is not marked here.
    LayOutRuns(b);
    CTreeNode* div = b->GetFirstChild();
    CElement* firstRun = RunNamed(div, "ab");
    EXPECT_EQ(Tree().FindFirstObject(b), firstRun) << "the DIV is skipped, the P entered";
    // The sibling after the DIV is the empty P. The "ab" that follows it lies outside the start
    // node and is not reached.
    EXPECT_EQ(Tree().FindFirstObject(div->GetNextSibling()), nullptr) << "an empty P holds none";
    // A skipped run no longer counts as an object, so the search moves on to the next node in the
    // same P. From the DIV, P is 1, the run 2 and that IMG 3; the IMG outside the P would be 4.
    firstRun->SetLayoutFlags(LAYOUT_SKIPPED);
    EXPECT_EQ(Tree().FindFirstObject(div), Nth(div, 3)->GetElement()) << "the IMG in the P";
    EXPECT_EQ(Tree().FindFirstObject(nullptr), nullptr);
}

TEST_F(TreeSearches, LineBreakingElementsAndParagraphHosts)
{
    CElement* body = Body("P() P(x) FORM() TABLE()");
    CTreeNode* b = body->GetTreeNode();
    // Positions in document order from the body: empty P 1, full P 2, its run 3, FORM 4, TABLE 5.
    CElement* emptyP = Nth(b, 1)->GetElement();
    CElement* fullP = Nth(b, 2)->GetElement();
    CElement* form = Nth(b, 4)->GetElement();
    CElement* table = Nth(b, 5)->GetElement();
    struct Case {
        CElement* element;
        // Passed as the second argument. When true, a P without content does not count as breaking
        // the line; the other rows show that a P with content is not affected.
        bool emptyP;
        bool breaking;
        const char* why;
    } cases[] = {
        {emptyP, false, true, "a P"},
        {emptyP, true, false, "an empty P with the flag"},
        {fullP, true, true, "a P with content, flag or not"},
        {form, false, false, "a FORM whose layout did not break the line"},
        {table, false, true, "a TABLE without ALIGN"},
        {nullptr, false, false, "no element"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPageTree::IsLineBreakingElement(c.element, c.emptyP), c.breaking) << c.why;
    // For a FORM the answer depends on this layout mark, not on the tag alone: the same element
    // gave false in the table above.
    form->Marks()->brokeBefore = true;
    EXPECT_TRUE(CPageTree::IsLineBreakingElement(form, false)) << "a FORM that broke the line";
    // The value is stored with its quotes. An ALIGN makes the table float beside the text, so it
    // no longer breaks the line.
    table->SetAlignText("\"left\"");
    EXPECT_FALSE(CPageTree::IsLineBreakingElement(table, false)) << "a floating TABLE";

    // Asked with the flag set to true, which shows that it takes nothing away from these tags. The
    // elements stand alone, without a tree, and each lives until the end of its statement, long
    // enough for the call.
    for (int tag : {TAG_ADDRESS, TAG_BR, TAG_DIR, TAG_H1, TAG_H6, TAG_HEAD, TAG_HR, TAG_LI, TAG_MENU, TAG_OL,
                    TAG_UL, TAG_NOTE})
        EXPECT_TRUE(CPageTree::IsLineBreakingElement(Make(tag).get(), true)) << tag;
    // The phrase elements are laid out in the line, like B.
    for (int tag : {TAG_TEXT, TAG_B, TAG_DIV, TAG_TD, TAG_TH, TAG_TR, TAG_IMG, TAG_CENTER, TAG_PRE, TAG_BODY,
                    TAG_CITE, TAG_CODE, TAG_DFN, TAG_KBD, TAG_SAMP, TAG_VAR})
        EXPECT_FALSE(CPageTree::IsLineBreakingElement(Make(tag).get(), false)) << tag;

    // Breaking the line and hosting paragraphs are separate questions: LI breaks the line but is
    // no host, while TD and TH are hosts but do not break it.
    for (int tag : {TAG_BODY, TAG_P, TAG_TD, TAG_TH})
        EXPECT_TRUE(CPageTree::IsParagraphHostTag(tag)) << tag;
    for (int tag : {TAG_DIV, TAG_LI, TAG_TR, TAG_TEXT, TAG_HTML})
        EXPECT_FALSE(CPageTree::IsParagraphHostTag(tag)) << tag;
}

} // namespace

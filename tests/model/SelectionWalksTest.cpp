// Selection walks (each selected element once), the splitting of a run at
// its selection, the mark-word bits and the deletion of marked leaves, and
// all of it on a page nested 100,000 levels deep.
#include <functional>
#include <memory>

#include "SelectionFixture.h"
#include "model/ElementFactory.h"

namespace {

// Checks the calls that go through a selection element by element and those that split, mark or
// delete along it. A walk is GetFirstSelected followed by GetNextSelected until null. Its progress
// lies in visited marks on the elements, not in an iterator, so clearing those marks starts it
// over. The view may also keep the first selected element, and that answer must not survive a
// change of the marks or the page. The helpers here mark everything below a node, write a walk as
// a line of names and grow the deep page node by node.
class SelectionWalks : public SelectionTest {
protected:
    // Selects every element below node (node itself not).
    void SelectAllBelow(CTreeNode* node)
    {
        for (CTreeNode* c = node->GetFirstChild(); c; c = c->GetNextSibling())
            Tree().SelectWholeSubtree(c);
    }
    // The names the walk returns: the first, then the next ones with
    // skipObjects as given per step (the last entry repeats).
    std::string Walk(std::vector<bool> skips)
    {
        // Entry 0 of skips belongs to the first GetNextSelected, not to GetFirstSelected: with
        // {true, false} the second element is found without entering objects, the later ones by
        // entering them. skips must not be empty, since even entry 0 would then be out of range.
        std::string out;
        size_t step = 0;
        for (CElement* e = Tree().GetFirstSelected(&view, false); e;
             e = Tree().GetNextSelected(&view, skips[std::min(step++, skips.size() - 1)]))
            out += (out.empty() ? "" : " ") + Name(e);
        return out;
    }
    CElement* AddUnder(CTreeNode* parent, int tag, const std::string& text = "")
    {
        // The new node becomes the parent's last child. The tree takes the element over, and the
        // pointer returned only refers to it.
        CTreeNode* node = Tree().AppendChild(parent, CreateElementOfTag(doc.get(), tag));
        node->GetElement()->SetText(text);
        return node->GetElement();
    }
};

// The split element stays the same object and keeps the selected part. With 2 to 4 selected,
// "abcdef" shrinks to "cd", its range becomes 0 to 2, and new runs "ab" and "ef" go before and
// after it. An empty range at 3 cuts there and then covers the first part, 0 to 3. A result of 1
// does not prove a split: the forced call with the caret at 0 returns it and leaves the run whole.
TEST_F(SelectionWalks, ARunSplitsSoItsSelectionStandsAlone)
{
    struct Case {
        const char* text;
        int start, end; // selected offsets; -1: not selected
        int caret;
        bool force;
        int result;
        const char* runs;       // the paragraph afterwards
        const char* kept;       // the text the split element keeps
        ElementRange selection; // its selection afterwards (when selected)
        const char* why;
    } cases[] = {
        {"abcdef", 2, 4, 0, false, 1, "ab cd ef", "cd", {0, 0, 0, 2, 2, 0}, "six characters, 2 to 4: three runs"},
        {"abcdef", 4, 2, 0, false, 1, "ab cd ef", "cd", {0, 0, 0, 2, 2, 0}, "a reversed range is put in order"},
        {"abcdef", 0, 2, 0, false, 1, "ab cdef", "ab", {0, 0, 0, 2, 2, 0}, "at the start: the rest follows"},
        {"abcdef", 3, 6, 0, false, 1, "abc def", "def", {0, 0, 0, 3, 3, 0}, "to the end: the start goes before"},
        {"abc", 0, 3, 0, false, 0, "abc", "abc", {0, 0, 0, 3, 3, 0}, "the whole text: no split"},
        {"abcdef", 3, 3, 0, false, 1, "abc def", "abc", {0, 0, 0, 3, 3, 0},
         "an empty selection inside: split there, the first part kept"},
        {"caf\xc3\xa9 au", 3, 5, 0, false, 1, "caf \xc3\xa9  au", "\xc3\xa9", {0, 0, 0, 2, 2, 0},
         "a two-byte letter stands alone"},
        {"abcde", -1, -1, 2, true, 1, "ab cde", "ab", {}, "unselected, forced: split at the caret"},
        {"abcde", -1, -1, 0, true, 1, "abcde", "abcde", {}, "forced with the caret at 0: nothing to split"},
        {"abcde", -1, -1, 2, false, 0, "abcde", "abcde", {}, "unselected and not forced: nothing"},
    };
    for (const Case& c : cases) {
        Build(std::string("HTML\n  BODY\n    P\n      \"") + c.text + "\"\n");
        CElement* run = Find(c.text);
        if (c.start >= 0)
            run->Selection() = ElementRange{c.start, c.start, 0, c.end, c.end, 0};
        run->SetSelected(c.start >= 0);
        run->SetCaret(c.caret, c.caret, 0);
        EXPECT_EQ(Tree().SplitTextAtSelection(run->GetTreeNode(), c.force), c.result) << c.why;
        // Shape() puts one blank between names, so the two blanks before "au" in the accented case
        // are the separator and the run's own first character.
        EXPECT_EQ(Shape(Find("P")->GetTreeNode()), c.runs) << c.why;
        EXPECT_EQ(run->GetText(), c.kept) << c.why;
        if (c.start >= 0) {
            EXPECT_EQ(run->Selection(), c.selection) << c.why;
        }
        for (CElement* e : Elements(Find("P")->GetTreeNode()))
            if (e != run) {
                EXPECT_FALSE(e->IsSelected()) << c.why << ": new runs are not selected";
                EXPECT_EQ(e->GetLayoutFlags(), LAYOUT_LAID_OUT) << c.why;
                EXPECT_EQ(e->GetCaretOffset(), 0) << c.why;
            }
    }
}

// The format is set before the split, so all three runs must show it afterwards. The font slot is
// the exception: the split element goes back to -1 instead of keeping 4.
TEST_F(SelectionWalks, SplitRunsKeepTheFormatAndFreeTheFontSlot)
{
    Build("HTML\n  BODY\n    P\n      \"abcdef\"\n");
    CElement* run = Find("abcdef");
    run->Format().bold = true;
    run->Format().fontSlot = 4;
    run->SetLayoutAlignment(ALIGN_RIGHT);
    SelectText(run, 2, 4);
    ASSERT_EQ(Tree().SplitTextAtSelection(run->GetTreeNode(), false), 1);
    for (CElement* e : Elements(Find("P")->GetTreeNode())) {
        EXPECT_TRUE(e->Format().bold) << Name(e);
        EXPECT_EQ(e->GetLayoutAlignment(), ALIGN_RIGHT) << Name(e);
    }
    EXPECT_EQ(run->Format().fontSlot, -1) << "the font is looked up again";
    EXPECT_EQ(run->GetLineCount(), 0) << "the next layout rebuilds its lines";
}

// Each step returns the first selected element in page order not yet visited; it does not go on
// from a position. With {true, false} the walk gives APPLET, passes the PARAMs to reach P, and
// then goes back for PARAM#a.
TEST_F(SelectionWalks, TheWalkReturnsEachSelectedElementOnce)
{
    const char* page = "HTML\n  BODY\n    APPLET code=x\n      PARAM id=a\n      PARAM id=b\n    P\n      \"x\"\n";
    struct Case {
        std::vector<bool> skips;
        const char* walk;
        const char* why;
    } cases[] = {
        {{false}, "APPLET PARAM#a PARAM#b P x", "entering objects"},
        {{true}, "APPLET P x", "not entering objects: the APPLET's PARAMs are left out"},
        {{false, true}, "APPLET PARAM#a P x", "a walk that stopped inside an APPLET leaves it"},
        {{true, false}, "APPLET P PARAM#a PARAM#b x", "entering objects again finds what was passed"},
    };
    for (const Case& c : cases) {
        Build(page);
        SelectAllBelow(Body());
        EXPECT_EQ(Walk(c.skips), c.walk) << c.why;
    }
}

TEST_F(SelectionWalks, ARunWithAnEmptySelectionIsDeselectedNotReturned)
{
    Build("HTML\n  BODY\n    P\n      \"ab\"\n      \"cd\"\n");
    SelectText(Find("ab"), 1, 1);
    SelectText(Find("cd"), 0, 2);
    // The walk is not read-only: on meeting "ab", marked with the empty range 1 to 1, it takes the
    // mark away, which the next check reads.
    EXPECT_EQ(Walk({false}), "cd");
    EXPECT_FALSE(Find("ab")->IsSelected());
}

TEST_F(SelectionWalks, AWalkRestartsWhenTheVisitedMarksAreCleared)
{
    Build("HTML\n  BODY\n    P\n      \"a\"\n      \"b\"\n      \"c\"\n");
    SelectAllBelow(Find("P")->GetTreeNode());
    EXPECT_EQ(Tree().GetFirstSelected(&view, false), Find("a"));
    EXPECT_EQ(Tree().GetNextSelected(&view, false), Find("b"));
    CPageTree::ClearVisitedMarks(Tree().GetRoot()); // as a hit test does
    EXPECT_EQ(Tree().GetNextSelected(&view, false), Find("a")) << "the walk starts again";
    EXPECT_EQ(Tree().GetNextSelected(&view, false), Find("b"));

    // The element the walk stands on is deleted: it goes on after it.
    Tree().DeleteNode(NodeOf("b"), nullptr);
    // "a" still carries its visited mark, so the search passes it and reaches "c" without needing
    // the deleted element.
    EXPECT_EQ(Tree().GetNextSelected(&view, false), Find("c"));
    EXPECT_EQ(Tree().GetNextSelected(&view, false), nullptr);
}

// The text walk passes the selected IMG and returns runs only. The reversed range 2 to 0 is read
// as 0 to 2, which gives "xy".
TEST_F(SelectionWalks, TextWalksGiveTheSelectedCharacters)
{
    Build("HTML\n  BODY\n    P\n      \"abcdef\"\n      IMG\n      \"xyz\"\n      \"none\"\n");
    SelectText(Find("abcdef"), 1, 3);
    Find("IMG")->SelectWhole(1);
    SelectText(Find("xyz"), 2, 0); // reversed
    std::string text;
    EXPECT_EQ(Tree().GetFirstSelectedText(&view, text), Find("abcdef"));
    EXPECT_EQ(text, "bc");
    EXPECT_EQ(Tree().FindSelectedText(&view, text), Find("xyz"));
    EXPECT_EQ(text, "xy");
    EXPECT_EQ(Tree().FindSelectedText(&view, text), nullptr);

    Tree().ClearSelectionFlags(Body(), true);
    EXPECT_EQ(Tree().GetFirstSelectedText(&view, text), nullptr) << "nothing selected";
}

TEST_F(SelectionWalks, TheCachedFirstSelectedFollowsEveryChange)
{
    // Each case asks for the first selected element (which the view keeps),
    // changes the page or its marks without telling the view, and asks
    // again, with and without the cache: both answers must be the new one.
    std::unique_ptr<CElement> loose;                 // a selected B not yet in the page
    // Keeps the removed run alive until both questions have been asked; it is cleared before the
    // next page is built.
    std::vector<std::unique_ptr<CElement>> takenOut; // elements FreeNodes gave back
    struct Case {
        const char* why;
        std::function<void()> select; // the selection before the change
        std::function<void()> change;
        const char* first; // the answer after the change; "" for none
    } cases[] = {
        {"nothing selected, then a run marked", [] {}, [this] { SelectText(Find("gh"), 0, 1); }, "gh"},
        {"the first run unmarked", [this] { SelectText(Find("abcdef"), 2, 4); },
         [this] { Find("abcdef")->SetSelected(false); }, ""},
        {"the first run's range emptied", [this] { SelectText(Find("abcdef"), 2, 4); },
         [this] { Find("abcdef")->Selection().endOffset = 2; }, ""},
        {"a run before the first one selected whole", [this] { SelectText(Find("gh"), 0, 1); },
         [this] { Find("abcdef")->SelectWhole(1); }, "abcdef"},
        {"the first selected run taken out of the page",
         [this] {
             SelectText(Find("abcdef"), 2, 4);
             SelectText(Find("gh"), 0, 1);
         },
         [&] { takenOut = Tree().FreeNodes(NodeOf("abcdef")); }, "gh"},
        {"a selected element put in before",
         [&] {
             SelectText(Find("gh"), 0, 1);
             loose = CreateElementOfTag(doc.get(), TAG_B);
             // Marked before the first question is asked, so it is the insertion alone, not a
             // change of marks, that must make the kept answer out of date.
             loose->SetSelected(true);
         },
         [&] { Tree().InsertBefore(std::move(loose), NodeOf("abcdef")); }, "B"},
        {"the selected runs moved round",
         [this] {
             // Both runs stay marked and only their order changes: "gh" is moved before "abcdef"
             // and becomes the first.
             SelectText(Find("abcdef"), 2, 4);
             SelectText(Find("gh"), 0, 1);
         },
         [this] { Tree().MoveNodes(NodeOf("P"), NodeOf("gh"), NodeOf("gh"), NodeOf("abcdef"), false); }, "gh"},
    };
    for (const Case& c : cases) {
        Build("HTML\n  BODY\n    P\n      \"abcdef\"\n      \"gh\"\n");
        c.select();
        Tree().GetFirstSelected(&view, true);
        // Holds for the first row too, where nothing is selected. "None" is kept as a valid
        // answer, so the flag, not a null pointer, tells whether the view has one.
        ASSERT_TRUE(view.m_caret.m_bFirstSelectedValid) << c.why;
        c.change();
        // The cached question comes first, before a fresh search could renew what the view keeps
        // and hide an outdated answer.
        for (bool useCache : {true, false}) {
            CElement* first = Tree().GetFirstSelected(&view, useCache);
            EXPECT_EQ(first ? Name(first) : "", c.first) << c.why << (useCache ? ", cached" : "");
        }
        takenOut.clear();
    }

    // Nothing changed: the kept answer stands, and a walk goes on from it.
    Build("HTML\n  BODY\n    P\n      \"abcdef\"\n      \"gh\"\n");
    SelectText(Find("abcdef"), 2, 4);
    SelectText(Find("gh"), 0, 1);
    EXPECT_EQ(Walk({false}), "abcdef gh");
    // Read after one full walk. The second walk sets visited marks again and the counter still
    // stands, so visiting does not count as a change of the selection.
    const unsigned long changes = CElement::SelectionChanges();
    EXPECT_EQ(Walk({false}), "abcdef gh");
    EXPECT_EQ(CElement::SelectionChanges(), changes) << "asking again changed nothing";

    // Invalidating drops the cache and isolates every selected part.
    Build("HTML\n  BODY\n    P\n      \"abcdef\"\n      \"gh\"\n");
    SelectText(Find("abcdef"), 2, 4);
    SelectText(Find("gh"), 0, 1);
    Tree().GetFirstSelected(&view, true);
    // This changes the page as well as the view: "abcdef" with 2 to 4 selected becomes three runs
    // and "gh" with 0 to 1 becomes two. Code that steps through siblings must expect new nodes
    // afterwards.
    Tree().InvalidateSelectionCache(&view);
    EXPECT_FALSE(view.m_caret.m_bFirstSelectedValid);
    EXPECT_EQ(view.m_caret.m_pFirstSelected, nullptr);
    EXPECT_EQ(Shape(Find("P")->GetTreeNode()), "ab cd ef g h");
}

TEST_F(SelectionWalks, SelectingASubtreeCanClearTheRestFirst)
{
    Build("HTML\n  BODY\n    P\n      \"a\"\n    P id=two\n      \"b\"\n");
    Find("a")->SetSelected(true);
    // Set by hand, so that the last check can show that selecting a subtree drops the kept answer.
    view.m_caret.m_bFirstSelectedValid = true;
    Tree().SelectNodeSubtree(&view, NodeOf("P#two"), false);
    EXPECT_EQ(SelectedNames(), "a P#two b");
    Tree().SelectNodeSubtree(&view, NodeOf("P#two"), true);
    EXPECT_EQ(SelectedNames(), "P#two b");
    EXPECT_FALSE(view.m_caret.m_bFirstSelectedValid);
}

// The two tests treat runs differently from other elements. A run counts by its range, so a marked
// "cd" with 1 to 1 is no selection, and one with 0 to 1 is not full; a B counts by its mark alone.
TEST_F(SelectionWalks, SubtreeTests)
{
    Build("HTML\n  BODY\n    P\n      \"ab\"\n      B\n        \"cd\"\n");
    CTreeNode* p = NodeOf("P");
    EXPECT_FALSE(CPageTree::HasSelectionBelow(p));
    SelectText(Find("cd"), 1, 1);
    EXPECT_FALSE(CPageTree::HasSelectionBelow(p)) << "an empty text selection does not count";
    Find("B")->SetSelected(true);
    EXPECT_TRUE(CPageTree::HasSelectionBelow(p));
    EXPECT_FALSE(CPageTree::IsSubtreeFullySelected(p));
    SelectText(Find("ab"), 0, 2);
    SelectText(Find("cd"), 0, 2);
    EXPECT_TRUE(CPageTree::IsSubtreeFullySelected(p)) << "the paragraph's own mark is not looked at";
    SelectText(Find("cd"), 0, 1);
    EXPECT_FALSE(CPageTree::IsSubtreeFullySelected(p)) << "a run selected in part";
}

// The bit does not simply follow the selection. TABLE, TR and TD are selected but get none,
// because the table's text is selected only in part, while "cd" itself gets one. P#two is not
// selected and gets one through its INPUT.
TEST_F(SelectionWalks, MarkBitsFlagSelectedElements)
{
    Build("HTML\n  BODY\n    P\n      \"ab\"\n"
          "    TABLE\n      TR\n        TD\n          \"cd\"\n"
          "    P id=two\n      INPUT type=TEXT\n");
    for (const char* name : {"P", "TABLE", "TR", "TD", "INPUT"})
        Find(name)->SetSelected(true);
    SelectText(Find("ab"), 0, 2);
    SelectText(Find("cd"), 0, 1);
    Tree().MarkSelectedElements(Body(), 2);
    auto marked = [&](int bit) {
        std::string out;
        for (CElement* e : Elements(Body()))
            if (e->GetMarkWord() & bit)
                out += (out.empty() ? "" : " ") + Name(e);
        return out;
    };
    EXPECT_EQ(marked(2), "P ab cd P#two INPUT")
        << "a table in part gets no bit; a field's parent gets one with it";
    // Bit 4 goes to every element below the BODY, selected or not, so the last check can show that
    // clearing bit 2 touches no other bit.
    Tree().SetMarkBits(Body(), 4, 0);
    CPageTree::ClearMarkBits(Body(), 2);
    EXPECT_EQ(marked(2), "");
    EXPECT_EQ(marked(4), "P ab TABLE TR TD cd P#two INPUT") << "other bits stay";
}

// The mark picks the leaf and the selected range decides what happens to it: 0 to 3 of "abc"
// removes the run, 2 to 4 of "abcdef" leaves "abef". A paragraph emptied this way stays unless it
// is marked too.
TEST_F(SelectionWalks, MarkedLeavesAreDeletedOrCut)
{
    struct Case {
        const char* page;
        std::vector<const char*> marked;
        int selectFrom, selectTo; // of the run
        const char* left;
        const char* why;
    } cases[] = {
        {"HTML\n  BODY\n    P\n      \"abc\"\n", {"abc"}, 0, 3, "P", "a marked, wholly selected run goes"},
        {"HTML\n  BODY\n    P\n      \"abc\"\n", {"abc", "P"}, 0, 3, "", "its paragraph goes with it when marked"},
        {"HTML\n  BODY\n    P\n      \"abcdef\"\n", {"abcdef"}, 2, 4, "P(abef)",
         "a run selected in part loses its selected characters"},
        {"HTML\n  BODY\n    P\n      \"abc\"\n      \"def\"\n", {"abc"}, 0, 3, "P(def)",
         "unmarked leaves stay"},
    };
    for (const Case& c : cases) {
        Build(c.page);
        CElement* run = Elements(NodeOf("P")).front();
        SelectText(run, c.selectFrom, c.selectTo);
        // Bit 1 is the one the deletion is asked for; bit 8 lies outside that mask and must not be
        // touched.
        for (const char* name : c.marked)
            Find(name)->SetMarkWord(1 | 8);
        Tree().DeleteMarkedLeaves(NodeOf("P"), 1);
        EXPECT_EQ(Shape(Body()), c.left) << c.why;
    }
    Build("HTML\n  BODY\n    P\n      \"abcdef\"\n");
    CElement* run = Find("abcdef");
    SelectText(run, 2, 4);
    run->SetMarkWord(1 | 8);
    Tree().DeleteMarkedLeaves(NodeOf("P"), 1);
    // After the cut the range covers all that is left, the four characters of "abef", and does not
    // shrink to an empty one at 2.
    EXPECT_EQ(run->Selection().startOffset, 0);
    EXPECT_EQ(run->Selection().endOffset, 4);
    EXPECT_EQ(run->GetMarkWord(), 8) << "only the mask's bits are cleared";
}

// A page nested 100,000 levels deep: DIV > (run, DIV > (run, DIV ...)),
// with a run before it and wrappers nested as deep after it.
TEST_F(SelectionWalks, DeepPagesAreSelectedWalkedAndClearedWithoutDeepStacks)
{
    // A call that used itself once per level would need 100,000 stack frames here, so the tree
    // calls below must get by without such recursion.
    constexpr int kDepth = 100000;
    Build("HTML\n  BODY\n    \"top\"\n");
    CTreeNode* at = Body();
    CElement* bottom = nullptr;
    // Each round adds a DIV to the last one and a run to the new DIV. With the run "top" that
    // makes 2 * kDepth + 1 elements, of which kDepth + 1 are runs.
    for (int i = 0; i < kDepth; ++i) {
        at = AddUnder(at, TAG_DIV)->GetTreeNode();
        bottom = AddUnder(at, TAG_TEXT, "r");
    }
    SelectAllBelow(Body());
    auto count = [&](bool skip) {
        int n = 0;
        for (CElement* e = Tree().GetFirstSelected(&view, false); e; e = Tree().GetNextSelected(&view, skip))
            ++n;
        return n;
    };
    EXPECT_EQ(count(false), 2 * kDepth + 1);
    EXPECT_TRUE(CPageTree::IsSubtreeFullySelected(Body()));
    int runs = 0;
    std::string text;
    for (CElement* e = Tree().GetFirstSelectedText(&view, text); e; e = Tree().FindSelectedText(&view, text))
        ++runs;
    EXPECT_EQ(runs, kDepth + 1);

    Tree().ClearSelectionFlags(Body(), true);
    EXPECT_FALSE(CPageTree::HasSelectionBelow(Body()));
    EXPECT_EQ(Tree().GetFirstSelected(&view, false), nullptr);

    // From the top run to the deepest one: every DIV and every run but the
    // two ends.
    Tree().SelectBetween(NodeOf("top"), bottom->GetTreeNode());
    // All 100,000 DIVs, the one around the bottom run included, and 99,999 of their runs. Skipping
    // objects changes nothing, as a DIV is not one; the count after the restore enters them and is
    // the same.
    EXPECT_EQ(count(true), 2 * kDepth - 1);
    Tree().SaveSelection(Body());
    Tree().RestoreSavedSelection(Body());
    EXPECT_EQ(count(false), 2 * kDepth - 1);
    Tree().UnselectWholeSubtree(Body());
    EXPECT_EQ(count(false), 0);

    // Inline wrappers as deep: the leaves on either side are found.
    CTreeNode* p = AddUnder(Body(), TAG_P)->GetTreeNode();
    CElement* before = AddUnder(p, TAG_TEXT, "x");
    CTreeNode* wrapper = p;
    for (int i = 0; i < kDepth; ++i)
        wrapper = AddUnder(wrapper, i % 2 ? TAG_B : TAG_FONT)->GetTreeNode();
    CElement* deep = AddUnder(wrapper, TAG_TEXT, "deep");
    EXPECT_EQ(CPageTree::NextInlineLeaf(before->GetTreeNode(), false), deep->GetTreeNode());
    EXPECT_EQ(CPageTree::PrevInlineLeaf(deep->GetTreeNode()), before->GetTreeNode());
    EXPECT_EQ(CPageTree::DeepestLastChild(p), deep->GetTreeNode());

    // Their only text cut away, the selected wrappers all go.
    deep->SetText("");
    p->GetElement()->SetSelected(true);
    // Starts at the outermost wrapper, the sibling after "x", so "x" stays unselected and keeps
    // the paragraph from becoming empty.
    Tree().SelectWholeSubtree(before->GetTreeNode()->GetNextSibling());
    // A wrapper is empty only once the one inside it is gone, so the removal has to work from the
    // innermost outwards through all the levels. deep and wrapper must not be used after this
    // call; the checks use only p and before, which stay.
    Tree().DeleteEmptiedSelection(p, &view);
    EXPECT_EQ(p->GetFirstChild(), before->GetTreeNode());
    EXPECT_EQ(before->GetTreeNode()->GetNextSibling(), nullptr);
    EXPECT_FALSE(p->GetElement()->IsSelected());
}

} // namespace

// Selection marks: saving and restoring a selection, word selection on a
// double click (also across touching runs), what SelectBetween marks,
// objects widened to their whole subtree, paragraph and list marks, and
// the removal of what a cut left empty.
#include "SelectionFixture.h"

namespace {

using SelectionMarks = SelectionTest;

// Checks calls on the page tree that set, move or use up selection marks, by comparing the
// elements left marked, and for runs the marked range, with what each case lists. The marks live
// in the elements, so the tables that set them build the page anew for each row. SelectedNames()
// reads the marks alone and tells nothing of how much of a run is selected; where that matters,
// the range is compared as well. Word selection also needs a laid-out page, since runs are joined
// by their touching boxes.
TEST_F(SelectionMarks, SaveAndRestoreGiveBackTheSameMarksAndRanges)
{
    Build("HTML\n  BODY\n    P\n      \"first run\"\n    HR\n    P\n      \"second\"\n");
    CElement* first = Find("first run");
    CElement* rule = Find("HR");
    CElement* second = Find("second");
    SelectText(first, 2, 7);
    rule->SelectWhole(1);
    const ElementRange firstRange = first->Selection();

    Tree().SaveSelection(Body());
    EXPECT_EQ(SelectedNames(), "") << "saving puts the marks aside";
    SelectText(second, 0, 3); // selected after the save
    // Overwrites the live range while the saved one waits, so the check after the restore passes
    // only if the save kept its own copy of 2 to 7.
    first->Selection() = ElementRange{0, 0, 0, 1, 1, 0};

    Tree().RestoreSavedSelection(Body());
    EXPECT_EQ(SelectedNames(), "first run HR") << "the one selected after the save ends unselected";
    EXPECT_EQ(first->Selection(), firstRange) << "the saved range comes back";
    EXPECT_EQ(rule->Selection(), (ElementRange{0, 0, 0, 1, 1, 0}));
    EXPECT_FALSE(first->IsSavedSelected());

    // The first restore used the saved marks up, so the same call now unmarks the two elements it
    // had just marked.
    Tree().RestoreSavedSelection(Body());
    EXPECT_EQ(SelectedNames(), "") << "a second restore finds nothing saved and clears every mark";
}

// Columns and offsets count UTF-8 bytes, not letters. The accented word has three one-byte letters
// and one of two bytes, so it ends at 5; three letters of three bytes each end at 9, and column 3
// there is the start of the second letter.
TEST_F(SelectionMarks, DoubleClickSelectsTheBlankDelimitedWord)
{
    struct Case {
        const char* text;
        int column; // the caret column clicked on
        int start;
        int end;
        const char* why;
    } cases[] = {
        {"abc def", 4, 4, 7, "the fifth character: the last three letters"},
        {"abc def", 3, 4, 7, "the blank: the word after it"},
        {"abc def", 1, 0, 3, "inside the first word"},
        {"abc def", 7, 4, 7, "at the end: the word before"},
        {"caf\xc3\xa9 au lait", 2, 0, 5, "a word with a two-byte letter is taken whole"},
        {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e abc", 3, 0, 9, "three-byte letters count by their bytes"},
    };
    for (const Case& c : cases) {
        Build(std::string("HTML\n  BODY\n    P\n      \"") + c.text + "\"\n");
        LayOut(600);
        CElement* run = Find(c.text);
        ASSERT_NE(run, nullptr);
        run->SetCaret(c.column, c.column, 0);
        Tree().SelectWordInText(run, &view);
        EXPECT_TRUE(run->IsSelected()) << c.why;
        EXPECT_EQ(run->Selection(), (ElementRange{c.start, c.start, 0, c.end, c.end, 0})) << c.why;
    }
}

// The border between two elements does not end a word. Each run gets its own range for its part of
// the word.
TEST_F(SelectionMarks, AWordGoesOnAcrossTouchingRuns)
{
    // "ab" bold and "cd" plain touch: one word; "ef" follows a blank.
    Build("HTML\n  BODY\n    P\n      B\n        \"ab\"\n      \"cd ef\"\n");
    LayOut(600);
    CElement* bold = Find("ab");
    CElement* plain = Find("cd ef");
    ASSERT_EQ(bold->GetLineRect(&view, 0, false).right, plain->GetLineRect(&view, 0, false).left)
        << "the boxes touch";

    plain->SetCaret(1, 1, 0);
    Tree().SelectWordInText(plain, &view);
    // SelectedNames() joins names with a blank, so this means two runs, "ab" and "cd ef". That the
    // second is marked only up to its blank shows in its range, 0 to 2.
    EXPECT_EQ(SelectedNames(), "ab cd ef") << "clicked in the plain half, the bold half joins";
    EXPECT_EQ(bold->Selection(), (ElementRange{0, 0, 0, 2, 2, 0}));
    EXPECT_EQ(plain->Selection(), (ElementRange{0, 0, 0, 2, 2, 0}));

    // Without this the marks of the first click would still be set, and the next check would pass
    // even if the call did nothing.
    Tree().ClearSelectionFlags(Body(), true);
    bold->SetCaret(0, 0, 0);
    Tree().SelectWordInText(bold, &view);
    EXPECT_EQ(SelectedNames(), "ab cd ef") << "clicked in the bold half, the plain half joins";
    EXPECT_EQ(plain->Selection(), (ElementRange{0, 0, 0, 2, 2, 0})) << "up to its first blank";

    Tree().ClearSelectionFlags(Body(), true);
    // Offset 4 lies in "ef", which starts at 3, after the blank. The word does not reach the start
    // of its run, so "ab" stays unmarked.
    plain->SetCaret(4, 4, 0);
    Tree().SelectWordInText(plain, &view);
    EXPECT_EQ(SelectedNames(), "cd ef") << "a word after a blank stays in its run";
    EXPECT_EQ(plain->Selection(), (ElementRange{3, 3, 0, 5, 5, 0}));
}

// The caret stands at the very start of "cd", from where a word goes on into a touching run, so
// only the IMG keeps "ab" out.
TEST_F(SelectionMarks, AnObjectBetweenRunsEndsTheWord)
{
    // The IMG between the runs is no text: the word stops at it.
    Build("HTML\n  BODY\n    P\n      \"ab\"\n      IMG width=20 height=10\n      \"cd\"\n");
    LayOut(600);
    Find("cd")->SetCaret(0, 0, 0);
    Tree().SelectWordInText(Find("cd"), &view);
    EXPECT_EQ(SelectedNames(), "cd");
}

TEST_F(SelectionMarks, SelectBetweenMarksWhatLiesStrictlyBetween)
{
    const char* page = "HTML\n  BODY\n"
                       "    P id=one\n      \"a\"\n      B\n        \"b\"\n      \"c\"\n"
                       "    HR\n"
                       "    P id=two\n      \"d\"\n      I\n        \"e\"\n        \"f\"\n";
    struct Case {
        const char* first;
        const char* last;
        const char* selected;
        const char* why;
    } cases[] = {
        {"a", "e", "B b c HR P#two d I",
         "runs in different paragraphs: the second paragraph and all between, not the first"},
        {"b", "f", "c HR P#two d I e", "from inside a B: its paragraph's rest, not the B"},
        {"a", "c", "B b", "siblings: what lies between them"},
        {"P#one", "b", "a", "an ancestor: what comes before the end inside it"},
        {"P#one", "P#two", "HR", "two paragraphs: the rule between"},
    };
    for (const Case& c : cases) {
        Build(page);
        Tree().SelectBetween(NodeOf(c.first), NodeOf(c.last));
        EXPECT_EQ(SelectedNames(), c.selected) << c.why;
    }
}

// An OPTION marks its SELECT and the other OPTION but not their texts, while a SELECT marks the
// texts too. The FORM around them stays unmarked in both cases.
TEST_F(SelectionMarks, ObjectsWidenToTheirWholeSubtree)
{
    const char* page = "HTML\n  BODY\n"
                       "    FORM\n      SELECT\n        OPTION id=o1\n          \"one\"\n"
                       "        OPTION id=o2\n          \"two\"\n"
                       "    APPLET code=x\n      PARAM name=a\n      PARAM name=b\n";
    struct Case {
        const char* picked;
        const char* selected;
        const char* why;
    } cases[] = {
        {"OPTION#o2", "SELECT OPTION#o1 OPTION#o2", "an OPTION selects its SELECT and every option"},
        {"SELECT", "SELECT OPTION#o1 one OPTION#o2 two", "a SELECT takes its whole subtree"},
        {"APPLET", "APPLET PARAM PARAM", "an APPLET takes its parameters"},
        {"PARAM", "PARAM", "a PARAM alone is no object"},
    };
    for (const Case& c : cases) {
        Build(page);
        CElement* picked = Find(c.picked);
        picked->SetSelected(true);
        Tree().ExtendSelectionToObject(picked);
        EXPECT_EQ(SelectedNames(), c.selected) << c.why;
    }
    Build(page);
    Tree().ExtendSelectionToObject(Find("SELECT"));
    EXPECT_EQ(SelectedNames(), "") << "an unselected object is left alone";
}

// With the first end selected the mark goes to P#one, unless the second paragraph is selected to
// its last run. With only the second end selected it goes to P#two.
TEST_F(SelectionMarks, ParagraphMarksFollowTheEndsOfASelection)
{
    const char* page = "HTML\n  BODY\n    P id=one\n      \"ab\"\n    P id=two\n      \"cd\"\n      \"ef\"\n";
    struct Case {
        int firstFrom, firstTo; // "ab" selected from..to; -1: not selected
        int secondFrom, secondTo; // "cd"
        bool efSelected;
        const char* marked; // of the two paragraphs
        const char* why;
    } cases[] = {
        {0, 2, 0, 1, false, "P#one", "both ends selected, the second paragraph only in part"},
        {0, 2, 0, 2, true, "", "both ends selected, the second paragraph wholly: unchanged"},
        {0, 2, -1, -1, false, "P#one", "only the first end selected"},
        {-1, -1, 0, 2, false, "P#two", "only the second end selected, nothing in the first"},
        {-1, -1, -1, -1, false, "", "neither end selected"},
    };
    for (const Case& c : cases) {
        Build(page);
        if (c.firstFrom >= 0)
            SelectText(Find("ab"), c.firstFrom, c.firstTo);
        if (c.secondFrom >= 0)
            SelectText(Find("cd"), c.secondFrom, c.secondTo);
        if (c.efSelected)
            SelectText(Find("ef"), 0, 2);
        Tree().UpdateParagraphSelection(Find("ab"), Find("cd"));
        std::string marked;
        for (const char* p : {"P#one", "P#two"})
            if (Find(p)->IsSelected())
                marked += (marked.empty() ? "" : " ") + std::string(p);
        EXPECT_EQ(marked, c.marked) << c.why;
    }
    // Only the second end selected, with text of the first paragraph's
    // subtree selected too: the first paragraph is marked.
    Build("HTML\n  BODY\n    P id=one\n      B\n        \"ab\"\n    P id=two\n      \"cd\"\n");
    SelectText(Find("ab"), 0, 1);
    SelectText(Find("cd"), 0, 2);
    // B carries no mark itself, so only the second end counts as selected, as in the fourth row.
    // There P#two was marked; here the selected text under P#one moves the mark to P#one.
    Tree().UpdateParagraphSelection(Find("B"), Find("cd"));
    EXPECT_TRUE(Find("P#one")->IsSelected());
    EXPECT_FALSE(Find("P#two")->IsSelected());
}

// Each end adds its LI and the list around it, but not the run itself or an item in between: from
// "a" to "c", LI#b stays unmarked. An end outside a list adds nothing.
TEST_F(SelectionMarks, ListsAroundTheEndsAreMarked)
{
    const char* page = "HTML\n  BODY\n"
                       "    UL\n      LI id=a\n        \"a\"\n      LI id=b\n        \"b\"\n"
                       "    OL\n      LI id=c\n        \"c\"\n"
                       "    P\n      \"p\"\n      \"q\"\n";
    struct Case {
        const char* first;
        const char* second;
        const char* selected;
    } cases[] = {
        {"a", "c", "UL LI#a OL LI#c"},
        {"a", "b", "UL LI#a LI#b"},
        {"a", "a", ""},
        {"p", "q", ""},
        {"b", "p", "UL LI#b"},
    };
    for (const Case& c : cases) {
        Build(page);
        Tree().SelectEnclosingLists(Find(c.first), Find(c.second));
        EXPECT_EQ(SelectedNames(), c.selected) << c.first << " to " << c.second;
    }
}

TEST_F(SelectionMarks, WhatACutLeftEmptyIsRemoved)
{
    struct Case {
        const char* page;
        const char* left; // the BODY's shape afterwards
        const char* why;
    } cases[] = {
        {"HTML\n  BODY\n    P\n      \"\"\n    P\n      \"kept\"\n", "P(kept)",
         "the emptied run and its paragraph disappear"},
        {"HTML\n  BODY\n    P\n      \"\"\n      IMG\n    P\n      \"kept\"\n", "P(IMG) P(kept)",
         "a paragraph that still holds an image stays"},
        {"HTML\n  BODY\n    P\n      B\n        \"\"\n      \"x\"\n", "P(x)",
         "an emptied, selected B goes too; the unselected run stays"},
    };
    for (const Case& c : cases) {
        Build(c.page);
        CElement* p = Find("P");
        p->SelectWhole(1);
        // This also marks a B, which has no text of its own. An IMG has none either but was not
        // emptied, so it is left out by its tag.
        for (CElement* e : Elements(p->GetTreeNode()))
            if (e->GetText().empty() && e->GetTagCode() != TAG_IMG)
                e->SelectWhole(1);
        // The call may delete p itself, as in the first row, so the checks after it start from
        // Body() and do not use p.
        Tree().DeleteEmptiedSelection(p->GetTreeNode(), &view);
        EXPECT_EQ(Shape(Body()), c.left) << c.why;
        for (CElement* e : Elements(Body()))
            EXPECT_FALSE(e->IsSelected()) << c.why << ": " << Name(e) << " loses its mark";
    }
}

// From "b" the next leaf is "c", past the U that holds nothing. The two directions end
// differently: after the last leaf there is no next one, but before the first the step back gives
// the paragraph's own node, so a caller going back must expect a node that is no run.
TEST_F(SelectionMarks, InlineLeavesStepThroughWrappersWithinTheBlock)
{
    Build("HTML\n  BODY\n    P\n      \"a\"\n      B\n        I\n          \"b\"\n      U\n      \"c\"\n"
          "    P\n      \"d\"\n");
    struct Case {
        const char* from;
        const char* next; // "" for none
        const char* prev;
    } cases[] = {
        {"a", "b", "P"},
        {"b", "c", "a"},
        {"c", "", "b"},
        {"d", "", "P"},
    };
    for (const Case& c : cases) {
        CTreeNode* next = CPageTree::NextInlineLeaf(NodeOf(c.from), false);
        CTreeNode* prev = CPageTree::PrevInlineLeaf(NodeOf(c.from));
        EXPECT_EQ(next ? Name(next->GetElement()) : "", c.next) << "after " << c.from;
        EXPECT_EQ(prev ? Name(prev->GetElement()) : "", c.prev) << "before " << c.from;
    }
}

} // namespace

// The inline elements around a run made to express its format, the colours
// a run inherits, the link at the caret's edge and the join of two list
// items.
#include "NormalizeFixture.h"

#include <functional>
#include <string>

#include "elements/PhraseElements.h"
#include "util/AppHoldings.h"
#include "util/HtmlColor.h"

namespace {

// The format tests change a run's format fields by hand, call one tree operation and compare the
// written BODY with the expected HTML. A run's look is recorded twice, in its Format() fields and
// in the elements around it, and the sync calls bring the elements in line with the fields. A page
// therefore has to begin with both in agreement, which Page() sees to for described trees; the
// later tests take pages through Read() instead. The operations rebuild parts of the tree, so
// every table case starts from a new page and looks its elements up again.
class FormatSyncTest : public NormalizeTest {
protected:
    // Describes a page and gives its runs the look layout would give them
    // (the bold field below a B), so that the page starts in line with its
    // runs' formats.
    void Page(const std::string& tree)
    {
        Describe(tree);
        // The tag list ends with 0, so another tag has to go before it.
        static constexpr int kBold[] = {TAG_B, 0};
        for (CElement* e : Elements(Body())) {
            if (!e->IsTextRun())
                continue;
            // The colours layout gives a run of the page's default look.
            e->Format().backColor = Tree()->InheritedBackgroundColor(Body());
            e->Format().textColor = Tree()->InheritedTextColor(Body());
            // The bold field must match the B in the description. If it stayed unset, the sync
            // would take an untouched run out of its B, and the case where a bold run gains
            // nothing would fail.
            if (e->FindEnclosing(kBold, false))
                e->Format().bold = true;
        }
    }
};

TEST_F(FormatSyncTest, WrappersFollowTheRunsFormat)
{
    // The change is applied to the run's fields after the page is built, and sizeFlag goes
    // straight to the sync. With the flag off, "xy" at size 5 gets no BIG, while the single
    // character "x" at size 4 still gets one.
    struct Case {
        const char* tree;
        std::function<void(TextFormat&)> change;
        bool sizeFlag;
        const char* expected;
        int resultTag; // 0: none
        const char* why;
    };
    const char* plain = "HTML\n  BODY\n    P\n      \"x\"\n";
    const char* inB = "HTML\n  BODY\n    P\n      B\n        \"a\"\n        \"x\"\n        \"c\"\n";
    const char* inH1 = "HTML\n  BODY\n    H1\n      \"x\"\n";
    // The size cases count steps from the size the surroundings give. In a P that is 3, so 5 needs
    // two BIG and 1 needs two SMALL; in an H1 it is 3 + 3 = 6, so the same 5 needs one SMALL. Size
    // 15 is 12 steps away and gets no wrapper at all.
    const Case cases[] = {
        {inB, [](TextFormat&) {}, false, "<body><p><b>axc</b></p></body>", 0, "a bold run inside B gains nothing"},
        {inB, [](TextFormat& f) { f.bold = false; }, false, "<body><p><b>a</b>x<b>c</b></p></body>", 0,
         "a run that is no longer bold leaves the B; its neighbours keep theirs"},
        {plain, [](TextFormat& f) { f.bold = f.italic = true; }, false, "<body><p><b><i>x</i></b></p></body>",
         TAG_B, "bold and italic: B around I, B answered"},
        {plain, [](TextFormat& f) { f.underline = f.emphasis = true; }, false,
         "<body><p><u><em>x</em></u></p></body>", TAG_U, "in the fixed order"},
        {plain, [](TextFormat& f) { f.size = 5; }, true, "<body><p><big><big>x</big></big></p></body>", 0,
         "size 5 over base 3: two BIG"},
        {plain, [](TextFormat& f) { f.size = 1; }, true, "<body><p><small><small>x</small></small></p></body>", 0,
         "size 1: two SMALL"},
        {inH1, [](TextFormat& f) { f.size = 5; }, true, "<body><h1><small>x</small></h1></body>", 0,
         "H1 gives 3 more already"},
        {plain, [](TextFormat& f) { f.size = 15; }, true, "<body><p>x</p></body>", 0,
         "twelve steps away adds nothing"},
        {"HTML\n  BODY\n    P\n      \"xy\"\n", [](TextFormat& f) { f.size = 5; }, false,
         "<body><p>xy</p></body>", 0, "a longer run is sized only with the size flag"},
        {plain, [](TextFormat& f) { f.size = 4; }, false, "<body><p><big>x</big></p></body>", 0,
         "a one-character run is sized without it"},
        {"HTML\n  BODY\n    P\n      A href=x\n        \"a\"\n        \"x\"\n", [](TextFormat& f) { f.link = false; },
         false, "<body><p><a href=\"x\">a</a>x</p></body>", 0, "a run that is no link leaves its A"},
        {plain, [](TextFormat& f) { f.faceName = "Arial"; }, false, "<body><p><font face=\"Arial\">x</font></p></body>",
         TAG_FONT, "a face of its own: a FONT with FACE only"},
        {plain, [](TextFormat& f) { f.defaultTextColor = false; f.textColor = RGB(255, 0, 0); }, false,
         "<body><p><font color=#ff0000>x</font></p></body>", TAG_FONT, "a colour of its own"},
    };
    for (const Case& c : cases) {
        Page(c.tree);
        CElement* run = nullptr;
        // The search goes by the first letter because one case has the run "xy", which a lookup of
        // the exact text "x" would miss. Only the first match is kept.
        for (CElement* e : Elements(Body()))
            if (!run && e->IsTextRun() && e->GetText().starts_with("x"))
                run = e;
        ASSERT_NE(run, nullptr) << c.why;
        // Page() sets up colours and bold only, so for the page with an A the link field is set
        // here on every run. It has to come before the case's change, which clears it on "x"
        // alone; "a" then stays in the A and "x" leaves it.
        if (std::string(c.tree).find("A href") != std::string::npos)
            for (CElement* e : Elements(Body()))
                e->Format().link = e->IsTextRun();
        c.change(run->Format());
        CElement* result = Tree()->SyncFormatElements(run, c.sizeFlag);
        EXPECT_EQ(BodyHtml(), c.expected) << c.why;
        // A null result counts as tag 0. Where several wrappers are added, the outermost is
        // answered: B for B around I, U for U around EM. Added BIG or SMALL elements are not
        // answered, nor is a change that only removes a wrapper.
        EXPECT_EQ(result ? result->GetTagCode() : 0, c.resultTag) << c.why;
    }
    // A null element and an element that is no text run are both accepted and answered with null.
    EXPECT_EQ(Tree()->SyncFormatElements(nullptr, true), nullptr);
    EXPECT_EQ(Tree()->SyncFormatElements(Find(TAG_P), true), nullptr) << "only text runs";
}

TEST_F(FormatSyncTest, BigAndSmallThatCancelGo)
{
    struct Case {
        const char* tree;
        const char* expected;
    };
    // One BIG cancels one SMALL, so SMALL, BIG, SMALL around "x" leaves a single SMALL. In the
    // last case "y" sits in the BIG but outside the SMALL; dropping the pair would keep the size
    // of "x" but make "y" smaller, so both stay.
    const Case cases[] = {
        {"HTML\n  BODY\n    P\n      BIG\n        SMALL\n          \"x\"\n", "<body><p>x</p></body>"},
        {"HTML\n  BODY\n    P\n      SMALL\n        BIG\n          SMALL\n            \"x\"\n",
         "<body><p><small>x</small></p></body>"},
        {"HTML\n  BODY\n    P\n      BIG\n        SMALL\n          \"x\"\n        \"y\"\n",
         "<body><p><big><small>x</small>y</big></p></body>"}, // the BIG holds more than the SMALL
    };
    for (const Case& c : cases) {
        Page(c.tree);
        Tree()->CancelBigSmallPairs(NodeOf(TAG_TEXT, "x"));
        EXPECT_EQ(BodyHtml(), c.expected) << c.tree;
    }
}

TEST_F(FormatSyncTest, AFontInATableCellStaysInside)
{
    Page("HTML\n  BODY\n    FONT face=Times\n      TABLE\n        TR\n          TD\n            \"x\"\n");
    // The only FONT in the page lies outside the table. Changing its face would reach the whole
    // table, so the run needs a FONT of its own below the TD.
    Find(TAG_TEXT, "x")->Format().faceName = "Arial";
    CElement* result = Tree()->SyncFormatElements(Find(TAG_TEXT, "x"), false);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetParentElement()->GetTagCode(), TAG_TD) << "a new FONT in the cell";
    EXPECT_EQ(BodyHtml(), "<body><font face=\"Times\"><table><tr><td><font face=\"Arial\">x</font></td></tr></table></font></body>");
}

TEST_F(FormatSyncTest, BackgroundSpans)
{
    struct Case {
        const char* tree;
        bool ownBackground;
        const char* expected;
        const char* why;
    };
    // The cases cover adding a SPAN, removing one, taking only the background out of a style with
    // other declarations, and leaving a matching SPAN alone without nesting a second one in it.
    const Case cases[] = {
        {"HTML\n  BODY\n    P\n      \"x\"\n", false, "<body><p>x</p></body>", "the page's background: no SPAN"},
        {"HTML\n  BODY\n    P\n      \"x\"\n", true, "<body><p><span style=\"background-color:yellow\">x</span></p></body>",
         "a background of its own"},
        {"HTML\n  BODY\n    P\n      SPAN style=\"background-color:yellow\"\n        \"x\"\n", false,
         "<body><p>x</p></body>", "a SPAN holding only the background goes"},
        {"HTML\n  BODY\n    P\n      SPAN style=\"color: red; background-color: yellow\"\n        \"x\"\n", false,
         "<body><p><span style=\"color: red\">x</span></p></body>", "the colour stays, the background goes"},
        {"HTML\n  BODY\n    P\n      SPAN style=\"background-color:yellow\"\n        \"x\"\n", true,
         "<body><p><span style=\"background-color:yellow\">x</span></p></body>", "the right colour already"},
    };
    for (const Case& c : cases) {
        Page(c.tree);
        CElement* run = Find(TAG_TEXT, "x");
        // The colour and the defaultBackground flag are set together so that they never contradict
        // each other. RGB(255, 255, 0) is written as the name yellow, which is why it matches the
        // SPANs that already say yellow.
        run->Format().backColor = c.ownBackground ? RGB(255, 255, 0) : Tree()->InheritedBackgroundColor(Body());
        run->Format().defaultBackground = !c.ownBackground;
        Tree()->SyncFormatElements(run, false);
        EXPECT_EQ(BodyHtml(), c.expected) << c.why;
    }
}

TEST_F(FormatSyncTest, SubtreeSyncReachesEveryRun)
{
    Page("HTML\n  BODY\n    P\n      \"a\"\n      B\n        \"b\"\n    P\n      \"c\"\n");
    // Only "b" and "c" are changed, in different paragraphs and at different depths. One call on
    // the BODY has to remove the B that is left with nothing in it and add the I, while "a" stays
    // as it was.
    Find(TAG_TEXT, "b")->Format().bold = false;
    Find(TAG_TEXT, "c")->Format().italic = true;
    Tree()->SyncFormatElementsInSubtree(Body());
    EXPECT_EQ(BodyHtml(), "<body><p>ab</p><p><i>c</i></p></body>");
}

TEST_F(FormatSyncTest, InheritedColours)
{
    // The two lookups differ in two ways. GetInheritedTextColor lets the A give the link colour
    // and answers 0 when no element sets one; InheritedTextColor passes over the A to the FONT's
    // red and falls back to the application's page text colour.
    Read("<p><font color=\"#FF0000\"><a href=\"x\">in</a></font>out</p>");
    CTreeNode* in = NodeOf(TAG_TEXT, "in");
    CTreeNode* out = NodeOf(TAG_TEXT, "out");
    const COLORREF red = RGB(255, 0, 0);
    // The mask keeps the three colour bytes, so a difference in the top byte of the COLORREF does
    // not count.
    EXPECT_NE(Tree()->GetInheritedTextColor(in) & 0xFFFFFF, red) << "the A is nearer than the FONT";
    EXPECT_EQ(Tree()->GetInheritedTextColor(in) & 0xFFFFFF, AppHoldings()->m_crLink & 0xFFFFFF);
    EXPECT_EQ(Tree()->InheritedTextColor(in) & 0xFFFFFF, red) << "links do not count";
    EXPECT_EQ(Tree()->GetInheritedTextColor(out), 0u);
    EXPECT_EQ(Tree()->InheritedTextColor(out) & 0xFFFFFF, AppHoldings()->m_crPageText & 0xFFFFFF);
    EXPECT_EQ(Tree()->InheritedBackgroundColor(out) & 0xFFFFFF, AppHoldings()->m_crPageBack & 0xFFFFFF);
    EXPECT_EQ(Tree()->GetInheritedTextColor(nullptr), 0u);
}

TEST_F(FormatSyncTest, LinkAtTheCaretsEdge)
{
    struct Case {
        const char* run;
        int offset;
        int expectedAtStart; // -1: no link answered
    };
    // An edge belongs to the whole link, not to a run. "ab" at 0 is the link's start and "ef" at
    // 2, its length, is the link's end, but "cd" at 0 and "ef" at 0 are run starts in the middle
    // of the link. "out" at 0 touches the link from outside and does not count.
    const Case cases[] = {
        {"ab", 0, 1}, {"ef", 2, 0}, {"ab", 1, -1}, {"cd", 0, -1}, {"ef", 0, -1}, {"out", 0, -1},
    };
    for (const Case& c : cases) {
        Read("<p><a href=\"x\">ab<b>cd</b>ef</a>out</p>");
        CElement* run = Find(TAG_TEXT, c.run);
        run->SetCaret(c.offset, c.offset, 0);
        // Starting at -1 keeps "no link" apart from 0, which is a valid answer meaning the link's
        // end.
        int atStart = -1;
        CElement* found = Tree()->FindLinkAtEdge(run, &atStart, false);
        EXPECT_EQ(found ? found->GetTagCode() : 0, c.expectedAtStart < 0 ? 0 : TAG_A) << c.run << c.offset;
        EXPECT_EQ(atStart, c.expectedAtStart) << c.run << c.offset;
    }
    Read("<p><a href=\"x\">ab<b>cd</b>ef</a></p>");
    CElement* middle = Find(TAG_TEXT, "cd");
    // With the last argument true, the call cuts the run out of its link instead of looking for an
    // edge. The A is split around it, both halves keep the HREF, and the run itself is answered.
    // The pointer for the edge may be null.
    EXPECT_EQ(Tree()->FindLinkAtEdge(middle, nullptr, true), middle);
    EXPECT_EQ(BodyHtml(), "<body><p><a href=\"x\">ab</a><b>cd</b><a href=\"x\">ef</a></p></body>");
    EXPECT_EQ(Tree()->FindLinkAtEdge(nullptr, nullptr, false), nullptr);
}

TEST_F(FormatSyncTest, ListItemsJoinAfterADeletionAcrossThem)
{
    Read("<ul><li><p>ab</p></li><li><p><b>cd</b></p></li><li><p>ef</p></li></ul>");
    LayOut(800);
    Find(TAG_TEXT, "cd")->Format().bold = false; // the text's look in its new place
    // Both arguments are the paragraphs inside the items, not the LI elements. "cd" sits in a B,
    // so its paragraph is two levels up, while that of "ab" is one.
    CElement* first = Find(TAG_TEXT, "ab")->GetParentElement();
    CElement* second = Find(TAG_TEXT, "cd")->GetParentElement()->GetParentElement();
    Tree()->MergeListItems(first, second, &view);
    EXPECT_EQ(BodyHtml(), "<body><ul><li><p>abcd</p></li><li><p>ef</p></li></ul></body>")
        << "the second item went, its text joined the first and was brought in line with its format";

    Read("<ul><li><p>ab</p></li><li><p></p></li></ul>");
    first = Find(TAG_TEXT, "ab")->GetParentElement();
    // The empty paragraph has no text to search for, and a search by tag would stop at the first
    // P. The path goes from the BODY to the UL, its last item and that item's first child.
    second = Body()->GetFirstChild()->GetLastChild()->GetFirstChild()->GetElement();
    // The current element is put in the item about to be removed. The join has to move it to "ab"
    // with the caret at 2, the end of that text, or the view would be left on an element that is
    // no longer in the page.
    view.SetCurrentElement(second, false);
    Tree()->MergeListItems(first, second, &view);
    EXPECT_EQ(BodyHtml(), "<body><ul><li><p>ab</p></li></ul></body>") << "an empty item goes";
    EXPECT_EQ(view.GetCurrentElement(), Find(TAG_TEXT, "ab"));
    EXPECT_EQ(view.GetCurrentElement()->GetCaretOffset(), 2);

    Read("<ul><li><p>ab</p></li></ul><ol><li><p>cd</p></li></ol>");
    Tree()->MergeListItems(Find(TAG_TEXT, "ab")->GetParentElement(), Find(TAG_TEXT, "cd")->GetParentElement(), &view);
    EXPECT_EQ(BodyHtml(), "<body><ul><li><p>ab</p></li></ul><ol><li><p>cd</p></li></ol></body>")
        << "items of different lists do not join";
}

} // namespace

// Tree repairs: loose text and pictures get paragraphs, table rows lose
// loose content, a SELECT gets its form, nested paragraphs and forms come
// apart, neighbouring runs join, and a page read and saved unedited keeps
// its bytes.
#include "NormalizeFixture.h"

#include <string>

namespace {

// Each case holds the page source, the body expected after the repair and the reason. In the first
// page, a, the B, the IMG and c are one unbroken run, so one P takes all four and ends where the
// written P starts. Then e begins a new run, which the UL ends.
TEST_F(NormalizeTest, PagesReadFromHtmlAreRepaired)
{
    const PageCase cases[] = {
        {"a<b>b</b><img src=\"x.png\">c<p>d</p>e<ul><li>f</li></ul>",
         "<body><p>a<b>b</b><img src=\"x.png\">c</p><p>d</p><p>e</p><ul><li><p>f</p></li></ul></body>",
         "loose text, B text and a picture share one P up to the next P; text after it and in an LI get their own"},
        {"<img src=\"x.png\"><p>d</p>", "<body><p><img src=\"x.png\"></p><p>d</p></body>", "a picture alone"},
        {"<select><option>x</option></select>",
         "<body><form><select><option>x</option></select></form></body>", "a lone SELECT gains a FORM"},
        {"<form><select><option>x</option></select></form>",
         "<body><form><select><option>x</option></select></form></body>", "a SELECT in a form is left alone"},
        {"<table><caption>c</caption><tr><td>d</td></tr></table>",
         "<body><table><caption>c</caption><tr><td><p>d</p></td></tr></table></body>",
         "text in a cell gets a P, text in a caption never"},
        {"<p>a <b>b</b></p><h1>h</h1>", "<body><p>a <b>b</b></p><h1><p>h</p></h1></body>",
         "a heading's text is outside any P"},
    };
    // The true goes with cases given as HTML source; the tests that pass false give an indented
    // tree instead. Tree() is asked for inside the lambda, so it means the tree at the time of the
    // repair, not the one that stood when the table was built.
    ExpectBodies(cases, true, [this] { Tree()->NormalizeViewBody(Tree(), &view); });
}

// These pages are described node by node instead of being read, so a case can put an empty text
// run, or a P directly below another P, exactly where the repair has to meet it.
TEST_F(NormalizeTest, ShapesEditingLeavesAreRepaired)
{
    // In the split case the outer P holds a, P(b), c. Lifting the inner P out leaves c after b,
    // and putting c back with a would change the reading order, so c needs a third P that copies
    // the outer one. Without c, as in the case before it, two paragraphs are enough.
    const PageCase cases[] = {
        {"HTML\n  BODY\n    P\n      \"a\"\n      \"\"\n      B\n        \"\"\n", "<body><p>a<b></b></p></body>",
         "empty runs go anywhere"},
        {"HTML\n  BODY\n    UL\n      \"x\"\n      LI\n        \"y\"\n",
         "<body><ul>x<li><p>y</p></li></ul></body>", "text right in a UL gets no P, text in its LI does"},
        {"HTML\n  BODY\n    SELECT\n      OPTION\n        \"o\"\n",
         "<body><form><select><option>o</option></select></form></body>", "text in an OPTION never gets a P"},
        {"HTML\n  BODY\n    P\n      \"a\"\n      P\n        \"b\"\n", "<body><p>a</p><p>b</p></body>",
         "a P inside a P comes out as two paragraphs"},
        {"HTML\n  BODY\n    P\n      \"a\"\n      P\n        \"b\"\n      \"c\"\n",
         "<body><p>a</p><p>b</p><p>c</p></body>", "the outer P's text after the inner P keeps a copy of it"},
        {"HTML\n  BODY\n    P\n      UL\n        LI\n          P\n            \"b\"\n",
         "<body><p><ul><li><p>b</p></li></ul></p></body>", "a P in an LI in a P stays"},
        {"HTML\n  BODY\n    P\n      UL\n        LI\n          \"x\"\n          B\n            \"y\"\n",
         "<body><p><ul><li><p>x<b>y</b></p></li></ul></p></body>",
         "an item inside a paragraph gets a P around its content"},
        {"HTML\n  BODY\n    P\n      \"a\"\n    B\n      \"b\"\n    UL\n      LI\n        P\n          \"c\"\n",
         "<body><p>a</p><p><b>b</b></p><ul><li><p>c</p></li></ul></body>",
         "the run of loose content stops at the UL"},
    };
    ExpectBodies(cases, false, [this] { Tree()->NormalizeViewBody(Tree(), &view); });
}

// Two repairs work in turn here. Text in a row or directly in a TABLE first moves out in front of
// the TABLE; there it is loose content of the BODY, and the paragraph repair wraps it. The
// expected body therefore shows abc in a P of its own before the table, with the cells unchanged.
TEST_F(NormalizeTest, LooseContentInATableRow)
{
    // The last case has a TR but no TABLE above it, so there is no place in front of a table to
    // move to. The text abc stays in the row without a P, while the run holding one blank is still
    // removed.
    const PageCase cases[] = {
        {"HTML\n  BODY\n    TABLE\n      TR\n        \"abc\"\n        TD\n          P\n            \"x\"\n",
         "<body><p>abc</p><table><tr><td><p>x</p></td></tr></table></body>",
         "text typed into a row ends before the table (where it gets its P)"},
        {"HTML\n  BODY\n    TABLE\n      TR\n        \"  \"\n        TD\n          P\n            \"x\"\n",
         "<body><table><tr><td><p>x</p></td></tr></table></body>", "blanks typed into a row go"},
        {"HTML\n  BODY\n    TABLE\n      \"abc\"\n      TR\n        TD\n          P\n            \"x\"\n",
         "<body><p>abc</p><table><tr><td><p>x</p></td></tr></table></body>", "text right in the TABLE too"},
        {"HTML\n  BODY\n    TABLE\n      HR\n      TR\n        TD\n          P\n            \"x\"\n",
         "<body><table><hr><tr><td><p>x</p></td></tr></table></body>", "anything else in a table stays"},
        {"HTML\n  BODY\n    P\n      TR\n        \"abc\"\n        \" \"\n",
         "<body><p><tr>abc</tr></p></body>", "without a TABLE what was written stays; only blanks go"},
    };
    ExpectBodies(cases, false, [this] {
        // The flag is put on text runs alone and before the repair starts; the HR, TABLE and cell
        // elements of the cases do not get it from this loop.
        for (CElement* e : Elements(Body()))
            if (e->IsTextRun())
                e->SetLayoutFlags(LAYOUT_LAID_OUT); // as read or typed
        Tree()->NormalizeViewBody(Tree(), &view);
    });
}

// A pass that repairs something has to be followed by one that finds nothing, so an unchanged page
// counts 1 and the loose a counts 2. If a kept shape were taken for a repair, the count would rise
// although the body stayed the same, which comparing the HTML alone would not show.
TEST_F(NormalizeTest, ShapesThatAreKeptMakeOneCleanPass)
{
    struct Case {
        const char* tree;
        int passes;
        const char* why;
    };
    // The second and third trees resemble shapes that other tests see repaired: a P below a P, and
    // content in a TABLE outside its rows. The LI between the two Ps, and the HR not being text,
    // are what make them acceptable as they are.
    const Case cases[] = {
        {"HTML\n  BODY\n    P\n      \"a\"\n", 1, "a clean page"},
        {"HTML\n  BODY\n    P\n      UL\n        LI\n          P\n            \"b\"\n", 1, "a P in an LI in a P"},
        {"HTML\n  BODY\n    TABLE\n      HR\n      TR\n        TD\n          P\n            \"x\"\n", 1,
         "a non-text element in a table"},
        {"HTML\n  BODY\n    \"a\"\n", 2, "a repair, then a clean pass"},
    };
    for (const Case& c : cases) {
        Describe(c.tree);
        Tree()->NormalizeViewBody(Tree(), &view);
        EXPECT_EQ(Tree()->GetLastNormalizePasses(), c.passes) << c.why;
    }
    // The loop's last page already has its P, so the tree is described afresh. Loose text is
    // needed here: on a clean page, a call that does nothing and a call that finds nothing would
    // look alike.
    Describe("HTML\n  BODY\n    \"a\"\n");
    Tree()->NormalizeViewBody(nullptr, &view);
    EXPECT_EQ(BodyHtml(), "<body>a</body>") << "a null first argument does nothing";
}

TEST_F(NormalizeTest, RunsLeftForLaterPassesAreAllRepaired)
{
    // Each run of loose content that a P takes ends its level's walk: the
    // rest of the level waits for the next pass, which walks only that
    // rest and the new P (at the BODY's level and inside a DIV alike).
    // Every run gets its P, one more each pass.
    std::string page;
    std::string expected;
    for (int i = 0; i < 4; ++i) {
        // Each round adds a loose run and a UL that ends it, so the next round's text has to start
        // another P. The number in the text, a0 to a3, tells the paragraphs apart, so a run that
        // was skipped or moved shows up in the comparison.
        page += "a" + std::to_string(i) + "<b>b</b><ul><li>c</li></ul>";
        expected += "<p>a" + std::to_string(i) + "<b>b</b></p><ul><li><p>c</p></li></ul>";
    }
    // The same content stands once in the BODY and once in the DIV, so one expected string serves
    // for both levels. The DIV itself must not end up inside a P.
    Read(page + "<div>" + page + "</div>");
    Tree()->NormalizeViewBody(Tree(), &view);
    EXPECT_EQ(BodyHtml(), "<body>" + expected + "<div>" + expected + "</div></body>");
}

// The walk carries what the repairs ask of a node's ancestors (its P, the
// cell or item below that P, its FORM, the list or table around it) down
// from level to level; a repair that puts a P around nodes the walk holds
// changes those answers for everything below it.
TEST_F(NormalizeTest, RepairsSeeWhatTheRepairsBeforeThemMade)
{
    // The second and third pages belong together. In both, a new P comes to stand above a SELECT.
    // In the second there is no FORM higher up, so one is added; in the third the FORM is above
    // the new P and must still be found after the P has been put in between. The new P goes inside
    // the SPAN but around the outermost B.
    const PageCase cases[] = {
        {"<b>x<i>y<li>z</li></i></b>", "<body><p><b>x<i>y<li><p>z</p></li></i></b></p></body>",
         "the P made for x holds y too, and the item inside it gets a P of its own"},
        {"<span>a<span>b<select><option>o</option></select></span></span>",
         "<body><span><p>a<span>b<form><select><option>o</option></select></form></span></p></span></body>",
         "a SELECT below a new P still gains a FORM"},
        {"<form><b>a<b>b<select><option>o</option></select></b></b></form>",
         "<body><form><p><b>a<b>b<select><option>o</option></select></b></b></p></form></body>",
         "a SELECT below a new P inside a FORM gains none"},
        {"<ul><b>x<i>y<li>z</li></i></b></ul>", "<body><ul><b>x<i>y<li><p>z</p></li></i></b></ul></body>",
         "text in a list outside its items gets no P, however deep"},
        {"<table><caption><b>c<i>d</i></b></caption><tr><td><b>x<i>y</i></b></td></tr></table>",
         "<body><table><caption><b>c<i>d</i></b></caption><tr><td><p><b>x<i>y</i></b></p></td></tr></table></body>",
         "a caption's text gets none, a cell's one"},
        {"<p><b>x<table><tr><td><i>y<u>z</u></i></td></tr></table></b></p>",
         "<body><p><b>x<table><tr><td><p><i>y<u>z</u></i></p></td></tr></table></b></p></body>",
         "the P around a table does not hold its cells' text"},
    };
    ExpectBodies(cases, true, [this] { Tree()->NormalizeViewBody(Tree(), &view); });
}

// B start tags that are never closed nest each in the one before: every
// run of text, however deep, stands in the one P the first run gets.
TEST_F(NormalizeTest, DeeplyNestedTextSharesOneParagraph)
{
    // Each round opens one more B, so the last x lies 400 levels deep and the SELECT lies below
    // all of them. The depth tests that the P and FORM answers still hold far from the node that
    // set them.
    constexpr int kDepth = 400;
    std::string page;
    std::string expected = "<body><p>";
    for (int i = 0; i < kDepth; ++i) {
        page += "<b>x ";
        expected += "<b>x ";
    }
    page += "<select><option>o</option></select>";
    expected += "<form><select><option>o</option></select></form>";
    // The source closes none of its B tags, but the written body closes each one, so the expected
    // string needs 400 end tags before the end of the P.
    for (int i = 0; i < kDepth; ++i)
        expected += "</b>";
    Read(page);
    Tree()->NormalizeViewBody(Tree(), &view);
    EXPECT_EQ(BodyHtml(), expected + "</p></body>");
}

// The outer P holds nothing except the inner one, so no text is left over that would need a copy
// of it, and one paragraph remains. The current element was the outer P and has to move to the
// surviving inner one.
TEST_F(NormalizeTest, TheCurrentElementFollowsTheFlattenedParagraph)
{
    Describe("HTML\n  BODY\n    P\n      P\n        \"b\"\n");
    CElement* outer = Body()->GetFirstChild()->GetElement();
    // Both elements are looked up before the repair, because the path through two first children
    // no longer exists afterwards.
    CElement* inner = Body()->GetFirstChild()->GetFirstChild()->GetElement();
    view.SetCurrentElement(outer, false);
    Tree()->NormalizeViewBody(Tree(), &view);
    EXPECT_EQ(BodyHtml(), "<body><p>b</p></body>");
    EXPECT_EQ(view.GetCurrentElement(), inner);
}

// Unlike the flattened paragraph, an unwrapped FORM does not pass the current element on to a
// relative: the view is left with none. The middle FORM is made current because it is one of the
// two that go.
TEST_F(NormalizeTest, NestedFormsKeepTheOutermost)
{
    Describe("HTML\n  BODY\n    FORM\n      FORM\n        FORM\n          INPUT\n");
    CElement* middle = Body()->GetFirstChild()->GetFirstChild()->GetElement();
    view.SetCurrentElement(middle, false);
    // The call starts from the INPUT and deals with the FORMs above it. Of the three, the two
    // inner ones are unwrapped, so their content moves up and the INPUT ends directly in the
    // outermost FORM.
    EXPECT_EQ(Tree()->RemoveNestedForms(NodeOf(TAG_INPUT), &view), nullptr);
    EXPECT_EQ(BodyHtml(), "<body><form><input type=\"text\"></form></body>");
    EXPECT_EQ(view.GetCurrentElement(), nullptr) << "an unwrapped FORM is no longer current";
}

TEST_F(NormalizeTest, NextRunOfTheSameLookJoins)
{
    // In the second case the text cd moves into the run ab, which leaves the second B without
    // content. That B must go too, or the body would end with an empty pair of B tags. In the link
    // case only the HREF differs, and that is enough to keep the runs apart.
    const PageCase cases[] = {
        {"HTML\n  BODY\n    P\n      B\n        \"ab\"\n        \"cd\"\n", "<body><p><b>abcd</b></p></body>",
         "two runs in one B"},
        {"HTML\n  BODY\n    P\n      B\n        \"ab\"\n      B\n        \"cd\"\n", "<body><p><b>abcd</b></p></body>",
         "the B the join left empty goes"},
        {"HTML\n  BODY\n    P\n      A href=1\n        \"ab\"\n      A href=2\n        \"cd\"\n",
         "<body><p><a href=\"1\">ab</a><a href=\"2\">cd</a></p></body>", "different links stay apart"},
        {"HTML\n  BODY\n    P\n      \"ab\"\n      BR\n      \"cd\"\n", "<body><p>ab<br>cd</p></body>",
         "the next leaf is no run"},
    };
    ExpectBodies(cases, false, [this] { Tree()->MergeWithNextTextRun(NodeOf(TAG_TEXT, "ab"), &view); });

    Describe("HTML\n  BODY\n    P\n      \"ab\"\n      \"cd\"\n");
    // The first run is looked up before the join and compared after it, because it is the element
    // that survives. The current element starts on cd, the run that is absorbed, so it has to be
    // handed over. The caret offset 2 is the length of ab, the place where cd began.
    CElement* ab = Find(TAG_TEXT, "ab");
    view.SetCurrentElement(Find(TAG_TEXT, "cd"), false);
    Tree()->MergeWithNextTextRun(ab->GetTreeNode(), &view);
    EXPECT_EQ(view.GetCurrentElement(), ab);
    EXPECT_EQ(ab->GetCaretOffset(), 2) << "the caret stays at the join";

    Describe("HTML\n  BODY\n    P\n      \"ab\"\n      \"cd\"\n");
    // Both runs are direct children of the same P, so nothing around them differs. The bold flag
    // in the run's own format must be enough to refuse the join.
    Find(TAG_TEXT, "cd")->Format().bold = true;
    Tree()->MergeWithNextTextRun(NodeOf(TAG_TEXT, "ab"), &view);
    EXPECT_NE(Find(TAG_TEXT, "cd"), nullptr) << "runs of different formats stay apart";
}

TEST_F(NormalizeTest, PlaceholderBlanksVanishWhenRunsJoinForLayout)
{
    struct Case {
        bool firstIsPlaceholder;
        const char* expected;
    };
    // With the blank first, the joined text is cd and not a blank followed by cd. With the blank
    // last, it is ab without a trailing blank. In both cases the first run is the element that
    // stays, even when it was the placeholder.
    for (const Case c : {Case{true, "cd"}, Case{false, "ab"}}) {
        Describe(c.firstIsPlaceholder ? "HTML\n  BODY\n    P\n      \" \"\n      \"cd\"\n"
                                      : "HTML\n  BODY\n    P\n      \"ab\"\n      \" \"\n");
        CTreeNode* p = Body()->GetFirstChild();
        CElement* placeholder = (c.firstIsPlaceholder ? p->GetFirstChild() : p->GetLastChild())->GetElement();
        placeholder->SetPlaceholder(true);
        // The caret starts at 0 in the second run, which the join absorbs, so both the current
        // element and the offset must be carried over. When cd joins a vanished blank the offset
        // stays 0; when the blank joins ab it becomes 2, behind the two letters.
        p->GetLastChild()->GetElement()->SetCaret(0, 0, 0);
        view.SetCurrentElement(p->GetLastChild()->GetElement(), false);
        EXPECT_EQ(Tree()->MergeFollowingTextRuns(&view, p->GetFirstChild()), 1);
        CElement* run = p->GetFirstChild()->GetElement();
        EXPECT_EQ(run->GetText(), c.expected);
        // The joined run holds real text. If it kept the mark it would still count as a
        // placeholder, and those are what DeleteMarkedNodes removes.
        EXPECT_FALSE(run->IsPlaceholder());
        EXPECT_EQ(view.GetCurrentElement(), run);
        EXPECT_EQ(run->GetCaretOffset(), c.firstIsPlaceholder ? 0 : 2) << "the caret stays where the blank was";
    }
}

TEST_F(NormalizeTest, DeletingUpToTheEndOrStartOfAnAncestor)
{
    constexpr char kTree[] = "HTML\n  BODY\n    P\n      \"a\"\n      B\n        \"b\"\n        \"c\"\n      \"d\"\n";
    struct Case {
        bool following;
        const char* from;
        bool include;
        const char* expected;
    };
    // Following b without including it removes c and d, though d lies outside the B. Including b
    // empties the B, and the B then goes as well, which leaves only a. The two preceding cases
    // mirror this from c: a and b go first, then the B together with c.
    const Case cases[] = {
        {true, "b", false, "<body><p>a<b>b</b></p></body>"},
        {true, "b", true, "<body><p>a</p></body>"},
        {false, "c", false, "<body><p><b>c</b>d</p></body>"},
        {false, "c", true, "<body><p>d</p></body>"},
    };
    for (const Case& c : cases) {
        // The deletions change the tree, so each case starts from a fresh one.
        Describe(kTree);
        CTreeNode* p = Body()->GetFirstChild();
        if (c.following)
            Tree()->DeleteFollowingUpTo(p, NodeOf(TAG_TEXT, c.from), c.include);
        else
            Tree()->DeletePrecedingUpTo(p, NodeOf(TAG_TEXT, c.from), c.include);
        EXPECT_EQ(BodyHtml(), c.expected) << (c.following ? "after " : "before ") << c.from << " " << c.include;
    }
}

TEST_F(NormalizeTest, PlaceholderRunsAreDeleted)
{
    // All three blanks get the mark, including the one below the IMG. The two under the P are
    // deleted and the third stays, which is why the expected body has a blank after the IMG tag.
    Describe("HTML\n  BODY\n    P\n      \" \"\n      B\n        \"x\"\n        \" \"\n    IMG\n      \" \"\n");
    for (CElement* e : Elements(Body()))
        if (e->IsTextRun() && e->GetText() == " ")
            e->SetPlaceholder(true);
    Find(TAG_IMG)->SetLayoutFlags(LAYOUT_LAID_OUT);
    Tree()->DeleteMarkedNodes(Body());
    EXPECT_EQ(BodyHtml(), "<body><p><b>x</b></p><img border=0> </body>") << "an object is not entered";
}

// A page read while the view is attached, tidied as it is shown, laid out
// and saved without an edit: what the tidying added is not written.
TEST_F(NormalizeTest, APageOpenedAndSavedUneditedKeepsItsBytes)
{
    // The parts of the page call for different repairs: loose text with a picture, a SELECT
    // without a FORM, and bare text in a cell, a list item and nested inline elements. Each adds
    // elements that the saved page must not show.
    const std::string page = "<html><head></head><body><p>a</p>loose <b>text</b> <img src=\"x.png\">"
                             "<select><option>x</option></select><table><tr><td>cell</td></tr></table>"
                             "<ul><li>item</li></ul>"
                             // text in a SPAN gets a P inside the SPAN, the KBD one around itself
                             "<table><tr><td><kbd><span>-x</span>, <span>-y</span></kbd></td></tr></table>"
                             "</body></html>";
    doc = MakeEmptyPage();
    ASSERT_TRUE(ReadPageBytes(*doc, page));
    // The later comparison is made against this output and not against the source string, so
    // whatever the writer itself does to a page is the same on both sides and only the tidying
    // could make a difference.
    const std::string unedited = WritePagePlain(*doc); // no view: nothing tidied

    // The order matters: the view is attached before the page is loaded, so that the page is
    // tidied as it comes in. The first document was read without a view for the opposite reason.
    doc = std::make_unique<CRazoruDoc>();
    ShowPage();
    ASSERT_TRUE(doc->LoadPage(::testing::TempDir() + "unedited.html", page));
    // These three checks show that the repairs did take place. Without them the final comparison
    // would also hold for a page that was never tidied.
    EXPECT_EQ(Find(TAG_TEXT, "loose ")->GetParentElement()->GetTagCode(), TAG_P) << "the page was tidied";
    EXPECT_EQ(Find(TAG_TEXT, "cell")->GetParentElement()->GetTagCode(), TAG_P);
    EXPECT_EQ(Find(TAG_SELECT)->GetParentElement()->GetTagCode(), TAG_FORM);
    // The layout runs before the save, so anything it changed in the tree would show in the
    // written bytes too.
    LayOut(800);
    EXPECT_EQ(WritePagePlain(*doc), unedited);

    // Typing inside an added P makes it a written one.
    Find(TAG_TEXT, "loose ")->InsertTypedChar(U'!', 0, true);
    // The same P was left out of the output above. Now its start tag must appear directly before
    // the typed character, which was inserted at offset 0.
    EXPECT_NE(WritePagePlain(*doc).find("<p>!loose"), std::string::npos) << WritePagePlain(*doc);
}

} // namespace

// The page tree's walkers and their step codes on a laid-out page, 400
// wide. Its view lines:
//   0  "one two" BR          3  "right" (in a P in the second cell)
//   1  "three"               4  "item"
//   2  "cell"                5  "pre " IMG "post"
//   6, 7  the preformatted run "ab" CR LF "cd" (boxes 197-211, 215-229)
// Paragraphs and IMG have their first view line only; runs both.
#include <cctype>

#include "PageFixture.h"

namespace {

// Two spaces of indent make one level of nesting. The backslashes in the last text are doubled so
// that the page builder, not the C++ compiler, turns them into CR and LF. The line numbers in the
// tests below depend on this page, so a change here affects their tables.
const char* const kPage = "HTML\n"
                          "  BODY\n"
                          "    P\n"
                          "      \"one two\"\n"
                          "      BR\n"
                          "      \"three\"\n"
                          "    TABLE\n"
                          "      TR\n"
                          "        TD\n"
                          "          \"cell\"\n"
                          "        TD\n"
                          "          P\n"
                          "            \"right\"\n"
                          "    UL\n"
                          "      LI\n"
                          "        \"item\"\n"
                          "    P\n"
                          "      \"pre \"\n"
                          "      IMG\n"
                          "      \"post\"\n"
                          "    PRE\n"
                          "      \"ab\\r\\ncd\"\n";

// Lays out the same page for each test. At a width of 400 no text wraps, so the view lines follow
// from the structure and the line breaks alone.
class CaretStepping : public PageTest {
protected:
    void SetUp() override
    {
        Build(kPage);
        LayOut(400);
    }
    CPageTree& Tree() { return *doc->GetPageTree(); }
    // An element by a name: a run's text, or a tag name with an optional
    // count ("P3": the third P); "BODY" is the page's BODY.
    CElement* Named(std::string name)
    {
        // BODY needs its own branch because Elements(Body()) lists just what lies below it.
        if (name == "BODY")
            return Body()->GetElement();
        int nth = 1;
        // A count is read when the name starts with a capital and ends in a digit, so the
        // lower-case texts of the page are left alone. The casts are needed because these
        // functions are undefined for negative char values.
        if (std::isupper(static_cast<unsigned char>(name[0])) &&
            std::isdigit(static_cast<unsigned char>(name.back()))) {
            nth = name.back() - '0';
            name.pop_back();
        }
        // The counter drops on a name match alone. For "P3" it goes from 3 to 2 at the first P, to
        // 1 at the P in the cell, and reaches 0 at the P after the list.
        for (CElement* e : Elements(Body()))
            if (Name(e) == name && --nth == 0)
                return e;
        // Reports the unknown name without ending the test. An ASSERT macro cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << name;
        return nullptr;
    }
    // The reverse of Named, but without the count: the second TD is plain "TD" here. That is why
    // Check compares pointers and uses this text just in messages.
    static std::string Name(const CElement* e) { return e->IsTextRun() ? e->GetText() : e->GetTagName(); }

    // One call of a walker and what it must leave behind. A result of 0 means found. With the
    // other expected result, 2, the element and line index must come back unchanged, and found is
    // not used.
    struct Step {
        const char* from;
        bool backward;
        int code;
        int line;    // the line index given
        int y;       // the point's y
        int options; // 1 descended, 2 strict, 4 skipBreaks
        int result;
        const char* found; // when the result is 0
        int lineOut;       // the line index after the step
        const char* why;
    };
    // The walkers change the element and line index in place, so the starting element is kept to
    // check that a failed step left it alone.
    void Check(const Step& s)
    {
        CElement* e = Named(s.from);
        CElement* start = e;
        int line = s.line;
        const bool descended = s.options & 1;
        const bool strict = s.options & 2;
        const bool skipBreaks = s.options & 4;
        // The x is the same for each step; the tables vary the y alone.
        const CPoint point(20, s.y);
        const int r =
            s.backward
                ? Tree().StepBackward(&view, descended, &e, s.code, &line, point, strict, skipBreaks, 0)
                : Tree().StepForward(&view, descended, &e, s.code, &line, point, strict, skipBreaks, 0);
        EXPECT_EQ(r, s.result) << s.why;
        if (r == CPageTree::STEP_FOUND) {
            EXPECT_EQ(e, Named(s.found)) << s.why << ": " << Name(e);
        } else {
            EXPECT_EQ(e, start) << s.why << ": the element is left as it was";
        }
        EXPECT_EQ(line, s.lineOut) << s.why;
    }
};

// Checks the layout that the step tables rely on, so a change in layout shows up here first and
// not as a row of puzzling step failures.
TEST_F(CaretStepping, ThePageIsLaidOutAsDescribed)
{
    EXPECT_EQ(view.GetLineCount(), 8);
    EXPECT_EQ(Named("three")->GetStartLine(), 1);
    EXPECT_EQ(Named("right")->GetStartLine(), 3);
    EXPECT_EQ(Named("P2")->GetStartLine(), 3);
    // A paragraph records no end line, as it has its first view line only; -1 stands for none.
    EXPECT_EQ(Named("P2")->GetEndLine(), -1);
    EXPECT_EQ(Named("IMG")->GetStartLine(), 5);
    EXPECT_EQ(Named("ab\r\ncd")->GetLineCount(), 2);
    // TABLE is skipped by the layout while P is laid out. The step tests for codes 2 and 4 turn on
    // this difference.
    EXPECT_EQ(Named("TABLE")->GetLayoutFlags(), LAYOUT_SKIPPED);
    EXPECT_EQ(Named("P")->GetLayoutFlags(), LAYOUT_LAID_OUT);
}

// Code 2 looks for laid-out elements and ignores the line index. The directions differ when
// climbing: forward goes on to what follows an ancestor, while backward tests the ancestor itself,
// so "one two" leads back to its own P.
TEST_F(CaretStepping, FlowItemsInDocumentOrder)
{
    const Step steps[] = {
        {"one two", false, 2, 0, 0, 0, 0, "BR", 0, "the next sibling"},
        {"one two", false, 2, 0, 0, 4, 0, "three", 0, "skipBreaks passes the BR"},
        {"three", false, 2, 0, 0, 0, 0, "cell", 0, "out of the paragraph, through the table's skipped parts"},
        {"right", false, 2, 0, 0, 0, 0, "item", 0, "out of a table into the next list"},
        {"item", false, 2, 0, 0, 0, 0, "P3", 0, "the next paragraph is a flow item itself"},
        {"P3", false, 2, 0, 0, 0, 0, "pre ", 0, "from it its first run"},
        {"ab\r\ncd", false, 2, 0, 0, 0, 2, "", 0, "the last run of the page reaches the view's root"},
        {"PRE", false, 2, 0, 0, 1, 2, "", 0, "descended: the PRE's own run is not entered"},
        {"three", true, 2, 0, 0, 0, 0, "BR", 0, "backward: the previous sibling"},
        {"three", true, 2, 0, 0, 4, 0, "one two", 0, "skipBreaks"},
        {"cell", true, 2, 0, 0, 0, 0, "three", 0, "back out of the table into the paragraph's last run"},
        {"one two", true, 2, 0, 0, 0, 0, "P", 0, "climbing tests the ancestors"},
        {"P", true, 2, 0, 0, 1, 2, "", 0, "nothing before the first paragraph"},
    };
    for (const Step& s : steps)
        Check(s);
}

// Code 4 looks for elements that the layout skipped, passing runs, breaks and paragraphs on the
// way.
TEST_F(CaretStepping, SkippedElements)
{
    const Step steps[] = {
        // Layout leaves every ancestor of a laid-out element marked for
        // relayout, so a TABLE, cell or list holding text has object
        // content: climbing out, the walk enters it instead of testing it.
        {"three", false, 4, 0, 0, 0, 0, "TR", 0, "the table after the paragraph is entered"},
        {"P", false, 4, 0, 0, 0, 0, "TR", 0, "past the flow items, into the table"},
        {"P", false, 4, 0, 0, 1, 0, "TR", 0, "the same without entering the P"},
        {"cell", false, 4, 0, 0, 0, 0, "LI", 0, "the next cell and the list are entered too"},
        {"BR", false, 4, 0, 0, 0, 0, "TR", 0, "from a sibling"},
        {"item", true, 4, 0, 0, 0, 0, "LI", 0, "backward every ancestor is tested"},
        {"three", true, 4, 0, 0, 0, 0, "BODY", 0, "the first skipped ancestor of the first paragraph"},
    };
    for (const Step& s : steps)
        Check(s);
}

// Code 111 searches by the point's y. The given index 9 is beyond the page's last line, 7, so a 0
// or 1 afterwards was written by the step, while a stop leaves the 9. The walk ends early once the
// next element shows that the line cannot lie further on.
TEST_F(CaretStepping, LinesByHeight)
{
    const Step steps[] = {
        {"one two", false, 111, 9, 40, 0, 0, "three", 0, "the run whose line holds y"},
        {"one two", false, 111, 9, 5, 0, 2, "", 9, "y above the BR's line: stop"},
        {"one two", false, 111, 9, 5, 4, 2, "", 9, "skipping the BR, y is above the next run"},
        {"one two", false, 111, 9, 70, 0, 0, "cell", 0, "into the table"},
        {"post", false, 111, 9, 203, 0, 0, "ab\r\ncd", 1, "the second line of the preformatted run"},
        {"post", true, 111, 9, 148, 0, 0, "IMG", 0, "backward"},
        {"post", true, 111, 9, 171, 0, 2, "", 9, "backward, y below the IMG: stop"},
    };
    for (const Step& s : steps)
        Check(s);
}

// Code 113 searches by view line number. Without strict the walk may settle for the next run and
// report that run's line: from "cell" with 2 it finds "right" and returns 3. With strict the same
// step stops and the index stays 2.
TEST_F(CaretStepping, LinesByIndex)
{
    const Step steps[] = {
        {"one two", false, 113, 1, 0, 0, 0, "three", 1, "the run on line 1"},
        {"one two", false, 113, 3, 0, 0, 0, "right", 3, "paragraphs with content are passed"},
        {"one two", false, 113, 3, 0, 2, 2, "", 3, "strict: the BR breaks the line"},
        {"cell", false, 113, 2, 0, 0, 0, "right", 3, "the next flow item, its line taken"},
        {"cell", false, 113, 2, 0, 2, 2, "", 2, "strict: not on the line"},
        {"post", true, 113, 5, 0, 0, 0, "IMG", 5, "backward, an object of one line"},
        {"item", true, 113, 3, 0, 0, 0, "right", 3, "backward into the table"},
        {"item", true, 113, 4, 0, 0, 0, "right", 3, "backward past a run's last line: its last line"},
    };
    for (const Step& s : steps)
        Check(s);
}

// Code 114 looks for the next element that breaks the line and stops if a flow item comes first.
// Code 115 wants the next object on exactly the given line: from "pre " the IMG is found with 5
// but not with 4. A BR ends that search in both directions, even when it is on the given line.
TEST_F(CaretStepping, LineBreaksAndExactLines)
{
    const Step steps[] = {
        {"one two", false, 114, 0, 0, 0, 0, "BR", 0, "a line-breaking sibling"},
        {"pre ", false, 114, 0, 0, 0, 2, "", 0, "a flow item comes first: stop"},
        {"cell", false, 114, 0, 0, 0, 0, "TD", 0, "nothing else in the cell: the cell"},
        {"right", false, 114, 0, 0, 0, 0, "TD2", 0, "out of a P in a cell: the cell"},
        {"three", false, 114, 0, 0, 0, 0, "TABLE", 0, "a table without ALIGN breaks the line"},
        {"item", false, 114, 0, 0, 0, 0, "P3", 0, "after the list: the next paragraph"},
        {"pre ", false, 115, 5, 0, 0, 0, "IMG", 5, "on the same line"},
        {"pre ", false, 115, 4, 0, 0, 2, "", 4, "an object on another line: stop"},
        {"one two", false, 115, 0, 0, 0, 2, "", 0, "a BR ends the line"},
        {"post", true, 115, 5, 0, 0, 0, "IMG", 5, "backward"},
        {"three", true, 115, 1, 0, 0, 2, "", 1, "backward into the BR"},
    };
    for (const Step& s : steps)
        Check(s);
}

// The displayed root limits the search: from inside the TABLE the walk goes on to the next cell,
// while a start outside it yields null. At the end of the page a run is returned itself, so a
// caller must not take a non-null result for progress.
TEST_F(CaretStepping, NextCaretElementStaysInTheShownPage)
{
    struct Case {
        const char* from;  // "root": the tree's root element
        const char* shown; // the displayed root's element, or "" for none
        const char* found; // "-" for null
        const char* why;
    } cases[] = {
        {"root", "", "one two", "the page's first caret stop"},
        {"BODY", "", "one two", "from the BODY"},
        {"three", "", "cell", "the view's next caret stop"},
        {"ab\r\ncd", "", "ab\r\ncd", "at the end: the element itself, which can hold the caret"},
        {"cell", "TABLE", "right", "inside the shown table"},
        {"one two", "TABLE", "-", "outside the shown table"},
    };
    for (const Case& c : cases) {
        // An empty name gives a null root, which leaves the search open to the whole page.
        view.SetDisplayedRoot(*c.shown ? Named(c.shown)->GetTreeNode() : nullptr);
        // The tree's root lies above BODY, where Named does not look.
        CElement* from = std::string(c.from) == "root" ? Tree().GetRoot()->GetElement() : Named(c.from);
        CElement* found = Tree().NextCaretElement(&view, from, LAYOUT_LAID_OUT);
        EXPECT_EQ(found ? Name(found) : "-", c.found) << c.why;
    }
}

// The same empty paragraph is a valid stop when reached from the run before it, but gives null as
// the starting point, unlike a last run, which is returned itself.
TEST_F(CaretStepping, NextCaretElementAfterAnEmptyLastParagraph)
{
    Build("HTML\n  BODY\n    P\n      \"x\"\n    P\n");
    LayOut(400);
    // The empty P is last in document order, after the first P and its run at index 1.
    CElement* last = Elements(Body()).back();
    ASSERT_EQ(last->GetTagCode(), TAG_P);
    EXPECT_EQ(Tree().NextCaretElement(&view, last, LAYOUT_LAID_OUT), nullptr)
        << "a line-breaking element cannot hold the caret at the end";
    EXPECT_EQ(Tree().NextCaretElement(&view, Elements(Body())[1], LAYOUT_LAID_OUT), last)
        << "but it is the stop after the run";
}

} // namespace

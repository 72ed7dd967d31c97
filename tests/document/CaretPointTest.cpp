// Where a click puts the caret: the character boundary nearest to the point
// on the line under it, measured with the fixed-metrics context (a size-3
// character is 8 pixels wide, a wide East Asian one 16, a line 18 high;
// lines start at x 10). Columns and offsets count bytes and stand on
// character boundaries.
#include "ViewPointFixture.h"

namespace {

// Adds no state of its own: the pages, the view and the measuring context that the tests share
// come from the base fixture, and the name only groups these tests.
class CaretPointTest : public ViewPointTest {};

// Each row lays out its own page, clicks once, and compares both the returned point and the caret
// state that the call leaves in the element and the view. Ties differ by position: x 14, the
// middle of the first character (10 to 18), stays before it, while x 22, the middle of the second
// (18 to 26), goes after it.
TEST_F(CaretPointTest, AClickPutsTheCaretAtTheNearestCharacterBoundary)
{
    struct Case {
        const char* why;
        const char* body;   // BODY's content
        const char* target; // the text run clicked, or "" for the element of tag
        int tag;
        CPoint point;
        int column, offset, line;
        // Follows from widths, not bytes: "caf" ends at 34, and "é" adds 8 pixels but two bytes,
        // giving x 42 with column 5.
        int caretX; // the caret's y is its line's top
        // Rows that leave this out get a page wide enough for one line; the wrapping rows pass
        // 130.
        int width = 400;
    } cases[] = {
        {"left of the first character: before it", "    P\n      \"hello\"\n", "hello", 0, {5, 15}, 0, 0, 0,
         10},
        {"the right half of the first character: after it", "    P\n      \"hello\"\n", "hello", 0, {15, 15}, 1, 1,
         0, 18},
        {"the middle of the first character: before it", "    P\n      \"hello\"\n", "hello", 0, {14, 15}, 0, 0, 0,
         10},
        {"the middle of a later character: after it", "    P\n      \"hello\"\n", "hello", 0, {22, 15}, 2, 2, 0,
         26},
        {"right of the text: its end", "    P\n      \"hello\"\n", "hello", 0, {200, 15}, 5, 5, 0, 50},
        {"between two wrapped lines: the lower line",
         "    P\n      \"the quick brown fox\"\n", "the quick brown fox", 0, {27, 29}, 2, 12, 1, 26, 130},
        {"below the last line: the last line", "    P\n      \"the quick brown fox\"\n", "the quick brown fox", 0,
         {90, 200}, 9, 19, 1, 82, 130},
        {"a line begun with undrawn white space", "    P\n      \"ab\"\n      BR\n      \" cd\"\n", " cd", 0,
         {19, 35}, 2, 2, 0, 18},
        {"the right half of \"é\": after its two bytes", "    P\n      \"café\"\n", "café", 0, {39, 15}, 5, 5, 0,
         42},
        {"the left half of \"é\": before it", "    P\n      \"café\"\n", "café", 0, {37, 15}, 3, 3, 0, 34},
        {"the right half of \"本\": after it", "    P\n      \"日本語\"\n", "日本語", 0, {35, 15}, 6, 6, 0,
         42},
        {"the left half of \"本\": before it", "    P\n      \"日本語\"\n", "日本語", 0, {33, 15}, 3, 3, 0,
         26},
        {"the middle of a BR: before it", "    P\n      \"ab\"\n      BR\n      \"cd\"\n", "", TAG_BR, {27, 15}, 0,
         0, 0, 26},
        {"right of a BR: still before it", "    P\n      \"ab\"\n      BR\n      \"cd\"\n", "", TAG_BR, {60, 15},
         0, 0, 0, 26},
        {"the right half of an image: after it", "    P\n      IMG width=40 height=30\n", "", TAG_IMG, {45, 20},
         1, 1, 0, 52},
        {"the left half of an image: before it", "    P\n      IMG width=40 height=30\n", "", TAG_IMG, {20, 20}, 0,
         0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Page(c.body, c.width);
        CElement* element = *c.target ? Run(c.target) : Nth(c.tag);
        // The checks below dereference the element, so a failed lookup ends the whole test, later
        // rows included.
        ASSERT_NE(element, nullptr);
        const CPoint caret = doc->ComputeCaretPointInView(&view, c.point, element);
        // The top is read from the layout, so the table needs no vertical positions, even for the
        // wrapped and BR rows.
        EXPECT_EQ(caret, CPoint(c.caretX, element->GetLineRect(&view, c.line, false).top));
        EXPECT_EQ(element->GetCaretColumn(), c.column);
        EXPECT_EQ(element->GetCaretOffset(), c.offset);
        EXPECT_EQ(element->GetCaretLine(), c.line);
        EXPECT_EQ(view.m_caret.m_caretHeight, element->GetLineRect(&view, c.line, false).Height());
        EXPECT_EQ(view.GetCurrentElement(), element);
    }
}

TEST_F(CaretPointTest, AClickOnALineBreakOfPreformattedTextGoesPastIt)
{
    // Three lines: "ab", a blank standing for an empty line, and "cd" (in
    // the smaller preformatted font).
    Page("    PRE\n      \"ab\\r\\n \\r\\ncd\"\n");
    // The page body spells the breaks as escapes, while the run is looked up by the real CR LF
    // characters they become.
    CElement* run = Run("ab\r\n \r\ncd");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->GetLineCount(), 3);
    // Points and expected carets are taken from these rectangles because the preformatted font
    // does not have the 8-pixel advance used elsewhere.
    const CRect first = run->GetLineRect(&view, 0, false);
    const CRect blank = run->GetLineRect(&view, 1, false);
    const CRect last = run->GetLineRect(&view, 2, false);
    struct Case {
        const char* why;
        CPoint point;
        // Offsets count both bytes of a break: "ab" is 0 to 1, its break 2 to 3, the blank 4, the
        // next break 5 to 6, and "cd" starts at 7. Passing the blank and its break therefore goes
        // from 4 to 7 and changes the line from 1 to 2.
        int offset, line;
        CPoint caret;
    } cases[] = {
        {"right of the blank: the break after it is passed, to the next line's start", {blank.left + 7, blank.top + 5},
         7, 2, last.TopLeft()},
        {"left of the blank: before it", {blank.left + 1, blank.top + 5}, 4, 1, blank.TopLeft()},
        {"right of \"ab\": the end of its line, no break passed", {first.left + 50, first.top + 5}, 2, 0,
         {first.right, first.top}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(doc->ComputeCaretPointInView(&view, c.point, run), c.caret);
        EXPECT_EQ(run->GetCaretOffset(), c.offset);
        EXPECT_EQ(run->GetCaretLine(), c.line);
        EXPECT_EQ(view.GetCurrentElement(), run);
    }
}

TEST_F(CaretPointTest, AnElementWithoutLinesOrAViewWithoutAContextGivesNoCaret)
{
    Page("    P\n      \"hello\"\n");
    CElement* run = Run("hello");
    run->SetCaret(3, 3, 0);
    // With no current element at the start, the final check shows that none of the refused calls
    // made the run current.
    view.SetCurrentElement(nullptr, false);

    view.SetMeasuringDC(nullptr);
    EXPECT_EQ(doc->ComputeCaretPointInView(&view, CPoint(30, 15), run), CPoint(0, 0));
    // The context has to be back before the lines are cleared; otherwise the next call would be
    // refused for the missing context and prove nothing about missing lines.
    view.SetMeasuringDC(&dc);
    run->ClearLines();
    EXPECT_EQ(doc->ComputeCaretPointInView(&view, CPoint(30, 15), run), CPoint(0, 0));
    EXPECT_EQ(doc->ComputeCaretPointInView(&view, CPoint(30, 15), nullptr), CPoint(0, 0));
    EXPECT_EQ(run->GetCaretOffset(), 3);
    EXPECT_EQ(view.GetCurrentElement(), nullptr);
}

TEST_F(CaretPointTest, TextIsMeasuredInTheRunsFontByCharacters)
{
    Page("    P\n      \"日本語\"\n    P\n      B\n        \"bold\"\n");
    CElement* wide = Run("日本語");
    struct Case {
        const char* why;
        CElement* element;
        std::string text;
        // Counts characters, not bytes: 2 gives two wide ones, 32 pixels. A count past the end is
        // cut to the text, so 9 gives three characters, 48 pixels, and a negative count measures
        // none but keeps the height.
        int count;
        CSize size;
    } cases[] = {
        {"no characters: width 0, the font's height", wide, "日本語", -1, {0, 18}},
        {"two wide characters", wide, "日本語", 2, {32, 18}},
        {"more characters than the text has", wide, "日本語", 9, {48, 18}},
        {"a bold run's wider advance", Run("bold"), "bold", 4, {36, 18}},
        {"no element: the current format's font", nullptr, "abc", 2, {16, 18}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc->MeasureText(c.text, c.element, c.count, &view), c.size) << c.why;
    // Without a context even the height is 0, unlike the row with no characters, which still
    // reports 18.
    view.SetMeasuringDC(nullptr);
    EXPECT_EQ(doc->MeasureText("abc", nullptr, 2, &view), CSize(0, 0));
}

TEST_F(CaretPointTest, TheCaretPointAfterCharactersOfTheFirstLine)
{
    Page("    P\n      \"café au lait\"\n      IMG width=40 height=30\n", 80);
    CElement* run = Run("café au lait");
    CElement* image = Nth(TAG_IMG);
    // The 12 characters need 96 pixels and the page has 80, so the run wraps and this rectangle
    // covers only its first part.
    const CRect first = run->GetLineRect(&view, 0, false);
    const CRect box = image->GetLineRect(&view, 0, false);
    struct Case {
        const char* why;
        CElement* element;
        int count;
        // When set, the count no longer matters: the same count of 4 gives the box's right edge
        // instead of 32 pixels from its left.
        bool flag;
        CPoint point;
    } cases[] = {
        {"four characters of a run, \"é\" among them", run, 4, false, {first.left + 32, first.top}},
        {"no characters: the first box's left", run, 0, false, {first.left, first.top}},
        {"with the flag: the first box's right", run, 4, true, {first.right, first.top}},
        {"an object: before it", image, 0, false, {box.left, box.top}},
        {"an object: after it", image, 1, false, {box.right, box.top}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc->CaretPointInFirstLine(&view, c.count, c.element, c.flag), c.point) << c.why;
}

} // namespace

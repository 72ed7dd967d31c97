/*
 * Checks how the view cuts a text run into lines, where the pieces land, and when stored pieces
 * are reused instead of measured again. StartPage begins a page of a given width with a fresh line
 * table, and Lay sends a text through the view for one element. Results are read from the view's
 * line boxes, the pieces kept on the element, and the draws the device context recorded. Formats,
 * margins and a partly filled line have to be set before Lay, which works from them. Normal Latin
 * characters here are 8 pixels wide, and flowing lines are 18 high and start 20 apart.
 */
#include "LayoutFixture.h"

#include <vector>

namespace {

using TextWrapTest = LayoutTest;

// Entry i of lines and entry i of lengths describe the same line, so a new case needs both vectors
// equally long.
struct WrapCase {
    const char* why;
    std::string text;
    int width;                // layout width (right limit = width - 10)
    std::vector<CRect> lines; // expected line table
    // Bytes and pixels part ways outside ASCII: five ideographs of 3 bytes and 16 pixels each fill
    // an 80 pixel line and give a length of 15.
    std::vector<int> lengths; // expected piece lengths in bytes
};

// Width 130 leaves 110 pixels between the left edge 10 and the right limit 120, room for 13
// characters. "the quick" ends at 10 + 9 * 8 = 82, since adding " brown" would make 15 characters.
// The four lengths sum to 40 of the text's 43 bytes, as the three spaces broken at belong to no
// piece.
TEST_F(TextWrapTest, FlowingTextGivesTheExpectedLineTable)
{
    const WrapCase cases[] = {
        {"words wrap at the last space that fits",
         "the quick brown fox jumps over the lazy dog",
         130,
         {{10, 10, 82, 28}, {10, 30, 82, 48}, {10, 50, 90, 68}, {10, 70, 106, 88}},
         {9, 9, 10, 12}},
        {"a word longer than the line is placed whole and overflows",
         "a supercalifragilistic b",
         100,
         {{10, 10, 18, 28}, {10, 30, 170, 48}, {10, 50, 18, 68}},
         {1, 20, 1}},
        {"leading spaces of a continuation line are dropped",
         "aaaaaaaaa   bbb",
         100,
         {{10, 10, 90, 28}, {10, 30, 34, 48}},
         {10, 3}},
        {"a text that fits is one line", "short", 100, {{10, 10, 50, 28}}, {5}},
        {"multi-byte Latin text breaks at spaces, between whole characters",
         "caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9",
         100,
         {{10, 10, 82, 28}, {10, 30, 42, 48}},
         {11, 5}},
        {"ideographs break between characters, never inside one",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
         100,
         {{10, 10, 90, 28}, {10, 30, 26, 48}},
         {15, 3}},
    };
    for (const WrapCase& c : cases) {
        // A new element per case has no pieces from the case before that could be reused.
        CElement element;
        StartPage(c.width);
        Lay(element, c.text);
        // Has to be fatal, because the loop below indexes the line table by the expected count.
        ASSERT_EQ(view.GetLineCount(), static_cast<int>(c.lines.size())) << c.why;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(LineBox(static_cast<int>(i)), c.lines[i]) << c.why << " line " << i;
        EXPECT_EQ(element.GetLineLengths(), c.lengths) << c.why;
        EXPECT_EQ(element.GetLineCount(), static_cast<int>(c.lines.size())) << c.why;
        // Flowing text gives no empty piece in these cases, unlike preformatted text, where two
        // breaks in a row make a line of width 0.
        for (int length : element.GetLineLengths())
            EXPECT_GT(length, 0) << c.why;
    }
}

// Width 820 leaves 800 pixels, or 100 characters, which is ten words with their spaces. The
// character that overflows is the first letter of the next word, so the cut falls on the space
// before it and the line shrinks to 99 characters: 10 + 99 * 8 = 802.
TEST_F(TextWrapTest, ALongRunFillsManyLinesInOrder)
{
    // 1,000 words of 9 letters, 10 to a line: far past the line table's
    // first room and the run's first boxes, each line in its place.
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += i % 2 ? "bbbbbbbbb " : "aaaaaaaaa ";
    StartPage(820);
    Lay(run, text);
    ASSERT_EQ(view.GetLineCount(), 100);
    ASSERT_EQ(run.GetLineCount(), 100);
    size_t covered = 0;
    for (int i = 0; i < 100; ++i) {
        // A full line breaks at its last space, which no piece keeps; the
        // last line takes the rest whole, trailing space and all.
        const int right = i < 99 ? 802 : 810;
        EXPECT_EQ(LineBox(i), CRect(10, 10 + 20 * i, right, 28 + 20 * i)) << "line " << i;
        // The element's own pieces must agree with the view's line table, as this run is alone on
        // each line.
        EXPECT_EQ(run.GetLineRect(&view, i, false), CRect(10, 10 + 20 * i, right, 28 + 20 * i))
            << "piece " << i;
        covered += static_cast<size_t>(run.GetLineLengths().at(static_cast<size_t>(i)));
    }
    // 99 pieces of 99 bytes and a last one of 100 make 9,901; the 99 dropped spaces bring that to
    // 10,000.
    EXPECT_EQ(covered + 99, text.size()) << "the pieces cover the text but the 99 spaces broken at";
}

// Ten characters fit, so the second space is the one that overflows. The piece ends just before it
// and keeps the first space, and the spaces left over are skipped at the start of the next line.
// Drawn text must follow the same cut as the stored pieces.
TEST_F(TextWrapTest, PiecesAreDrawnWithoutTheDroppedSpaces)
{
    StartPage(100);
    Lay(run, "aaaaaaaaa   bbb");
    std::vector<std::string> drawn;
    for (const DrawRecord& r : dc.GetRecords())
        drawn.push_back(r.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"aaaaaaaaa ", "bbb"}));
    EXPECT_EQ(run.GetLineRect(&view, 1, false), CRect(10, 30, 34, 48));
}

TEST_F(TextWrapTest, RunAfterOtherContentContinuesTheLineOrStartsANewOne)
{
    StartPage(130);
    // Moving the line box's right edge by hand stands for earlier content: the run starts at x =
    // 90 with 30 pixels left before the limit of 120.
    view.m_lineTable.m_lineBox.right = 90; // something 80 wide and 18 high is already on the line
    view.m_lineTable.m_lineBox.bottom = 28;
    Lay(run, "ab cdefgh");
    // "ab" fits in the 30 pixels left, "cdefgh" goes on the next line.
    EXPECT_EQ(run.GetLineRect(&view, 0, false), CRect(90, 10, 106, 28));
    EXPECT_EQ(run.GetLineRect(&view, 1, false), CRect(10, 30, 58, 48));

    CElement other;
    StartPage(130);
    view.m_lineTable.m_lineBox.right = 90;
    view.m_lineTable.m_lineBox.bottom = 28;
    Lay(other, "abcdefgh");
    // Its first word does not fit the room left: the run starts below.
    EXPECT_EQ(view.GetLineCount(), 2);
    // Piece 0 of the element is on the view's second line here, so piece numbers and line numbers
    // differ. The word needs 64 pixels, more than the 30 left, and ends at 10 + 64 = 74.
    EXPECT_EQ(other.GetLineRect(&view, 0, false), CRect(10, 30, 74, 48));
    EXPECT_TRUE(other.Marks()->paintKeys->startOnNewLine);
}

// The twelve b's are 96 wide and share a line with neither neighbour, since 110 pixels hold 13
// characters. Right-aligned they start at 120 - 96 = 24. Centred, the 14 spare pixels are halved,
// giving 10 + 7 = 17.
TEST_F(TextWrapTest, AlignmentPlacesContinuationPieces)
{
    view.CharFormat().alignment = ALIGN_RIGHT;
    StartPage(130);
    Lay(run, "aaaa bbbbbbbbbbbb cc");
    // Right limit 120: a later piece of width w starts at 120 - w.
    EXPECT_EQ(run.GetLineRect(&view, 1, false), CRect(24, 30, 120, 48));
    view.CharFormat().alignment = ALIGN_CENTER;
    CElement centred;
    StartPage(130);
    Lay(centred, "aaaa bbbbbbbbbbbb cc");
    EXPECT_EQ(centred.GetLineRect(&view, 1, false), CRect(17, 30, 113, 48));
}

// Tab stops lie 8 columns apart and a tab always advances: at column 3 it fills 5 columns, while
// at column 8 it goes on to 16, so "abcdefgh", tab and "x" take 17. A CR and LF next to each
// other, in either order, count as one break.
TEST_F(TextWrapTest, PreformattedLinesKeepTabsAndEachBreakEndsOneLine)
{
    struct Case {
        const char* why;
        std::string text;
        std::vector<int> widths; // per line, in characters of 8 pixels
    } cases[] = {
        {"a tab at column 1 goes to column 8", "a\tb", {9}},
        {"a tab at column 3 is 5 spaces", "abc\td", {9}},
        {"a tab at column 8 is 8 spaces", "abcdefgh\tx", {17}},
        {"CR LF ends one line", "ab\r\ncd", {2, 2}},
        {"LF CR ends one line", "ab\n\rcd", {2, 2}},
        {"a lone CR ends one line", "ab\rcd", {2, 2}},
        {"a lone LF ends one line", "ab\ncd", {2, 2}},
        {"two CR LF pairs give an empty line between", "ab\r\n\r\ncd", {2, 0, 2}},
        {"a trailing break gives an empty last line", "ab\n", {2, 0}},
    };
    for (const Case& c : cases) {
        CElement element;
        StartPage(400);
        Lay(element, c.text, true);
        ASSERT_EQ(view.GetLineCount(), static_cast<int>(c.widths.size())) << c.why;
        for (size_t i = 0; i < c.widths.size(); ++i) {
            // Preformatted lines are 18 high and 4 apart (gap 0).
            const int top = 10 + 22 * static_cast<int>(i);
            // An empty line still has the full height: its box has equal left and right edges but
            // is 18 high, and it moves the next line down by 22.
            EXPECT_EQ(LineBox(static_cast<int>(i)), CRect(10, top, 10 + 8 * c.widths[i], top + 18))
                << c.why << " line " << i;
        }
    }
}

// Tabs are expanded for placing only. The first line is 9 columns wide but counts 3 bytes, the
// second counts 5 for its four characters, and the CR LF between them is in neither length.
TEST_F(TextWrapTest, PreformattedLineLengthsCountTheRunsOwnBytes)
{
    StartPage(400);
    Lay(run, "a\tb\r\ncaf\xC3\xA9", true);
    EXPECT_EQ(run.GetText(), "a\tb\r\ncaf\xC3\xA9") << "layout never rewrites the run's text";
    EXPECT_EQ(run.GetLineLengths(), (std::vector<int>{3, 5}));
}

// Reuse depends on the distance from where the run was last measured, not from where it was last
// laid. The steps go from left 10 to 11 and then 12: each is a single pixel, but the second is 2
// away from the measured place and so measures again.
TEST_F(TextWrapTest, UnchangedRunReusesItsPiecesWithinTheTolerance)
{
    const std::string text = "the quick brown fox jumps over the lazy dog";
    StartPage(130);
    Lay(run, text);
    ASSERT_EQ(view.GetRunMeasureCount(), 1);
    const CRect firstBefore = run.GetLineRect(&view, 0, false);

    struct Step {
        const char* why;
        int left;
        int top;
        bool remeasured;
    } steps[] = {
        {"same place", 10, 10, false},
        {"moved down: pieces follow, nothing measured", 10, 30, false},
        {"moved right by 1 pixel", 11, 30, false},
        {"moved right by 2 pixels from where it was measured", 12, 30, true},
    };
    int count = 1;
    for (const Step& s : steps) {
        view.SetPageMargins(s.left, s.top);
        StartPage(130);
        Lay(run, text);
        if (s.remeasured)
            ++count;
        EXPECT_EQ(view.GetRunMeasureCount(), count) << s.why;
        EXPECT_EQ(view.GetLineCount(), 4) << s.why;
        EXPECT_EQ(LineBox(3).top, s.top + 60) << s.why;
        const CRect first = run.GetLineRect(&view, 0, false);
        EXPECT_EQ(first.top, s.top) << s.why;
        // Reused pieces follow a vertical move exactly but keep the left edge they were measured
        // with, so at margin 11 the piece still starts at 10.
        EXPECT_EQ(first.left, s.remeasured ? s.left : firstBefore.left) << s.why;
    }

    // A changed text or format is measured again, also a text of the same
    // length that breaks elsewhere.
    Lay(run, text + " again");
    EXPECT_EQ(view.GetRunMeasureCount(), ++count);
    StartPage(130);
    Lay(run, text + " again");
    // The count is read afresh rather than predicted: the lay before this one had no StartPage and
    // so began elsewhere.
    count = view.GetRunMeasureCount();
    StartPage(130);
    const std::string sameLength = "the quickXbrown fox jumps over the lazy dog again";
    ASSERT_EQ(sameLength.size(), (text + " again").size());
    Lay(run, sameLength);
    EXPECT_EQ(view.GetRunMeasureCount(), ++count);
    dc.ClearRecords();
    // A painting walk draws from the stored pieces, so its records show whether the cuts belong to
    // the new text. "the quickXbrown" is 15 characters where 13 fit, which leaves "the" alone on
    // the first line.
    view.m_pass.m_walk = LayoutWalk::Painting;
    Lay(run, sameLength);
    ASSERT_FALSE(dc.GetRecords().empty());
    EXPECT_EQ(dc.GetRecords()[0].text, "the") << "the first piece is cut where the new text breaks";
    view.m_pass.m_walk = LayoutWalk::Placing;
    StartPage(130);
    run.Format().bold = true;
    Lay(run, text + " again");
    EXPECT_EQ(view.GetRunMeasureCount(), ++count);
    // A full relayout is asked for.
    StartPage(130);
    // Text, format and page are as in the lay just before, so only this flag can cause the new
    // measurement.
    view.m_pass.m_fullRelayout = true;
    Lay(run, text + " again");
    EXPECT_EQ(view.GetRunMeasureCount(), ++count);
}

TEST_F(TextWrapTest, StoredLayoutWalkDrawsWithoutMeasuring)
{
    StartPage(130);
    Lay(run, "the quick brown fox");
    // Placing the run has already drawn it, so those records must go before the painting walk's
    // draws are counted.
    dc.ClearRecords();
    view.m_pass.m_walk = LayoutWalk::Painting;
    Lay(run, "the quick brown fox");
    EXPECT_EQ(view.GetRunMeasureCount(), 1);
    ASSERT_EQ(dc.GetRecords().size(), 2u);
    EXPECT_EQ(dc.GetRecords()[1].text, "brown fox");
    EXPECT_EQ(dc.GetRecords()[1].rect.TopLeft(), CPoint(10, 30));
}

TEST_F(TextWrapTest, MeasuringWalkReportsWidthAndClosesNoLine)
{
    // With false as second argument the run is only measured: all 43 characters count as one line
    // of 344 pixels, although the page is 130 wide, and nothing is placed or drawn.
    StartPage(130, false);
    const CSize size = Lay(run, "the quick brown fox jumps over the lazy dog");
    EXPECT_EQ(size, CSize(43 * 8, 18));
    EXPECT_EQ(view.GetLineCount(), 0);
    EXPECT_TRUE(dc.GetRecords().empty());
}

TEST_F(TextWrapTest, WidthsComeFromTheSharedFontCache)
{
    CFontCache cache;
    view.SetFontCache(&cache);
    StartPage(130);
    Lay(run, "abc abc");
    CElement second;
    Lay(second, "cab");
    EXPECT_EQ(run.Format().fontSlot, second.Format().fontSlot);
    EXPECT_EQ(cache.GetCreatedCount(), 1);
    // a, b, c and the space, each measured once for the font.
    EXPECT_EQ(cache.GetAdvances(run.Format().fontSlot)->GetMeasuredCount(), 4);

    // Lay takes no view, so this one is prepared by hand: width and walk first, then the line
    // table reset, then a direct call to LayoutTextRun.
    CInputView otherView;
    otherView.SetFontCache(&cache);
    otherView.m_lineTable.m_layoutWidth = 130;
    otherView.m_pass.m_walk = LayoutWalk::Placing;
    otherView.ResetLineTable();
    CElement third;
    third.SetText("bca");
    otherView.LayoutTextRun("bca", false, &dc, &third, 0, nullptr);
    EXPECT_EQ(cache.GetCreatedCount(), 1) << "another view shares the font";
    EXPECT_EQ(cache.GetAdvances(third.Format().fontSlot)->GetMeasuredCount(), 4);
}

// FitTextByExtent returns the piece that fits and leaves the remainder in the text passed in. A
// space it cuts at is removed from both, but when the cut comes just before a space, that space
// stays at the front of the remainder. A width of exactly 40 still takes five characters.
TEST_F(TextWrapTest, FitTextByExtentWithoutAWidthTable)
{
    struct Case {
        const char* why;
        std::string text;
        int width;
        std::string piece;
        std::string rest;
    } cases[] = {
        {"all fits", "ab cd", 40, "ab cd", ""},
        {"cut at the last space that fits", "ab cd ef", 48, "ab cd", "ef"},
        {"the overflowing character is the space", "abc def", 24, "abc", " def"},
        {"a first word too wide is taken whole", "abcdefgh ij", 16, "abcdefgh", " ij"},
        {"no space at all: the whole text", "abcdefgh", 16, "abcdefgh", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(view.FitTextByExtent(dc, text, c.width), c.piece) << c.why;
        EXPECT_EQ(text, c.rest) << c.why;
    }
}

} // namespace

namespace {

// The shift is 14 / 3 = 4 in whole pixels. Raised from the line top 10, the superscript covers 6
// to 20; lowered from the bottom 40, the subscript covers 30 to 44.
TEST_F(LayoutTest, ScriptRunsSitAtTheTopOrBottomOfATallLine)
{
    struct Case {
        const char* why;
        bool superscript;
        CRect piece;
    } cases[] = {
        // Size 3 lowered to size 2: 13 pixels (advance 6, line height 14), shifted by 14 / 3.
        {"superscript: at the line top, raised", true, {90, 6, 96, 20}},
        {"subscript: on the line bottom, lowered", false, {90, 30, 96, 44}},
    };
    for (const Case& c : cases) {
        CElement element;
        element.Format().superscript = c.superscript;
        element.Format().subscript = !c.superscript;
        // The view outlives the loop's cases, so both flags are written each time to clear the one
        // set before.
        view.CharFormat().superscript = c.superscript;
        view.CharFormat().subscript = !c.superscript;
        StartPage(400);
        view.m_lineTable.m_lineBox.right = 90; // an object 30 high is already on the line
        view.m_lineTable.m_lineBox.bottom = 40;
        Lay(element, "x");
        EXPECT_EQ(element.GetLineRect(&view, 0, false), c.piece) << c.why;
        // The line box grows only to the right, from 90 to 96; the shifted piece may stick out
        // above or below it.
        EXPECT_EQ(LineBox(0), CRect(10, 10, 96, 40)) << c.why;
    }
}

} // namespace

/*
 * Checks how a text run maps caret columns to text offsets, edits its text, and stores the lengths
 * and boxes of its lines. Most tests walk a table of cases, build a new run for each with the
 * lines it was laid out in, set the caret line, and compare the result. The caret line is the
 * hidden input: columns count from the start of that line, and some calls move the caret as well
 * as return a value. Offsets and columns both count UTF-8 bytes, except that a tab in preformatted
 * text takes 4 columns. The box tests instead work through page bounds kept in the document, which
 * grow from step to step.
 */
#include "ModelFixture.h"
#include "view/InputView.h"
#include "view/RunCaret.h"

namespace {

// Two bytes long in UTF-8, so it takes two columns and two offsets in the cases that use it.
const std::string NB = "\xC2\xA0"; // no-break space

} // namespace

using ElementText = ModelTest;

// Caret columns map to text offsets and back, on the caret's line.
TEST_F(ElementText, ColumnsAndOffsets)
{
    struct Case {
        const char* text;
        bool pre;
        std::vector<std::string> lines;
        // Column and offset describe the same place on the given line, so one row serves to test
        // the mapping in both directions.
        int line, column, offset;
        const char* why;
    };
    const Case cases[] = {
        {"a\tb", true, {"a\tb"}, 0, 5, 2, "a tab takes 4 columns"},
        {"a\tb", true, {"a\tb"}, 0, 1, 1, "the tab's own column"},
        {"a\tb", true, {"a\tb"}, 0, 6, 3, "end of the line"},
        {"ab\r\n\tc\xE6\x97\xA5\xE6\x9C\xAC\r\nxyz",
         true,
         {"ab", "\tc\xE6\x97\xA5\xE6\x9C\xAC", "xyz"},
         1,
         5,
         6,
         "after a CR LF and a tab: a three-byte character starts at column 5"},
        {"ab\r\n\tc\xE6\x97\xA5\xE6\x9C\xAC\r\nxyz",
         true,
         {"ab", "\tc\xE6\x97\xA5\xE6\x9C\xAC", "xyz"},
         1,
         8,
         9,
         "columns count the bytes of each character"},
        {"ab\r\n\tc\xE6\x97\xA5\xE6\x9C\xAC\r\nxyz",
         true,
         {"ab", "\tc\xE6\x97\xA5\xE6\x9C\xAC", "xyz"},
         1,
         11,
         12,
         "end of a line with multi-byte characters"},
        {"ab\nxyz", true, {"ab", "xyz"}, 1, 2, 5, "a lone LF separates lines too"},
        {"Hello  world caf\xC3\xA9",
         false,
         {"Hello", "world caf\xC3\xA9"},
         1,
         0,
         7,
         "a wrapped line starts after the blanks that follow the line before"},
        {"Hello  world caf\xC3\xA9",
         false,
         {"Hello", "world caf\xC3\xA9"},
         1,
         9,
         16,
         "wrapped: the column counts bytes from the line's start"},
        {"Hello  world caf\xC3\xA9", false, {"Hello", "world caf\xC3\xA9"}, 1, 11, 18, "end of the text"},
        {"Hello  world caf\xC3\xA9", false, {"Hello", "world caf\xC3\xA9"}, 0, 5, 5, "end of the first line"},
    };
    for (const Case& c : cases) {
        auto run = Run(c.text, c.pre, c.lines);
        // The line has to be set before the column is converted, since the same column means
        // another offset on another line.
        run->SetCaret(0, 0, c.line);
        // Passing true also stores the offset found in the caret, which the next check reads back.
        EXPECT_EQ(run->ColumnToOffset(c.column, true), c.offset) << c.why;
        EXPECT_EQ(run->GetCaretOffset(), c.offset) << c.why;
        // Returns the column that belongs to an offset, the reverse of the call above. With true
        // it also finds the line and stores line and column in the caret.
        EXPECT_EQ(run->PrevCharOffset(c.offset, true), c.column) << c.why;
        EXPECT_EQ(run->GetCaretLine(), c.line) << c.why;
        EXPECT_EQ(run->GetCaretColumn(), c.column) << c.why;
    }
}

// Columns that do not fall on a character start, and offsets between lines.
TEST_F(ElementText, ColumnsOffCharacterStarts)
{
    // The tab fills columns 1 to 4 and b stands at column 5. Column 3 therefore falls back to the
    // tab at offset 1, and column 9 is cut to the line's end at offset 3.
    auto pre = Run("a\tb", true, {"a\tb"});
    EXPECT_EQ(pre->ColumnToOffset(3, false), 1) << "a column inside a tab stands on the tab";
    EXPECT_EQ(pre->ColumnToOffset(9, false), 3) << "past the line's end: its end";

    auto utf = Run("x\xE6\x97\xA5y", true, {"x\xE6\x97\xA5y"});
    EXPECT_EQ(utf->ColumnToOffset(2, false), 1) << "inside a character: its start";

    auto wrapped = Run("Hello  world", false, {"Hello", "world"});
    EXPECT_EQ(wrapped->PrevCharOffset(6, true), 0) << "an offset in the blanks between lines";
    EXPECT_EQ(wrapped->GetCaretLine(), 1);
    EXPECT_EQ(wrapped->PrevCharOffset(12, true), 5);

    auto none = Run("abc");
    // The offset passed is 0, yet 2 is reported below: without lines, the column stands in for the
    // offset.
    none->SetCaret(2, 0, 0);
    EXPECT_EQ(none->ColumnToOffset(1, false), 1) << "no lines: the column is the offset";
    EXPECT_EQ(none->GetCaretOffset(), 2) << "and the caret offset follows the caret column";
    EXPECT_EQ(none->PrevCharOffset(3, false), 3);
}

// The line and column of every offset of runs of many lines, found in one
// pass over the lines, are those each line's own start and end give.
TEST_F(ElementText, EveryOffsetFindsItsLineAndColumn)
{
    struct Case {
        bool pre;
        const char* line;      // each line's text
        const char* separator; // what lies between two lines
        const char* why;
    };
    const Case cases[] = {
        {false, "word caf\xC3\xA9", "  ", "wrapped lines with two blanks between them"},
        {false, "ab", " \t\r\n ", "wrapped lines with every kind of white space between them"},
        {true, "\tc\xE6\x97\xA5 x", "\r\n", "preformatted lines with tabs and CR LF"},
        {true, "a\tb", "\n\n", "preformatted lines with empty lines between them"},
    };
    for (const Case& c : cases) {
        // Enough lines to show an error that builds up while the search moves from line to line.
        constexpr int kLines = 60;
        std::string text;
        std::vector<std::string> lines;
        for (int i = 0; i < kLines; ++i) {
            if (i > 0)
                text += c.separator;
            lines.push_back(c.line + std::to_string(i));
            text += lines.back();
        }
        auto run = Run(text, c.pre, lines);
        // The start and end asked for line by line serve as the yardstick for the search that
        // finds the line of an offset.
        std::vector<RunLineSpan> spans;
        for (int i = 0; i < kLines; ++i)
            spans.push_back(RunLineSpanOf(*run, i));
        // If the last line does not end with the text, the spans do not follow it and the
        // comparisons below would mean nothing, so the test stops here.
        ASSERT_EQ(spans.back().end, static_cast<int>(text.size())) << c.why;
        for (int offset = 0; offset <= static_cast<int>(text.size()); ++offset) {
            // Offsets inside a multi-byte character are no caret positions and are passed over.
            if (Utf8FloorBoundary(text, static_cast<size_t>(offset)) != static_cast<size_t>(offset))
                continue;
            int line = 0;
            while (line + 1 < kLines && offset > spans[static_cast<size_t>(line)].end)
                ++line;
            EXPECT_EQ(RunLineOfOffset(*run, offset), line) << c.why << ", offset " << offset;
            // Passing true moves the caret to the line found. The conversion back to an offset
            // further down starts from that line, which is why a wrong line ends the test at once.
            const int column = run->PrevCharOffset(offset, true);
            ASSERT_EQ(run->GetCaretLine(), line) << c.why << ", offset " << offset;
            const RunLineSpan& span = spans[static_cast<size_t>(line)];
            // From the start of the line on, column and offset must convert into each other
            // without loss. In front of it several offsets share column 0, so there is no way back
            // to compare.
            if (offset >= span.start)
                EXPECT_EQ(run->ColumnToOffset(column, false), offset) << c.why << ", offset " << offset;
            else
                EXPECT_EQ(column, 0) << c.why << ", offset " << offset << " in the blanks before its line";
        }
    }
}

// Typing, overwriting and deleting one character, with the balancing of
// spaces and no-break spaces that keeps runs of blanks alive in HTML.
TEST_F(ElementText, TypedCharacters)
{
    struct Case {
        std::string text;
        bool pre;
        std::vector<std::string> lines;
        int line;
        // A value of 0 deletes at the column instead of typing.
        char32_t ch;
        int column;
        // False means overwrite: the character at the column is replaced, or the new one is
        // appended at the end of the text.
        bool insert;
        std::string result;
        // Not always the column plus the bytes typed, because balancing blanks can change the text
        // before the caret. With a, a no-break space and b, typing y at column 3 turns the
        // two-byte blank into a one-byte space, so the result is 1 + 1 + 1 = 3.
        int caret; // the offset returned
        const char* why;
    };
    // HTML folds neighbouring plain spaces into one, so spaces and no-break spaces have to
    // alternate: a space typed after "x " is stored as a no-break space, and the next one as a
    // plain space again. A no-break space left alone between letters goes back to a plain space.
    // In preformatted text a tab is broken up when needed: typing at column 3 of "a\tb" leaves two
    // spaces on either side of the letter, and overwriting at column 1 leaves three behind it, so
    // b stays at column 5. A line there does not become empty either, and a space holds its place.
    const Case cases[] = {
        {"x ", false, {}, 0, U' ', 2, true, "x " + NB, 4, "a second space becomes space, no-break space"},
        {"x " + NB, false, {}, 0, U' ', 4, true, "x " + NB + " ", 5, "a third: space, no-break, space"},
        {"a b", false, {}, 0, U' ', 1, true, "a " + NB + "b", 2, "a space before a space"},
        {"a " + NB, false, {}, 0, U'x', 4, true, "a " + NB + "x", 5, "a no-break space after a space stays"},
        {"a" + NB + "b",
         false,
         {},
         0,
         U'x',
         1,
         true,
         "ax b",
         2,
         "a lone no-break space after the typed letter"},
        {"a" + NB + "b",
         false,
         {},
         0,
         U'y',
         3,
         true,
         "a yb",
         3,
         "a lone no-break space before the typed letter"},
        {NB + "b", false, {}, 0, U'y', 2, true, NB + "yb", 3, "a leading no-break space stays"},
        {"caf", false, {}, 0, U'\u00E9', 3, true, "caf\xC3\xA9", 5, "a two-byte character"},
        {"\xE6\x97\xA5",
         false,
         {},
         0,
         U'\u672C',
         3,
         true,
         "\xE6\x97\xA5\xE6\x9C\xAC",
         6,
         "a three-byte character"},
        {"Hello  world",
         false,
         {"Hello", "world"},
         1,
         U'X',
         0,
         true,
         "Hello  Xworld",
         8,
         "on a wrapped line: the column counts from the line's start"},
        {"a\tb", true, {"a\tb"}, 0, U'x', 3, true, "a  x  b", 4, "typing into a tab expands it to 4 spaces"},
        {"a\tb", true, {"a\tb"}, 0, U'x', 1, true, "ax\tb", 2, "at the tab's first column the tab stays"},
        {"a ", true, {"a "}, 0, U' ', 2, true, "a  ", 3, "preformatted text keeps its spaces"},
        {"a\tb",
         true,
         {"a\tb"},
         0,
         U'x',
         1,
         false,
         "ax   b",
         2,
         "overwriting a tab keeps the columns after it"},
        {"abc",
         false,
         {},
         0,
         U'\u00E9',
         1,
         false,
         "a\xC3\xA9"
         "c",
         3,
         "overwrite replaces one character"},
        {"\xE6\x97\xA5\xE6\x9C\xAC",
         false,
         {},
         0,
         U'x',
         0,
         false,
         "x\xE6\x9C\xAC",
         1,
         "overwrite replaces a whole multi-byte character"},
        {"abc", false, {}, 0, U'd', 3, false, "abcd", 4, "overwrite at the end appends"},
        // Deleting.
        {"a " + NB + " b",
         false,
         {},
         0,
         0,
         2,
         true,
         "a" + NB + " b",
         1,
         "deleting a no-break space between spaces removes the space before it"},
        {"x" + NB + " y",
         false,
         {},
         0,
         0,
         3,
         true,
         "x y",
         1,
         "deleting a space after a lone no-break space removes the no-break space"},
        {"x " + NB + "y",
         false,
         {},
         0,
         0,
         1,
         true,
         "x y",
         1,
         "deleting a space before a lone no-break space removes the no-break space"},
        {"caf\xC3\xA9!", false, {}, 0, 0, 3, true, "caf!", 3, "a multi-byte character goes whole"},
        {"abc", false, {}, 0, 0, 3, true, "abc", 3, "nothing to delete at the end"},
        {" \r\nabc",
         true,
         {" ", "abc"},
         0,
         0,
         0,
         true,
         "abc",
         0,
         "an empty line's placeholder space goes with its line break"},
        {"ab\r\n \r\ncd",
         true,
         {"ab", " ", "cd"},
         1,
         0,
         1,
         true,
         "ab\r\ncd",
         4,
         "at the end of a placeholder line: the whole line goes"},
        {"ab\nc",
         true,
         {"ab", "c"},
         1,
         0,
         0,
         true,
         "ab\n ",
         3,
         "the last character after a line break becomes a space"},
        {"ab\n\xE6\x97\xA5",
         true,
         {"ab", "\xE6\x97\xA5"},
         1,
         0,
         0,
         true,
         "ab\n ",
         3,
         "also when it is a multi-byte character"},
    };
    for (const Case& c : cases) {
        auto run = Run(c.text, c.pre, c.lines);
        run->SetCaret(0, 0, c.line);
        EXPECT_EQ(run->InsertTypedChar(c.ch, c.column, c.insert), c.caret) << c.why;
        EXPECT_EQ(run->GetText(), c.result) << c.why;
    }
}

TEST_F(ElementText, AdjustOffsetAtLineBreak)
{
    struct Case {
        const char* text;
        bool pre;
        int offset;
        // An offset in the text, or -1 for none. Since 0 is a real position, callers have to
        // compare with -1.
        int result;
        const char* why;
    };
    // In "ab\n \r\ncd" the placeholder space is at offset 3 and the CR at offset 4, so an offset
    // of 4 is moved back to 3. Without such a space beside a break, in text that is not
    // preformatted, or past the end, the result is -1.
    const Case cases[] = {
        {" \r\nab", true, 1, 0, "on the break after a placeholder space: the space"},
        {"ab\n \r\ncd", true, 4, 3, "the same on a later line"},
        {" \r\nab", true, 0, 0, "on the placeholder space itself"},
        {"ab\n ", true, 3, 3, "a placeholder space that ends the text"},
        {"abcd\n x", true, 6, 0, "after a placeholder space deeper in the text"},
        {"abc", true, 1, -1, "no break nearby"},
        {" \r\nab", false, 1, -1, "only preformatted runs"},
        {"abc", true, 7, -1, "an offset past the text"},
    };
    for (const Case& c : cases) {
        // No lines are given, so the answer comes from the text and its breaks and not from the
        // layout.
        auto run = Run(c.text, c.pre);
        EXPECT_EQ(run->AdjustOffsetAtLineBreak(c.offset), c.result) << c.why;
    }
}

TEST_F(ElementText, TextTabsExpanded)
{
    // One string serves all three calls; its earlier content is replaced and not added to.
    std::string out;
    auto pre = Run("ab\r\n\tc", true, {"ab", "\tc"});
    pre->SetCaret(0, 0, 1);
    pre->GetTextTabsExpanded(out);
    EXPECT_EQ(out, "    c");

    // The caret line starts at offset 7 and its layout length is 5, so "world" is returned and "
    // more" is cut off.
    auto wrapped = Run("Hello  world  more", false, {"Hello", "world"});
    wrapped->SetCaret(0, 0, 1);
    wrapped->GetTextTabsExpanded(out);
    EXPECT_EQ(out, "world") << "from the caret line, cut to its length";

    auto plain = Run("a\tb");
    plain->GetTextTabsExpanded(out);
    EXPECT_EQ(out, "a\tb") << "without lines: the whole text";
}

TEST_F(ElementText, LineLengthsGrowByFive)
{
    auto run = Run("");
    // Room for five lengths is there before the first is added; the sixth makes it grow to 10.
    EXPECT_EQ(run->GetLineLengthCapacity(), 5);
    run->AppendLineLength("");
    EXPECT_TRUE(run->GetLineLengths().empty()) << "an empty line adds nothing";
    for (int i = 0; i < 6; ++i)
        run->AppendLineLength("line" + std::to_string(i) + "\xC3\xA9");
    EXPECT_EQ(run->GetLineLengthCapacity(), 10);
    EXPECT_EQ(run->GetLineLengths().size(), 6u);
    // "line0" is 5 bytes and the accented letter 2, which makes 7.
    EXPECT_EQ(run->GetLineLengths()[0], 7) << "lengths count bytes";
}

TEST_F(ElementText, LineBoxes)
{
    auto run = Run("text");
    EXPECT_EQ(run->GetLineRect(nullptr, 0, false), CRect()) << "no lines yet";
    // Seven boxes go past the first five places, so the capacity becomes 10 while the count stays
    // at 7. An index outside the count gives an empty box and not what lies in the spare room.
    for (int i = 0; i < 7; ++i)
        run->SetLineRect(nullptr, i, CRect(0, i * 10, 50, i * 10 + 10), false);
    EXPECT_EQ(run->GetLineCount(), 7);
    EXPECT_EQ(run->GetLineCapacity(), 10);
    EXPECT_EQ(run->GetLineRect(nullptr, 6, false), CRect(0, 60, 50, 70));
    EXPECT_EQ(run->GetLineRect(nullptr, 7, false), CRect()) << "beyond the count: empty";
    EXPECT_EQ(run->GetLineRect(nullptr, -1, false), CRect());
    run->ClearLines();
    EXPECT_EQ(run->GetLineRect(nullptr, 0, false), CRect());

    // A zoomed view keeps boxes in document coordinates: stored shifted by
    // the scroll origin, handed back without it.
    CInputView view;
    view.SetZoom(true, 2.0, 2.0);
    view.SetScrollOrigin(CPoint(5, 7));
    // The page bounds are watched because they show the box as it is stored. The run must not be
    // laid out on a line for its box to count there, hence the flags of 0.
    doc->m_bTrackBounds = true;
    run->SetLayoutFlags(0);
    run->SetLineRect(&view, 0, CRect(10, 10, 20, 20), false);
    // The scroll origin of (5, 7) is added, so 10, 10, 20, 20 becomes 15, 17, 25, 27. The zoom
    // factor of 2 is not applied to a line's box.
    EXPECT_EQ(doc->m_rcPageBounds, CRect(15, 17, 25, 27));
    EXPECT_EQ(run->GetLineRect(&view, 0, false), CRect(10, 10, 20, 20));
}

// Which line boxes widen the page bounds, and what the collectors get.
TEST_F(ElementText, PageBounds)
{
    CInputView view;
    // Four different margins, so that a mix-up of two sides changes the numbers expected below.
    view.m_options.m_nPageMarginLeft = 1;
    view.m_options.m_nPageMarginTop = 2;
    view.m_options.m_nPageMarginRight = 3;
    view.m_options.m_nPageMarginBottom = 4;
    doc->m_bTrackBounds = true;

    CElement* body = Root(TAG_BODY);
    CElement* td = Add(body, TAG_TD);
    CElement* p1 = Add(td, TAG_P);
    CElement* p2 = Add(td, TAG_P);
    CElement* img = Add(body, TAG_IMG);
    // Being laid out on a line normally keeps a box out of the page bounds, as its line accounts
    // for it; the steps below test the exceptions.
    for (CElement* e : {body, td, p1, p2, img})
        e->SetLayoutFlags(LAYOUT_LAID_OUT);

    struct Step {
        CElement* element;
        bool force;
        CRect box;
        bool widens;
        const char* why;
    };
    // The order matters, since the bounds only grow here. The forced body box gives 9, 8, 23, 24
    // with its margins, the cell's gives -1, 28, 8, 44, and together they make the -1, 8, 23, 44
    // checked after the loop.
    const Step steps[] = {
        {body, false, CRect(10, 10, 20, 20), false, "laid out on a line: no"},
        {body, true, CRect(10, 10, 20, 20), true, "forced: the first box, grown by the margins"},
        {td, false, CRect(0, 30, 5, 40), true, "a cell always"},
        {p1, false, CRect(0, 0, 100, 5), false, "the first paragraph of its cell never"},
        {img, false, CRect(0, 0, 200, 5), false, "a picture only while pictures are tracked"},
    };
    for (const Step& s : steps) {
        const CRect before = doc->m_rcPageBounds;
        // The first paragraph and the picture only widen when not laid out
        // on a line; give them that chance.
        if (s.element == p1 || s.element == img)
            s.element->SetLayoutFlags(0);
        // The boxes of the first paragraph and the picture are far wider than the bounds so far,
        // so taking either one in by mistake could not go unnoticed.
        s.element->SetLineRect(&view, 0, s.box, s.force);
        EXPECT_EQ(doc->m_rcPageBounds != before, s.widens) << s.why;
    }
    EXPECT_EQ(doc->m_rcPageBounds, CRect(-1, 8, 23, 44));

    // Same box as the first paragraph had, so the difference lies in the position within the cell:
    // the right edge is now 100 + 3.
    p2->SetLayoutFlags(0);
    p2->SetLineRect(&view, 0, CRect(0, 0, 100, 5), false);
    EXPECT_EQ(doc->m_rcPageBounds.right, 103) << "a later paragraph of the cell widens them";
    // Nothing else about the picture changes, and the box refused earlier now moves the right edge
    // to 200 + 3.
    doc->m_bTrackImageBounds = true;
    img->SetLineRect(&view, 0, CRect(0, 0, 200, 5), false);
    EXPECT_EQ(doc->m_rcPageBounds.right, 203) << "pictures tracked";
    EXPECT_FALSE(view.ElementBoxes().empty()) << "later boxes update the view's element boxes";

    doc->m_bRecordObjectBoxes = true;
    doc->m_bCollectSelectionBoxes = true;
    // Skipped elements are still recorded as objects, together with their tag code, but are kept
    // out of the selection boxes even while those are being collected.
    img->SetLayoutFlags(LAYOUT_SKIPPED);
    img->SetLineRect(&view, 1, CRect(1, 1, 2, 2), false);
    ASSERT_EQ(view.ObjectBoxes().size(), 1u);
    EXPECT_EQ(view.ObjectBoxes()[0].second, TAG_IMG);
    EXPECT_TRUE(view.SelectionBoxes().empty()) << "a skipped element gives no selection box";

    // Boxes added without a line are scaled when the view is zoomed.
    view.SetZoom(true, 2.0, 3.0);
    // The box is scaled first and the margins are added afterwards without scaling: 200 * 2 + 3 =
    // 403 across and 100 * 3 + 4 = 304 down. The cell keeps the single line it got in the steps
    // above.
    td->AddToDocumentBounds(&view, CRect(0, 0, 200, 100), false);
    EXPECT_EQ(doc->m_rcPageBounds.right, 403);
    EXPECT_EQ(doc->m_rcPageBounds.bottom, 304);
    EXPECT_EQ(td->GetLineCount(), 1) << "no line stored";
}

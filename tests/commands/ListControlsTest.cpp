/*
 * Checks the list and tab helpers on plain data, without any window. Selections are written as
 * strings of marks, which State turns into a MultiSelectState and Marks turns back, so each table
 * row gives the selection before and after one key or click. The tab tips are driven through a
 * fixed sequence of hit tests on one object, because each answer depends on the call before. Row
 * dragging runs against CVectorRows, an in-memory IListRows: Begin starts a drag, Drop moves the
 * row and ends it, and the resulting order is read back as one string.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/ListControls.h"

namespace {

// "xx.x": rows as marks, 'x' selected.
MultiSelectState State(const std::string& marks, int caret)
{
    // The caret is stored as given, -1 meaning none; it is not checked against the number of
    // marks.
    MultiSelectState state;
    for (char c : marks)
        state.selected.push_back(c == 'x');
    state.caret = caret;
    return state;
}

// The reverse of State, but without the caret, which the tests therefore compare separately.
std::string Marks(const MultiSelectState& state)
{
    std::string marks;
    for (bool selected : state.selected)
        marks += selected ? 'x' : '.';
    return marks;
}

TEST(MultiSelectList, ArrowKeys)
{
    // With Shift, the row being entered decides the outcome. If it is unselected it is added:
    // ".x." with the caret on 1 going up gives "xx.". If it is already selected, the row being
    // left is dropped: "xx" going up from 1 gives "x.". `changed` is the expected return value,
    // false when the caret cannot move.
    struct Case {
        const char* why;
        const char* before;
        int caret;
        bool down, shift;
        bool changed;
        const char* after;
        int caretAfter;
    } cases[] = {
        {"Shift+Down grows", "x.", 0, true, true, true, "xx", 1},
        {"Shift+Up shrinks", "xx", 1, false, true, true, "x.", 0},
        {"Shift+Up grows upward", ".x.", 1, false, true, true, "xx.", 0},
        {"Down alone selects only the next", "x.xx", 0, true, false, true, ".x..", 1},
        {"Up alone selects only the previous", "..xx", 3, false, false, true, "..x.", 2},
        {"Down at the last row", "xx", 1, true, false, false, "xx", 1},
        {"Up at the first row", "x.", 0, false, true, false, "x.", 0},
        {"no caret", "..", -1, false, false, false, "..", -1},
        {"empty list", "", -1, true, true, false, "", -1},
    };
    for (const Case& c : cases) {
        MultiSelectState state = State(c.before, c.caret);
        EXPECT_EQ(MultiSelectArrow(state, c.down, c.shift), c.changed) << c.why;
        EXPECT_EQ(Marks(state), c.after) << c.why;
        EXPECT_EQ(state.caret, c.caretAfter) << c.why;
    }
    // Shift+Down then Shift+Up on two rows gives back the start.
    MultiSelectState state = State("x.", 0);
    // The same state goes through both calls, so the second starts from the caret the first one
    // left on row 1.
    MultiSelectArrow(state, true, true);
    EXPECT_EQ(Marks(state), "xx");
    MultiSelectArrow(state, false, true);
    EXPECT_EQ(Marks(state), "x.");
}

TEST(MultiSelectList, Clicks)
{
    // Shift+click selects from the caret to the clicked row and keeps what was selected elsewhere:
    // "x.x..." from 2 to 5 gives "x.xxxx". On the caret row itself, or without a caret, it acts as
    // a plain click. An item of -1 or one past the last row returns false and leaves both
    // selection and caret alone.
    struct Case {
        const char* why;
        const char* before;
        int caret;
        int item;
        bool ctrl, shift;
        bool changed;
        const char* after;
        int caretAfter;
    } cases[] = {
        {"Ctrl+click deselects only that row", "xx.x", 0, 1, true, false, true, "x..x", 1},
        {"Ctrl+click selects only that row", "x...", 0, 2, true, false, true, "x.x.", 2},
        {"Shift+click adds the range", "x.x...", 2, 5, false, true, true, "x.xxxx", 5},
        {"Shift+click upward", "....x.", 4, 1, false, true, true, ".xxxx.", 1},
        {"Shift+click on the caret row", "xx.x", 1, 1, false, true, true, ".x..", 1},
        {"Shift+click without a caret", "x..", -1, 2, false, true, true, "..x", 2},
        {"a plain click selects only the row", "xxx", 0, 1, false, false, true, ".x.", 1},
        {"below the rows", "x..", 0, 3, false, false, false, "x..", 0},
        {"no row", "x..", 0, -1, true, false, false, "x..", 0},
    };
    for (const Case& c : cases) {
        MultiSelectState state = State(c.before, c.caret);
        EXPECT_EQ(MultiSelectClick(state, c.item, c.ctrl, c.shift), c.changed) << c.why;
        EXPECT_EQ(Marks(state), c.after) << c.why;
        EXPECT_EQ(state.caret, c.caretAfter) << c.why;
    }
}

TEST(TipTabs, TheNextTabsTipWaitsForTheFirstToClose)
{
    // A tab is hit when no tab is remembered or when it is the remembered one. Another tab first
    // gets -1, which clears the memory, and is hit on the next call; going from tab 0 to tab 1
    // thus takes two calls.
    CTipTabs tabs;
    tabs.SetTabTip(0, "Html");
    tabs.SetTabTip(1, "Gallery 日本語");
    tabs.SetTabTip(19, "last");
    // Tips are held for tabs 0 to 19; an index on either side is dropped, and TipText answers a
    // single blank for it.
    tabs.SetTabTip(20, "ignored");
    tabs.SetTabTip(-1, "ignored");
    std::string tip;
    // The steps share one object and depend on their order: 19 is hit at once only because the
    // step before it cleared the remembered tab.
    struct Step {
        int tab;
        int hit;
        const char* tip;
    } steps[] = {
        {-1, -1, ""},             // outside every tab: none remembered
        {0, 1, "Html"},           // tab 0 shows
        {0, 1, "Html"},           // and stays
        {1, -1, ""},              // moving on closes tab 0's tip first
        {1, 1, "Gallery 日本語"}, // then tab 1's shows
        {20, -1, ""},             // beyond 19: no tool
        {19, 1, "last"},          // nothing remembered: shows at once
    };
    for (const Step& s : steps) {
        // Cleared each time, so an expected "" means that a miss wrote no text.
        tip.clear();
        EXPECT_EQ(tabs.ToolHitTest(s.tab, &tip), s.hit) << s.tab;
        EXPECT_EQ(tip, s.tip) << s.tab;
    }
    EXPECT_EQ(tabs.TipText(1), "Gallery 日本語");
    EXPECT_EQ(tabs.TipText(20), " ");
    EXPECT_EQ(tabs.TipText(-1), " ");
    // With no tab under the pointer, a null text pointer must be accepted.
    tabs.ToolHitTest(-1, nullptr);
}

// A report list's rows as texts; hasHeader false: a list without a header.
class CVectorRows : public IListRows {
public:
    // The column count is passed apart from the rows so that -1 can stand for a missing header.
    // Otherwise each row should hold that many texts, because Text and SetText use at(), which
    // throws on an index out of range.
    CVectorRows(std::vector<std::vector<std::string>> rows, int columns)
        : m_rows(std::move(rows)), m_columns(columns)
    {
    }
    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const override { return m_columns; }
    void InsertRow(int row) override
    {
        // The new row starts with one blank text per column. A count of -1 is raised to 0 first,
        // since converting it to size_t would ask for an enormous row.
        m_rows.insert(m_rows.begin() + row,
                      std::vector<std::string>(static_cast<size_t>(std::max(m_columns, 0))));
    }
    std::string Text(int row, int column) const override { return m_rows.at(row).at(column); }
    void SetText(int row, int column, const std::string& text) override { m_rows.at(row).at(column) = text; }
    void DeleteRow(int row) override { m_rows.erase(m_rows.begin() + row); }
    std::string Firsts() const
    {
        std::string text;
        for (const auto& row : m_rows)
            text += row.at(0);
        return text;
    }
    std::vector<std::vector<std::string>> m_rows;
    int m_columns;
};

TEST(DragList, TheRowEndsJustAboveTheRowItWasDroppedOn)
{
    // The drop index refers to the rows before the move: A dropped on row 2 lands just above C,
    // giving BACD. Index 4 equals the row count and is refused, as are -1, the dragged row itself
    // and a list without a header.
    struct Case {
        int dragged, drop, columns;
        bool moved;
        const char* after;
    } cases[] = {
        {0, 2, 2, true, "BACD"},   {2, 0, 2, true, "CABD"},
        {3, 1, 2, true, "ADBC"},   {1, 1, 2, false, "ABCD"}, // onto itself
        {1, -1, 2, false, "ABCD"},                           // outside every row
        {1, 4, 2, false, "ABCD"},                            // past the last row
        {0, 2, -1, false, "ABCD"},                           // no header
    };
    for (const Case& c : cases) {
        CVectorRows rows({{"A", "a.gif"}, {"B", "b.gif"}, {"C", "c.gif"}, {"D", "d.gif"}}, c.columns);
        CRowDrag drag;
        drag.Begin(c.dragged, CPoint(30, 40), CPoint(2, 32));
        EXPECT_TRUE(drag.IsDragging());
        EXPECT_EQ(drag.Drop(rows, c.drop), c.moved) << c.dragged << "->" << c.drop;
        // The drag is over after Drop even when no row was moved.
        EXPECT_FALSE(drag.IsDragging());
        EXPECT_EQ(rows.Firsts(), c.after) << c.dragged << "->" << c.drop;
    }
    // Every column's text moves with the row.
    CVectorRows rows({{"café", "1"}, {"B", "2"}, {"日本語", "3"}}, 2);
    // Called directly, without a CRowDrag: the dragged row comes first, then the row it is dropped
    // on.
    EXPECT_TRUE(MoveDroppedRow(rows, 2, 0));
    EXPECT_EQ(rows.m_rows,
              (std::vector<std::vector<std::string>>{{"日本語", "3"}, {"café", "1"}, {"B", "2"}}));
}

TEST(DragList, TheImageFollowsThePointerAtItsOffset)
{
    CRowDrag drag;
    // The offset is the first point minus the second, 30-2 and 40-32, giving (28, 8). It is taken
    // off each later pointer position, so (100, 60) puts the image at (72, 52).
    drag.Begin(1, CPoint(30, 40), CPoint(2, 32));
    EXPECT_EQ(drag.Offset().x, 28);
    EXPECT_EQ(drag.Offset().y, 8);
    EXPECT_EQ(drag.ImagePosition(CPoint(100, 60)).x, 72);
    EXPECT_EQ(drag.ImagePosition(CPoint(100, 60)).y, 52);
}

} // namespace

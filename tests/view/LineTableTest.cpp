/*
 * Checks how a view's line table closes lines and stores their records. The tests write straight
 * into the table's state (line box, pending line, current line, layout rectangle), call EndLine in
 * one of its modes or InsertLineRect, and then read back the records, the current index and the
 * state prepared for the next line. Because that state carries over from call to call, the order
 * of the steps within a test matters.
 */
#include "LayoutFixture.h"

namespace {

class LineTableTest : public LayoutTest {
protected:
    // The 400 comes back as the right float band (400, 0, 400, 0) of a reset pending line, so a
    // change here breaks that expectation.
    void SetUp() override { StartPage(400); }
    // Appends n lines with boxes (i, i, i + 1, i + 1) through the pending line.
    void AppendLines(int n)
    {
        // Each box is different, so a lost, doubled or shifted record shows up when the boxes are
        // compared by index.
        for (int i = 0; i < n; ++i) {
            view.m_lineTable.m_pendingLine.SetBox(CRect(i, i, i + 1, i + 1));
            view.AppendPendingLine();
        }
    }
};

// With height, the next top is bottom + 4 + gap: 28 + 4 - 2 = 30. Without height, neither spacing
// nor gap is added, and a top of -5 is raised to 0. The bottom of -20 gives 4, the same as a
// bottom of 0 would.
TEST_F(LineTableTest, NextLineTopFollowsHeightAndGap)
{
    struct Case {
        const char* why;
        CRect box;
        int gap;
        int expectedTop;
    } cases[] = {
        {"a line with height: bottom + spacing + gap", {10, 10, 50, 28}, -2, 30},
        {"a line with height, gap 0", {10, 10, 50, 28}, 0, 32},
        {"an empty line with a negative gap keeps its top", {10, 40, 10, 40}, -2, 40},
        {"an empty line with gap 0 starts at the same top", {10, 40, 10, 40}, 0, 40},
        {"an empty line above the page starts at 0", {10, -5, 10, -5}, 0, 0},
        {"a line reaching below 0 from above counts from its bottom", {10, -30, 10, -20}, 0, 4},
    };
    for (const Case& c : cases) {
        // A new page for each case keeps the records and line box of the case before out of the
        // result.
        StartPage(400);
        view.m_lineTable.m_lineBox = c.box;
        EXPECT_EQ(view.EndLine(nullptr, 0, 1, 0, c.gap, nullptr, CInputView::ENDLINE_REPLACE), c.expectedTop)
            << c.why;
        // Whatever the case, the box left for the next line has no height yet.
        EXPECT_EQ(view.m_lineTable.m_lineBox.top, view.m_lineTable.m_lineBox.bottom) << c.why;
    }
}

TEST_F(LineTableTest, ModesStoreAndAdvance)
{
    AppendLines(3);
    // The middle one of three records is used, so a write to the wrong neighbour or an append
    // would be noticed.
    view.m_lineTable.m_currentLine = 1;
    view.m_lineTable.m_lineBox = CRect(10, 100, 60, 118);
    view.EndLine(nullptr, 0, 1, 0, 0, nullptr, CInputView::ENDLINE_REPLACE);
    EXPECT_EQ(view.m_lineTable.m_currentLine, 1) << "replace never advances";
    EXPECT_EQ(LineBox(1), CRect(10, 100, 60, 118));
    EXPECT_EQ(view.GetLineCount(), 3);

    // The union takes left 5 and top 90 from this box, and right 60 and bottom 118 from the stored
    // one.
    view.m_lineTable.m_lineBox = CRect(5, 90, 20, 95);
    view.EndLine(nullptr, 0, 1, 0, 0, nullptr, CInputView::ENDLINE_MERGE);
    EXPECT_EQ(LineBox(1), CRect(5, 90, 60, 118)) << "merge unites the boxes";
    EXPECT_EQ(view.m_lineTable.m_currentLine, 2) << "merge advances";

    view.m_lineTable.m_currentLine = 1;
    view.m_lineTable.m_lineBox = CRect(10, 200, 30, 210);
    view.EndLine(nullptr, 0, 1, 0, 0, nullptr, CInputView::ENDLINE_INSERT);
    EXPECT_EQ(view.m_lineTable.m_currentLine, 2);
    EXPECT_EQ(view.GetLineCount(), 4);
    EXPECT_EQ(LineBox(1), CRect(10, 200, 30, 210));
    EXPECT_EQ(LineBox(2), CRect(5, 90, 60, 118)) << "the old line moved down";

    // Only right and bottom grow: (10, 10, 20, 20) becomes (10, 10, 300, 400), though the include
    // rectangle starts at (0, 0).
    const CRect include(0, 0, 300, 400);
    view.m_lineTable.m_lineBox = CRect(10, 10, 20, 20);
    view.m_lineTable.m_currentLine = 0;
    view.EndLine(nullptr, 0, 1, 0, 0, &include, CInputView::ENDLINE_REPLACE);
    EXPECT_EQ(LineBox(0), CRect(10, 10, 300, 400)) << "the include rectangle grows the box";

    // Outside the measuring walk a merge stores nothing.
    const auto before = view.GetLines();
    // The box is larger than the stored one, so a union stored by mistake could not go unnoticed.
    // The call differs from those above in its third argument, 0 instead of 1.
    view.m_lineTable.m_lineBox = CRect(0, 0, 999, 999);
    view.EndLine(nullptr, 0, 0, 0, 0, nullptr, CInputView::ENDLINE_MERGE);
    EXPECT_EQ(view.GetLines(), before);
}

TEST_F(LineTableTest, InsertKeepsTheOldRecordsWordsAndShiftsTheRest)
{
    AppendLines(10);
    // GetLines hands out const records, hence the cast. The band marks record 3, to show later
    // that the inserted record takes it over.
    LineRecord& third = const_cast<LineRecord&>(view.GetLines()[3]);
    third.leftFloatBand = CRect(1, 2, 3, 4);
    // A copy, not a reference, so the insertion below leaves it as it was.
    const auto before = view.GetLines();
    view.m_lineTable.m_currentObjectAlign = OBJALIGN_MIDDLE;
    view.InsertLineRect(CRect(7, 7, 70, 77), 3);
    ASSERT_EQ(view.GetLineCount(), 11);
    // Old records 3 to 9 must now stand at 4 to 10, unchanged.
    for (int i = 4; i <= 10; ++i)
        EXPECT_EQ(view.GetLines()[static_cast<size_t>(i)], before[static_cast<size_t>(i - 1)]) << i;
    EXPECT_EQ(LineBox(3), CRect(7, 7, 70, 77));
    EXPECT_EQ(view.GetLines()[3].leftFloatBand, CRect(1, 2, 3, 4));
    // Unlike the band, the alignment comes from the table's current object alignment, not from the
    // old record.
    EXPECT_EQ(view.GetLines()[3].objectAlignLeft, OBJALIGN_MIDDLE);
}

TEST_F(LineTableTest, GrowthPastTheFirstBlockKeepsRecords)
{
    AppendLines(101);
    ASSERT_EQ(view.GetLineCount(), 101);
    // The early records are compared too, since growing the table must carry them along.
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(LineBox(i), CRect(i, i, i + 1, i + 1)) << i;
}

TEST_F(LineTableTest, NextLineStartsWithinTheLayoutRectangleAndResetsThePendingLine)
{
    view.m_lineTable.m_layoutRect = CRect(10, 10, 300, 100000);
    view.m_lineTable.m_pendingLine.objectAlignLeft = OBJALIGN_TOP;
    view.m_lineTable.m_pendingLine.leftFloatBand = CRect(1, 1, 5, 5);
    // The next left of 500 lies beyond the layout rectangle's right of 300, so the box ends at
    // 300, while its left is the rectangle's 10.
    view.EndLine(nullptr, 0, 1, 500, 0, nullptr, CInputView::ENDLINE_APPEND);
    EXPECT_EQ(view.m_lineTable.m_lineBox.right, 300) << "a next left beyond the rectangle stops at its right";
    EXPECT_EQ(view.m_lineTable.m_lineBox.left, 10);
    EXPECT_EQ(view.m_lineTable.m_pendingLine.objectAlignLeft, OBJALIGN_NONE);
    EXPECT_EQ(view.m_lineTable.m_pendingLine.leftFloatBand, CRect());
    EXPECT_EQ(view.m_lineTable.m_pendingLine.rightFloatBand, CRect(400, 0, 400, 0));

    // The append above has reset both fields, so they are set again before the keep flag is tried.
    view.m_lineTable.m_pendingLine.objectAlignLeft = OBJALIGN_TOP;
    view.m_lineTable.m_pendingLine.leftFloatBand = CRect(1, 1, 5, 5);
    view.EndLine(nullptr, 0, 1, 0, 0, nullptr, CInputView::ENDLINE_APPEND | CInputView::ENDLINE_KEEP_ALL);
    EXPECT_EQ(view.m_lineTable.m_pendingLine.objectAlignLeft, OBJALIGN_TOP)
        << "keep flag 0x1000 keeps codes and bands";
    EXPECT_EQ(view.m_lineTable.m_pendingLine.leftFloatBand, CRect(1, 1, 5, 5));
}

TEST_F(LineTableTest, ReaderWithoutRecordsSeesThePendingOrEmptyRecord)
{
    EXPECT_EQ(view.GetLineRecord().objectAlignLeft, OBJALIGN_NONE);
    // Index 5 with no records stored must give the empty record, not a read past the end.
    view.m_lineTable.m_currentLine = 5;
    EXPECT_EQ(view.GetLineRecord(), LineRecord::Empty());
}

} // namespace

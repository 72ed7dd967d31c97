// The view's tracking mode for merging cells by dragging over them: the
// press and the release give its two points, the rectangle between them
// shows while the pointer moves, and the commit goes to the function the
// commands registered; a release near the press waits for a second click,
// Esc drops the mode without a commit.
#include <gtest/gtest.h>

#include <vector>

#include "EditingSession.h"
#include "util/CommandIds.h"
#include "view/ViewMouse.h"

namespace {

std::vector<std::pair<CPoint, CPoint>> g_merges;

void RecordMerge(CCommandTarget&, CPoint first, CPoint second)
{
    g_merges.emplace_back(first, second);
}

class MergeTracking : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_merges.clear();
        CViewTrackingCommits::SetCommit(ID_TABLE_MERGE_CELLS, RecordMerge);
        ASSERT_TRUE(
            s.Open("<html><body><table border=1><tr><td>a</td><td>b</td></tr></table></body></html>", 800))
            << s.error;
        s.view.Mouse().BeginTracking(ID_TABLE_MERGE_CELLS, 2);
    }
    void TearDown() override { CViewTrackingCommits::SetCommit(ID_TABLE_MERGE_CELLS, nullptr); }
    CViewMouse& Mouse() { return s.view.Mouse(); }
    editing::EditingSession s;
};

TEST_F(MergeTracking, ADragGivesItsTwoPointsToTheRegisteredCommit)
{
    Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, CPoint(20, 20));
    Mouse().OnMouseMove(CInputView::MOUSE_LEFT, CPoint(60, 40));
    ASSERT_EQ(Mouse().State().m_feedback.size(), 1u);
    const std::vector<CPoint> outline = {{20, 20}, {60, 20}, {60, 40}, {20, 40}, {20, 20}};
    EXPECT_EQ(Mouse().State().m_feedback[0], outline);
    EXPECT_TRUE(g_merges.empty());
    Mouse().OnLButtonUp(0, CPoint(70, 45));
    ASSERT_EQ(g_merges.size(), 1u);
    EXPECT_EQ(g_merges[0].first, CPoint(20, 20));
    EXPECT_EQ(g_merges[0].second, CPoint(70, 45));
    EXPECT_EQ(s.view.m_caret.m_trackingCommand, 0);
    EXPECT_TRUE(Mouse().State().m_feedback.empty());
}

TEST_F(MergeTracking, AReleaseNearThePressWaitsForASecondClick)
{
    Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, CPoint(20, 20));
    Mouse().OnLButtonUp(0, CPoint(24, 23));
    EXPECT_TRUE(g_merges.empty());
    EXPECT_EQ(s.view.m_caret.m_trackingCommand, ID_TABLE_MERGE_CELLS);
    Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, CPoint(80, 30));
    ASSERT_EQ(g_merges.size(), 1u);
    EXPECT_EQ(g_merges[0].second, CPoint(80, 30));
}

TEST_F(MergeTracking, EscDropsTheModeWithoutACommit)
{
    Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, CPoint(20, 20));
    Mouse().OnMouseMove(CInputView::MOUSE_LEFT, CPoint(60, 40));
    ASSERT_TRUE(s.Press("Esc"));
    Mouse().OnLButtonUp(0, CPoint(60, 40));
    EXPECT_TRUE(g_merges.empty());
    EXPECT_EQ(s.view.m_caret.m_trackingCommand, 0);
    EXPECT_TRUE(Mouse().State().m_feedback.empty());
}

} // namespace

// Bounds and offset walks over laid-out boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TreeFixture.h"
#include "model/PageTree.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

// Adds a view to the page fixture, since the bounds and drawing calls take their origin or context
// from one.
class PageGeometry : public TreeTest {
protected:
    CInputView view;
};

TEST_F(PageGeometry, InlineBoundsOfTwoWrappedLines)
{
    CElement* body = Body("P(ab)");
    CElement* p = body->GetTreeNode()->GetFirstChild()->GetElement();
    CElement* run = p->GetTreeNode()->GetFirstChild()->GetElement();
    run->SetLayoutFlags(LAYOUT_LAID_OUT);
    // The line boxes are set by hand, so no layout has to run. The second line is shorter than the
    // first, which separates the two kinds of result: the last line ends at 60, while the bounds
    // of both lines reach 100. Two lines make one wrap.
    run->SetLineRect(nullptr, 0, CRect(0, 0, 100, 20), false);
    run->SetLineRect(nullptr, 1, CRect(0, 20, 60, 40), false);
    int top, bottom, left, right, firstLeft, firstBottom, lastRight, lastTop, prev;
    // The wrap count starts at 0, while the other results are left for the call to fill in.
    int wraps = 0;
    doc->GetPageTree()->GetInlineBounds(&view, run->GetTreeNode(), &top, &bottom, &left, &right, &firstLeft,
                                        &firstBottom, &lastRight, &lastTop, &wraps, &prev, true);
    EXPECT_EQ(wraps, 1);
    EXPECT_EQ(firstLeft, 0);
    EXPECT_EQ(firstBottom, 20);
    EXPECT_EQ(lastRight, 60);
    EXPECT_EQ(lastTop, 20);
    EXPECT_EQ(CRect(left, top, right, bottom), CRect(0, 0, 100, 40));
}

TEST_F(PageGeometry, SubtreeBoundsAndOffsets)
{
    CElement* body = Body("P(ab) P(cd)");
    int top, bottom, left, right;
    // The origin is set away from 0,0 so that an empty result can be told from one that was never
    // filled in.
    view.SetScrollOrigin(CPoint(5, 7));
    doc->GetPageTree()->GetSubtreeBounds(&view, body->GetTreeNode(), &top, &bottom, &left, &right, true, true);
    EXPECT_EQ(CRect(left, top, right, bottom), CRect(5, 7, 5, 7)) << "nothing laid out: empty at the origin";

    CTreeNode* first = body->GetTreeNode()->GetFirstChild();
    CElement* run = first->GetFirstChild()->GetElement();
    run->SetLayoutFlags(LAYOUT_LAID_OUT);
    // The box starts at x 0, left of the origin's 5, so the left edge comes out as 5. Its top of
    // 10 is already below the origin's 7 and stays. The right and bottom edges come from the box.
    run->SetLineRect(nullptr, 0, CRect(0, 10, 50, 30), false);
    doc->GetPageTree()->GetSubtreeBounds(&view, body->GetTreeNode(), &top, &bottom, &left, &right, true, true);
    EXPECT_EQ(CRect(left, top, right, bottom), CRect(5, 10, 50, 30)) << "clipped at the origin's x";

    // Only y is moved, by 5, so top 10 becomes 15 and bottom 30 becomes 35, while both x values
    // stay.
    doc->GetPageTree()->OffsetSubtreeRects(body->GetTreeNode(), 0, 5, nullptr);
    EXPECT_EQ(run->GetLineRect(nullptr, 0, false), CRect(0, 15, 50, 35));
    doc->GetPageTree()->OffsetSubtreeRects(body->GetTreeNode(), 0, 0, nullptr);
    EXPECT_EQ(run->GetLineRect(nullptr, 0, false), CRect(0, 15, 50, 35)) << "no offset, no change";
}

TEST_F(PageGeometry, InvalidateParagraphWaitsForAPendingChange)
{
    CElement* body = Body("P(ab)");
    CElement* p = body->GetTreeNode()->GetFirstChild()->GetElement();
    CElement* run = p->GetTreeNode()->GetFirstChild()->GetElement();
    run->Marks()->pendingChange = 4;
    p->Marks()->pendingChange = 1;
    // The call is given the run but first looks at the paragraph around it. While the P has a
    // change pending, the run's own mark of 4 stays. Once the P's mark is 0, the same call clears
    // the run's mark and resets its font slot to -1.
    doc->GetPageTree()->InvalidateParagraph(run, true);
    EXPECT_EQ(run->Marks()->pendingChange, 4) << "the P has a change pending";
    p->Marks()->pendingChange = 0;
    doc->GetPageTree()->InvalidateParagraph(run, true);
    EXPECT_EQ(run->Marks()->pendingChange, 0);
    EXPECT_EQ(run->Format().fontSlot, -1);
}

namespace {

// An element that records the phases it is drawn in.
class DrawRecorder : public CElement {
public:
    // The recorders share one log held by reference, which is what makes the order between
    // elements visible. The log must still exist whenever Draw is called.
    DrawRecorder(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void Draw(CLayoutContext*, CDeviceContext&, int phase) override { m_log.push_back(m_name + std::to_string(phase)); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

} // namespace

TEST_F(PageGeometry, DrawSubtreeDrawsParentsFirstOrInnermostFirst)
{
    CElement* body = Body();
    std::vector<std::string> log;
    CPageTree& tree = *doc->GetPageTree();
    auto make = [&](const char* name) { return std::make_unique<DrawRecorder>(name, log); };
    // The tree is a(b(c) d) e, so it has both nesting and siblings. Phase 100 writes a before b
    // and c. Phase 101 writes c, then b, then d, and only then their parent a. Siblings keep
    // document order in both phases, so e comes last each time.
    CTreeNode* a = tree.AppendChild(body->GetTreeNode(), make("a"));
    CTreeNode* b = tree.AppendChild(a, make("b"));
    tree.AppendChild(b, make("c"));
    tree.AppendChild(a, make("d"));
    tree.AppendChild(body->GetTreeNode(), make("e"));
    CFixedMetricsDC dc;
    struct Case {
        int phase;
        std::vector<std::string> order;
        const char* why;
    } cases[] = {
        {100, {"a100", "b100", "c100", "d100", "e100"}, "each element before its children"},
        {101, {"c101", "b101", "d101", "a101", "e101"}, "the innermost elements first"},
    };
    for (const Case& c : cases) {
        // The log is emptied before each phase, or the second case would also see the entries of
        // the first.
        log.clear();
        tree.DrawSubtree(body->GetTreeNode(), &dc, &view, c.phase);
        EXPECT_EQ(log, c.order) << c.why;
    }
    log.clear();
    tree.DrawSubtree(body->GetTreeNode(), nullptr, &view, 100);
    EXPECT_TRUE(log.empty()) << "no device context, nothing drawn";
}

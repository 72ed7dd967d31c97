// Bounds and offset walks over laid-out boxes.
#include <gtest/gtest.h>

#include "TreeFixture.h"
#include "model/PageTree.h"
#include "view/InputView.h"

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
    run->SetLineRect(nullptr, 0, CRect(0, 0, 100, 20), false);
    run->SetLineRect(nullptr, 1, CRect(0, 20, 60, 40), false);
    int top, bottom, left, right, firstLeft, firstBottom, lastRight, lastTop, prev;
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
    view.SetScrollOrigin(CPoint(5, 7));
    doc->GetPageTree()->GetSubtreeBounds(&view, body->GetTreeNode(), &top, &bottom, &left, &right, true, true);
    EXPECT_EQ(CRect(left, top, right, bottom), CRect(5, 7, 5, 7)) << "nothing laid out: empty at the origin";

    CTreeNode* first = body->GetTreeNode()->GetFirstChild();
    CElement* run = first->GetFirstChild()->GetElement();
    run->SetLayoutFlags(LAYOUT_LAID_OUT);
    run->SetLineRect(nullptr, 0, CRect(0, 10, 50, 30), false);
    doc->GetPageTree()->GetSubtreeBounds(&view, body->GetTreeNode(), &top, &bottom, &left, &right, true, true);
    EXPECT_EQ(CRect(left, top, right, bottom), CRect(5, 10, 50, 30)) << "clipped at the origin's x";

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
    run->m_nPendingChange = 4;
    p->m_nPendingChange = 1;
    doc->GetPageTree()->InvalidateParagraph(run, true);
    EXPECT_EQ(run->m_nPendingChange, 4) << "the P has a change pending";
    p->m_nPendingChange = 0;
    doc->GetPageTree()->InvalidateParagraph(run, true);
    EXPECT_EQ(run->m_nPendingChange, 0);
    EXPECT_EQ(run->Format().fontSlot, -1);
}

// The outline a drag shows (over a table's cells for Merge Cells, or while
// drawing a hot spot) is painted in the view's window so that it stands out
// on a page of any colour.
#include "ViewWindowFixture.h"
#include "view/ViewMouse.h"

#include <cstdlib>

namespace {

class DragOutlinePaint : public ViewWindowTest {
protected:
    wxImage PaintAll()
    {
        view.m_pass.m_needsLayout = true;
        window->PaintOffscreen();
        return Snapshot();
    }
    // How far the colour of a pixel lies from another, over its channels.
    static int Distance(COLORREF a, COLORREF b)
    {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    }
};

TEST_F(DragOutlinePaint, TheOutlineStandsOutOnPagesOfAnyColour)
{
    AddRun("x");
    for (const COLORREF page :
         {RGB(255, 255, 255), RGB(0x33, 0x66, 0x99), RGB(0, 0, 0), RGB(128, 128, 128)}) {
        SCOPED_TRACE(page);
        body->m_crBackground = page;
        const wxImage before = PaintAll();
        ASSERT_EQ(Pixel(before, 100, 60), page);
        // The frame a drag from (60, 40) to (160, 120) shows.
        view.Mouse().ShowFeedback(
            {{CPoint(60, 40), CPoint(160, 40), CPoint(160, 120), CPoint(60, 120), CPoint(60, 40)}});
        const wxImage during = PaintAll();
        // Across the outline's left edge, at mid height: the line shows.
        int farthest = 0;
        for (int x = 55; x <= 65; ++x)
            farthest = std::max(farthest, Distance(Pixel(during, x, 80), page));
        EXPECT_GE(farthest, 250) << "a pixel of the outline stands out from the page";
        view.Mouse().ClearFeedback();
        EXPECT_TRUE(SameBytes(PaintAll(), before)) << "the outline goes with the drag";
    }
}

} // namespace

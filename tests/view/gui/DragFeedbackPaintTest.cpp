// The feedback of a column border drag in a page's window: painted from
// state into the off-screen bitmap, a move takes the old line away by
// repainting it, and the drag ended with Esc leaves the bitmap byte for
// byte as it was.
#include <cstring>

#include "PageWindowFixture.h"
#include "commands/ViewTools.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "shell/gui/PageDocument.h"
#include "view/gui/InputViewWindow.h"

namespace {

// Judges a drag by its pixels: the fixture turns the off-screen bitmap into images and compares
// them. The test takes one image before the press, then calls the view's mouse handlers directly
// with points worked out from the first cell's box. PaintDamage follows each step, because a
// snapshot holds only what has been painted by then.
class DragFeedbackPaint : public PageWindowTest {
protected:
    wxImage Snapshot() const { return window->GetOffscreenBitmap().ConvertToImage(); }
    static bool SameBytes(const wxImage& a, const wxImage& b)
    {
        // The sizes are compared first, so memcmp never runs past the smaller buffer; wxImage
        // keeps three bytes a pixel, hence the factor 3.
        return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
               std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) ==
                   0;
    }
    static bool Black(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
    }
    CElement* FirstCell()
    {
        CPageTree* tree = doc->GetRazoruDoc()->GetPageTree();
        for (CTreeNode* n = tree->GetRoot(); n; n = CPageTree::NextInOrder(n, tree->GetRoot()))
            if (n->GetTagCode() == TAG_TD)
                return n->GetElement();
        return nullptr;
    }
};

TEST_F(DragFeedbackPaint, AnEndedDragLeavesTheBitmapByteForByte)
{
    InstallViewTools();
    OpenPage("table.htm", "<html><body><p>x</p><table border=1><tr><td>aaa</td><td>bbb</td></tr>"
                          "<tr><td>ccc</td><td>ddd</td></tr></table></body></html>");
    window->PaintOffscreen();
    const wxImage before = Snapshot();
    CElement* cell = FirstCell();
    ASSERT_NE(cell, nullptr);
    const CRect box = cell->GetLineRect(view, 0, false);
    // One pixel right of the cell's edge, at half its height, so that the press takes hold of the
    // border and not of the text.
    const CPoint press(box.right + 1, (box.top + box.bottom) / 2);
    view->Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, press);
    ASSERT_NE(view->Mouse().ActiveTool(), nullptr) << "the press started the border tool";
    window->PaintDamage();

    view->Mouse().OnMouseMove(CInputView::MOUSE_LEFT, CPoint(press.x + 30, press.y));
    window->PaintDamage();
    const wxImage first = Snapshot();
    EXPECT_FALSE(SameBytes(before, first));
    EXPECT_TRUE(Black(first, press.x + 30, press.y)) << "a black line on the white page";

    view->Mouse().OnMouseMove(CInputView::MOUSE_LEFT, CPoint(press.x + 45, press.y));
    window->PaintDamage();
    const wxImage second = Snapshot();
    EXPECT_TRUE(Black(second, press.x + 45, press.y));
    // The line now stands 15 pixels further right, so this column must show the page again.
    EXPECT_EQ(second.GetRed(press.x + 30, press.y), before.GetRed(press.x + 30, press.y))
        << "the old line is repainted away";

    // The drag is cancelled, not released, so the first image stays the one to compare with.
    view->Mouse().CancelTracking();
    window->PaintDamage();
    EXPECT_TRUE(SameBytes(before, Snapshot())) << "nothing of the drag is left";
}

} // namespace

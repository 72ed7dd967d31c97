// The selection painted from state in the view's window: a changed
// selection repaints exactly its band, clearing it leaves the bitmap as it
// was, and one selected object shows its resize handles (eight for a
// picture, two for a text field).
#include <wx/dcmemory.h>

#include "ViewWindowFixture.h"
#include "elements/FormElements.h"
#include "elements/ImageElements.h"
#include "model/ElementFactory.h"

namespace {

class SelectionPaintTest : public ViewWindowTest {
protected:
    SelectionPaintTest() : scratch(10, 10, 24), mem(scratch), measure(mem)
    {
        body->m_crBackground = RGB(255, 255, 255);
        doc->SetTextColor(RGB(0, 0, 128));
    }
    // Paints the whole page as the page's own layout and drawing place it.
    wxImage PaintAll()
    {
        view.m_pass.m_needsLayout = true;
        window->PaintOffscreen();
        return Snapshot();
    }
    // Asks for the repaints a selection change needs and paints them.
    wxImage Repaint()
    {
        doc->GetPageTree()->PaintSelectionChanges(&measure, &view, view.GetDisplayedRoot());
        window->PaintDamage();
        return Snapshot();
    }
    template <typename T> T* AddTo(CElement* parent, int tag)
    {
        CTreeNode* node = doc->GetPageTree()->AppendChild(parent->GetTreeNode(), CreateElementOfTag(doc.get(), tag));
        return dynamic_cast<T*>(node->GetElement());
    }
    // Which of the eight handle places around box are painted: probes just
    // outside the box, where only a handle square reaches.
    static int Handles(const wxImage& image, const CRect& box)
    {
        const int midX = (box.left + box.right) / 2;
        const int midY = (box.top + box.bottom) / 2;
        const CPoint probes[] = {{box.left - 2, box.top - 2},     {box.right + 1, box.top - 2},
                                 {box.right + 1, box.bottom + 1}, {box.left - 2, box.bottom + 1},
                                 {midX, box.top - 2},             {box.right + 1, midY},
                                 {midX, box.bottom + 1},          {box.left - 2, midY}};
        int count = 0;
        for (const CPoint& p : probes)
            count += Pixel(image, p.x, p.y) == RGB(0, 0, 0) ? 1 : 0;
        return count;
    }

    wxBitmap scratch;
    wxMemoryDC mem;
    CWxDeviceContext measure;
};

} // namespace

TEST_F(SelectionPaintTest, ASelectedWordIsHighlightedAndClearingItRestoresTheBitmap)
{
    CElement* run = AddRun("select some of this text");
    const wxImage before = PaintAll();

    run->SetSelected(true);
    run->Selection() = ElementRange{7, 7, 0, 11, 11, 0}; // "some"
    const std::vector<CRect> bands = view.SelectionBands(measure, *run);
    ASSERT_EQ(bands.size(), 1u);
    doc->GetPageTree()->PaintSelectionChanges(&measure, &view, view.GetDisplayedRoot());
    EXPECT_EQ(window->GetDamage(), bands[0]) << "exactly the word's band is repainted";
    window->PaintDamage();
    const wxImage selected = Snapshot();
    EXPECT_FALSE(SameBytes(before, selected)) << "the highlight shows";
    EXPECT_EQ(Pixel(selected, bands[0].left + 1, bands[0].top), RGB(0, 0, 128)) << "the text colour behind";
    EXPECT_EQ(Pixel(before, bands[0].left + 1, bands[0].top), RGB(255, 255, 255));

    run->SetSelected(false);
    EXPECT_TRUE(SameBytes(before, Repaint())) << "cleared by repainting its band, byte for byte";
}

TEST_F(SelectionPaintTest, ASelectedPictureShowsEightHandlesATextFieldTwo)
{
    CElement* first = AddTo<CElement>(body, TAG_P);
    auto* img = AddTo<CImageElement>(first, TAG_IMG);
    ASSERT_NE(img, nullptr);
    img->m_strWidth = "60";
    img->m_strHeight = "40";
    CElement* second = AddTo<CElement>(body, TAG_P);
    auto* field = AddTo<CInputElement>(second, TAG_INPUT);
    ASSERT_NE(field, nullptr);
    PaintAll();
    const CRect imgBox = img->GetLineRect(&view, 0, false);
    ASSERT_FALSE(imgBox.IsRectEmpty());
    // The field is placed by hand below the picture: its class lays out no
    // box of its own.
    const CRect fieldBox(20, imgBox.bottom + 30, 120, imgBox.bottom + 52);
    field->SetLineRect(&view, 0, fieldBox, false);
    field->SetLayoutFlags(LAYOUT_LAID_OUT);
    window->PaintOffscreen();
    const wxImage before = Snapshot();
    EXPECT_EQ(Handles(before, imgBox), 0);

    img->SelectWhole(1);
    EXPECT_EQ(Handles(Repaint(), imgBox), 8) << "a picture: corners and edge middles";
    img->SelectWhole(0);
    EXPECT_TRUE(SameBytes(before, Repaint())) << "its handles go with its selection";

    field->SelectWhole(1);
    const wxImage withField = Repaint();
    EXPECT_EQ(Handles(withField, fieldBox), 2) << "a text field: the middles of its sides";
    const int midY = (fieldBox.top + fieldBox.bottom) / 2;
    EXPECT_EQ(Pixel(withField, fieldBox.left - 2, midY), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(withField, fieldBox.right + 1, midY), RGB(0, 0, 0));

    img->SelectWhole(1);
    const wxImage both = Repaint();
    EXPECT_EQ(Handles(both, imgBox) + Handles(both, fieldBox), 0) << "two objects selected: no handles";
}

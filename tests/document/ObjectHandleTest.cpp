// The resize handles of the one selected object: corners and edge middles
// by the object's kind (a text field only its left and right edges, a list
// its top and bottom, an image button and a picture all eight), the frame
// between them for a move, none beside a second selected element.
#include <initializer_list>

#include "ViewPointFixture.h"

namespace {

class ObjectHandleTest : public ViewPointTest {
protected:
    void SelectOnly(std::initializer_list<CElement*> elements)
    {
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot()))
            e->SetSelected(false);
        for (CElement* e : elements)
            e->SelectWhole(1);
        view.m_caret.m_bFirstSelectedValid = false;
    }
};

TEST_F(ObjectHandleTest, TheSelectedObjectOffersTheHandlesOfItsKind)
{
    Page("    P\n      INPUT type=text\n      INPUT type=image src=go.gif\n      SELECT\n        OPTION\n"
         "          \"one\"\n      IMG width=58 height=18\n      \"text\"\n");
    CElement* text = Nth(TAG_INPUT, 0);
    CElement* image = Nth(TAG_INPUT, 1);
    CElement* select = Nth(TAG_SELECT);
    CElement* option = Nth(TAG_OPTION);
    CElement* img = Nth(TAG_IMG);
    // Form fields are given their box (60 by 20 at 100, 100); the IMG is
    // framed by layout, 60 by 20 as well.
    for (CElement* field : {text, image, select})
        field->SetLineRect(&view, 0, CRect(100, 100, 160, 120), false);
    const CPoint at = img->GetLineRect(&view, 0, false).TopLeft();
    ASSERT_EQ(img->GetLineRect(&view, 0, false).Width(), 60);
    ASSERT_EQ(img->GetLineRect(&view, 0, false).Height(), 20);
    // Points relative to the box's top-left corner.
    struct Case {
        const char* why;
        CElement* object;
        CSize point;
        int code;
    } cases[] = {
        {"a text field's right edge", text, {60, 10}, 7},
        {"a text field's left edge", text, {0, 10}, 9},
        {"a text field's corner", text, {0, 0}, 0},
        {"a text field's top edge", text, {30, 2}, 0},
        {"a text field's frame away from handles", text, {15, 1}, 10},
        {"inside a text field", text, {30, 10}, 0},
        {"a list's bottom edge", select, {30, 20}, 8},
        {"a list's top edge", select, {30, 0}, 6},
        {"a list's right edge", select, {60, 10}, 0},
        {"a list's corner", select, {60, 20}, 0},
        {"an image button's bottom-right corner", image, {60, 20}, 4},
        {"an image button's bottom-left corner", image, {0, 20}, 5},
        {"an image button's top edge", image, {30, 0}, 6},
        {"an image's top-left corner", img, {2, 2}, 2},
        {"an image's top-right corner", img, {60, 0}, 3},
        {"just past the corner's square: the frame", img, {3, 3}, 10},
        {"an image's left edge", img, {-2, 10}, 9},
        {"outside the image", img, {-10, 10}, 0},
    };
    for (const Case& c : cases) {
        SelectOnly({c.object});
        const CPoint origin = c.object == img ? at : CPoint(100, 100);
        CElement* found = nullptr;
        EXPECT_EQ(doc->HitTestSelectedObject(&view, origin + c.point, &found), c.code) << c.why;
        if (c.code > 0) {
            EXPECT_EQ(found, c.object) << c.why;
        }
    }

    // A list with its option selected is still one object; anything else
    // selected beside an object means no handles.
    SelectOnly({select, option});
    EXPECT_EQ(doc->HitTestSelectedObject(&view, CPoint(130, 120), nullptr), 8);
    SelectOnly({img, Run("text")});
    EXPECT_EQ(doc->HitTestSelectedObject(&view, at + CSize(60, 0), nullptr), 0);
    SelectOnly({Run("text")});
    EXPECT_EQ(doc->HitTestSelectedObject(&view, Run("text")->GetLineRect(&view, 0, false).TopLeft(), nullptr), 0);
    SelectOnly({});
    EXPECT_EQ(doc->HitTestSelectedObject(&view, at, nullptr), 0);
}

} // namespace

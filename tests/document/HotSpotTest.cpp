// What lies under a point of a laid-out page: hot spots of links and image
// maps (a point on a polygon's edge or vertex, or on a circle's rim, is
// outside), the element at a point, and the searches that go with them.
#include <vector>

#include "ViewPointFixture.h"
#include "elements/ImageElements.h"
#include "elements/MapElements.h"

namespace {

class HotSpotTest : public ViewPointTest {
protected:
    // An AREA of the page's MAP (which an IMG uses) with SHAPE and COORDS,
    // its image at origin.
    CElement* Area(const std::string& shape, const std::string& coords, CPoint origin)
    {
        Page("    IMG usemap=\"#m\"\n    MAP name=m\n      AREA shape=" + shape + " coords=\"" + coords +
             "\" href=x.htm\n");
        auto* area = dynamic_cast<CAreaElement*>(Nth(TAG_AREA));
        area->m_rcImageBox = CRect(origin, CSize(200, 200));
        return area;
    }
};

TEST_F(HotSpotTest, PointsInPolygonsExcludeEdgesAndVertices)
{
    const std::vector<int> squareX = {10, 50, 50, 10};
    const std::vector<int> squareY = {10, 10, 50, 50};
    // A triangle whose lowest corner lies straight below an inside point:
    // the ray from the point passes through that corner.
    const std::vector<int> triangleX = {0, 20, 40};
    const std::vector<int> triangleY = {0, 20, 0};
    struct Case {
        const char* why;
        const std::vector<int>* xs;
        const std::vector<int>* ys;
        CPoint point;
        bool inside;
    } cases[] = {
        {"the middle of a square", &squareX, &squareY, {30, 30}, true},
        {"on a vertical edge", &squareX, &squareY, {10, 30}, false},
        {"on a horizontal edge", &squareX, &squareY, {30, 50}, false},
        {"on a vertex", &squareX, &squareY, {50, 10}, false},
        {"beside the square", &squareX, &squareY, {60, 30}, false},
        {"above the square, level with its left edge", &squareX, &squareY, {10, 5}, false},
        {"inside, straight above a corner", &triangleX, &triangleY, {20, 10}, true},
        {"on a slanted edge", &triangleX, &triangleY, {5, 5}, false},
        {"below the corner", &triangleX, &triangleY, {20, 25}, false},
    };
    for (const Case& c : cases) {
        std::vector<int> xs = *c.xs;
        std::vector<int> ys = *c.ys;
        EXPECT_EQ(CRazoruDoc::PointInPolygon(xs, ys, static_cast<int>(xs.size()), c.point), c.inside) << c.why;
        // A polygon closed by repeating its first corner reads the same.
        xs = *c.xs;
        ys = *c.ys;
        xs.push_back(xs[0]);
        ys.push_back(ys[0]);
        EXPECT_EQ(CRazoruDoc::PointInPolygon(xs, ys, static_cast<int>(xs.size()), c.point), c.inside)
            << c.why << ", closed";
    }
}

TEST_F(HotSpotTest, AreaShapesAreHitInTheirImagesCoordinates)
{
    struct Case {
        const char* why;
        const char* shape;
        const char* coords;
        CPoint point;
        bool hit;
    } cases[] = {
        {"inside a circle", "circle", "20,20,10", {125, 125}, true},
        {"just inside its rim", "circle", "20,20,10", {120, 129}, true},
        {"on its rim", "circle", "20,20,10", {120, 130}, false},
        {"at the coordinates without the image's origin", "circle", "20,20,10", {20, 20}, false},
        {"a circle without a radius", "circle", "20,20", {120, 120}, false},
        {"inside a polygon", "poly", "0,0 40,0 40,40", {130, 110}, true},
        {"on a polygon's edge", "poly", "0,0 40,0 40,40", {120, 100}, false},
        {"on a polygon's corner", "poly", "0,0 40,0 40,40", {140, 140}, false},
        {"outside a polygon", "poly", "0,0 40,0 40,40", {110, 130}, false},
    };
    for (const Case& c : cases) {
        CElement* area = Area(c.shape, c.coords, {100, 100});
        EXPECT_EQ(CRazoruDoc::IsHotSpotAt(&view, area, c.point), c.hit) << c.why;
    }
}

TEST_F(HotSpotTest, ALinkUnderThePointIsFound)
{
    Page("    P\n      A href=\"a.htm\"\n        \"link\"\n      \" plain\"\n");
    CElement* link = Nth(TAG_A);
    // Only the text inside the link carries the link mark.
    doc->SetLink(true);
    Run("link")->UpdateLinkState();
    const CRect box = Run("link")->GetLineRect(&view, 0, false);
    CElement* found = nullptr;
    EXPECT_TRUE(doc->HitTestMapArea(&view, box.TopLeft() + CSize(3, 3), &found));
    EXPECT_EQ(found, link);
    found = nullptr;
    const CRect plain = Run(" plain")->GetLineRect(&view, 0, false);
    EXPECT_FALSE(doc->HitTestMapArea(&view, plain.TopLeft() + CSize(20, 3), &found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(HotSpotTest, NamedElementsFormsAndTablesAndElementsAtPoints)
{
    Page("    P\n      A name=\"Top\"\n        \"top\"\n      A name=other\n        \"x\"\n"
         "    FORM\n      INPUT type=text\n    INPUT type=text\n"
         "    TABLE\n      TR\n        TD\n          \"cell\"\n");
    CElement* found = nullptr;
    EXPECT_TRUE(doc->FindElementNamed(&view, 4, "TOP", &found));
    EXPECT_EQ(found, Nth(TAG_A, 0)) << "quotes stripped, case ignored";
    EXPECT_TRUE(doc->FindElementNamed(&view, 4, "other", &found));
    EXPECT_EQ(found, Nth(TAG_A, 1));
    EXPECT_FALSE(doc->FindElementNamed(&view, 4, "nowhere", &found));

    EXPECT_EQ(doc->GetOwningFormOrTable(Nth(TAG_INPUT, 0)), Nth(TAG_FORM));
    EXPECT_EQ(doc->GetOwningFormOrTable(Nth(TAG_INPUT, 1)), nullptr) << "a field outside any form";
    EXPECT_EQ(doc->GetOwningFormOrTable(Nth(TAG_TR)), Nth(TAG_TABLE));
    EXPECT_EQ(doc->GetOwningFormOrTable(Nth(TAG_TD)), nullptr);

    const CPoint onTop = Run("top")->GetLineRect(&view, 0, false).TopLeft() + CSize(3, 3);
    EXPECT_EQ(doc->HitTestElement(&view, onTop, LAYOUT_LAID_OUT, false), Run("top"));
    EXPECT_EQ(doc->ElementAtPoint(&view, onTop, LAYOUT_LAID_OUT), Run("top"));
    // A view that shows the tree's own root shows an empty page.
    view.SetDisplayedRoot(doc->GetPageTree()->GetRoot());
    EXPECT_EQ(doc->HitTestElement(&view, onTop, LAYOUT_LAID_OUT, false), nullptr);
    EXPECT_EQ(doc->ElementAtPoint(&view, onTop, LAYOUT_LAID_OUT), nullptr);
}

} // namespace

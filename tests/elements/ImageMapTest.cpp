// Image maps on laid-out pages (fixed-metrics device context): names of new
// maps, which maps layout removes, the hot spots' handles, outlines and
// containment over their image, the AREA writer, Ctrl over inline and
// floating images, and the COORDS a handle drag writes.
#include <string>
#include <vector>

#include "../view/EditingSession.h"
#include "../view/PageFixture.h"
#include "commands/PageCommands.h"
#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "model/ElementFactory.h"

namespace {

// Reads small pages with MAP and AREA tags, lays them out 800 pixels wide and checks what the
// image and its hot spots answer: hit tests, recorded drawing, written HTML and changed COORDS.
// The fixture's page, view and recording context carry state from one step to the next. A page has
// to be laid out before its image box can be asked for, and hot spot points are counted from that
// box's left top. Elements are looked up again by tag and position after a page is read, because
// each page is a new document and older pointers belong to the one before.
class ImageMapTest : public PageTest {
protected:
    // The n-th element of the tag below the page's root, in document order.
    CElement* Nth(int tag, int n = 0)
    {
        // The countdown sits behind the tag test, so n drops only on elements of the wanted tag.
        // With n = 1 the first match compares 1 with 0 and fails, leaving 0, and the second match
        // is returned. Moving the decrement forward would count other tags as well.
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot()))
            if (e && e->GetTagCode() == tag && n-- == 0)
                return e;
        return nullptr;
    }
    int Count(int tag)
    {
        int count = 0;
        // The comparison and the && are worked out before the +=, so each element adds 0 or 1, and
        // a null entry adds 0 without being dereferenced.
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot()))
            count += e && e->GetTagCode() == tag;
        return count;
    }
    // Gives null when the page has fewer images than asked for, since the cast of a null pointer
    // is null. The tests mostly dereference the result at once, so the page text has to contain
    // the image.
    CImageElement* Image(int n = 0) { return dynamic_cast<CImageElement*>(Nth(TAG_IMG, n)); }
    CAreaElement* Area(int n = 0) { return dynamic_cast<CAreaElement*>(Nth(TAG_AREA, n)); }
    // Reads body and lays it out 800 pixels wide.
    void Page(const std::string& body)
    {
        Read(body);
        LayOut(800);
    }
    // The left top of the image's box.
    CPoint Origin(int image = 0) { return MapImageBox(&view, *Image(image)).TopLeft(); }
    // What the paint of a selected image draws for its hot spots.
    std::vector<DrawRecord> TraceAreas(int image = 0)
    {
        // Calling LayoutMapAreas directly skips the view's own paint, so the walk is set to
        // painting by hand. It stays set after the call. Clearing the records first keeps drawing
        // from an earlier trace out of the result.
        view.m_pass.m_walk = LayoutWalk::Painting;
        dc.ClearRecords();
        Image(image)->LayoutMapAreas(&view, &dc);
        return dc.GetRecords();
    }
    // The written MAP of the page, from "<map" to "</map>".
    std::string WrittenMap()
    {
        const std::string page = WritePagePlain(*doc);
        const size_t from = page.find("<map");
        const size_t to = page.find("</map>");
        // The 6 is the length of "</map>", so the closing tag is part of the result. If either tag
        // is absent the whole page comes back, and the failed comparison then shows what was
        // written instead.
        return from == std::string::npos || to == std::string::npos ? page : page.substr(from, to + 6 - from);
    }
};

// Turns a record into one line of text, so that lists of drawings can be compared and printed.
// Only the kind, the rectangle and the points go in; two records that differ just in pen, brush or
// colour give the same text.
std::string Describe(const DrawRecord& r)
{
    std::string text = std::to_string(static_cast<int>(r.kind)) + ":" + std::to_string(r.rect.left) + "," +
                       std::to_string(r.rect.top) + "," + std::to_string(r.rect.right) + "," +
                       std::to_string(r.rect.bottom);
    for (const CPoint& p : r.points)
        text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    return text;
}

TEST_F(ImageMapTest, NewMapsAreNumberedFromEachDocumentsCounter)
{
    Page("<p>text</p>");
    // The map is destroyed at the end of this statement, yet its number is not handed out again:
    // the next map gets 1.
    EXPECT_EQ(CreateElementOfTag(doc.get(), TAG_MAP)->GetName(), "\"VivadovImageMap0\"");
    auto second = CreateElementOfTag(doc.get(), TAG_MAP);
    EXPECT_EQ(second->GetName(), "\"VivadovImageMap1\"");
    // A copy keeps its source's name and still takes a number.
    EXPECT_EQ(second->Clone(doc->TakeNextSerial())->GetName(), "\"VivadovImageMap1\"");
    // The copy above drew number 2 through TakeNextSerial, so the next new map is numbered 3.
    EXPECT_EQ(CreateElementOfTag(doc.get(), TAG_MAP)->GetName(), "\"VivadovImageMap3\"");

    // The next document starts again at 0; maps read from a page have the
    // name the page gave them, or none, and take numbers too.
    Page("<map name=\"site\"></map><map></map>");
    EXPECT_EQ(Nth(TAG_MAP, 0)->GetName(), "\"site\"");
    EXPECT_EQ(Nth(TAG_MAP, 1)->GetName(), "");
    auto made = CreateElementOfTag(doc.get(), TAG_MAP);
    // The two maps read from the page used up 0 and 1, although neither carries such a name. The
    // name is checked before the map is moved into the document, after which this pointer is
    // empty.
    EXPECT_EQ(made->GetName(), "\"VivadovImageMap2\"");
    // Written with its name as held.
    doc->AppendChild(Body()->GetElement(), std::move(made));
    EXPECT_NE(WritePagePlain(*doc).find("<map name=\"VivadovImageMap2\"></map>"), std::string::npos)
        << WritePagePlain(*doc);
}

TEST_F(ImageMapTest, LayoutRemovesOnlyMapsTheEditorMadeThatNoImageUses)
{
    // Read is used without layout here, because layout is the step that removes maps. The editor's
    // maps must be in the tree before the single LayOut below.
    Read("<p><img src=none.gif usemap=\"#used\"><img src=none.gif usemap=\"#made\">"
         "<img src=none.gif usemap=\"#case\"></p>"
         "<map name=used><area shape=rect coords=\"0,0,5,5\"></map>"
         "<map name=elsewhere><area shape=rect coords=\"0,0,5,5\"></map>"
         "<map name=Case></map><map></map>");
    CElement* body = Body()->GetElement();
    // Maps made in the editor, each with one hot spot.
    auto add = [&](const char* name) {
        auto map = CreateElementOfTag(doc.get(), TAG_MAP);
        // A null name leaves the generated name in place, while "" overwrites it with an empty
        // one. Those are two separate cases for the removal rule.
        if (name)
            map->SetName(name);
        // Ownership of the map passes to the document here, so the element is taken back from the
        // returned node before the hot spot is hung under it.
        CElement* linked = doc->AppendChild(body, std::move(map))->GetElement();
        doc->AppendChild(linked, CreateElementOfTag(doc.get(), TAG_AREA));
    };
    add("\"made\"");
    add(nullptr);    // VivadovImageMap4, used by no image
    add("\"CASE\""); // an image uses "#case": case counts
    add("");         // no name
    LayOut(800);
    std::vector<std::string> names;
    for (int i = 0; i < Count(TAG_MAP); ++i)
        names.push_back(Nth(TAG_MAP, i)->GetName());
    // Read maps stay whether used or not (one may serve another page, or an
    // image in another letter case); of the editor's, only the used one.
    const std::vector<std::string> kept = {"\"used\"", "\"elsewhere\"", "\"Case\"", "", "\"made\""};
    EXPECT_EQ(names, kept);
    // Two read maps and four made ones bring six hot spots. Three of the made maps are removed
    // with one hot spot each, which leaves those of "used", "elsewhere" and "made".
    EXPECT_EQ(Count(TAG_AREA), 3) << "the hot spots of removed maps go with them";
    const std::string page = WritePagePlain(*doc);
    for (const char* read : {"<map name=\"elsewhere\">", "<map name=\"Case\"></map>", "<map></map>"})
        EXPECT_NE(page.find(read), std::string::npos) << read << " in " << page;
}

TEST_F(ImageMapTest, ACircleHasHandlesOnItsRimAndAtItsCentre)
{
    Page("<p><img src=none.gif width=100 height=100 usemap=\"#m\"></p>"
         "<map name=m><area shape=circle coords=\"10,10,5\" href=a.htm></map>");
    // COORDS count from the image's left top, so the circle's centre on the page is the image's
    // origin plus (10, 10).
    const CPoint centre = Origin() + CSize(10, 10);
    // The offsets fit a distance cut to whole pixels: up to 2 from the centre is the centre
    // handle, 3 to 7 is the rim handle (radius 5, give or take 2), and 8 is nothing. So (5, 5), at
    // 7.07, still hits the rim handle, though it lies outside the circle.
    struct Case {
        CSize offset;
        int handle; // -1: none
        bool contained;
    } const cases[] = {
        {{0, 0}, kAreaCentreHandle, true},  {{2, 0}, kAreaCentreHandle, true}, {{1, 2}, kAreaCentreHandle, true},
        {{3, 0}, 0, true},                  {{0, -5}, 0, true},                {{3, 4}, 0, true},
        {{4, 4}, 0, false}, // 5.66 pixels: handle by the whole pixels, outside by the exact distance
        {{-7, 0}, 0, false},                {{5, 5}, 0, false},                {{8, 0}, -1, false},
        {{0, 9}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.cx) + "," + std::to_string(c.offset.cy));
        CImageElement* image = Image();
        CAreaElement* area = Area();
        const CPoint point = centre + c.offset;
        // The same AREA serves every case, so its handle is reset; otherwise a hit from the case
        // before could pass for a result of this one.
        area->m_nHandle = -1;
        // The image only reports that some hot spot handle was hit. Which handle it was is left in
        // the area's m_nHandle, checked next.
        EXPECT_EQ(image->HitTestResizeHandle(&view, point), c.handle == -1 ? -1 : kAreaHandleHit);
        EXPECT_EQ(area->m_nHandle, c.handle);
        EXPECT_EQ(image->WantsToolAtPoint(&view, point, 0), c.handle == -1 ? 0 : 1);
        EXPECT_EQ(image->HitTestMapArea(&view, point), c.contained ? area : nullptr);
    }
}

TEST_F(ImageMapTest, APolygonRepeatingItsFirstCornerIsTheSamePolygon)
{
    struct Look {
        std::vector<std::string> drawn;
        std::vector<int> handles;
        std::vector<bool> inside;
    };
    // Reads a new page for each spelling of the coordinates and gathers its drawing, handles and
    // containment, so the two results can be compared part by part.
    auto look = [&](const std::string& coords) {
        Page("<p><img src=none.gif width=100 height=100 usemap=\"#m\"></p>"
             "<map name=m><area shape=poly coords=\"" + coords + "\" href=a.htm></map>");
        Look l;
        for (const DrawRecord& r : TraceAreas())
            l.drawn.push_back(Describe(r));
        const CPoint o = Origin();
        // The corners, the mean of the corners, inside and outside.
        for (CSize at : {CSize(0, 0), CSize(40, 0), CSize(40, 40), CSize(26, 13), CSize(30, 10), CSize(10, 30)}) {
            Area()->m_nHandle = -1;
            Image()->HitTestResizeHandle(&view, o + at);
            l.handles.push_back(Area()->m_nHandle);
            l.inside.push_back(Image()->HitTestMapArea(&view, o + at) != nullptr);
        }
        return l;
    };
    const Look open = look("0,0,40,0,40,40");
    const Look closed = look("0,0,40,0,40,40,0,0");
    EXPECT_EQ(open.drawn, closed.drawn);
    EXPECT_EQ(open.handles, closed.handles);
    EXPECT_EQ(open.inside, closed.inside);
    // The three corners answer with their index. Their mean is (80/3, 40/3), cut to (26, 13), and
    // carries the centre handle. Had the repeated first corner been counted, the mean would be
    // (80/4, 40/4) = (20, 10) and the fourth point would miss.
    EXPECT_EQ(closed.handles, (std::vector<int>{0, 1, 2, kAreaCentreHandle, -1, -1}));
    // A corner of this polygon can be grabbed by its handle and still does not count as inside, so
    // the first three points differ between the two lists.
    EXPECT_EQ(closed.inside, (std::vector<bool>{false, false, false, true, true, false}));

    // The closed outline, each corner's handle once and the centre mark.
    const CPoint o = Origin();
    // The page read last is the one with the repeated corner, so the drawing checked from here on
    // belongs to that spelling.
    int handles = 0;
    bool outline = false;
    bool centre = false;
    for (const DrawRecord& r : TraceAreas()) {
        handles += r.kind == DrawKind::FillRect;
        // Three corners make four points, the last equal to the first. A repeated corner kept as a
        // corner of its own would add a fifth point and fail the comparison.
        outline |= r.kind == DrawKind::Polyline && r.pen.width == 2 &&
                   r.points == std::vector<CPoint>{o, o + CSize(40, 0), o + CSize(40, 40), o};
        // The centre mark is 4 pixels across, around the cut mean: 26 - 2 = 24 to 28, and 13 - 2 =
        // 11 to 15.
        centre |= r.kind == DrawKind::Ellipse && r.rect == CRect(o.x + 24, o.y + 11, o.x + 28, o.y + 15);
    }
    EXPECT_EQ(handles, 3);
    EXPECT_TRUE(outline);
    EXPECT_TRUE(centre);
    EXPECT_EQ(Area()->GetLineRect(&view, 0, false), CRect(o.x, o.y, o.x + 40, o.y + 40)) << "the outline's bounds";
}

TEST_F(ImageMapTest, ShapeKeywordsChooseTheAreaTool)
{
    Page("<p><img src=none.gif width=100 height=100 usemap=\"#m\"></p><map name=m>"
         "<area shape=rectangle coords=\"0,0,10,10\"><area shape=RECT coords=\"0,0,10,10\">"
         "<area shape=circ coords=\"5,5,5\"><area shape=\"poly\" coords=\"0,0,9,0,9,9\">"
         "<area shape=box coords=\"0,0,10,10\"><area shape=default><area coords=\"0,0,10,10\"></map>");
    // One entry per AREA in page order. Letter case and quotes make no difference, and an AREA
    // without SHAPE counts as a rectangle, while "box" and "default" give no tool.
    const int tools[] = {AREA_TOOL_RECT, AREA_TOOL_RECT, AREA_TOOL_CIRCLE, AREA_TOOL_POLYGON, -1, -1, AREA_TOOL_RECT};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Area(i)->GetToolAtPoint(&view, {}, 0), tools[i]) << std::string(Area(i)->m_strShape);
    // "box" names no shape: nothing is drawn for it and nothing is hit.
    PlaceMapAreas(&view, *Image());
    // This AREA has the same valid coordinates as the first one, so only its shape word can cause
    // the miss here and at (5, 5) below.
    EXPECT_EQ(Area(4)->HitTestResizeHandle(&view, Origin()), -1);
    EXPECT_FALSE(Area(4)->ContainsPoint(&view, Origin() + CSize(5, 5)));
    // (10, 10) is the rectangle's right bottom corner. Windows' PtInRect would leave the right and
    // bottom edges out, so it cannot stand in for this test unchanged.
    EXPECT_TRUE(Area(0)->ContainsPoint(&view, Origin() + CSize(10, 10))) << "a rectangle's edges are inside";
}

TEST_F(ImageMapTest, AreasAreWrittenInTheirOrderWithNohrefWhereItBelongs)
{
    // The first AREA lists its attributes in another order than the writer's, which is shape,
    // href, target, coords, alt and then the unknown data-k.
    Page("<map name=m><area alt=x coords=\"1,2,3,4\" target=_top href=\"a.htm\" shape=rect data-k=1>"
         "<area shape=default nohref><area shape=rect coords=\"0,0,1,1\"><area href=\"\"></map>");
    CElement* map = Nth(TAG_MAP);
    // An AREA made by the editor without HREF is written with nohref. The read one that has only
    // SHAPE and COORDS gets none added, and an empty HREF stays as href="".
    doc->AppendChild(map, CreateElementOfTag(doc.get(), TAG_AREA));
    EXPECT_EQ(WrittenMap(),
              "<map name=\"m\"><area shape=\"rect\" href=\"a.htm\" target=\"_top\" coords=\"1,2,3,4\" alt=\"x\" "
              "data-k=\"1\"><area shape=\"default\" nohref><area shape=\"rect\" coords=\"0,0,1,1\"><area href=\"\">"
              "<area nohref></map>");
}

TEST(ImageMapEditing, TargetStaysThroughCopiesAndUndo)
{
    // Text typed over a selection that holds the map, then taken back.
    editing::EditingSession s;
    // The escaped characters mark the ends of the selection, which runs from "ne" through the map
    // to "tw". A hex escape in a string literal takes in every hex digit after it, so a letter
    // from a to f must not follow one directly.
    ASSERT_TRUE(s.Open("<HTML><BODY><P>o\xE2\x80\xB9ne<MAP NAME=m><AREA SHAPE=rect COORDS=\"0,0,5,5\" HREF=\"a.htm\" "
                       "TARGET=\"_top\"></MAP>tw\xE2\x80\xBAo</P></BODY></HTML>",
                       800))
        << s.error;
    // The comparison text is what the session writes after opening, not the source above, since
    // the writer changes the form of the tags, such as their letter case.
    const std::string original = s.Written();
    // Without this check, the later test that "_top" is gone would also pass if the target had
    // been lost on opening.
    ASSERT_NE(original.find("target=\"_top\""), std::string::npos) << original;
    CElement* area = nullptr;
    for (CTreeNode* n = s.doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr))
        if (n->GetElement() && n->GetElement()->GetTagCode() == TAG_AREA)
            area = n->GetElement();
    ASSERT_NE(area, nullptr);
    auto copy = area->Clone(s.doc->TakeNextSerial());
    // The cast is to a reference, so a copy of another class throws instead of giving null. The
    // target is held with its quotes.
    EXPECT_EQ(std::string(dynamic_cast<CAreaElement&>(*copy).m_strTarget), "\"_top\"");

    ASSERT_TRUE(s.Press("\"x\""));
    // Proves that the typing really took the map out, so that the undo has something to bring
    // back.
    EXPECT_EQ(s.Written().find("_top"), std::string::npos) << s.Written();
    OnEditUndo(s.view.CommandTarget());
    s.Settle();
    EXPECT_EQ(s.Written(), original);
}

TEST_F(ImageMapTest, CtrlHidesTheHandlesOfInlineImagesOnly)
{
    // Both images use the one map, so Area() is the same element for each of them, while the
    // points to test are counted from the image the case names.
    Page("<p><img src=none.gif width=100 height=100 usemap=\"#m\">"
         "<img src=none.gif width=100 height=100 align=left usemap=\"#m\"></p>"
         "<map name=m><area shape=rect coords=\"10,10,50,50\" href=a.htm></map>");
    constexpr int kInline = 0;
    constexpr int kFloat = 1;
    struct Case {
        const char* why;
        int image;
        bool ctrl;
        CSize at; // from the image's left top
        int handle;
        int wants;
        int tool;
    } const cases[] = {
        {"a hot spot's corner", kInline, false, {10, 10}, kAreaHandleHit, 1, AREA_TOOL_RECT},
        {"the same with Ctrl", kInline, true, {10, 10}, -1, 0, -1},
        {"a floating image's hot spot with Ctrl", kFloat, true, {50, 50}, kAreaHandleHit, 1, AREA_TOOL_RECT},
        {"a float's own corner with Ctrl", kFloat, true, {0, 0}, kAreaHandleHit, 1, 30234},
        {"an inline image's corner", kInline, false, {0, 0}, -1, 0, -1},
        {"nothing under the point", kFloat, false, {70, 70}, -1, 0, -1},
    };
    // If the second image were not laid out as a float, the floating cases would be testing an
    // inline image.
    ASSERT_NE(view.FindFloat(Image(kFloat)), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CImageElement* image = Image(c.image);
        // The image keeps its last hot spot between cases, so it is cleared to show whether this
        // case sets it.
        image->m_pLastHotSpot = nullptr;
        view.Mouse().State().m_keyFlags = c.ctrl ? CInputView::MOUSE_CTRL : 0;
        const CPoint point = Origin(c.image) + c.at;
        EXPECT_EQ(image->HitTestResizeHandle(&view, point), c.handle);
        EXPECT_EQ(image->WantsToolAtPoint(&view, point, 0), c.wants);
        EXPECT_EQ(image->GetToolAtPoint(&view, point, 0), c.tool);
        // A float's own corner gives the same hit code and the same wish for a tool as a hot spot
        // does. Only the tool tells them apart, and the hot spot must then stay unset.
        EXPECT_EQ(image->m_pLastHotSpot, c.tool == AREA_TOOL_RECT ? Area() : nullptr);
    }
}

// Each coordinate is scaled from the side that stays put. Dragging the left top of "10,10,30,30"
// to 0,0 keeps 30,30 fixed with factor 30/20 = 1.5, so 10 becomes 30 - 20 * 1.5 = 0. For the
// polygon's bottom edge, y doubles from the top (10 to 20, 20 to 40) and x is left alone.
TEST_F(ImageMapTest, DraggingAHandleScalesTheHotSpotAboutTheOppositeSide)
{
    struct Case {
        const char* why;
        const char* shape;
        const char* coords;
        CRect oldBox; // empty: the outline's bounds
        int command;
        CRect dragged; // from the image's left top
        const char* written;
    } const cases[] = {
        {"a rectangle's right edge to x = 200 keeps its y values", "rect", "0,0,100,50", {}, 30081,
         {0, 0, 200, 50}, "\"0,0,200,50\""},
        {"a circle in a 20 x 40 box dragged by its bottom-right corner to 40 x 40", "circle", "10,20,10",
         {0, 0, 20, 40}, 30078, {0, 0, 40, 40}, "\"20,20,20\""},
        {"a polygon's corners on the anchor's x stay put", "poly", "0,0,50,0,50,30,0,30", {}, 30089,
         {0, 0, 100, 30}, "\"0,0,100,0,100,30,0,30\""},
        {"a rectangle's top-left corner (second command set)", "rect", "10,10,30,30", {}, 30084, {0, 0, 30, 30},
         "\"0,0,30,30\""},
        {"a polygon's bottom edge scales y only", "poly", "0,0,20,10,0,20", {}, 30082, {0, 0, 20, 40},
         "\"0,0,20,20,0,40\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Page(std::string("<p><img src=none.gif width=100 height=100 usemap=\"#m\"></p><map name=m><area shape=") +
             c.shape + " coords=\"" + c.coords + "\" href=a.htm></map>");
        // The records are dropped. The call is made for its pass over the map areas, ahead of the
        // boxes read and set below.
        TraceAreas();
        const CPoint o = Origin();
        CAreaElement* area = Area();
        // The circle's own bounds would be 0,10 to 20,30. The 20 x 40 box set instead gives factor
        // 2 across and 1 down, so centre 10,20 becomes 20,20 and the radius grows from 10 to 20.
        if (!c.oldBox.IsRectEmpty())
            area->SetLineRect(&view, 0, CRect(o + CSize(c.oldBox.left, c.oldBox.top), c.oldBox.Size()), false);
        // Cleared so that a set flag after the resize can only come from the resize.
        view.m_pass.m_needsLayout = false;
        const CRect dragged(o + CSize(c.dragged.left, c.dragged.top), c.dragged.Size());
        doc->ResizeObjectToRect(&view, area, dragged, c.command);
        EXPECT_EQ(std::string(area->m_strCoords), c.written);
        EXPECT_TRUE(view.m_pass.m_needsLayout) << "the image's line is laid out again";
        // The hot spot is now where the drag left it.
        EXPECT_EQ(area->GetLineRect(&view, 0, false).right, dragged.right);
    }
}

TEST_F(ImageMapTest, ASelectedImageMarkCoversItsHotSpotsOutlines)
{
    // The rectangle reaches x = 150 on an image 100 wide, so a mark area taken from the image's
    // box alone would be too small.
    Page("<p><img src=none.gif width=100 height=100 usemap=\"#m\"></p><map name=m>"
         "<area shape=rect coords=\"10,10,150,60\" href=a.htm><area shape=circle coords=\"50,50,20\"></map>");
    CImageElement* image = Image();
    const CPoint o = Origin();
    view.m_pass.m_walk = LayoutWalk::Painting;
    dc.ClearRecords();
    doc->DrawSelectionMark(dc, &view, image);
    bool rect = false;
    bool circle = false;
    for (const DrawRecord& r : dc.GetRecords()) {
        rect |= r.kind == DrawKind::Polyline &&
                r.points == std::vector<CPoint>{o + CSize(10, 10), o + CSize(150, 10), o + CSize(150, 60),
                                                o + CSize(10, 60), o + CSize(10, 10)};
        circle |= r.kind == DrawKind::Ellipse && r.rect == CRect(o.x + 30, o.y + 30, o.x + 70, o.y + 70);
    }
    EXPECT_TRUE(rect);
    EXPECT_TRUE(circle);
    // Deselecting repaints the mark's area: every pixel drawn lies in it,
    // also the outline reaching past the image.
    const CRect area = CRazoruDoc::SelectionMarkArea(&view, image);
    for (const DrawRecord& r : dc.GetRecords()) {
        SCOPED_TRACE(Describe(r));
        CRect covered = r.rect;
        // A pen 2 wide reaches one pixel past the shape's rectangle on each side, so outlines are
        // grown by 1. A filled rectangle covers just its own pixels.
        covered.InflateRect(r.kind == DrawKind::FillRect ? 0 : 1, r.kind == DrawKind::FillRect ? 0 : 1);
        EXPECT_TRUE(area.left <= covered.left && area.top <= covered.top && covered.right <= area.right &&
                    covered.bottom <= area.bottom);
    }
}

} // namespace

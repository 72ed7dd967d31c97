// A dragged rectangle applied to an object's size attributes: rules scale
// their WIDTH, pictures, applets and plug-ins take the new size, tables and
// cells take what changed, marquees the size less their spacing; the
// object is then laid out again.
#include "ViewPointFixture.h"
#include "elements/BlockElements.h"
#include "elements/ImageElements.h"
#include "elements/MarqueeElements.h"
#include "elements/ObjectElements.h"
#include "elements/TableElements.h"

namespace {

// Each test builds a small page, finds the element by tag and applies a new rectangle to its box,
// mostly through Drag. It then reads back three things: the size strings stored in the element,
// whether the element and the view both wait for layout, and what the window recorded as repaints.
// Only the picture test lays the page out again. The repaint record lives in the fixture, so tests
// that compare it row by row clear it before each drag.
class ObjectResizeTest : public ViewPointTest {
protected:
    // Drags element's first box to width by height, keeping its top-left.
    void Drag(CElement* element, int width, int height)
    {
        const CRect box = element->GetLineRect(&view, 0, false);
        // Both layout flags are cleared before the resize, so that LayoutAsked afterwards reports
        // what this drag asked for and not something left over from an earlier step.
        view.m_pass.m_needsLayout = false;
        element->SetRelayout(false);
        // Only the right and bottom edges move. 4 is also the code HitTestSelectedObject returns
        // for a bottom-right corner.
        doc->ResizeObjectToRect(&view, element, CRect(box.left, box.top, box.left + width, box.top + height), 4);
    }
    // True when the element and the view wait for a layout.
    bool LayoutAsked(const CElement* element) const { return element->NeedsRelayout() && view.m_pass.m_needsLayout; }
};

TEST_F(ObjectResizeTest, ARuleScalesItsWidth)
{
    // A percentage is scaled by dragged over old width: 50 * 600 / 400 gives 75, while 50 * 900 /
    // 400 would be 112.5 and stops at 100. Without a WIDTH the rule counts as full width, so 400
    // of 800 gives 50%, and a wider drag leaves the attribute empty. The expected strings include
    // the quotes, which are part of the stored value.
    struct Case {
        const char* why;
        const char* attributes;
        int boxWidth; // as laid out, 820 pixels wide
        int dragged;
        const char* width; // WIDTH afterwards
    } cases[] = {
        {"half the page, made half as wide again", " width=50%", 400, 600, "\"75%\""},
        {"half the page, more than doubled: all of it", " width=50%", 400, 900, "\"100%\""},
        {"half the page, narrowed", " width=\"50%\"", 400, 200, "\"25%\""},
        {"no WIDTH, narrowed: a share of the old width", "", 800, 400, "\"50%\""},
        {"no WIDTH, widened: still none", "", 800, 900, ""},
        {"a width in pixels stays in pixels", " width=200", 200, 300, "\"300\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The page is rebuilt for each row, because a WIDTH written by one drag would otherwise be
        // the starting value of the next.
        Page(std::string("    HR") + c.attributes + "\n", 820);
        auto* rule = dynamic_cast<CHorizontalRuleElement*>(Nth(TAG_HR));
        // The expected percentages hold only for this starting width, so a different layout stops
        // the test here.
        ASSERT_EQ(rule->GetLineRect(&view, 0, false).Width(), c.boxWidth);
        Drag(rule, c.dragged, 2);
        EXPECT_EQ(std::string(rule->m_strWidth), c.width);
        EXPECT_TRUE(LayoutAsked(rule));
        EXPECT_TRUE(window.repaints.empty()) << "a rule is not redrawn at once";
    }
}

TEST_F(ObjectResizeTest, APictureTakesItsSizeAndRepaintsFromItsLineDown)
{
    Page("    P\n      \"ab\"\n      BR\n      IMG width=40 height=30\n");
    auto* image = dynamic_cast<CImageElement*>(Nth(TAG_IMG));
    const int lineTop = view.GetLines().at(1).top;
    ASSERT_GT(lineTop, 10);
    Drag(image, 80, 60);
    EXPECT_EQ(std::string(image->m_strWidth), "\"80\"");
    EXPECT_EQ(std::string(image->m_strHeight), "\"60\"");
    EXPECT_TRUE(LayoutAsked(image));
    // One repaint is expected, reaching from the line's top to far below the page and past its
    // left side, since a taller picture moves everything under it.
    ASSERT_EQ(window.repaints.size(), 1u);
    EXPECT_EQ(window.repaints[0].top, lineTop);
    EXPECT_GT(window.repaints[0].bottom, 1000000);
    EXPECT_LT(window.repaints[0].left, 0);

    // Laid out again, the picture has its new size.
    LayOut(400);
    // WIDTH is now 80, and one pixel of frame on each side makes the box 82.
    EXPECT_EQ(image->GetLineRect(&view, 0, false).Width(), 82) << "framed by one pixel";
}

TEST_F(ObjectResizeTest, AppletsPlugInsTablesAndCellsTakeTheDraggedSize)
{
    Page("    APPLET code=a.class\n    EMBED src=a.swf\n    OBJECT\n"
         "    TABLE\n      TR\n        TD\n          \"cell\"\n    P\n      \"text\"\n");
    // These classes place no box of their own yet: each gets one.
    for (int tag : {TAG_APPLET, TAG_EMBED, TAG_OBJECT, TAG_TABLE, TAG_TD})
        Nth(tag)->SetLineRect(&view, 0, CRect(100, 100, 300, 200), false);
    // Each class keeps its own size strings, so the lookup goes by dynamic type; an element of
    // another class yields two empty strings.
    auto sizeOf = [](CElement* e) -> std::pair<std::string, std::string> {
        if (auto* a = dynamic_cast<CAppletElement*>(e))
            return {a->m_strWidth, a->m_strHeight};
        if (auto* p = dynamic_cast<CEmbedElement*>(e))
            return {p->m_strWidth, p->m_strHeight};
        if (auto* o = dynamic_cast<CObjectElement*>(e))
            return {o->m_strWidth, o->m_strHeight};
        if (auto* t = dynamic_cast<CTableElement*>(e))
            return {t->m_strWidth, t->m_strHeight};
        if (auto* d = dynamic_cast<CTableCellElement*>(e))
            return {d->m_strWidth, d->m_strHeight};
        return {};
    };
    // All boxes start at 200 by 100. The table and the cell store only the side that differs from
    // that, while the object stores both even when neither differs. The page is not rebuilt
    // between rows, so the last row still finds the "140" written by the row before it.
    struct Case {
        const char* why;
        int tag;
        CSize dragged;
        const char* width;
        const char* height;
        bool changed;
    } cases[] = {
        {"an applet", TAG_APPLET, {250, 120}, "\"250\"", "\"120\"", true},
        {"a plug-in", TAG_EMBED, {150, 90}, "\"150\"", "\"90\"", true},
        {"an object", TAG_OBJECT, {200, 100}, "\"200\"", "\"100\"", true},
        {"a table made wider only", TAG_TABLE, {260, 100}, "\"260\"", "", true},
        {"a cell made taller only", TAG_TD, {200, 140}, "", "\"140\"", true},
        {"a cell dragged to its own size: as it was", TAG_TD, {200, 100}, "", "\"140\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CElement* object = Nth(c.tag);
        window.repaints.clear();
        Drag(object, c.dragged.cx, c.dragged.cy);
        EXPECT_EQ(sizeOf(object), std::make_pair(std::string(c.width), std::string(c.height)));
        EXPECT_EQ(LayoutAsked(object), c.changed);
        EXPECT_EQ(!window.repaints.empty(), c.changed) << "redrawn when changed";
    }

    // Dragged past its left edge, the applet is as wide as the drag.
    CElement* applet = Nth(TAG_APPLET);
    // The right edge, 40, lies left of the left edge, 100, and the stored width is the distance
    // between them, 60, without a sign.
    doc->ResizeObjectToRect(&view, applet, CRect(100, 100, 40, 130), 5);
    EXPECT_EQ(sizeOf(applet), std::make_pair(std::string("\"60\""), std::string("\"30\"")));

    // A paragraph is no object; nothing changes.
    CElement* paragraph = Nth(TAG_P);
    Drag(paragraph, 10, 10);
    EXPECT_FALSE(LayoutAsked(paragraph));
}

TEST_F(ObjectResizeTest, AMarqueeTakesTheDraggedSizeLessItsSpacing)
{
    // Spacing counts on both sides: 200 - 2 * 5 = 190 and 50 - 2 * 3 = 44. In the last row 8 - 20
    // and 6 - 20 are negative, so both sizes are held at 1.
    struct Case {
        const char* why;
        const char* attributes;
        CSize dragged;
        const char* width;
        const char* height;
    } cases[] = {
        {"without spacing: the whole box", "", {200, 50}, "\"200\"", "\"50\""},
        {"spacing on both sides comes off", " hspace=5 vspace=3", {200, 50}, "\"190\"", "\"44\""},
        {"a box smaller than its spacing keeps one pixel", " hspace=10 vspace=10", {8, 6}, "\"1\"", "\"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Page(std::string("    MARQUEE") + c.attributes + "\n      \"news\"\n");
        auto* marquee = dynamic_cast<CMarqueeElement*>(Nth(TAG_MARQUEE));
        ASSERT_NE(marquee, nullptr);
        window.repaints.clear();
        Drag(marquee, c.dragged.cx, c.dragged.cy);
        EXPECT_EQ(std::string(marquee->m_strWidth), c.width);
        EXPECT_EQ(std::string(marquee->m_strHeight), c.height);
        EXPECT_TRUE(LayoutAsked(marquee));
        EXPECT_FALSE(window.repaints.empty()) << "redrawn at once";
    }
}

TEST_F(ObjectResizeTest, AnObjectThatWasNeverLaidOutIsLeftAlone)
{
    Page("    APPLET code=a.class\n");
    auto* applet = dynamic_cast<CAppletElement*>(Nth(TAG_APPLET));
    // Dropping the line boxes puts the applet in the state of an element without layout. The
    // resize is called directly because Drag starts from the first line's box.
    applet->ClearLines();
    doc->ResizeObjectToRect(&view, applet, CRect(0, 0, 50, 50), 4);
    EXPECT_TRUE(applet->m_strWidth.empty());
    // The flag is not cleared in this test, so the check also relies on Page leaving no layout
    // pending.
    EXPECT_FALSE(view.m_pass.m_needsLayout);
}

} // namespace

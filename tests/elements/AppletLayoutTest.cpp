// APPLET, OBJECT and EMBED laid out, drawn and hit-tested with the
// fixed-metrics device context: the box their size attributes give,
// placed on the line or floating 7 pixels below it at an edge, the ALIGN
// they were read with kept, an applet's engraved label, and the resize
// handles only a float has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../document/ReadPageFixture.h"
#include "elements/ObjectElements.h"
#include "util/EngravedLabel.h"
#include "view/InputView.h"

namespace {

// Reads small HTML pages and checks the boxes, draw records, handles and written HTML of embedded
// objects. Read lays the page out and Nth picks an element; Box then gives its place on the line,
// while view.FindFloat gives the real box of a float. Paint lays out once more and returns only
// what painting drew, which Texts and Framed then search. Elements belong to the page, so they
// must be looked up again after each Read.
class AppletLayout : public ReadPageTest {
protected:
    // Applet and object are tried as pointers, which give null for another type. The last cast is
    // to a reference, so an element that is none of the three throws std::bad_cast instead of
    // returning some other box.
    static const ObjectBox& BoxOf(CElement* e)
    {
        if (auto* applet = dynamic_cast<CAppletElement*>(e))
            return applet->m_box;
        if (auto* object = dynamic_cast<CObjectElement*>(e))
            return object->m_box;
        return dynamic_cast<CEmbedElement&>(*e).m_box;
    }
    // Takes the element's rectangle on its first line. For a float this is only the small place
    // kept in the text, not the area where it is drawn.
    CRect Box(CElement* e) { return e->GetLineRect(&view, 0, false); }
    // The layout result of e, laid out again alone where the page's walk
    // put it.
    CSize LayOutAgain(CElement* e) { return e->Layout(&view, e->GetTagCode(), LAYOUT_OPEN, &dc, 0, nullptr); }
    // Lays the page out as the window does and paints it; every record.
    std::vector<DrawRecord> Paint()
    {
        view.m_pass.m_needsLayout = true;
        view.LayoutPage(dc, CSize(400, 300), 0, 0);
        // Whatever the layout recorded is dropped here, so a frame or text found in the result was
        // drawn by PaintPage.
        dc.ClearRecords();
        // The painted area is larger than the 400 x 300 size used for the layout, so objects near
        // its edges are included.
        view.PaintPage(dc, CRect(0, 0, 800, 600));
        return dc.GetRecords();
    }
    static std::vector<std::string> Texts(const std::vector<DrawRecord>& records)
    {
        std::vector<std::string> out;
        for (const DrawRecord& r : records)
            if (r.kind == DrawKind::Text)
                out.push_back(r.text);
        return out;
    }
    // Whether a frame was drawn around box.
    static bool Framed(const std::vector<DrawRecord>& records, const CRect& box)
    {
        // The match is exact on all four edges; a frame even one pixel larger or smaller does not
        // count.
        for (const DrawRecord& r : records)
            if (r.kind == DrawKind::FrameRect && r.rect == box)
                return true;
        return false;
    }
};

TEST_F(AppletLayout, TheBoxIsTheSizePlusTwiceTheSpaces)
{
    // The applet's box is 100 + 2 * 5 = 110 wide and 50 + 2 * 10 = 70 high. The object has an
    // HSPACE too, but must stay 30 wide and not become 30 + 2 * 9 = 48.
    Read("<p>Go <applet code=A.class width=100 height=50 hspace=5 vspace=10></applet> on</p>"
         "<p><object width=30 height=20 hspace=9></object><embed src=x.swf width=40 height=50></p>");
    CElement* applet = Nth(TAG_APPLET);
    EXPECT_EQ(Box(applet).Width(), 110);
    EXPECT_EQ(Box(applet).Height(), 70);
    EXPECT_EQ(Box(applet).left, Box(Run("Go ")).right) << "on the line after the text";
    // Layout of the single element must return the same size that the page's own layout gave its
    // line box.
    EXPECT_EQ(LayOutAgain(applet), CSize(110, 70));
    // OBJECT and EMBED have no spaces around their box (HSPACE is kept).
    EXPECT_EQ(Box(Nth(TAG_OBJECT)).Width(), 30);
    EXPECT_EQ(Box(Nth(TAG_OBJECT)).Height(), 20);
    EXPECT_EQ(Box(Nth(TAG_EMBED)).Width(), 40);
    EXPECT_EQ(Box(Nth(TAG_EMBED)).Height(), 50);
}

TEST_F(AppletLayout, LeftAndRightFloatBelowTheLineAtTheirEdge)
{
    Read("<p>Hello <applet code=A.class width=100 height=50 hspace=5 vspace=10 align=LEFT></applet>"
         "world <embed src=x.swf width=200 height=40 align=right></p>");
    CElement* applet = Nth(TAG_APPLET);
    CElement* embed = Nth(TAG_EMBED);
    // Both lookups must succeed before the boxes are read, as FindFloat gives null for an element
    // that does not float.
    const FloatRecord* left = view.FindFloat(applet);
    const FloatRecord* right = view.FindFloat(embed);
    ASSERT_TRUE(left);
    ASSERT_TRUE(right);
    const CRect text = Box(Run("Hello "));
    // The float starts 7 pixels under the text and keeps its spaces inside the box: if the text
    // ended at 20, the box would run from 27 to 97, and 110 pixels from the left edge of the
    // layout.
    EXPECT_EQ(left->box, CRect(view.GetLayoutRect().left, text.bottom + 7, view.GetLayoutRect().left + 110,
                               text.bottom + 7 + 70));
    EXPECT_EQ(right->box.right, view.m_lineTable.m_layoutWidth - view.m_lineTable.m_flowLeft)
        << "at the right edge";
    EXPECT_EQ(right->box.Width(), 200);
    EXPECT_EQ(right->box.Height(), 40);
    // The embed comes later in the text than the applet, yet starts at the same height, since both
    // hang below the same line.
    EXPECT_EQ(right->box.top, text.bottom + 7);
    // The line keeps a 1 x 1 place; the layout result is {1, 1}.
    EXPECT_EQ(Box(applet).Width(), 1);
    EXPECT_EQ(Box(applet).Height(), 1);
    EXPECT_EQ(Box(embed).Width(), 1);
    EXPECT_EQ(LayOutAgain(applet), CSize(1, 1));
}

TEST_F(AppletLayout, AnAlignTheyDoNotFloatByIsKeptAndPlacedInline)
{
    // Each case pairs the ALIGN in the source with the placement used for layout and the tag as it
    // is written back. Several words share a placement, such as absbottom with OBJALIGN_BOTTOM, so
    // the written form can only be right if the original word is kept beside it. An unknown word
    // takes its placement from the surroundings: left in a plain paragraph, centre inside CENTER.
    struct Case {
        const char* page;
        int tag;
        int placement;
        const char* written;
    } cases[] = {
        {"<applet code=A.class width=10 height=10 align=TEXTTOP></applet>", TAG_APPLET, OBJALIGN_TOP,
         "<applet code=\"A.class\" align=\"texttop\" width=\"10\" height=\"10\"></applet>"},
        {"<applet code=A.class width=10 height=10 align=JUNK></applet>", TAG_APPLET, OBJALIGN_LEFT,
         "<applet code=\"A.class\" align=\"junk\" width=\"10\" height=\"10\"></applet>"},
        {"<center><applet code=A.class width=10 height=10 align=JUNK></applet></center>", TAG_APPLET,
         OBJALIGN_CENTER, "<applet code=\"A.class\" align=\"junk\" width=\"10\" height=\"10\"></applet>"},
        {"<embed src=x.swf width=10 height=10 align=middle>", TAG_EMBED, OBJALIGN_MIDDLE,
         "<embed src=\"x.swf\" align=\"middle\" width=\"10\" height=\"10\">"},
        {"<object width=10 height=10 align=CENTER></object>", TAG_OBJECT, OBJALIGN_CENTER,
         "<object align=\"center\" width=\"10\" height=\"10\"></object>"},
        {"<object width=10 height=10 align=absbottom></object>", TAG_OBJECT, OBJALIGN_BOTTOM,
         "<object align=\"absbottom\" width=\"10\" height=\"10\"></object>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Read(std::string("<p>a ") + c.page + "</p>");
        CElement* e = Nth(c.tag);
        ASSERT_TRUE(e);
        EXPECT_EQ(BoxOf(e).placement, c.placement);
        EXPECT_FALSE(view.FindFloat(e)) << "never a float";
        EXPECT_EQ(Box(e).Width(), 10);
        // The page has text and a paragraph around the object, so the expected tag is searched for
        // within the body. It is written in lower case with quoted values and ALIGN before WIDTH,
        // whatever the order in the source.
        EXPECT_NE(BodyHtml().find(c.written), std::string::npos) << BodyHtml();
    }
}

TEST_F(AppletLayout, AnObjectWithoutHeightDrawsNothing)
{
    // The second object is the control: it has a height and must be framed, which shows that a
    // missing frame for the first is not just painting that did nothing.
    Read("<p><object width=80></object><object width=60 height=30></object></p>");
    const CRect without = Box(Nth(TAG_OBJECT, 0));
    const CRect with = Box(Nth(TAG_OBJECT, 1));
    EXPECT_EQ(without.Height(), 0);
    const std::vector<DrawRecord> drawn = Paint();
    EXPECT_TRUE(Framed(drawn, with));
    // Compares only the left edge and the width of 80, so a frame of any height drawn for the
    // first object would be caught.
    for (const DrawRecord& r : drawn)
        EXPECT_FALSE(r.kind == DrawKind::FrameRect && r.rect.left == without.left && r.rect.Width() == 80);
}

TEST_F(AppletLayout, TheLabelNamesTheComponentInsideOneAndTheTagOutside)
{
    // Three applets give three labels. The one outside a component shows its tag, the one with the
    // component's own applet class shows the component's name Clock, and Other.class inside the
    // same component shows RAZADI.
    Read("<p><applet code=VivadovClock.class width=100 height=50></applet></p>"
         "<!--RAZADI POSITION=START NAME=\"Clock\" TYPE=\"clock\" -->"
         "<p><applet code=\"VivadovClock.class\" width=100 height=50></applet>"
         "<applet code=Other.class width=100 height=50></applet></p>"
         "<!--RAZADI POSITION=END -->");
    const std::vector<DrawRecord> drawn = Paint();
    std::vector<std::string> labels;
    // Only the three possible labels are collected, in the order they were drawn, so other text on
    // the page cannot upset the comparison.
    for (const std::string& text : Texts(drawn))
        if (text == "APPLET" || text == "Clock" || text == "RAZADI")
            labels.push_back(text);
    // Each label twice: highlight, then shadow.
    EXPECT_EQ(labels, (std::vector<std::string>{"APPLET", "APPLET", "Clock", "Clock", "RAZADI", "RAZADI"}));
    for (const DrawRecord& r : drawn) {
        if (r.kind != DrawKind::Text || r.text != "Clock")
            continue;
        const CRect box = Box(Nth(TAG_APPLET, 1));
        EXPECT_GE(r.rect.left, box.left);
        // The extra pixel is for the highlight, which is drawn one pixel lower than the shadow;
        // both records pass through this check.
        EXPECT_LE(r.rect.bottom, box.bottom + 1) << "at the bottom of the box";
    }
    EXPECT_TRUE(Framed(drawn, Box(Nth(TAG_APPLET, 0))));
}

TEST_F(AppletLayout, AnEmptyComponentShowsItsNameEngravedInAFramedBox)
{
    // Three components are read: an empty one with a name, an empty one without, and one with a
    // paragraph inside. Only the first may draw a name and a frame.
    Read("<p>x <!--RAZADI POSITION=START NAME=\"Counter\" BORDER=\"Show\" --><!--RAZADI POSITION=END -->"
         "<!--RAZADI POSITION=START BORDER=\"Show\" --><!--RAZADI POSITION=END --></p>"
         "<!--RAZADI POSITION=START NAME=\"Full\" --><p>inside</p><!--RAZADI POSITION=END -->");
    const std::vector<DrawRecord> drawn = Paint();
    const CRect box = Box(Nth(TAG_RAZADI, 0));
    EXPECT_EQ(box.Width(), 62);
    EXPECT_EQ(box.Height(), 22);
    std::vector<CRect> names;
    for (const DrawRecord& r : drawn) {
        // Full is collected as well, so a name drawn for the component with content would raise
        // the count above two.
        if (r.kind == DrawKind::Text && (r.text == "Counter" || r.text == "Full"))
            names.push_back(r.rect);
        // A nameless component must skip the drawing altogether, not draw an empty text.
        EXPECT_FALSE(r.kind == DrawKind::Text && r.text.empty());
    }
    // Highlight one pixel right and down, then shadow in place; centred
    // at the bottom of the box, on one line.
    ASSERT_EQ(names.size(), 2u) << "the nameless and the full component draw no name";
    EXPECT_EQ(names[0].TopLeft(), names[1].TopLeft() + CSize(1, 1));
    EXPECT_EQ(names[1].bottom, box.bottom);
    // The margins may differ by one pixel because an odd remainder cannot be halved: a 49 pixel
    // name in the 62 pixel box leaves 13, split into 6 and 7.
    EXPECT_LE(std::abs((names[1].left - box.left) - (box.right - names[1].right)), 1);
    EXPECT_TRUE(Framed(drawn, box));
    EXPECT_FALSE(Framed(drawn, Box(Nth(TAG_RAZADI, 1)))) << "no name: nothing of its own";
    EXPECT_FALSE(Framed(drawn, Box(Nth(TAG_RAZADI, 2)))) << "a component with content shows its content";
}

TEST_F(AppletLayout, TheLabelColoursFallBackToGreysWhenTheThemeMakesThemEqual)
{
    app.m_crButtonHighlight = RGB(200, 200, 200);
    app.m_crButtonShadow = RGB(60, 60, 60);
    EXPECT_EQ(GetEngravedColors().highlight, RGB(200, 200, 200));
    EXPECT_EQ(GetEngravedColors().shadow, RGB(60, 60, 60));
    // With both theme colours the same, highlight and shadow would merge and the engraving would
    // vanish, so the pair returned must still differ.
    app.m_crButtonShadow = RGB(200, 200, 200);
    EXPECT_NE(GetEngravedColors().highlight, GetEngravedColors().shadow);

    // A context of its own, so the two records can come only from the label: the highlight first,
    // then the shadow over it, one pixel up and to the left.
    CFixedMetricsDC labels;
    DrawEngravedLabel(labels, CRect(0, 0, 100, 50), "APPLET");
    ASSERT_EQ(labels.GetRecords().size(), 2u);
    EXPECT_EQ(labels.GetRecords()[0].color, GetEngravedColors().highlight);
    EXPECT_EQ(labels.GetRecords()[1].color, GetEngravedColors().shadow);
    EXPECT_EQ(labels.GetRecords()[0].rect.TopLeft(), labels.GetRecords()[1].rect.TopLeft() + CSize(1, 1));
    EXPECT_EQ(labels.GetTextColor(), RGB(0, 0, 0)) << "the context's colour is put back";
}

TEST_F(AppletLayout, OnlyAFloatHasHandlesAndNoneUnderCtrl)
{
    Read("<p>x <applet code=A.class width=100 height=50 align=left></applet>"
         "<applet code=B.class width=100 height=50></applet><embed src=a.swf width=60 height=30 align=right></p>");
    CElement* floating = Nth(TAG_APPLET, 0);
    CElement* inlined = Nth(TAG_APPLET, 1);
    CElement* embed = Nth(TAG_EMBED);
    // The corner comes from the float record, because Box would give the 1 x 1 place in the text,
    // where no handles are. The inline applet is tested at its line box instead, the only box it
    // has.
    const CPoint corner = view.FindFloat(floating)->box.BottomRight();
    const CPoint inlineCorner = Box(inlined).BottomRight();
    const CPoint embedCorner = view.FindFloat(embed)->box.TopLeft();
    // A miss is -1 for both hit and tool and 0 for wants. The two floats are tried at opposite
    // corners and must answer alike. The point 30 left and 20 up from the applet's corner lies
    // well inside its 100 x 50 box, which shows that the interior is no handle.
    struct Case {
        const char* why;
        CElement* e;
        CPoint at;
        bool ctrl;
        int hit, tool, wants;
    } cases[] = {
        {"a float's corner", floating, corner, false, 13, 30234, 1},
        {"an embed float's corner", embed, embedCorner, false, 13, 30234, 1},
        {"the same corner under Ctrl", floating, corner, true, -1, -1, 0},
        {"away from the handles", floating, corner + CSize(-30, -20), false, -1, -1, 0},
        {"an inline applet's corner", inlined, inlineCorner, false, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The hit test takes the Ctrl state from the view's mouse and not from an argument. It is
        // set for every case, to 0 where Ctrl is up, so the Ctrl case does not affect those after
        // it.
        view.Mouse().State().m_keyFlags = c.ctrl ? CInputView::MOUSE_CTRL : 0;
        EXPECT_EQ(c.e->HitTestResizeHandle(&view, c.at), c.hit);
        EXPECT_EQ(c.e->GetToolAtPoint(&view, c.at, 0), c.tool);
        EXPECT_EQ(c.e->WantsToolAtPoint(&view, c.at, 0), c.wants);
    }
}

TEST_F(AppletLayout, WritersInTheirOrder)
{
    // The attributes are deliberately out of order in the source, as each element writes them in a
    // fixed order of its own: OBJECT puts its size before DATA, while EMBED starts with SRC. PARAM
    // children and the text inside OBJECT must survive, and the file address of the sound comes
    // back as a plain path.
    Read("<applet name=n vspace=2 width=10 archive=a.jar code=A.class height=5>"
         "<param name=speed value=\"fast one\"></applet>"
         "<object data=m.mpg width=1 height=2><param name=x value=y>text</object>"
         "<embed width=3 src=s.swf height=4 name=e>"
         "<bgsound src=\"file:///tmp/snd.wav\" loop=2>");
    EXPECT_EQ(BodyHtml(),
              "<applet archive=\"a.jar\" code=\"A.class\" name=\"n\" width=\"10\" height=\"5\" vspace=\"2\">"
              "<param name=\"speed\" value=\"fast one\"></applet>"
              "<object width=\"1\" height=\"2\" data=\"m.mpg\"><param name=\"x\" value=\"y\">text</object>"
              "<embed src=\"s.swf\" width=\"3\" height=\"4\" name=\"e\">"
              "<bgsound src=\"/tmp/snd.wav\" loop=\"2\">");
}

} // namespace

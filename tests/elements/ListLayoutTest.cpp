// Lists read through the HTML reader, laid out and painted with the
// fixed-metrics device context: a size-3 font is 16 pixels (advance 8, line
// height 18); lines start at (10, 10) and are 4 apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "../view/EditingSession.h"
#include "../view/PageFixture.h"
#include "elements/ListElements.h"
#include "model/TreeNode.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

// Checks where list markers and item text are placed, which number or bullet is painted, and that
// layout leaves the written page alone. Most tests read a body, lay it out at a chosen width and
// then measure element boxes, or paint and look through the recorded drawing. Painting has to
// follow layout, and the helpers that list texts and bullets see only the last paint. The tests at
// the end open whole pages in an editing session, for the break at the start of a PRE and for the
// number of an item added by typing.
class ListLayout : public PageTest {
protected:
    std::vector<CElement*> All() const { return Elements(doc->GetPageTree()->GetRoot()); }
    std::vector<CListItemElement*> Items() const
    {
        std::vector<CListItemElement*> out;
        for (CElement* e : All())
            if (auto* item = dynamic_cast<CListItemElement*>(e))
                out.push_back(item);
        return out;
    }
    // Finds the first run whose whole text matches and gives the box of its last line, so for
    // wrapped text the left edge is where the continuation starts.
    CRect RunBox(const std::string& text)
    {
        for (CElement* e : All())
            if (e->IsTextRun() && e->GetText() == text)
                return e->GetLineRect(&view, e->GetLineCount() - 1, false);
        // Fails the test but lets it go on with an empty box. The fatal ASSERT macros cannot be
        // used here, as they need a function that returns nothing.
        ADD_FAILURE() << "no run " << text;
        return {};
    }
    // The first text run inside an item: the content its marker sits by.
    CElement* FirstRunIn(CElement* item) const
    {
        CTreeNode* node = item->GetTreeNode();
        // The item's own node is both the start and the limit of the walk, which keeps it from
        // running on into the next item. An item without text gives null.
        for (CTreeNode* n = CPageTree::NextInOrder(node, node); n; n = CPageTree::NextInOrder(n, node))
            if (n->GetElement() && n->GetElement()->IsTextRun())
                return n->GetElement();
        return nullptr;
    }
    // Paints the laid-out page into the recording context.
    void Paint()
    {
        dc.ClearRecords();
        view.PaintPage(dc, CRect(0, 0, 800, 600));
    }
    // The texts painted, leaving out those in the list.
    std::vector<std::string> PaintedTextsBut(const std::vector<std::string>& content) const
    {
        std::vector<std::string> out;
        // Whole strings are compared, so content is left out only where it was painted in one
        // piece. The tests use "x" as item text because no marker equals it.
        for (const DrawRecord& r : dc.GetRecords())
            if (r.kind == DrawKind::Text &&
                std::find(content.begin(), content.end(), r.text) == content.end())
                out.push_back(r.text);
        return out;
    }
    // The bullets painted, in order: "disc" (a filled ellipse), "circle"
    // (a hollow one) or "square" (a small filled square).
    std::vector<std::string> PaintedBullets(COLORREF* color = nullptr) const
    {
        std::vector<std::string> out;
        for (const DrawRecord& r : dc.GetRecords()) {
            // Equal sides under 10 pixels tell a square bullet from other filled rectangles, such
            // as backgrounds. A square bullet of 10 pixels or more would be missed.
            const bool smallSquare = r.rect.Width() == r.rect.Height() && r.rect.Width() < 10;
            if (r.kind == DrawKind::Ellipse)
                out.push_back(r.brush == CLR_INVALID ? "circle" : "disc");
            else if (r.kind == DrawKind::FillRect && smallSquare)
                out.push_back("square");
            else
                continue;
            // Each bullet overwrites the colour, so with several bullets the caller gets that of
            // the last one. An ellipse gives its outline's pen colour, a square its fill.
            if (color)
                *color = r.kind == DrawKind::Ellipse ? r.pen.color : r.color;
        }
        return out;
    }
};

TEST_F(ListLayout, MarkersSitLeftOfTheirContentCentredOnItsFirstLine)
{
    struct Case {
        const char* why;
        const char* body;
        std::vector<CRect> markers; // the marker boxes, item by item
    };
    // The first line runs from 10 to 28 and the next starts 4 lower, at 32. "9." is two
    // characters, so its box ends at 32 + 16 + 10 = 58; "10." is three and ends at 32 + 24 + 10 =
    // 66, so the texts of one list need not line up.
    const Case cases[] = {
        // A marker box runs from the list's item edge (32) to the item's
        // text: a bullet the size of an H (8) or the number's text, then 10.
        {"bullets", "<ul><li>one<li>two</ul>", {{32, 10, 50, 28}, {32, 32, 50, 50}}},
        {"numbers are as wide as their text: \"9.\" is 16, \"10.\" 24",
         "<ol start=9><li>one<li>two</ol>",
         {{32, 10, 58, 28}, {32, 32, 66, 50}}},
        {"a taller first line: the marker is centred on it, not set at its top",
         "<ul><li><big>big</big> small</ul>",
         {{32, 11, 50, 29}}},
        {"a paragraph in an item stays on the marker's line", "<ol><li><p>one</p></ol>", {{32, 10, 58, 28}}},
        {"so does a heading first in an item; one after text starts a line",
         "<ul><li><h3>one</h3><li>two<h3>three</h3></ul>",
         {{32, 11, 50, 29}, {32, 35, 50, 53}}},
        {"DIR items start at 32 as UL items do; MENU items at the margin",
         "<dir><li>d</dir><menu><li>m</menu>",
         {{32, 10, 50, 28}, {10, 32, 28, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(400);
        const std::vector<CListItemElement*> items = Items();
        // The counts must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(items.size(), c.markers.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const CRect marker = items[i]->GetLineRect(&view, 0, false);
            EXPECT_EQ(marker, c.markers[i]) << "item " << i;
            CElement* run = FirstRunIn(items[i]);
            ASSERT_TRUE(run);
            const CRect content = run->GetLineRect(&view, 0, false);
            EXPECT_EQ(marker.right, content.left) << "the marker ends where the content starts";
            // Top plus bottom is twice the centre, so a difference of 1 means half a pixel. That
            // much is unavoidable when the marker is 18 high and the line's height is odd.
            EXPECT_LE(std::abs((marker.top + marker.bottom) - (content.top + content.bottom)), 1)
                << "centred on the content's first line";
        }
    }
}

TEST_F(ListLayout, ListsIndentTheirItemsAndNestedListsStepFurther)
{
    struct Case {
        const char* why;
        const char* body;
        const char* run;
        int left; // where the run's last line starts
    };
    // One list indent is 22, from the margin at 10 to the item edge at 32. The nested UL starts 22
    // right of the outer text at 50, and its bullet and gap add 18: 50 + 22 + 18 = 90. In the deep
    // DL three steps of 30 add up: 10 + 30 + 30 + 30 = 100.
    const Case cases[] = {
        {"UL: item edge 32, bullet 8, gap 10", "<ul><li>u</ul>", "u", 50},
        {"OL: item edge 32, \"1.\" 16, gap 10", "<ol><li>o</ol>", "o", 58},
        {"DIR as UL", "<dir><li>d</dir>", "d", 50},
        {"MENU adds no indent", "<menu><li>m</menu>", "m", 28},
        {"a UL in a UL item starts one indent right of the item's text", "<ul><li>a<ul><li>b</ul></ul>", "b",
         90},
        {"a wrapped item line starts under the item's text", "<ul><li>aaaa bbbb cccc</ul>", "aaaa bbbb cccc",
         50},
        {"a top-level DL adds no indent", "<dl><dt>term</dt></dl>", "term", 10},
        {"a DD is 30 in from its DL, on a line of its own", "<dl><dt>term<dd>desc</dl>", "desc", 40},
        {"a DD's paragraph too", "<dl><dt>term</dt><dd><p>desc</p></dd></dl>", "desc", 40},
        {"a DL in a DD is 30 further in", "<dl><dd><dl><dd><p>deep</p></dd></dl></dd></dl>", "deep", 100},
        {"after the list the margin is back", "<ul><li>a<ul><li>b</ul></ul><p>after</p>", "after", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        // Narrow on purpose of the wrapping case: "aaaa bbbb cccc" needs 14 * 8 = 112 pixels from
        // 50 on, which does not fit in 130, so its last line is a continuation line.
        LayOut(130);
        EXPECT_EQ(RunBox(c.run).left, c.left);
    }
    // The depth is kept on the view, not on the list. A list that was entered but not left again
    // would keep it above 0.
    EXPECT_EQ(view.m_pass.m_nListDepth, 0) << "every list left again";
}

TEST_F(ListLayout, EmptyMenuMakesALineTwentyHigh)
{
    Read("<p>a</p><menu></menu><p>b</p>");
    LayOut(300);
    const std::vector<CRect> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].Height(), 20) << "the MENU's own line";
    // The sum comes to the MENU line's bottom plus the 4 pixels between lines, so the paragraph
    // adds no further space above itself.
    EXPECT_EQ(RunBox("b").top, lines[1].bottom + 4 + 13 - 13) << "the next paragraph follows the MENU's line";
}

TEST_F(ListLayout, NumberedItemsDrawTheirListsMarkers)
{
    struct Case {
        const char* why;
        const char* body;
        std::vector<std::string> markers;
    };
    // The markers are listed in the order they are painted, which follows the page: a nested
    // list's marker comes between those of the outer items. The outer count goes on after the
    // inner list, from "1." to "2.".
    const Case cases[] = {
        {"TYPE a", "<ol type=a><li>x<li>x<li>x<li>x</ol>", {"a.", "b.", "c.", "d."}},
        {"TYPE I from START 4", "<ol type=I start=4><li>x<li>x<li>x</ol>", {"IV.", "V.", "VI."}},
        {"no TYPE, quoted START 0", "<ol start=\"0\"><li>x<li>x</ol>", {"0.", "1."}},
        {"an item's own TYPE and VALUE do not change its marker",
         "<ol><li type=A value=7>x<li>x</ol>",
         {"1.", "2."}},
        {"each OL counts its own items; a nested UL draws bullets",
         "<ol><li>x<ol type=i><li>x</ol><li>x<ul><li>x</ul></ol>",
         {"1.", "i.", "2."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(400);
        Paint();
        EXPECT_EQ(PaintedTextsBut({"x"}), c.markers);
    }
    // The number is drawn in its box, the box's top-left being the text's.
    Read("<ol><li>x</ol>");
    LayOut(400);
    Paint();
    const CRect box = Items().front()->GetLineRect(&view, 0, false);
    bool found = false;
    for (const DrawRecord& r : dc.GetRecords())
        if (r.kind == DrawKind::Text && r.text == "1.") {
            // Only the left top corner is compared, because the marker's box also holds the 10
            // pixel gap to the right of the number.
            EXPECT_EQ(r.rect.TopLeft(), box.TopLeft());
            found = true;
        }
    // Without this the loop would pass even if no "1." had been painted.
    EXPECT_TRUE(found);
}

TEST_F(ListLayout, BulletsFollowTheNestingAndStartAgainInACell)
{
    struct Case {
        const char* why;
        const char* body;
        std::vector<std::string> bullets;
    };
    // The shape goes by depth: disc, then circle, then square. An OL counts as a level though it
    // draws numbers, so the first UL inside it has circles. A table cell starts the count again,
    // and a TYPE overrides the depth.
    const Case cases[] = {
        {"one level: discs", "<ul><li>a<li>b</ul>", {"disc", "disc"}},
        {"two levels: a circle inside", "<ul><li>a<ul><li>b</ul></ul>", {"disc", "circle"}},
        {"a UL in a UL in an OL: squares",
         "<ol><li>a<ul><li>b<ul><li>c</ul></ul></ol>",
         {"circle", "square"}},
        {"a UL in a cell in a UL: discs again",
         "<ul><li>a<table><tr><td><ul><li>b</ul></td></tr></table></ul>",
         {"disc", "disc"}},
        {"DIR and MENU items count no level of their own",
         "<ul><li>a<menu><li>b</menu></ul>",
         {"disc", "disc"}},
        {"a TYPE names the shape, the item's before its list's, as browsers draw it",
         "<ul type=\"SQUARE\"><li>a<li type=circle>b<li type=\"disc\">c</ul>",
         {"square", "circle", "disc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(400);
        Paint();
        EXPECT_EQ(PaintedBullets(), c.bullets);
    }
    // A bullet is drawn in the text colour of its item, around the lower
    // third of its box.
    Read("<ul style=\"color: #0000ff\"><li>a</ul>");
    LayOut(400);
    Paint();
    COLORREF color = CLR_INVALID;
    ASSERT_EQ(PaintedBullets(&color), std::vector<std::string>{"disc"});
    // The mask keeps the red, green and blue bytes and drops the top byte, which is not part of
    // the colour.
    EXPECT_EQ(color & 0xFFFFFF, RGB(0, 0, 255));
    for (const DrawRecord& r : dc.GetRecords())
        if (r.kind == DrawKind::Ellipse) {
            // The marker's box is 32,10 to 50,28. Its middle across is 41 and the bullet's centre
            // is at 28 - 6 = 22, so a radius of 3 gives 38 to 44 and 19 to 25.
            EXPECT_EQ(r.rect, CRect(38, 19, 44, 25))
                << "radius 18 / 6, centred across the box, 6 above its bottom";
        }
}

TEST_F(ListLayout, LaidOutListsAreWrittenAsRead)
{
    const std::string body = "<ol type=a start=3><li type=\"I\" value=7>x</li><li>y</li></ol>"
                             "<ul type=square><li>z</ul><dl><dt>t<dd>d</dl>";
    Read(body);
    // Written before layout, as the yardstick: layout may compute markers and boxes but must not
    // change what the page holds.
    const std::string unlaid = WritePagePlain(*doc);
    LayOut(400);
    EXPECT_EQ(WritePagePlain(*doc), unlaid);
    // The comparison above would also hold if reading had lost the item's TYPE and VALUE, as both
    // texts would then lack them.
    EXPECT_NE(unlaid.find("type=\"I\" value=\"7\""), std::string::npos) << unlaid;
}

TEST_F(ListLayout, BreakRightAfterPreStartIsNotShownButKept)
{
    struct Case {
        const char* why;
        const char* body;
        int lines; // lines of the page holding something
        int bTop;  // top of the line that shows "b"
    };
    // Lines inside a PRE follow each other without the 4 pixel gap, so they start at 10, 28 and
    // 46. "b" at 28 means the leading break took no line, and at 46 that it did.
    const Case cases[] = {
        {"no leading break", "<pre>a\nb</pre>", 2, 28},
        {"a leading LF is not shown", "<pre>\na\nb</pre>", 2, 28},
        {"nor a leading CR LF", "<pre>\r\na\nb</pre>", 2, 28},
        {"a second leading break is", "<pre>\n\na\nb</pre>", 3, 46},
        {"a break after a tag in the PRE is", "<pre><tt></tt>\na\nb</pre>", 3, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        const std::string unlaid = WritePagePlain(*doc);
        LayOut(400);
        int shown = 0;
        for (const CRect& line : Lines())
            shown += line.Height() > 0 ? 1 : 0;
        EXPECT_EQ(shown, c.lines);
        for (CElement* e : All()) {
            // One run may hold both "a" and "b", so the search is for the letter within the text.
            // "b" comes last, which is why the run's last line is the one measured.
            if (!e->IsTextRun() || e->GetText().find('b') == std::string::npos)
                continue;
            EXPECT_EQ(e->GetLineRect(&view, e->GetLineCount() - 1, false).top, c.bTop);
        }
        EXPECT_EQ(WritePagePlain(*doc), unlaid) << "the break stays in the page";
    }
}

// An opened page is repaired for editing: the PRE's text then stands in a
// paragraph the editor adds for itself, and its leading break is still
// not shown.
TEST(PreInEditor, LeadingBreakIsNotShownInAnOpenedPage)
{
    // Opens the page in a session of its own, hands the written page back through the parameter
    // and returns the top of the line showing "first", or -1 if no run has that word.
    auto firstTop = [](const char* pre, std::string& written) {
        editing::EditingSession session;
        EXPECT_TRUE(session.Open(std::string("<html><body><i>x</i>") + pre + "</body></html>", 400)) << session.error;
        written = session.Written();
        for (CTreeNode* n = session.Root(); n; n = CPageTree::NextInOrder(n, session.Root())) {
            CElement* run = n->GetElement();
            if (run && run->IsTextRun() && run->GetText().find("first") != std::string::npos)
                return run->GetLineRect(&session.view, run->GetLineCount() - 1, false).top;
        }
        return -1;
    };
    std::string plain;
    std::string withBreak;
    const int top = firstTop("<pre>first</pre>", plain);
    // Stops here if the word was not found. Otherwise two failed searches, both -1, would compare
    // as equal below.
    ASSERT_GT(top, 0);
    EXPECT_EQ(firstTop("<pre>\nfirst</pre>", withBreak), top);
    // The break is hidden only on screen; the written page must still have it right after the PRE
    // tag.
    EXPECT_NE(withBreak.find("<pre>\nfirst"), std::string::npos) << withBreak;
}

TEST(ListTyping, EnterAtTheEndOfTheSecondItemNumbersTheNewItemThree)
{
    editing::EditingSession session;
    // The escaped character after "two" marks where the caret stands, at the end of the second
    // item.
    ASSERT_TRUE(session.Open("<html><body><ol><li>one</li><li>two\xE2\x80\xB8</li></ol></body></html>", 400))
        << session.error;
    ASSERT_TRUE(session.Press("Enter \"three\"")) << session.error;
    std::vector<CListItemElement*> items;
    for (CTreeNode* n = session.Root(); n; n = CPageTree::NextInOrder(n, session.Root()))
        if (auto* item = dynamic_cast<CListItemElement*>(n->GetElement()))
            items.push_back(item);
    // Stops the test if Enter made no new item, since the third entry is used next.
    ASSERT_EQ(items.size(), 3u) << session.Written();
    EXPECT_EQ(items[2]->NumberMarker(), "3.");
    CElement* three = session.Run("three");
    ASSERT_TRUE(three) << session.Written();
    // The new item's marker has to be laid out together with the typed text: its box must end
    // exactly where "three" begins, as for items read from a page.
    EXPECT_EQ(items[2]->GetLineRect(&session.view, 0, false).right,
              three->GetLineRect(&session.view, 0, false).left)
        << "the marker sits by the typed word";
}

} // namespace

// MARQUEE on pages read through the HTML reader: its attributes and content
// written back as read, its box placed and drawn with the fixed-metrics
// device context (a size-3 font is 16 pixels, lines start at (10, 10)),
// and its content kept out of the page's flow for the caret and the mouse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "../view/EditingSession.h"
#include "../view/PageFixture.h"
#include "../view/RelayoutFixture.h"
#include "elements/MarqueeElements.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"
#include "util/FixedMetricsDC.h"

namespace {

// Reads a page with body and writes it back as a save does.
std::string RoundTrip(const std::string& page)
{
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    EXPECT_TRUE(ReadPageBytes(*doc, page));
    return WritePagePlain(*doc);
}

std::string Page(const std::string& body)
{
    return "<html><head><title>t</title></head><body>" + body + "</body></html>";
}

class MarqueeTest : public PageTest {
protected:
    CMarqueeElement* Marquee(int n = 0) const
    {
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot()))
            if (e->GetTagCode() == TAG_MARQUEE && n-- == 0)
                return dynamic_cast<CMarqueeElement*>(e);
        ADD_FAILURE() << "no marquee";
        return nullptr;
    }
    // Lays the page out and paints it as the window does; the recorded calls.
    const std::vector<DrawRecord>& Paint(int width)
    {
        view.m_pass.m_needsLayout = true;
        view.LayoutPage(dc, CSize(width, 400), 0, 0);
        dc.ClearRecords();
        view.PaintPage(dc, CRect(0, 0, width, 400));
        return dc.GetRecords();
    }
};

// The attribute and writer cases of a marquee read from a page: what the
// page had is written back (keywords the editor knows upper-cased, ALIGN's
// word in quotes), its content as read, and nothing of the format around
// it; a second save gives the same bytes.
TEST_F(MarqueeTest, APageKeepsItsMarqueesOverSaves)
{
    struct Case {
        const char* body;
        const char* written; // the body as written
        const char* why;
    } cases[] = {
        {"<p><marquee>Scroll me   </marquee>next</p>", "<p><marquee>Scroll me </marquee>next</p>",
         "text ending in blanks keeps the one blank a browser shows"},
        {"<p><marquee>a <b>b</b></Marquee> c</p>", "<p><marquee>a <b>b</b></marquee> c</p>",
         "a mixed-case end tag ends the content"},
        {"<p><marquee behavior=alternate>x</marquee></p>", "<p><marquee behavior=\"alternate\">x</marquee></p>",
         "BEHAVIOR=alternate"},
        {"<p><marquee behavior=bounce direction=up>x</marquee></p>",
         "<p><marquee behavior=\"bounce\" direction=\"up\">x</marquee></p>",
         "BEHAVIOR and DIRECTION the editor does not know are kept"},
        {"<p><marquee align=top>x</marquee></p>", "<p><marquee align=\"top\">x</marquee></p>",
         "ALIGN=top in quotes"},
        {"<p><marquee align=left>x</marquee></p>", "<p><marquee align=\"left\">x</marquee></p>",
         "ALIGN=left is kept as read"},
        {"<p><marquee width=50% height=\"20\">x</marquee></p>",
         "<p><marquee height=\"20\" width=\"50%\">x</marquee></p>", "WIDTH 50% as read"},
        {"<p><marquee loop=3 bgcolor=red title=\"t\" class=\"c\" hspace=2 scrolldelay=9 vspace=1 "
         "scrollamount=4 direction=left>x</marquee></p>",
         "<p><marquee bgcolor=\"red\" direction=\"left\" scrollamount=\"4\" scrolldelay=\"9\" hspace=\"2\" "
         "vspace=\"1\" loop=\"3\" class=\"c\" title=\"t\">x</marquee></p>",
         "the attributes in their order, then CLASS, then the kept ones"},
        {"<p><b><i>bold <marquee>italic</marquee> text</i></b></p>",
         "<p><b><i>bold <marquee>italic</marquee> text</i></b></p>",
         "in bold italic text: no format tags of its own"},
        {"<p><a href=\"x.htm\">a <marquee>link</marquee></a></p>",
         "<p><a href=\"x.htm\">a <marquee>link</marquee></a></p>", "inside an A"},
        {"<p><marquee>one<br><font color=\"#ff0000\">two</font> &amp; three</marquee></p>",
         "<p><marquee>one<br><font color=#ff0000>two</font> &amp; three</marquee></p>",
         "markup inside stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string once = RoundTrip(Page(c.body));
        EXPECT_NE(once.find(c.written), std::string::npos) << once;
        const std::string twice = RoundTrip(once);
        EXPECT_EQ(twice, once) << "a second save";
        EXPECT_EQ(RoundTrip(twice), once) << "a third save";
    }
}

// Layout reads the numbers of the box from the attribute texts.
TEST_F(MarqueeTest, TheNumbersOfTheBoxComeFromItsTexts)
{
    Read("<marquee width=50% height=40 hspace=3 vspace=\"2\" scrollamount=+5>a</marquee><marquee>b</marquee>");
    LayOut(640);
    const CMarqueeElement* m = Marquee();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_nWidth, -50) << "a percentage is held negative";
    EXPECT_EQ(m->m_strWidth, "\"50%\"") << "the text as read, in the quotes the reader gives it";
    EXPECT_EQ(m->m_nHeight, 40);
    EXPECT_EQ(m->m_nHSpace, 3);
    EXPECT_EQ(m->m_nVSpace, 2);
    EXPECT_EQ(m->m_nScrollAmount, 5);
    const CMarqueeElement* plain = Marquee(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_nWidth, 120);
    EXPECT_EQ(plain->m_nHeight, 30);
    EXPECT_EQ(plain->m_nHSpace, 0);
    EXPECT_EQ(plain->m_nScrollAmount, -1);
}

// The box: its width (a percentage of the layout width, rounded up, at most
// the layout width) and its height (at least 4/3 of the 18-pixel text),
// each with the style's box edges and the spaces on both sides.
TEST_F(MarqueeTest, TheBoxTakesItsSizeAndSpaces)
{
    struct Case {
        const char* attributes;
        int layoutWidth;
        int width;
        int height;
        const char* why;
    } cases[] = {
        {"width=100%", 640, 640, 30, "WIDTH -100 on a 640-pixel layout"},
        {"width=100% hspace=3 vspace=2", 640, 646, 34, "and the spaces"},
        {"width=100% hspace=3 style=\"margin-left: 2px; padding-right: 1px; padding-top: 3px\"", 640, 649, 33,
         "and the style's box edges"},
        {"width=\"-100\"", 640, 640, 30, "a negative number is a percentage too"},
        {"width=50%", 641, 321, 30, "a percentage rounds up"},
        {"width=900", 640, 640, 30, "at most the layout width"},
        {"", 640, 120, 30, "the default size"},
        {"width=200 height=10", 640, 200, 24, "no lower than the text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(std::string("<marquee ") + c.attributes + ">text</marquee>");
        LayOut(c.layoutWidth);
        const CMarqueeElement* m = Marquee();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->GetLineCount(), 1);
        const CRect box = m->GetLineRect(&view, 0, false);
        EXPECT_EQ(box.Width(), c.width);
        EXPECT_EQ(box.Height(), c.height);
    }
}

// A marquee the editor inserts with a paragraph alignment of its own
// starts a paragraph with that alignment where the writers are in another
// one; a marquee read from a page never does.
TEST_F(MarqueeTest, AnInsertedMarqueeWritesTheParagraphOfItsAlignment)
{
    struct Case {
        const char* body;
        int parent; // the tag the marquee goes into
        const char* alignment;
        const char* written;
    } cases[] = {
        {"<p>text</p>", TAG_P, "3", "<p>text<p align=\"center\"><marquee></marquee></p>"},
        {"<p>text</p>", TAG_P, "2", "<p>text<p align=\"right\"><marquee></marquee></p>"},
        {"<p>text</p>", TAG_P, "1", "<p>text<marquee></marquee></p>"},
        {"<center>text</center>", TAG_CENTER, "3", "<center>text<marquee></marquee></center>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Read(c.body);
        CTreeNode* parent = doc->GetPageTree()->FindDescendantByTag(c.parent, Body());
        ASSERT_NE(parent, nullptr);
        std::unique_ptr<CElement> made = CreateElementOfTag(doc.get(), TAG_MARQUEE);
        const ParsedAttribute alignment[] = {{FMT_ATTR_ALIGN, "", c.alignment}};
        made->SetAttributes(alignment);
        doc->AppendChild(parent->GetElement(), std::move(made));
        LayOut(640);
        const std::string written = WritePagePlain(*doc);
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
    }
}

// The box stands in the line between the text around it; its content is
// not laid out as page text.
TEST_F(MarqueeTest, TheContentTakesNoPlaceInTheFlow)
{
    Read("<p>ab<marquee width=100>in <b>bold</b><img src=\"x.gif\"></marquee>cd</p>");
    LayOut(640);
    const CMarqueeElement* m = Marquee();
    ASSERT_NE(m, nullptr);
    const CRect box = m->GetLineRect(&view, 0, false);
    EXPECT_EQ(box.left, 10 + 2 * 8) << "after \"ab\"";
    std::vector<CElement*> content = Elements(m->GetTreeNode());
    ASSERT_EQ(content.size(), 4u);
    for (const CElement* e : content) {
        SCOPED_TRACE(e->GetTagName());
        EXPECT_EQ(e->GetLineCount(), 0);
        EXPECT_FALSE(e->GetLayoutFlags() & LAYOUT_LAID_OUT) << "no caret stop";
    }
    CElement* after = nullptr;
    for (CElement* e : Elements(Body()))
        if (e->IsTextRun() && e->GetText() == "cd")
            after = e;
    ASSERT_NE(after, nullptr);
    ASSERT_GE(after->GetLineCount(), 1);
    EXPECT_EQ(after->GetLineRect(&view, 0, false).left, box.right + 1) << "the text goes on after the box";
}

// In an aligned paragraph the box moves with its line as a picture of its
// size does (the missing picture's box has a 1-pixel frame around it).
TEST_F(MarqueeTest, AnAlignedParagraphMovesTheBoxAsItMovesAPicture)
{
    struct Case {
        const char* align;
        bool byCentre; // compare the centres, else the right edges
    } cases[] = {{"center", true}, {"right", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        auto edge = [&](const CRect& r) { return c.byCentre ? (r.left + r.right) / 2 : static_cast<int>(r.right); };
        const std::string p = std::string("<p align=") + c.align + ">c1 ";
        Read(p + "<img width=100 height=24 src=\"x.gif\"> c2</p>");
        LayOut(640);
        const CElement* picture = nullptr;
        for (CElement* e : Elements(Body()))
            if (e->GetTagCode() == TAG_IMG)
                picture = e;
        ASSERT_NE(picture, nullptr);
        const CRect pictureBox = picture->GetLineRect(&view, 0, false);
        Read(p + "<marquee width=100 height=24>m</marquee> c2</p>");
        LayOut(640);
        const CMarqueeElement* m = Marquee();
        ASSERT_NE(m, nullptr);
        const CRect box = m->GetLineRect(&view, 0, false);
        EXPECT_EQ(box.Width(), 100);
        EXPECT_EQ(edge(box), edge(pictureBox));
        EXPECT_GT(box.left, 10 + 3 * 8) << "moved from the pen";
    }
}

// The box is drawn once, with the plain text of its content on its
// background colour; the content itself is not drawn as page text.
TEST_F(MarqueeTest, TheBoxShowsThePlainTextOfItsContent)
{
    Read("<p>before <marquee bgcolor=\"#ffff00\" width=300 hspace=2 vspace=1>Scroll\n <b>me</b> &amp;  "
         "<a href=\"x.htm\">you</a> </marquee> after</p>");
    const std::vector<DrawRecord>& records = Paint(640);
    const CMarqueeElement* m = Marquee();
    ASSERT_NE(m, nullptr);
    CRect inner = m->GetLineRect(&view, 0, false);
    inner.DeflateRect(2, 1);
    int texts = 0;
    bool filled = false;
    bool framed = false;
    for (const DrawRecord& r : records) {
        if (r.kind == DrawKind::FillRect && r.rect == inner && (r.color & 0xFFFFFF) == RGB(255, 255, 0))
            filled = true;
        if (r.kind == DrawKind::Draw3dRect && r.rect == inner)
            framed = true;
        if (r.kind != DrawKind::Text)
            continue;
        EXPECT_TRUE(r.text.find("me") == std::string::npos || r.text == "Scroll me & you") << r.text;
        if (r.text == "Scroll me & you") {
            ++texts;
            EXPECT_EQ(r.rect.TopLeft(), inner.TopLeft());
        }
    }
    EXPECT_EQ(texts, 1);
    EXPECT_TRUE(filled) << "the background colour inside the spaces";
    EXPECT_TRUE(framed);
}

// The caret keys pass the marquee as one object, and a click on it never
// puts the caret into its content; text typed beside it goes beside it.
TEST(MarqueeEditing, TheCaretStepsOverTheMarquee)
{
    editing::EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>ab\xE2\x80\xB8<marquee width=100>in <b>bold</b></marquee>cd</p>"), 640)) << s.error;
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(s.Press("Right"));
        seen.push_back(s.CaretDescription());
    }
    for (const std::string& where : seen)
        EXPECT_EQ(where.find("in "), std::string::npos) << where;
    EXPECT_NE(seen.back().find("\"cd\""), std::string::npos) << seen.back();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(s.Press("Left"));
        EXPECT_EQ(s.CaretDescription().find("bold"), std::string::npos) << s.CaretDescription();
    }

    // A click in the middle of the box.
    const CElement* marquee = nullptr;
    for (CTreeNode* n = s.Root(); n; n = CPageTree::NextInOrder(n, s.Root()))
        if (n->GetTagCode() == TAG_MARQUEE)
            marquee = n->GetElement();
    ASSERT_NE(marquee, nullptr);
    const CRect box = marquee->GetLineRect(&s.view, 0, false);
    s.view.Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, box.CenterPoint());
    s.view.Mouse().OnLButtonUp(0, box.CenterPoint());
    s.Settle();
    const CElement* current = s.view.GetCurrentElement();
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(CPageTree::IsAncestorOf(marquee->GetTreeNode(), current->GetTreeNode())) << s.CaretDescription();
}

TEST(MarqueeEditing, TextTypedBesideTheMarqueeStaysBesideIt)
{
    struct Case {
        const char* body;
        const char* keys;
        const char* written;
    } cases[] = {
        {"<p>ab\xE2\x80\xB8<marquee>in</marquee>cd</p>", "\"X\"", "<p>abX<marquee>in</marquee>cd</p>"},
        {"<p>ab<marquee>in</marquee>\xE2\x80\xB8"
         "cd</p>",
         "\"Y\"", "<p>ab<marquee>in</marquee>Ycd</p>"},
        {"<p>ab\xE2\x80\xB8<marquee>in</marquee>cd</p>", "Right Right \"Z\"", "<p>ab<marquee>in</marquee>cZd</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        editing::EditingSession s;
        ASSERT_TRUE(s.Open(Page(c.body), 640)) << s.error;
        ASSERT_TRUE(s.Press(c.keys)) << s.error;
        const std::string written = s.Written();
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
    }
}

// Typing beside a marquee lays out only the paragraph typed in, with the
// same result as a whole layout.
class MarqueeRelayout : public RelayoutTest {};

TEST_F(MarqueeRelayout, TypingBesideAMarqueeMatchesAWholeLayout)
{
    std::string page = LongPage();
    page.insert(page.find("<p>Paragraph 3 "),
                "<p>Marquee <marquee width=50%>in <b>bold</b></marquee> and after it</p>\n");
    Load(page);
    view.SetMeasuringDC(&dc);
    CElement* paragraph = Paragraph(3);
    ASSERT_NE(paragraph, nullptr);
    CElement* run = FirstRun(paragraph);
    ASSERT_EQ(run->GetText(), "Marquee ");
    run->SetCaret(8, 8, 0);
    view.SetCurrentElement(run, true);
    for (char c : std::string("typed words before the box")) {
        SCOPED_TRACE(std::string("typed '") + c + "'");
        view.Typing().OnChar(c, 1, 0);
        if (view.m_pass.m_needsLayout) {
            LayOut();
            EXPECT_TRUE(view.m_partial.lastWasPartial);
        }
    }
    ExpectSame(Dump(), WholeLayoutDump());
}

} // namespace

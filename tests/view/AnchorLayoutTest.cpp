// Anchors on a laid-out page: their content in the link format while it is
// laid out and drawn, the format after them as before, a named anchor's
// bookmark box, and which empty anchors layout removes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../tools/PageRoundTrip.h"
#include "PaintFixture.h"
#include "elements/LinkElements.h"
#include "model/ElementFactory.h"
#include "util/FixedMetricsDC.h"

namespace {

// Drops the top byte, so that a drawn colour compares equal to a plain RGB() value whatever that
// byte holds.
COLORREF Rgb(COLORREF c)
{
    return c & 0xFFFFFF;
}

// Holds an application, a page and a view joined as for display, with a device context that
// records what is drawn. A test calls Load, which also lays the page out, then Paint, and looks in
// the records; after editing the page it calls LayOut itself.
class AnchorLayoutTest : public ::testing::Test {
protected:
    AnchorLayoutTest()
    {
        app.m_strProgramFolder = VIVADOV_DATA_DIR_DEFAULT;
        app.m_strProgramFolder += '/';
        app.InitSettings();
        // Set after InitSettings, so that the link colour the tests expect is the one that stands.
        app.m_crLink = RGB(0, 0, 238);
        app.pictures["/data/Bookmark.png"] = RgbaPicture::Marked(16, 23, RGB(40, 90, 200), RGB(10, 30, 110));
    }
    // Builds a page from the body text and connects it to the view. Text beginning with BODY or
    // HEAD brings its own opening tags and gets just HTML in front; other text gets a BODY too.
    // The function returns void because the ASSERT macros require it.
    void Load(const std::string& body)
    {
        // The view must let go of the old page first, since the next assignment destroys it.
        view.SetDocument(nullptr);
        doc = MakeEmptyPage();
        doc->SetPathName("/pics/page.html");
        doc->SetLocalPath("/pics/page.html");
        const bool bodyGiven = body.rfind("<BODY", 0) == 0 || body.rfind("<HEAD", 0) == 0;
        const std::string open = bodyGiven ? "<HTML>" : "<HTML><BODY>";
        ASSERT_TRUE(ReadPageBytes(*doc, open + body + "</BODY></HTML>"));
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        html = doc->GetPageTree()->FindDescendantByTag(TAG_HTML, doc->GetPageTree()->GetRoot());
        ASSERT_NE(html, nullptr);
        view.SetDisplayedRoot(html);
        LayOut();
    }
    // Raises the layout flag before each run, so that a page changed since the last one is laid
    // out again.
    void LayOut()
    {
        view.m_pass.m_needsLayout = true;
        view.LayoutPage(dc, CSize(400, 300), 0, 0);
    }
    // Clears the list first, so the records belong to this painting alone. Pointers that FindText
    // gave out earlier must not be used after another call.
    const std::vector<DrawRecord>& Paint()
    {
        dc.ClearRecords();
        view.PaintPage(dc, CRect(0, 0, 800, 600));
        return dc.GetRecords();
    }
    // Gives the first text record that contains the wanted text, not one equal to it, so a test
    // needs a text that does not occur earlier on its page. The result points into the list, or is
    // null.
    static const DrawRecord* FindText(const std::vector<DrawRecord>& records, const std::string& text)
    {
        for (const DrawRecord& r : records)
            if (r.kind == DrawKind::Text && r.text.find(text) != std::string::npos)
                return &r;
        return nullptr;
    }
    // Null means that the page has no A element, which the removal test relies on.
    CAnchorElement* FirstAnchor() const
    {
        CTreeNode* n = doc->GetPageTree()->FindDescendantByTag(TAG_A, doc->GetPageTree()->GetRoot());
        return n ? dynamic_cast<CAnchorElement*>(n->GetElement()) : nullptr;
    }

    PaintApp app;
    // Declared before the view and therefore destroyed after it, so the view never outlives the
    // page it points to.
    std::unique_ptr<CRazoruDoc> doc;
    CInputView view;
    CFixedMetricsDC dc;
    // Belongs to the page's tree and is replaced with each Load.
    CTreeNode* html = nullptr;
};

TEST_F(AnchorLayoutTest, LinkTextIsDrawnInTheLinkFormat)
{
    // Colour and underline are expected separately because they can come from different places: a
    // FONT inside a link changes the colour and leaves the underline, while a text-decoration rule
    // removes the underline and leaves the colour.
    struct Case {
        const char* body;
        const char* text;
        COLORREF colour;
        bool underline;
        const char* why;
    } cases[] = {
        {"<P>a <A HREF=\"x.htm\">link</A> after</P>", "link", RGB(0, 0, 238), true, "a link's text"},
        {"<P>a <A HREF=\"x.htm\">link</A> after</P>", "after", RGB(0, 0, 0), false,
         "the text after the link has the format from before it"},
        {"<BODY LINK=\"#008000\"><P><A HREF=\"x.htm\">link</A></P>", "link", RGB(0, 128, 0), true,
         "the page's own LINK colour"},
        {"<P><A HREF=\"x.htm\"><FONT COLOR=\"#FF0000\">red</FONT></A></P>", "red", RGB(255, 0, 0), true,
         "a FONT inside the link is nearer"},
        {"<P><A NAME=\"here\">named</A></P>", "named", RGB(0, 0, 0), false,
         "a named anchor's text keeps the normal format"},
        {"<P><B><A HREF=\"x.htm\">bold</A></B> plain</P>", "plain", RGB(0, 0, 0), false,
         "a link inside a phrase gives the format back too"},
        {"<P><A HREF=\"x.htm\" STYLE=\"text-decoration: none\">bare</A></P>", "bare", RGB(0, 0, 238), false,
         "the link's STYLE takes the underline away, not the colour"},
        {"<HEAD><STYLE>a.plain { text-decoration: none }</STYLE></HEAD><BODY><P><A CLASS=\"plain\" "
         "HREF=\"x.htm\">bare</A></P>",
         "bare", RGB(0, 0, 238), false, "a class rule of the link"},
        {"<HEAD><STYLE>#menu a { text-decoration: none }</STYLE></HEAD><BODY><DIV ID=\"menu\"><A "
         "HREF=\"x.htm\">bare</A></DIV><P><A HREF=\"y.htm\">other</A></P>",
         "bare", RGB(0, 0, 238), false, "a rule for links inside the element of an ID"},
        {"<HEAD><STYLE>#menu a { text-decoration: none }</STYLE></HEAD><BODY><DIV ID=\"menu\"><A "
         "HREF=\"x.htm\">bare</A></DIV><P><A HREF=\"y.htm\">other</A></P>",
         "other", RGB(0, 0, 238), true, "a link outside that element keeps its underline"},
        {"<P STYLE=\"text-decoration: none\"><A HREF=\"x.htm\">link</A></P>", "link", RGB(0, 0, 238), true,
         "no decoration on the paragraph leaves the link's own underline"},
        {"<P><A HREF=\"x.htm\" STYLE=\"text-decoration: none\">bare</A> after <A HREF=\"y.htm\">next</A></P>",
         "next", RGB(0, 0, 238), true, "the next link is underlined again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Load(c.body);
        const DrawRecord* text = FindText(Paint(), c.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Rgb(text->color), c.colour);
        EXPECT_EQ(text->font.underline, c.underline);
        // The format is read back from the document after painting. A link flag left on would
        // carry the link's look into text that comes later.
        TextFormat after;
        doc->GetCharFormat(after);
        EXPECT_FALSE(after.link) << "the document's link flag is off after the page";
        EXPECT_FALSE(after.plainLink);
    }
}

TEST_F(AnchorLayoutTest, ANamedAnchorIsABookmarkBox)
{
    struct Case {
        bool bookmark; // the bookmark picture could be loaded
        int width;
        int height;
        const char* why;
    } cases[] = {
        {true, 16, 23, "the bookmark picture's size"},
        {false, 12, 12, "without the picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Has to be set before Load, which already lays the page out and so fixes the size of the
        // box.
        app.m_pBookmarkPicture = c.bookmark ? app.pictures["/data/Bookmark.png"].get() : nullptr;
        Load("<P>a<A NAME=\"here\"></A>b</P>");
        CAnchorElement* a = FirstAnchor();
        ASSERT_NE(a, nullptr);
        ASSERT_GE(a->GetLineCount(), 1);
        const CRect box = a->GetLineRect(&view, 0, false);
        EXPECT_EQ(box.Width(), c.width);
        EXPECT_EQ(box.Height(), c.height);
        const DrawRecord* a1 = FindText(Paint(), "a");
        const DrawRecord* b = FindText(dc.GetRecords(), "b");
        ASSERT_TRUE(a1 && b);
        // The anchor has no text, so the gap between the two letters shows that layout gave its
        // box room in the line.
        EXPECT_GE(b->rect.left - a1->rect.right, c.width) << "the box stands between the letters";
        int pictures = 0;
        for (const DrawRecord& r : dc.GetRecords())
            if (r.kind == DrawKind::Picture) {
                ++pictures;
                EXPECT_EQ(r.rect, box) << "drawn in its box";
            }
        EXPECT_EQ(pictures, c.bookmark ? 1 : 0);
    }
}

// Layout removes an empty anchor the editing left behind, unless it names
// a place in the page; anchors read from the page always stay.
TEST_F(AnchorLayoutTest, EmptyAnchorsThatNameAPlaceStay)
{
    struct Case {
        // The three values are given with their quotation marks, as attribute values written in a
        // page; an empty string means that the attribute is absent.
        const char* name;
        const char* id;
        const char* href;
        bool stays;
        const char* why;
    } cases[] = {
        {"", "", "", false, "nothing to show, to link to or to link from"},
        {"\"n\"", "", "", true, "a NAME"},
        {"", "\"target\"", "", true, "an ID is an in-page target too"},
        {"", "", "\"x.htm\"", true, "a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Load("<P>text</P>");
        CTreeNode* p = doc->GetPageTree()->FindDescendantByTag(TAG_P, html);
        ASSERT_NE(p, nullptr);
        // The anchor is made by the factory and not read from the page, which is what makes it a
        // candidate for removal.
        std::unique_ptr<CElement> made = CreateElementOfTag(doc.get(), TAG_A);
        made->SetName(c.name);
        made->SetId(c.id);
        // The cast is unchecked and relies on the factory making a CAnchorElement for TAG_A.
        static_cast<CAnchorElement&>(*made).m_strHref = c.href;
        // Ownership passes to the document here, so name, ID and link have to be set beforehand.
        doc->AppendChild(p->GetElement(), std::move(made));
        // The layout in Load ran before the anchor existed; this second one decides whether it
        // stays. The page has no other anchor, so FirstAnchor gives the answer.
        LayOut();
        EXPECT_EQ(FirstAnchor() != nullptr, c.stays);
    }
    Load("<P><A HREF=\"x.htm\"></A>text</P>");
    EXPECT_NE(FirstAnchor(), nullptr) << "an empty link read from the page stays";
}

} // namespace

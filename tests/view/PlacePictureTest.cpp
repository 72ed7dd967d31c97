// Placing pictures on laid-out pages (fixed-metrics device context: 8
// pixels a character, 6 in PRE, 18 a line; lines run from x 10 to 390 on
// a page 400 wide, a wrapped line starts at y 32): box sizes with borders,
// floats and their records, wrapping, the word glued to a picture, the
// paragraph's alignment, right floats in table cells, and the border
// frames drawn in the link colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PicturePageFixture.h"
#include "elements/ImageElements.h"

namespace {

class PlacePictureTest : public PicturePageTest {
protected:
    PlacePictureTest()
    {
        app.pictures["/pics/photo.png"] = RgbaPicture::Marked(100, 50, RGB(255, 0, 255), RGB(255, 0, 255));
        app.pictures["/pics/dot.png"] = RgbaPicture::Marked(20, 20, RGB(0, 255, 0), RGB(0, 255, 0));
        app.pictures["/pics/wide.png"] = RgbaPicture::Marked(500, 20, RGB(0, 255, 0), RGB(0, 255, 0));
    }

    CRect ImageBox()
    {
        const CElement* object = First(TAG_IMG) ? First(TAG_IMG) : First(TAG_INPUT);
        return object->GetLineRect(&view, 0, false);
    }
    // The box of the first piece of the text run that holds text.
    CRect RunBox(const std::string& text)
    {
        for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr))
            if (n->GetElement() && n->GetElement()->IsTextRun() && n->GetElement()->GetText().find(text) == 0)
                return n->GetElement()->GetLineRect(&view, 0, false);
        ADD_FAILURE() << "no run " << text;
        return CRect();
    }
};

const std::string k40 = std::string(40, 'w'); // 320 pixels
const std::string k45 = std::string(45, 'w'); // 360 pixels

} // namespace

TEST_F(PlacePictureTest, BoxesInTheirLines)
{
    struct Case {
        const char* why;
        std::string page;
        CRect box; // the IMG's box in its line
    };
    const Case cases[] = {
        {"a border of 2 around 100 by 50", "<IMG SRC=\"photo.png\" BORDER=2>", {10, 10, 114, 64}},
        {"a picture that does not fit beside the text starts the next line",
         "<P>" + k45 + " <IMG SRC=\"dot.png\"></P>", {10, 32, 30, 52}},
        {"on an empty line it stays, however wide", "<IMG SRC=\"wide.png\">", {10, 10, 510, 30}},
        {"in preformatted text it stays, past the line's end",
         "<PRE>" + std::string(62, 'w') + " <IMG SRC=\"dot.png\"></PRE>", {388, 10, 408, 30}},
        {"a word glued to it that does not fit takes it to the next line",
         "<P>" + k40 + " <IMG SRC=\"dot.png\">words</P>", {10, 32, 30, 52}},
        {"glued through a phrase element", "<P>" + k40 + " <IMG SRC=\"dot.png\"><B>wo</B>rds</P>", {10, 32, 30, 52}},
        {"a blank after it lets the word go alone", "<P>" + k40 + " <IMG SRC=\"dot.png\"> words</P>",
         {338, 10, 358, 30}},
        {"a glued word that fits keeps it on the line", "<P>" + k40 + " <IMG SRC=\"dot.png\">word</P>",
         {338, 10, 358, 30}},
        {"a centred paragraph centres it in the free room", "<P ALIGN=CENTER><IMG SRC=\"photo.png\"></P>",
         {150, 10, 250, 60}},
        {"a right-aligned paragraph puts it at the right", "<P ALIGN=RIGHT><IMG SRC=\"photo.png\"></P>",
         {290, 10, 390, 60}},
        {"centred with its glued word", "<P ALIGN=CENTER><IMG SRC=\"photo.png\">word</P>", {133, 10, 233, 60}},
        {"a left float leaves a 1-pixel mark right of its float box", "<IMG SRC=\"photo.png\" ALIGN=LEFT BORDER=2>",
         {114, 10, 115, 11}},
    };
    for (const Case& c : cases) {
        Load(c.page);
        ASSERT_NE(First<CImageElement>(TAG_IMG), nullptr) << c.why;
        EXPECT_EQ(ImageBox(), c.box) << c.why;
    }
}

TEST_F(PlacePictureTest, AnAlignedLineMovesAsOneWithTheTextAroundAPicture)
{
    // Lines run from 10 to 390: a centred line has equal room both sides,
    // a right-aligned one ends at 390, and the text before the picture,
    // the picture and the text after it keep their order on one line.
    struct Case {
        const char* why;
        std::string page;
        const char* before;
        const char* after;
        bool centred;
    };
    const Case cases[] = {
        {"centred", "<P ALIGN=CENTER>Some words before <IMG SRC=\"dot.png\"> and after it</P>", "Some", " and",
         true},
        {"right-aligned", "<P ALIGN=RIGHT>Right words <IMG SRC=\"dot.png\"> more</P>", "Right", " more", false},
        {"centred, a tall picture", "<P ALIGN=CENTER>words <IMG SRC=\"photo.png\"> after</P>", "words", " after",
         true},
        {"centred, a text field in place of the picture",
         "<P ALIGN=CENTER>words <INPUT TYPE=TEXT> after</P>", "words", " after", true},
        {"centred, text in a phrase element after it",
         "<P ALIGN=CENTER>words <IMG SRC=\"dot.png\"> <B>bold</B> plain</P>", "words", " plain", true},
    };
    for (const Case& c : cases) {
        Load(c.page);
        const CRect image = ImageBox();
        const CRect before = RunBox(c.before);
        const CRect after = RunBox(c.after);
        EXPECT_LE(before.right, image.left) << c.why;
        EXPECT_LE(image.right, after.left) << c.why;
        EXPECT_LT(before.top, image.bottom) << c.why << ": the text before is on the picture's line";
        EXPECT_EQ(after.bottom, image.bottom) << c.why << ": the text after stays on the line";
        if (c.centred)
            EXPECT_NEAR(before.left - 10, 390 - after.right, 1) << c.why << " " << before.left << ".." << after.right;
        else
            EXPECT_NEAR(after.right, 390, 1) << c.why;
    }
}

TEST_F(PlacePictureTest, TheGluedWordFollowsThePictureOntoTheNextLine)
{
    Load("<P>" + k40 + " <IMG SRC=\"dot.png\">words more</P>");
    const CRect image = ImageBox();
    const CRect word = RunBox("words");
    EXPECT_EQ(word.top, image.bottom - 18) << "on the picture's line";
    EXPECT_NEAR(word.left, image.right, 1) << "right after the picture";
}

TEST_F(PlacePictureTest, APicturePushedPastAFloatTakesThePenWithIt)
{
    // The second line starts beside the left float: the first picture
    // moves right of it, and the word after that picture follows it
    // instead of being drawn over it.
    Load("<P>text <IMG SRC=\"photo.png\" ALIGN=LEFT> more<BR><IMG SRC=\"dot.png\">after</P>");
    CElement* second = nullptr;
    for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr))
        if (n->GetTagCode() == TAG_IMG)
            second = n->GetElement();
    ASSERT_NE(second, nullptr);
    const CRect floatBox = view.m_lineTable.m_leftFloats.front().box;
    const CRect dot = second->GetLineRect(&view, 0, false);
    ASSERT_LT(dot.top, floatBox.bottom) << "the picture's line lies beside the float";
    EXPECT_GE(dot.left, floatBox.right);
    EXPECT_GE(RunBox("after").left, dot.right);
}

TEST_F(PlacePictureTest, FloatRecordsBesideTheLines)
{
    struct Case {
        const char* why;
        std::string page;
        bool right;
        int left, width; // of the record
    };
    const Case cases[] = {
        {"left float with a border", "<P>text <IMG SRC=\"photo.png\" ALIGN=LEFT BORDER=2> more</P>", false, 10, 104},
        {"right float at the line's right", "<P>text <IMG SRC=\"photo.png\" ALIGN=RIGHT> more</P>", true, 290, 100},
        {"right float in a cell goes out to the cell's right edge",
         "<TABLE CELLPADDING=6><TR><TD WIDTH=200>text <IMG SRC=\"dot.png\" ALIGN=RIGHT></TD></TR></TABLE>", true,
         -1, 20},
    };
    for (const Case& c : cases) {
        Load(c.page);
        auto* image = First<CImageElement>(TAG_IMG);
        ASSERT_NE(image, nullptr) << c.why;
        const auto& list = c.right ? view.m_lineTable.m_rightFloats : view.m_lineTable.m_leftFloats;
        ASSERT_EQ(list.size(), 1u) << c.why;
        const CRect record = list.front().box;
        EXPECT_EQ(record.Width(), c.width) << c.why;
        EXPECT_EQ(record.top, RunBox("text").bottom + 7) << c.why << ": 7 below the line";
        if (c.left >= 0) {
            EXPECT_EQ(record.left, c.left) << c.why;
        } else {
            const CElement* cell = First(TAG_TD);
            ASSERT_NE(cell, nullptr);
            const CRect cellBox = cell->GetLineRect(&view, 0, false);
            EXPECT_EQ(record.right, cellBox.right) << c.why << " cell " << cellBox.left << ".." << cellBox.right;
        }
    }
}

TEST_F(PlacePictureTest, ABorderIsFramedInTheLinkColourOnceForEachPixel)
{
    for (int border : {1, 3}) {
        Load("<IMG SRC=\"photo.png\" BORDER=" + std::to_string(border) + ">");
        const CRect box = ImageBox();
        dc.ClearRecords();
        view.PaintPage(dc, CRect(0, 0, 800, 600));
        std::vector<CRect> frames;
        for (const DrawRecord& r : dc.GetRecords())
            if (r.kind == DrawKind::Polyline && r.pen.color == app.m_crLink)
                frames.push_back(r.rect);
        ASSERT_EQ(static_cast<int>(frames.size()), border);
        for (int i = 0; i < border; ++i) {
            CRect expected = box;
            expected.DeflateRect(i, i);
            EXPECT_EQ(frames[static_cast<size_t>(i)], expected) << "frame " << i << " of " << border;
        }
    }
}

TEST_F(PlacePictureTest, ACentredPictureSitsInTheMiddleOfItsContainer)
{
    // The DIV's margin moves the room to 50 .. 390: a picture alone on a
    // centred line, or with text before it, sits in that room's middle.
    struct Case {
        const char* why;
        const char* page;
    } cases[] = {
        {"alone", "<DIV STYLE=\"margin-left: 40px\"><P ALIGN=CENTER><IMG SRC=\"dot.png\"></P></DIV>"},
        {"inside CENTER", "<DIV STYLE=\"margin-left: 40px\"><CENTER><IMG SRC=\"photo.png\"></CENTER></DIV>"},
    };
    for (const Case& c : cases) {
        Load(c.page);
        const CRect image = ImageBox();
        EXPECT_NEAR(image.left - 50, 390 - image.right, 1)
            << c.why << " " << image.left << ".." << image.right;
    }
}

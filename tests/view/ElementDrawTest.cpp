// The drawing walk over laid-out pages, with the fixed-metrics device
// context recording what each element draws: text runs in their own font
// and colour, pictures in their placed boxes, rules, bordered blocks and
// form fields, and only what meets the area being repainted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "PicturePageFixture.h"
#include "elements/BlockElements.h"
#include "elements/FormElements.h"
#include "elements/ImageElements.h"
#include "model/ElementStyle.h"
#include "util/FixedMetricsDC.h"
#include "model/DrawPrimitives.h"
#include "model/TreeNode.h"
#include "model/ViewPartialLayout.h"
#include "view/FontCache.h"

namespace {

// Drops the top byte so that two colours compare by red, green and blue alone, whatever flag bits
// a record carries. CLR_INVALID must be tested before masking: its low three bytes are all ones,
// so it would come out equal to white.
COLORREF Rgb(COLORREF c)
{
    return c & 0xFFFFFF;
}

// The fixture ties a loaded page to its drawing: a test loads markup, calls Paint and searches the
// records that come back. Those records belong to the device context, so a pointer found in them
// holds only until the next Paint or ClearRecords. Copy a rectangle out first if it is needed
// after another paint.
class ElementDrawTest : public PicturePageTest {
protected:
    // The sizes here are the numbers the tests count on: 40 by 30 for the picture that exists, 20
    // by 20 for the placeholder. The placeholder pointer does not own its picture, so its entry in
    // the map has to stay for as long as the app may draw it.
    ElementDrawTest()
    {
        app.pictures["/pics/photo.png"] = RgbaPicture::Marked(40, 30, RGB(255, 0, 255), RGB(255, 0, 255));
        app.pictures["/data/Dummy.bmp"] = RgbaPicture::Marked(20, 20, RGB(192, 192, 192), RGB(0, 0, 0));
        app.m_pPlaceholderPicture = app.pictures["/data/Dummy.bmp"].get();
    }

    // Paints area (the whole page when empty) and answers what was drawn.
    const std::vector<DrawRecord>& Paint(CRect area = CRect(0, 0, 800, 600))
    {
        // Records pile up in the context from one paint to the next, so they are cleared first;
        // otherwise a test that expects something not to be drawn would find it left over from an
        // earlier paint.
        dc.ClearRecords();
        view.PaintPage(dc, area);
        return dc.GetRecords();
    }
    // Answers the first text record, in drawing order, that contains the text anywhere, or null.
    // Since it matches substrings, a word in the middle of a longer run is found too, and the
    // record's left edge is then that of the run, not of the word.
    static const DrawRecord* FindText(const std::vector<DrawRecord>& records, const std::string& text)
    {
        for (const DrawRecord& r : records)
            if (r.kind == DrawKind::Text && r.text.find(text) != std::string::npos)
                return &r;
        return nullptr;
    }
    static int Count(const std::vector<DrawRecord>& records, DrawKind kind)
    {
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [kind](const DrawRecord& r) { return r.kind == kind; }));
    }
};

TEST_F(ElementDrawTest, TextRunsDrawInTheirOwnFontAndColour)
{
    // The colour is set on the H1 alone, so the run inside B can only get its red by inheritance.
    // The paragraph sets its own colour and size, which shows that the heading's style ends with
    // the heading.
    Load("<H1 STYLE=\"color: #FF0000\">Big <B>bold</B></H1>"
         "<P STYLE=\"color: #008000; font-size: 10pt\">small</P>");
    const auto& records = Paint();
    const DrawRecord* big = FindText(records, "Big");
    const DrawRecord* bold = FindText(records, "bold");
    const DrawRecord* small = FindText(records, "small");
    // The pointers are used without further checks below, so the test has to stop here if one run
    // was not drawn.
    ASSERT_TRUE(big && bold && small);
    EXPECT_EQ(Rgb(big->color), RGB(255, 0, 0));
    EXPECT_EQ(big->font.pixelHeight, CInputView::FontHeightForSize(6, false)) << "H1 is size 6";
    EXPECT_EQ(Rgb(bold->color), RGB(255, 0, 0)) << "a run inside B keeps the heading's colour";
    EXPECT_EQ(Rgb(small->color), RGB(0, 128, 0));
    EXPECT_EQ(small->font.pixelHeight, CInputView::FontHeightForSize(CssFontSizeToHtmlSize("10pt"), false));
    // The height just above is expected from helper functions, so a fault in a helper could pass
    // on both sides. This fixed bound does not depend on them.
    EXPECT_LT(small->font.pixelHeight, 16) << "smaller than the page's default text";
    EXPECT_EQ(big->color2, CLR_INVALID) << "text is drawn over the background, not in a box";
    EXPECT_LT(big->rect.bottom, small->rect.top) << "the second paragraph is below the first";
}

TEST_F(ElementDrawTest, WhiteSpaceBetweenInlineTagsShowsAsOneBlank)
{
    // Bold letters advance 9 pixels, plain ones and a blank 8.
    struct Case {
        const char* body;
        const char* before;
        const char* after;
        int gap; // from the left of the first word to the left of the second
        const char* why;
    } cases[] = {
        {"<P><B>bold</B>\nnext</P>", "bold", "next", 4 * 9 + 8, "a line break after an end tag"},
        {"<P><B>a</B> <B>b</B></P>", "a", "b", 9 + 8, "a blank between two tags"},
        {"<P><B>bold</B>next</P>", "bold", "next", 4 * 9, "no white space, no blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Load(c.body);
        const auto& records = Paint();
        const DrawRecord* first = FindText(records, c.before);
        const DrawRecord* second = FindText(records, c.after);
        ASSERT_TRUE(first && second);
        // A blank may be drawn as part of either run, so the word's own left edge is worked out:
        // the run's left plus 8 for each character before the word. If the second run is " next",
        // the word is found at index 1 and starts 8 pixels into the run. For the first case the
        // gap is then 4 * 9 + 8 = 44. This holds only while the characters before the word are 8
        // pixels wide.
        const int firstLeft = first->rect.left + 8 * static_cast<int>(first->text.find(c.before));
        const int secondLeft = second->rect.left + 8 * static_cast<int>(second->text.find(c.after));
        EXPECT_EQ(secondLeft - firstLeft, c.gap);
        EXPECT_EQ(first->rect.top, second->rect.top) << "one line";
    }
}

TEST_F(ElementDrawTest, PreformattedRunsDrawOneFixedPitchPiecePerLine)
{
    // The text holds a real line break and a real tab. The break has to split the drawing into two
    // pieces, one below the other, while the tab must not reach the device context.
    Load("<PRE>one\ntwo\tx</PRE>");
    const auto& records = Paint();
    const DrawRecord* one = FindText(records, "one");
    // Only the word before the tab is searched for, as the blanks that replace the tab may be of
    // any number.
    const DrawRecord* two = FindText(records, "two");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->font.faceName, "Courier New");
    EXPECT_EQ(two->text.find('\t'), std::string::npos) << "tabs are drawn as blanks";
    EXPECT_GT(two->rect.top, one->rect.top);
}

TEST_F(ElementDrawTest, DrawingLeavesTheDocumentsFormatAsItWas)
{
    Load("<DIV STYLE=\"color: #00FF00; font-size: 24pt\">styled</DIV>");
    TextFormat before;
    // The format is read right before and right after the paint, with no load or layout called in
    // between, so a walk that switched it for the styled text and did not put it back shows up as
    // a difference.
    doc->GetCharFormat(before);
    Paint();
    TextFormat after;
    doc->GetCharFormat(after);
    EXPECT_EQ(after.textColor, before.textColor);
    EXPECT_EQ(after.size, before.size);
}

TEST_F(ElementDrawTest, ARepaintDrawsOnlyTheElementsThatMeetItsArea)
{
    Load("<P>first</P><P>second</P>");
    const DrawRecord* second = FindText(Paint(), "second");
    ASSERT_NE(second, nullptr);
    // A copy, not a reference: the next Paint clears the records that the pointer looks into, and
    // the box is needed to build that paint's area.
    const CRect secondBox = second->rect;
    // An area over the second paragraph only.
    const auto& records = Paint(CRect(0, secondBox.top, 400, secondBox.bottom));
    EXPECT_EQ(FindText(records, "first"), nullptr);
    EXPECT_NE(FindText(records, "second"), nullptr);
}

TEST_F(ElementDrawTest, WhichElementsARepaintAreaReaches)
{
    Load("<P>x</P>");
    CElement plain;
    auto hrRow = TagTableEntry{};
    ASSERT_TRUE(app.LookupTag(TAG_HR, hrRow));
    // This rule stands outside the page tree. Its tag row is looked up first because the
    // constructor takes it, and the row then tells the element apart from the plain one in the
    // cases below.
    CHorizontalRuleElement hr(doc.get(), hrRow);
    const CRect area(100, 100, 200, 200);
    struct Case {
        const char* why;
        CElement* element;
        CRect line; // empty: no line stored
        CRect area;
        bool drawn;
    };
    // The area spans 100 to 200 both ways, and a right edge is not part of a rectangle, so a line
    // starting at x 200 shares no pixel with it. The mirrored line runs from x -120 to -150 and is
    // read as 120 to 150, which lies inside. The empty line at x 300 lies outside, yet it counts
    // as meeting because it has no width to test.
    const Case cases[] = {
        {"a line inside the area", &plain, CRect(120, 120, 150, 140), area, true},
        {"a line beside the area", &plain, CRect(300, 120, 350, 140), area, false},
        {"a line touching the area's right edge only", &plain, CRect(200, 120, 250, 140), area, false},
        {"an empty line counts as meeting", &plain, CRect(300, 120, 300, 120), area, true},
        {"a line stored right to left is read mirrored", &plain, CRect(-120, 120, -150, 140), area, true},
        {"an empty area draws everything", &plain, CRect(300, 120, 350, 140), CRect(), true},
        {"a rule is drawn whatever its line", &hr, CRect(300, 120, 350, 140), area, true},
        {"an element without lines is drawn", &plain, CRect(), area, true},
    };
    for (const Case& c : cases) {
        // The same two elements serve all the cases, so the line of the case before has to go. The
        // last case depends on it, as it stores no line of its own.
        c.element->ClearLines();
        if (c.line != CRect())
            c.element->SetLineRect(&view, 0, c.line, true);
        EXPECT_EQ(CPageTree::MeetsRepaintRect(&view, *c.element, c.area), c.drawn) << c.why;
    }
}

TEST_F(ElementDrawTest, APaintPassesByTheBlocksItsAreaMissesAndDrawsTheSame)
{
    // Bands down a page of varied blocks are painted twice: once with the
    // BODY blocks' bounds forgotten (every element tested, as a first paint
    // does) and once with the bounds a whole-page paint found, when blocks
    // the band misses are passed by. Both must show the same; so must a
    // paint after a partial layout moved the blocks below a grown paragraph.
    Load("<P>one two three</P>"
         "<DIV STYLE=\"border: 2px solid black; padding: 4px; background-color: #FFFF00\">boxed <B>bold</B></DIV>"
         "<UL><LI>item one<LI>item two</UL>"
         "<TABLE BORDER=1><TR><TD>cell a<TD>cell b</TR></TABLE>"
         "<HR>"
         "<P ALIGN=CENTER><I>centred</I> text</P>"
         "<IMG SRC=\"photo.png\">"
         "<FORM><INPUT TYPE=text VALUE=field></FORM>"
         "text in the body <A HREF=\"x.html\">a link</A>"
         "<P>last <FONT COLOR=red>paragraph</FONT></P>");
    const CRect whole(0, 0, 800, 2000);
    // What shows: a drawing clipped away entirely shows nothing.
    auto summary = [](const std::vector<DrawRecord>& records) {
        std::string out;
        for (const DrawRecord& r : records)
            if (!r.VisibleRect().IsRectEmpty())
                out += std::to_string(static_cast<int>(r.kind)) + " " + std::to_string(r.rect.left) + "," +
                       std::to_string(r.rect.top) + "," + std::to_string(r.rect.right) + "," +
                       std::to_string(r.rect.bottom) + " " + r.text + " " + std::to_string(r.color) + "\n";
        return out;
    };
    // Only the flags are cleared. The rectangles stay as they were, so a block must not be passed
    // by on its bounds without asking the flag first.
    auto forgetBounds = [this] {
        for (LayoutStateAtBlock& s : view.m_partial.starts)
            s.drawBoundsKnown = false;
    };
    auto knownBlocks = [this] {
        return std::count_if(view.m_partial.starts.begin(), view.m_partial.starts.end(),
                             [](const LayoutStateAtBlock& s) { return s.drawBoundsKnown; });
    };
    // The saved block starts are what the bounds hang on, so without a valid set the checks below
    // would have nothing to work with.
    ASSERT_TRUE(view.m_partial.valid);
    // Each band starts from the bounds known now.
    auto compareBands = [&](const char* when) {
        // A copy, because the loop clears the flags in the view's own list. Each band puts the
        // copy back first; otherwise only the first band would be painted with the bounds as they
        // were known at the call.
        const std::vector<LayoutStateAtBlock> known = view.m_partial.starts;
        const int bottom = view.m_lineTable.m_pageBottom + 40;
        // The bands are 9 pixels high and start 13 apart, so their edges fall at changing places
        // within the lines: 0 to 9, 13 to 22, 26 to 35 and so on. The walk ends up to 40 pixels
        // below the page bottom, where there may be nothing left to draw.
        for (int top = 0; top < bottom; top += 13) {
            const CRect band(0, top, 400, top + 9);
            for (std::size_t i = 0; i < known.size(); ++i) {
                view.m_partial.starts[i].drawBounds = known[i].drawBounds;
                view.m_partial.starts[i].drawBoundsKnown = known[i].drawBoundsKnown;
            }
            // The summary is taken as a string at once, since the second paint of the band clears
            // the records it was made from.
            const std::string passing = summary(Paint(band));
            forgetBounds();
            EXPECT_EQ(summary(Paint(band)), passing) << when << ", band at " << top;
        }
    };
    Paint(whole);
    // This guards the comparison itself. With no bounds known, both paints of a band would test
    // every element and agree without any block being passed by.
    EXPECT_GE(knownBlocks(), 6) << "a whole paint finds the bounds of most blocks";
    // Every band ends with the flags cleared before its second paint, so the known bounds are lost
    // when this returns. That is why the whole page is painted once more before the paragraph is
    // changed.
    compareBands("laid out once");

    // The first paragraph grows by lines: the blocks below move down.
    Paint(whole);
    CElement* run = nullptr;
    // Walks the tree in document order and stops at the first text run whose whole text matches.
    // The match is exact, so the words here must stay the same as in the markup above.
    for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n && !run; n = CPageTree::NextInOrder(n, nullptr))
        if (n->GetElement() && n->GetElement()->IsTextRun() && n->GetElement()->GetText() == "one two three")
            run = n->GetElement();
    ASSERT_NE(run, nullptr);
    run->SetText("one two three four five six seven eight nine ten eleven twelve thirteen fourteen");
    run->ClearLineLengths();
    run->Format().fontSlot = -1;
    // The mark and the flag both come before the layout: the mark names the element that changed,
    // so that the layout need not start over, and the flag says that a layout is due.
    view.m_partial.MarkElementChanged(run);
    view.m_pass.m_needsLayout = true;
    view.LayoutPage(dc, CSize(400, 300), 0, 0);
    // If the page had been laid out as a whole, the checks below would say nothing about bounds
    // that move along with their blocks.
    ASSERT_TRUE(view.m_partial.lastWasPartial);
    // Nothing has been painted since the layout, so any bounds known here were carried over and
    // not found again. The limit is one lower than before the change, which leaves room for the
    // grown paragraph's own block.
    EXPECT_GE(knownBlocks(), 5) << "the moved blocks keep their bounds, moved";
    compareBands("after a partial layout");
}

TEST_F(ElementDrawTest, PicturesArePlacedAndDrawnInTheirBoxes)
{
    struct Case {
        const char* why;
        std::string page;
        CSize line;       // the IMG's box in its line
        CSize drawn;      // the picture drawn
        int frames;       // border rectangles in the link colour
    };
    // The line box and the drawn picture are listed apart because they can differ. A border of 2
    // gives 40 + 4 by 30 + 4, and the picture record covers that whole box. The placeholder's
    // frame adds 1 pixel on each side, 22 by 22, but the placeholder itself keeps its 20 by 20.
    const Case cases[] = {
        {"a picture takes its own size", "<IMG SRC=\"photo.png\">", {40, 30}, {40, 30}, 0},
        {"WIDTH and HEIGHT stretch it", "<IMG SRC=\"photo.png\" WIDTH=80 HEIGHT=\"15\">", {80, 15}, {80, 15}, 0},
        {"a border of 2 grows the box by 2 on each side and frames it twice",
         "<IMG SRC=\"photo.png\" BORDER=2>", {44, 34}, {44, 34}, 2},
        {"a missing picture is the 20 by 20 placeholder, framed", "<IMG SRC=\"missing.png\">", {22, 22}, {20, 20},
         1},
    };
    for (const Case& c : cases) {
        Load(c.page);
        auto* image = First<CImageElement>(TAG_IMG);
        ASSERT_NE(image, nullptr) << c.why;
        const CRect box = image->GetLineRect(&view, 0, false);
        EXPECT_EQ(box.Size(), c.line) << c.why;
        const auto& records = Paint();
        auto picture = std::find_if(records.begin(), records.end(),
                                    [](const DrawRecord& r) { return r.kind == DrawKind::Picture; });
        ASSERT_NE(picture, records.end()) << c.why;
        EXPECT_EQ(picture->rect.Size(), c.drawn) << c.why;
        // This holds for the placeholder as well: it starts at the corner of the box and is not
        // moved in by the frame's pixel.
        EXPECT_EQ(picture->rect.TopLeft(), box.TopLeft()) << c.why;
        // Frames are told from other outlines by their pen, which has the app's link colour. Each
        // frame is one polyline, so a border of 2 gives two records.
        const int frames = static_cast<int>(std::count_if(records.begin(), records.end(), [&](const DrawRecord& r) {
            return r.kind == DrawKind::Polyline && r.pen.color == app.m_crLink;
        }));
        EXPECT_EQ(frames, c.frames) << c.why;
    }
}

TEST_F(ElementDrawTest, AFloatingPictureTakesOnePixelInTheLineAndDrawsBesideIt)
{
    Load("<P>text <IMG SRC=\"photo.png\" ALIGN=LEFT> more</P>");
    auto* image = First<CImageElement>(TAG_IMG);
    ASSERT_NE(image, nullptr);
    // The picture keeps a 1 by 1 anchor in the line, while its real box is kept in the float list.
    // Code that needs the place where a float is drawn has to read the list, not the line.
    EXPECT_EQ(image->GetLineRect(&view, 0, false).Size(), CSize(1, 1));
    ASSERT_EQ(view.m_lineTable.m_leftFloats.size(), 1u);
    const FloatRecord& record = view.m_lineTable.m_leftFloats.front();
    EXPECT_EQ(record.element, image);
    EXPECT_EQ(record.box.Size(), CSize(40, 30));
    EXPECT_EQ(record.box.top, image->GetLineRect(&view, 0, false).bottom + 7)
        << "it starts 7 pixels below the line it is anchored in";
    const auto& records = Paint();
    auto picture = std::find_if(records.begin(), records.end(),
                                [](const DrawRecord& r) { return r.kind == DrawKind::Picture; });
    ASSERT_NE(picture, records.end());
    // The whole rectangle is compared, so the picture has to be drawn at the float's box and not
    // at the anchor.
    EXPECT_EQ(picture->rect, record.box);
}

TEST_F(ElementDrawTest, APictureThatDoesNotFitStartsTheNextLine)
{
    // On a page 400 wide the text flows from x 10 to 390. The 45 letters and the blank take 46 * 8
    // = 368 pixels and end at 378, so they fit, but the 40 pixels of the picture would reach 418.
    Load("<P>" + std::string(45, 'w') + " <IMG SRC=\"photo.png\"></P>", 400);
    auto* image = First<CImageElement>(TAG_IMG);
    ASSERT_NE(image, nullptr);
    const CRect box = image->GetLineRect(&view, 0, false);
    EXPECT_EQ(box.left, view.m_lineTable.m_flowLeft) << "it starts the new line at the margin";
    EXPECT_GT(box.top, 10 + 18) << "below the first line";
}

TEST_F(ElementDrawTest, ARuleDrawsAShadedBoxInItsLine)
{
    Load("<HR>");
    auto* hr = First<CHorizontalRuleElement>(TAG_HR);
    ASSERT_NE(hr, nullptr);
    const CRect line(10, 40, 390, 42);
    // The line from the layout is replaced by a known one, 380 wide and 2 high, so that the fill
    // can be looked up by its exact rectangle whatever the layout chose.
    hr->ClearLines();
    hr->SetLineRect(&view, 0, line, true);
    const auto& records = Paint();
    auto fill = std::find_if(records.begin(), records.end(), [&](const DrawRecord& r) {
        return r.kind == DrawKind::FillRect && r.rect == line;
    });
    ASSERT_NE(fill, records.end());
    EXPECT_EQ(Rgb(fill->color), DrawColors::Grey);
}

TEST_F(ElementDrawTest, ABorderedBlockDrawsItsBorderAroundItsContent)
{
    Load("<DIV STYLE=\"border-width: 4px; border-color: #0000FF\">inside</DIV>");
    const auto& records = Paint();
    const DrawRecord* text = FindText(records, "inside");
    ASSERT_NE(text, nullptr);
    std::vector<CRect> blue;
    // The border is recognised by its colour alone, so nothing else on this page may be filled in
    // blue.
    for (const DrawRecord& r : records)
        if (r.kind == DrawKind::FillRect && Rgb(r.color) == RGB(0, 0, 255))
            blue.push_back(r.rect);
    ASSERT_EQ(blue.size(), 4u) << "one strip per side";
    for (const CRect& strip : blue)
        EXPECT_FALSE(CRect().IntersectRect(strip, text->rect)) << "the border does not cover the text";
    // Four strips that miss the text could still all lie on the wrong sides, so one of them must
    // be 4 high and end at or above the text's top.
    const bool above = std::any_of(blue.begin(), blue.end(), [&](const CRect& s) {
        return s.Height() == 4 && s.bottom <= text->rect.top;
    });
    EXPECT_TRUE(above) << "a 4-pixel strip above the text";
}

TEST_F(ElementDrawTest, ABlockBackgroundFillsItsBoxAndNoMore)
{
    // On a page 400 wide the blocks flow from x 10 to 390.
    struct Case {
        const char* page;
        const char* first; // the first and last text of the block
        const char* last;
        const char* after; // text after the block, outside its box
    };
    const Case cases[] = {
        {"<P STYLE=\"background-color: #FF0000\">red</P><P>after</P>", "red", "red", "after"},
        {"<H1 STYLE=\"background-color: #FF0000\">Head</H1><P>after</P>", "Head", "Head", "after"},
        {"<DIV STYLE=\"background-color: #FF0000\">one<P>two</P></DIV>after", "one", "two", "after"},
        {"<UL STYLE=\"background-color: #FF0000\"><LI>item</UL><P>after</P>", "item", "item", "after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Load(c.page);
        const auto& records = Paint();
        std::vector<CRect> red;
        for (const DrawRecord& r : records)
            if (r.kind == DrawKind::FillRect && Rgb(r.color) == RGB(255, 0, 0))
                red.push_back(r.rect);
        const DrawRecord* first = FindText(records, c.first);
        const DrawRecord* last = FindText(records, c.last);
        const DrawRecord* after = FindText(records, c.after);
        ASSERT_TRUE(first && last && after);
        // Exactly one fill, even where the block holds another one or a list item: the background
        // is painted once for the block and not again for each line or child.
        ASSERT_EQ(red.size(), 1u);
        EXPECT_EQ(red[0].left, 10) << "from the left edge the block flows from";
        EXPECT_EQ(red[0].right, 390) << "to the right edge, not the end of its text";
        EXPECT_LE(red[0].top, first->rect.top);
        EXPECT_GE(red[0].bottom, last->rect.bottom);
        EXPECT_LE(red[0].bottom, after->rect.top) << "the text after the block stays outside";
    }
}

TEST_F(ElementDrawTest, AMissingPictureShowsItsAltTextWhenItsBoxHoldsALine)
{
    struct Case {
        const char* page;
        bool shown;
        const char* why;
    };
    const Case cases[] = {
        {"<IMG SRC=\"missing.png\" ALT=\"A photo\" WIDTH=200 HEIGHT=40>", true, "a box with room for a line"},
        {"<IMG SRC=\"missing.png\" ALT=\"A photo\">", false, "the bare 20 by 20 placeholder has no room"},
        {"<IMG SRC=\"missing.png\" ALT=\"A photo\" WIDTH=200 HEIGHT=12>", false, "too low for a line"},
        {"<IMG SRC=\"photo.png\" ALT=\"A photo\" WIDTH=200 HEIGHT=40>", false, "a picture that is there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Load(c.page);
        auto* image = First<CImageElement>(TAG_IMG);
        ASSERT_NE(image, nullptr);
        const CRect box = image->GetLineRect(&view, 0, false);
        const auto& records = Paint();
        const DrawRecord* alt = FindText(records, "A photo");
        // Checks both ways: the text must be there when the box has room for it, and absent when
        // it has not or when the real picture is drawn. The absent cases have no record to measure
        // and go on to the next.
        ASSERT_EQ(alt != nullptr, c.shown);
        if (!alt)
            continue;
        // Inside the 1-pixel frame, right of the placeholder, cut at the box.
        EXPECT_EQ(alt->rect.TopLeft(), CPoint(box.left + 1 + 22, box.top + 1));
        // The text starts 23 pixels into the box. At 8 pixels a letter, "A photo" takes 56 and
        // ends at 79, well inside a box of 200, so the clip must not shorten it.
        EXPECT_EQ(alt->VisibleRect().right, alt->rect.right) << "this text fits";
        EXPECT_EQ(Rgb(alt->color), RGB(0, 0, 0)) << "in the text colour";
    }
    // At 8 pixels a letter these 29 characters would need 232 pixels, far more than a box of this
    // width leaves to the right of the placeholder.
    Load("<IMG SRC=\"missing.png\" ALT=\"a long text that the box cuts\" WIDTH=80 HEIGHT=40>");
    auto* image = First<CImageElement>(TAG_IMG);
    ASSERT_NE(image, nullptr);
    const DrawRecord* alt = FindText(Paint(), "a long text");
    ASSERT_NE(alt, nullptr);
    // The record keeps the full rectangle of the text, and the cut shows only in its visible part,
    // which has to stop 1 pixel short of the box's right edge so that the frame is not drawn over.
    EXPECT_EQ(alt->VisibleRect().right, image->GetLineRect(&view, 0, false).right - 1) << "cut inside the frame";
}

TEST_F(ElementDrawTest, FormFieldsDrawTheLookOfTheirControls)
{
    struct Case {
        const char* why;
        std::string page;
        DrawKind kind; // a record the control must draw
        // CLR_INVALID stands for any colour here, as for the radio button. When drawsNothing is
        // set, neither the kind nor the colour is looked at.
        COLORREF color;
        bool drawsNothing;
    };
    const Case cases[] = {
        {"a text field shows its value in black", "<INPUT TYPE=TEXT VALUE=\"abc\">", DrawKind::Text,
         DrawColors::Black, false},
        {"a check box is a white box", "<INPUT TYPE=checkbox>", DrawKind::FillRect, DrawColors::White, false},
        {"a radio button is an ellipse", "<INPUT TYPE=\"RADIO\">", DrawKind::Ellipse, CLR_INVALID, false},
        {"a button shows its caption in black", "<INPUT TYPE=SUBMIT VALUE=\"Send\">", DrawKind::Text,
         DrawColors::Black, false},
        {"an image field without a picture is a blue frame", "<INPUT TYPE=IMAGE>", DrawKind::FrameRect,
         RGB(0, 0, 255), false},
        {"a file field draws nothing", "<INPUT TYPE=FILE>", DrawKind::Text, CLR_INVALID, true},
        {"a list shows its options", "<SELECT><OPTION>one<OPTION>two</SELECT>", DrawKind::Text,
         DrawColors::Black, false},
        {"a text area shows its text", "<FORM><TEXTAREA>some words</TEXTAREA></FORM>", DrawKind::Text, DrawColors::Black,
         false},
    };
    for (const Case& c : cases) {
        Load(c.page);
        CElement* field = nullptr;
        // Each page holds one of the three field tags, so the first one found is the field under
        // test.
        for (int tag : {TAG_INPUT, TAG_SELECT, TAG_TEXTAREA})
            if (!field)
                field = First<CElement>(tag);
        ASSERT_NE(field, nullptr) << c.why;
        // The fields' own layout is not here yet: give the field a box.
        field->ClearLines();
        field->SetLineRect(&view, 0, CRect(20, 20, 140, 44), true);
        dc.ClearRecords();
        // The field is drawn directly and not through Paint, so the records hold only what the
        // field itself draws at the open phase.
        field->Draw(&view, dc, LAYOUT_OPEN);
        const auto& records = dc.GetRecords();
        if (c.drawsNothing) {
            EXPECT_TRUE(records.empty()) << c.why;
            continue;
        }
        const bool found = std::any_of(records.begin(), records.end(), [&](const DrawRecord& r) {
            // CLR_INVALID is asked for before the masked colours are compared, or a case that
            // takes any colour would accept only white.
            return r.kind == c.kind && (c.color == CLR_INVALID || Rgb(r.color) == c.color);
        });
        EXPECT_TRUE(found) << c.why;
        dc.ClearRecords();
        field->Draw(&view, dc, LAYOUT_CLOSE);
        EXPECT_EQ(Count(dc.GetRecords(), c.kind), 0) << c.why << ": nothing at the close phase";
    }
    Load("<SELECT><OPTION>one<OPTION>two<OPTION>three</SELECT>");
    auto* list = First<CElement>(TAG_SELECT);
    ASSERT_NE(list, nullptr);
    list->ClearLines();
    // This box is 60 pixels high instead of the 24 used above, which gives the third option a line
    // to be drawn on.
    list->SetLineRect(&view, 0, CRect(20, 20, 140, 80), true);
    dc.ClearRecords();
    list->Draw(&view, dc, LAYOUT_OPEN);
    EXPECT_NE(FindText(dc.GetRecords(), "three"), nullptr) << "each option on its own line";
}

TEST_F(ElementDrawTest, DefaultFontWidthsMeasureInterfaceTextWithoutAContext)
{
    CFontCache cache;
    EXPECT_EQ(cache.LoadDefaultFontMetrics(false, "ab", nullptr), 0) << "nothing measured yet";
    // This call measures the default face with the context and keeps the widths in the cache,
    // which is why the later calls can do without one. It answers 0 because there is no text to
    // add up. The order matters: the same cache answered 0 for "ab" just before.
    EXPECT_EQ(cache.LoadDefaultFontMetrics(true, {}, &dc), 0);
    EXPECT_EQ(cache.GetDefaultLogFont().pixelHeight, 6);
    struct Case {
        const char* why;
        std::string text;
        int width;
    };
    // The last two letters in the table are one character each, though they are two and three
    // bytes long in UTF-8. A width of 8 for both shows that characters are counted and not bytes.
    const Case cases[] = {
        {"two letters of the 16-pixel default face", "ab", 16},
        {"a Latin-1 letter is in the table", "\xC3\xA9", 8},
        {"a character beyond the table counts the average width", "\xE6\x97\xA5", 8},
        {"no text", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cache.LoadDefaultFontMetrics(false, c.text, nullptr), c.width) << c.why;
    // A fresh cache is needed, since the first one already holds measured widths. Told to measure
    // but given no context, it falls back to a fixed width: 3 * 16 = 48 for "abc".
    CFontCache blind;
    blind.LoadDefaultFontMetrics(true, {}, nullptr);
    EXPECT_EQ(blind.LoadDefaultFontMetrics(false, "abc", nullptr), 48) << "16 a character without a context";
}

TEST_F(ElementDrawTest, FreedFontsAreLookedUpAgainUntilAPaintEnds)
{
    Load("<P>words</P>");
    view.SetFontCache(&app.GetFontCache());
    // A font is put into the cache before it is emptied; otherwise the empty slot checked below
    // could be one that was never filled.
    app.GetFontCache().SelectCachedFont(dc, FontSpec{}, nullptr, nullptr, nullptr);
    app.FreeCachedFonts();
    EXPECT_TRUE(app.m_bFontCacheReset);
    EXPECT_EQ(app.GetFontCache().GetSlotFont(0), nullptr);
    Paint();
    // Freeing the fonts raises the flag and the paint takes it down again, so it has to be read on
    // both sides of the Paint call.
    EXPECT_FALSE(app.m_bFontCacheReset);
    EXPECT_NE(FindText(dc.GetRecords(), "words"), nullptr) << "the run found a font again";
}

} // namespace

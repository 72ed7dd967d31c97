// Blocks with style sheet margins, borders and paddings, read through the
// HTML reader and laid out with the fixed-metrics device context: a size-3
// line is 18 high, lines start at (10, 10), a paragraph adds 13 below its
// last line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "../view/PageFixture.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace {

class StyledBlockLayout : public PageTest {
protected:
    // Reads a page whose HEAD holds sheet and whose BODY holds body.
    void ReadStyled(const std::string& sheet, const std::string& body)
    {
        view.SetDocument(nullptr);
        doc = MakeEmptyPage();
        ASSERT_TRUE(ReadPageBytes(*doc, "<html><head><style>" + sheet + "</style></head><body>" + body +
                                            "</body></html>"));
        ShowPage();
        LayOut(400);
    }
    CRect RunBox(const std::string& text)
    {
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CElement* e : Elements(root))
            if (e->IsTextRun() && e->GetText() == text)
                return e->GetLineRect(&view, 0, false);
        ADD_FAILURE() << "no run " << text;
        return CRect();
    }
};

TEST_F(StyledBlockLayout, MarginsBordersAndPaddingsMoveTheLines)
{
    struct Case {
        const char* sheet;
        const char* body;
        CRect one;
        CRect two;
        const char* why;
    } cases[] = {
        {"", "<p>one</p><p>two</p>", {10, 10, 34, 28}, {10, 45, 34, 63}, "no style: the paragraph spacing"},
        {"p.MsoNormal {margin:0in; margin-bottom:.0001pt}",
         "<p class=MsoNormal>one</p><p class=MsoNormal>two</p>",
         {10, 10, 34, 28},
         {10, 32, 34, 50},
         "margin 0: paragraphs stand solid"},
        {"p {margin: 0 0 20px 30px}", "<p>one</p><p>two</p>", {40, 10, 64, 28}, {40, 52, 64, 70},
         "the left margin moves the text, the bottom margin stands for the spacing"},
        {"div.box {margin-top: 5px; padding: 4px; border: 1px solid black}",
         "<div class=box>one</div><p>two</p>",
         {15, 20, 39, 38},
         {10, 47, 34, 65},
         "a DIV's top and left widths before its text, the bottom ones after"},
        {"", "<p style=\"margin-left: 2em; text-indent: 8px\">one</p><p>two</p>", {50, 10, 74, 28},
         {10, 45, 34, 63}, "a STYLE attribute: 2em is 32 pixels, the first line indented 8 more"},
        {"div.sect p {margin-left: 100px}", "<p>one</p><div class=sect><p>two</p></div>", {10, 10, 34, 28},
         {110, 45, 134, 63}, "a selector with context applies only inside its context"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ReadStyled(c.sheet, c.body);
        EXPECT_EQ(RunBox("one"), c.one);
        EXPECT_EQ(RunBox("two"), c.two);
    }
}

// Font sizes in em and % count from the parent's font: a SPAN at .9em in a
// paragraph of 14 pixels is 12 (12.6 truncated), a paragraph's own 1.5em
// in a body of 14 pixels is 21. The sizes are the pixel heights (negative)
// the runs are laid out in.
TEST_F(StyledBlockLayout, FontSizesInEmAndPercentCountFromTheParentFont)
{
    ReadStyled("body {font-size: 14px} code {font-size: .9em}",
               "<p style=\"font-size: 1.5em\">big <span style=\"font-size: .9em\">small</span></p>"
               "<p>plain <span style=\"font-size: .9em\">less</span> <span style=\"font-size: 150%\">more</span>"
               " <code>code</code> <span style=\"font-size: larger\">larger</span>"
               " <span style=\"font-size: 20em\">huge</span></p>"
               "<p style=\"font-size: 2em\"><span style=\"font-size: 50%\">half <b style=\"font-size: 2em\">"
               "twice</b></span></p>");
    struct Case {
        const char* text;
        int size;
        const char* why;
    } cases[] = {
        {"big ", -21, "1.5em of the body's 14 pixels"},
        {"small", -18, ".9em of the paragraph's 21 pixels (18.9 truncated)"},
        {"plain ", -14, "the body's size, inherited"},
        {"less", -12, ".9em of 14 (12.6 truncated)"},
        {"more", -21, "150% of 14"},
        {"code", -12, "a sheet's .9em counts from the paragraph too"},
        {"larger", -17, "larger steps by 1.2 from a size in pixels (16.8 rounded)"},
        {"huge", -127, "280 pixels stop at the largest height a format holds"},
        {"half ", -14, "50% of the paragraph's 28 pixels"},
        {"twice", -28, "2em of the SPAN's 14 pixels"},
    };
    for (const Case& c : cases) {
        const CElement* run = nullptr;
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot()))
            if (e->IsTextRun() && e->GetText() == c.text)
                run = e;
        ASSERT_NE(run, nullptr) << c.text;
        EXPECT_EQ(run->Format().size, c.size) << c.text << ": " << c.why;
    }
}

// A heading's size in em or % counts from its parent's font, not from the
// heading's own default size: in a body of 13 pixels, H1 at 200% and H3 at
// 2em are 26 pixels and H2 at 150% is 19 (19.5 truncated); a size in
// pixels stays as given, and a heading without a size keeps its own.
TEST_F(StyledBlockLayout, HeadingSizesInEmAndPercentCountFromTheParentFont)
{
    ReadStyled("body {font-size: 13px} h1 {font-size: 200%} h2 {font-size: 150%} h3 {font-size: 2em}"
               " h4 {font-size: 20px}",
               "<h1>one</h1><h2>two</h2><h3>three</h3><h4>four</h4><h5>five</h5>"
               "<div style=\"font-size: 10px\"><h1>six</h1></div>");
    struct Case {
        const char* text;
        int size;
        const char* why;
    } cases[] = {
        {"one", -26, "200% of the body's 13 pixels"},
        {"two", -19, "150% of 13"},
        {"three", -26, "2em of 13"},
        {"four", -20, "a size in pixels"},
        {"five", 2, "no size: the heading's own"},
        {"six", -20, "200% of the DIV's 10 pixels"},
    };
    for (const Case& c : cases) {
        const CElement* run = nullptr;
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot()))
            if (e->IsTextRun() && e->GetText() == c.text)
                run = e;
        ASSERT_NE(run, nullptr) << c.text;
        EXPECT_EQ(run->Format().size, c.size) << c.text << ": " << c.why;
    }
}

} // namespace

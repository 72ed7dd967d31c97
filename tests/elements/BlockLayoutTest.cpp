// Pages read through the HTML reader and laid out with the fixed-metrics
// device context: a size-3 font is 16 pixels (advance 8, line height 18);
// lines start at (10, 10) and wrapped lines are 2 apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "../view/PageFixture.h"
#include "elements/BlockElements.h"
#include "model/TreeNode.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

class BlockLayout : public PageTest {
protected:
    // The elements of the page in document order.
    std::vector<CElement*> Elements() const { return PageTest::Elements(doc->GetPageTree()->GetRoot()); }
    // The text run with exactly this text.
    CElement* Run(const std::string& text) const
    {
        for (CElement* e : Elements())
            if (e->IsTextRun() && e->GetText() == text)
                return e;
        ADD_FAILURE() << "no run " << text;
        return nullptr;
    }
    CElement* First(int tagCode) const
    {
        for (CElement* e : Elements())
            if (e->GetTagCode() == tagCode)
                return e;
        ADD_FAILURE() << "no element " << tagCode;
        return nullptr;
    }
    CRect RunBox(const std::string& text) const
    {
        CElement* run = Run(text);
        return run ? run->GetLineRect(const_cast<CInputView*>(&view), 0, false) : CRect();
    }
};

TEST_F(BlockLayout, ParagraphsAndBreaksGiveTheExpectedLines)
{
    struct Case {
        const char* why;
        const char* body;
        std::vector<CRect> lines;
    };
    const Case cases[] = {
        {"an empty P is one line 20 high; the next paragraph starts 13 below it",
         "<p></p><p>x</p>",
         {{10, 10, 10, 30}, {10, 47, 18, 65}}},
        {"a BR ends its line 3 below; a BR last in its paragraph adds no line",
         "<p>one<br>two<br></p><p>three</p>",
         {{10, 10, 34, 28}, {10, 31, 34, 49}, {10, 66, 50, 84}}},
        {"CLEAR with a value other than LEFT, RIGHT or ALL does not end the line",
         "<p>one<br clear=both>two</p>",
         {{10, 10, 58, 28}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(300);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(BlockLayout, ParagraphEndsWhereADivStarts)
{
    Read("<p>before<div>inside</div>after");
    const std::vector<CElement*> e = Elements();
    CElement* p = First(TAG_P);
    CElement* div = First(TAG_DIV);
    ASSERT_TRUE(p && div);
    EXPECT_EQ(div->GetParentElement(), p->GetParentElement()) << "the DIV is the paragraph's sibling";
    LayOut(300);
    EXPECT_GT(RunBox("inside").top, RunBox("before").bottom) << "the DIV's text starts below the paragraph";
}

TEST_F(BlockLayout, PreformattedTextKeepsAParagraphGapFromWhatFollows)
{
    // Browsers put the same gap after a PRE as after a P.
    Read("<p>one</p><pre>two</pre><p>three</p><pre>four</pre>");
    LayOut(300);
    const int gapBefore = RunBox("two").top - RunBox("one").bottom;
    EXPECT_GT(gapBefore, 4);
    EXPECT_EQ(RunBox("three").top - RunBox("two").bottom, gapBefore);
    EXPECT_EQ(RunBox("four").top - RunBox("three").bottom, gapBefore);
}

TEST_F(BlockLayout, ListsAndTablesKeepTheGapsBrowsersShow)
{
    // The gap between two paragraphs is the measure: browsers give an outer
    // list and definition list the same gap from the text around them, and
    // a paragraph the same gap below a table; nested lists stand solid.
    Read("<p>one</p><p>two</p>");
    LayOut(400);
    const int gap = RunBox("two").top - RunBox("one").bottom;
    ASSERT_GT(gap, 4);

    struct Case {
        const char* body;
        const char* above;
        const char* below;
        int expected; // from the bottom of above to the top of below
        const char* why;
    };
    const Case cases[] = {
        {"<ul><li>A</ul>B", "A", "B", gap, "text after a list"},
        {"<ol><li>A</ol><p>B</p>", "A", "B", gap, "a paragraph after a list"},
        {"B<dl><dt>E<dd>F</dl>", "B", "E", gap, "text before a definition list"},
        {"<dl><dt>E<dd>F</dl><p>G</p>", "F", "G", gap, "a paragraph after a definition list"},
        {"<ul><li><p>A</p></ul>B", "A", "B", gap, "a list ending in a paragraph: its gap alone"},
        {"<ul><li>A<ul><li>B</ul><li>C</ul>", "B", "C", 4, "a nested list: no gap"},
        {"<ul><li>A<dl><dt>B</dl><li>C</ul>", "B", "C", 4, "a definition list in a list: no gap"},
        {"<ul><li>A<li>B</ul>", "A", "B", 4, "the items stand solid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(400);
        EXPECT_EQ(RunBox(c.below).top - RunBox(c.above).bottom, c.expected);
    }

    // Below a table a paragraph keeps the paragraph spacing; loose text
    // and a table with ALIGN (a float) keep none, as in browsers.
    Read("<table><tr><td>cell</td></tr></table><p>after</p>");
    LayOut(400);
    const int belowTable = RunBox("after").top - First(TAG_TABLE)->GetLineRect(&view, 0, false).bottom;
    Read("<table><tr><td>cell</td></tr></table>after");
    LayOut(400);
    const int looseBelowTable = RunBox("after").top - First(TAG_TABLE)->GetLineRect(&view, 0, false).bottom;
    EXPECT_EQ(belowTable - looseBelowTable, 13) << "the paragraph spacing";
}

TEST_F(BlockLayout, LooseTextBeforeAndAfterABlockKeepsToLinesOfItsOwn)
{
    struct Case {
        const char* body;
        std::vector<CRect> lines;
    };
    // Runs are 8 wide a character (bold 9) and 18 high; a block's break
    // puts the next line 4 below, an outer list's the paragraph spacing (13)
    // more.
    const Case cases[] = {
        {"text<div>block</div>after", {{10, 10, 42, 28}, {10, 32, 50, 50}, {10, 54, 50, 72}}},
        {"<b>bold<div>block</div>after</b>", {{10, 10, 46, 28}, {10, 32, 55, 50}, {10, 54, 55, 72}}},
        {"<div>one</div><div>two</div>", {{10, 10, 34, 28}, {10, 32, 34, 50}}},
        {"<dl><dt>term<dd>desc</dl>text after", {{10, 10, 42, 28}, {10, 32, 72, 50}, {10, 67, 90, 85}}},
        {"text<dl><dt>term<dd>desc</dl>", {{10, 10, 42, 28}, {10, 45, 42, 63}, {10, 67, 72, 85}}},
        {"text<ul><li>item</ul>after", {{10, 10, 42, 28}, {10, 28, 82, 46}, {10, 63, 50, 81}}},
        {"text<table><tr><td>cell</td></tr></table>after", {{10, 10, 42, 28}, {13, 35, 45, 53}, {10, 58, 50, 76}}},
        {"text<form>field</form>after", {{10, 10, 42, 28}, {10, 32, 50, 50}, {10, 54, 50, 72}}},
        {"text<blockquote>quote</blockquote>after", {{10, 10, 42, 28}, {50, 30, 90, 48}, {10, 50, 50, 68}}},
        {"text<center>mid</center>after", {{10, 10, 42, 28}, {10, 32, 34, 50}, {10, 54, 50, 72}}},
        {"text<h2>head</h2>after", {{10, 10, 42, 28}, {10, 32, 62, 59}, {10, 79, 50, 97}}},
        // First in a list item the DIV stays on its marker's line; last in a
        // heading it leaves the break to the heading.
        {"<ul><li><div>x</div></ul>", {{10, 10, 58, 28}}},
        {"<h2><div>x</div></h2>", {{10, 10, 23, 37}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Read(c.body);
        LayOut(400);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(BlockLayout, NestedBlockquotesIndentByTheBlockIndentAndRestore)
{
    Read("<p>outside</p><blockquote><p>one</p><blockquote><p>two</p></blockquote><p>back</p></blockquote>"
         "<p>out</p>");
    LayOut(400);
    struct Expect {
        const char* run;
        int left;
        const char* why;
    };
    const Expect expected[] = {
        {"outside", 10, "the page's left edge"},
        {"one", 50, "one block indent in"},
        {"two", 90, "two block indents in"},
        {"back", 50, "the inner BLOCKQUOTE restored the outer indent"},
        {"out", 10, "both restored"},
    };
    for (const Expect& x : expected)
        EXPECT_EQ(RunBox(x.run).left, x.left) << x.why;
    EXPECT_EQ(view.m_lineTable.m_layoutRect, CRect(10, 10, 100000, 100000))
        << "the layout rectangle is the page's again";
}

TEST_F(BlockLayout, BlockquoteNarrowerThanTwoIndentsKeepsFivePixels)
{
    Read("<blockquote><p>x</p></blockquote>");
    view.m_lineTable.m_layoutRect = CRect(10, 10, 60, 100000);
    auto* quote = dynamic_cast<CBlockquoteElement*>(First(TAG_BLOCKQUOTE));
    ASSERT_TRUE(quote);
    view.m_lineTable.m_layoutWidth = 400;
    view.ResetLineTable();
    quote->Layout(&view, TAG_BLOCKQUOTE, LAYOUT_OPEN, &dc, 2, nullptr);
    EXPECT_EQ(view.m_lineTable.m_layoutRect.left, 50);
    EXPECT_EQ(view.m_lineTable.m_layoutRect.right, 55);
    quote->Layout(&view, TAG_BLOCKQUOTE, LAYOUT_CLOSE, &dc, 2, nullptr);
    EXPECT_EQ(view.m_lineTable.m_layoutRect, CRect(10, 10, 60, 100000));
}

// An element that stands for a floating object: laid out, it adds a float
// of its box to the view's left or right list.
class FloatMaker : public CElement {
public:
    FloatMaker(CRazoruDoc* owner, const TagTableEntry& row, bool left, CRect box)
        : CElement(owner, row), m_left(left), m_box(box)
    {
    }
    CSize Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*) override
    {
        if (phase == LAYOUT_OPEN)
            (m_left ? view->m_lineTable.m_leftFloats : view->m_lineTable.m_rightFloats)
                .push_back({m_box, this});
        return {};
    }

private:
    bool m_left;
    CRect m_box;
};

TEST_F(BlockLayout, BreakClearGoesBelowTheFloatsOfItsSide)
{
    struct Case {
        const char* clear;
        int top; // the line after the break starts here
        const char* why;
    };
    // A left float down to 100 and a right float down to 200.
    const Case cases[] = {
        {"left", 101, "below the left float only"},
        {"LEFT", 101, "any case"},
        {"right", 201, "below the right float"},
        {"\"all\"", 201, "below both, quotes removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(std::string("<p>one<br clear=") + c.clear + ">two</p>");
        TagTableEntry row;
        ASSERT_TRUE(app.LookupTag(TAG_SPAN, row));
        CElement* p = First(TAG_P);
        CTreeNode* first = p->GetTreeNode()->GetFirstChild();
        doc->GetPageTree()->InsertBefore(
            std::make_unique<FloatMaker>(doc.get(), row, true, CRect(10, 10, 40, 100)), first);
        doc->GetPageTree()->InsertBefore(
            std::make_unique<FloatMaker>(doc.get(), row, false, CRect(250, 10, 290, 200)), first);
        LayOut(300);
        EXPECT_EQ(RunBox("two").top, c.top);
    }
}

TEST_F(BlockLayout, RulesTakeTheirWidthInPixelsOrPercent)
{
    struct Case {
        const char* tag;
        CRect box; // the rule's box on a page 400 wide (lines 10 to 390)
        const char* why;
    };
    const Case cases[] = {
        {"<hr>", {10, 10, 390, 12}, "defaults: 2 high, the whole width"},
        {"<hr width=50%>", {105, 10, 295, 12}, "half the width, centred"},
        {"<hr width=300 align=left size=5>",
         {10, 13, 310, 18},
         "300 pixels at the left, 5 high, lowered by its height less half the line gap"},
        {"<hr width=\"100\" align=right>", {290, 10, 390, 12}, "100 pixels at the right"},
        {"<hr width=900>", {10, 10, 390, 12}, "no wider than the line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.tag);
        LayOut(400);
        auto* rule = dynamic_cast<CHorizontalRuleElement*>(First(TAG_HR));
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->GetLineRect(&view, 0, false), c.box);
    }
    Read("<hr width=50%><hr width=300>");
    LayOut(400);
    std::vector<CHorizontalRuleElement*> rules;
    for (CElement* e : Elements())
        if (auto* r = dynamic_cast<CHorizontalRuleElement*>(e))
            rules.push_back(r);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0]->m_nWidth, -50) << "a percentage is held negated";
    EXPECT_EQ(rules[1]->m_nWidth, 300);
    EXPECT_GT(rules[1]->GetLineRect(&view, 0, false).top, rules[0]->GetLineRect(&view, 0, false).bottom)
        << "each rule has a line of its own";
}

TEST_F(BlockLayout, NoBreakKeepsItsContentOnOneLine)
{
    Read("<p><nobr>aaaa bbbb cccc dddd</nobr> eeee</p>");
    LayOut(100); // room for 10 characters a line
    EXPECT_EQ(RunBox("aaaa bbbb cccc dddd").top, RunBox("aaaa bbbb cccc dddd").top);
    CElement* run = Run("aaaa bbbb cccc dddd");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->GetLineCount(), 1) << "not wrapped";
    EXPECT_FALSE(view.m_pass.m_noWrap) << "wrapping is back on after the NOBR";
}

TEST_F(BlockLayout, LayoutKeepsWhatWasReadForTheSave)
{
    struct Case {
        const char* body;
        const char* written; // must be in the page written after layout
        const char* why;
    };
    const Case cases[] = {
        {"<div align=justify><p>x</p></div>", "<div align=\"justify\">",
         "an ALIGN layout does not know keeps the alignment in force and is saved as read"},
        {"<p>a<span id=s></span>b</p>", "<span id=\"s\">",
         "an empty SPAN with an ID may be a script's target"},
        {"<p><label for=n></label>x</p>", "<label for=\"n\">", "an empty LABEL with an attribute"},
        {"<p>x <!--RAZADI POSITION=START NAME=c --><!--RAZADI POSITION=END --></p>", "position=START",
         "an empty component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(300);
        const std::string page = WritePagePlain(*doc);
        EXPECT_NE(page.find(c.written), std::string::npos) << page;
    }
    // Even a bare empty SPAN read from the page stays: a page laid out and
    // saved is the page saved without layout.
    Read("<p>a<span></span>b</p>");
    const std::string unlaid = WritePagePlain(*doc);
    LayOut(300);
    EXPECT_EQ(WritePagePlain(*doc), unlaid);
    EXPECT_NE(unlaid.find("a<span></span>b"), std::string::npos) << unlaid;
}

TEST_F(BlockLayout, DivAlignmentHoldsForItsContentOnly)
{
    Read("<div align=right><p>right</p></div><p>left</p>");
    LayOut(300);
    EXPECT_EQ(RunBox("right").right, 290) << "against the right edge";
    EXPECT_EQ(RunBox("left").left, 10) << "the alignment before the DIV is back";
}

} // namespace

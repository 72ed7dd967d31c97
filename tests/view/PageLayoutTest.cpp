// Whole pages laid out through the layout walk with the fixed-metrics
// device context: a size-3 font is 16 pixels (advance 8, bold 9, line
// height 18); the view's lines start at (10, 10), wrapped lines are 2
// apart, a paragraph adds 13 below its last line.
#include <memory>
#include <string>
#include <vector>

#include "PageFixture.h"

namespace {

using PageLayoutTest = PageTest;

// Builds small pages, lays them out at a given width and compares the resulting line boxes, run
// formats, tree and caret with worked-out values. The table test runs each PageCase through Build,
// LayOut and Lines; its page text goes straight after the HTML and BODY lines, hence the four
// blanks that make it BODY's content. The other tests look at single effects of the same walk: the
// order of its calls, formats set and put back, and runs joined or empty elements removed. Since
// layout can change the tree, they collect the elements again after LayOut.
struct PageCase {
    const char* why;
    std::string page; // the BODY's content, indented by four blanks
    int width;
    std::vector<CRect> lines;
};

TEST_F(PageLayoutTest, PagesOfParagraphsGiveTheExpectedLineTable)
{
    // Right edges are 10 plus the advances: "the quick" is 9 * 8 = 72, giving 82, and adding "
    // brown" would reach 130, so it wraps. The 20-letter word is 160 wide and runs to 170, past
    // the width of 100. In the row of blanks, one of the three still counts in the first box (10 *
    // 8 = 80, giving 90) and none shifts "bbb". An ideograph is 16 wide, so five reach 90 and the
    // sixth goes to the next line.
    const PageCase cases[] = {
        {"words wrap at the last space that fits; the next paragraph starts 13 lower",
         "    P\n      \"the quick brown fox jumps over the lazy dog\"\n    P\n      \"short\"\n",
         130,
         {{10, 10, 82, 28}, {10, 30, 82, 48}, {10, 50, 90, 68}, {10, 70, 106, 88}, {10, 105, 50, 123}}},
        {"a word longer than the line is placed whole on a line of its own",
         "    P\n      \"a supercalifragilistic b\"\n",
         100,
         {{10, 10, 18, 28}, {10, 30, 170, 48}, {10, 50, 18, 68}}},
        {"spaces at the start of a continuation line are dropped",
         "    P\n      \"aaaaaaaaa   bbb\"\n",
         100,
         {{10, 10, 90, 28}, {10, 30, 34, 48}}},
        {"ideographs wrap between whole characters",
         "    P\n      \"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\"\n",
         100,
         {{10, 10, 90, 28}, {10, 30, 26, 48}}},
        {"a BR ends the line 3 below it; a BR last in its paragraph adds no line",
         "    P\n      \"one\"\n      BR\n      \"two\"\n      BR\n    P\n      \"three\"\n",
         300,
         {{10, 10, 34, 28}, {10, 31, 34, 49}, {10, 66, 50, 84}}},
        {"an empty paragraph is one line 20 high",
         "    P\n    P\n      \"x\"\n",
         300,
         {{10, 10, 10, 30}, {10, 47, 18, 65}}},
    };
    for (const PageCase& c : cases) {
        // Build puts a new document in place of the last one, so no row sees the tree or lines of
        // another.
        Build("HTML\n  BODY\n" + c.page);
        LayOut(c.width);
        EXPECT_EQ(Lines(), c.lines) << c.why;
    }
}

TEST_F(PageLayoutTest, PreformattedLinesKeepTheirBreaksAndTabs)
{
    // Every kind of line end, a tab, and a break at the very end that leaves
    // an empty last line. PRE text is size 2 in the fixed face.
    Build("HTML\n  BODY\n    PRE\n      \"a\\tb\\r\\nc\\n\\rd\\re\\nf\\n\"\n    P\n      \"x\"\n");
    LayOut(400);
    const std::vector<CRect> lines = Lines();
    ASSERT_EQ(lines.size(), 7u);
    CElement* run = Elements(Body())[1];
    ASSERT_TRUE(run->IsTextRun());
    EXPECT_TRUE(run->Format().preformatted);
    // CR LF and LF CR each count as one break, as do a lone CR and a lone LF. The five breaks give
    // "a, tab, b", "c", "d", "e", "f" and an empty line; the "x" paragraph makes the seventh line
    // of the page.
    EXPECT_EQ(run->GetLineCount(), 6);
    // Taking the advance from a line of one character keeps the test free of the fixed face's
    // pixel size. The tab fills columns 1 to 7, so b ends at column 9.
    const int advance = run->GetLineRect(&view, 1, false).Width(); // "c"
    EXPECT_EQ(run->GetLineRect(&view, 0, false).Width(), 9 * advance) << "a, a tab to column 8, b";
    EXPECT_EQ(run->GetLineRect(&view, 5, false).Width(), 0) << "the trailing break gives an empty line";
    for (size_t i = 1; i < 6; ++i)
        EXPECT_GT(lines[i].top, lines[i - 1].top) << i;
    EXPECT_FALSE(Elements(Body())[3]->Format().preformatted) << "the format is put back after PRE";
}

// An element that records the phases it is laid out in.
class PhaseRecorder : public CElement {
public:
    PhaseRecorder(CRazoruDoc* owner, const TagTableEntry& row, std::string name, std::vector<std::string>& log)
        : CElement(owner, row), m_name(std::move(name)), m_log(log)
    {
    }
    CSize Layout(CLayoutContext*, int, int phase, CDeviceContext*, int, int*) override
    {
        // The phase number goes after the name, so an entry such as "b101" tells both who was laid
        // out and when.
        m_log.push_back(m_name + std::to_string(phase));
        return {};
    }

private:
    std::string m_name;
    // Held by reference while the recorders live in the page, which outlives the test's local log,
    // so layout may run only while that log exists.
    std::vector<std::string>& m_log;
};

TEST_F(PageLayoutTest, EachElementIsLaidOutBeforeAndAfterItsChildren)
{
    Build("HTML\n  BODY\n");
    std::vector<std::string> log;
    TagTableEntry row;
    // All the recorders share the DIV row, so they differ only in name and place in the tree.
    app.LookupTag(TAG_DIV, row);
    CPageTree* tree = doc->GetPageTree();
    auto make = [&](const char* name) { return std::make_unique<PhaseRecorder>(doc.get(), row, name, log); };
    CTreeNode* a = tree->AppendChild(Body(), make("a"));
    CTreeNode* b = tree->AppendChild(a, make("b"));
    tree->AppendChild(b, make("c"));
    tree->AppendChild(a, make("d"));
    LayOut(300);
    // 100 comes before the children and 101 after them. c has no children and still gets both, b
    // closes before its sibling d opens, and a closes last.
    EXPECT_EQ(log, (std::vector<std::string>{"a100", "b100", "c100", "c101", "b101", "d100", "d101", "a101"}));
}

TEST_F(PageLayoutTest, FormatElementsSetAndRestoreTheFormatOfTheirRuns)
{
    Build("HTML\n  BODY\n    P\n      \"ab \"\n      B\n        \"cd\"\n        I\n          \"ef\"\n      \" gh\"\n");
    LayOut(400);
    const std::vector<CElement*> e = Elements(Body());
    // P, "ab ", B, "cd", I, "ef" and " gh": seven elements also show that no runs were joined
    // here, which the indexes below rely on.
    ASSERT_EQ(e.size(), 7u);
    struct Expect {
        size_t index;
        bool bold;
        bool italic;
        const char* why;
    };
    const Expect expected[] = {
        {1, false, false, "before B"},
        {3, true, false, "inside B"},
        {5, true, true, "inside B and I"},
        {6, false, false, "after B: restored"},
    };
    for (const Expect& x : expected) {
        EXPECT_EQ(e[x.index]->Format().bold, x.bold) << x.why;
        EXPECT_EQ(e[x.index]->Format().italic, x.italic) << x.why;
    }
    // Bold advances are 9: "ab " 24, "cd" 18, "ef" 18, " gh" 24, one line.
    EXPECT_EQ(Lines(), (std::vector<CRect>{{10, 10, 94, 28}}));
    EXPECT_FALSE(view.CharFormat().bold);
    EXPECT_FALSE(view.CharFormat().italic);
}

TEST_F(PageLayoutTest, SiblingRunsBecomeOneRunAfterAFullLayout)
{
    Build("HTML\n  BODY\n    P\n      \"one \"\n      \"two \"\n      \"three\"\n");
    CElement* third = Elements(Body())[3];
    third->SetCaret(2, 2, 0);
    view.m_caret.m_pCurrentElement = third;
    LayOut(400);
    const std::vector<CElement*> e = Elements(Body());
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1]->GetText(), "one two three");
    EXPECT_EQ(view.m_caret.m_pCurrentElement, e[1]) << "the caret follows its run into the joined one";
    // Offset 2 in "three" becomes 8 + 2, as "one two " before it has 8 characters.
    EXPECT_EQ(e[1]->GetCaretOffset(), 10);
    EXPECT_EQ(Lines(), (std::vector<CRect>{{10, 10, 114, 28}}));
}

TEST_F(PageLayoutTest, EmptyFormatElementsAreRemovedAndTheCaretMovesBack)
{
    Build("HTML\n  BODY\n    P\n      \"keep\"\n      B\n      I\n        \"x\"\n");
    CElement* emptyBold = Elements(Body())[2];
    ASSERT_EQ(emptyBold->GetTagCode(), TAG_B);
    // The caret is put on the element about to be removed; emptyBold must not be used after
    // LayOut.
    view.m_caret.m_pCurrentElement = emptyBold;
    LayOut(400);
    const std::vector<CElement*> e = Elements(Body());
    ASSERT_EQ(e.size(), 4u) << "the empty B went, the I with content stayed";
    EXPECT_EQ(e[2]->GetTagCode(), TAG_I);
    EXPECT_EQ(view.m_caret.m_pCurrentElement, e[1]) << "the caret is on the run before";
}

TEST_F(PageLayoutTest, APageWithoutContentLaysOutNothing)
{
    Build("HTML\n");
    view.SetDisplayedRoot(doc->GetPageTree()->GetRoot()->GetFirstChild());
    // HTML has nothing below it in this description, so the walk must end without adding a line
    // record.
    LayOut(300);
    EXPECT_EQ(view.GetLineCount(), 0);
}

} // namespace

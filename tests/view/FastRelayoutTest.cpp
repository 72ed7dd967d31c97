// The line relayout of typing: a character that lands in a line that still
// fits settles that line alone (no page layout), draws it into the window's
// canvas and copies it to the screen, and leaves what a whole layout would;
// what the line cannot settle alone answers 1 and changes nothing.
#include "RelayoutFixture.h"

namespace {

// A window link with a recording canvas.
class CCanvasLink : public CViewWindowLink {
public:
    void RequestRepaint(const CRect& pageArea) override { repaints.push_back(pageArea); }
    CDeviceContext* GetCanvas() override { return &canvas; }
    void CopyCanvasToScreen(const CRect& pageArea) override { copies.push_back(pageArea); }
    CFixedMetricsDC canvas;
    std::vector<CRect> repaints;
    std::vector<CRect> copies;
};

class FastRelayoutTest : public RelayoutTest {
protected:
    FastRelayoutTest()
    {
        view.m_screen.m_pWindowLink = &link;
        view.SetMeasuringDC(&dc);
    }
    ~FastRelayoutTest() override { view.m_screen.m_pWindowLink = nullptr; }

    CElement* RunStartingWith(const std::string& prefix) { return ::RunStartingWith(*doc, prefix); }
    // Puts typed (UTF-8) into run at offset, as typing does, and answers the
    // line relayout's result.
    int Type(CElement* run, size_t offset, const std::string& typed, bool preformatted)
    {
        std::string text = run->GetText();
        text.insert(offset, typed);
        run->SetText(text);
        const int caret = static_cast<int>(offset + typed.size());
        run->SetCaret(caret, caret, run->GetCaretLine());
        return preformatted ? view.Typing().FastRelayoutPreLine(run) : view.Typing().FastRelayoutTextLine(run, caret, 0);
    }

    CCanvasLink link;
};

TEST_F(FastRelayoutTest, ALineThatStillFitsIsSettledAloneAsAWholeLayoutWould)
{
    struct Case {
        const char* name;
        const char* runStart;
        size_t offset;
        const char* typed;
        bool preformatted;
    };
    const Case cases[] = {
        {"preformatted line", "line one", 4, "x", true},
        {"preformatted second line", "line one", 13, "yz", true},
        {"a letter inside a word", "Paragraph 14 has", 3, "a", false},
        {"a letter before bold and a link on the line", "Paragraph 14 has", 12, "5", false},
        {"inside the bold word", "bold", 2, "o", false},
        {"a two-byte letter", "Paragraph 14 has", 5, "\xC3\xA9", false},
        {"a three-byte letter", "Paragraph 14 has", 5, "\xE6\x97\xA5", false},
        {"a letter after a blank of the piece", "Paragraph 14 has", 13, "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(LongPage());
        CElement* run = RunStartingWith(c.runStart);
        ASSERT_NE(run, nullptr);
        const int layouts = view.m_pass.m_nPageLayouts;
        link.canvas.ClearRecords();
        link.copies.clear();
        ASSERT_EQ(Type(run, c.offset, c.typed, c.preformatted), 0);
        EXPECT_EQ(view.m_pass.m_nPageLayouts, layouts) << "no page layout";
        EXPECT_FALSE(view.m_pass.m_needsLayout);
        ASSERT_EQ(link.copies.size(), 1u) << "the line is copied to the screen";
        // The line was drawn into the canvas, within the copied area.
        bool drawn = false;
        for (const DrawRecord& r : link.canvas.GetRecords())
            if (r.kind == DrawKind::Text && r.text.find(c.typed) != std::string::npos) {
                drawn = true;
                EXPECT_TRUE(CRect().IntersectRect(r.rect, link.copies[0]));
            }
        EXPECT_TRUE(drawn);
        ExpectSame(Dump(), WholeLayoutDump());
    }
}

TEST_F(FastRelayoutTest, WhatTheLineCannotSettleAloneFallsBackUnchanged)
{
    constexpr size_t kFirstPieceEnd = 1000;
    const std::string page = "<p>Plain words <sub>low</sub> here</p><p>Wide " + std::string(62, 'w') +
                             " words</p><table><tr><td>cell text</td></tr></table>"
                             "<p>A paragraph long enough to wrap onto a second line of its own, surely, as it goes on "
                             "and on.</p>";
    struct Case {
        const char* name;
        const char* runStart;
        size_t offset;
        const char* typed;
    };
    const Case cases[] = {
        {"subscript", "low", 1, "x"},
        {"a neighbour in subscript on the line", "Plain", 2, "x"},
        {"the first blank of the piece", "Plain", 3, " "},
        {"a line that no longer fits", "Wide", 6, "wwwwwwww"},
        {"a table cell", "cell", 2, "x"},
        {"the end of a piece that goes on below", "A paragraph", kFirstPieceEnd, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(page);
        CElement* run = RunStartingWith(c.runStart);
        ASSERT_NE(run, nullptr);
        const std::vector<std::string> before = Dump(false);
        link.copies.clear();
        size_t offset = c.offset;
        if (offset == kFirstPieceEnd) {
            ASSERT_GT(run->GetLineCount(), 1);
            const CElement::RunPiece& first = std::as_const(*run).Marks()->paintKeys->pieces[0];
            offset = first.offset + first.length;
        }
        EXPECT_EQ(Type(run, offset, c.typed, false), 1);
        EXPECT_TRUE(link.copies.empty());
        ExpectSame(Dump(false), before);
    }

    // Overwriting keeps the text's length: the line is laid out with the page.
    Load(page);
    CElement* run = RunStartingWith("Plain");
    std::string text = run->GetText();
    text[1] = 'X';
    run->SetText(text);
    EXPECT_EQ(view.Typing().FastRelayoutTextLine(run, 2, 0), 1) << "overwrite";

    // A layout that is due comes first.
    Load(page);
    run = RunStartingWith("Plain");
    view.m_pass.m_needsLayout = true;
    EXPECT_EQ(Type(run, 2, "x", false), 1) << "layout due";
}

TEST_F(FastRelayoutTest, ARunOfLettersAndBlanksTypedKeyByKeyEndsAsAWholeLayout)
{
    // Each key as the typing code drives it: the line relayout, or, when it
    // answers 1, the layout from the changed block.
    Load(LongPage());
    CElement* run = RunStartingWith("Paragraph 14 has");
    size_t offset = 9;
    int alone = 0;
    for (char ch : std::string("lorem ipsum dolor sit amet, consectetur adipiscing elit sed do")) {
        if (Type(run, offset++, std::string(1, ch), false) == 0) {
            ++alone;
            continue;
        }
        view.InvalidateElement(run, true, false, false);
        LayOut();
        EXPECT_TRUE(view.m_partial.lastWasPartial);
    }
    EXPECT_GT(alone, 0);
    ExpectSame(Dump(), WholeLayoutDump());
}

TEST_F(FastRelayoutTest, TypedTextThenAPartialLayoutStillMatchesAWholeOne)
{
    // The line relayout keeps the block's saved mark, so a later change
    // elsewhere stops at that block again.
    Load(LongPage());
    ASSERT_EQ(Type(RunStartingWith("Paragraph 20 has"), 3, "abc", false), 0);
    CElement* other = RunStartingWith("Paragraph 19 has");
    other->SetText(other->GetText() + " and words enough to wrap onto a new line of the paragraph");
    view.InvalidateElement(other, true, false, false);
    LayOut();
    EXPECT_TRUE(view.m_partial.lastWasPartial);
    EXPECT_EQ(view.m_partial.blocksLaidOut, 1);
    ExpectSame(Dump(), WholeLayoutDump());
}

} // namespace

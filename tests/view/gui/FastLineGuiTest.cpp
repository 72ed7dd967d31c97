// The line relayout of typing in a real window: a character typed into a
// preformatted line that still fits lays nothing out and leaves the
// off-screen bitmap as a whole layout and paint leave it; a resize makes
// the canvas again at the new size. A page laid out as far as the window
// shows paints what a whole layout paints, and the window's idle work lays
// out the rest.
#include "../RelayoutFixture.h"
#include "ViewWindowFixture.h"

namespace {

class FastLineGuiTest : public ViewWindowTest {
protected:
    void Load(const std::string& body)
    {
        doc = ReadShownPage(view, body);
        ASSERT_NE(doc, nullptr);
        window->PaintOffscreen();
    }
    CElement* RunStartingWith(const std::string& prefix) { return ::RunStartingWith(*doc, prefix); }
    // Types ch into run at offset as typing does and runs the line relayout.
    int TypeInPre(CElement* run, size_t offset, char ch)
    {
        std::string text = run->GetText();
        text.insert(offset, 1, ch);
        run->SetText(text);
        run->SetCaret(static_cast<int>(offset) + 1, static_cast<int>(offset) + 1, 0);
        view.SetCurrentElement(run, false);
        return view.Typing().FastRelayoutPreLine(run);
    }
    // The client area of the bitmap after a whole layout and paint.
    wxImage WholeRepaint()
    {
        view.m_partial.Invalidate();
        view.m_pass.m_needsLayout = true;
        window->PaintOffscreen();
        return Client(Snapshot());
    }
    wxImage Client(const wxImage& image) const
    {
        const wxSize client = window->GetClientSize();
        return image.GetSubImage(wxRect(0, 0, client.x, client.y));
    }
};

TEST_F(FastLineGuiTest, TypingInAPreLineThatFitsPaintsWhatAWholeLayoutPaints)
{
    Load("<p>Above the preformatted text.</p><pre>first line\n\tsecond line</pre><p>Below it.</p>");
    CElement* run = RunStartingWith("first");
    ASSERT_NE(run, nullptr);
    for (size_t offset : {5u, 6u, 13u}) {
        SCOPED_TRACE(offset);
        const int layouts = view.m_pass.m_nPageLayouts;
        const int paints = window->GetPaintCount();
        ASSERT_EQ(TypeInPre(run, offset, 'x'), 0);
        EXPECT_EQ(view.m_pass.m_nPageLayouts, layouts) << "no layout";
        EXPECT_EQ(window->GetPaintCount(), paints) << "no paint of the damage";
        const wxImage typed = Client(Snapshot());
        EXPECT_TRUE(SameBytes(typed, WholeRepaint()));
    }
}

TEST_F(FastLineGuiTest, AResizeMakesTheCanvasAgain)
{
    Load("<pre>some text</pre>");
    CElement* run = RunStartingWith("some");
    ASSERT_EQ(TypeInPre(run, 4, 'y'), 0);
    const int made = window->GetCanvasCreations();
    window->SetSize(0, 0, 340, 220);
    window->PaintOffscreen();
    EXPECT_EQ(window->GetCanvasCreations(), made + 1);
    ASSERT_EQ(TypeInPre(run, 2, 'z'), 0);
    const wxSize client = window->GetClientSize();
    EXPECT_EQ(window->GetOffscreenBitmap().GetWidth(), client.x + 30);
    EXPECT_EQ(window->GetOffscreenBitmap().GetHeight(), client.y + 30);
    const wxImage typed = Client(Snapshot());
    EXPECT_TRUE(SameBytes(typed, WholeRepaint()));
}

TEST_F(FastLineGuiTest, APageLaidOutAsFarAsItShowsIsFinishedByIdleWork)
{
    doc = ReadShownPage(view, LongPage() + LongPage());
    ASSERT_NE(doc, nullptr);
    view.m_partial.layOutShownFirst = true;
    window->PaintOffscreen();
    ASSERT_TRUE(view.m_partial.unfinished) << "the first layout stops below the client area";
    const wxImage first = Client(Snapshot());
    wxIdleEvent idle;
    window->ProcessWindowEvent(idle);
    EXPECT_FALSE(view.m_partial.unfinished) << "idle work lays out the rest";
    window->PaintOffscreen();
    const wxImage finished = Client(Snapshot());
    const wxSize range = window->GetVirtualSize();
    const int bottom = view.m_lineTable.m_pageBottom;
    EXPECT_TRUE(SameBytes(first, WholeRepaint())) << "the first paint shows what a whole layout shows";
    EXPECT_TRUE(SameBytes(finished, Client(Snapshot())));
    EXPECT_EQ(range, window->GetVirtualSize()) << "the scroll range of the whole page";
    EXPECT_EQ(bottom, view.m_lineTable.m_pageBottom);
}

} // namespace

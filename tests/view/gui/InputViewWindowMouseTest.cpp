// What the view asks of its window for the mouse: pointer shapes for its
// cursor kinds, the link tip, a capture that survives repeated calls, the
// clock; and mouse events reaching the view as page points.
#include <wx/tooltip.h>

#include <cstdlib>

#include "PageWindowFixture.h"

namespace {

class PageWindowMouseTest : public PageWindowTest {
protected:
    void Mouse(wxEventType type, int x, int y, bool left)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetLeftDown(left);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Click(int x, int y)
    {
        Mouse(wxEVT_LEFT_DOWN, x, y, true);
        Mouse(wxEVT_LEFT_UP, x, y, false);
    }
};

TEST_F(PageWindowMouseTest, EveryCursorKindHasItsPointer)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    for (int kind = 16; kind >= 0; --kind) {
        window->SetCursorKind(kind);
        EXPECT_EQ(window->GetCursor().IsOk(), kind != 0) << "kind " << kind << " (0: the window's own arrow)";
    }
}

TEST_F(PageWindowMouseTest, TheLinkTipIsTheWindowsToolTip)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    window->ShowLinkTip("Use Ctrl+Click to follow a hyperlink");
    EXPECT_EQ(window->GetToolTipText(), "Use Ctrl+Click to follow a hyperlink");
    window->ShowLinkTip("");
    EXPECT_EQ(window->GetToolTip(), nullptr) << "an empty text hides it";
}

TEST_F(PageWindowMouseTest, CaptureAndReleaseMayBeAskedTwice)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    parent->Raise();
    window->CaptureMouse();
    window->CaptureMouse();
    EXPECT_TRUE(window->HasCapture());
    window->ReleaseMouse();
    EXPECT_FALSE(window->HasCapture());
    window->ReleaseMouse();
    EXPECT_FALSE(window->HasCapture());
    const long long before = window->NowMs();
    wxMilliSleep(20);
    EXPECT_GE(window->NowMs() - before, 20) << "a clock in milliseconds";
    EXPECT_GT(window->DoubleClickMs(), 0);
}

TEST_F(PageWindowMouseTest, AClickPlacesTheCaretAtThePagePointUnderIt)
{
    std::string page = "<html><body>";
    for (int i = 0; i < 40; ++i)
        page += "<p>Paragraph " + std::to_string(i) + "</p>";
    ASSERT_NO_FATAL_FAILURE(OpenPage("long.htm", page + "</body></html>"));
    // Scrolled down, a click near the client area's top lands on a
    // paragraph far below the page's first.
    window->Scroll(0, 300);
    const CPoint origin = window->GetPageOrigin();
    ASSERT_GT(origin.y, 200);
    Click(5, 5);
    ASSERT_NE(view->GetCurrentElement(), nullptr);
    EXPECT_NE(view->GetCurrentElement()->GetText(), "Paragraph 0");
    EXPECT_EQ(window->PagePointAt(5, 5), CPoint(origin.x + 5, origin.y + 5));
    const int caretY = view->m_caret.m_caretY;
    EXPECT_GE(caretY, origin.y - 20);
    EXPECT_LE(caretY, origin.y + 25) << "the caret went to the line under the click";
}

} // namespace

// The mouse on pages opened as a window shows them (fixed metrics: 8
// pixels a character, lines from x 10, the first line's top at y 10, 18
// high), driven as a window drives the view: page points, key-state
// flags, and a clock and timers the test moves.
#include "EditingSession.h"

namespace {

using editing::EditingSession;

std::string Page(const std::string& body)
{
    return "<html><head><title>t</title></head><body>" + body + "</body></html>";
}

constexpr int kLeft = CInputView::MOUSE_LEFT;
constexpr int kShift = CInputView::MOUSE_SHIFT;
constexpr int kCtrl = CInputView::MOUSE_CTRL;

// The x of the boundary before character n of a line from x 10.
constexpr int Edge(int n)
{
    return 10 + 8 * n;
}
// A y on the first line.
constexpr int kFirstLineY = 15;

// A page in a view, driven by the window's mouse events; after each one
// the page is laid out when the view asked for it, as the window's paint
// does.
class MouseSession : public EditingSession {
public:
    bool OpenBody(const std::string& body, int width = 800) { return Open(Page(body), width); }
    void Down(CPoint p, int flags = 0)
    {
        view.Mouse().OnLButtonDown(flags | kLeft, p);
        Settle();
    }
    void Up(CPoint p, int flags = 0)
    {
        view.Mouse().OnLButtonUp(flags, p);
        Settle();
    }
    void Move(CPoint p, int flags = 0)
    {
        view.Mouse().OnMouseMove(flags, p);
        Settle();
    }
    void Click(CPoint p, int flags = 0)
    {
        Down(p, flags);
        Up(p, flags);
    }
    // A click, then the second press as a double click (sent as a press
    // too when secondPress) and its release.
    void DoubleClick(CPoint p, bool secondPress = false)
    {
        Click(p);
        if (secondPress)
            view.Mouse().OnLButtonDown(kLeft, p);
        view.Mouse().OnLButtonDblClk(kLeft, p);
        Settle();
        Up(p);
    }
};

TEST(Mouse, AClickPutsTheCaretAtTheNearerEdgeOfTheCharacter)
{
    struct Case {
        const char* why;
        const char* body;
        int x;
        const char* caret;
    } cases[] = {
        {"left part of c", "<p>abcdef</p>", Edge(2) + 1, "#text \"abcdef\" offset 2"},
        {"right half of c", "<p>abcdef</p>", Edge(2) + 5, "#text \"abcdef\" offset 3"},
        {"the middle goes after it", "<p>abcdef</p>", Edge(2) + 4, "#text \"abcdef\" offset 3"},
        {"left part of the first character", "<p>abcdef</p>", Edge(0) + 3, "#text \"abcdef\" offset 0"},
        {"right of the line's end", "<p>abcdef</p>", Edge(20), "#text \"abcdef\" offset 6"},
        {"right half of a two-byte character", "<p>caf\xC3\xA9 au</p>", Edge(3) + 6,
         "#text \"caf\xC3\xA9 au\" offset 5"},
        {"left part of it", "<p>caf\xC3\xA9 au</p>", Edge(3) + 2, "#text \"caf\xC3\xA9 au\" offset 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MouseSession session;
        ASSERT_TRUE(session.OpenBody(c.body)) << session.error;
        session.Click(CPoint(c.x, kFirstLineY));
        EXPECT_EQ(session.CaretDescription(), c.caret);
        EXPECT_EQ(session.SelectedText(), "");
    }
}

TEST(Mouse, AClickPutsTheCaretOnTheScreenWhereTheCharacterEdgeIs)
{
    MouseSession s;
    ASSERT_TRUE(s.OpenBody("<p>abcdef</p><p>ghi</p>")) << s.error;
    s.Click(CPoint(Edge(4) + 6, kFirstLineY));
    EXPECT_EQ(s.CaretDescription(), "#text \"abcdef\" offset 5");
    EXPECT_EQ(s.view.m_caret.m_caretX, Edge(5));
    EXPECT_EQ(s.host.position, CPoint(Edge(5), 10));
    // A click left where the press was clears a selection made before.
    s.Down(CPoint(Edge(0) + 1, kFirstLineY));
    s.Move(CPoint(Edge(3), kFirstLineY), kLeft);
    s.Up(CPoint(Edge(3), kFirstLineY));
    ASSERT_EQ(s.SelectedText(), "abc");
    s.Click(CPoint(Edge(1), kFirstLineY + 40));
    EXPECT_EQ(s.SelectedText(), "");
    EXPECT_EQ(s.CaretDescription(), "#text \"ghi\" offset 1");
}

TEST(Mouse, AReleaseFivePixelsFromThePressIsAClickAndSixADrag)
{
    struct Case {
        int dx;
        const char* selected;
        const char* caret;
    } cases[] = {
        {5, "", "#text \"abcdef\" offset 3"},
        {6, "c", nullptr},
        {-5, "", "#text \"abcdef\" offset 1"},
        {-6, "b", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        MouseSession session;
        ASSERT_TRUE(session.OpenBody("<p>abcdef</p>")) << session.error;
        const CPoint press(Edge(2), kFirstLineY);
        const CPoint release(Edge(2) + c.dx, kFirstLineY);
        session.Down(press);
        session.Move(release, kLeft);
        session.Up(release);
        EXPECT_EQ(session.SelectedText(), c.selected);
        if (c.caret) {
            EXPECT_EQ(session.CaretDescription(), c.caret);
        }
    }
}

TEST(Mouse, ShiftClicksSelectFromTheCaretAndKeepTheirAnchor)
{
    MouseSession s;
    ASSERT_TRUE(s.OpenBody("<p>ab\xE2\x80\xB8" "cdef</p><p>ghij</p>")) << s.error;
    s.Click(CPoint(Edge(5), kFirstLineY), kShift);
    EXPECT_EQ(s.SelectedText(), "cde");
    // The anchor stays where the caret was.
    s.Click(CPoint(Edge(1), kFirstLineY), kShift);
    EXPECT_EQ(s.SelectedText(), "b");
    // A click without Shift drops the selection and sets a new anchor.
    s.Click(CPoint(Edge(4), kFirstLineY));
    EXPECT_EQ(s.SelectedText(), "");
    s.Click(CPoint(Edge(2), kFirstLineY + 40), kShift);
    EXPECT_EQ(s.SelectedText(), "ef|<P>|gh");
}

TEST(Mouse, ADoubleClickSelectsTheWordUnderIt)
{
    struct Case {
        const char* body;
        int x;
        const char* selected;
    } cases[] = {
        {"<p>one two three</p>", Edge(5), "two"},
        {"<p>one two three</p>", Edge(10), "three"},
        {"<p>one two three</p>", Edge(0) + 2, "one"},
        {"<p>un caf\xC3\xA9 noir</p>", Edge(4), "caf\xC3\xA9"},
    };
    // Some toolkits send the second press before the double click.
    for (const bool secondPress : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.selected) + (secondPress ? ", second press sent" : ""));
            MouseSession session;
            ASSERT_TRUE(session.OpenBody(c.body)) << session.error;
            session.DoubleClick(CPoint(c.x, kFirstLineY), secondPress);
            EXPECT_EQ(session.SelectedText(), c.selected);
        }
    }
}

// Double-click time 500 ms: a press within half of it is the third click.
TEST(Mouse, AThirdClickSoonAfterADoubleClickSelectsTheParagraph)
{
    struct Case {
        int afterMs;
        const char* selected;
    } cases[] = {
        {100, "one two three"},
        {249, "one two three"},
        {250, ""},
        {300, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterMs);
        MouseSession session;
        ASSERT_TRUE(session.OpenBody("<p>one two three</p><p>four</p>")) << session.error;
        const CPoint onTwo(Edge(5), kFirstLineY);
        const CPoint onOne(Edge(1), kFirstLineY);
        session.DoubleClick(onTwo);
        ASSERT_EQ(session.SelectedText(), "two");
        session.window.now += c.afterMs;
        session.Click(onOne);
        EXPECT_EQ(session.SelectedText(), c.selected);
    }
}

TEST(Mouse, APressInTheSelectionBecomesADragWhenHeldAndAClickWhenNot)
{
    struct Case {
        int heldMs;
        bool drags;
        const char* selectedAfter;
    } cases[] = {
        {150, false, ""},
        {199, false, ""},
        {200, true, "cde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldMs);
        MouseSession session;
        ASSERT_TRUE(session.OpenBody("<p>ab\xE2\x80\xB9" "cde\xE2\x80\xBA" "f</p>")) << session.error;
        ASSERT_EQ(session.SelectedText(), "cde");
        const CPoint inside(Edge(3) + 2, kFirstLineY);
        session.Down(inside);
        EXPECT_EQ(session.window.timers, (std::map<int, int>{{CViewMouse::kDragTimerId, 200}}));
        session.window.now += c.heldMs;
        if (c.heldMs >= 200)
            session.view.OnTimer(CViewMouse::kDragTimerId);
        session.Up(inside);
        EXPECT_TRUE(session.window.timers.empty());
        EXPECT_EQ(session.window.drags.size(), c.drags ? 1u : 0u);
        EXPECT_EQ(session.SelectedText(), c.selectedAfter);
        if (!c.drags) {
            EXPECT_EQ(session.CaretDescription(), "#text \"abcdef\" offset 3");
        }
    }
}

TEST(Mouse, APressOutsideTheSelectionOrWithCtrlStartsNoDragTimer)
{
    struct Case {
        const char* why;
        int x;
        int flags;
    } cases[] = {
        {"before the selection", Edge(1), 0},
        {"after it", Edge(5) + 4, 0},
        {"inside it with Ctrl", Edge(3) + 2, kCtrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MouseSession session;
        ASSERT_TRUE(session.OpenBody("<p>ab\xE2\x80\xB9" "cde\xE2\x80\xBA" "f</p>")) << session.error;
        session.Down(CPoint(c.x, kFirstLineY), c.flags);
        EXPECT_TRUE(session.window.timers.empty());
        EXPECT_FALSE(session.view.Mouse().State().m_dragPending);
    }
}

TEST(Mouse, DraggingNearAnEdgeScrollsByEightyWithinTheRange)
{
    std::string body;
    for (int i = 0; i < 60; ++i)
        body += "<p>line " + std::to_string(i) + "</p>";
    MouseSession s;
    ASSERT_TRUE(s.OpenBody(body)) << s.error;
    const int limit = s.window.state.limit.y;
    ASSERT_GT(limit, 200);
    const int bottom = EditingSession::kClientHeight;
    s.Down(CPoint(Edge(1), kFirstLineY));
    struct Step {
        int clientY; // the pointer's y in the client area
        int startAt; // the scroll position before the move (-1: as it is)
        int expected;
    } steps[] = {
        {bottom - 10, -1, 80},
        {bottom - 10, -1, 160},
        {bottom - 30, -1, 240},
        {bottom - 31, -1, 240},
        {bottom + 40, -1, 320}, // below the window, the mouse captured
        {bottom - 10, limit - 30, limit},
        {bottom - 10, -1, limit},
        {10, -1, limit - 80},
        {29, -1, limit - 160},
        {30, -1, limit - 160},
        {10, 50, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.clientY);
        if (step.startAt >= 0)
            s.window.state.position.y = step.startAt;
        const int origin = s.window.state.position.y;
        s.Move(CPoint(Edge(2), origin + step.clientY), kLeft);
        EXPECT_EQ(s.window.state.position.y, step.expected);
    }
    // With the button up the pointer scrolls nothing.
    s.Up(CPoint(Edge(2), s.window.state.position.y + bottom - 10));
    const int rest = s.window.state.position.y;
    s.Move(CPoint(Edge(2), rest + bottom - 10), 0);
    EXPECT_EQ(s.window.state.position.y, rest);
}

TEST(Mouse, AClickInTheLeftMarginSelectsTheVisualLine)
{
    // 19 characters to a line: the paragraph wraps after "fox".
    MouseSession s;
    ASSERT_TRUE(s.OpenBody("<p>the quick brown fox jumps over</p><p>end</p>", 10 + 20 * 8 + 10 + 16)) << s.error;
    const CElement* run = s.Run("the quick brown fox jumps over");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->GetLineCount(), 2);
    const CRect second = run->GetLineRect(&s.view, 1, false);
    s.Click(CPoint(4, second.top + 4));
    EXPECT_EQ(s.SelectedText(), "jumps over");
    s.Click(CPoint(4, kFirstLineY));
    EXPECT_EQ(s.SelectedText(), "the quick brown fox");
    // A click beside the text drops it again.
    s.Click(CPoint(Edge(2), kFirstLineY));
    EXPECT_EQ(s.SelectedText(), "");
}

TEST(Mouse, ThePointerShowsWhatLiesUnderIt)
{
    MouseSession s;
    ASSERT_TRUE(s.OpenBody("<p>plain <a href=\"x.html\">link</a></p>")) << s.error;
    struct Case {
        const char* why;
        CPoint point;
        int flags;
        int kind;
    } cases[] = {
        {"text", {Edge(2), kFirstLineY}, 0, CViewMouse::CURSOR_TEXT},
        {"the left margin", {4, kFirstLineY}, 0, CViewMouse::CURSOR_MARGIN},
        {"nothing right of the line", {Edge(30), kFirstLineY}, 0, CViewMouse::CURSOR_ARROW},
        {"a link's text", {Edge(7), kFirstLineY}, 0, CViewMouse::CURSOR_TEXT},
        {"a link with Ctrl held", {Edge(7), kFirstLineY}, kCtrl, CViewMouse::CURSOR_LINK},
        {"plain text with Ctrl held", {Edge(2), kFirstLineY}, kCtrl, CViewMouse::CURSOR_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        s.Move(c.point, c.flags);
        EXPECT_EQ(s.view.Mouse().State().m_cursorKind, c.kind);
        ASSERT_FALSE(s.window.cursorKinds.empty());
        EXPECT_EQ(s.window.cursorKinds.back(), c.kind);
    }
    // Ctrl+click over the link follows it and leaves the caret alone.
    const std::string caret = s.CaretDescription();
    s.Move(CPoint(Edge(7), kFirstLineY), kCtrl);
    s.Click(CPoint(Edge(7), kFirstLineY), kCtrl);
    EXPECT_EQ(s.window.commands.back(), CViewMouse::kCmdFollowLink);
    EXPECT_EQ(s.CaretDescription(), caret);
}

TEST(Mouse, HoveringALinkShowsHowToFollowIt)
{
    MouseSession s;
    ASSERT_TRUE(s.OpenBody("<p>plain <a href=\"x.html\">link</a></p>")) << s.error;
    s.Move(CPoint(Edge(7), kFirstLineY));
    s.Move(CPoint(Edge(8), kFirstLineY));
    s.Move(CPoint(Edge(2), kFirstLineY));
    EXPECT_EQ(s.window.tips, (std::vector<std::string>{"Use Ctrl+Click to follow a hyperlink", ""}));
    // The status text follows the hovered element.
    EXPECT_EQ(s.view.m_caret.m_pStatusElement, s.Run("plain "));
}

} // namespace

// Every mouse handler leaves the keys its event came with in the view, so
// that the hit tests read Ctrl as it was at that event, not as it is now.
TEST(Mouse, EachMouseEventLeavesItsKeysForTheHitTests)
{
    MouseSession s;
    ASSERT_TRUE(s.OpenBody("<p>abcdef</p>")) << s.error;
    const CPoint p(Edge(2), kFirstLineY);
    struct Case {
        const char* handler;
        void (*send)(CInputView& view, int flags, CPoint point);
    };
    const Case cases[] = {
        {"press", [](CInputView& v, int f, CPoint pt) { v.Mouse().OnLButtonDown(f | kLeft, pt); }},
        {"move", [](CInputView& v, int f, CPoint pt) { v.Mouse().OnMouseMove(f, pt); }},
        {"release", [](CInputView& v, int f, CPoint pt) { v.Mouse().OnLButtonUp(f, pt); }},
        {"double click", [](CInputView& v, int f, CPoint pt) { v.Mouse().OnLButtonDblClk(f | kLeft, pt); }},
        {"right press", [](CInputView& v, int f, CPoint pt) { v.Mouse().OnRButtonDown(f, pt); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        c.send(s.view, kCtrl, p);
        EXPECT_TRUE(s.view.Mouse().State().m_keyFlags & kCtrl);
        s.Settle();
        c.send(s.view, kShift, p);
        EXPECT_FALSE(s.view.Mouse().State().m_keyFlags & kCtrl) << "the next event without Ctrl";
        EXPECT_TRUE(s.view.Mouse().State().m_keyFlags & kShift);
        s.Settle();
    }
}

// The keys of a page's window, pressed as the toolkit delivers them (a
// key-down, then a character when the key-down was passed on, then a
// key-up): they reach the view's handlers with Shift and Ctrl, each typed
// character arrives once, the window never scrolls on its own, the insert
// pane follows the Insert key, and a queued key comes after the event.
#include <wx/statusbr.h>

#include "PageWindowFixture.h"

namespace {

class PageWindowKeysTest : public PageWindowTest {
protected:
    wxString InsertPane() const
    {
        Idle();
        return parent->GetStatusBar()->GetStatusText(3);
    }
};

} // namespace

TEST_F(PageWindowKeysTest, InsertTwiceShowsOvrThenIns)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    EXPECT_EQ(InsertPane(), "INS");
    Press(WXK_INSERT);
    EXPECT_EQ(InsertPane(), "OVR");
    EXPECT_FALSE(CViewTyping::IsInsertMode());
    Press(WXK_INSERT);
    EXPECT_EQ(InsertPane(), "INS");
    EXPECT_TRUE(CViewTyping::IsInsertMode());
}

TEST_F(PageWindowKeysTest, TypedCharactersReachThePageOnceEach)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    Type(U"Hi caf\u00E9 \u65E5");
    // The writer names é by its entity; the page names no encoding, so 日
    // goes by number.
    EXPECT_NE(Body().find("Hi caf&eacute; &#26085;First line."), std::string::npos) << Body();
    // Ctrl+B's character is no text; Delete types no character of its own.
    Press('B', 2, wxMOD_CONTROL);
    Press(WXK_DELETE, WXK_DELETE);
    EXPECT_NE(Body().find("Hi caf&eacute; &#26085;irst line."), std::string::npos)
        << "Delete removed one character and typed none: " << Body();
    // Backspace deletes on its key-down; its character only marks the page.
    Press(WXK_BACK, 8);
    EXPECT_NE(Body().find("Hi caf&eacute; irst line."), std::string::npos) << Body();
    // Enter acts on its key-down and breaks the paragraph with its character.
    EXPECT_TRUE(Press(WXK_RETURN, 13)) << "the key-down goes on to make the character";
    EXPECT_NE(Body().find("Hi caf&eacute; </p>"), std::string::npos) << Body();
    EXPECT_NE(Body().find("<p>irst line.</p>"), std::string::npos) << Body();
}

TEST_F(PageWindowKeysTest, ShiftAndCtrlReachTheViewWithTheKey)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    // Shift+Space types a no-break space.
    Press(WXK_SPACE, ' ', wxMOD_SHIFT);
    const std::string body = Body();
    EXPECT_TRUE(body.find("&nbsp;First") != std::string::npos || body.find("\u00A0First") != std::string::npos)
        << body;
    // Shift+End selects to the end of the line.
    Press(WXK_END, WXK_NONE, wxMOD_SHIFT);
    EXPECT_TRUE(view->GetCurrentElement()->IsSelected());
}

TEST_F(PageWindowKeysTest, MovementKeysMoveTheCaretAndNeverScrollTheWindowAsWell)
{
    std::string page = "<html><body>";
    for (int i = 0; i < 60; ++i)
        page += "<p>Paragraph " + std::to_string(i) + "</p>";
    ASSERT_NO_FATAL_FAILURE(OpenPage("long.htm", page + "</body></html>"));
    const CElement* first = view->GetCurrentElement();

    // The toolkit's character events of keys without a character: the
    // window's own keyboard scrolling would move the page under the caret.
    for (int key : {WXK_DOWN, WXK_PAGEDOWN, WXK_END, WXK_RIGHT}) {
        wxKeyEvent character = MakeKeyEvent(window, wxEVT_CHAR, key, WXK_NONE, 0);
        window->GetEventHandler()->ProcessEvent(character);
        int x = -1;
        int y = -1;
        window->GetViewStart(&x, &y);
        EXPECT_EQ(y, 0) << "key " << key;
        EXPECT_EQ(x, 0) << "key " << key;
    }
    Press(WXK_DOWN);
    EXPECT_NE(view->GetCurrentElement(), first) << "Down moved the caret";
}

TEST_F(PageWindowKeysTest, KeyDownsThatTypeOrThatTheViewDoesNotKnowGoOnToTheToolkit)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    struct Row {
        int key;
        int unicode;
        bool passedOn;
        const char* why;
    };
    const Row rows[] = {
        {WXK_DOWN, WXK_NONE, false, "the view moves and scrolls; the scrolled window must not as well"},
        {WXK_END, WXK_NONE, false, "a line key likewise"},
        {WXK_PAGEDOWN, WXK_NONE, false, "a page key likewise"},
        {WXK_DELETE, WXK_DELETE, false, "Delete deletes on its key-down and types nothing"},
        {'A', 'A', true, "a letter makes its character event"},
        {WXK_RETURN, 13, true, "Enter's character breaks the paragraph"},
        {WXK_NONE, 0xE9, true, "a key the toolkit has no code for types its character"},
        {WXK_F5, WXK_NONE, true, "a key the view does not know goes on to the menus"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Press(row.key, row.unicode), row.passedOn) << row.why;
}

TEST_F(PageWindowKeysTest, AQueuedKeyComesAfterTheEventBeingHandled)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    CElement* first = view->GetCurrentElement();
    window->PostKey(CInputView::KEY_DOWN);
    EXPECT_EQ(view->GetCurrentElement(), first) << "not yet";
    wxTheApp->ProcessPendingEvents();
    ASSERT_NE(view->GetCurrentElement(), nullptr);
    EXPECT_EQ(view->GetCurrentElement()->GetText(), "Second line.");
}

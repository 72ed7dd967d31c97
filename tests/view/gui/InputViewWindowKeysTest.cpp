// The keys of a page's window, pressed as the toolkit delivers them (a
// key-down, then a character when the key-down was passed on, then a
// key-up): the window never scrolls on its own, and only key-downs that
// type a character or that the view does not know go on.
#include "../../shell/gui/PageFrameFixture.h"
#include "KeyPress.h"
#include "model/Element.h"
#include "view/InputView.h"

namespace {

class PageWindowKeysTest : public PageFrameTest {
protected:
    // Opens a page laid out in a small window, the caret at the start of
    // its first text.
    void OpenPage(const char* name, const std::string& html)
    {
        std::ofstream(root / name) << html;
        doc = Open(root / name);
        ASSERT_NE(doc, nullptr);
        frame = FrameOf(doc);
        window = frame->GetPageWindow();
        view = frame->GetInputView();
        window->SetSize(0, 0, 400, 200);
        frame->LayOutPage();
        ASSERT_NE(view->GetCurrentElement(), nullptr);
    }
    void OpenTwoParagraphs()
    {
        OpenPage("two.htm", "<html><body><p>First line.</p><p>Second line.</p></body></html>");
    }

    bool Press(int keyCode, int unicode = WXK_NONE, int modifiers = 0)
    {
        return PressKey(window, keyCode, unicode, modifiers);
    }

    CPageDocument* doc = nullptr;
    CBaseVariableFrame* frame = nullptr;
    CInputViewWindow* window = nullptr;
    CInputView* view = nullptr;
};

} // namespace

TEST_F(PageWindowKeysTest, TheWindowNeverScrollsOnKeysOfItsOwn)
{
    std::string page = "<html><body>";
    for (int i = 0; i < 60; ++i)
        page += "<p>Paragraph " + std::to_string(i) + "</p>";
    ASSERT_NO_FATAL_FAILURE(OpenPage("long.htm", page + "</body></html>"));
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

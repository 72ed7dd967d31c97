// The caret keys on pages opened as a window shows them (fixed metrics:
// 8 pixels a character, lines from x 10): what the editing goldens cannot
// show, the selection a Shift move leaves, the x kept over several
// vertical moves, the scroll of the page keys, insert mode and the
// handler's guard against keys arriving while it runs.
#include "EditingSession.h"
#include "commands/PageCommands.h"
#include "util/CommandIds.h"

namespace {

using editing::EditingSession;

std::string Page(const std::string& body)
{
    return "<html><head><title>t</title></head><body>" + body + "</body></html>";
}

TEST(CaretKeys, ShiftMovesSelectFromTheAnchor)
{
    struct Case {
        const char* why;
        const char* body;
        const char* keys;
        const char* selected; // run by run, "|" between them
    } cases[] = {
        {"characters to the right", "<p>a\xE2\x80\xB8" "bcd</p>", "Shift+Right Shift+Right", "bc"},
        {"back past the anchor selects the other side", "<p>ab\xE2\x80\xB8" "cd</p>",
         "Shift+Right Shift+Left Shift+Left", "b"},
        {"across a run boundary into a wrapper", "<p>a\xE2\x80\xB8" "bc<i>de</i>f</p>",
         "Shift+Right Shift+Right Shift+Right", "bc|<I>|d"},
        {"to the line's end", "<p>on\xE2\x80\xB8" "e two</p>", "Shift+End", "e two"},
        {"a word with Ctrl", "<p>\xE2\x80\xB8" "one two</p>", "Ctrl+Shift+Right", "one "},
        {"a move without Shift drops it", "<p>a\xE2\x80\xB8" "bcd</p>", "Shift+Right Right", ""},
        {"Esc drops it", "<p>a\xE2\x80\xB8" "bcd</p>", "Shift+Right Shift+Right Esc", ""},
        {"Up on the first line keeps what was selected", "<p>ab\xE2\x80\xB8" "cd</p><p>efgh</p>",
         "Shift+Right Shift+Up", "c"},
        {"Down on the last line keeps it too", "<p>abcd</p><p>ef\xE2\x80\xB8" "gh</p>",
         "Shift+Left Shift+Left Shift+Down", "ef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EditingSession s;
        ASSERT_TRUE(s.Open(Page(c.body), 800)) << s.error;
        ASSERT_TRUE(s.Press(c.keys)) << s.error;
        EXPECT_EQ(s.SelectedText(), c.selected);
    }
}

// Three paragraphs of 12, 2 and 12 characters: the caret keeps its x
// through the short one, and a horizontal move forgets it.
TEST(CaretKeys, VerticalMovesKeepTheRememberedX)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>abcdefghij\xE2\x80\xB8kl</p><p>ab</p><p>mnopqrstuvwx</p>"), 800)) << s.error;
    const int x = s.view.m_caret.m_caretX;
    EXPECT_EQ(x, 10 + 10 * 8);
    struct Step {
        const char* key;
        const char* caret;
        int rememberedX;
    } steps[] = {
        {"Down", "#text \"ab\" offset 2", x},
        {"Down", "#text \"mnopqrstuvwx\" offset 10", x},
        {"Up", "#text \"ab\" offset 2", x},
        {"Up", "#text \"abcdefghijkl\" offset 10", x},
        {"Down", "#text \"ab\" offset 2", x},
        {"Left", "#text \"ab\" offset 1", -1},
        {"Down", "#text \"mnopqrstuvwx\" offset 1", 10 + 8},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        ASSERT_TRUE(s.Press(step.key));
        EXPECT_EQ(s.CaretDescription(), step.caret);
        EXPECT_EQ(s.view.m_caret.m_rememberedX, step.rememberedX);
    }
}

TEST(CaretKeys, PageKeysScroll)
{
    std::string body;
    for (int i = 0; i < 60; ++i)
        body += "<p>line " + std::to_string(i) + (i == 2 ? "\xE2\x80\xB8" : "") + "</p>";
    EditingSession s;
    ASSERT_TRUE(s.Open(Page(body), 800)) << s.error;
    ASSERT_GT(s.window.state.limit.y, 0) << "the page is taller than the window";
    const std::string caret = s.CaretDescription();

    ASSERT_TRUE(s.Press("Ctrl+PageDown"));
    EXPECT_EQ(s.window.state.position.y, s.window.state.limit.y) << "Ctrl+Page Down: to the bottom";
    EXPECT_EQ(s.CaretDescription(), caret) << "the caret stays";
    ASSERT_TRUE(s.Press("Ctrl+PageUp"));
    EXPECT_EQ(s.window.state.position.y, 0) << "Ctrl+Page Up: to the top";
    EXPECT_EQ(s.CaretDescription(), caret);

    const int before = s.view.m_caret.m_caretY;
    ASSERT_TRUE(s.Press("PageDown"));
    EXPECT_GT(s.window.state.position.y, 0);
    EXPECT_NEAR(s.view.m_caret.m_caretY, before + EditingSession::kClientHeight, 40)
        << "the caret goes down a page";
    ASSERT_TRUE(s.Press("PageUp"));
    EXPECT_EQ(s.CaretDescription(), caret) << "and back up to where it was";
}

TEST(CaretKeys, InsertTogglesTheModeOfEveryView)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>a\xE2\x80\xB8" "b</p>"), 800)) << s.error;
    ASSERT_TRUE(CViewTyping::IsInsertMode());
    ASSERT_TRUE(s.Press("Insert"));
    EXPECT_FALSE(CViewTyping::IsInsertMode());
    EXPECT_EQ(s.app.m_bInsertMode, 0);
    ASSERT_TRUE(s.Press("Insert"));
    EXPECT_TRUE(CViewTyping::IsInsertMode());
}

// A window that presses a key into the view while the view asks it to
// repaint, as a nested message loop would.
class ReenteringWindow : public editing::SessionWindow {
public:
    void RequestRepaint(const CRect&) override
    {
        if (!view || pressed)
            return;
        pressed = true;
        nestedAnswer = view->Keys().OnKeyDown(CInputView::KEY_RIGHT, 1, 0);
    }
    CInputView* view = nullptr;
    bool pressed = false;
    bool nestedAnswer = true;
};

TEST(CaretKeys, KeysArrivingDuringAKeyOrInSourceModeAreNotHandled)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>a\xE2\x80\xB9" "bc\xE2\x80\xBA" "d</p>"), 800)) << s.error;
    ReenteringWindow window;
    window.state = s.window.state;
    s.view.m_screen.m_pWindowLink = &window;
    window.view = &s.view;
    // Esc clears the selection, which repaints it: the nested Right comes
    // while Esc is handled.
    EXPECT_TRUE(s.view.Keys().OnKeyDown(CInputView::KEY_ESCAPE, 1, 0));
    EXPECT_TRUE(window.pressed);
    EXPECT_FALSE(window.nestedAnswer) << "the nested key goes on to the window";
    EXPECT_EQ(s.CaretDescription(), "#text \"abcd\" offset 3") << "and moves nothing";
    EXPECT_EQ(s.view.m_caret.m_currentKey, -1);

    // Once the key is handled, keys are taken again.
    EXPECT_TRUE(s.view.Keys().OnKeyDown(CInputView::KEY_RIGHT, 1, 0));
    EXPECT_EQ(s.CaretDescription(), "#text \"abcd\" offset 4");

    s.view.m_screen.m_viewMode = CInputView::VIEWMODE_SOURCE;
    EXPECT_FALSE(s.view.Keys().OnKeyDown(CInputView::KEY_LEFT, 1, 0)) << "the source pane handles its own keys";
    EXPECT_EQ(s.CaretDescription(), "#text \"abcd\" offset 4");
    s.view.m_screen.m_pWindowLink = &s.window;
}

TEST(CaretKeys, RightTowardsAnEmptyRunStays)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>ab\xE2\x80\xB8</p><p>cd</p>"), 800)) << s.error;
    CElement* next = s.Run("cd");
    ASSERT_NE(next, nullptr);
    next->SetText("");
    next->SetRelayout(true);
    s.view.m_pass.m_needsLayout = true;
    ASSERT_TRUE(s.Press("Esc")); // lays the page out again
    ASSERT_TRUE(s.Press("Right"));
    EXPECT_EQ(s.CaretDescription(), "#text \"ab\" offset 2");
}

} // namespace

namespace {

// Tab as the character handler hands it over: a tab character in
// preformatted text (whose loose text the load-time repairs put in a
// paragraph, written once edited), four blanks in a paragraph's text, nothing at the very
// start of a paragraph (the indent commands take that).
TEST(CaretKeys, TabInsertsBlanksWherePlainTextTakesThem)
{
    struct Case {
        const char* why;
        const char* body;
        bool back; // Shift+Tab
        const char* written;
        const char* caret;
    } cases[] = {
        {"a tab in preformatted text", "<pre>ab\xE2\x80\xB8" "cd</pre>", false, "ab\tcd</p></pre>",
         "#text \"ab\\tcd\" offset 3"},
        {"Shift+Tab there too", "<pre>ab\xE2\x80\xB8" "cd</pre>", true, "ab\tcd</p></pre>",
         "#text \"ab\\tcd\" offset 3"},
        {"three no-break spaces and a space in a paragraph", "<p>ab\xE2\x80\xB8" "cd</p>", false,
         "<p>ab&nbsp;&nbsp;&nbsp; cd</p>", "#text \"ab\xC2\xA0\xC2\xA0\xC2\xA0 cd\" offset 9"},
        {"four no-break spaces before a space", "<p>ab\xE2\x80\xB8 cd</p>", false,
         "<p>ab&nbsp;&nbsp;&nbsp;&nbsp; cd</p>", "#text \"ab\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0 cd\" offset 10"},
        {"nothing at the start of the paragraph", "<p>\xE2\x80\xB8" "abcd</p>", false, "<p>abcd</p>",
         "#text \"abcd\" offset 0"},
        {"Shift+Tab in a paragraph leaves it", "<p>ab\xE2\x80\xB8" "cd</p>", true, "<p>abcd</p>",
         "#text \"abcd\" offset 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EditingSession s;
        ASSERT_TRUE(s.Open(Page(c.body), 800)) << s.error;
        if (c.back)
            s.view.Keys().MoveToPreviousCell();
        else
            s.view.Keys().MoveToNextCell();
        s.Press("Esc"); // lays the page out as the window would
        EXPECT_NE(s.Written().find(c.written), std::string::npos) << s.Written();
        EXPECT_EQ(s.CaretDescription(), c.caret);
    }
}

TEST(CaretKeys, CtrlOverALinkTurnsLinkModeOnUntilReleased)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>see <a href=\"x.html\">th\xE2\x80\xB8" "is</a> page</p>"), 800)) << s.error;
    CElement* inside = s.view.GetCurrentElement();
    s.view.m_caret.m_pStatusElement = inside;
    s.view.m_caret.m_ctrlDown = true;
    s.view.Keys().OnKeyDown(CInputView::KEY_CONTROL, 1, 0);
    EXPECT_TRUE(s.view.m_caret.m_linkMode);
    ASSERT_NE(s.view.m_caret.m_pLinkElement, nullptr);
    EXPECT_EQ(s.view.m_caret.m_pLinkElement->GetTagCode(), TAG_A);
    s.view.Keys().OnKeyUp(CInputView::KEY_CONTROL, 1, 0);
    EXPECT_FALSE(s.view.m_caret.m_linkMode);
    EXPECT_EQ(s.view.m_caret.m_pLinkElement, nullptr);

    s.view.m_caret.m_pStatusElement = s.Run("see ");
    s.view.Keys().OnKeyDown(CInputView::KEY_CONTROL, 1, 0);
    EXPECT_FALSE(s.view.m_caret.m_linkMode) << "not over a link";
}

// End goes to the end of the line's last text: through the phrase
// elements the line holds (CODE, KBD, ...), which are laid out in it, and
// past an empty named anchor that starts a block's text (as generated
// documentation writes headings), which shares that line. The page is
// written back as it was read.
TEST(CaretKeys, EndAfterCtrlHomeGoesToTheEndOfTheWholeLine)
{
    const char* const blocks[] = {
        "<h1><a name=\"top\"></a>Title <code>code</code> end</h1>",
        "<h3>Title <kbd>code</kbd> end</h3>",
        "<a name=\"top\"></a>Title <var>code</var> end",
        "<p>Title <samp>code</samp> <cite>c</cite> <dfn>d</dfn> end</p>",
    };
    for (const char* block : blocks) {
        SCOPED_TRACE(block);
        EditingSession s;
        ASSERT_TRUE(s.Open(Page(std::string(block) + "<p>next</p>"), 800)) << s.error;
        const std::string written = s.Written();
        const PageCommand* start = FindPageCommand(ID_DOCUMENT_START);
        ASSERT_NE(start, nullptr);
        RunPageCommand(s.view.CommandTarget(), *start);
        s.Settle();
        EXPECT_EQ(s.view.GetCurrentElement()->GetStartLine(), s.Run("Title ")->GetStartLine())
            << "the first stop and the text share a line";
        ASSERT_TRUE(s.Press("End"));
        EXPECT_EQ(s.CaretDescription(), "#text \" end\" offset 4");
        EXPECT_EQ(s.Written(), written);
    }
}

} // namespace

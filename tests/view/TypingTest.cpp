// Typing through the character handler: what a character does beside the
// page the editing goldens show (the keys that type nothing, the format a
// character takes, overwrite mode's Enter, typing on a wrapped line), and
// the test of a selection after an element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditingSession.h"
#include "commands/PageCommands.h"
#include "commands/TextFormatBar.h"
#include "platform/StringTable.h"

namespace {

using editing::EditingSession;

// The BODY's content as written, without the page around it.
std::string BodyOf(const std::string& page)
{
    const size_t open = page.find("<body>");
    const size_t close = page.find("</body>");
    if (open == std::string::npos || close == std::string::npos)
        return page;
    std::string body = page.substr(open + 6, close - open - 6);
    std::string out;
    for (char c : body)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

// The text of written HTML: tags and line ends left out, the no-break
// space as a blank.
std::string TextOf(const std::string& html)
{
    std::string out;
    bool inTag = false;
    for (char c : html) {
        if (c == '<' || c == '>')
            inTag = c == '<';
        else if (!inTag && c != '\r' && c != '\n')
            out += c;
    }
    for (size_t at; (at = out.find("&nbsp;")) != std::string::npos;)
        out.replace(at, 6, " ");
    return out;
}

// A window that records the keys the view queues.
class PostingWindow : public editing::SessionWindow {
public:
    void PostKey(int key) override { posted.push_back(key); }
    std::vector<int> posted;
};

TEST(Typing, KeysThatTypeNothing)
{
    struct Case {
        const char* name;
        int character;
        bool shift;
        bool ctrl;
        bool handled;  // OnChar answers true
        bool modified; // the view is marked modified
    };
    const Case cases[] = {
        {"Ctrl held", 'x', false, true, false, false},
        {"Esc", 27, false, false, true, false},
        {"Shift+Tab without a table", 9, true, false, true, true},
        {"Backspace's character", 8, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingSession s;
        ASSERT_TRUE(s.Open("<HTML><BODY><P>ab\xE2\x80\xB8" "cd</P></BODY></HTML>", 800)) << s.error;
        const std::string before = s.Written();
        s.view.Pane().State().m_bModified = false;
        s.view.m_caret.m_shiftDown = c.shift;
        s.view.m_caret.m_ctrlDown = c.ctrl;
        EXPECT_EQ(s.view.Typing().OnChar(c.character, 1, 0), c.handled);
        EXPECT_EQ(s.view.Pane().State().m_bModified, c.modified);
        EXPECT_EQ(s.Written(), before);
        EXPECT_EQ(s.view.m_caret.m_currentKey, -1);
    }
}

TEST(Typing, SourceModeTypesNothing)
{
    EditingSession s;
    ASSERT_TRUE(s.Open("<HTML><BODY><P>ab\xE2\x80\xB8" "cd</P></BODY></HTML>", 800)) << s.error;
    const std::string before = s.Written();
    s.view.m_screen.m_viewMode = CInputView::VIEWMODE_SOURCE;
    EXPECT_FALSE(s.view.Typing().OnChar('x', 1, 0));
    EXPECT_EQ(s.Written(), before);
}

TEST(Typing, BoldSwitchedOnSplitsTheRunAroundTheNewText)
{
    EditingSession s;
    ASSERT_TRUE(s.Open("<HTML><BODY><P>ab\xE2\x80\xB8" "cd</P></BODY></HTML>", 800)) << s.error;
    s.view.CharFormat().bold = true;
    ASSERT_TRUE(s.Press("\"xy\""));
    EXPECT_EQ(BodyOf(s.Written()), "<p>ab<b>xy</b>cd</p>");
    EXPECT_EQ(s.CaretDescription(), "#text \"xy\" offset 2");
}

TEST(Typing, EnterInOverwriteModeQueuesDownAndInsertsNothing)
{
    EditingSession s;
    PostingWindow window;
    s.view.m_screen.m_pWindowLink = &window;
    ASSERT_TRUE(s.Open("<HTML><BODY><P>ab\xE2\x80\xB8" "cd</P><P>next</P></BODY></HTML>", 800)) << s.error;
    const std::string before = s.Written();
    CViewTyping::ToggleInsertMode();
    ASSERT_FALSE(CViewTyping::IsInsertMode());
    ASSERT_TRUE(s.Press("Enter"));
    CViewTyping::ToggleInsertMode();
    EXPECT_EQ(window.posted, std::vector<int>{CInputView::KEY_DOWN});
    EXPECT_EQ(s.Written(), before);
}

// Typed letters that push the caret's word onto the next line: the next
// letters still land at the caret's offset, not at its old column.
TEST(Typing, TypingThatRewrapsTheLineKeepsInsertingAtTheCaret)
{
    EditingSession s;
    ASSERT_TRUE(s.Open("<HTML><BODY><P>aaaa bbbb\xE2\x80\xB8 cc dd</P></BODY></HTML>", 100)) << s.error;
    CElement* run = s.view.GetCurrentElement();
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->GetCaretLine(), 0);
    ASSERT_TRUE(s.Press("\"XYZW\""));
    EXPECT_EQ(BodyOf(s.Written()), "<p>aaaa bbbbXYZW cc dd</p>");
    EXPECT_EQ(s.CaretDescription(), "#text \"aaaa bbbbXYZW cc dd\" offset 13");
    EXPECT_GT(run->GetCaretLine(), 0);
}

// A sentence typed after each entry of the Text bar's format list, at the
// end of a right-aligned, styled paragraph (after Enter) and in the middle
// of one of its runs, comes out as typed. The page is laid out after the
// first word; the rest is typed while the layout waits (a window lays the
// page out only when the changed line shows): each character still goes in
// after the one typed before it.
TEST(Typing, ASentenceTypedAfterEachFormatListEntryComesOutAsTyped)
{
    const std::string sentence = "The file where requests are logged.";
    struct Place {
        const char* name;
        const char* before; // the paragraph's text up to the caret
        const char* after;  // and from it
        const char* keys;   // before the sentence
    };
    const Place places[] = {
        {"at the paragraph's end", "Modules | Report a bug", "", "End Enter"},
        {"in the middle of a run", "Modules | Rep", "ort a bug", ""},
    };
    for (const ParagraphFormat& format : ParagraphFormats()) {
        for (const Place& place : places) {
            SCOPED_TRACE(LoadString(format.nameId) + " " + place.name);
            const std::string before = place.before;
            const std::string page = "<HTML><BODY><P>Intro</P><P ALIGN=\"right\" STYLE=\"color: #57606a; "
                                     "font-size: 13px\">Modules | <A HREF=\"a.htm\">" +
                                     before.substr(10) + editing::kCaretMark + place.after +
                                     "</A></P><P>After</P></BODY></HTML>";
            EditingSession s;
            ASSERT_TRUE(s.Open(page, 800)) << s.error;
            // The list entries are the document's list commands.
            if (const PageCommand* command = FindPageCommand(format.command))
                RunPageCommand(s.view.CommandTarget(), *command);
            else
                s.doc->OnListStyle(&s.view, format.command);
            s.Settle();
            ASSERT_TRUE(s.Press(place.keys));
            ASSERT_TRUE(s.Press("\"" + sentence.substr(0, 4) + "\""));
            s.layoutWaits = true;
            ASSERT_TRUE(s.Press("\"" + sentence.substr(4) + "\""));
            s.layoutWaits = false;
            s.Settle();
            const std::string text = TextOf(BodyOf(s.Written()));
            const std::string expected =
                *place.after ? before + sentence + place.after : before + sentence;
            EXPECT_NE(text.find(expected), std::string::npos) << text;
        }
    }
}

TEST(Typing, IsLastSelectedInLooksAfterTheElementOnly)
{
    EditingSession s;
    ASSERT_TRUE(s.Open("<HTML><BODY><P>one<B>two</B><I>x<U>deep</U></I></P><P>other</P></BODY></HTML>", 800))
        << s.error;
    CElement* one = s.Run("one");
    CElement* deep = s.Run("deep");
    CElement* other = s.Run("other");
    ASSERT_TRUE(one && deep && other);
    EXPECT_TRUE(s.view.Typing().IsLastSelectedIn(one, TAG_P));
    EXPECT_FALSE(s.view.Typing().IsLastSelectedIn(one, TAG_TABLE)); // no enclosing TABLE
    other->SetSelected(true);                              // in another paragraph
    EXPECT_TRUE(s.view.Typing().IsLastSelectedIn(one, TAG_P));
    deep->SetSelected(true); // deeper inside a later sibling
    EXPECT_FALSE(s.view.Typing().IsLastSelectedIn(one, TAG_P));
    EXPECT_TRUE(s.view.Typing().IsLastSelectedIn(deep, TAG_P)); // itself does not count
    one->SetSelected(true);                            // before it does not count
    EXPECT_TRUE(s.view.Typing().IsLastSelectedIn(deep, TAG_P));
}

} // namespace

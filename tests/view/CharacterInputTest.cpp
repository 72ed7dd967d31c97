// The character handler on a page opened as a window shows it: what it
// leaves alone.
#include "EditingSession.h"

namespace {

using editing::EditingSession;

const char kPage[] = "<html><head><title>t</title></head><body><p>ab\xE2\x80\xB8" "cd</p></body></html>";

// Ctrl with a letter is a command's key: the letter reaches the handler
// as itself or as its control character, and types neither.
TEST(CharacterInput, CtrlWithALetterTypesNothing)
{
    struct Case {
        int key;
        int character;
    } cases[] = {
        {'B', 'b'},
        {'B', 2},
        {'Q', 'q'},
        {'Q', 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        EditingSession s;
        ASSERT_TRUE(s.Open(kPage, 800)) << s.error;
        const std::string written = s.Written();
        s.view.m_caret.m_ctrlDown = true;
        s.view.Keys().OnKeyDown(c.key, 1, 0);
        EXPECT_FALSE(s.view.Typing().OnChar(c.character, 1, 0));
        s.view.Keys().OnKeyUp(c.key, 1, 0);
        s.view.m_caret.m_ctrlDown = false;
        s.Settle();
        EXPECT_EQ(s.Written(), written);
        EXPECT_FALSE(s.doc->IsModified());
        EXPECT_EQ(s.CaretDescription(), "#text \"abcd\" offset 2");
    }
}

TEST(CharacterInput, EscapeChangesNothingAndLeavesThePageUnmodified)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(kPage, 800)) << s.error;
    const std::string written = s.Written();
    ASSERT_TRUE(s.Press("Esc Esc")) << s.error;
    EXPECT_EQ(s.Written(), written);
    EXPECT_FALSE(s.doc->IsModified());
    EXPECT_EQ(s.CaretDescription(), "#text \"abcd\" offset 2");
    // Typing after it does mark the page.
    ASSERT_TRUE(s.Press("\"x\"")) << s.error;
    EXPECT_TRUE(s.doc->IsModified());
}

} // namespace

// The one table between the toolkit's key codes and the view's key
// numbers, and which key events type a character.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "view/gui/KeyCodes.h"

// Checks the two translations a key press goes through, each as a table of inputs and expected
// results. ViewKeyFromWx turns a toolkit key code into the view's key number, with 0 for a key the
// view does not know. ViewCharFromWx turns an event's Unicode key into the character to type, with
// -1 for none.
TEST(KeyCodesTest, ToolkitKeysBecomeTheViewsKeyNumbers)
{
    struct Row {
        int wxKey;
        int viewKey;
        const char* why;
    };
    // The full stop shows why punctuation must give 0: its character code is 46, the view's number
    // for Delete, so passing it through would make typing it delete text.
    const Row rows[] = {
        {WXK_BACK, 8, "Backspace deletes on its key-down"},
        {WXK_TAB, 9, "Tab"},
        {WXK_RETURN, 13, "Enter"},
        {WXK_NUMPAD_ENTER, 13, "the keypad's Enter is Enter"},
        {WXK_SHIFT, 16, "Shift"},
        {WXK_CONTROL, 17, "Ctrl starts the link mode"},
        {WXK_ESCAPE, 27, "Esc"},
        {WXK_SPACE, 32, "Space by its character"},
        {WXK_PAGEUP, 33, "Page Up"},
        {WXK_PAGEDOWN, 34, "Page Down"},
        {WXK_END, 35, "End"},
        {WXK_HOME, 36, "Home"},
        {WXK_LEFT, 37, "Left"},
        {WXK_UP, 38, "Up"},
        {WXK_RIGHT, 39, "Right"},
        {WXK_DOWN, 40, "Down"},
        {WXK_NUMPAD_LEFT, 37, "keypad arrows move as the arrows"},
        {WXK_NUMPAD_PAGEDOWN, 34, "and the keypad's page keys"},
        {WXK_INSERT, 45, "Insert toggles the insert mode"},
        {WXK_NUMPAD_INSERT, 45, "as the keypad's Insert"},
        {WXK_DELETE, 46, "Delete, whose toolkit code is 127"},
        {WXK_NUMPAD_DELETE, 46, "the keypad's Delete"},
        {'A', 'A', "letters by their upper-case character"},
        {'z', 'Z', "a lower-case code is the same key"},
        {'0', '0', "digits by their character"},
        {'9', '9', "the last digit"},
        {WXK_F1, 0, "function keys are no key the view knows"},
        {WXK_NUMPAD5, 0, "nor the keypad's digits"},
        {'.', 0, "nor punctuation, whose key numbers differ from their characters"},
        {WXK_NONE, 0, "a key the toolkit has no code for (a non-Latin letter)"},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the others.
    for (const Row& row : rows)
        EXPECT_EQ(ViewKeyFromWx(row.wxKey), row.viewKey) << row.why << " (" << row.wxKey << ")";
}

TEST(KeyCodesTest, KeyEventsTypeTheirUnicodeCharacterButDelete)
{
    struct Row {
        // An int holds code points beyond 16 bits, such as 0x1F600, and leaves -1 free as a
        // result.
        int unicodeKey;
        int character;
        const char* why;
    };
    // Control characters such as 8 and 13 pass through unchanged, but Delete's 127 must not: its
    // key-down has already done the work, and a character would follow it.
    const Row rows[] = {
        {'a', 'a', "a letter as typed"},
        {0xE9, 0xE9, "a Latin-1 letter as its code point"},
        {0x65E5, 0x65E5, "a CJK character"},
        {0x1F600, 0x1F600, "a character beyond the basic plane"},
        {13, 13, "Enter types a paragraph break"},
        {8, 8, "Backspace's character marks the view modified"},
        {9, 9, "Tab moves between cells"},
        {27, 27, "Esc reaches the handler, which ignores it"},
        {WXK_NONE, -1, "arrows and page keys type nothing"},
        {WXK_DELETE, -1, "Delete deletes on its key-down and types nothing"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ViewCharFromWx(row.unicodeKey), row.character) << row.why;
}

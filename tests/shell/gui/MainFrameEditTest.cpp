// The main window's Edit menu: its items, texts and shortcuts; the other
// shortcuts of its commands; the items follow the active page view's
// update handlers; a command goes to the active page's view, or to the
// view whose window sent it, and a greyed command does nothing.
#include <wx/accel.h>
#include <wx/menu.h>

#include <memory>

#include "../../view/gui/PageWindowFixture.h"
#include "platform/Clipboard.h"
#include "commands/PageCommands.h"
#include "util/CommandIds.h"

namespace {

class MainFrameEditTest : public PageWindowTest {
protected:
    wxMenu* EditMenu() const
    {
        wxMenuBar* bar = parent->GetMenuBar();
        const int index = bar->FindMenu("Edit");
        return index == wxNOT_FOUND ? nullptr : bar->GetMenu(static_cast<size_t>(index));
    }
    // Runs the Edit menu's update handlers; true when the item is enabled.
    bool Enabled(int command) const
    {
        EditMenu()->UpdateUI();
        wxMenuItem* item = EditMenu()->FindItem(WindowIdOf(command));
        return item && item->IsEnabled();
    }
    // Sends a command as a click on its menu item sends it.
    void Choose(int command)
    {
        wxCommandEvent event(wxEVT_MENU, WindowIdOf(command));
        event.SetEventObject(EditMenu());
        parent->ProcessWindowEvent(event);
    }
    // The command a key goes to before any window sees it; -1 none.
    int CommandOfKey(int keyCode, int modifiers) const
    {
        wxKeyEvent event = MakeKeyEvent(window, wxEVT_KEY_DOWN, keyCode, WXK_NONE, modifiers);
        event.SetAltDown((modifiers & wxMOD_ALT) != 0);
        return parent->GetAcceleratorTable()->GetCommand(event);
    }
};

TEST_F(MainFrameEditTest, TheEditMenuListsItsCommandsWithTheirShortcuts)
{
    wxMenu* edit = EditMenu();
    ASSERT_NE(edit, nullptr);
    struct Row {
        int command;
        const char* text;
        const char* shortcut; // empty: none
    };
    const Row rows[] = {
        {ID_EDIT_UNDO, "Undo", "Ctrl+Z"},  {ID_EDIT_REDO, "Redo", "Ctrl+Y"},
        {ID_EDIT_CUT, "Cut", "Ctrl+X"},    {ID_EDIT_COPY, "Copy", "Ctrl+C"},
        {ID_EDIT_PASTE, "Paste", "Ctrl+V"}, {ID_EDIT_DELETE, "Delete", ""},
        {ID_EDIT_SELECT_ALL, "Select All", "Ctrl+A"},
        {ID_EDIT_FIND, "Find...", "Ctrl+F"}, {ID_EDIT_FIND_NEXT, "Find Next", "F3"},
        {ID_EDIT_REPLACE, "Replace...", "Ctrl+H"},
        // The property items that close the menu, before its Image menu.
        {30042, "Page Properties...", ""}, {30046, "HTML Source Properties...", ""},
        {30068, "Object Properties...", ""},
    };
    size_t next = 0;
    for (const Row& row : rows) {
        // Items in this order; separators between the groups.
        while (next < edit->GetMenuItemCount() && edit->FindItemByPosition(next)->IsSeparator())
            ++next;
        ASSERT_LT(next, edit->GetMenuItemCount()) << row.text;
        const wxMenuItem* item = edit->FindItemByPosition(next++);
        EXPECT_EQ(item->GetId(), WindowIdOf(row.command)) << row.text;
        EXPECT_EQ(item->GetItemLabelText(), row.text);
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        EXPECT_EQ(accel ? accel->ToRawString() : wxString(), row.shortcut) << row.text;
    }
    ASSERT_LT(next, edit->GetMenuItemCount());
    const wxMenuItem* image = edit->FindItemByPosition(next++);
    EXPECT_EQ(image->GetItemLabelText(), "Image");
    ASSERT_NE(image->GetSubMenu(), nullptr);
    EXPECT_NE(image->GetSubMenu()->FindItem(WindowIdOf(30064)), nullptr) << "Horizontal Flip";
    EXPECT_EQ(next, edit->GetMenuItemCount()) << "no other items";
    EXPECT_EQ(edit->FindItem(WindowIdOf(ID_SELECT_TO_END)), nullptr) << "a shortcut only";
}

TEST_F(MainFrameEditTest, ShortcutsGoToTheirCommandsBeforeThePageWindowSeesTheKey)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    struct Row {
        int key;
        int modifiers;
        int command; // -1: the key goes to the focused window
        const char* why;
    };
    const Row rows[] = {
        {'Z', wxMOD_CONTROL, ID_EDIT_UNDO, "the menu text's shortcut"},
        {WXK_BACK, wxMOD_ALT, ID_EDIT_UNDO, "not Backspace in the page"},
        {'Y', wxMOD_CONTROL, ID_EDIT_REDO, ""},
        {'X', wxMOD_CONTROL, ID_EDIT_CUT, ""},
        {WXK_DELETE, wxMOD_SHIFT, ID_EDIT_CUT, "not Delete in the page"},
        {'C', wxMOD_CONTROL, ID_EDIT_COPY, ""},
        {WXK_INSERT, wxMOD_CONTROL, ID_EDIT_COPY, "not the insert mode"},
        {'V', wxMOD_CONTROL, ID_EDIT_PASTE, "never a typed v"},
        {WXK_INSERT, wxMOD_SHIFT, ID_EDIT_PASTE, "not the insert mode"},
        {'A', wxMOD_CONTROL, ID_EDIT_SELECT_ALL, ""},
        {WXK_END, wxMOD_CONTROL | wxMOD_SHIFT, ID_SELECT_TO_END, "not a selection to the line's end"},
        {WXK_HOME, wxMOD_CONTROL | wxMOD_SHIFT, ID_SELECT_TO_START, ""},
        {'S', wxMOD_CONTROL, ID_FILE_SAVE, "the other menus' shortcuts too"},
        {WXK_DELETE, 0, -1, "Delete deletes in the page"},
        {WXK_BACK, 0, -1, "so does Backspace"},
        {WXK_INSERT, 0, -1, "Insert switches the insert mode"},
        {WXK_END, wxMOD_SHIFT, -1, "Shift+End selects to the line's end"},
        {WXK_END, wxMOD_CONTROL, ID_DOCUMENT_END, "Ctrl+End goes to the page's end"},
        {WXK_HOME, wxMOD_CONTROL, ID_DOCUMENT_START, "Ctrl+Home to its start"},
        {'Z', wxMOD_CONTROL | wxMOD_SHIFT, ID_EDIT_REDO, "redo as on the desktop"},
        {'C', 0, -1, "a typed c"},
        {'B', wxMOD_CONTROL, 30013, "the Text bar's Bold"},
        {']', wxMOD_CONTROL, 30011, "Bigger"},
        {'J', wxMOD_CONTROL, -1, "no command: the page types nothing for it"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CommandOfKey(row.key, row.modifiers), row.command < 0 ? -1 : WindowIdOf(row.command))
            << "key " << row.key << " modifiers " << row.modifiers << ": " << row.why;
}

TEST_F(MainFrameEditTest, ItemsFollowTheActiveViewsUpdateHandlers)
{
    CMemoryClipboard clipboard;
    CClipboardScope scope(clipboard);
    for (int command : {ID_EDIT_DELETE, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL})
        EXPECT_FALSE(Enabled(command)) << command << ": no page";

    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    for (int command : {ID_EDIT_DELETE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(Enabled(command)) << command << ": nothing selected, an empty clipboard";
    EXPECT_TRUE(Enabled(ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(Enabled(30042)) << "Page Properties opens on a page";

    // A selection made with the keys after the menu showed "nothing
    // selected" enables the items.
    Press(WXK_END, WXK_NONE, wxMOD_SHIFT);
    for (int command : {ID_EDIT_DELETE, ID_EDIT_CUT, ID_EDIT_COPY})
        EXPECT_TRUE(Enabled(command)) << command << ": a selection";
    clipboard.Offer("text", nullptr);
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE)) << "the window tells the view what the clipboard holds";
    window->Freeze();
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE)) << "no paste while the window's painting is held";
    window->Thaw();

    // Undo and Redo answer what the view's handlers answer (leaving the
    // item as it is when they say nothing).
    for (int command : {ID_EDIT_UNDO, ID_EDIT_REDO})
        for (bool before : {true, false}) {
            EditMenu()->Enable(WindowIdOf(command), before);
            const CInputView::CommandState state = PageCommandState(view->CommandTarget(), *FindPageCommand(command)).state;
            const bool expected = state == CInputView::CommandState::Leave ? before
                                                                         : state == CInputView::CommandState::Enable;
            EXPECT_EQ(Enabled(command), expected) << command;
        }
}

TEST_F(MainFrameEditTest, ACommandGoesToTheActivePageOrToTheWindowThatSentIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage("a.htm", "<html><body><p>Alpha text.</p></body></html>"));
    CPageDocument* first = doc;
    CInputViewWindow* firstWindow = window;
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    ASSERT_EQ(parent->GetActiveChild(), frame);

    // Greyed (nothing selected): the menu command does nothing.
    Choose(ID_EDIT_DELETE);
    EXPECT_EQ(Body(), "<p>First line.</p><p>Second line.</p>");
    Press(WXK_END, WXK_NONE, wxMOD_SHIFT);
    Choose(ID_EDIT_DELETE);
    EXPECT_EQ(Body(), "<p>&nbsp;</p><p>Second line.</p>") << "the active page lost its selected line";

    // The first page's window, not active, sends Delete itself after the
    // event being handled.
    PressKey(firstWindow, WXK_END, WXK_NONE, wxMOD_SHIFT);
    firstWindow->PostCommand(ID_EDIT_DELETE);
    EXPECT_EQ(BodyOf(first), "<p>Alpha text.</p>") << "not yet";
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(BodyOf(first), "<p>&nbsp;</p>");
    EXPECT_EQ(Body(), "<p>&nbsp;</p><p>Second line.</p>");
}

} // namespace

// The Ctrl keys a docking panel passes on, and the applet test.
#include <gtest/gtest.h>

#include "util/CommandIds.h"
#include "shell/RazoruApp.h"

namespace {

TEST(RazoruAppShortcutsTest, CtrlLettersGiveCommands)
{
    struct Case {
        int ch;
        bool ctrl;
        bool window;
        int command;
        bool toWindow;
    };
    const Case cases[] = {
        {'a', true, false, ID_EDIT_SELECT_ALL, false}, // lower case works as upper
        {'Z', true, true, ID_EDIT_UNDO, false},
        {'P', true, false, ID_FILE_PRINT, false},
        {'h', true, false, ID_EDIT_REPLACE, false},
        {'E', true, true, ID_EDIT_MODE, true},  // Edit Mode goes to the panel's view
        {'e', true, false, 0, false},           // ... and nowhere without one
        {'S', false, true, 0, false},           // no Ctrl: nothing
        {'Q', true, true, 0, false},            // not in the table
        {'1', true, true, 0, false},
    };
    for (const Case& c : cases) {
        const CRazoruApp::CtrlShortcut s = CRazoruApp::ForwardCtrlShortcut(c.ch, c.ctrl, c.window);
        EXPECT_EQ(s.command, c.command) << char(c.ch);
        EXPECT_EQ(s.toWindow, c.toWindow) << char(c.ch);
    }
}

TEST(RazoruAppShortcutsTest, RefreshInventoryIfVisibleGoesThroughTheWindowsHook)
{
    CRazoruApp app;
    app.RefreshInventoryIfVisible(); // no main window: nothing
    int refreshed = 0;
    app.m_RefreshInventoryHook = [&] { ++refreshed; };
    app.RefreshInventoryIfVisible();
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(CRazoruApp::IsAppletElement(nullptr));
}

} // namespace

/*
 * Drives a property sheet made of empty panels and checks how it picks its page, from the start
 * index or from Alt and a tab's mnemonic letter. Each test adds all its pages and calls
 * FinishLayout before it looks at the sheet. Keys are sent as char hook events to the sheet's own
 * handler, so no page needs the focus.
 */
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/panel.h>

#include "dialogs/PropertySheet.h"

TEST(PropertySheet, AltLetterSelectsThePageByItsMnemonic)
{
    NPropertySheet sheet(wxString("Options"), nullptr);
    // The panel's parent is the book control and not the sheet, as a wxWidgets book expects of its
    // pages.
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "&General");
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "&Font");
    sheet.FinishLayout();
    EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
    ASSERT_NE(sheet.FindWindow(wxID_OK), nullptr);
    EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), 0);

    struct Case {
        int key;
        bool alt;
        int page;
    } cases[] = {
        {'F', true, 1},
        {'f', true, 1}, // either case
        {'G', true, 0},
        {'F', false, 0}, // without Alt the key is the page's own
        {'X', true, 0},  // no page has it: the sheet handles it as usual
    };
    for (const Case& c : cases) {
        // Back to the first page, so that no case inherits the page chosen by the one before.
        sheet.GetBookCtrl()->SetSelection(0);
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = c.key;
        key.SetAltDown(c.alt);
        key.SetEventObject(&sheet);
        sheet.GetEventHandler()->ProcessEvent(key);
        EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), c.page) << static_cast<char>(c.key) << c.alt;
    }
}

TEST(PropertySheet, StartsOnTheFirstPageAsked)
{
    // The start page is a zero-based index given before any page exists, so it can take effect
    // only once the pages are added.
    NPropertySheet sheet(wxString("Options"), nullptr, 1);
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "&General");
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "&Font");
    sheet.FinishLayout();
    EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), 1);
    // Painting the product name in the button row does not fail.
    sheet.Show();
    // Update carries out pending painting at once, so the paint code runs before the sheet is
    // hidden again.
    sheet.Update();
    sheet.Hide();
}

TEST(PropertySheet, TabsWithoutAMnemonicLeaveAltToTheSheet)
{
    NPropertySheet sheet(wxString("Toolbars Show/Hide"), nullptr);
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "Général");
    // This '&' has no letter after it and so gives no mnemonic. The two tabs that follow both
    // claim F, and the earlier one, index 2, wins.
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "Font&");
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "&Frame");
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "&Font");
    sheet.FinishLayout();
    struct Case {
        int key;
        int page;
        bool handled;
    } cases[] = {
        {'G', 0, false}, // no '&': never reached
        {'F', 2, true},  // not the trailing '&', and the first of two
        {'O', 0, false},
    };
    for (const Case& c : cases) {
        sheet.GetBookCtrl()->SetSelection(0);
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = c.key;
        key.SetAltDown(true);
        key.SetEventObject(&sheet);
        // A false result means that the sheet did not consume the key, which stays free for other
        // handling.
        EXPECT_EQ(sheet.GetEventHandler()->ProcessEvent(key), c.handled) << static_cast<char>(c.key);
        EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), c.page) << static_cast<char>(c.key);
    }
}

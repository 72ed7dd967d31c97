#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/panel.h>

#include "dialogs/PropertySheet.h"

TEST(PropertySheet, AltLetterSelectsThePageByItsMnemonic)
{
    NPropertySheet sheet(wxString("Options"), nullptr);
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
        {'G', true, 0},
        {'F', false, 0}, // without Alt the key is the page's own
        {'X', true, 0},  // no page has it: the sheet handles it as usual
    };
    for (const Case& c : cases) {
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
    NPropertySheet sheet(wxString("Options"), nullptr, 1);
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "&General");
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "&Font");
    sheet.FinishLayout();
    EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), 1);
    // Painting the product name in the button row does not fail.
    sheet.Show();
    sheet.Update();
    sheet.Hide();
}

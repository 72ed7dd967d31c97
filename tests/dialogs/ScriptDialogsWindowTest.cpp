// The windows of the script dialogs: Script, DHtml commands, Set Swap
// Image, Highlight Text and Page Load Effect each build over their core
// with their controls, and a click on the Script window's VBScript radio
// swaps the skeleton in its text box.
#include <gtest/gtest.h>

#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ShownDialog.h"
#include "commands/DhtmlCommandsDlg.h"
#include "commands/ScriptDlg.h"
#include "commands/ScriptEffectDlgs.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DialogWindow.h"

namespace {

// Looks a control up by id and class. A wrong id or class records a failure and returns null, and
// the test goes on, so a caller must check the pointer before using it.
template <class Control> Control* Find(wxWindow& window, int id)
{
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// Works on its own copy. Line ends may be "\r\n" on one side and "\n" on the other, so both sides
// lose their '\r' before the scripts are compared.
std::string WithoutCr(std::string text)
{
    std::erase(text, '\r');
    return text;
}

TEST(ScriptDialogsWindow, ScriptSwapsTheSkeletonWhenVBScriptIsClicked)
{
    CScriptDlg script;
    // Set before the window is built, so the window has to open with the JavaScript skeleton and
    // the field for another language greyed.
    script.m_nLanguage = CScriptDlg::LANGUAGE_JAVASCRIPT;
    const int answer = RunShownDialog<CDialogWindow>(script, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Script");
        EXPECT_TRUE(shown.HasFlag(wxRESIZE_BORDER));
        Find<wxButton>(shown, IDC_SC_OK);
        Find<wxButton>(shown, IDCANCEL);
        auto* other = Find<wxTextCtrl>(shown, IDC_SC_OTHER_TEXT);
        auto* text = Find<wxTextCtrl>(shown, IDC_SC_TEXT);
        auto* vb = Find<wxRadioButton>(shown, IDC_SC_VBSCRIPT);
        // The failed lookup is already recorded. Returning leaves only this check, and
        // RunShownDialog still closes the window, so the modal loop ends.
        if (!other || !text || !vb || !Find<wxRadioButton>(shown, IDC_SC_JAVASCRIPT))
            return;
        EXPECT_TRUE(text->IsMultiLine());
        EXPECT_FALSE(other->IsEnabled());
        EXPECT_EQ(WithoutCr(text->GetValue().utf8_string()),
                  WithoutCr(CScriptDlg::Skeleton(CScriptDlg::LANGUAGE_JAVASCRIPT)));
        // SetValue changes the radio button but sends no event in wxWidgets. The event a user's
        // click would cause is therefore built and processed by hand, and the new skeleton is in
        // place when ProcessEvent returns.
        vb->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, IDC_SC_VBSCRIPT);
        click.SetEventObject(vb);
        vb->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(WithoutCr(text->GetValue().utf8_string()),
                  WithoutCr(CScriptDlg::Skeleton(CScriptDlg::LANGUAGE_VBSCRIPT)));
        // A larger window gives the script's text the room.
        const wxSize before = text->GetSize();
        shown.SetSize(shown.GetSize() + wxSize(200, 150));
        // Layout places the controls at once, so the new sizes can be read without waiting for a
        // size event.
        shown.Layout();
        EXPECT_GT(text->GetSize().x, before.x);
        EXPECT_GT(text->GetSize().y, before.y);
        shown.Press(IDC_SC_OK);
    });
    // The button has an id of its own, yet the dialog answers IDOK. The close that RunShownDialog
    // makes after the check must not turn this into a cancel.
    EXPECT_EQ(answer, IDOK);
    // The click on the radio button reached the core's field as well as the text box.
    EXPECT_EQ(script.m_nLanguage, CScriptDlg::LANGUAGE_VBSCRIPT);
}

TEST(ScriptDialogsWindow, DhtmlShowsTheEventsAndTheFunction)
{
    CDhtmlCommandsDlg dhtml(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(dhtml, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "DHtml commands");
        if (auto* events = Find<wxComboBox>(shown, IDC_DH_COMMAND)) {
            EXPECT_EQ(events->GetCount(), 16u);
            // The first event is already chosen, and the function offered below carries its name:
            // OnAbort gives Rud_OnAbort.
            EXPECT_EQ(events->GetValue(), "OnAbort");
        }
        if (auto* contents = Find<wxTextCtrl>(shown, IDC_DH_CONTENTS)) {
            EXPECT_NE(contents->GetValue().Find("function Rud_OnAbort()"), wxNOT_FOUND);
        }
        if (auto* tag = Find<wxTextCtrl>(shown, IDC_DH_TAG)) {
            // The dialog was built with two null pointers. It then shows this fixed text in the
            // tag field and greys it.
            EXPECT_EQ(tag->GetValue(), "NoEntry");
            EXPECT_FALSE(tag->IsEnabled());
        }
        Find<wxStaticText>(shown, IDC_DH_NOTE);
        if (auto* apply = Find<wxButton>(shown, IDOK)) {
            // The button keeps the standard OK id although its label reads Apply. The '&' marks A
            // as its mnemonic.
            EXPECT_EQ(apply->GetLabel(), "&Apply");
        }
    });
}

TEST(ScriptDialogsWindow, SwapImageAndHighlightShowTheirControls)
{
    CSetSwapImageDlg swap(nullptr);
    RunShownDialog<CDialogWindow>(swap, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Set Swap Image");
        Find<wxComboBox>(shown, IDC_SE_SWAP_IMAGE);
        Find<wxComboBox>(shown, IDC_SE_LINK);
        Find<wxButton>(shown, IDC_SE_IMAGE_BROWSE);
        Find<wxButton>(shown, IDC_SE_LINK_BROWSE);
        if (auto* note = Find<wxStaticText>(shown, IDC_SE_NOTE)) {
            EXPECT_NE(note->GetLabel().Find("swap image will be displayed"), wxNOT_FOUND);
        }
    });
    CHighlightTextDlg highlight(nullptr);
    // Colours are stored as 0x00BBGGRR, so this value is pure green.
    highlight.m_crHighlight = 0x0000FF00;
    RunShownDialog<CDialogWindow>(highlight, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Highlight Text");
        if (auto* colour = Find<CColorButton>(shown, IDC_SE_HIGHLIGHT_COLOR)) {
            // The mask drops the top byte, which can carry a palette mark, and leaves blue, green
            // and red to compare.
            EXPECT_EQ(colour->GetColor() & 0x00FFFFFF, 0x0000FF00u);
        }
        if (auto* link = Find<wxComboBox>(shown, IDC_SE_LINK)) {
            EXPECT_FALSE(link->IsEnabled()) << "no selected text to link";
        }
        Find<wxStaticText>(shown, IDC_SE_NOTE);
    });
}

TEST(ScriptDialogsWindow, PageLoadEffectGreysTheSidewaysDirectionsForElastic)
{
    CPageLoadEffectDlg effect(nullptr);
    RunShownDialog<CDialogWindow>(effect, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Page Load Effect");
        Find<wxCheckBox>(shown, IDC_PL_DELETE);
        auto* elastic = Find<wxRadioButton>(shown, IDC_PL_ELASTIC);
        auto* right = Find<wxRadioButton>(shown, IDC_PL_FROM_RIGHT);
        Find<wxRadioButton>(shown, IDC_PL_FROM_BOTTOM);
        if (!elastic || !right)
            return;
        EXPECT_TRUE(right->IsEnabled());
        // From Right is chosen before Elastic is clicked, so the direction about to be greyed is
        // the chosen one. The dialog then has to move the choice to a direction that stays
        // available.
        right->SetValue(true);
        elastic->SetValue(true);
        // Setting the radio button's value sends no event, so the click is processed by hand to
        // let the dialog react.
        wxCommandEvent click(wxEVT_RADIOBUTTON, IDC_PL_ELASTIC);
        click.SetEventObject(elastic);
        elastic->GetEventHandler()->ProcessEvent(click);
        EXPECT_FALSE(right->IsEnabled());
        if (auto* bottom = Find<wxRadioButton>(shown, IDC_PL_FROM_BOTTOM)) {
            EXPECT_TRUE(bottom->GetValue()) << "Elastic starts from the bottom";
        }
    });
}

} // namespace

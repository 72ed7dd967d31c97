// The windows of Form Property and the four form-field dialogs: each builds
// over its core with its controls and the caption its core chose, the edit
// box's arrows step its numbers through the core, and "&Form" is greyed
// without a field.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "ShownDialog.h"
#include "commands/FormFieldDlgs.h"
#include "commands/FormPropertyDlg.h"
#include "dialogs/DialogWindow.h"
#include "elements/FormElements.h"

namespace {

// Looks up a control and its class in one step. The failure is non-fatal and gives null, so a
// caller that goes on to read the control tests it first, while one that only wants it to exist
// ignores the result.
template <class Control> Control* Find(wxWindow& window, int id)
{
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

TEST(FormDialogsWindow, FormPropertyShowsItsControls)
{
    CFormPropertyDlg form(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(form, [](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Form Property");
        Find<wxTextCtrl>(shown, IDC_FP_ACTION);
        Find<wxTextCtrl>(shown, IDC_FP_ENCTYPE);
        // With no form passed in, GET is the choice expected at the start.
        if (auto* get = Find<wxRadioButton>(shown, IDC_FP_GET)) {
            EXPECT_TRUE(get->GetValue());
        }
        Find<wxRadioButton>(shown, IDC_FP_POST);
        // The default item is the button Enter presses in a wx dialog, so OK must exist but must
        // not be that item.
        EXPECT_NE(shown.GetDefaultItem(), Find<wxButton>(shown, IDOK)) << "Enter does not close it";
    });
}

TEST(FormDialogsWindow, FieldDialogsShowTheirControls)
{
    // These three ids are shared by the edit box, box and button dialogs. The text area has ids of
    // its own and is therefore checked without the shared helper.
    const int texts[] = {IDC_FF_NAME, IDC_FF_VALUE, IDC_FF_TITLE};
    // Checks what those three dialogs have in common. Each is built with a null field, which is
    // why "&Form" must be greyed.
    const auto common = [&](CDialogWindow& shown, const char* title) {
        EXPECT_EQ(shown.GetTitle(), title);
        for (int id : texts)
            Find<wxTextCtrl>(shown, id);
        if (auto* form = Find<wxButton>(shown, IDC_FORM_BUTTON)) {
            EXPECT_FALSE(form->IsEnabled()) << "no field, no form";
        }
    };

    CEditBoxPropertiesDlg edit(nullptr, nullptr, 0);
    RunShownDialog<CDialogWindow>(edit, [&](CDialogWindow& shown) {
        common(shown, "Edit box properties");
        for (int id : {IDC_EB_NORMAL, IDC_EB_PASSWORD, IDC_EB_HIDDEN})
            Find<wxRadioButton>(shown, id);
        auto* arrows = Find<wxSpinButton>(shown, IDC_EB_DISPLAY_ARROWS);
        Find<wxSpinButton>(shown, IDC_EB_MAXLENGTH_ARROWS);
        // The display control is a container whose first child is the text box, so the number is
        // reached through the child list and not by its own id. This relies on the container
        // existing and having a child.
        auto* number =
            dynamic_cast<wxTextCtrl*>(shown.FindWindow(IDC_EB_DISPLAY)->GetChildren().GetFirst()->GetData());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetValue(), "20");
        // An arrow click steps the number through the core.
        number->ChangeValue("41");
        if (arrows) {
            // The event is sent by hand to the arrows' handler. The box was just changed from 20
            // to 41, so a result of 42 shows that the step starts from the typed value and not
            // from the one the core began with.
            wxSpinEvent up(wxEVT_SPIN_UP, IDC_EB_DISPLAY_ARROWS);
            up.SetEventObject(arrows);
            arrows->GetEventHandler()->ProcessEvent(up);
        }
        EXPECT_EQ(number->GetValue(), "42");
    });
    // Read after the window has closed, so the stepped number has to have reached the core's
    // member and not just the text box.
    EXPECT_EQ(edit.m_nDisplayChars, 42);

    // The input type passed to the core selects the caption, here "Radio properties".
    CBoxPropertiesDlg box(nullptr, nullptr, CInputElement::TYPE_RADIO);
    RunShownDialog<CDialogWindow>(box, [&](CDialogWindow& shown) {
        common(shown, "Radio properties");
        Find<wxCheckBox>(shown, IDC_BOX_CHECKED);
    });

    // The type decides two things here: the caption and which of the six radio buttons starts out
    // set.
    CButtonPropertiesDlg button(nullptr, nullptr, CInputElement::TYPE_SUBMIT);
    RunShownDialog<CDialogWindow>(button, [&](CDialogWindow& shown) {
        common(shown, "Submit properties");
        for (int id : {IDC_BT_BUTTON, IDC_BT_RESET, IDC_BT_SUBMIT, IDC_BT_IMAGE, IDC_BT_FILE, IDC_BT_HIDDEN})
            Find<wxRadioButton>(shown, id);
        if (auto* submit = Find<wxRadioButton>(shown, IDC_BT_SUBMIT)) {
            EXPECT_TRUE(submit->GetValue());
        }
        Find<wxButton>(shown, IDC_BT_PICTURE);
    });

    CTextAreaPropertiesDlg area(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(area, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Text Area Properties");
        Find<wxTextCtrl>(shown, IDC_TA_NAME);
        // The value has to be a multi-line control, as a text area's content may span lines.
        if (auto* value = Find<wxTextCtrl>(shown, IDC_TA_VALUE)) {
            EXPECT_TRUE(value->IsMultiLine());
        }
        // Rows and columns are text controls, so their starting numbers are compared as strings.
        if (auto* rows = Find<wxTextCtrl>(shown, IDC_TA_ROWS)) {
            EXPECT_EQ(rows->GetValue(), "3");
        }
        if (auto* cols = Find<wxTextCtrl>(shown, IDC_TA_COLS)) {
            EXPECT_EQ(cols->GetValue(), "30");
        }
    });
}

} // namespace

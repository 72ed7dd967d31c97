// The windows of the form dialogs: Form Property (268) and the property
// dialogs of edit boxes (165), boxes (166), buttons (164) and text areas
// (139).
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "commands/FormFieldDlgs.h"
#include "commands/FormPropertyDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// A number box with arrows beside it. The box takes any number typed; an
// arrow click presses the arrows' id with its step ("1" or "-1") as the
// value, and the core decides where the number stops.
DialogLayout::Field NumberWithArrows(int id, const char* label, int arrowsId)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom.create = [arrowsId](wxWindow* parent, int controlId) -> wxWindow* {
        auto* panel = new wxPanel(parent, controlId);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* box = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxSize(80, -1));
        auto* arrows = new wxSpinButton(panel, arrowsId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        // The arrows never reach an end of their own range: every click
        // is a step.
        arrows->SetRange(-1000000, 1000000);
        arrows->SetValue(0);
        const auto step = [parent, arrows, arrowsId](const char* value) {
            arrows->SetValue(0);
            if (auto* dialog = dynamic_cast<CDialogWindow*>(parent)) {
                dialog->GetCore().m_controls.text[arrowsId] = value;
                dialog->Press(arrowsId);
            }
        };
        arrows->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent&) { step("1"); });
        arrows->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent&) { step("-1"); });
        row->Add(box, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(arrows, 0, wxALIGN_CENTER_VERTICAL);
        panel->SetSizer(row);
        return panel;
    };
    field.custom.get = [](const wxWindow& window) {
        const auto* box = dynamic_cast<const wxTextCtrl*>(window.GetChildren().GetFirst()->GetData());
        return box ? box->GetValue().utf8_string() : std::string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* box = dynamic_cast<wxTextCtrl*>(window.GetChildren().GetFirst()->GetData()))
            box->ChangeValue(wxString::FromUTF8(value));
    };
    return field;
}

// A text box of several lines.
DialogLayout::Field LinesField(int id, const char* label)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int controlId) -> wxWindow* {
        return new wxTextCtrl(parent, controlId, wxString(), wxDefaultPosition, wxSize(240, 90),
                              wxTE_MULTILINE);
    };
    field.custom.get = [](const wxWindow& window) {
        return static_cast<const wxTextCtrl&>(window).GetValue().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        static_cast<wxTextCtrl&>(window).ChangeValue(wxString::FromUTF8(value));
    };
    return field;
}

// Name, Value and Title, the first rows of the INPUT dialogs.
std::vector<DialogLayout::Field> NameValueTitle()
{
    return {{IDC_FF_NAME, "&Name:"}, {IDC_FF_VALUE, "&Value:"}, {IDC_FF_TITLE, "&Title:"}};
}

std::vector<DialogLayout::Button> FieldButtons()
{
    return {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}, {IDC_FORM_BUTTON, "&Form"}};
}

DialogLayout FormPropertyLayout()
{
    DialogLayout layout;
    layout.title = "Form Property";
    layout.fields = {{IDC_FP_ACTION, "A&ction:"}, {IDC_FP_ENCTYPE, "&Enctype:"}};
    layout.radio = {"&Method:", {{IDC_FP_GET, "&Get"}, {IDC_FP_POST, "&Post"}}};
    layout.buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    return layout;
}

DialogLayout EditBoxLayout(const std::string& caption)
{
    DialogLayout layout;
    layout.title = caption;
    layout.fields = NameValueTitle();
    layout.fields.push_back(NumberWithArrows(IDC_EB_DISPLAY, "&Display characters:", IDC_EB_DISPLAY_ARROWS));
    layout.fields.push_back(NumberWithArrows(IDC_EB_MAXLENGTH, "&Maximum length:", IDC_EB_MAXLENGTH_ARROWS));
    layout.optionsCaption = "Style";
    layout.radio = {
        "", {{IDC_EB_NORMAL, "&Normal text"}, {IDC_EB_PASSWORD, "&Password"}, {IDC_EB_HIDDEN, "&Hidden"}}};
    layout.buttons = FieldButtons();
    return layout;
}

DialogLayout BoxLayout(const std::string& caption)
{
    DialogLayout layout;
    layout.title = caption;
    layout.fields = NameValueTitle();
    layout.extraChecks = {{IDC_BOX_CHECKED, "&Field checked"}};
    layout.buttons = FieldButtons();
    return layout;
}

DialogLayout ButtonLayout(const std::string& caption)
{
    DialogLayout layout;
    layout.title = caption;
    layout.fields = NameValueTitle();
    layout.optionsCaption = "Style";
    layout.radio = {"",
                    {{IDC_BT_BUTTON, "&Button"},
                     {IDC_BT_RESET, "&Reset"},
                     {IDC_BT_SUBMIT, "&Submit"},
                     {IDC_BT_IMAGE, "&Image"},
                     {IDC_BT_FILE, "&File"},
                     {IDC_BT_HIDDEN, "&Hidden"}}};
    layout.buttons = FieldButtons();
    layout.buttons.push_back({IDC_BT_PICTURE, "I&mage"});
    return layout;
}

DialogLayout TextAreaLayout(const std::string& caption)
{
    DialogLayout layout;
    layout.title = caption;
    layout.fields = {{IDC_TA_NAME, "&Name"},
                     LinesField(IDC_TA_VALUE, "&Value:"),
                     {IDC_TA_COLS, "&Width:"},
                     {IDC_TA_ROWS, "&Height:"}};
    layout.buttons = FieldButtons();
    return layout;
}

// Registers a field dialog whose caption its core chose.
void RegisterField(CWxDialogRunner& runner, int templateId, DialogLayout (*layout)(const std::string&))
{
    runner.Register(templateId, [layout](wxWindow* parent, CDialogCore& core) {
        const std::string caption = static_cast<CFormFieldDlg&>(core).m_strCaption;
        return std::make_unique<CDialogWindow>(parent, core, layout(caption));
    });
}

} // namespace

void RegisterFormDialogWindows(CWxDialogRunner& runner)
{
    runner.Register(CFormPropertyDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, FormPropertyLayout());
    });
    RegisterField(runner, CEditBoxPropertiesDlg::IDD, EditBoxLayout);
    RegisterField(runner, CBoxPropertiesDlg::IDD, BoxLayout);
    RegisterField(runner, CButtonPropertiesDlg::IDD, ButtonLayout);
    RegisterField(runner, CTextAreaPropertiesDlg::IDD, TextAreaLayout);
}

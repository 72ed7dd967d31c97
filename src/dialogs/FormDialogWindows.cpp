// The windows of the form dialogs: Form Property (268) and the property
// dialogs of edit boxes (165), boxes (166), buttons (164) and text areas
// (139).
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "commands/FormFieldDlgs.h"
#include "commands/FormPropertyDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/NumberArrows.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// Name, Value and Title, the first rows of the INPUT dialogs.
std::vector<DialogLayout::Field> NameValueTitle()
{
    // Without a kind, each field is a plain text box. The three ids are shared by the dialogs that
    // start with these rows.
    return {{IDC_FF_NAME, "&Name:"}, {IDC_FF_VALUE, "&Value:"}, {IDC_FF_TITLE, "&Title:"}};
}

std::vector<DialogLayout::Button> FieldButtons()
{
    // The Form button goes to the core like any press, and the dialog stays open as long as the
    // core answers 0.
    return {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}, {IDC_FORM_BUTTON, "&Form"}};
}

DialogLayout FormPropertyLayout()
{
    DialogLayout layout;
    layout.title = "Form Property";
    layout.fields = {{IDC_FP_ACTION, "A&ction:"}, {IDC_FP_ENCTYPE, "&Enctype:"}};
    // The method is exchanged under IDC_FP_GET, as "0" for Get and "1" for Post.
    layout.radio = {"&Method:", {{IDC_FP_GET, "&Get"}, {IDC_FP_POST, "&Post"}}};
    layout.buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    return layout;
}

DialogLayout EditBoxLayout(CFormFieldDlg& core)
{
    DialogLayout layout;
    // The caption is read once, while the window is being made, so the core must have set it by
    // then. It has to be UTF-8, as the window converts it from that.
    layout.title = core.m_strCaption;
    layout.fields = NameValueTitle();
    // Each number row has two ids, one for the number and one for its arrows, and follows the
    // three shared rows.
    layout.fields.push_back(
        NumberArrowsField(IDC_EB_DISPLAY, IDC_EB_DISPLAY_ARROWS, "&Display characters:", core));
    layout.fields.push_back(
        NumberArrowsField(IDC_EB_MAXLENGTH, IDC_EB_MAXLENGTH_ARROWS, "&Maximum length:", core));
    layout.optionsCaption = "Style";
    // The chosen style is an index under IDC_EB_NORMAL: Hidden, the third choice, is "2".
    layout.radio = {
        "", {{IDC_EB_NORMAL, "&Normal text"}, {IDC_EB_PASSWORD, "&Password"}, {IDC_EB_HIDDEN, "&Hidden"}}};
    layout.buttons = FieldButtons();
    return layout;
}

DialogLayout BoxLayout(CFormFieldDlg& core)
{
    DialogLayout layout;
    layout.title = core.m_strCaption;
    layout.fields = NameValueTitle();
    // As an extra check, the box stands without a frame; its value is "1" or "0" under its own id.
    layout.extraChecks = {{IDC_BOX_CHECKED, "&Field checked"}};
    layout.buttons = FieldButtons();
    return layout;
}

DialogLayout ButtonLayout(CFormFieldDlg& core)
{
    DialogLayout layout;
    layout.title = core.m_strCaption;
    layout.fields = NameValueTitle();
    layout.optionsCaption = "Style";
    // The order of the choices is part of the exchange, since the index is stored under
    // IDC_BT_BUTTON: Submit is "2" and Hidden "5". A choice added in the middle would shift those
    // after it.
    layout.radio = {"",
                    {{IDC_BT_BUTTON, "&Button"},
                     {IDC_BT_RESET, "&Reset"},
                     {IDC_BT_SUBMIT, "&Submit"},
                     {IDC_BT_IMAGE, "&Image"},
                     {IDC_BT_FILE, "&File"},
                     {IDC_BT_HIDDEN, "&Hidden"}}};
    layout.buttons = FieldButtons();
    // This is a button with an id of its own, apart from the Image radio choice, and follows the
    // shared ones.
    layout.buttons.push_back({IDC_BT_PICTURE, "I&mage"});
    return layout;
}

DialogLayout TextAreaLayout(CFormFieldDlg& core)
{
    DialogLayout layout;
    layout.title = core.m_strCaption;
    // The rows are listed here instead of taken from NameValueTitle, because the value needs
    // several lines and there is no title.
    layout.fields = {{IDC_TA_NAME, "&Name"},
                     TextBoxField(IDC_TA_VALUE, "&Value:", 240, 90, wxTE_MULTILINE),
                     {IDC_TA_COLS, "&Width:"},
                     {IDC_TA_ROWS, "&Height:"}};
    layout.buttons = FieldButtons();
    return layout;
}

// Registers a field dialog whose caption its core chose.
void RegisterField(CWxDialogRunner& runner, int templateId, DialogLayout (*layout)(CFormFieldDlg&))
{
    // The cast isn't checked at run time, so templateId must belong to a core derived from
    // CFormFieldDlg. The layout function runs when a window is made, not at registration, and so
    // sees that core's caption.
    runner.Register(templateId, [layout](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, layout(static_cast<CFormFieldDlg&>(core)));
    });
}

} // namespace

void RegisterFormDialogWindows(CWxDialogRunner& runner)
{
    // Registered directly, as its layout has a fixed title and needs nothing from the core.
    runner.Register(CFormPropertyDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, FormPropertyLayout());
    });
    RegisterField(runner, CEditBoxPropertiesDlg::IDD, EditBoxLayout);
    RegisterField(runner, CBoxPropertiesDlg::IDD, BoxLayout);
    RegisterField(runner, CButtonPropertiesDlg::IDD, ButtonLayout);
    RegisterField(runner, CTextAreaPropertiesDlg::IDD, TextAreaLayout);
}

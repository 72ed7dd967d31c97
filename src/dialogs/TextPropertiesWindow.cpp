// The window of the Text Properties dialog (153).
#include "commands/TextPropertiesDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

DialogLayout::Field ColorField(int id, const char* label)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom = ColorButtonControl();
    return field;
}

DialogLayout::Field SizeField(int id, const char* label, int minimum)
{
    DialogLayout::Field field(id, label, DialogLayout::Spin);
    field.minimum = minimum;
    field.maximum = 7;
    return field;
}

DialogLayout TextPropertiesLayout()
{
    DialogLayout layout;
    layout.title = "Text Properties";
    layout.fields = {
        {IDC_TP_FACE_SHOWN, "Font:", DialogLayout::Label},
        SizeField(IDC_TP_SIZE, "&Size:", 0),
        ColorField(IDC_TP_FOREGROUND, "F&oreground:"),
        ColorField(IDC_TP_BACKGROUND, "Back&ground:"),
        ColorField(IDC_TP_DEFAULT_COLOR, "Default text color"),
        {IDC_TP_DEFAULT_FACE_SHOWN, "Default text font", DialogLayout::Label},
        SizeField(IDC_TP_DEFAULT_SIZE, "Si&ze:", 1),
    };
    layout.optionsCaption = "Style";
    layout.checks = {
        {IDC_TP_BOLD, "&Bold", true},         {IDC_TP_ITALIC, "&Italic", true},
        {IDC_TP_UNDERLINE, "Underli&ne", true}, {IDC_TP_STRIKE, "Stri&kethrough", true},
        {IDC_TP_SUPERSCRIPT, "Su&perscript", true}, {IDC_TP_SUBSCRIPT, "&Subscript", true},
        {IDC_TP_BLINK, "B&link", true},
    };
    layout.extraChecks = {
        {IDC_TP_USE_DEFAULT_TEXT, "Use &Default", true},
        {IDC_TP_USE_DEFAULT_BACK, "Use D&efault", true},
        {IDC_TP_USE_DEFAULT_FACE, "Use de&fault", true},
    };
    layout.buttons = {
        {IDOK, "OK", true},
        {IDCANCEL, "Cancel"},
        {IDC_TP_CLEAR_STYLE, "Clear S&tyle"},
        {IDC_TP_FONT, "&Font"},
        {IDC_TP_DEFAULT_FONT, "Default text font..."},
        {IDC_TP_RESET_COLOR, "R&eset"},
        {IDC_TP_RESET_FONT, "&Reset"},
    };
    return layout;
}

} // namespace

void RegisterTextPropertiesWindows(CWxDialogRunner& runner)
{
    runner.Register(CTextPropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, TextPropertiesLayout());
    });
    RegisterRudFontWindow(runner);
}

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

// Both size rows share the upper limit 7 and differ in the lower one: the text's own size accepts
// 0, the default size starts at 1.
DialogLayout::Field SizeField(int id, const char* label, int minimum)
{
    DialogLayout::Field field(id, label, DialogLayout::Spin);
    field.minimum = minimum;
    field.maximum = 7;
    return field;
}

// Describes the whole dialog as data for CDialogWindow. Rows that carry an extra check box or
// button are built as named locals, because those parts are set after the field is constructed.
DialogLayout TextPropertiesLayout()
{
    DialogLayout layout;
    layout.title = "Text Properties";
    DialogLayout::Field face(IDC_TP_FACE_SHOWN, "Font:", DialogLayout::Label);
    face.rowCheck = {IDC_TP_USE_DEFAULT_FACE, "Use de&fault", true};
    face.rowButton = {IDC_TP_FONT, "&Font"};
    DialogLayout::Field foreground = ColorField(IDC_TP_FOREGROUND, "F&oreground:");
    foreground.rowCheck = {IDC_TP_USE_DEFAULT_TEXT, "Use &Default", true};
    DialogLayout::Field background = ColorField(IDC_TP_BACKGROUND, "Back&ground:");
    background.rowCheck = {IDC_TP_USE_DEFAULT_BACK, "Use D&efault", true};
    DialogLayout::Field defaultColor = ColorField(IDC_TP_DEFAULT_COLOR, "Default text color");
    defaultColor.rowButton = {IDC_TP_RESET_COLOR, "R&eset"};
    DialogLayout::Field defaultFace(IDC_TP_DEFAULT_FACE_SHOWN, "Default text font", DialogLayout::Label);
    defaultFace.rowButton = {IDC_TP_DEFAULT_FONT, "Default text font..."};
    DialogLayout::Field defaultSize = SizeField(IDC_TP_DEFAULT_SIZE, "Si&ze:", 1);
    defaultSize.rowButton = {IDC_TP_RESET_FONT, "&Reset"};
    // The list takes copies of the fields, so a rowCheck or rowButton set on a local after this
    // line would not reach the dialog.
    layout.fields = {face, SizeField(IDC_TP_SIZE, "&Size:", 0), foreground, background, defaultColor, defaultFace,
                     defaultSize};
    layout.optionsCaption = "Style";
    layout.checks = {
        {IDC_TP_BOLD, "&Bold", true},         {IDC_TP_ITALIC, "&Italic", true},
        {IDC_TP_UNDERLINE, "Underli&ne", true}, {IDC_TP_STRIKE, "Stri&kethrough", true},
        {IDC_TP_SUPERSCRIPT, "Su&perscript", true}, {IDC_TP_SUBSCRIPT, "&Subscript", true},
        {IDC_TP_BLINK, "B&link", true},
    };
    layout.buttons = {
        {IDOK, "OK", true},
        {IDCANCEL, "Cancel"},
        {IDC_TP_CLEAR_STYLE, "Clear S&tyle"},
    };
    return layout;
}

} // namespace

void RegisterTextPropertiesWindows(CWxDialogRunner& runner)
{
    // The layout is built anew for each window and needs nothing from the core, so the callback
    // captures nothing.
    runner.Register(CTextPropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, TextPropertiesLayout());
    });
    // This window is registered from here as well, so the runner's single call to this function
    // covers both.
    RegisterRudFontWindow(runner);
}

// The windows of the Table Properties (147) and Cell Properties (148)
// dialogs.
#include "commands/CellPropertiesDlg.h"
#include "commands/TablePropertiesDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// Makes a spin field that runs from the given minimum to 10000. Counts that can't be zero, such as
// rows, columns and spans, pass 1; widths, heights and spacings pass 0.
DialogLayout::Field NumberField(int id, const char* label, int minimum)
{
    DialogLayout::Field field(id, label, DialogLayout::Spin);
    field.minimum = minimum;
    field.maximum = 10000;
    return field;
}

// Only the id and label are set here; the entries of the list are not part of the layout.
DialogLayout::Field ListField(int id, const char* label)
{
    return DialogLayout::Field(id, label, DialogLayout::DropList);
}

// A Custom field has no ready-made control, so ColorButtonControl supplies the functions that make
// the colour button and move its value.
DialogLayout::Field ColorField(int id, const char* label)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom = ColorButtonControl();
    return field;
}

// A colour button with the box that says whether its colour is written.
DialogLayout::Field CheckedColorField(int id, int checkId, const char* label)
{
    // The label goes to the check box, so the field's own label stays empty and the words don't
    // show twice.
    DialogLayout::Field field = ColorField(id, "");
    field.rowCheck = {checkId, label};
    return field;
}

// Both dialogs use this picture box with its browse button under the same two ids.
DialogLayout::Field PictureField()
{
    DialogLayout::Field field(IDC_TBL_PICTURE, "", DialogLayout::Combo);
    field.rowButton = {IDC_TBL_BROWSE, "&Browse"};
    return field;
}

// Builds the table dialog's layout. The width and height units are separate lists with empty
// labels, each listed right after the number it belongs to. The background colour and picture
// fields are unlabelled too, as the radio choices below name them.
DialogLayout TableLayout()
{
    // A new layout is filled on each call, so windows share no layout state.
    DialogLayout layout;
    layout.title = "Table Properties";
    layout.fields = {
        NumberField(IDC_TBP_ROWS, "Number of &rows:", 1),
        NumberField(IDC_TBP_COLUMNS, "&Number of columns:", 1),
        ListField(IDC_TBP_ALIGN, "&Alignment:"),
        NumberField(IDC_TBP_BORDER, "B&order width:", 0),
        NumberField(IDC_TBP_PADDING, "&Space around text: (pixels)", 0),
        NumberField(IDC_TBP_SPACING, "S&pace between cells: (pixels)", 0),
        NumberField(IDC_TBL_WIDTH, "&Width:", 0),
        ListField(IDC_TBP_WIDTH_UNIT, ""),
        NumberField(IDC_TBL_HEIGHT, "&Height:", 0),
        ListField(IDC_TBP_HEIGHT_UNIT, ""),
        {IDC_TBP_CAPTION, "Captio&n:"},
        ListField(IDC_TBP_CAPTION_PLACE, "&Caption placement:"),
        CheckedColorField(IDC_TBP_BORDER_COLOR, IDC_TBP_SET_BORDER_COLOR, "Border co&lor:"),
        CheckedColorField(IDC_TBP_LIGHT_COLOR, IDC_TBP_SET_LIGHT_COLOR, "&Light border color:"),
        CheckedColorField(IDC_TBP_DARK_COLOR, IDC_TBP_SET_DARK_COLOR, "&Dark border color:"),
        ColorField(IDC_TBL_BACK_COLOR, ""),
        PictureField(),
    };
    layout.optionsCaption = "Background";
    layout.checks = {{IDC_TBL_SET_BACKGROUND, "Set backgro&und"}};
    // The colour choice has the same id here as in the cell dialog, but the picture choice has an
    // id of its own in each. Code that serves both dialogs can't assume one id for the picture
    // choice.
    layout.radio = {
        "", {{IDC_TBL_COLOR_CHOICE, "Bac&kground color"}, {IDC_TBP_PICTURE_CHOICE, "Background &image"}}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// Builds the cell dialog's layout along the same lines as the table's. Width, height, background
// colour, picture and the background check keep the ids they have in the table dialog, so changing
// one of those ids affects both dialogs.
DialogLayout CellLayout()
{
    DialogLayout layout;
    layout.title = "Cell Properties";
    layout.fields = {
        NumberField(IDC_TBL_WIDTH, "&Width", 0),
        ListField(IDC_CP_WIDTH_UNIT, ""),
        NumberField(IDC_TBL_HEIGHT, "H&eight", 0),
        ListField(IDC_CP_HEIGHT_UNIT, ""),
        NumberField(IDC_CP_COLSPAN, "&Span across columns:", 1),
        NumberField(IDC_CP_ROWSPAN, "Span &down rows:", 1),
        ListField(IDC_CP_HALIGN, "&Horizontal alignment:"),
        ListField(IDC_CP_VALIGN, "&Vertical alignment:"),
        CheckedColorField(IDC_CP_ROW_COLOR, IDC_CP_SET_ROW_COLOR, "Row background color:"),
        ColorField(IDC_TBL_BACK_COLOR, ""),
        PictureField(),
    };
    layout.optionsCaption = "Background";
    // Wrapping stands in the same group of checks as the background, under the one caption set
    // above.
    layout.checks = {{IDC_CP_WRAP, "Wr&ap lines"}, {IDC_TBL_SET_BACKGROUND, "S&et background"}};
    layout.radio = {"", {{IDC_TBL_COLOR_CHOICE, "&Cell color"}, {IDC_CP_PICTURE_CHOICE, "Cell &image"}}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

// Ties each dialog's IDD to a function that makes its window. The layouts need nothing from their
// cores, so the core is passed on without a cast to its own class.
void RegisterTableDialogWindows(CWxDialogRunner& runner)
{
    runner.Register(CTablePropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, TableLayout());
    });
    runner.Register(CCellPropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, CellLayout());
    });
}

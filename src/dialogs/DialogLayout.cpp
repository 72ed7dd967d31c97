// The dialogs' one layout builder.
#include "dialogs/DialogLayout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The spacing in pixels between parts of a dialog; check boxes and radio rows use half of it, 3.
constexpr int kGap = 6;

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// Serves both a column of checks and a single check in a field's row. Vertical centring is added
// only for a horizontal sizer, since wxWidgets rejects that flag along a vertical sizer's own
// direction.
void AddChecks(wxWindow* parent, wxBoxSizer* sizer, const std::vector<DialogLayout::Check>& checks)
{
    for (const DialogLayout::Check& check : checks) {
        // Without the second flag only code could set the third state; with it the user's clicks
        // reach it too.
        const long style = check.threeState ? wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER : wxCHK_2STATE;
        sizer->Add(new wxCheckBox(parent, check.id, Wx(check.label), wxDefaultPosition, wxDefaultSize, style),
                   0, wxALL | (sizer->GetOrientation() == wxHORIZONTAL ? wxALIGN_CENTER_VERTICAL : 0),
                   kGap / 2);
    }
}

void AddRadioRow(wxWindow* parent, wxSizer* sizer, const DialogLayout::Radio& radio)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (!radio.caption.empty())
        row->Add(new wxStaticText(parent, wxID_ANY, Wx(radio.caption)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    // wxRB_GROUP on the first button starts a new group. Without it, the buttons of two rows would
    // form one group, and a choice in one row would clear the other's.
    bool first = true;
    for (const DialogLayout::Check& choice : radio.choices) {
        row->Add(new wxRadioButton(parent, choice.id, Wx(choice.label), wxDefaultPosition, wxDefaultSize,
                                   first ? wxRB_GROUP : 0),
                 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
        first = false;
    }
    sizer->Add(row, 0, wxALL, kGap / 2);
}

// Edit, and a Custom field with no create function, leave the switch and get the plain text box at
// the end. A new control starts without a value, apart from a spin box, which starts at its
// minimum, and whatever a create function puts in.
wxWindow* MakeFieldControl(wxWindow* dialog, const DialogLayout::Field& field)
{
    const wxSize wide(240, -1);
    switch (field.kind) {
    case DialogLayout::Combo:
        return new wxComboBox(dialog, field.id, wxString(), wxDefaultPosition, wide);
    case DialogLayout::DropList:
        return new wxComboBox(dialog, field.id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxCB_READONLY);
    case DialogLayout::Spin:
        return new wxSpinCtrl(dialog, field.id, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                              field.minimum, field.maximum, field.minimum);
    case DialogLayout::List:
    case DialogLayout::MultiList: {
        const long style = field.kind == DialogLayout::MultiList ? wxLB_EXTENDED : wxLB_SINGLE;
        auto* list = new wxListBox(dialog, field.id, wxDefaultPosition, wide, 0, nullptr, style | wxLB_NEEDED_SB);
        // One line more than asked for: 8 rows at a character height of 16 make 9 * 16 = 144
        // pixels. It is a minimum, so the layout can't squeeze the list below it.
        list->SetMinSize(wxSize(240, list->GetCharHeight() * (field.rows + 1)));
        return list;
    }
    case DialogLayout::Label:
        return new wxStaticText(dialog, field.id, wxString());
    case DialogLayout::Custom:
        if (field.custom.create)
            return field.custom.create(dialog, field.id);
        break;
    case DialogLayout::Edit:
        break;
    }
    return new wxTextCtrl(dialog, field.id, wxString(), wxDefaultPosition, wide);
}

} // namespace

// The casts in get and set are unchecked; they hold because create makes a wxTextCtrl. Text passes
// through in UTF-8 both ways.
DialogLayout::Field TextBoxField(int id, std::string label, int width, int height, long style)
{
    DialogLayout::Field field(id, std::move(label), DialogLayout::Custom);
    field.custom.create = [width, height, style](wxWindow* parent, int controlId) -> wxWindow* {
        return new wxTextCtrl(parent, controlId, wxString(), wxDefaultPosition, wxSize(width, height), style);
    };
    field.custom.get = [](const wxWindow& window) {
        return static_cast<const wxTextCtrl&>(window).GetValue().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        auto& box = static_cast<wxTextCtrl&>(window);
        // An equal value is left alone, which keeps the caret and selection of a user who is
        // typing. ChangeValue, unlike SetValue, sends no text event, so a value set from code
        // doesn't look like an edit.
        if (box.GetValue().utf8_string() != value)
            box.ChangeValue(Wx(value));
    };
    return field;
}

DialogLayout::Field PasswordField(int id, std::string label, int width)
{
    // Height -1 leaves the height to the toolkit.
    return TextBoxField(id, std::move(label), width, -1, wxTE_PASSWORD);
}

DialogLayout::Field PathTextField(int id, std::string label, int width, std::string initial)
{
    DialogLayout::Field field(id, std::move(label), DialogLayout::Custom);
    field.custom.create = [width, initial = std::move(initial)](wxWindow* parent,
                                                                int controlId) -> wxWindow* {
        // wxST_NO_AUTORESIZE keeps the width fixed when a longer path is set, and the path is then
        // shortened in the middle, so its start and its file name stay visible.
        return new wxStaticText(parent, controlId, Wx(initial), wxDefaultPosition, wxSize(width, -1),
                                wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    };
    field.custom.get = [](const wxWindow& window) {
        // The label is returned in full, even while it is drawn shortened.
        return static_cast<const wxStaticText&>(window).GetLabel().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        auto& text = static_cast<wxStaticText&>(window);
        if (text.GetLabel().utf8_string() != value)
            text.SetLabel(Wx(value));
    };
    return field;
}

// With neither get nor set, the text is fixed when the control is made. The empty label still
// fills the first column, so the note lines up with the other controls.
DialogLayout::Field NoteLineField(std::string text, int id)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom.create = [text = std::move(text)](wxWindow* parent, int controlId) -> wxWindow* {
        return new wxStaticText(parent, controlId, Wx(text));
    };
    return field;
}

// Makes the controls as children of the dialog but only returns the sizer; the caller has to
// attach it. The order of creation matters: it sets the tab order, and with the label made right
// before its control, GetPrevSibling on the control finds the label.
wxSizer* BuildDialogLayout(wxWindow* dialog, const DialogLayout& layout)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    if (!layout.fields.empty()) {
        // Two columns, so every field must add exactly two cells, label and control; one more or
        // fewer would shift all the fields after it. Only the control column grows with the
        // dialog.
        auto* grid = new wxFlexGridSizer(2, kGap, kGap);
        grid->AddGrowableCol(1);
        for (const DialogLayout::Field& field : layout.fields) {
            const bool tall = field.kind == DialogLayout::List || field.kind == DialogLayout::MultiList;
            // An id of 0 means there is no such part. With a lead check box, the field's own label
            // isn't used.
            if (field.leadCheck.id)
                grid->Add(new wxCheckBox(dialog, field.leadCheck.id, Wx(field.leadCheck.label)), 0,
                          tall ? wxALIGN_TOP : wxALIGN_CENTER_VERTICAL);
            else
                grid->Add(new wxStaticText(dialog, wxID_ANY, Wx(field.label)), 0,
                          tall ? wxALIGN_TOP : wxALIGN_CENTER_VERTICAL);
            wxWindow* control = MakeFieldControl(dialog, field);
            // Number boxes and custom controls keep their own width.
            const bool ownWidth = field.kind == DialogLayout::Spin || field.kind == DialogLayout::Custom ||
                                  field.kind == DialogLayout::DropList;
            // With nothing beside it, the control goes straight into its cell. Otherwise control,
            // check and button share a nested row, which counts as the one cell.
            if (!field.rowCheck.id && !field.rowButton.id) {
                grid->Add(control, 1, ownWidth ? 0 : wxEXPAND);
                continue;
            }
            // A shown text gets its room before its text comes, so that
            // what follows in the row does not cover it.
            if (field.kind == DialogLayout::Label)
                control->SetMinSize(wxSize(170, -1));
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            // A text box or combo takes the width left over and pushes the button to the right
            // edge; a spin box keeps its width, with the button right next to it.
            row->Add(control, ownWidth ? 0 : 1, wxALIGN_CENTER_VERTICAL);
            if (field.rowCheck.id)
                AddChecks(dialog, row, {field.rowCheck});
            if (field.rowButton.id)
                row->Add(new wxButton(dialog, field.rowButton.id, Wx(field.rowButton.label)), 0,
                         wxALIGN_CENTER_VERTICAL | wxLEFT, kGap);
            grid->Add(row, 1, wxEXPAND);
        }
        left->Add(grid, 0, wxEXPAND | wxALL, kGap);
    }

    if (!layout.checks.empty() || !layout.radio.choices.empty() || !layout.radios.empty()) {
        wxBoxSizer* options = nullptr;
        wxWindow* parent = dialog;
        if (!layout.optionsCaption.empty()) {
            auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, Wx(layout.optionsCaption));
            // Controls inside a captioned group are made as children of the static box, not of the
            // dialog. FindWindow on the dialog still finds them, as it searches down through the
            // children.
            parent = box->GetStaticBox();
            options = box;
        } else {
            options = new wxBoxSizer(wxVERTICAL);
        }
        AddChecks(parent, options, layout.checks);
        if (!layout.radio.choices.empty())
            AddRadioRow(parent, options, layout.radio);
        for (const DialogLayout::Radio& radio : layout.radios)
            AddRadioRow(parent, options, radio);
        left->Add(options, 0, wxEXPAND | wxALL, kGap);
    }
    // These stay outside the captioned group, below it, as children of the dialog itself.
    if (!layout.extraChecks.empty()) {
        auto* extra = new wxBoxSizer(wxVERTICAL);
        AddChecks(dialog, extra, layout.extraChecks);
        left->Add(extra, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const DialogLayout::Button& item : layout.buttons) {
        auto* button = new wxButton(dialog, item.id, Wx(item.label));
        // Enter presses the default button. A dialog has one at a time, so if several were marked,
        // the last would win.
        if (item.isDefault)
            button->SetDefault();
        column->Add(button, 0, wxEXPAND | wxBOTTOM, kGap);
    }

    auto* all = new wxBoxSizer(wxHORIZONTAL);
    // Extra width goes to the fields; the button column keeps its natural width at the right.
    all->Add(left, 1, wxEXPAND);
    all->Add(column, 0, wxALL, kGap);
    return all;
}

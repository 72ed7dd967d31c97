// A plain dialog's controls as a small description, and the one builder
// that lays them out with sizers: rows of label and text or combo box, a
// box of check boxes with a radio group under its caption, and a column of
// buttons on the right.
#pragma once

#include <functional>
#include <string>
#include <vector>

class wxWindow;
class wxSizer;

struct DialogLayout {
    // What a field's control is. Edit: a text box; Combo: a combo box;
    // Spin: a number box with arrows from minimum to maximum; List: a list
    // box of one choice; MultiList: a list box of several choices (rows
    // high); Label: a text shown, not edited; Custom: a control made by
    // create, its value moved by get and set when they are given;
    // DropList: a drop-down list whose value is the chosen entry's text
    // and whose choice is pressed like a button.
    enum Kind { Edit, Combo, Spin, List, MultiList, Label, Custom, DropList };
    struct CustomControl {
        std::function<wxWindow*(wxWindow* parent, int id)> create;
        std::function<std::string(const wxWindow&)> get;
        std::function<void(wxWindow&, const std::string&)> set;
    };
    // A check box; a three-state one also shows "mixed" (value "2"), and a
    // click on it goes round on, off, mixed.
    struct Check {
        int id = 0;
        std::string label;
        bool threeState = false;
    };
    struct Button {
        int id = 0;
        std::string label;
        bool isDefault = false;
    };
    // A label and its control in one row.
    struct Field {
        Field() = default;
        Field(int fieldId, std::string text, Kind fieldKind = Edit)
            : id(fieldId), label(std::move(text)), kind(fieldKind)
        {
        }
        int id = 0;
        std::string label;
        Kind kind = Edit;
        int minimum = 0;
        int maximum = 100;
        int rows = 6;
        CustomControl custom;
        // A check box and a button shown after the control in the same
        // row (id 0: none), for the choices that belong to that value.
        Check rowCheck;
        Button rowButton;
        // A check box shown in place of the label (id 0: the label), for a
        // value the box switches on and off.
        Check leadCheck;
    };
    // Radio buttons: their value is the chosen index, under the first id.
    struct Radio {
        std::string caption;
        std::vector<Check> choices;
    };

    std::string title;
    std::vector<Field> fields;
    std::string optionsCaption; // the box around checks and radio ("": no box)
    std::vector<Check> checks;
    Radio radio;
    // Further radio groups, each a row of its own in the options box.
    std::vector<Radio> radios;
    std::vector<Button> buttons;
    // Check boxes shown outside the options box, under it.
    std::vector<Check> extraChecks;
};

// A text box of width and height (-1: the toolkit's own) with the
// wxTextCtrl style flags given (wxTE_PASSWORD, wxTE_MULTILINE); its value
// is its text, left alone when the core shows the same text again.
DialogLayout::Field TextBoxField(int id, std::string label, int width, int height, long style);
// A text box of one line whose characters are hidden.
DialogLayout::Field PasswordField(int id, std::string label, int width = 240);
// A line of text the core sets, width pixels wide, that shortens a long
// path in its middle; it shows initial until the core sets it.
DialogLayout::Field PathTextField(int id, std::string label, int width, std::string initial = {});
// A fixed line of text without a label, under id (one no core uses).
constexpr int kNoteLineId = 1090;
DialogLayout::Field NoteLineField(std::string text, int id = kNoteLineId);

// Creates the described controls as children of dialog (each with its id)
// and returns the sizer that holds them all.
wxSizer* BuildDialogLayout(wxWindow* dialog, const DialogLayout& layout);

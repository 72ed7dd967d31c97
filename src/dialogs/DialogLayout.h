// A plain dialog's controls as a small description, and the one builder
// that lays them out with sizers: rows of label and text or combo box, a
// box of check boxes with a radio group under its caption, and a column of
// buttons on the right.
#pragma once

#include <string>
#include <vector>

class wxWindow;
class wxSizer;

struct DialogLayout {
    // A label and a text or combo box in one row.
    struct Field {
        int id = 0;
        std::string label;
        bool combo = false;
    };
    struct Check {
        int id = 0;
        std::string label;
    };
    // Radio buttons: their value is the chosen index, under the first id.
    struct Radio {
        std::string caption;
        std::vector<Check> choices;
    };
    struct Button {
        int id = 0;
        std::string label;
        bool isDefault = false;
    };

    std::string title;
    std::vector<Field> fields;
    std::string optionsCaption; // the box around checks and radio ("": no box)
    std::vector<Check> checks;
    Radio radio;
    std::vector<Button> buttons;
    // Check boxes shown outside the options box, under it.
    std::vector<Check> extraChecks;
};

// Creates the described controls as children of dialog (each with its id)
// and returns the sizer that holds them all.
wxSizer* BuildDialogLayout(wxWindow* dialog, const DialogLayout& layout);

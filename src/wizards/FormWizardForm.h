// The form the Form Wizard builds in the page while it runs: the FORM made
// at the caret, the fields the wizard made in it with the row each holds
// in the field list, and what the wizard does to them (insert, remove,
// refresh from the field's properties, the preview text). Every change is
// made in the page at once; the command around the wizard keeps or undoes
// them all.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "view/ViewCommandMemory.h"

class CCommandTarget;
class CElement;

// One field the wizard made.
struct FormFieldEntry {
    std::string name; // may be empty for submit and reset
    std::string type; // a FormFieldType name
    std::string value;
    CElement* field = nullptr;
    CElement* label = nullptr;     // the text run of the label, or null
    CElement* lineBreak = nullptr; // the BR that ends the field's line, or null
    int position = 0;              // the field's row in the list
};

// One kind of field the wizard offers.
struct FormFieldType {
    const char* name;                                   // "simple text field", "password" ...
    int tag;                                            // INPUT, SELECT or TEXTAREA
    const char* typeValue;                              // an INPUT's TYPE; null for SELECT and TEXTAREA
    const char* namePrefix;                             // the default name's prefix; null: no name
    int ViewCommandMemory::FormFieldCounters::*counter; // null: none
    const char* defaultValue;                           // submit and reset: "Submit", "Reset"
    // The label stands after the field (radio buttons and check boxes).
    bool labelAfter;
};

// The kinds in the order the element type list shows them (sorted).
const std::vector<FormFieldType>& FormFieldTypes();
// The kind of a type name (exact), or null.
const FormFieldType* FindFormFieldType(const std::string& name);
inline constexpr char kDefaultFieldType[] = "simple text field";

// The default name and value of a kind: the prefix and the current value
// of its view counter ("E1"), an empty value; for submit and reset an
// empty name and "Submit" or "Reset".
void DefaultNameAndValue(const FormFieldType& type, const ViewCommandMemory::FormFieldCounters& counters,
                         std::string& name, std::string& value);

// When name ends in a run of digits, the text before them and their number
// plus one; otherwise name and "1". "E07" gives "E8".
std::string NextNumberedName(const std::string& name);
// The first "Label%d", counting from 1, that labels does not hold.
std::string FirstFreeLabel(const std::vector<std::string>& labels);
// The ACTION of an e-mail destination: the address as typed when,
// leading blanks dropped and upper-cased, it contains "MAILTO:";
// otherwise "mailto:" and the address.
std::string MailtoAction(const std::string& address);
// "mailto:" + the user's login name + "@"; empty without a name.
std::string DefaultMailAddress();
// The preview file's text: the fixed head, the FORM's HTML, the tail.
std::string PreviewPageText(const std::string& formHtml);

class CFormWizardForm {
public:
    // Makes the FORM at target's caret (out of the paragraph it stands in)
    // with the submit and reset buttons in rows 0 and 1. Form() is null
    // when the page could take no FORM.
    explicit CFormWizardForm(CCommandTarget& target);

    CElement* Form() const { return m_pForm; }
    const std::list<FormFieldEntry>& Fields() const { return m_fields; }
    // The entry at a list row, or null.
    FormFieldEntry* EntryAt(int position);

    // Makes entry's element: before reference, else as the FORM's last
    // child, with its NAME and the values of its type. Null when nothing
    // could be made.
    CElement* BuildFieldElement(FormFieldEntry& entry, CElement* reference);
    // Some entry's name is name (exact).
    bool IsNameUsed(const std::string& name) const;
    // NextNumberedName of name, counted on while an entry uses it.
    std::string MakeUnusedName(const std::string& name) const;

    // Inserts a field of type (a FormFieldType name) at a list row: before
    // the field in row `before` (its label when that stands first), or
    // after the last row when before is -1. The label, when not empty, is
    // a text run before the field (after it, with a blank first, for radio
    // buttons and check boxes); a BR ends the line. The view counter of the
    // type goes up by one. Answers the new entry, or null.
    FormFieldEntry* InsertField(const std::string& type, const std::string& name, const std::string& value,
                                const std::string& label, int before);
    // Deletes the field at a row with its line break and label; the rows
    // below move up.
    void RemoveField(int position);
    // Reads an entry back from its element (after the element's property
    // dialog): a text-like INPUT's type from its TYPE, an INPUT's NAME and
    // VALUE, a SELECT's or TEXTAREA's NAME.
    static void ReadEntryFromElement(FormFieldEntry& entry);
    // Runs the property dialog of the field at a row, then reads it back.
    void RefreshFieldFromElement(int position);

    void SetFormAction(const std::string& action);
    void SetFormMethod(const std::string& method);
    void SetFormEnctype(const std::string& enctype);

    // The FORM's HTML as a copy of it writes it (no page around it).
    std::string FormHtml() const;
    // Writes PreviewPageText to path; false when the file cannot be
    // written (nothing written then).
    bool WritePreviewPage(const std::string& path) const;

    // Lays the page out again around element and repaints it now.
    void Relayout(CElement* element);

private:
    CElement* MakeLabel(const std::string& text);

    CCommandTarget& m_target;
    CElement* m_pForm = nullptr;
    std::list<FormFieldEntry> m_fields;
};

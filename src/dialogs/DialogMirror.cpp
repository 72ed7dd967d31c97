// The dialogs' one data-exchange helper.
#include "dialogs/DialogMirror.h"

#include <algorithm>
#include <cstdlib>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Strings in the layout and in DialogControls are UTF-8. FieldValue goes the other way with
// utf8_string(), so both directions have to keep that encoding for a value to survive the round
// trip.
wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// Null means the core holds no value for id, and callers then leave the control as it is. An empty
// string is a value like another and does clear a text box. The pointer refers into controls.text,
// so it lasts only as long as that entry.
const std::string* ValueOf(const DialogControls& controls, int id)
{
    const auto found = controls.text.find(id);
    return found == controls.text.end() ? nullptr : &found->second;
}

void SetItems(wxComboBox& combo, const std::vector<std::string>& items)
{
    wxArrayString wanted;
    for (const std::string& item : items)
        wanted.Add(Wx(item));
    if (combo.GetStrings() == wanted)
        return;
    // Changing the entries clears the text: keep it.
    const wxString text = combo.GetValue();
    combo.Set(wanted);
    // ChangeValue, unlike SetValue, sends no text event, so putting the text back doesn't look
    // like typing.
    combo.ChangeValue(text);
}

void SetItems(wxListBox& list, const std::vector<std::string>& items)
{
    wxArrayString wanted;
    for (const std::string& item : items)
        wanted.Add(Wx(item));
    // Refilling a list box drops its selection, so equal entries are left untouched.
    if (list.GetStrings() != wanted)
        list.Set(wanted);
}

// The entries go in before the selection, because rows are indexes into the new entries. A list of
// several choices takes its rows from controls.selections; a list of one choice takes its row as a
// decimal number from controls.text.
void MirrorListToWindow(wxListBox& list, int id, const DialogControls& controls)
{
    const auto items = controls.items.find(id);
    if (items != controls.items.end())
        SetItems(list, items->second);
    if (list.HasMultipleSelection()) {
        const auto rows = controls.selections.find(id);
        if (rows == controls.selections.end())
            return;
        for (unsigned i = 0; i < list.GetCount(); ++i) {
            const bool wanted = std::find(rows->second.begin(), rows->second.end(), int(i)) != rows->second.end();
            // Only rows whose state differs are touched; the others keep their selection without
            // being set again.
            if (list.IsSelected(i) != wanted)
                list.SetSelection(i, wanted);
        }
    } else if (const std::string* value = ValueOf(controls, id)) {
        // With three entries, "2" selects the last one, while "3" or "-1" clears the selection.
        // Text that isn't a number reads as 0 and so means the first row.
        const int row = std::atoi(value->c_str());
        if (row >= 0 && row < int(list.GetCount()))
            list.SetSelection(row);
        else
            list.SetSelection(wxNOT_FOUND);
    }
}

void MirrorFieldToWindow(wxWindow& dialog, const DialogLayout::Field& field, const DialogControls& controls)
{
    wxWindow* window = dialog.FindWindow(field.id);
    if (!window)
        return;
    const std::string* value = ValueOf(controls, field.id);
    // Custom is decided by kind before any class test, since create may return a window of any
    // class, even one tested for below. The other kinds are told apart by the window's run-time
    // class.
    if (field.kind == DialogLayout::Custom) {
        if (value && field.custom.set)
            field.custom.set(*window, *value);
    } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
        const auto items = controls.items.find(field.id);
        if (items != controls.items.end())
            SetItems(*combo, items->second);
        // A read-only combo box can show only one of its entries, so the value is looked up by its
        // text; this is why the entries are filled first. A text that matches no entry leaves the
        // choice unchanged.
        if (value && combo->HasFlag(wxCB_READONLY))
            combo->SetStringSelection(Wx(*value));
        else if (value && combo->GetValue() != Wx(*value))
            combo->ChangeValue(Wx(*value));
    } else if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
        // Setting the same text again would move the insertion point.
        if (value && text->GetValue() != Wx(*value))
            text->ChangeValue(Wx(*value));
    } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(window)) {
        if (value)
            spin->SetValue(std::atoi(value->c_str()));
    } else if (auto* list = dynamic_cast<wxListBox*>(window)) {
        MirrorListToWindow(*list, field.id, controls);
    } else if (auto* label = dynamic_cast<wxStaticText*>(window)) {
        if (value && label->GetLabel() != Wx(*value))
            label->SetLabel(Wx(*value));
    }
}

// Gives the string MirrorFromWindow stores under field.id, the reverse of MirrorFieldToWindow.
// Where the control has no text of its own to offer, it returns the value already held, so storing
// it changes nothing; an id without an entry gets an empty one.
std::string FieldValue(const wxWindow& window, const DialogLayout::Field& field, DialogControls& controls)
{
    if (field.kind == DialogLayout::Custom)
        return field.custom.get ? field.custom.get(window) : controls.text[field.id];
    if (const auto* combo = dynamic_cast<const wxComboBox*>(&window))
        return (combo->HasFlag(wxCB_READONLY) ? combo->GetStringSelection() : combo->GetValue())
            .utf8_string();
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&window))
        return text->GetValue().utf8_string();
    if (const auto* spin = dynamic_cast<const wxSpinCtrl*>(&window))
        return std::to_string(spin->GetValue());
    if (const auto* list = dynamic_cast<const wxListBox*>(&window)) {
        if (list->HasMultipleSelection()) {
            wxArrayInt rows;
            list->GetSelections(rows);
            // The rows go straight into controls.selections, replacing the earlier ones, and the
            // field's text stays as it was. Sorting makes the result independent of the order the
            // toolkit reports: 4 and 1 are stored as 1, 4.
            std::vector<int>& chosen = controls.selections[field.id];
            chosen.assign(rows.begin(), rows.end());
            std::sort(chosen.begin(), chosen.end());
            return controls.text[field.id];
        }
        // No selection is wxNOT_FOUND, stored as "-1", which MirrorListToWindow turns back into no
        // selection.
        return std::to_string(list->GetSelection());
    }
    return controls.text[field.id];
}

// Every check box of the layout: the options box's, those under it and
// those in a field's row.
std::vector<const DialogLayout::Check*> CheckBoxes(const DialogLayout& layout)
{
    // The pointers refer into layout, which must outlive the result and keep its vectors unchanged
    // meanwhile.
    std::vector<const DialogLayout::Check*> boxes;
    for (const auto* checks : {&layout.checks, &layout.extraChecks})
        for (const DialogLayout::Check& check : *checks)
            boxes.push_back(&check);
    for (const DialogLayout::Field& field : layout.fields) {
        if (field.rowCheck.id)
            boxes.push_back(&field.rowCheck);
        if (field.leadCheck.id)
            boxes.push_back(&field.leadCheck);
    }
    return boxes;
}

// Every control the layout names, for greying.
std::vector<int> LayoutIds(const DialogLayout& layout)
{
    std::vector<int> ids;
    for (const DialogLayout::Field& field : layout.fields)
        ids.push_back(field.id);
    for (const DialogLayout::Check* check : CheckBoxes(layout))
        ids.push_back(check->id);
    // Each choice is listed, although a group's value sits under its first id alone, so single
    // choices can be greyed.
    for (const DialogLayout::Check& choice : layout.radio.choices)
        ids.push_back(choice.id);
    for (const DialogLayout::Field& field : layout.fields)
        if (field.rowButton.id)
            ids.push_back(field.rowButton.id);
    for (const DialogLayout::Radio& radio : layout.radios)
        for (const DialogLayout::Check& choice : radio.choices)
            ids.push_back(choice.id);
    for (const DialogLayout::Button& button : layout.buttons)
        ids.push_back(button.id);
    return ids;
}

// Groups without choices are left out, because the callers use choices.front() without a test of
// their own.
std::vector<const DialogLayout::Radio*> RadioGroups(const DialogLayout& layout)
{
    std::vector<const DialogLayout::Radio*> groups;
    if (!layout.radio.choices.empty())
        groups.push_back(&layout.radio);
    for (const DialogLayout::Radio& radio : layout.radios)
        if (!radio.choices.empty())
            groups.push_back(&radio);
    return groups;
}

// The value is the index of the chosen button, held under the first choice's id: with two choices,
// "1" presses the second. Pressing one button releases the others of its group. An index out of
// range leaves the group as it stands.
void RadioToWindow(wxWindow& dialog, const DialogLayout::Radio& group, const DialogControls& controls)
{
    const auto& choices = group.choices;
    if (const std::string* value = ValueOf(controls, choices.front().id)) {
        const int index = std::atoi(value->c_str());
        if (index >= 0 && index < static_cast<int>(choices.size()))
            if (auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(choices[index].id)))
                radio->SetValue(true);
    }
}

// The characters are the ones MirrorToWindow compares with. The mixed state is tested first, and
// only on a three-state box, since GetValue can't tell it apart.
char CheckValue(const wxCheckBox& box)
{
    if (box.Is3State() && box.Get3StateValue() == wxCHK_UNDETERMINED)
        return '2';
    return box.GetValue() ? '1' : '0';
}

} // namespace

// Runs again after each press and timer tick, so it must cope with controls already filled. The
// toolkit's setters used here send no click or choice event, so showing values doesn't press
// anything in turn.
void MirrorToWindow(wxWindow& dialog, const DialogLayout& layout, const DialogControls& controls)
{
    for (const DialogLayout::Field& field : layout.fields)
        MirrorFieldToWindow(dialog, field, controls);
    for (const DialogLayout::Check* check : CheckBoxes(layout))
        if (auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(check->id)))
            if (const std::string* value = ValueOf(controls, check->id)) {
                // A two-state box can't take the undetermined state, so there "2" shows as
                // unchecked, like any value but "1".
                if (box->Is3State())
                    box->Set3StateValue(*value == "2"   ? wxCHK_UNDETERMINED
                                        : *value == "1" ? wxCHK_CHECKED
                                                        : wxCHK_UNCHECKED);
                else
                    box->SetValue(*value == "1");
            }
    for (const DialogLayout::Radio* group : RadioGroups(layout))
        RadioToWindow(dialog, *group, controls);
    // Enabling is set both ways on each pass: an id the core takes out of disabled becomes usable
    // again. An id of 0 names no control.
    for (int id : LayoutIds(layout))
        if (wxWindow* window = id ? dialog.FindWindow(id) : nullptr)
            window->Enable(controls.disabled.count(id) == 0);
}

// Labels are skipped because only the core sets them. Greyed controls are read like the others,
// and a control that isn't found keeps the value held for it.
void MirrorFromWindow(const wxWindow& dialog, const DialogLayout& layout, DialogControls& controls)
{
    for (const DialogLayout::Field& field : layout.fields)
        if (const wxWindow* window = dialog.FindWindow(field.id))
            if (field.kind != DialogLayout::Label)
                controls.text[field.id] = FieldValue(*window, field, controls);
    for (const DialogLayout::Check* check : CheckBoxes(layout))
        if (const auto* box = dynamic_cast<const wxCheckBox*>(dialog.FindWindow(check->id)))
            controls.text[check->id].assign(1, CheckValue(*box));
    for (const DialogLayout::Radio* group : RadioGroups(layout)) {
        const auto& choices = group->choices;
        // The index goes under the first choice's id, where RadioToWindow looks for it. If no
        // button is pressed, the earlier value stays.
        for (size_t i = 0; i < choices.size(); ++i)
            if (const auto* radio = dynamic_cast<const wxRadioButton*>(dialog.FindWindow(choices[i].id)))
                if (radio->GetValue())
                    controls.text[choices.front().id] = std::to_string(i);
    }
}

void EndDialogWith(wxDialog& dialog, int answer)
{
    // EndModal is valid only during a modal run. A modeless window gets its return code before it
    // hides, so the answer is there for whoever notices the hiding. Neither path destroys the
    // window.
    if (dialog.IsModal()) {
        dialog.EndModal(answer);
    } else {
        dialog.SetReturnCode(answer);
        dialog.Hide();
    }
}

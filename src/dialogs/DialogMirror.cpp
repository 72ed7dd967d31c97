// The dialogs' one data-exchange helper.
#include "dialogs/DialogMirror.h"

#include <cstdlib>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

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
    combo.ChangeValue(text);
}

} // namespace

void MirrorToWindow(wxWindow& dialog, const DialogLayout& layout, const DialogControls& controls)
{
    for (const DialogLayout::Field& field : layout.fields) {
        wxWindow* window = dialog.FindWindow(field.id);
        if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
            const auto items = controls.items.find(field.id);
            if (items != controls.items.end())
                SetItems(*combo, items->second);
            if (const std::string* value = ValueOf(controls, field.id))
                combo->ChangeValue(Wx(*value));
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
            if (const std::string* value = ValueOf(controls, field.id))
                text->ChangeValue(Wx(*value));
        }
    }
    for (const auto* checks : {&layout.checks, &layout.extraChecks})
        for (const DialogLayout::Check& check : *checks)
            if (auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(check.id)))
                if (const std::string* value = ValueOf(controls, check.id))
                    box->SetValue(*value == "1");
    const auto& choices = layout.radio.choices;
    if (!choices.empty())
        if (const std::string* value = ValueOf(controls, choices.front().id)) {
            const int index = std::atoi(value->c_str());
            if (index >= 0 && index < static_cast<int>(choices.size()))
                if (auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(choices[index].id)))
                    radio->SetValue(true);
        }
}

void MirrorFromWindow(const wxWindow& dialog, const DialogLayout& layout, DialogControls& controls)
{
    for (const DialogLayout::Field& field : layout.fields) {
        const wxWindow* window = dialog.FindWindow(field.id);
        if (const auto* combo = dynamic_cast<const wxComboBox*>(window))
            controls.text[field.id] = combo->GetValue().utf8_string();
        else if (const auto* text = dynamic_cast<const wxTextCtrl*>(window))
            controls.text[field.id] = text->GetValue().utf8_string();
    }
    for (const auto* checks : {&layout.checks, &layout.extraChecks})
        for (const DialogLayout::Check& check : *checks)
            if (const auto* box = dynamic_cast<const wxCheckBox*>(dialog.FindWindow(check.id)))
                controls.text[check.id].assign(1, box->GetValue() ? '1' : '0');
    const auto& choices = layout.radio.choices;
    for (size_t i = 0; i < choices.size(); ++i)
        if (const auto* radio = dynamic_cast<const wxRadioButton*>(dialog.FindWindow(choices[i].id)))
            if (radio->GetValue())
                controls.text[choices.front().id] = std::to_string(i);
}

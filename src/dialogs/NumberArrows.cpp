/*
 * Provides a layout field made of a text box and a pair of arrows in one panel. The layout calls
 * the field's create function to build the panel and its get and set functions to carry the text.
 * The arrows do not change the number themselves: each press stores a direction in the core's
 * controls and presses the bar in the enclosing window. The core is held by reference and must
 * outlive the panel.
 */
#include "dialogs/NumberArrows.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/PropertySheetWindow.h"

namespace {

class CNumberArrows : public wxPanel {
public:
    CNumberArrows(wxWindow* parent, int id, int barId, CDialogCore& core, NumberArrowsPress press)
        : wxPanel(parent, id)
    {
        // The panel carries the field's id, so the text box takes none of its own; get and set
        // reach it through Text().
        m_pText = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(80, -1));
        auto* arrows = new wxSpinButton(this, barId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        // Only the direction of a change matters. Starting from 0 in a range open both ways,
        // either arrow can always move.
        arrows->SetRange(-1000000, 1000000);
        arrows->SetValue(0);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(m_pText, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(arrows, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
        SetSizerAndFit(row);
        const auto step = [this, &core, barId, arrows, press](bool up) {
            // The direction must be stored before the press, since the press is what makes the
            // core read it.
            core.m_controls.text[barId] = up ? "1" : "-1";
            // The dialog, or the sheet whose page holds the box.
            wxWindow* top = wxGetTopLevelParent(this);
            if (auto* dialog = dynamic_cast<CDialogWindow*>(top))
                dialog->Press(barId);
            else if (auto* sheet = dynamic_cast<CPropertySheetWindow*>(top))
                sheet->Press(barId);
            else if (press && top)
                press(*top, barId);
            // Back to 0 once GTK's own handling of the change is over:
            // reset inside it, GTK's next change would equal the position
            // it keeps and send no event.
            arrows->CallAfter([arrows] { arrows->SetValue(0); });
        };
        arrows->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent&) { step(true); });
        arrows->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent&) { step(false); });
    }
    wxTextCtrl& Text() const { return *m_pText; }

private:
    wxTextCtrl* m_pText = nullptr;
};

} // namespace

DialogLayout::Field NumberArrowsField(int id, int barId, const char* label, CDialogCore& core,
                                      NumberArrowsPress press)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom.create = [barId, &core, press](wxWindow* parent, int fieldId) -> wxWindow* {
        return new CNumberArrows(parent, fieldId, barId, core, press);
    };
    field.custom.get = [](const wxWindow& window) {
        return dynamic_cast<const CNumberArrows&>(window).Text().GetValue().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        wxTextCtrl& text = dynamic_cast<CNumberArrows&>(window).Text();
        const wxString shown = wxString::FromUTF8(value);
        // Equal text is not written again, which would disturb the insertion point. ChangeValue,
        // unlike SetValue, sends no text event.
        if (text.GetValue() != shown)
            text.ChangeValue(shown);
    };
    return field;
}

// The plain dialogs' shared window.
#include "dialogs/DialogWindow.h"

#include <algorithm>

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/ColorChangedEvent.h"
#include "dialogs/DialogMirror.h"
#include "dialogs/RectReport.h"

wxDEFINE_EVENT(EVT_COLOR_CHANGED, wxCommandEvent);

namespace {

// Shows the core's values, and caps the text boxes the core limits.
void ShowCoreValues(wxWindow& dialog, const DialogLayout& layout, const DialogControls& controls)
{
    MirrorToWindow(dialog, layout, controls);
    for (const auto& [id, most] : controls.limits)
        if (auto* entry = dynamic_cast<wxTextEntry*>(dialog.FindWindow(id)))
            entry->SetMaxLength(static_cast<unsigned long>(most));
}

} // namespace

CDialogWindow::CDialogWindow(wxWindow* parent, CDialogCore& core, DialogLayout layout)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(layout.title)), m_core(core), m_layout(std::move(layout))
{
    SetSizerAndFit(BuildDialogLayout(this, m_layout));
    // Escape and the close box press Cancel.
    SetEscapeId(IDCANCEL);
    SetAffirmativeId(IDOK);
    Bind(wxEVT_BUTTON, &CDialogWindow::OnControl, this);
    Bind(wxEVT_CHECKBOX, &CDialogWindow::OnControl, this);
    Bind(wxEVT_RADIOBUTTON, &CDialogWindow::OnControl, this);
    Bind(wxEVT_LISTBOX, &CDialogWindow::OnControl, this);
    Bind(wxEVT_SPINCTRL, &CDialogWindow::OnControl, this);
    // A drop-down list's choice is pressed; an editable combo box's is not.
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        const auto* combo = dynamic_cast<wxComboBox*>(event.GetEventObject());
        if (combo && combo->HasFlag(wxCB_READONLY))
            Press(event.GetId());
        else
            event.Skip();
    });
    Bind(EVT_COLOR_CHANGED, &CDialogWindow::OnControl, this);
    m_tickTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CDialogWindow::OnTick, this, m_tickTimer.GetId());
    CentreOnParent();
    ReportControlRectsOnIdle(*this);
}

void CDialogWindow::InitDialog()
{
    m_core.OnInitDialog();
    ShowCoreValues(*this, m_layout, m_core.m_controls);
    FitShownTexts();
    if (wxWindow* focus = m_core.m_controls.focus ? FindWindow(m_core.m_controls.focus) : nullptr) {
        focus->SetFocus();
        if (auto* combo = dynamic_cast<wxComboBox*>(focus))
            combo->SelectAll();
        else if (auto* text = dynamic_cast<wxTextCtrl*>(focus))
            text->SelectAll();
    }
    wxDialog::InitDialog();
    if (const int interval = m_core.TimerIntervalMs(); interval > 0)
        m_tickTimer.StartOnce(interval);
}

void CDialogWindow::OnTick(wxTimerEvent&)
{
    // One-shot: a tick that shows a dialog of its own (a question to the
    // user) is not run again while that dialog is open.
    const int answer = m_core.OnTimerTick();
    ShowCoreValues(*this, m_layout, m_core.m_controls);
    if (answer != 0) {
        EndDialogWith(*this, answer);
        return;
    }
    if (const int interval = m_core.TimerIntervalMs(); interval > 0)
        m_tickTimer.StartOnce(interval);
}

void CDialogWindow::FitShownTexts()
{
    // A text the core gives only now (a question naming its file) was
    // empty when the window took its size.
    const bool texts = std::any_of(m_layout.fields.begin(), m_layout.fields.end(), [this](const auto& field) {
        const auto* label = field.kind == DialogLayout::Label ? FindWindow(field.id) : nullptr;
        return label && !label->GetLabel().empty();
    });
    if (!texts || !GetSizer())
        return;
    // Only ever larger: a window its maker sized itself keeps that size.
    const wxSize needed = GetSizer()->ComputeFittingWindowSize(this);
    const wxSize now = GetSize();
    if (needed.x <= now.x && needed.y <= now.y)
        return;
    SetMinSize(needed);
    SetSize(wxSize(std::max(needed.x, now.x), std::max(needed.y, now.y)));
    CentreOnParent();
}

void CDialogWindow::Press(int id)
{
    MirrorFromWindow(*this, m_layout, m_core.m_controls);
    m_core.m_controls.focus = 0;
    wxWindow* const focusBefore = wxWindow::FindFocus();
    const int answer = m_core.OnCommand(id);
    ShowCoreValues(*this, m_layout, m_core.m_controls);
    if (answer == 0) {
        // The core may have focused another window (the source editor):
        // the dialog takes the focus back, on the control whose value was
        // refused when an exchange failed. Otherwise the focus stays where
        // it is: focusing a text box the user types in selects its text,
        // and the next key would replace it.
        const int target = m_core.m_controls.focus ? m_core.m_controls.focus : id;
        if (wxWindow* pressed = FindWindow(target);
            pressed && (m_core.m_controls.focus || wxWindow::FindFocus() != focusBefore))
            pressed->SetFocus();
        return;
    }
    EndDialogWith(*this, answer);
}

void CDialogWindow::OnControl(wxCommandEvent& event)
{
    Press(event.GetId());
}

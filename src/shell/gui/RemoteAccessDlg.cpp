/*
 * Keeps a progress window responsive while its caller is busy fetching. The caller reports text
 * and calls PollCancelled repeatedly; that call runs pending events, and the Cancel and close
 * handlers merely set a flag for it to return. The flag is never cleared, so a cancelled window
 * stays cancelled.
 */
#include "shell/gui/RemoteAccessDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

CRemoteAccessDlg::CRemoteAccessDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Remote accessing", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pText = new wxStaticText(this, wxID_ANY, "Remote accessing...", wxDefaultPosition, wxSize(420, -1),
                               wxST_ELLIPSIZE_MIDDLE);
    sizer->Add(m_pText, 0, wxALL | wxEXPAND, 12);
    sizer->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CRemoteAccessDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CRemoteAccessDlg::OnClose, this);
    CentreOnParent();
    Show();
    // Painted at once, since the caller may not return to the event loop before the fetch.
    Update();
}

void CRemoteAccessDlg::SetStatusText(const std::string& text)
{
    m_pText->SetLabel(wxString::FromUTF8(text));
    Update();
}

bool CRemoteAccessDlg::PollCancelled()
{
    // Above its parent, which a closing dialog may have raised over it
    // after it was shown.
    if (!m_bRaised) {
        m_bRaised = true;
        Raise();
    }
    // Only this window takes input while the fetch runs.
    wxSafeYield(this, true);
    return m_bCancelled;
}

void CRemoteAccessDlg::ShowWindow(bool show)
{
    Show(show);
    if (show)
        Update();
}

void CRemoteAccessDlg::SetCancelText(const std::string& text)
{
    if (wxWindow* button = FindWindow(wxID_CANCEL))
        button->SetLabel(wxString::FromUTF8(text));
    Layout();
}

void CRemoteAccessDlg::OnCancel(wxCommandEvent&)
{
    m_bCancelled = true;
}

void CRemoteAccessDlg::OnClose(wxCloseEvent&)
{
    // The event is neither skipped nor answered with Destroy, so the window stays until its owner
    // destroys it.
    m_bCancelled = true;
}

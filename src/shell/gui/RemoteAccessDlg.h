// The modeless "Remote accessing" window shown while a remote file is
// fetched: a progress text and a Cancel button.
#pragma once

#include <wx/dialog.h>

#include "site/RemoteConnection.h"

class wxStaticText;

class CRemoteAccessDlg : public wxDialog, public IRemoteStatus {
public:
    explicit CRemoteAccessDlg(wxWindow* parent);

    void SetStatusText(const std::string& text) override;
    // Lets the window handle its events; true once Cancel was pressed or
    // the window was closed.
    bool PollCancelled() override;
    void ShowWindow(bool show) override;

private:
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxStaticText* m_pText = nullptr;
    bool m_bCancelled = false;
};

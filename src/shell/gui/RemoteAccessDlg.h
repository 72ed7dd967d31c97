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
    void SetCancelText(const std::string& text) override;

private:
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxStaticText* m_pText = nullptr;
    bool m_bCancelled = false;
    bool m_bRaised = false;
};

// A "Remote accessing" window for as long as the object lives, over
// parent (it stays above it).
class CRemoteAccessWindow : public IRemoteStatus {
public:
    explicit CRemoteAccessWindow(wxWindow* parent) : m_pDialog(new CRemoteAccessDlg(parent)) {}
    ~CRemoteAccessWindow() override { m_pDialog->Destroy(); }
    void SetStatusText(const std::string& text) override { m_pDialog->SetStatusText(text); }
    bool PollCancelled() override { return m_pDialog->PollCancelled(); }
    void ShowWindow(bool show) override { m_pDialog->ShowWindow(show); }
    void SetCancelText(const std::string& text) override { m_pDialog->SetCancelText(text); }

private:
    CRemoteAccessDlg* m_pDialog;
};

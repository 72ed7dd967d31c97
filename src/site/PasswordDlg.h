// "Password": asks again for the user id and the password of an FTP
// server after a refused log-in. The caller fills both fields, runs the
// dialog and, after OK, takes both back.
#pragma once

#include <string>

#include "platform/DialogCore.h"

enum PasswordControl : int {
    IDC_PASSWORD_TEXT = 1051, // typed characters hidden
    IDC_PASSWORD_USER = 1052,
};

class CPasswordDlg : public CDialogCore {
public:
    static constexpr int IDD = 222;
    int GetTemplateId() const override { return IDD; }
    void DoDataExchange(CDataExchange& dx) override;

    std::string m_strPassword;
    std::string m_strUserId;
};

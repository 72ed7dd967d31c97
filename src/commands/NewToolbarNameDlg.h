// "New Toolbar Name" (template 241): asks for a new user toolbar's name.
// OK closes only with a name; a name that is already a bar's caption is
// refused with "The tool bar name is already used!" and Retry or Cancel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CNewToolbarNameDlg : public CDialogCore {
public:
    enum { IDD = 241, IDC_TOOLBAR_NAME = 1419 };

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    std::string m_strName;
};

// Shows the dialog until it gives a name that is none of captions (exact
// comparison, case matters) or the user cancels (nullopt).
std::optional<std::string> AskNewToolbarName(const std::vector<std::string>& captions);

// "Overwrite?": asks whether a target that exists already is replaced.
// The answer is m_nChoice (an OverwriteAnswer: 0 Cancel, 1 No, 2 Yes, 3 Yes
// To All); the dialog itself always ends as Cancel.
#pragma once

#include <string>

#include "platform/DialogCore.h"

class COverwriteDlg : public CDialogCore {
public:
    static constexpr int IDD = 448;
    int GetTemplateId() const override { return IDD; }

    int m_nChoice = 0;
    std::string m_strMessage;
};

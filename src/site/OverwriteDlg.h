// "Overwrite?": asks whether a target that exists already is replaced.
// The answer is m_nChoice (an FtpOverwriteAnswer: 0 Cancel, 1 No, 2 Yes, 3 Yes
// To All); the dialog itself always ends as Cancel, so callers read the
// choice. Escape and the close box answer Cancel.
#pragma once

#include <string>

#include "platform/DialogCore.h"

class COverwriteDlg : public CDialogCore {
public:
    static constexpr int IDD = 448;
    enum {
        IDC_MESSAGE = 2139,
        IDC_YES = 1263,
        IDC_NO = 1264,
        IDC_YES_TO_ALL = 1265,
    };
    // The button Enter presses: No, which keeps the file that is there.
    static constexpr int kDefaultButton = IDC_NO;

    int GetTemplateId() const override { return IDD; }
    // The default button has the focus, so that Enter presses it (the
    // desktop's Enter presses the button that has the focus).
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    int m_nChoice = 0;
    std::string m_strMessage;
};

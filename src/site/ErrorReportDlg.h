// "Error Report": report lines under a heading (the files a page upload
// could not find).
#pragma once

#include <string>

#include "platform/DialogCore.h"

class CErrorReportDlg : public CDialogCore {
public:
    static constexpr int IDD = 453;
    int GetTemplateId() const override { return IDD; }

    std::string m_strHeading;
    std::string m_strReport; // lines, each ended by "\r\n"
};

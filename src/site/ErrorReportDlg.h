// "Error Report": report lines under a heading (the files a page upload
// could not find). The list shows each distinct line once, sorted, the
// last line too when it has no line end.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CErrorReportDlg : public CDialogCore {
public:
    static constexpr int IDD = 453;
    enum {
        IDC_LIST = 2175,
        IDC_HEADING = 2176,
    };
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    // The list's entries for a report: its lines (ended by "\r\n" or "\n"),
    // empty ones left out, each distinct line once, sorted without regard
    // to case.
    static std::vector<std::string> ReportLines(const std::string& report);

    std::string m_strHeading;
    std::string m_strReport; // lines, each ended by "\r\n"
};

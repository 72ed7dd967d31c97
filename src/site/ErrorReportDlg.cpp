// The error report.
#include "site/ErrorReportDlg.h"

#include <algorithm>

#include "util/Utf8.h"

void CErrorReportDlg::OnInitDialog()
{
    CDialogCore::OnInitDialog();
    const std::vector<std::string> lines = ReportLines(m_strReport);
    m_controls.items[IDC_LIST] = lines;
    m_controls.text[IDC_LIST] = lines.empty() ? "-1" : "0";
}

// The heading only travels to the control; nothing is read back on saving.
void CErrorReportDlg::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate)
        dx.Text(IDC_HEADING, m_strHeading);
}

std::vector<std::string> CErrorReportDlg::ReportLines(const std::string& report)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos)
            end = report.size();
        std::string line = report.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(std::move(line));
        // After a last line without a line end this is size + 1, which ends the loop.
        start = end + 1;
    }
    // Lines differing only in case are ordered by their exact bytes, so identical ones always end
    // up adjacent, as std::unique requires: "b", "B", "b" sorts to "B", "b", "b" and leaves "B",
    // "b".
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        const std::string la = AsciiLower(a);
        const std::string lb = AsciiLower(b);
        return la != lb ? la < lb : a < b;
    });
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

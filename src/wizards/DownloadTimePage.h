// The "&Download Time" page of the page analysis sheet: the page itself
// and every local picture it shows, each with its size and transfer time
// at the chosen connection speed, and the estimate for the whole page.
// The page's copy and the picture paths are taken on the interface
// thread; a worker reads the pictures' sizes and hands each row to the
// page's inbox, emptied as the link page's is.
#pragma once

#include <string>
#include <vector>

#include "platform/PropertySheetCore.h"
#include "wizards/DownloadTime.h"
#include "wizards/PageAnalysisInbox.h"

class CCommandTarget;

class DownloadAnalyzerPro : public CPropertyPageCore {
public:
    static constexpr int IDD = 446;
    enum : int {
        IDC_FILE_LIST = 2150,
        IDC_SUMMARY_NOTE = 2154,
        IDC_SPEED = 2155,
        IDC_ESTIMATE = 2214,
        // Not a control: the worker's news waiting in the inbox.
        IDC_DOWNLOAD_NEWS = 2192,
    };
    // The columns of a row in the list's entries, tab-separated: name,
    // type, "12 KB", "4.00".
    static std::string RowEntry(const DownloadRow& row, int bytesPerSecond);

    explicit DownloadAnalyzerPro(CCommandTarget* target) : m_pTarget(target) {}
    ~DownloadAnalyzerPro() override { m_measure.Stop(); }

    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnOK() override { OnEnd(); }
    void OnReset() override { OnEnd(); }

    // Lists the page and starts measuring its pictures at the chosen speed
    // (a running measure is stopped first).
    void OnStart();
    // Stops a running measure: no estimate is written.
    void OnEnd();

    void SetWake(CPageAnalysisInbox::WakeFn wake) { m_inbox.SetWake(std::move(wake)); }
    void RunPosted() { m_inbox.RunPosted(); }

    bool IsRunning() const { return m_measure.IsRunning(); }
    const std::vector<DownloadRow>& Rows() const { return m_rows; }
    long long Total() const { return m_nTotal; }
    int GetBytesPerSecond() const { return m_nBytesPerSecond; }

    std::string m_strSpeed = kDefaultConnectionSpeed;

private:
    bool HasPage() const;
    void AddRow(const DownloadRow& row);
    void ApplyRow(int serial, const DownloadRow& row);
    void FinishMeasure(int serial, bool completed);
    // The rows' times and the estimate at the chosen speed.
    void ShowEstimate();

    CCommandTarget* m_pTarget;
    std::vector<DownloadRow> m_rows;
    long long m_nTotal = 0;
    int m_nBytesPerSecond = 6222;
    CPictureMeasure m_measure;
    CPageAnalysisInbox m_inbox;
    int m_nSerial = 0;
    // The sizes are all measured: another speed only recomputes the times.
    bool m_bMeasured = false;
};

// The dialogs of a remote site download: "Download Remote Web Site (FTP,
// HTTP)" (418) asks for the remote address, the local folder, the log-in
// and the options, connecting before it closes when the site is FTP;
// "Download Progress" (419) shows what the worker fetches and stops it on
// Cancel.
#pragma once

#include <memory>
#include <string>

#include "platform/DialogCore.h"
#include "platform/Internet.h"
#include "site/SiteDownload.h"
#include "util/RecentLists.h"

class ISettingsStore;

class CDownloadSiteDlg : public CDialogCore {
public:
    static constexpr int IDD = 418;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_REMOTE = 1001,
        IDC_LOCAL = 1002,
        IDC_USER = 1003,
        IDC_PASSWORD = 1004,
        IDC_MAX_SIZE = 1005,
        IDC_MIN_SIZE = 1006,
        IDC_LINKED = 1007,
        IDC_REMEMBER = 1008,
        IDC_SUBFOLDERS = 1009,
        IDC_ALL_FILES = 1010,
        IDC_HTML_FILES = 1011,
        IDC_IMAGE_FILES = 1012,
        IDC_DIRECTORY = 1013,
        IDC_OPTIONS = 1014,
    };

    // currentSite: the main frame's site folder; localSites and
    // ftpAddresses: the application's recent lists (the address list may
    // be none); settings: where the option switches are kept (may be
    // none).
    CDownloadSiteDlg(std::string currentSite, const RecentList& localSites, RecentList* ftpAddresses,
                     ISettingsStore* settings);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    std::string m_strRemote;
    std::string m_strLocal;
    int m_bShowOptions = 1;
    int m_bSubFolders = 0;
    int m_nFileKinds = 0; // 0 all; bit 0 pages, bit 1 pictures
    // After OK on an FTP site: the connection made, for the caller.
    std::unique_ptr<CInternetSession> m_pSession;
    std::unique_ptr<CFtpConnection> m_pConnection;

    // The values every opening shares for the run (never in the settings).
    struct SharedValues {
        std::string user;
        std::string password;
        int maximumKb = 0;
        int minimumKb = 0;
        int linkedFiles = 1;
        int rememberPassword = 0;
    };
    static SharedValues& Shared();

    // Fills a download record from the dialog after OK (the connection
    // passes to the record).
    void FillRecord(SiteDownloadRecord& record);

private:
    void ShowKindChecks();
    void ShowOptionsButton();

    std::string m_strCurrentSite;
    const RecentList& m_localSites;
    RecentList* m_pFtpAddresses;
    ISettingsStore* m_pSettings;
    int m_bAllFiles = 1;
    int m_bHtmlFiles = 0;
    int m_bImageFiles = 0;
};

// Shows the worker's current source and target every 100 ms and asks the
// worker's questions ("Overwrite?", No the default); ends with IDOK when
// the worker ended by itself with nothing to report, IDCANCEL when the
// user stopped it or something failed. A failure the worker reports is
// shown before the dialog ends.
class CDownloadProgressDlg : public CDialogCore {
public:
    static constexpr int IDD = 419;
    int GetTemplateId() const override { return IDD; }
    enum : int { IDC_SOURCE = 1001, IDC_TARGET = 1002 };
    static constexpr int kTimerId = 103;
    // How long Cancel waits for the worker before it gives it up.
    static constexpr int kCancelWaitMs = 4000;

    explicit CDownloadProgressDlg(std::shared_ptr<SiteDownloadRecord> record);
    // A question the worker still waits on is answered Cancel.
    ~CDownloadProgressDlg() override;

    void OnInitDialog() override;
    int OnCommand(int id) override;
    int TimerIntervalMs() const override { return 100; }
    int OnTimerTick() override;

private:
    void ShowMessage() const;
    // The worker ended: its message shown, the dialog's result.
    int Finished();
    void AnswerQuestion();
    std::shared_ptr<SiteDownloadRecord> m_pRecord;
    bool m_bAsking = false;
};

// "&Remote download" of Open Site: asks for the site, runs the download
// with its progress dialog. The record comes back filled (its local folder
// set) when the download dialog ended with OK and gave both an address
// and a folder; none otherwise. ok tells whether the download ended by
// itself.
std::shared_ptr<SiteDownloadRecord> RunRemoteSiteDownload(CDownloadSiteDlg& dialog, bool& ok);

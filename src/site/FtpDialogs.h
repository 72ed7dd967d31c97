// The FTP dialogs that keep the interface alive while a worker thread
// connects, transfers or scans: Connect to FTP Site (306), Connecting To
// FTP Site (462), the FTP transfer progress (464) and Preparing Uploading
// Site Data (470). Each worker shares one job with its dialog through a
// std::shared_ptr; the dialog reads it on its timer ticks. A dialog that
// stops waiting for its worker abandons it: the worker keeps the job alive
// and touches nothing else, and what it makes later is freed with the job.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/DialogCore.h"
#include "platform/Internet.h"
#include "site/FtpTransfer.h"
#include "util/RecentLists.h"

// "Can not connect to the FTP site. ..." and, on a line of its own, why
// (libcurl's word and the server's reply), unless the user cancelled.
std::string ConnectFailureText(const InternetError& error);

// Asks for a site address, user name and password and connects; the
// fields come back filled at the next opening in this run.
class CFtpConnectDlg : public CDialogCore {
public:
    static constexpr int IDD = 306;
    int GetTemplateId() const override { return IDD; }
    enum : int { IDC_ADDRESS = 1001, IDC_USER = 1002, IDC_PASSWORD = 1003 };

    // The application's FTP address list (entries without "user:password@"),
    // offered in the address box and extended after a connection; may be
    // none.
    explicit CFtpConnectDlg(RecentList* addressList = nullptr);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // The typed fields, kept for the run (never in the settings).
    std::string m_strAddress;
    std::string m_strUser;
    std::string m_strPassword;
    // Forgets the fields kept for the run.
    static void ForgetTypedFields();
    // Puts address in the list unless an entry begins with it (without
    // regard to case); a full list has its oldest entry replaced.
    static void RememberAddress(const std::string& address, RecentList& list);

    // After OK, both present: the caller takes them over.
    std::unique_ptr<CInternetSession> m_pSession;
    std::unique_ptr<CFtpConnection> m_pConnection;

private:
    RecentList* m_pAddressList;
};

// Connects to m_strAddress on a worker while it shows "Connecting to ...".
class CFtpConnectingDlg : public CDialogCore {
public:
    static constexpr int IDD = 462;
    int GetTemplateId() const override { return IDD; }
    enum : int { IDC_STATUS = 1001 };

    CFtpConnectingDlg();
    ~CFtpConnectingDlg() override;

    void OnInitDialog() override;
    int OnCommand(int id) override;
    int TimerIntervalMs() const override;
    int OnTimerTick() override;

    std::string m_strAddress;
    std::string m_strUser;
    std::string m_strPassword;
    // After OK: what the worker made (either may be none: check both) and
    // why it failed.
    std::unique_ptr<CInternetSession> m_pSession;
    std::unique_ptr<CFtpConnection> m_pConnection;
    InternetError m_error;

    struct Job;

private:
    // Takes the worker's results when it ends within the wait; abandons it
    // otherwise. True when the results were taken.
    bool Finish();
    std::shared_ptr<Job> m_pJob;
};

// Runs an upload or download walk on a worker with a progress bar and the
// overwrite question. Ends with IDOK when the walk ended by itself and
// nobody cancelled, IDCANCEL otherwise. Cancel stops the file under way at
// once (an upload leaves the server's old file as it was).
class CFtpTransferDlg : public CDialogCore {
public:
    static constexpr int IDD = 464;
    int GetTemplateId() const override { return IDD; }
    enum : int { IDC_LABEL = 1001, IDC_SOURCE = 1002, IDC_DESTINATION = 1003, IDC_PROGRESS = 1004 };

    CFtpTransferDlg();
    ~CFtpTransferDlg() override;

    void OnInitDialog() override;
    int OnCommand(int id) override;
    int TimerIntervalMs() const override;
    int OnTimerTick() override;
    // The window's caption: "FTP Uploading Progress" for an upload.
    std::string Caption() const;

    CFtpConnection* m_pConnection = nullptr; // the caller's
    bool m_bDownload = true;
    bool m_bListMode = true;
    const PathList* m_pSources = nullptr; // list mode
    const PathList* m_pDestinations = nullptr;
    std::string m_strSourceFolder; // folder mode
    std::string m_strDestinationFolder;
    int m_nOverwriteAnswer = kAnswerCancel;
    // How each file ended, for the caller after the dialog.
    std::shared_ptr<CTransferProgress> m_pProgress = std::make_shared<CTransferProgress>();

    struct Job;

private:
    // Shows the overwrite question or the failure the worker waits on,
    // when there is one.
    void AnswerPendingRequest();
    // Stops the walk: IDOK when it had ended by itself uncancelled.
    int Finish();
    std::shared_ptr<Job> m_pJob;
    int m_nTicks = 0;
};

// The job of a site scan, filled by the caller.
struct UploadScanJob {
    SiteScan scan;
    std::string folder; // scanned: the site folder
    PathList locals;
    PathList remotes;
    PathList outsideLinks; // links left out: they lead out of the site
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
};

// Runs CollectSiteUploadFiles on a worker while it shows "Verifying the
// files which need to be uploaded."; IDOK when the scan ended by itself.
class CUploadScanDlg : public CDialogCore {
public:
    static constexpr int IDD = 470;
    int GetTemplateId() const override { return IDD; }
    enum : int { IDC_STATUS = 1001 };

    ~CUploadScanDlg() override;

    void OnInitDialog() override;
    int OnCommand(int id) override;
    int TimerIntervalMs() const override;
    int OnTimerTick() override;

    std::shared_ptr<UploadScanJob> m_pJob;

private:
    bool m_bStarted = false;
};

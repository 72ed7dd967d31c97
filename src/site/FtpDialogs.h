// The FTP dialogs that keep the interface alive while a worker thread
// connects, transfers or scans: Connect to FTP Site (306), Connecting To
// FTP Site (462), the FTP transfer progress (464) and Preparing Uploading
// Site Data (470). Each worker shares one job with its dialog through a
// std::shared_ptr; the dialog reads it on its timer ticks.
#pragma once

#include <memory>
#include <string>

#include "platform/DialogCore.h"
#include "platform/Internet.h"
#include "site/FtpTransfer.h"

// Asks for a site address, user name and password and connects; the
// fields come back filled at the next opening in this run.
class CFtpConnectDlg : public CDialogCore {
public:
    static constexpr int IDD = 306;
    int GetTemplateId() const override { return IDD; }

    // After OK, both present: the caller takes them over.
    std::unique_ptr<CInternetSession> m_pSession;
    std::unique_ptr<CFtpConnection> m_pConnection;
};

// Connects to m_strAddress on a worker while it shows "Connecting to ...".
class CFtpConnectingDlg : public CDialogCore {
public:
    static constexpr int IDD = 462;
    int GetTemplateId() const override { return IDD; }

    std::string m_strAddress;
    std::string m_strUser;
    std::string m_strPassword;
    // After OK: what the worker made (either may be none: check both) and
    // why it failed.
    std::unique_ptr<CInternetSession> m_pSession;
    std::unique_ptr<CFtpConnection> m_pConnection;
    InternetError m_error;
};

// Runs an upload or download walk on a worker with a progress bar and the
// overwrite question. Ends with IDOK when the walk ended by itself and
// nobody cancelled, IDCANCEL otherwise.
class CFtpTransferDlg : public CDialogCore {
public:
    static constexpr int IDD = 464;
    int GetTemplateId() const override { return IDD; }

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
};

// The job of a site scan, filled by the caller.
struct UploadScanJob {
    SiteScan scan;
    std::string folder; // scanned: the site folder
    PathList locals;
    PathList remotes;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
};

// Runs CollectSiteUploadFiles on a worker while it shows "Verifying the
// files which need to be uploaded."; IDOK when the scan ended by itself.
class CUploadScanDlg : public CDialogCore {
public:
    static constexpr int IDD = 470;
    int GetTemplateId() const override { return IDD; }

    std::shared_ptr<UploadScanJob> m_pJob;
};

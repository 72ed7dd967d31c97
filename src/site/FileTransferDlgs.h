// Upload file (200) and Download file (201): one file between the computer
// and a server. The dialogs collect the fields and hand the work to the
// application through IFileTransferHost.
#pragma once

#include <string>

#include "platform/DialogCore.h"

class CRazoruDoc;

// What the two dialogs use of the application.
class IFileTransferHost {
public:
    virtual ~IFileTransferHost() = default;
    // Puts the local page on the FTP server (with withFiles its pictures
    // first); user and password come back changed when the user typed new
    // ones. True when the page was sent.
    virtual bool UploadPageWithFiles(const std::string& local, const std::string& remote, std::string& user,
                                     std::string& password, bool withFiles, bool reportMissing) = 0;
    // Makes address available as a local file (the download cache first,
    // the "Remote accessing" window showing the steps); true with the
    // file's path in localCopy. A failure has shown its message.
    virtual bool FetchRemoteFile(const std::string& address, std::string& localCopy) = 0;
    // Opens a local file as a page; a temporary copy stays out of the
    // recent files.
    virtual void OpenPage(const std::string& path, bool temporaryCopy) = 0;
    virtual void OpenInDefaultBrowser(const std::string& address) = 0;
    // The FTP user id and password remembered for the run.
    virtual std::string& RemoteUser() = 0;
    virtual std::string& RemotePassword() = 0;
    // The last upload address (setting "Address"/"UpLoad") and whether
    // the pictures go too (setting "UploadOptions"/"EmBeded").
    virtual std::string& UploadAddress() = 0;
    virtual int& UploadEmbedded() = 0;
};

// The remote name for uploading local when remote was last given: remote
// cut after its last '/' (else '\'), then local's file name added unless
// the text holds it already (without regard to case).
std::string ComposeRemoteFileName(const std::string& local, const std::string& remote);

class CUploadFileDlg : public CDialogCore {
public:
    static constexpr int IDD = 200;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_LOCAL = 1001,
        IDC_REMOTE = 1002,
        IDC_PASSWORD = 1003,
        IDC_USER = 1004,
        IDC_EMBEDDED = 1005,
        IDC_DIRECTORY = 1006,
        IDC_RUN_BROWSER = 1007,
    };

    // pagePath: the page the dialog was opened for (empty: none).
    CUploadFileDlg(IFileTransferHost& host, std::string pagePath, std::string localFile = {});

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    // The address "Run Browser" opens for the typed fields.
    std::string BrowserAddress() const;

    std::string m_strLocal;
    std::string m_strRemote;
    std::string m_strPassword;
    std::string m_strUser;
    int m_bEmbedded = 0;
    int m_bReportMissing = 1;

private:
    IFileTransferHost& m_host;
    std::string m_strPagePath;
};

class CDownloadFileDlg : public CDialogCore {
public:
    static constexpr int IDD = 201;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_REMOTE = 1001,
        IDC_LOCAL = 1002,
        IDC_PASSWORD = 1003,
        IDC_USER = 1004,
        IDC_DISPLAY = 1005,
        IDC_DIRECTORY = 1006,
        IDC_RUN_BROWSER = 1007,
    };

    explicit CDownloadFileDlg(IFileTransferHost& host);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    std::string m_strRemote;
    std::string m_strLocal;
    std::string m_strPassword;
    std::string m_strUser;
    int m_bDisplay = 1;

private:
    IFileTransferHost& m_host;
};

// "Select Local Directory" (251) picks the local folder a remote site is
// copied into; "Upload Web Site" (252) asks for an FTP address and log-in
// and sends every file below a local folder to that address, one file at a
// time through the page upload service. What the user types is kept for
// the run (never in the settings); the folders and addresses also go to the
// application's recent lists, which the caller hands in.
#pragma once

#include <functional>
#include <string>

#include "platform/DialogCore.h"
#include "util/RecentLists.h"

// The values both dialogs share for the run.
struct LocalDirRunValues {
    std::string localDirectory;   // 251's field; the caller reads it after OK
    std::string lastBrowsedOf251; // where 251's folder browser starts
    std::string userName;         // 252
    std::string password;         // 252
    int rememberPassword = 0;     // 252
    std::string lastBrowsedOf252; // where 252's folder browser starts
};
LocalDirRunValues& LocalDirValues();

class CSelectLocalDirDlg : public CDialogCore {
public:
    static constexpr int IDD = 251;
    int GetTemplateId() const override { return IDD; }
    enum : int { IDC_LOCAL_DIRECTORY = 1001, IDC_CHOOSE_DIRECTORY = 1002 };

    // localDirs: the application's recent local directories ("LocalDir").
    explicit CSelectLocalDirDlg(RecentList& localDirs) : m_localDirs(localDirs) {}

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // "&Choose Directory": the folder browser; OK: a folder not listed yet
    // (without regard to case) joins the combo box and the recent list.
    int OnCommand(int id) override;

private:
    RecentList& m_localDirs;
};

// Puts one local file at a remote address (an "ftp://" address or one
// without the scheme) with the user's log-in; user and password come back
// changed when the user typed new ones. False when the file was not sent.
using FileUploader = std::function<bool(const std::string& local, const std::string& remote,
                                        std::string& user, std::string& password)>;

class CUploadWebSiteDlg : public CDialogCore {
public:
    static constexpr int IDD = 252;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_FTP_ADDRESS = 1001,
        IDC_USER_NAME = 1002,
        IDC_PASSWORD = 1003, // typed characters hidden
        IDC_REMEMBER_PASSWORD = 1004,
        IDC_LOCAL_ADDRESS = 1005,
        IDC_DIRECTORY = 1006,
    };

    // uploadDirs and localDirs: the application's recent upload addresses
    // ("UploadDir") and local directories ("LocalDir").
    CUploadWebSiteDlg(RecentList& uploadDirs, RecentList& localDirs, FileUploader upload);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // "&Directory": the folder browser. OK: uploads the local address's
    // files, then closes; an empty FTP address or a local address that is
    // no folder keeps the dialog open with a message.
    int OnCommand(int id) override;

    // Sends every file below folder (an absolute path; sub-folders too,
    // never through a symbolic link to a folder) to the FTP address, each
    // to the address plus its path below the local root.
    void UploadFolderFiles(const std::string& folder);
    // The remote address of the local file path: the FTP address, a '/'
    // unless it ends with one (or '\'), and path after the first occurrence
    // of the local root without its leading '/' (or '\'). Empty when path
    // does not hold the local root.
    std::string RemoteAddressOf(const std::string& path) const;

    std::string m_strFtpAddress;
    std::string m_strLocalRoot; // set by the caller: the folder of the site
    std::string m_strLocalAddress;

private:
    int OnOK();

    RecentList& m_uploadDirs;
    RecentList& m_localDirs;
    FileUploader m_upload;
};

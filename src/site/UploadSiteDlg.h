// "Upload Site": publishes the open site to an FTP address in one go. OK
// connects (Connecting To FTP Site), collects the files to send (all, or
// those changed since the last upload there, plus those the server lost)
// with Preparing Uploading Site Data, sends them with the transfer
// progress and records what was sent in the site's upload log. The
// address, user id, password and "Remember password" are kept for the
// run, never in the settings; with "Remember password" on, the user id
// and password go to the keyring and come back in a later run.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "util/RecentLists.h"

class CUploadSiteDlg : public CDialogCore {
public:
    static constexpr int IDD = 414;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_ADDRESS = 1001,
        IDC_USER = 1002,
        IDC_PASSWORD = 1003,
        IDC_REMEMBER = 1004,
        IDC_MODIFIED_ONLY = 1005,
        IDC_CHECK_REMOTE = 1006,
    };

    // siteFolder: the open site (not empty); addressList: the
    // application's upload addresses, offered and extended (may be none).
    CUploadSiteDlg(std::string siteFolder, RecentList* addressList);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    std::string m_strAddress;
    std::string m_strUser;
    std::string m_strPassword;
    int m_bRemember = 0;
    int m_bModifiedOnly = 1;
    int m_bCheckRemote = 1;

    // How the last OK's upload ended.
    enum class Result { None, ScanStopped, TransferStopped, Sent };
    Result m_result = Result::None;
    // The files the transfer sent (and the log recorded).
    std::vector<std::string> m_sent;

    // Forgets the texts kept for the run (a new run's start).
    static void ForgetTypedFields();

private:
    // Connects, scans, sends and logs; the dialog closes after it.
    void Upload(class CFtpConnection& connection);
    // Keeps or forgets the user id and password after an upload.
    void KeepLogin();

    std::string m_strSiteFolder;
    RecentList* m_pAddressList;
};

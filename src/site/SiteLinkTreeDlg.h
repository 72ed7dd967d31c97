// "Site Link Structure" (250): the user names a site by the address of its
// start page and chooses a local folder; Connect crawls the site on a
// worker thread into that folder and shows its pages as a site link tree.
// Items open in the editor or the browser, the tree is saved to and loaded
// from ".tre" files, and the downloaded folder can be uploaded. This is
// the window's core: the window (or a test) attaches the tree and passes
// the worker's notices back on the interface thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/DialogCore.h"
#include "site/LocalDirDlgs.h"
#include "util/CommandIds.h"
#include "util/ControlIds.h"
#include "util/RecentLists.h"

class CSiteLinkTree;
class IRemoteStatus;
struct SiteLinkCrawlRecord;

// The place on a remote site the window starts from: the page address,
// the path of its local copy and a word passed through unchanged.
struct FtpLocation {
    std::string address;
    std::string localCopy;
    unsigned word = 0;
};

// What the window uses of the application.
class ISiteLinkTreeHost {
public:
    virtual ~ISiteLinkTreeHost() = default;
    // The recently linked addresses and the index of the current one.
    virtual RecentStringList& LinkedAddresses() = 0;
    virtual int& LinkedIndex() = 0;
    // The recent local folders and upload addresses of Select Local
    // Directory and Upload Web Site.
    virtual RecentList& LocalDirs() = 0;
    virtual RecentList& UploadDirs() = 0;
    // Upload Web Site's way of sending one file.
    virtual FileUploader Uploader() = 0;
    // The FTP log-in the application uses for the rest of the run.
    virtual void SetFtpCredentials(const std::string& user, const std::string& password) = 0;
    // The "Remote accessing" window shown while a crawl runs (null: none).
    virtual std::unique_ptr<IRemoteStatus> MakeStatusWindow() = 0;
    // Makes a remote address available as a local file (the application's
    // fetch, with its own messages); true with the file in localCopy.
    virtual bool FetchRemoteFile(const std::string& address, std::string& localCopy) = 0;
    // Opens a local file as a page in the editor.
    virtual void OpenPage(const std::string& path) = 0;
    // Shows an address in the default browser.
    virtual void OpenInBrowser(const std::string& address) = 0;
    // An open (save false) or save dialog of the filter; true with the
    // chosen path.
    virtual bool ChooseFile(bool save, const std::string& filter, const std::string& defaultExtension,
                            std::string& path) = 0;
};

class CSiteLinkTreeDlg : public CDialogCore {
public:
    static constexpr int IDD = 250;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_SITE_NAME = 1000, // combo box "Site Name:"
        IDC_TREE = 1001,
        IDC_CONNECT = 1002,
        IDC_OPEN = IDC_SITE_LINK_OPEN,
        IDC_DIRECTORY = 1071,
        IDC_RUN_BROWSER = 1081,
        IDC_SAVE_TREE = 1366,
        IDC_LOAD_TREE = 1367,
        IDC_PASSWORD = 1235,
        IDC_UPLOAD = 1559,
        IDC_EXPAND = ID_EXPAND_TREE_LEVEL,
    };
    // Notices the worker sends come back through post, which runs them on
    // the interface thread (the window: CallAfter); none: the caller polls.
    using Poster = std::function<void(std::function<void()>)>;

    CSiteLinkTreeDlg(ISiteLinkTreeHost& host, FtpLocation start = {});
    ~CSiteLinkTreeDlg() override;

    void Attach(CSiteLinkTree* tree) { m_pTree = tree; }
    void SetPoster(Poster post) { m_post = std::move(post); }

    // Fills the address box from the recent addresses; Open and Run
    // Browser start greyed.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The buttons; IDCANCEL answers IDCANCEL (the window hides).
    int OnCommand(int id) override;
    // The tree's selection changed: Open and Run Browser follow it.
    void OnSelectionChanged();
    // A double click on a leaf item of the tree.
    void OnLeafDoubleClick() { Open(); }

    // "Co&nnect": the local folder, then the crawl on its worker. False
    // when nothing started.
    bool Connect();
    // "&Open": the selected item's page in the editor, a picture in the
    // browser.
    void Open();
    // "&Run Browser": the selected item's address in the browser.
    void RunBrowser();
    // "&Directory": the folder chooser; the folder chosen (an empty one
    // too) is the one Connect offers to download into.
    void Directory();
    void SaveTree();
    void LoadTree();
    void Password();
    void Upload();
    // Opens or closes the selected item.
    void ExpandSelected();

    // While a crawl runs: the status texts, Cancel of the "Remote
    // accessing" window and the end of the worker. True while it still
    // runs.
    bool PollCrawl();
    bool IsCrawling() const { return m_pCrawl != nullptr; }
    // What the "Remote accessing" window shows while a crawl runs: the
    // files fetched so far and the address being fetched.
    static std::string CrawlProgressText(int fetched, const std::string& address);
    // Stops the crawl: the flag and the transfer's abort, then a wait of
    // at most kCancelWaitMs for the worker; its items are shown when it
    // ended, else it is left to end by itself.
    void CancelCrawl();
    static constexpr int kCancelWaitMs = 4000;
    // While a crawl runs the window polls this often.
    int TimerIntervalMs() const override { return IsCrawling() ? 100 : 0; }
    int OnTimerTick() override;

    // The address the selected item names, resolved against the site base
    // (empty: no selection).
    std::string SelectedAddress();
    // The local file an address of the site was downloaded to; empty when
    // it is not below the site base or there is no such file.
    std::string DownloadedCopyOf(const std::string& address) const;
    // Cuts the site address to its site base and returns it.
    std::string TakeSiteBase() const;

    std::string m_strSiteName;
    FtpLocation m_start;
    std::string m_strDownloadFolder; // absolute, with a closing '/'
    std::string m_strPassword;
    std::string m_strUserName;

private:
    // The worker ended: its tree replaces the tree's items and the repeats
    // are merged.
    void FinishCrawl();
    // Drops the record and the status window.
    void EndCrawl();

    ISiteLinkTreeHost& m_host;
    CSiteLinkTree* m_pTree = nullptr;
    Poster m_post;
    std::shared_ptr<SiteLinkCrawlRecord> m_pCrawl;
    std::unique_ptr<IRemoteStatus> m_pStatus;
    bool m_bPolling = false;
    // Shared with the notices posted to the window; false once the dialog
    // is gone.
    std::shared_ptr<bool> m_pAlive;
};

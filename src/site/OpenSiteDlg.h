// "Open Site": chooses the local folder that is the current site for the
// rest of the run. The folder is typed, picked from the recent sites,
// browsed for, or made on request; OK makes it the main frame's site
// folder and the starting folder of the file dialogs. An empty field
// closes the open site.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/DialogCore.h"
#include "util/RecentLists.h"

class ISettingsStore;
struct SiteDownloadRecord;

// What opening a site changes outside the dialog; the main frame fills it.
struct OpenSiteEffects {
    // The main frame's site folder ("" closes the site).
    std::function<void(const std::string& folder)> setSiteFolder;
    // The remembered folder of the file dialogs of one kind (a folder
    // with a closing '/').
    std::function<void(unsigned kind, const std::string& folder)> setLastFolder;
    // The site panel shows the new site and reports on it; empty until the
    // panel can.
    std::function<void()> showSite;
};

class COpenSiteDlg : public CDialogCore {
public:
    static constexpr int IDD = 413;
    int GetTemplateId() const override { return IDD; }
    enum : int { IDC_SITE = 1001, IDC_BROWSE = 1002, IDC_REMOTE_DOWNLOAD = 1003 };

    // currentSite: the main frame's site folder; localSites: the
    // application's recent local sites.
    COpenSiteDlg(std::string currentSite, RecentList& localSites, OpenSiteEffects effects);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // The site text ("Local site:").
    std::string m_strSite;
    // For "&Remote download": the application's FTP address list and the
    // settings that keep the download options (either may be none).
    RecentList* m_pFtpAddresses = nullptr;
    ISettingsStore* m_pSettings = nullptr;

    // The folder offered while no site is open: the user's data folder
    // followed by the user's name; empty when the user has no name.
    static std::string DefaultSiteFolder();
    // Keeps site in the recent list: stored after the others unless an
    // entry equals it (exact); a list holding 29 sites keeps no more.
    // True when it was added.
    static bool RememberSite(const std::string& site, RecentList& list);

private:
    // Makes sure the typed folder exists, offering to make it. False when
    // the user declined (the dialog stays open); a folder that could not
    // be made empties the site text.
    bool EnsureSiteFolder();
    // "&Remote download": downloads a site into a local folder that
    // becomes the site text; opens it when the download ended by itself.
    int OnRemoteDownload();

    std::string m_strCurrentSite;
    RecentList& m_localSites;
    OpenSiteEffects m_effects;
    // The last remote download of this opening.
    std::shared_ptr<SiteDownloadRecord> m_pDownload;
};

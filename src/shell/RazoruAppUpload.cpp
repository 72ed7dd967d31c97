// Publishing one page: the application's service over the page upload.
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "site/PageUpload.h"

bool CRazoruApp::UploadPageWithFiles(const std::string& localPage, const std::string& remotePage,
                                     std::string& user, std::string& password, bool withFiles,
                                     bool reportMissing)
{
    PageUploadSettings settings;
    settings.tempFolder = m_strTempFolder;
    settings.tempPrefix = m_strTempPrefix.empty() ? "RUD" : m_strTempPrefix;
    settings.agent = LoadString(IDS_APP_TITLE);
    settings.useProxy = m_bUseProxy;
    settings.proxyServer = m_strFtpProxy;
    settings.proxyBypass = m_strFtpProxyBypass;
    settings.appletFolder = GetAppletFolder();
    if (m_CurrentSiteFolderHook)
        settings.siteFolder = m_CurrentSiteFolderHook();
    // One "Remote accessing" window for the whole upload.
    std::unique_ptr<IRemoteStatus> status = m_MakeRemoteStatusHook ? m_MakeRemoteStatusHook() : nullptr;
    settings.status = status.get();
    const std::string oldUser = user;
    const std::string oldPassword = password;
    const bool sent =
        ::UploadPageWithFiles(localPage, remotePage, user, password, settings, withFiles, reportMissing);
    // What the user typed in the Password dialog is kept for this run only.
    if (user != oldUser || password != oldPassword) {
        m_strRemoteUser = user;
        m_strRemotePassword = password;
    }
    return sent;
}

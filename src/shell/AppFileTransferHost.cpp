// The application's side of Upload file and Download file.
#include "shell/AppFileTransferHost.h"

#include "platform/Internet.h"
#include "platform/OutsidePrograms.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "util/StringIds.h"

// The application is held by reference and must outlive this object. The hook may be empty.
CAppFileTransferHost::CAppFileTransferHost(CRazoruApp& app, OpenPageHook openPage)
    : m_app(app), m_openPage(std::move(openPage))
{
}

bool CAppFileTransferHost::UploadPageWithFiles(const std::string& local, const std::string& remote,
                                               std::string& user, std::string& password, bool withFiles,
                                               bool reportMissing)
{
    // User and password go on as references, so whatever the application writes to them reaches
    // the caller.
    return m_app.UploadPageWithFiles(local, remote, user, password, withFiles, reportMissing);
}

bool CAppFileTransferHost::FetchRemoteFile(const std::string& address, std::string& localCopy)
{
    // The download cache first; the "Remote accessing" window shows the
    // steps; no site mapping.
    CRazoruApp::CacheEntry entry;
    entry.remoteAddress = address;
    // Cleared first, so that a failure without a text of its own does not show the message of an
    // earlier fetch.
    m_app.m_strLastFetchError.clear();
    if (!m_app.FetchRemoteFile(entry, false, false, nullptr, true)) {
        // With no error text the failure is silent here, and the caller learns of it only from the
        // false answer; localCopy is then unchanged.
        if (!m_app.m_strLastFetchError.empty())
            GetPromptService().MessageBox("Cannot fetch " + StripUrlCredentials(address) + ": " +
                                              m_app.m_strLastFetchError + ".",
                                          PromptButtons::OK, PromptIcon::Error);
        return false;
    }
    // An entry without a local copy yields its remoteAddress, so after a success localCopy is not
    // necessarily a cached file.
    localCopy = entry.localCopy.empty() ? entry.remoteAddress : entry.localCopy;
    return true;
}

void CAppFileTransferHost::OpenPage(const std::string& path, bool temporaryCopy)
{
    // Calling an empty std::function would throw; without a hook the request is dropped.
    if (m_openPage)
        m_openPage(path, temporaryCopy);
}

void CAppFileTransferHost::OpenInDefaultBrowser(const std::string& address)
{
    // The leading :: selects the free function; the bare name would find this method, which takes
    // one argument.
    if (!::OpenInDefaultBrowser(m_app.GetProgramLauncher(), address))
        GetPromptService().MessageBox(LoadStringOr(IDS_NO_BROWSER, "Can not find the Web Browser!"),
                                      PromptButtons::OK, PromptIcon::Error);
}

// This and the accessors below return the application's own members, so an assignment through them
// changes the remembered value at once, with no separate save step.
std::string& CAppFileTransferHost::RemoteUser()
{
    return m_app.m_strRemoteUser;
}

std::string& CAppFileTransferHost::RemotePassword()
{
    return m_app.m_strRemotePassword;
}

std::string& CAppFileTransferHost::UploadAddress()
{
    return m_app.m_strUpLoad;
}

int& CAppFileTransferHost::UploadEmbedded()
{
    return m_app.m_bEmBeded;
}

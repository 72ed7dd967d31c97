// Services of the application object that the windowed half answers for
// real (remote files, the display, the system proxy), with the
// core's own answers, and link resolution.
#include "shell/RazoruApp.h"
#include "site/LinkRules.h"
#include "util/UrlHelpers.h"

CRazoruApp::DisplayMetrics CRazoruApp::GetDisplayMetrics() const
{
    return DisplayMetrics{};
}

bool CRazoruApp::FetchRemoteFile(const std::string& path, std::string& localCopy)
{
    (void)path;
    localCopy.clear();
    return true;
}

bool CRazoruApp::ReadSystemProxySettings(bool& enabled, std::string& proxyServer) const
{
    enabled = false;
    proxyServer.clear();
    return false;
}

bool CRazoruApp::ReadInternetProxy(std::string& server, std::string& bypass) const
{
    server.clear();
    bypass.clear();
    return false;
}

std::string CRazoruApp::ResolveLinkPath(const std::string& link, const std::string& base) const
{
    const std::string l = StripQuotes(link);
    const std::string b = StripQuotes(base);
    // A local file URL names a path.
    const std::string path = StripFileUrlPrefix(l);
    if (path.size() != l.size() && !path.empty() && path[0] == '/')
        return path;
    // Under a local base a link starting with "/" already names its root,
    // as a drive path would: it is an absolute path.
    if (!l.empty() && l[0] == '/' && (l.size() < 2 || l[1] != '/') && !b.empty() && b[0] == '/')
        return l;
    return MakeAbsoluteLink(b, l);
}

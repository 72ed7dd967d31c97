// Services of the application object that the windowed half answers for
// real (pictures, remote files, the display, the system proxy), with the
// core's own answers, and link resolution.
#include "shell/RazoruApp.h"
#include "site/LinkRules.h"

CRazoruApp::DisplayMetrics CRazoruApp::GetDisplayMetrics() const
{
    return DisplayMetrics{};
}

CPics* CRazoruApp::OpenPicture(const std::string& path, int mode, int flags)
{
    (void)path;
    (void)mode;
    (void)flags;
    return nullptr;
}

void CRazoruApp::ReleasePicture(CPics* picture)
{
    (void)picture;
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
    std::string l = ReplaceChar(StripQuotes(link), '\\', '/');
    // A local file URL names a path.
    std::string scheme = l.substr(0, 7);
    UpperCaseName(scheme);
    if (scheme == "FILE://")
        return l.substr(7);
    return MakeAbsoluteLink(l, ReplaceChar(StripQuotes(base), '\\', '/'));
}

bool HasShortExtension(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos && slash > dot)
        return false;
    return name.size() - dot - 1 <= 4;
}

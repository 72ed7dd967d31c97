// Services of the application object that the windowed half answers for
// real (remote files, the display, the system proxy), with the
// core's own answers.
#include "shell/RazoruApp.h"

#include "platform/ProxySettings.h"

CRazoruApp::DisplayMetrics CRazoruApp::GetDisplayMetrics() const
{
    return DisplayMetrics{};
}

bool CRazoruApp::ReadSystemProxySettings(bool& enabled, std::string& proxyServer) const
{
    return ReadProxyEnableAndServer(ReadStartupProxyValues(), enabled, proxyServer);
}

bool CRazoruApp::ReadInternetProxy(std::string& server, std::string& bypass) const
{
    return ::ReadInternetProxy(ReadStartupProxyValues(), server, bypass, "ftp");
}

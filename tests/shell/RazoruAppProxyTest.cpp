// The application's proxy at start-up, read from this system's settings
// (an ftp_proxy in the environment).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/MemorySettingsStore.h"
#include "shell/RazoruApp.h"

TEST(RazoruAppProxy, StartUpTakesTheEnvironmentsFtpProxy)
{
    setenv("ftp_proxy", "http://Proxy.Corp.lan:3128/", 1);
    setenv("no_proxy", "localhost,.corp.lan", 1);
    CRazoruApp app;
    app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
    app.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    app.InitSettings();
    unsetenv("ftp_proxy");
    unsetenv("no_proxy");
    EXPECT_TRUE(app.m_bUseProxy);
    EXPECT_EQ(app.m_strFtpProxy, "ftp=ftp://proxy.corp.lan:3128");
    EXPECT_EQ(app.m_strFtpProxyBypass, "localhost;.corp.lan");
}

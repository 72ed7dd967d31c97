#include <gtest/gtest.h>

#include <cstdlib>

#include "../platform/TestFolder.h"
#include "shell/RazoruApp.h"

TEST(RazoruAppNames, NewPageNamesCountFromOne)
{
    CRazoruApp app;
    EXPECT_EQ(app.NextNewPageName(), "new page 1.htm");
    EXPECT_EQ(app.NextNewPageName(), "new page 2.htm");
    EXPECT_EQ(app.m_nNewPageCounter, 3);
    CRazoruApp other;
    EXPECT_EQ(other.NextNewPageName(), "new page 1.htm") << "each run starts at 1";
}

TEST(RazoruAppNames, ProgramListInTheConfigFolderBuiltOnce)
{
    CTestFolder dir;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    CRazoruApp app;
    const std::string first = app.GetProgramListPath();
    setenv("XDG_CONFIG_HOME", "/elsewhere", 1);
    const std::string second = app.GetProgramListPath();
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(first, dir / "vivadov/KQConFig.log");
    EXPECT_EQ(second, first) << "built once, then kept";
}

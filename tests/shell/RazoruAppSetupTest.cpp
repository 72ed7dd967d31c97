#include <gtest/gtest.h>

#include "platform/MemorySettingsStore.h"
#include "shell/RazoruApp.h"

namespace {

// The display and the system proxy as a given machine reports them.
class MachineApp : public CRazoruApp {
public:
    DisplayMetrics display;
    bool hasSystemProxy = false;
    std::string systemProxyList;
    bool hasTransferProxy = false;
    // What the FTP proxy values were when the transfer proxy was asked.
    std::string serverSeen;
    std::string bypassSeen;

    DisplayMetrics GetDisplayMetrics() const override { return display; }
    bool ReadSystemProxySettings(bool& enabled, std::string& list) const override
    {
        enabled = hasSystemProxy;
        list = systemProxyList;
        return hasSystemProxy;
    }
    bool ReadInternetProxy(std::string& server, std::string& bypass) const override
    {
        auto* self = const_cast<MachineApp*>(this);
        self->serverSeen = m_strFtpProxy;
        self->bypassSeen = m_strFtpProxyBypass;
        if (!hasTransferProxy)
            return false;
        server = "proxy.lan:8080";
        bypass = "*.lan";
        return true;
    }
};

} // namespace

// With an empty settings store every default comes from start-up.
TEST(RazoruAppSetup, DefaultsWithEmptySettings)
{
    MachineApp app;
    app.display = {1280, 1024, 96, 1280, 1000};
    app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
    app.m_strCacheFolder = "/tmp/cache/";
    app.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    app.InitSettings();

    for (int h : app.m_lineHeights)
        EXPECT_EQ(h, 24) << "size 3 at 96 dpi";
    EXPECT_EQ(app.m_nDoubleFontSize, 6);
    EXPECT_EQ(app.m_nDefaultFontSize, 3);
    EXPECT_EQ(app.m_nDefaultAlignment, 1);
    EXPECT_TRUE(app.m_bUndoEnabled);
    EXPECT_EQ(app.m_nUndoLimit, 100);
    EXPECT_TRUE(app.m_bKeepBakFiles);
    EXPECT_TRUE(app.m_bFontCacheReset);
    EXPECT_EQ(app.m_strDefaultFont, "Times New Roman");
    EXPECT_EQ(app.m_strStandardFontName, "Times New Roman");
    EXPECT_EQ(app.m_strIndexPageName, "index.htm");
    EXPECT_EQ(app.m_nScreenWidth, 1280);
    EXPECT_EQ(app.m_nScreenHeight, 1024);
    EXPECT_EQ(app.m_nDesktopWidth, 1260) << "less twice the margin";
    EXPECT_EQ(app.m_nDesktopHeight, 1000);
    EXPECT_EQ(app.m_nWrapMargin, 149) << "the DOCTYPE line's 49 characters plus 100";

    const std::vector<std::string> inputTypes = {"TEXT", "PASSWORD", "CHECKBOX", "RADIO",  "SUBMIT", "RESET",
                                                 "FILE", "HIDDEN",   "IMAGE",    "BUTTON", ""};
    EXPECT_EQ(app.m_inputTypes, inputTypes);
    const std::vector<std::string> markers = {"DISC", "CIRCLE", "SQUARE", "1", "A", "a", "I", "i"};
    EXPECT_EQ(app.m_listMarkerTypes, markers);
    ASSERT_EQ(app.m_pageLayouts.size(), 9u);
    EXPECT_EQ(app.m_pageLayouts[0].name, "Normal Page");
    EXPECT_EQ(app.m_pageLayouts[0].frameFile, "");
    EXPECT_EQ(app.m_pageLayouts[1].frameFile, app.m_strProgramFolder + "Frame6.RUD");
    EXPECT_EQ(app.m_pageLayouts[7].name, "Title Header");
    EXPECT_EQ(app.m_pageLayouts[7].frameFile, app.m_strProgramFolder + "Frame0.RUD");
    EXPECT_EQ(app.m_themeFileNames.back(), "Theme5.RUD");
    EXPECT_EQ(app.m_strThemePath, app.m_strProgramFolder + "Theme/theme.rud");
    EXPECT_EQ(app.m_strThemePagePath, app.m_strProgramFolder + "Theme/theme.ornhtm");
    EXPECT_EQ(app.m_strLayoutFolder, app.m_strProgramFolder + "Layout");
    EXPECT_EQ(app.m_strLocalCopyFolder, "/tmp/cache/LocalCpy/");
    EXPECT_EQ(app.m_linkAttributeTexts, (std::vector<std::string>{" NAME", " TARGET", " HREF", " SRC"}));
    EXPECT_EQ(app.m_remoteFileCache.size(), 50u);
    EXPECT_EQ(app.m_insertDefaults.number, 40);
    EXPECT_EQ(app.m_insertDefaults.width, "100%");

    // Colours.
    EXPECT_EQ(app.m_defaultColors[0], 0x02800080u) << "normal: purple";
    EXPECT_EQ(app.m_defaultColors[1], 0x02FF0000u) << "tag: blue";
    EXPECT_EQ(app.m_defaultColors[4], 0x020000FFu) << "attribute: red";
    EXPECT_EQ(app.m_defaultColors[7], 0x02FF0000u);
    EXPECT_EQ(app.m_defaultColors[8], 0x02808080u) << "comment: grey";
    EXPECT_EQ(app.m_defaultColors[9], 0x02FF00FFu);
    EXPECT_EQ(app.m_defaultColors[10], 0x020000FFu);
    EXPECT_EQ(app.m_defaultColors[11], 0x02FFFFFFu) << "background: white";
    EXPECT_EQ(app.m_crPageText, 0x02000000u);
    EXPECT_EQ(app.m_crPageBack, 0x02FFFFFFu);
    EXPECT_EQ(app.m_crLink, 0x02FF0000u);
    EXPECT_EQ(app.m_crVLink, 0x020000FFu);
    EXPECT_EQ(app.m_crALink, 0x02008000u);
    EXPECT_EQ(app.m_dottedPen.color, 0x02808080u);
    EXPECT_EQ(app.m_dottedPen.style, PenStyle::Dot);

    // The tables of the data folder and the tag tables are loaded.
    EXPECT_NE(app.GetColorNames(), nullptr);
    ASSERT_NE(app.GetTagTables(), nullptr);
    EXPECT_EQ(app.GetTagTables()->TagSearchCount(), 100);

    // No proxy on this machine.
    EXPECT_FALSE(app.m_bUseProxy);
    EXPECT_EQ(app.m_strFtpProxy, "");
}

TEST(RazoruAppSetup, LineHeights)
{
    struct Case {
        int size;
        int dpi;
        int height;
        const char* why;
    };
    const Case cases[] = {
        {3, 96, 24, "12 points at 96 dpi"},
        {3, 120, 30, "12 points at 120 dpi"},
        {1, 96, 16, "8 points"},
        {0, 96, 16, "0 counts as 1"},
        {2, 96, 20, "10 points"},
        {4, 96, 28, "14 points"},
        {5, 96, 36, "18 points"},
        {6, 96, 48, "24 points"},
        {7, 96, 72, "36 points"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRazoruApp::LineHeightForSize(c.size, c.dpi), c.height) << c.why;

    MachineApp app;
    app.display.dpiY = 120;
    app.InitSettings();
    EXPECT_EQ(app.m_lineHeights[0], 30);
}

TEST(RazoruAppSetup, ProfileOverridesDefaults)
{
    MachineApp app;
    auto store = std::make_unique<CMemorySettingsStore>();
    store->WriteString("DisPlay", "Text", "DejaVu Serif");
    app.SetSettingsStore(std::move(store));
    app.InitSettings();
    EXPECT_EQ(app.m_strDefaultFont, "DejaVu Serif") << "section names ignore case";

    app.GetSettingsStore()->WriteString("Display", "Text", "");
    app.LoadSettings();
    EXPECT_EQ(app.m_strDefaultFont, "Times New Roman") << "an empty stored name reads as the default";
}

TEST(RazoruAppSetup, FtpProxyFromSystemList)
{
    MachineApp app;
    app.hasSystemProxy = true;
    app.systemProxyList = "http=web.Example.com:80;FTP=Ftp.Example.com:2121;https=s:443";
    app.InitSettings();
    EXPECT_TRUE(app.m_bUseProxy);
    EXPECT_EQ(app.serverSeen, "ftp=ftp://ftp.example.com:2121")
        << "the ftp entry, lower-cased, up to the next \";\"";
    EXPECT_EQ(app.bypassSeen, "*.example.com:2121") << "from the name's first dot, port included";
    EXPECT_EQ(app.m_strFtpProxy, "") << "no transfer proxy: both values empty";
    EXPECT_EQ(app.m_strFtpProxyBypass, "");

    MachineApp withProxy;
    withProxy.hasTransferProxy = true;
    withProxy.InitSettings();
    EXPECT_EQ(withProxy.m_strFtpProxy, "proxy.lan:8080");
    EXPECT_EQ(withProxy.m_strFtpProxyBypass, "*.lan");

    struct Case {
        const char* list;
        bool found;
        const char* server;
        const char* bypass;
        const char* why;
    };
    const Case cases[] = {
        {"ftp=host", true, "ftp=ftp://host", "keep", "no dot: the bypass stays"},
        {"ftp=a.b;", true, "ftp=ftp://a.b", "*.b", "ends at the \";\""},
        {"http=x:80", false, "keep", "keep", "no ftp entry"},
        {"ftp=", false, "keep", "keep", "an empty name"},
    };
    for (const Case& c : cases) {
        std::string server = "keep";
        std::string bypass = "keep";
        EXPECT_EQ(CRazoruApp::ParseFtpProxy(c.list, server, bypass), c.found) << c.why;
        EXPECT_EQ(server, c.server) << c.why;
        EXPECT_EQ(bypass, c.bypass) << c.why;
    }
}

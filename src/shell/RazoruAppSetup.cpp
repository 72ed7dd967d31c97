// Start-up tables, page defaults and settings of the application object.
#include <cctype>

#include "platform/SettingsStore.h"
#include "shell/RazoruApp.h"

namespace {

// The DOCTYPE line that plain-text pages may start with; the reader's wrap
// margin is its length plus 100.
constexpr std::string_view kDocTypeText = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">";

// The height in inches of each HTML font size (8, 10, 12, 14, 18, 24 and
// 36 points).
double SizeHeightInches(int size)
{
    // Each value is the point size over 72, so size 3 is 12/72, or 1/6. Sizes above 6 share the
    // largest height, and those below 2 the smallest.
    switch (size) {
    case 2:
        return 0.1388889;
    case 3:
        return 1.0 / 6.0;
    case 4:
        return 0.1944445;
    case 5:
        return 0.25;
    case 6:
        return 1.0 / 3.0;
    default:
        return size > 6 ? 0.5 : 1.0 / 9.0;
    }
}

} // namespace

// Lines are one and a half times the font height, and the added 0.5 rounds to the nearest pixel:
// size 3 at 96 dpi gives 16 * 1.5 = 24.
int CRazoruApp::LineHeightForSize(int size, int dpiY)
{
    return static_cast<int>(dpiY * SizeHeightInches(size) * 1.5 + 0.5);
}

bool CRazoruApp::ParseFtpProxy(const std::string& proxyServer, std::string& server, std::string& bypass)
{
    std::string list = proxyServer;
    for (char& c : list)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = list.find("ftp=");
    if (at == std::string::npos)
        return false;
    const size_t start = at + 4;
    const size_t end = list.find(';', start);
    // The last entry has no semicolon after it, so the name then runs to the end of the list.
    const std::string name = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (name.empty())
        return false;
    server = "ftp=ftp://" + name;
    const size_t dot = name.find('.');
    if (dot != std::string::npos)
        bypass = "*" + name.substr(dot);
    return true;
}

void CRazoruApp::InitProxySettings()
{
    // Built-in values first; the system's proxy list may name an FTP proxy;
    // the transfer proxy reader decides in the end. Only the enabled flag
    // survives from the system's list.
    m_strFtpProxy = "ftp=ftp://proxy";
    m_strFtpProxyBypass = "*.local";
    bool enabled = false;
    std::string proxyServer;
    // If the system settings cannot be read, m_bUseProxy keeps its earlier value.
    if (ReadSystemProxySettings(enabled, proxyServer)) {
        m_bUseProxy = enabled;
        ParseFtpProxy(proxyServer, m_strFtpProxy, m_strFtpProxyBypass);
    }
    std::string server;
    std::string bypass;
    if (ReadInternetProxy(server, bypass)) {
        m_strFtpProxy = server;
        m_strFtpProxyBypass = bypass;
    } else {
        m_strFtpProxy.clear();
        m_strFtpProxyBypass.clear();
    }
}

// The program and cache folders must be set beforehand and end in a separator, because names are
// appended to them directly. LoadSettings comes last, so that stored values override the defaults
// set here.
void CRazoruApp::InitSettings()
{
    const DisplayMetrics display = GetDisplayMetrics();
    // LoadProfileSettings falls back on these when no browser size is set.
    m_nScreenWidth = display.width;
    m_nScreenHeight = display.height;

    m_listMarkerTypes = {"DISC", "CIRCLE", "SQUARE", "1", "A", "a", "I", "i"};

    m_strThemeFolder = m_strProgramFolder + "Theme";
    m_strLayoutFolder = m_strProgramFolder + "Layout";
    m_strThemePath = m_strThemeFolder + "/theme.rud";
    m_strThemePagePath = m_strThemeFolder + "/theme.ornhtm";

    // Fifty empty entries; assign also drops whatever the cache held before.
    m_remoteFileCache.assign(50, CacheEntry{});
    m_scrollingValues = {"AUTO", "", "NO"};

    InitProxySettings();

    m_bUndoEnabled = true;
    m_pageLayouts = {
        {"Normal Page", ""},
        {"Sidebar with Header", m_strProgramFolder + "Frame6.RUD"},
        {"Split Header", m_strProgramFolder + "Frame1.RUD"},
        {"Database Format", m_strProgramFolder + "Frame2.RUD"},
        {"Left Sidebar", m_strProgramFolder + "Frame3.RUD"},
        {"Field Goal Layout", m_strProgramFolder + "Frame4.RUD"},
        {"Middle Focus", m_strProgramFolder + "Frame5.RUD"},
        {"Title Header", m_strProgramFolder + "Frame0.RUD"},
        {"Sidebar with Rows", m_strProgramFolder + "Frame7.RUD"},
    };
    m_linkAttributeTexts = {" NAME", " TARGET", " HREF", " SRC"};
    m_themeFileNames = {"Theme1.RUD", "Theme2.RUD", "Theme3.RUD", "Theme4.RUD", "Theme5.RUD"};

    // The text is 49 characters long, so the margin is 149.
    m_nWrapMargin = static_cast<int>(kDocTypeText.size()) + 100;
    // Fetched copies are written, so they live in the user's cache, not in
    // the program's folder.
    m_strLocalCopyFolder = m_strCacheFolder + "LocalCpy/";
    m_pPlaceholderPicture = OpenPicture(m_strProgramFolder + "Dummy.bmp", -1, 0);
    m_pBookmarkPicture = OpenPicture(m_strProgramFolder + "Bookmark.png", -1, 0);

    m_strIndexPageName = "index.htm";
    m_insertDefaults = {40, "TEXT", "20", "CENTER", "2", "100%"};

    // The twelve application colours, through the colour roles.
    m_defaultColors[m_nNormalColorIndex] = PALETTERGB(0, 0, 0);
    m_defaultColors[m_nNormalColorIndex] = PALETTERGB(0x80, 0, 0x80);
    // The role indices must already hold their values, as each one picks the slot written to.
    m_defaultColors[m_nTagColorIndex] = PALETTERGB(0, 0, 0xFF);
    m_defaultColors[m_nAttributeColorIndex] = PALETTERGB(0xFF, 0, 0);
    m_defaultColors[5] = PALETTERGB(0, 0, 0xFF);
    m_defaultColors[6] = PALETTERGB(0, 0, 0xFF);
    m_defaultColors[7] = PALETTERGB(0, 0, 0xFF);
    m_defaultColors[m_nCommentColorIndex] = PALETTERGB(0x80, 0x80, 0x80);
    m_defaultColors[9] = PALETTERGB(0xFF, 0, 0xFF);
    m_defaultColors[10] = PALETTERGB(0xFF, 0, 0);
    m_defaultColors[m_nBackgroundColorIndex] = PALETTERGB(0xFF, 0xFF, 0xFF);

    m_bKeepBakFiles = true;
    m_bFontCacheReset = true;
    SetPageDefaults();
    m_strStandardFontName = "Times New Roman";
    // Computed after SetPageDefaults, from the default font size as it then stands; every entry
    // starts with the same height.
    const int lineHeight = LineHeightForSize(m_nDefaultFontSize, display.dpiY);
    for (int& h : m_lineHeights)
        h = lineHeight;
    m_nDoubleFontSize = m_nDefaultFontSize * 2;

    m_crPageText2 = PALETTERGB(0, 0, 0);
    m_crPageBack2 = PALETTERGB(0xFF, 0xFF, 0xFF);
    m_dottedPen = {PALETTERGB(0x80, 0x80, 0x80), 1, PenStyle::Dot};
    // The device context draws no dash-dot-dot line; dashes stand for it.
    m_dashDotDotPen = {PALETTERGB(0xF5, 0xF5, 0xF5), 1, PenStyle::Dash};

    LoadTextTables(m_strProgramFolder);

    // The margin is taken off both sides of the width, but the height is used in full.
    m_nDesktopWidth = display.desktopWidth - 2 * m_nDesktopMargin;
    m_nDesktopHeight = display.desktopHeight;

    // The application owns the tables and SetTagTables gets only a raw pointer, so it must be
    // called again if they are ever replaced.
    m_pTagTables = std::make_unique<CTagTables>();
    SetTagTables(m_pTagTables.get());

    // Has to precede LoadSettings, which uses these colours as fallbacks for keys missing from the
    // store.
    m_sourceColorTable = BuildSourceColorTable(m_defaultColors);
    LoadSettings();
}

// Takes ownership and destroys any earlier store. It must be called before InitSettings for stored
// values to be loaded there; with a null store, loading is skipped and SaveSettings returns false.
void CRazoruApp::SetSettingsStore(std::unique_ptr<ISettingsStore> store)
{
    m_pSettingsStore = std::move(store);
}

// Without a store the members keep the values they already have.
void CRazoruApp::LoadSettings()
{
    if (!m_pSettingsStore)
        return;
    const ISettingsStore& s = *m_pSettingsStore;
    // An empty stored font name reads as the default.
    m_strDefaultFont = s.GetString("Display", "Text", "Times New Roman");
    if (m_strDefaultFont.empty())
        m_strDefaultFont = "Times New Roman";
    LoadProfileSettings(s);
}

// The Options sheet, its General page and the cache "Setting" dialog.
#include "commands/OptionsPages.h"

#include <cstdio>

#include "util/CommandIds.h"

namespace {

// A plain pointer that is not owned: nothing here deletes the host, and it is null until
// SetOptionsHost is called, so callers of GetOptionsHost have to expect null.
IOptionsHost* g_pOptionsHost = nullptr;

} // namespace

IOptionsHost* GetOptionsHost()
{
    return g_pOptionsHost;
}

void SetOptionsHost(IOptionsHost* host)
{
    g_pOptionsHost = host;
}

std::unique_ptr<CPropertySheetCore> MakeOptionsSheet(IOptionsApp& app, CInputView* view, IOptionsHost* host,
                                                     int firstPage)
{
    // The pages are added in the order General, Colors, Files, View. Since firstPage picks the
    // opening page by its place, a change of this order also changes what the callers' numbers
    // mean.
    auto sheet = std::make_unique<CPropertySheetCore>(ID_OPTIONS, firstPage);
    sheet->AddPage(std::make_unique<GeneralPro>(app, host));
    sheet->AddPage(std::make_unique<ColorsPro>(app, view));
    sheet->AddPage(std::make_unique<FilesPro>(app, host));
    sheet->AddPage(std::make_unique<ViewPro>(app, host));
    return sheet;
}

std::string ColorToSwatchText(COLORREF color)
{
    // Eight characters hold the "#", six hex digits and the closing zero. RGB(255, 128, 0) gives
    // "#FF8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

bool SwatchTextToColor(const std::string& text, COLORREF& color)
{
    // Exactly "#" and six digits are accepted; short forms such as "#FFF" fail. On every false
    // return color keeps its former value.
    if (text.size() != 7 || text[0] != '#')
        return false;
    unsigned value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        // Each digit moves the earlier ones up by four bits. "#FF8000" ends as 0xFF8000, which
        // splits below into red 255, green 128 and blue 0. Six digits cannot exceed 0xFFFFFF, so
        // red needs no mask.
        value = value * 16 + static_cast<unsigned>(digit);
    }
    color = RGB(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF));
    return true;
}

// --- General ----------------------------------------------------------------

GeneralPro::GeneralPro(IOptionsApp& app, IOptionsHost* host) : m_set(app.GetOptionsSettings()), m_pHost(host)
{
    // The page edits its own copies of the settings; the values go back in OnOK, so leaving the
    // sheet without it changes nothing.
    m_bAutoListParameter = m_set.m_bAutoListParameter;
    m_bOpenFileAtStartUp = m_set.m_bOpenFileAtStartUp;
    m_bUseProxy = m_set.m_bUseProxy ? 1 : 0;
    m_bRemoteSkip = m_set.m_bRemoteSkip;
    m_nBrowserResolution = m_set.m_nBrowserResolution;
    m_bShowTipDay = m_set.m_bShowTipDay;
}

std::vector<int> GeneralPro::GetControlIds() const
{
    return {IDC_AUTO_LIST,   IDC_LOAD_AT_START, IDC_USE_PROXY,    IDC_ALWAYS_DOWNLOAD,
            IDC_RESOLUTION,  IDC_PREVIEW_SIZE,  IDC_PREVIEW_640, IDC_PREVIEW_800,
            IDC_PREVIEW_1024, IDC_TIP_OF_DAY,   IDC_LOAD_SOURCE_MODE};
}

void GeneralPro::OnInitDialog()
{
    UpdateData(false);
    // Without a host the screen size kept in the settings is used instead.
    const CSize screen = m_pHost ? m_pHost->ScreenSize() : CSize(m_set.m_nScreenWidth, m_set.m_nScreenHeight);
    const int width = screen.cx;
    const int height = screen.cy;
    m_controls.text[IDC_RESOLUTION] = std::to_string(width) + " x " + std::to_string(height);
    // Both dimensions must fit. On a screen of 1280 x 720 the 1024 choice is disabled, because 720
    // is less than 768, while the 800 choice stays enabled.
    EnableControl(IDC_PREVIEW_1024, width >= 1024 && height >= 768);
    EnableControl(IDC_PREVIEW_800, width >= 800 && height >= 600);
    // This box has no member and is missing from DoDataExchange. Its state lives in the control
    // text as "1" or "0", which OnOK reads back directly, so the two places have to agree on the
    // form.
    m_controls.text[IDC_LOAD_SOURCE_MODE] = m_set.m_bLoadSourceMode ? "1" : "0";
}

void GeneralPro::DoDataExchange(CDataExchange& dx)
{
    dx.Check(IDC_AUTO_LIST, m_bAutoListParameter);
    dx.Check(IDC_LOAD_AT_START, m_bOpenFileAtStartUp);
    dx.Check(IDC_USE_PROXY, m_bUseProxy);
    dx.Check(IDC_ALWAYS_DOWNLOAD, m_bRemoteSkip);
    dx.Radio(IDC_PREVIEW_SIZE, m_nBrowserResolution);
    dx.Check(IDC_TIP_OF_DAY, m_bShowTipDay);
}

void GeneralPro::OnOK()
{
    m_set.m_bAutoListParameter = m_bAutoListParameter;
    m_set.m_bOpenFileAtStartUp = m_bOpenFileAtStartUp;
    m_set.m_bUseProxy = m_bUseProxy != 0;
    m_set.m_bRemoteSkip = m_bRemoteSkip;
    m_set.m_bShowTipDay = m_bShowTipDay;
    m_set.m_bLoadSourceMode = m_controls.text[IDC_LOAD_SOURCE_MODE] == "1" ? 1 : 0;
    // Choice 2 stores 800 x 600 and choice 3 stores 1024 x 768; any other value falls back to 640
    // x 480. The choice itself is stored unchanged below, so width, height and choice have to be
    // kept in step here.
    switch (m_nBrowserResolution) {
    case 2:
        m_set.m_nBrowserWidth = 800;
        m_set.m_nBrowserHeight = 600;
        break;
    case 3:
        m_set.m_nBrowserWidth = 1024;
        m_set.m_nBrowserHeight = 768;
        break;
    default:
        m_set.m_nBrowserWidth = 640;
        m_set.m_nBrowserHeight = 480;
        break;
    }
    m_set.m_nBrowserResolution = m_nBrowserResolution;
}

// --- "Setting" ----------------------------------------------------------------

CCacheSettingDlg::CCacheSettingDlg(IOptionsApp& app) : m_set(app.GetOptionsSettings())
{
    m_bCheckCache = m_set.m_bCheckCache;
    m_bEnableCache = m_set.m_bEnableCache;
}

void CCacheSettingDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Check(IDC_EVERY_VISIT, m_bCheckCache);
    dx.Check(IDC_STORE_FILES, m_bEnableCache);
}

int CCacheSettingDlg::OnCommand(int id)
{
    // The base class handles the button first. The settings are written only when its answer is
    // IDOK, so any other command leaves the stored cache options as they were.
    const int answer = CDialogCore::OnCommand(id);
    if (answer == IDOK) {
        m_set.m_bCheckCache = m_bCheckCache;
        m_set.m_bEnableCache = m_bEnableCache;
    }
    return answer;
}

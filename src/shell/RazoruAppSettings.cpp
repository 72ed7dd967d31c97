// The application's settings in the settings store: read once at start,
// written once at exit, plus the start-up switches and the main window's
// placement.
#include <algorithm>
#include <string>

#include "commands/ColorPalette.h"
#include "shell/RazoruApp.h"
#include "util/Utf8.h"
#include "util/Utf8Boundary.h"

namespace {

// Values kept in fixed path buffers keep at most this many bytes (cut on a
// character boundary).
constexpr size_t kMaxPathLength = 259;

// Each row ties one store entry to an int member through a pointer to member, so loading and
// saving walk the same table and a new setting needs only a new row. The read and write spellings
// are kept apart, and both must reach the same entry in the store for a saved value to come back.
struct IntSetting {
    const char* readSection;
    const char* writeSection; // the same section; the spelling used on writing
    const char* readKey;
    // Differs from readKey only in letter case, and only for Skip/skip and
    // EnableCache/enableCache.
    const char* writeKey;
    int CRazoruApp::*member;
    // Used when the key is missing. Rows of kIntSettingsKeepingMember pass the member's current
    // value instead, so their 0 here is not read.
    int defaultValue;
};

const IntSetting kIntSettings[] = {
    {"File", "File", "Wizard", "Wizard", &CRazoruApp::m_bWizard, 1},
    {"File", "File", "LoadSourceMode", "LoadSourceMode", &CRazoruApp::m_bLoadSourceMode, 0},
    {"File", "File", "FirstTime", "FirstTime", &CRazoruApp::m_bFirstTime, 1},
    {"File", "File", "OpenFileAtStartUp", "OpenFileAtStartUp", &CRazoruApp::m_bOpenFileAtStartUp, 0},
    {"File", "File", "LinkIndex", "LinkIndex", &CRazoruApp::m_nLinkIndex, 0},
    {"File", "File", "ImageIndex", "ImageIndex", &CRazoruApp::m_nImageIndex, 0},
    {"File", "File", "HtmlIndex", "HtmlIndex", &CRazoruApp::m_nHtmlIndex, 0},
    {"File", "File", "AutoDeleteBak", "AutoDeleteBak", &CRazoruApp::m_bAutoDeleteBak, 1},
    {"DisPlay", "DisPlay", "ThumbNailTable", "ThumbNailTable", &CRazoruApp::m_bThumbNailTable, 0},
    {"DisPlay", "DisPlay", "BrowserResolution", "BrowserResolution", &CRazoruApp::m_nBrowserResolution, 0},
    {"Display", "Display", "OffScreenBmp", "OffScreenBmp", &CRazoruApp::m_bOffScreenBmp, 1},
    {"Tips", "Tips", "NumTipDay", "NumTipDay", &CRazoruApp::m_nNumTipDay, 0},
    {"Tips", "Tips", "ShowTipDay", "ShowTipDay", &CRazoruApp::m_bShowTipDay, 1},
    {"Tip", "Tip", "ThumbNail", "ThumbNail", &CRazoruApp::m_bTipThumbNail, 1},
    {"Tip", "Tip", "Form", "Form", &CRazoruApp::m_bTipForm, 1},
    {"Remote Access", "Remote Access", "Skip", "skip", &CRazoruApp::m_bRemoteSkip, 1},
    {"Save", "Save", "AutoSaveTime", "AutoSaveTime", &CRazoruApp::m_nAutoSaveTime, 10},
    {"Save", "Save", "EnableAutoSave", "EnableAutoSave", &CRazoruApp::m_bEnableAutoSave, 1},
    {"Save", "Save", "CheckCache", "CheckCache", &CRazoruApp::m_bCheckCache, 0},
    {"Save", "Save", "EnableCache", "enableCache", &CRazoruApp::m_bEnableCache, 1},
    {"Source", "Source", "RecursiveSearch", "RecursiveSearch", &CRazoruApp::m_bRecursiveSearch, 0},
    {"UploadOptions", "UploadOptions", "EmBeded", "EmBeded", &CRazoruApp::m_bEmBeded, 0},
    {"DownloadOptions", "DownloadOptions", "ShowDownload", "ShowDownload", &CRazoruApp::m_bShowDownload, 0},
    {"DownloadOptions", "DownloadOptions", "DownloadSubDir", "DownloadSubDir", &CRazoruApp::m_bDownloadSubDir,
     0},
    {"ViewFileType", "ViewFileType", "FileType", "FileType", &CRazoruApp::m_nFileType, 0},
    {"TreeView", "TreeView", "CurrentTreeView", "CurrentTreeView", &CRazoruApp::m_nCurrentTreeView, 0},
    {"AutoListParameter", "AutoListParameter", "AutoListParameter", "AutoListParameter",
     &CRazoruApp::m_bAutoListParameter, 1},
};

// Values whose default is the member's value before reading (the screen
// size set at start, the preview refresh flag).
const IntSetting kIntSettingsKeepingMember[] = {
    {"DisPlay", "DisPlay", "BrowserWidth", "BrowserWidth", &CRazoruApp::m_nBrowserWidth, 0},
    {"DisPlay", "Display", "BrowserHeight", "BrowserHeight", &CRazoruApp::m_nBrowserHeight, 0},
    {"DisPlay", "Display", "PreViewUpdate", "PreViewUpdate", &CRazoruApp::m_bPreViewUpdate, 0},
    {"DisPlay", "Display", "PreViewFileOpen", "PreViewFileOpen", &CRazoruApp::m_bFilePreviewOn, 0},
};

// One spelling serves both directions here. The value goes through CutPath on reading and again on
// writing.
struct PathSetting {
    const char* section;
    const char* key;
    std::string CRazoruApp::*member;
};

const PathSetting kPathSettings[] = {
    {"File", "LinkPath", &CRazoruApp::m_szLinkPath},
    {"File", "ImagePath", &CRazoruApp::m_szImagePath},
    {"File", "HtmlPath", &CRazoruApp::m_szHtmlPath},
    {"Path Options", "ClipArtDir", &CRazoruApp::m_szClipArtDir},
};

// The source view's five colour roles, kept under "Source".
const struct {
    const char* key;
    // Names a member that holds a slot number in m_sourceColorTable, not a colour, so reaching the
    // colour takes two steps.
    int CAppHoldings::*index;
} kSourceColorSettings[] = {
    {"NormalColor", &CAppHoldings::m_nNormalColorIndex},
    {"AttributeColor", &CAppHoldings::m_nAttributeColorIndex},
    {"CommentColor", &CAppHoldings::m_nCommentColorIndex},
    {"TagColor", &CAppHoldings::m_nTagColorIndex},
    {"BackgroundColor", &CAppHoldings::m_nBackgroundColorIndex},
};
// A twip is 1/1440 inch, so one step is a quarter inch and the ten-step limit is 3600 twips.
constexpr int kIndentStepTwips = 360;
constexpr int kMaxIndentTwips = 10 * kIndentStepTwips;

// Takes its argument by value so that it can be shortened in place. A path of 259 bytes or fewer
// comes back unchanged; if a two-byte character straddles the limit, the cut falls before it and
// 258 bytes remain.
std::string CutPath(std::string path)
{
    if (path.size() > kMaxPathLength)
        path.resize(Utf8FloorBoundary(path, kMaxPathLength));
    return path;
}

} // namespace

// The order of steps matters: several reads use the member's present value as their fallback, so
// the screen size and the source colour table must be filled in before this runs, as InitSettings
// does.
void CRazoruApp::LoadProfileSettings(const ISettingsStore& s)
{
    for (const IntSetting& v : kIntSettings)
        this->*v.member = s.GetInt(v.readSection, v.readKey, v.defaultValue);
    // Zero means no size has been chosen yet. The screen size has to go in before the
    // kIntSettingsKeepingMember loop, which hands it to GetInt as the fallback.
    if (m_nBrowserWidth == 0)
        m_nBrowserWidth = m_nScreenWidth;
    if (m_nBrowserHeight == 0)
        m_nBrowserHeight = m_nScreenHeight;
    // A stored value replaces the member; a missing key leaves it as it was.
    for (const IntSetting& v : kIntSettingsKeepingMember)
        this->*v.member = s.GetInt(v.readSection, v.readKey, this->*v.member);
    // The start-up switch beats the stored OffScreenBmp, so this must follow the kIntSettings loop
    // that reads it. ParseStartupSwitches has to run before loading for the switch to count.
    if (m_bOffscreenSwitch)
        m_bOffScreenBmp = 0;
    for (const PathSetting& v : kPathSettings)
        this->*v.member = CutPath(s.GetString(v.section, v.key));
    LoadCustomColors(s, m_customColors);
    LoadRecentLists(s);
    for (const auto& colour : kSourceColorSettings) {
        // A reference into the table, so the colour already in the slot is the fallback and the
        // result lands in the same slot.
        COLORREF& entry = m_sourceColorTable[static_cast<size_t>(this->*colour.index)];
        entry = static_cast<COLORREF>(s.GetInt("Source", colour.key, static_cast<int>(entry)));
    }
    // Whole steps from none to ten.
    const int indent = s.GetInt("Source", "Indent", m_nSourceIndent);
    // Integer division drops the remainder after clamping: 1000 gives 2 steps and becomes 720,
    // 5000 is limited to 3600, and a negative value becomes 0.
    m_nSourceIndent = std::clamp(indent, 0, kMaxIndentTwips) / kIndentStepTwips * kIndentStepTwips;
}

// Returns false without a store. Otherwise everything is written first and the result depends on
// the final Flush alone.
bool CRazoruApp::SaveSettings()
{
    if (!m_pSettingsStore)
        return false;
    ISettingsStore& s = *m_pSettingsStore;
    // Must come before the loop, which writes it as FirstTime; the next load then reads 0 instead
    // of the default 1.
    m_bFirstTime = 0;
    for (const IntSetting& v : kIntSettings)
        s.WriteInt(v.writeSection, v.writeKey, this->*v.member);
    for (const IntSetting& v : kIntSettingsKeepingMember)
        s.WriteInt(v.writeSection, v.writeKey, this->*v.member);
    // The font has no table row because LoadSettings reads it separately, with its own handling of
    // an empty name.
    s.WriteString("Display", "Text", m_strDefaultFont);
    // Cut again, since a member may have been given a longer path after loading.
    for (const PathSetting& v : kPathSettings)
        s.WriteString(v.section, v.key, CutPath(this->*v.member));
    SaveCustomColors(s, m_customColors);
    for (const auto& colour : kSourceColorSettings)
        s.WriteInt("Source", colour.key,
                   static_cast<int>(m_sourceColorTable[static_cast<size_t>(this->*colour.index)]));
    s.WriteInt("Source", "Indent", m_nSourceIndent);
    SaveRecentLists(s);
    // Flush gives a value that tests true on failure, hence the negation.
    return !s.Flush();
}

// Works on an upper-cased copy, so switches match in either case. For "-offscreen page.htm" the
// dash moves i to 1, the match moves it to 10, the space is skipped and the P ends the scan.
void CRazoruApp::ParseStartupSwitches(const std::string& commandLine)
{
    const std::string line = AsciiUpper(commandLine);
    // Matches a prefix, not a whole word: "-RESETALL" resets, then the scan stops at the A. A lone
    // dash at the end leaves pos equal to the length, which compare accepts.
    const auto startsWith = [&](size_t pos, std::string_view word) {
        return line.compare(pos, word.size(), word) == 0;
    };
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ') {
            while (i < line.size() && line[i] == ' ')
                ++i;
        } else if (c == '-' || c == '/') {
            ++i;
            if (startsWith(i, "RESET")) {
                // Does nothing unless the settings store is already set. Sections are cleared at
                // once, so a load that follows finds the defaults.
                ResetRegistry();
                i += 5;
            } else if (startsWith(i, "OFFSCREEN")) {
                m_bOffscreenSwitch = 1;
                i += 9;
            } else if (i < line.size() && line[i] == '-') {
                // another switch starts here
            } else {
                // An unknown switch swallows everything up to the next dash or slash, spaces and
                // file names included, so in "-x page.htm -offscreen" the second switch is still
                // seen.
                while (i < line.size() && line[i] != '/' && line[i] != '-')
                    ++i;
            }
        } else {
            break; // a file name: switches after it are not seen
        }
    }
}

// Deletes stored sections only; members already loaded keep their values.
void CRazoruApp::ResetRegistry()
{
    if (!m_pSettingsStore)
        return;
    ISettingsStore& s = *m_pSettingsStore;
    // The numbered bar sections are tried only if the summary existed, and the loop ends at the
    // first number whose section cannot be deleted.
    if (s.DeleteSection("General-Summary"))
        for (int i = 0; s.DeleteSection("General-Bar" + std::to_string(i)); ++i) {
        }
    // Sections not listed, such as Window Size and Path Options, are kept.
    static const char* const kSections[] = {
        "File",          "Tips",
        "Display",       "Source",
        "LocalDir",      "Address",
        "Remote Access", "UploadDir",
        "DatabaseName",  "TextBackgroundImg",
        "TreeView",      "AutoListParameter",
        "CustomColor",   "DownloadOptions",
        "Keywords",      "LocalSite",
        "Save",          "SwapImg",
    };
    for (const char* section : kSections)
        s.DeleteSection(section);
}

// Also works without a store: each value then takes its fallback, giving a maximized window whose
// normal rectangle covers the display.
CRazoruApp::WindowPlacement CRazoruApp::ReadWindowPlacement() const
{
    WindowPlacement placement;
    const DisplayMetrics display = GetDisplayMetrics();
    const ISettingsStore* s = m_pSettingsStore.get();
    const auto get = [s](const char* key, int fallback) {
        return s ? s->GetInt("Window Size", key, fallback) : fallback;
    };
    placement.normal =
        CRect(get("Left", 0), get("Top", 0), get("Right", display.width), get("Bottom", display.height));
    const bool maximized = get("Max", 1) != 0;
    // Minimized takes precedence over maximized, and restoreToMaximized keeps the other state for
    // when the window is restored.
    if (get("Icon", 0) != 0) {
        placement.show = ShowCommand::MinimizedNoActivate;
        placement.restoreToMaximized = maximized;
    } else {
        placement.show = maximized ? ShowCommand::Maximized : ShowCommand::Normal;
        placement.restoreToMaximized = maximized;
    }
    return placement;
}

// Icon and Max are stored independently, so a window minimized from the maximized state can store
// 1 for both, which ReadWindowPlacement turns back into minimized with restoreToMaximized set.
// There is no Flush here; SaveSettings does that.
void CRazoruApp::SaveWindowPlacement(const CRect& normal, bool iconic, bool maximized)
{
    if (!m_pSettingsStore)
        return;
    ISettingsStore& s = *m_pSettingsStore;
    s.WriteInt("Window Size", "Left", normal.left);
    s.WriteInt("Window Size", "Top", normal.top);
    s.WriteInt("Window Size", "Right", normal.right);
    s.WriteInt("Window Size", "Bottom", normal.bottom);
    s.WriteInt("Window Size", "Icon", iconic ? 1 : 0);
    s.WriteInt("Window Size", "Max", maximized ? 1 : 0);
}

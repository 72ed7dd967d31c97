// The application object: owner of the settings, the tag, attribute and
// entity tables, the recent lists and the picture cache for the whole run.
// This header is the core half (no wx); window-bound members are defined in
// src/shell/gui. Each group of members below is kept in its own source file
// (RazoruApp*.cpp), named after its concern.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/FileDialogs.h"
#include "commands/OptionsSettings.h"
#include "model/TagTable.h"
#include "platform/OverwritePrompt.h"
#include "platform/PictureCache.h"
#include "platform/ProgramLauncher.h"
#include "platform/SettingsStore.h"
#include "util/RecentLists.h"
#include "shell/RunLog.h"
#include "shell/PictureFetch.h"
#include "site/RemoteConnection.h"
#include "shell/PageHistory.h"
#include "shell/SourceColorTable.h"
#include "util/AppHoldings.h"
#include "util/ColorRef.h"
#include "util/DeviceContext.h"
#include "util/Geometry.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"

class CElement;
class CFolders;
class CPicture;
class IFileDialogWindows;

// The tables, page defaults, switches and services that lower floors read
// are declared in CAppHoldings (util/AppHoldings.h); the application fills
// them and provides the services.
class CRazoruApp : public CAppHoldings, public IFileDialogHost, public IOptionsApp {
public:
    CRazoruApp();
    ~CRazoruApp() override;
    CRazoruApp(const CRazoruApp&) = delete;
    CRazoruApp& operator=(const CRazoruApp&) = delete;

    // --- Quote and character helpers (util/QuoteText.h) -----------------
    static std::string StripQuotes(const std::string& text) { return ::StripQuotes(text); }
    static std::string ReplaceChar(const std::string& text, char from, char to)
    {
        return ::ReplaceChar(text, from, to);
    }

    // The entity and colour-name table loaders (LoadUsEntityTable,
    // LoadLatinEntityTable, LoadColorNameTable) are CAppHoldings members.

    // --- Start-up tables, page defaults and settings (RazoruAppSetup.cpp)
public:
    struct DisplayMetrics {
        int width = 1024;  // screen resolution in pixels
        int height = 768;
        int dpiY = 96;     // vertical dots per inch
        int desktopWidth = 1024;
        int desktopHeight = 768;
    };
    struct PageLayout {
        std::string name;
        std::string frameFile;  // empty for the normal page
    };
    struct CacheEntry {  // one fetched remote file
        std::string remoteAddress;
        std::string localCopy;
        int flag = 0;
    };

    // Fills the tables and defaults of the run, then loads the profile.
    void InitSettings();
    // Reads the profile (the settings store, when one is set) into the
    // application object.
    void LoadSettings();
    // The settings store that holds the profile; owned by the application.
    void SetSettingsStore(std::unique_ptr<ISettingsStore> store);
    ISettingsStore* GetSettingsStore() const { return m_pSettingsStore.get(); }
    // The tag row of a code; false (out untouched) for 0 or an unknown code.
    // The tag tables (GetTagTables) are null before InitSettings.
    bool LookupTag(int code, TagTableEntry& out) const { return LookupTagRow(GetTagTables(), code, out); }
    // The line height of an HTML font size at dpiY: 1.5 times the size's
    // height in inches, in dots, rounded.
    static int LineHeightForSize(int size, int dpiY);
    // Reads an FTP proxy out of a system proxy-server list such as
    // "http=h:80;ftp=ftp.example.com:21": server "ftp=ftp://<name>" and
    // bypass "*" + the name from its first dot. False when there is none.
    static bool ParseFtpProxy(const std::string& proxyServer, std::string& server,
                              std::string& bypass);

    // --- Services the windowed half provides (RazoruAppServices.cpp) -----
    // The display's metrics (the core answers a 96 dpi 1024 x 768 screen).
    virtual DisplayMetrics GetDisplayMetrics() const;
    // Opens a picture through the picture cache (shared by path, reference
    // counted); null on failure. The core has no pictures.
    CPicture* OpenPicture(const std::string& path, int mode = -1, int flags = 0) override;
    // Drops one reference of a picture; null is ignored.
    void ReleasePicture(CPicture* picture) override;
    // FetchRemoteFile (path, local copy) is a CAppHoldings service.
    using CAppHoldings::FetchRemoteFile;
    // The system's proxy (platform/ProxySettings.h): enabled flag and
    // proxy-server list; false when the system keeps none.
    virtual bool ReadSystemProxySettings(bool& enabled, std::string& proxyServer) const;
    // The proxy that site transfers use ("ftp=ftp://host:port"): true with
    // its server and bypass list unless the system's proxy is off or absent.
    virtual bool ReadInternetProxy(std::string& server, std::string& bypass) const;
    // An absolute path or web address for a link resolved against a base
    // folder or web address (util/LinkRules.h).
    std::string ResolveLinkPath(const std::string& link, const std::string& base) const
    {
        return ::ResolveLinkPath(link, base);
    }

    // Tag-code lists (model/TagTable.h).
    static constexpr const auto& kHeadingTags = ::kHeadingTags;
    static constexpr const auto& kAlignmentBlockTags = ::kAlignmentBlockTags;
    static constexpr const auto& kLineBlockTags = ::kLineBlockTags;
    static constexpr const auto& kInlineTags = ::kInlineTags;
    static constexpr const auto& kPictureContainerTags = ::kPictureContainerTags;

    // Folders, each with a trailing "/" and set before InitSettings: the
    // program's data folder (m_strProgramFolder, a CAppHoldings member) and
    // the user's cache folder; the folders below them.
    std::string m_strCacheFolder;
    // (the theme folders are CAppHoldings members)
    std::string m_strLayoutFolder;
    std::string m_strThemePath;         // the theme folder's "theme.rud"
    std::string m_strThemePagePath;     // the theme folder's "theme.ornhtm"

    // Name tables.
    std::vector<std::string> m_listMarkerTypes;  // bullet styles, then numbering styles
    std::vector<std::string> m_scrollingValues;  // "AUTO", "", "NO"
    std::vector<PageLayout> m_pageLayouts;
    std::vector<std::string> m_themeFileNames;   // "Theme1.RUD" .. "Theme5.RUD"
    std::vector<std::string> m_linkAttributeTexts;  // " NAME", " TARGET", " HREF", " SRC"
    std::vector<CacheEntry> m_remoteFileCache;   // 50 empty entries at start

    // Screen.
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
    int m_nDesktopWidth = 0;
    int m_nDesktopHeight = 0;
    int m_nDesktopMargin = 10;

    // Editing and saving (the undo switch and limit, m_bKeepBakFiles and
    // m_bFontCacheReset are CAppHoldings members).
    bool m_bUseProxy = false;
    std::string m_strFtpProxy;
    std::string m_strFtpProxyBypass;
    int m_nWrapMargin = 0;             // the DOCTYPE text's length plus 100

    // Page defaults that new documents take (besides those of CAppHoldings).
    std::string m_strStandardFontName;
    int m_lineHeights[4] = {24, 24, 24, 24};
    int m_nDoubleFontSize = 6;
    COLORREF m_crPageText2 = 0;
    COLORREF m_crPageBack2 = 0;
    // The defaults of inserted objects: a number, then input type, field
    // size, alignment, rule size and width texts.
    struct InsertDefaults {
        int number = 40;
        std::string inputType;
        std::string fieldSize;
        std::string align;
        std::string ruleSize;
        std::string width;
    } m_insertDefaults;

    // Source-view colours: the twelve application colours (the five colour
    // roles are CAppHoldings members).
    COLORREF m_defaultColors[12] = {};
    // The dotted grey pen and the light-grey pen of dashes and dots.
    PenSpec m_dottedPen;
    PenSpec m_dashDotDotPen;

    // --- Reading pages (RazoruAppReading.cpp) ---------------------------
    // The reader owns its reading state (html/RetrieveDoc.h): these act on
    // the open-element list of the read in progress (nothing happens, and
    // null is found, when no read is in progress), and the raw content
    // readers are those of html/ReadHelpers.h.
    void CloseOpenElement(std::string_view name);
    CElement* FindOpenElement(int tagCode) const;
    static int ReadRawElementText(size_t& pos, std::string_view text, CElement& element);
    static void ReadScriptOrTextAreaText(std::string& out, size_t& pos, std::string_view text, int tagCode);

private:
    void InitProxySettings();
    std::unique_ptr<CTagTables> m_pTagTables;
    std::unique_ptr<ISettingsStore> m_pSettingsStore;

    // --- Settings, run log, recent lists and outside programs
    // (RazoruAppSettings.cpp, RazoruAppRecentLists.cpp, RazoruAppRunLog.cpp,
    // RazoruAppPrograms.cpp) ---
public:
    // Settings (RazoruAppSettings.cpp). LoadSettings reads them through
    // the settings store; SaveSettings writes them back (once, at exit).
    void LoadProfileSettings(const ISettingsStore& store);
    // Writes every setting; false when the store could not be made permanent.
    bool SaveSettings();
    // The recent lists and the upload address, read and written with the
    // other settings (RazoruAppRecentLists.cpp).
    void LoadRecentLists(const ISettingsStore& store);
    void SaveRecentLists(ISettingsStore& store) const;
    // The list entries for the combo box of listId (132, 145, 1749, 1932).
    std::vector<std::string> GetRecentComboEntries(int listId) const;
    // Adds a value at the end of the list of listId (145, 1749, 1932).
    void AddRecentComboValue(int listId, const std::string& value);
    // Scans the command line for "-RESET" (ResetRegistry) and "-OFFSCREEN"
    // (m_bOffscreenSwitch) before the settings are read; a file name ends
    // the scan.
    void ParseStartupSwitches(const std::string& commandLine);
    // Deletes the program's sections from the settings store; the window,
    // toolbar and other sections stay.
    void ResetRegistry();

    enum class ShowCommand { Normal, Maximized, MinimizedNoActivate };
    struct WindowPlacement {
        CRect normal;                  // the restored window's rectangle
        ShowCommand show = ShowCommand::Maximized;
        bool restoreToMaximized = true;
    };
    // The main window's placement kept in "Window Size" (a missing
    // rectangle is the whole screen, shown maximised).
    WindowPlacement ReadWindowPlacement() const;
    void SaveWindowPlacement(const CRect& normal, bool iconic, bool maximized);

    int m_bOffscreenSwitch = 0;
    int m_bWizard = 1;
    int m_bFirstTime = 1;
    int m_bOpenFileAtStartUp = 0;
    std::string m_szLinkPath;
    int m_nLinkIndex = 0;
    std::string m_szImagePath;
    int m_nImageIndex = 0;
    int m_nHtmlIndex = 0;
    int m_bAutoDeleteBak = 1;
    int m_bThumbNailTable = 0;
    int m_nBrowserWidth = 0;        // 0 until set: the screen's width
    int m_nBrowserHeight = 0;
    int m_nBrowserResolution = 0;
    // Set just before a view is made for a preview: the next view made
    // shows the preview path (or the page's preview copy) in a browser, and
    // clears it.
    bool m_bPreviewRequest = false;
    std::string m_strPreviewPath;
    int m_bFilePreviewOn = 0;
    int m_bOffScreenBmp = 1;
    int m_nNumTipDay = 0;
    int m_bShowTipDay = 1;
    int m_bTipThumbNail = 1;
    int m_bTipForm = 1;
    int m_bRemoteSkip = 1;
    int m_nAutoSaveTime = 10;
    int m_bEnableAutoSave = 1;
    int m_bCheckCache = 0;
    int m_bEnableCache = 1;
    std::string m_szClipArtDir;
    int m_bEmBeded = 0;
    int m_bShowDownload = 0;
    int m_bDownloadSubDir = 0;
    int m_nFileType = 0;
    int m_nCurrentTreeView = 0;
    COLORREF m_customColors[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                   0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                   0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    std::string m_strUpLoad;

    // Run log and crash recovery (RazoruAppRunLog.cpp).
    // Starting: takes the run's temporary folder and the log in the state
    // folder, offers to reload the pages a previous run autosaved and did
    // not save, then starts a fresh log. Ending: removes the temporary
    // folder and the log.
    void UpdateRunLog(bool bStart, CFolders& folders);
    // The pages to reload: when the log lists usable autosaved copies and
    // the user answers Yes to string 131, those entries (newest first);
    // otherwise none. Sets m_bReloadedAfterCrash accordingly.
    std::vector<AutoSaveEntry> DecideCrashRecovery();
    // Hands each copy to m_ReopenAutoSavedHook and deletes the copies
    // whose page it reopened and autosaved afresh (the log then lists the
    // new copy); false when one was not (its copy and entry are kept).
    bool ReopenAutoSaved(const std::vector<AutoSaveEntry>& pages);
    // Says once, at start, that crash recovery is off because the run log
    // cannot be used, and why.
    void ReportRunLogUnusable(const std::string& why);
    std::string GetAutoSaveName(const std::string& page) const override;
    bool AddAutoSaveEntry(const std::string& page, const std::string& copy) override;
    bool RemoveAutoSaveEntry(const std::string& page) override;
    bool HasAutoSaveEntries() const;
    // Opens an autosaved copy as a modified document standing under the
    // page's own path and autosaves it at once into this run's folder (set
    // by the GUI); false when it could not open it.
    std::function<bool(const AutoSaveEntry& entry)> m_ReopenAutoSavedHook;
    std::string m_strTempPrefix;
    std::string m_strLogPath;
    int m_bReloadedAfterCrash = 0;

    // Program paths, overwrite prompts, outside programs
    // (RazoruAppPrograms.cpp). Paths are under the data folder.
    std::string GetProgramFolder(int kind) const;
    // With quoted, kinds 1, 3, 4 and 6 come in double quotes. Kind 11
    // (the updater) gives an empty path: there is none here.
    std::string GetProgramFilePath(int kind, bool quoted) const;
    // False when the destination (quotes stripped) was already seen in this
    // run; otherwise remembers it and returns true.
    bool IsFirstOverwritePrompt(const std::string& name);
    // Both files exist with equal sizes and last-write times.
    static bool IsSameFile(const std::string& first, const std::string& second);
    // Copies source over destination once per destination in the run,
    // asking before it replaces a different file (platform/OverwritePrompt.h).
    static CopyOutcome ConfirmOverwrite(const std::string& source, const std::string& destination);
    // The program's own applet components (platform/ComponentApplets.h).
    static bool IsComponentApplet(const std::string& className, unsigned componentId);
    static bool IsComponentFileParam(const std::string& className, const std::string& paramName);
    // The applet folder: kind 1 of GetProgramFilePath.
    std::string GetAppletFolder() const override;
    std::vector<std::string> GetProgramFileFolders() const override;
    // Writes the browsers, text editor and word processor found on PATH into
    // section "Preview Bar" of the program list (the text editor even when
    // detectOnly); true when a browser or word processor was found.
    bool RegisterPreviewPrograms(bool detectOnly);
    // The executable called name in the absolute folders of pathList
    // (":"-separated); empty when there is none.
    static std::string FindProgramOnPath(const std::string& name, const std::string& pathList);
    // Runs outside programs and the default browser (set by the GUI).
    void SetProgramLauncher(std::unique_ptr<IProgramLauncher> launcher);
    IProgramLauncher* GetProgramLauncher() const override { return m_pProgramLauncher.get(); }
    int GetParagraphSpacing() const { return m_nParagraphSpacing; }
    int m_nParagraphSpacing = 13;
    std::string m_strProgramListPath;

private:
    std::unique_ptr<CRunLog> m_pRunLog;
    std::unique_ptr<IProgramLauncher> m_pProgramLauncher;
    // --- Picture cache (RazoruAppPictures.cpp) -------------------------
public:
    // The picture opener of the cache (the GUI's picture library); without
    // one OpenPicture gives null. Set once, before the first picture opens.
    void SetPictureOpener(std::unique_ptr<IPictureOpener> opener);
    // OpenPicture for a plain character string, with the opener's options
    // ("-fast" from the file previews); a null path gives null.
    CPicture* OpenPictureFile(const char* path, int mode, const char* options);
    CPictureCache* GetPictureCache() const override { return m_pPictureCache.get(); }
    // Fetches a web picture into folder on a worker and returns at once:
    // a fetch number for CancelPictureFetch, or 0 when nothing was started
    // (no m_PostToInterfaceThread, an empty address or folder). done runs
    // later on the interface thread with the picture opened through the
    // cache (one reference for the caller) and its local copy, or with null
    // when the fetch or the opening failed. A cancelled fetch never calls it.
    // A copy the download cache or the picture-cache folder holds answers
    // without a download; with caching on (m_bEnableCache) a GIF, JPEG or
    // BMP picture is fetched into the picture-cache folder.
    int FetchRemotePicture(const std::string& url, const std::string& folder, PictureFetched done) override;
    void CancelPictureFetch(int fetch) override;
    // Writes picture to path (format by extension). When the folder of the
    // path does not exist the user is asked (IDS_CREATE_FOLDER_QUESTION) whether to create it;
    // No saves nothing. Returns the save's result; null gives 0.
    int SavePictureAs(const std::string& path, CPicture* picture) override;
    // New pictures made by the cache's opener, owned by the caller (each
    // given back with ReleasePicture): text drawn on a picture, a private
    // copy, and a copy saved as "tmp<n>.jpg" in the run's temporary folder.
    // The file name of the text picture loses one leading and one trailing
    // double quote and keeps its case.
    CPicture* RenderTextOnPicture(const CPicture& source, int width, int height, const OverlayText& overlay,
                                  const std::string& fileName) override;
    CPicture* CopyElementPicture(const CPicture& picture) override;
    CPicture* CopyPictureToTemp(const CPicture& picture, std::string& tempPath) override;
    // The metafile player (platform/MetafilePlayer.h): the size of an
    // enhanced or placeable metafile into pSize and, with pDC, the
    // placeable one drawn into rect.
    bool PlayMetafileFile(const std::string& path, CSize* pSize, CDeviceContext* pDC,
                          const CRect& rect) const;
    // Hands a function to the interface thread (the GUI posts it with
    // CallAfter). Worker threads reach the application only through it.
    std::function<void(std::function<void()>)> m_PostToInterfaceThread;

private:
    void FinishPictureFetch(int fetch, bool ok, const std::string& localPath,
                            const PictureFetched& done);
    // Where a fetched web picture goes in the picture-cache folder (made
    // when missing); empty when it is not kept there (caching off, no
    // picture name, no cache folder, a folder that cannot be made).
    std::string PictureCachePlace(const std::string& url) const;
    std::unique_ptr<CPictureCache> m_pPictureCache;
    std::map<int, std::unique_ptr<CPictureFetch>> m_pictureFetches;
    int m_nLastPictureFetch = 0;
    int m_nLastTempPicture = 0;
    // --- Saving pages (RazoruAppSaving.cpp) -----------------------------
public:
    // Deletes the run's ".BAK" copies when "AutoDeleteBak" is on (at exit).
    void DeleteRunBackups();
    // --- Start-up state and timers (RazoruAppStartup.cpp) ---------------
public:
    // The next window timer identifier: 100, 101, ...
    int NextTimerId();
    int m_nNextTimerId = 100;
    int m_bIdleRefreshOn = 0;     // 1 once start-up has finished
    int m_bPlainNewDone = 0;      // the first plain File > New has run
    int m_bNewPageCommand = 0;
    int m_bWizardAtStartUp = 0;
    std::string m_strActivePath;  // the active page's path (File > Open's result)
    std::string m_strActiveUrl;   // the web address chosen in the open dialog
    // --- Opening pages and fetching remote files (RazoruAppFetch.cpp) ----
public:
    // Makes entry.remoteAddress available as a local file. True when it is:
    // the file is then entry.localCopy when that is not empty, else the
    // address itself. checkLocalFirst accepts an existing local name at
    // once; a local name that does not exist is never fetched. batch marks
    // one fetch of many (it obeys m_bRemoteSkip and may offer to give up
    // the following ones). statusWindow null: the application's "Remote
    // accessing" window (m_MakeRemoteStatusHook) shows the progress for
    // this fetch. useCache answers from and fills the download cache; when
    // false, the file goes into siteFolder at the place that mirrors its
    // position below siteRoot. On failure m_strLastFetchError says why.
    bool FetchRemoteFile(CacheEntry& entry, bool checkLocalFirst, bool batch, IRemoteStatus* statusWindow,
                         bool useCache, const std::string& siteFolder = {}, const std::string& siteRoot = {});
    // Puts the local page on the FTP server at remotePage, with withFiles
    // the local pictures and files it uses first; reportMissing lists the
    // files that could not be sent in the Error Report. user and password
    // come back changed when the user typed new ones in the Password
    // dialog. True when the page itself was sent.
    bool UploadPageWithFiles(const std::string& localPage, const std::string& remotePage, std::string& user,
                             std::string& password, bool withFiles, bool reportMissing);
    // The cached copy of entry.remoteAddress into entry.localCopy; a record
    // whose copy is gone is emptied. A web picture no record knows is
    // found at its place in the picture-cache folder (GetCachePathForUrl).
    // False while m_bCheckCache asks for fresh copies (except in the
    // repaint after Undo and Redo).
    bool FindCachedCopy(CacheEntry& entry);
    // Where the picture-cache folder ("Pictures/" in the user's cache
    // folder, kept from run to run) holds url: path, and folder the folder
    // made for the address's folder part. False, with both empty, when
    // there is no cache folder. Nothing is created.
    bool GetCachePathForUrl(const std::string& url, std::string& path, std::string& folder) const;
    // Creates the folder and every missing level above it; failures are
    // ignored (callers that need the folder look for it). A relative path
    // is left alone. Always true.
    static bool EnsureFolderExists(const std::string& path);
    // Deletes the files directly in folder (sub-folders are not entered)
    // and, unless keepFolder, the folder itself when it is then empty.
    // False, deleting nothing, for an empty or relative path, the root and
    // a drive name ("C:").
    static bool EmptyFolder(const std::string& path, bool keepFolder);
    void AddCacheEntry(const CacheEntry& entry);
    // Gives the record of entry.remoteAddress a new local copy.
    bool SetCachedPath(const CacheEntry& entry);
    // Replaces a local copy by its address (toAddress) or an address by
    // its local copy; false when text is not in the cache.
    bool MapCachePath(std::string& text, bool toAddress) const;
    // Forgets every record ("Remove files"); later fetches fill the cache
    // afresh.
    void ClearCacheEntries();
    int GetCacheCount() const { return m_nCacheCount; }
    // Copies a fetched file into folder (or m_strDownloadFolder) under the
    // address's file name; entry.localCopy becomes the copy. False, with
    // the reason in m_strLastFetchError and the entry unchanged, when the
    // copy could not be made.
    bool SaveFetchedFileTo(CacheEntry& entry, const std::string& folder, bool useDownloadFolder);
    // The application's "Remote accessing" window for one fetch (set by the
    // GUI); without it fetches show no progress and cannot be cancelled.
    std::function<std::unique_ptr<IRemoteStatus>()> m_MakeRemoteStatusHook;
    std::string m_strLastFetchError;
    std::string m_strDownloadFolder;
    std::string m_strRemoteUser;      // remembered for the run only
    std::string m_strRemotePassword;
    // The open site's folder (set by the GUI); page uploads send only its
    // files, or the page's folder's when it does not hold the page.
    std::function<std::string()> m_CurrentSiteFolderHook;
    int m_bOpeningTemporary = 0;      // OpenPage opens a file as an untitled page
    int m_bLoadingLocalFile = 1;      // 0 while the local copy of a fetched page loads

private:
    int m_nCacheCount = 0;
    // --- Font cache and drawing helpers (RazoruAppFonts.cpp) ------------
public:
    // The fonts every view of the run selects by description.
    class CFontCache& GetFontCache();
    // Frees every cached font; until the next paint ends m_bFontCacheReset
    // is set, and text runs look their fonts up again.
    void FreeCachedFonts();
    // Draws picture at its own size centred in rect (nothing without one).
    static void DrawBitmapCentered(class CDeviceContext& dc, const CRect& rect, const class CPictureSource* picture);
    // --- Panel helpers (RazoruAppShortcuts.cpp) --------------------------
public:
    // What a Ctrl key in a docking panel stands for: a command for the main
    // window, or (toWindow) for the panel's page view; command 0 for none.
    struct CtrlShortcut {
        int command = 0;
        bool toWindow = false;
    };
    static CtrlShortcut ForwardCtrlShortcut(int ch, bool ctrlHeld, bool hasWindow);
    static bool IsAppletElement(const class CElement* element);
    // Refreshes the Inventory panel when the main window shows.
    void RefreshInventoryIfVisible();
    // Set by the main window: refreshes its Inventory when it is visible.
    std::function<void()> m_RefreshInventoryHook;

private:
    struct FontCacheDeleter {
        void operator()(CFontCache* cache) const;
    };
    std::unique_ptr<CFontCache, FontCacheDeleter> m_pFontCache;

public:
    // --- New page names, the program list, the Preview bar and theme styles
    // (RazoruAppNames.cpp, PreviewBar.cpp, RazoruAppThemes.cpp) ------------
public:
    // "new page N.htm" (string IDS_NEW_PAGE_NAME) with the new-page counter, which then
    // grows by one: the first name of a run is "new page 1.htm".
    std::string NextNewPageName();
    // The program list file: "KQConFig.log" (string IDS_PROGRAM_LIST_NAME) in the user's
    // config folder, built on first use and kept in m_strProgramListPath.
    const std::string& GetProgramListPath();
    int m_nNewPageCounter = 1;
    int m_nFrameTemplate = 0;   // the chosen frame style (m_pageLayouts)
    // The active page's document and path (the main window keeps them).
    class CRazoruDoc* m_pActiveDoc = nullptr;
    // The Preview bar's program paths in button order (20 at most).
    std::vector<std::string> m_previewPrograms;
    int m_nPreviewPrograms = 0;

    // Theme styles: the table and the theme folders are CAppHoldings
    // members; these read the theme files through text/ThemeFile.h.
    // Reads the theme's style file (its "RAZADI_STYLE" entry in the theme
    // file) into the table; a file of 10 bytes or less, or of 10000 or
    // more, leaves the text empty.
    void LoadThemeStyle(const std::string& name);
    // Reads the theme's section of the theme file (the user's "theme.rud",
    // else the data folder's) into entries: each entry name, upper-cased,
    // with its file and its value, stored under the name and under the
    // data Theme folder + "/" + name. An empty name is "DefaultTheme".
    void ReadThemeSection(const std::string& name, std::vector<ThemeStyleEntry>& entries) const;

    // --- The page history of Back and Next (shell/PageHistory.cpp) ------
    CPageHistory m_history;
    int AddToHistory(CRazoruDoc* doc) override { return m_history.Add(doc); }
    int GetHistoryCount() const override { return m_history.Count(); }
    // Opens a followed link's page through m_OpenPageHook (set by the
    // windowed program: a document of its own in a page frame).
    CRazoruDoc* OpenLinkedPage(const std::string& path) override
    {
        return m_OpenPageHook ? m_OpenPageHook(path) : nullptr;
    }
    std::function<CRazoruDoc*(const std::string& path)> m_OpenPageHook;
    int FindInHistory(const CRazoruDoc* doc) const { return m_history.Find(doc); }
    void RemoveFromHistory(const CRazoruDoc* doc) { m_history.Remove(doc); }
    // The document before or after doc in the history, which takes its own
    // path name as its local path again; null when there is none. The
    // windowed half activates its frame.
    CRazoruDoc* NavigateHistory(CRazoruDoc* doc, bool forward);

    // --- File dialogs (RazoruAppFileDialogs.cpp) -------------------------
public:
    // An open dialog that also takes a web address: the picture dialog for
    // pictures when usePictureDialog, else the file-or-address dialog.
    // True with the chosen path in result.remoteAddress, or an address and
    // the local copy it was fetched into. title empty: the kind's own.
    // initialDir, when not empty, replaces the kind's remembered folder.
    bool PromptForFileOrUrl(CacheEntry& result, const std::string& title, long extraFlags, unsigned kind,
                            bool usePictureDialog, const std::string& initialDir);
    // An open (openDialog) or save dialog; path gives the starting name and
    // takes the choice. Only an open dialog of pictures remembers anything.
    bool PromptForFileName(std::string& path, const std::string& title, long extraFlags, unsigned kind,
                           bool openDialog, const std::string& initialDir);
    // The folder remembered for kind (with a closing "/"; filled from the
    // active page's folder while empty); null for a kind that has none.
    std::string* GetLastFolder(unsigned kind);
    // Remembers the folder of path for kind.
    void SetLastFolder(unsigned kind, const std::string& path);
    int GetLastFilterIndex(unsigned kind) const;
    void SetLastFilterIndex(unsigned kind, int index);
    // The windows that show the dialogs (set by the GUI; tests script them).
    void SetFileDialogWindows(IFileDialogWindows* windows) { m_pFileDialogWindows = windows; }
    // What the picture and file-or-address dialogs keep and fetch here
    // (IFileDialogHost); GetProgramLauncher serves them as well.
    bool IsPicturePreviewOn() const override { return m_bPreviewOn != 0; }
    void SetPicturePreviewOn(bool on) override { m_bPreviewOn = on; }
    bool IsFilePreviewOn() const override { return m_bFilePreviewOn != 0; }
    void SetFilePreviewOn(bool on) override { m_bFilePreviewOn = on; }
    bool FetchForDialog(FileOrUrlResult& entry, bool checkLocalFirst) override;
    void StoreDialogResult(const FileOrUrlResult& chosen) override;
    RecentStringList& LinkedAddresses() override { return Recent(RecentListId::Linked).entries; }
    int GetLinkedSelection() const override { return m_nLinkedSel; }
    void SetLinkedSelection(int index) override { m_nLinkedSel = index; }
    std::string m_szClassPath;       // applet classes: for the run only
    int m_nClassIndex = 0;
    int m_bPreviewOn = 0;            // the picture dialog's preview box, for the run
    int m_nLinkedSel = 0;            // the address of m_listLinked used last
    // What an address button of an open dialog chose (a CacheEntry).
    std::string m_strDialogAddress;
    std::string m_strDialogLocalCopy;
    int m_nDialogFlag = 0;

private:
    IFileDialogWindows* m_pFileDialogWindows = nullptr;
    // --- Options: source colours, viewing font, download cache
    // (RazoruAppFolders.cpp; the colours and indent are settings) ---------
public:
    // The source view's colour table: built from m_defaultColors at
    // start; the five colour roles' entries are kept as settings.
    SourceColorTable m_sourceColorTable{};
    // The default viewing size, 1 "Smallest" to 5 "Largest" (not stored).
    int m_nDefaultViewSize = 3;
    void SetDefaultViewFont(const std::string& name) override { m_strDefaultFont = name; }
    // The settings the Options sheet edits (RazoruAppOptions.cpp).
    OptionsSettings GetOptionsSettings() override;
    // Deletes folder with every file and sub-folder in it, at any depth.
    // A symbolic link is removed as a link (its target is never touched);
    // files that cannot be deleted stay, and so do their folders. An empty
    // name does nothing.
    static void DeleteFolderTree(const std::string& folder);
    // "Remove files": deletes the download cache's folders (fetched
    // pictures and copies) and forgets the cache records.
    void RemoveCachedFiles() override;
};

// The single application object of the run, or null when none exists
// (core tests make their own where they need one).
extern CRazoruApp* theApp;

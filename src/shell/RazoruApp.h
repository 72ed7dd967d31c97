// The application object: owner of the settings, the tag, attribute and
// entity tables, the recent lists and the picture cache for the whole run.
// This header is the core half (no wx); window-bound members are defined in
// src/shell/gui. Each group of members below is kept in its own source file
// (RazoruApp*.cpp), named after its concern.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/TagTable.h"
#include "platform/SettingsStore.h"
#include "shell/PictureCache.h"
#include "shell/PictureFetch.h"
#include "util/CharEntityTable.h"
#include "util/ColorRef.h"
#include "util/DeviceContext.h"

class CElement;
class CPicture;

class CRazoruApp {
public:
    CRazoruApp();
    virtual ~CRazoruApp();
    CRazoruApp(const CRazoruApp&) = delete;
    CRazoruApp& operator=(const CRazoruApp&) = delete;

    // --- Quote and character helpers (RazoruAppText.cpp) ---------------
    // A copy of text; when it contains a double or single quote, one leading
    // and one trailing quote of either kind are removed and the rest is
    // trimmed at both ends. A text without quotes comes back unchanged.
    static std::string StripQuotes(const std::string& text);
    // A copy of text with every `from` replaced by `to`.
    static std::string ReplaceChar(const std::string& text, char from, char to);

    // --- Entity and colour-name tables (RazoruAppTables.cpp) -----------
    // Each loader reads its file from dataDir (the data folder) and returns
    // true when the table is loaded. A missing file reports its full path
    // followed by " Not Found." through m_TableMessageHook and leaves the
    // table absent, which turns the steps that use it into no-ops.
    bool LoadUsEntityTable(const std::string& dataDir);    // "USCHR.TBL"
    bool LoadLatinEntityTable(const std::string& dataDir); // "LATINCHR.TBL"
    bool LoadColorNameTable(const std::string& dataDir);   // "ORNCOLOR.TBL"
    CharEntityTables GetCharEntityTables() const;
    // The whole text of the colour-name file, or null when it is not loaded.
    const std::string* GetColorNames() const { return m_pColorNames.get(); }

    // Shows a table loading message (the GUI puts it in a message box).
    std::function<void(const std::string& text)> m_TableMessageHook;

private:
    std::unique_ptr<CCharEntityTable> m_pUsEntities;
    std::unique_ptr<CCharEntityTable> m_pLatinEntities;
    std::unique_ptr<std::string> m_pColorNames;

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
    bool LookupTag(int code, TagTableEntry& out) const;
    // The tag, attribute and event-name tables (null before InitSettings).
    const CTagTables* GetTagTables() const { return m_pTagTables.get(); }
    void GetDefaultFontName(std::string& out) const { out = m_strDefaultFont; }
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
    virtual CPicture* OpenPicture(const std::string& path, int mode = -1, int flags = 0);
    // Drops one reference of a picture; null is ignored.
    virtual void ReleasePicture(CPicture* picture);
    // Makes a remote file available as a local file: true when it is
    // available, with localCopy filled when it had to be fetched. The core
    // treats every path as local.
    virtual bool FetchRemoteFile(const std::string& path, std::string& localCopy);
    // The system's proxy: enabled flag and proxy-server list; false when the
    // system keeps none (the core default).
    virtual bool ReadSystemProxySettings(bool& enabled, std::string& proxyServer) const;
    // The proxy that site transfers use: true with its server and bypass
    // list when the system has one (the core answers false).
    virtual bool ReadInternetProxy(std::string& server, std::string& bypass) const;
    // An absolute path or web address for a link resolved against a base
    // folder or web address. A file URL gives its path; under a local base
    // a link starting with "/" is an absolute path already.
    std::string ResolveLinkPath(const std::string& link, const std::string& base) const;

    // Tag-code lists.
    static constexpr int kHeadingTags[] = {TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, 0};
    static constexpr int kAlignmentBlockTags[] = {
        TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, TAG_CENTER, TAG_P, TAG_TH, TAG_TD,
        TAG_ADDRESS, TAG_CAPTION, TAG_COL, TAG_COLGROUP, TAG_THEAD, TAG_TR, TAG_DIV, 0};
    static constexpr int kLineBlockTags[] = {
        TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, TAG_CENTER, TAG_P, TAG_FORM, TAG_UL,
        TAG_OL, TAG_TH, TAG_TD, TAG_TR, TAG_PRE, TAG_ADDRESS, 0};
    static constexpr int kInlineTags[] = {
        TAG_FONT, TAG_TT, TAG_I, TAG_B, TAG_U, TAG_STRIKE, TAG_BIG, TAG_SMALL, TAG_SUB, TAG_SUP,
        TAG_EM, TAG_STRONG, TAG_DFN, TAG_CODE, TAG_SAMP, TAG_KBD, TAG_VAR, TAG_CITE, TAG_A,
        TAG_CENTER, TAG_FORM, TAG_INS, TAG_DEL, 0};
    static constexpr int kPictureContainerTags[] = {TAG_TABLE, TAG_TH, TAG_TD, TAG_INPUT, TAG_BODY, 0};

    // Folders, each with a trailing "/" and set before InitSettings: the
    // program's data folder (read-only tables, themes, layouts) and the
    // user's cache folder; the folders below them.
    std::string m_strProgramFolder;
    std::string m_strCacheFolder;
    std::string m_strThemeFolder;
    std::string m_strLayoutFolder;
    std::string m_strThemePath;         // the theme folder's "theme.rud"
    std::string m_strThemePagePath;     // the theme folder's "theme.ornhtm"
    std::string m_strLocalCopyFolder;   // where fetched copies are kept (in the cache)

    // Name tables.
    std::vector<std::string> m_inputTypes;       // "TEXT" .. "BUTTON", then ""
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

    // Editing and saving.
    bool m_bUndoEnabled = false;
    int m_nUndoLimit = 100;
    bool m_bKeepBakFiles = false;
    bool m_bFontCacheReset = false;
    bool m_bDrawingPreview = false;    // a file preview is being painted: no fetching
    bool m_bUseProxy = false;
    std::string m_strFtpProxy;
    std::string m_strFtpProxyBypass;
    int m_nWrapMargin = 0;             // the DOCTYPE text's length plus 100
    CPicture* m_pPlaceholderPicture = nullptr;
    CElement* m_pCurrentObject = nullptr;  // the main frame's current object

    // Page defaults that new documents take.
    std::string m_strIndexPageName;
    std::string m_strDefaultFont;      // the default text font ("Display"/"Text")
    std::string m_strStandardFontName;
    int m_nDefaultFontSize = 3;
    int m_nBaseFontSize = 3;
    int m_nDefaultAlignment = 1;
    int m_lineHeights[4] = {24, 24, 24, 24};
    int m_nDoubleFontSize = 6;
    COLORREF m_crPageText = 0;
    COLORREF m_crPageBack = 0;
    COLORREF m_crPageText2 = 0;
    COLORREF m_crLink = 0;
    COLORREF m_crVLink = 0;
    COLORREF m_crALink = 0;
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

    // Source-view colours: the twelve application colours and the five
    // colour roles (indices into the colour table).
    COLORREF m_defaultColors[12] = {};
    int m_nNormalColorIndex = 0;
    int m_nAttributeColorIndex = 4;
    int m_nCommentColorIndex = 8;
    int m_nTagColorIndex = 1;
    int m_nBackgroundColorIndex = 11;
    // The dotted grey pen and the light-grey pen of dashes and dots.
    PenSpec m_dottedPen;
    PenSpec m_dashDotDotPen;

private:
    void InitProxySettings();
    std::unique_ptr<CTagTables> m_pTagTables;
    std::unique_ptr<ISettingsStore> m_pSettingsStore;

    // --- Picture cache (RazoruAppPictures.cpp) -------------------------
public:
    using PictureFetched = std::function<void(CPicture* picture, const std::string& localCopy)>;
    // The picture opener of the cache (the GUI's picture library); without
    // one OpenPicture gives null. Set once, before the first picture opens.
    void SetPictureOpener(std::unique_ptr<IPictureOpener> opener);
    // OpenPicture for a plain character string, with the opener's options
    // ("-fast" from the file previews); a null path gives null.
    CPicture* OpenPictureFile(const char* path, int mode, const char* options);
    CPictureCache* GetPictureCache() const { return m_pPictureCache.get(); }
    // Fetches a web picture into folder on a worker and returns at once:
    // a fetch number for CancelPictureFetch, or 0 when nothing was started
    // (no m_PostToInterfaceThread, an empty address or folder). done runs
    // later on the interface thread with the picture opened through the
    // cache (one reference for the caller) and its local copy, or with null
    // when the fetch or the opening failed. A cancelled fetch never calls it.
    int FetchRemotePicture(const std::string& url, const std::string& folder, PictureFetched done);
    void CancelPictureFetch(int fetch);
    // The picture to lay out and draw for an image: its own, or the
    // placeholder picture when it has none (null when neither exists).
    CPicture* PictureToDraw(CPicture* picture) const { return picture ? picture : m_pPlaceholderPicture; }
    // Writes picture to path (format by extension). When the folder of the
    // path does not exist the user is asked (30482) whether to create it;
    // No saves nothing. Returns the save's result; null gives 0.
    int SavePictureAs(const std::string& path, CPicture* picture);
    // Hands a function to the interface thread (the GUI posts it with
    // CallAfter). Worker threads reach the application only through it.
    std::function<void(std::function<void()>)> m_PostToInterfaceThread;

private:
    void FinishPictureFetch(int fetch, bool ok, const std::string& localPath,
                            const PictureFetched& done);
    std::unique_ptr<CPictureCache> m_pPictureCache;
    std::map<int, std::unique_ptr<CPictureFetch>> m_pictureFetches;
    int m_nLastPictureFetch = 0;
};

// The single application object of the run, or null when none exists
// (core tests make their own where they need one).
extern CRazoruApp* theApp;

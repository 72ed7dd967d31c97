// What the application object holds for the whole run and code on every
// floor below it reads: the entity and colour-name tables, the tag tables,
// the page defaults, the source view's colour roles, the folders and
// switches of the run, and the picture and autosave services. The
// application object (shell/RazoruApp.h) derives from this class and
// overrides the services; lower floors reach it only through
// AppHoldings(), never through the application's header. Core tests
// that need the tables without an application make a CAppHoldings of their
// own.
//
// App-wide switches that lower floors read go here, beside the ones below.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "util/CharEntityTable.h"
#include "util/ColorRef.h"
#include "util/RecentLists.h"

class CElement;
class CPicture;
class CRazoruDoc;
struct OverlayText;
class CPictureCache;
class CTagTables;
class IProgramLauncher;

// A theme's style block in the run's theme-style table: the theme's name as
// given, the full path of its style file and the file's text (empty when
// it was not read). The theme file reader fills the same triples with an
// entry's key, file and value.
struct ThemeStyleEntry {
    std::string name;
    std::string file;
    std::string text;
};

class CAppHoldings {
public:
    // The first holdings made become the run's (AppHoldings()) until they go.
    CAppHoldings();
    virtual ~CAppHoldings();
    CAppHoldings(const CAppHoldings&) = delete;
    CAppHoldings& operator=(const CAppHoldings&) = delete;

    // --- Entity and colour-name tables (AppHoldings.cpp) ---------------
    // Each loader reads its file from dataDir (the data folder) and returns
    // true when the table is loaded. A missing file reports its full path
    // followed by " Not Found." through m_TableMessageHook and leaves the
    // table absent, which turns the steps that use it into no-ops.
    bool LoadUsEntityTable(const std::string& dataDir);    // "USCHR.TBL"
    bool LoadLatinEntityTable(const std::string& dataDir); // "LATINCHR.TBL"
    bool LoadColorNameTable(const std::string& dataDir);   // "ORNCOLOR.TBL"
    // The three tables of the run, in the order start-up loads them.
    void LoadTextTables(const std::string& dataDir);
    CharEntityTables GetCharEntityTables() const;
    // The whole text of the colour-name file, or null when it is not loaded.
    const std::string* GetColorNames() const { return m_pColorNames.get(); }
    // Shows a table loading message (the GUI puts it in a message box).
    std::function<void(const std::string& text)> m_TableMessageHook;

    // --- Tag tables ------------------------------------------------------
    // The tag, attribute and event-name tables (null until their owner
    // hands them over; the owner keeps them alive while they are set).
    const CTagTables* GetTagTables() const { return m_pSharedTagTables; }
    void SetTagTables(const CTagTables* tables) { m_pSharedTagTables = tables; }

    // --- Page defaults that new documents take ----------------------------
    // The built-in defaults: input type names, the default font, size,
    // alignment and page colours.
    void SetPageDefaults();
    void GetDefaultFontName(std::string& out) const { out = m_strDefaultFont; }
    std::vector<std::string> m_inputTypes;  // "TEXT" .. "BUTTON", then ""
    std::string m_strDefaultFont;      // the default text font ("Display"/"Text")
    int m_nDefaultFontSize = 3;
    int m_nBaseFontSize = 3;           // the size plain text has
    int m_nDefaultAlignment = 1;
    COLORREF m_crPageText = 0;
    COLORREF m_crPageBack = 0;
    COLORREF m_crLink = 0;
    COLORREF m_crVLink = 0;
    COLORREF m_crALink = 0;
    // The system's button highlight and shadow colours (engraved labels);
    // the window system sets them from its theme.
    COLORREF m_crButtonHighlight = RGB(255, 255, 255);
    COLORREF m_crButtonShadow = RGB(128, 128, 128);
    // The current text colour the Text bar's colour button shows
    // (shell/gui/MainFrameBars.cpp) and component dialogs start from;
    // palette black at start.
    COLORREF m_crCurrentTextColor = 0x02000000;

    // --- Writing HTML -------------------------------------------------------
    // The source view's base indent in twips (the Indent setting times 360).
    int m_nSourceIndent = 0;
    // The source view's colour roles (indices into the colour table).
    int m_nNormalColorIndex = 0;
    int m_nAttributeColorIndex = 4;
    int m_nCommentColorIndex = 8;
    int m_nTagColorIndex = 1;
    int m_nBackgroundColorIndex = 11;

    // --- Folders of the run ----------------------------------------------
    // The program's data folder, with a trailing "/": read-only tables,
    // themes, layouts and page templates, which no save writes over.
    std::string m_strProgramFolder;
    // Whether path (an absolute one) names a file in the data folder or
    // below it.
    bool IsProgramFile(const std::string& path) const;
    std::string m_strLocalCopyFolder;   // where fetched copies are kept (in the cache)
    std::string m_strTempFolder;        // the run's private temporary folder
    std::string m_szHtmlPath;           // the folder pages were last opened from or saved to

    // --- Saving pages ---------------------------------------------------------
    bool m_bKeepBakFiles = false;
    // The ".BAK" copies made during the run.
    std::vector<std::string> m_backupFiles;
    // The per-save answers: "Yes to All" to the overwrite question, and
    // the duplicate component files question (0 not asked, 1 Yes, 2 No).
    // The saver clears both at the start and the end of every save.
    int m_bOverwriteAll = 0;
    int m_nDuplicateFiles = 0;
    // The destinations the overwrite question has handled in this run.
    std::vector<std::string> m_promptedFiles;
    // The folder the program's applet class files come from (empty: none).
    virtual std::string GetAppletFolder() const { return {}; }
    // The folders whose files belong to the program, never to a page: the
    // data folder, the clip-art folder and the user's clip-art index
    // folder. A page saved with pictures from them takes copies along.
    virtual std::vector<std::string> GetProgramFileFolders() const { return {}; }

    // --- Searching: one set of settings for the page view, the source
    // editor and the Find and Replace dialogs -----------------------------------
    static constexpr int kSearchHistorySize = 30;
    std::vector<std::string> m_astrFindHistory = std::vector<std::string>(kSearchHistorySize);
    std::vector<std::string> m_astrReplaceHistory = std::vector<std::string>(kSearchHistorySize);
    std::string m_strLastFind;
    std::string m_strLastReplace;
    int m_nSearchOptions = 0;     // 4 match case, 2 whole word
    int m_nSearchDirection = 0;   // 0 down, 1 up
    long m_nSearchStart = 0;      // where the source editor's next search begins
    int m_bRecursiveSearch = 0;   // wrap around once at the end ("Source"/"RecursiveSearch")
    // Puts text at the front of a history of kSearchHistorySize entries:
    // 0 when the text was new, empty or already first, 1 when it moved up
    // from further down.
    static int AddRecentEntry(std::vector<std::string>& history, const std::string& text);

    // --- Recent lists: the texts the dialogs offer again, kept for the run
    // and stored with the settings by the application -------------------------
    enum class RecentListId {
        Linked,  // addresses of the link dialog
        NLinked, // pages of the link combo box
        FtpAddress,
        Images, // pictures of the picture combo box
        LocalDir,
        UploadDir,
        DatabaseName,
        OriginalImage,
        ThumbnailName,
        TextBackgroundImg,
        SwapImg,
        Keyword,
        LocalSite,
    };
    static constexpr size_t kRecentListCount = static_cast<size_t>(RecentListId::LocalSite) + 1;
    RecentList& Recent(RecentListId id) { return m_recentLists[static_cast<size_t>(id)]; }
    const RecentList& Recent(RecentListId id) const { return m_recentLists[static_cast<size_t>(id)]; }
    std::array<RecentList, kRecentListCount> m_recentLists;

    // --- The source editor's switches ------------------------------------------
    int m_bPreViewUpdate = 1;       // live preview while typing ("DisPlay"/"PreViewUpdate")
    int m_bAutoListParameter = 1;   // the tag auto-list ("AutoListParameter")
    int m_bLoadSourceMode = 0;      // pages open in source mode ("File"/"LoadSourceMode")

    // --- App-wide switches ----------------------------------------------------
    bool m_bUndoEnabled = false;
    int m_nUndoLimit = 100;
    int m_bInsertMode = 1;        // typing inserts (else overwrites)
    bool m_bFontCacheReset = false;
    // Set by Undo and Redo until the next paint of a page view: remote
    // files may then come from the download cache.
    int m_bUndoRedoRepaint = 0;
    CElement* m_pCurrentObject = nullptr;  // the main frame's current object

    // --- Services the application provides -------------------------------------
    // Without an application: no pictures, no fetching, no autosave log, no
    // outside programs.
    using PictureFetched = std::function<void(CPicture* picture, const std::string& localCopy)>;
    // Opens a picture through the picture cache (shared by path, reference
    // counted); null on failure.
    virtual CPicture* OpenPicture(const std::string& path, int mode = -1, int flags = 0);
    // Drops one reference of a picture; null is ignored.
    virtual void ReleasePicture(CPicture* picture);
    // The picture to lay out and draw for an image: its own, or the
    // placeholder picture when it has none (null when neither exists).
    CPicture* PictureToDraw(CPicture* picture) const { return picture ? picture : m_pPlaceholderPicture; }
    CPicture* m_pPlaceholderPicture = nullptr;
    // The bookmark a named anchor shows (null when it could not be loaded).
    CPicture* m_pBookmarkPicture = nullptr;
    // Fetches a web picture into folder on a worker: a fetch number, or 0
    // when nothing was started; done runs later on the interface thread.
    virtual int FetchRemotePicture(const std::string& url, const std::string& folder, PictureFetched done);
    virtual void CancelPictureFetch(int fetch);
    // A new picture of width by height: source drawn over the whole area
    // with overlay's text on it, named after fileName (the PNG form of the
    // name when the library cannot write that format); null on failure.
    virtual CPicture* RenderTextOnPicture(const CPicture& source, int width, int height, const OverlayText& overlay,
                                          const std::string& fileName);
    // A private copy of an element's picture (an edited picture a clone
    // must not share), and one saved to a temporary file whose path goes
    // to tempPath; null when none could be made.
    virtual CPicture* CopyElementPicture(const CPicture& picture);
    virtual CPicture* CopyPictureToTemp(const CPicture& picture, std::string& tempPath);
    // Writes picture to path (format by extension); 0 when nothing was saved.
    virtual int SavePictureAs(const std::string& path, CPicture* picture);
    virtual CPictureCache* GetPictureCache() const;
    // Makes a remote file available as a local file: true when it is
    // available, with localCopy filled when it had to be fetched. Without
    // an application every path is treated as local.
    virtual bool FetchRemoteFile(const std::string& path, std::string& localCopy);
    bool m_bDrawingPreview = false;    // a file preview is being painted: no fetching
    // The autosave copy of a page and the run log's entries for it.
    virtual std::string GetAutoSaveName(const std::string& page) const;
    virtual bool AddAutoSaveEntry(const std::string& page, const std::string& copy);
    virtual bool RemoveAutoSaveEntry(const std::string& page);
    // Runs outside programs and the default browser (null when none is set).
    virtual IProgramLauncher* GetProgramLauncher() const;
    // Opens a page file or address that a followed link names as a
    // document of its own; the document, or null when none was opened.
    virtual CRazoruDoc* OpenLinkedPage(const std::string& path);
    // The page history of Back and Next: records a document (its index or
    // the new count), and how many documents it counts.
    virtual int AddToHistory(CRazoruDoc* doc);
    virtual int GetHistoryCount() const;
    // The page a link to a folder opens.
    std::string m_strIndexPageName = "index.htm";

    // --- Themes: the folders they are read from and the run's theme-style
    // table (text/ThemeFile.h reads and writes the files) -------------------
    using ThemeStyleEntry = ::ThemeStyleEntry;
    // The data folder's Theme folder (read-only) and the user's Theme
    // folder, where saved themes go and which readers look in first
    // (empty: none).
    std::string m_strThemeFolder;
    std::string m_strUserThemeFolder;
    // Theme styles by exact name (letter case matters).
    bool HasThemeStyle(const std::string& name) const { return FindThemeStyle(name) != nullptr; }
    std::string GetThemeStyleText(const std::string& name) const
    {
        const ThemeStyleEntry* entry = FindThemeStyle(name);
        return entry ? entry->text : std::string();
    }
    std::string GetThemeStyleFile(const std::string& name) const
    {
        const ThemeStyleEntry* entry = FindThemeStyle(name);
        return entry ? entry->file : std::string();
    }
    // Replaces the file and text of the entry called name, or appends one.
    void SetThemeStyle(const std::string& name, const std::string& file, const std::string& text)
    {
        for (ThemeStyleEntry& entry : m_themeStyles)
            if (entry.name == name) {
                entry.file = file;
                entry.text = text;
                return;
            }
        m_themeStyles.push_back({name, file, text});
    }
    const ThemeStyleEntry* FindThemeStyle(const std::string& name) const
    {
        for (const ThemeStyleEntry& entry : m_themeStyles)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }
    std::vector<ThemeStyleEntry> m_themeStyles;

private:
    std::unique_ptr<CCharEntityTable> m_pUsEntities;
    std::unique_ptr<CCharEntityTable> m_pLatinEntities;
    std::unique_ptr<std::string> m_pColorNames;
    const CTagTables* m_pSharedTagTables = nullptr;
};

// The run's holdings, or null when there are none.
extern CAppHoldings* g_pAppHoldings;
inline CAppHoldings* AppHoldings()
{
    return g_pAppHoldings;
}

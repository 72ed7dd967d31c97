// The Options sheet (Tools > Option...): the pages General, HTML Source,
// Files and View, each copying its values from the application's settings
// (IOptionsApp) and writing them back on OK, and the cache "Setting" dialog
// of the Files page. The pages are core halves; their windows are in
// dialogs/OptionsWindows.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/OptionsSettings.h"
#include "platform/PropertySheetCore.h"
#include "util/ColorRef.h"
#include "util/CommandIds.h"
#include "util/Geometry.h"

class CInputView;

// What the pages need from the windowed program.
class IOptionsHost {
public:
    virtual ~IOptionsHost() = default;
    // The screen's width and height in pixels.
    virtual CSize ScreenSize() = 0;
    // Every font family of the screen (any character set).
    virtual std::vector<std::string> ScreenFontFamilies() = 0;
    // Whether the main window has its text-format bar.
    virtual bool HasTextFormatBar() = 0;
    // Restarts every open page's autosave timer with the application's
    // settings, or stops it.
    virtual void SetAutoSaveOnEveryPage(bool enable) = 0;
    // Lays out the active view of every open page again.
    virtual void RelayoutOpenPages() = 0;
    // Posts a command to the main window.
    virtual void PostToMainWindow(int command) = 0;
};

// The host the sheet uses (null: none; the pages then do without).
IOptionsHost* GetOptionsHost();
void SetOptionsHost(IOptionsHost* host);

// The pages in sheet order.
enum OptionsPage { OPTIONS_GENERAL, OPTIONS_SOURCE, OPTIONS_FILES, OPTIONS_VIEW };

// Builds the sheet over the application, for view (null: no page open).
std::unique_ptr<CPropertySheetCore> MakeOptionsSheet(IOptionsApp& app, CInputView* view, IOptionsHost* host,
                                                     int firstPage);

// "&General" (454).
class GeneralPro : public CPropertyPageCore {
public:
    enum {
        IDD = 454,
        IDC_AUTO_LIST = 1954,
        IDC_LOAD_AT_START = 1354,
        IDC_USE_PROXY = 1339,
        IDC_ALWAYS_DOWNLOAD = 1223,
        IDC_RESOLUTION = 1415,
        IDC_PREVIEW_SIZE = 1924, // radio: Default, 640 x 480, 800 x 600, 1024 x 768
        IDC_PREVIEW_640 = 1925,
        IDC_PREVIEW_800 = 1926,
        IDC_PREVIEW_1024 = 1927,
        IDC_TIP_OF_DAY = 1760,
        IDC_LOAD_SOURCE_MODE = 2248,
    };
    // The screen's size comes from host (without one: the application's).
    GeneralPro(IOptionsApp& app, IOptionsHost* host);
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

    int m_bAutoListParameter = 0;
    int m_bOpenFileAtStartUp = 0;
    int m_bUseProxy = 0;
    int m_bRemoteSkip = 0;
    int m_nBrowserResolution = 0;
    int m_bShowTipDay = 0;

private:
    OptionsSettings m_set;
    IOptionsHost* m_pHost;
};

// "&HTML Source" (456): the source view's indent and its five colours.
class ColorsPro : public CPropertyPageCore {
public:
    enum {
        IDD = 456,
        IDC_INDENT = 1222, // the indent in steps, with its spin arrows
        IDC_BACKGROUND_COLOR = 1217,
        IDC_TAG_COLOR = 1224,
        IDC_COMMENT_COLOR = 1220,
        IDC_NORMAL_COLOR = 1218,
        IDC_ATTRIBUTE_COLOR = 1219,
        IDC_RESET = 1226,
    };
    static constexpr int kIndentStep = 360; // twips per indent step
    static constexpr int kMaxIndentSteps = 10;

    ColorsPro(IOptionsApp& app, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnOK() override;
    // Cancel gives back the colours and the indent the sheet opened with.
    void OnReset() override;

    int m_nIndentSteps = 0;

private:
    // The colour-table entry each colour button shows.
    int EntryOfButton(int id) const;
    void ShowButtonColors();

    OptionsSettings m_set;
    CInputView* m_pView;
    COLORREF m_openedColors[5] = {};
    int m_nOpenedIndent = 0;
};

// "&Files" (228): autosave, the site view's file type, backups and the
// download cache.
class FilesPro : public CPropertyPageCore {
public:
    enum {
        IDD = 228,
        IDC_AUTO_SAVE = 1401,
        IDC_MINUTES = 1402, // with its spin arrows
        IDC_FILE_TYPE = 1716, // radio: all, HTML, image files
        IDC_HTML_FILES = 1717,
        IDC_IMAGE_FILES = 1718,
        IDC_DELETE_BACKUP = 2196,
        IDC_REMOVE_FILES = 1406,
        IDC_SETTING = 1407,
    };

    FilesPro(IOptionsApp& app, IOptionsHost* host);
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnOK() override;

    int m_nMinutes = 0;
    int m_bAutoSave = 0;
    int m_nFileType = 0;
    int m_bDeleteBackup = 1;

private:
    IOptionsApp& m_app;
    OptionsSettings m_set;
    IOptionsHost* m_pHost;
};

// "&View" (417): the default viewing font and size.
class ViewPro : public CPropertyPageCore {
public:
    enum { IDD = 417, IDC_FONT = 1948, IDC_SIZE = 2076, IDC_BROWSE_PROGRAMS = 2145 };

    ViewPro(IOptionsApp& app, IOptionsHost* host);
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnOK() override;

    // The size names, 1 "Smallest" to 5 "Largest".
    static const std::vector<std::string>& SizeNames();

    std::string m_strFont;
    std::string m_strSize;

private:
    IOptionsApp& m_app;
    OptionsSettings m_set;
    IOptionsHost* m_pHost;
};

// "Setting" (230): the download cache's two switches.
class CCacheSettingDlg : public CDialogCore {
public:
    enum { IDD = 230, IDC_EVERY_VISIT = 1410, IDC_STORE_FILES = 1412 };
    explicit CCacheSettingDlg(IOptionsApp& app);
    int GetTemplateId() const override { return IDD; }
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    int m_bCheckCache = 0;
    int m_bEnableCache = 0;

private:
    OptionsSettings m_set;
};

// "#RRGGBB" for a colour, and back (false for any other text).
std::string ColorToSwatchText(COLORREF color);
bool SwatchTextToColor(const std::string& text, COLORREF& color);

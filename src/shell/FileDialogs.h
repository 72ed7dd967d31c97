// The logic of the program's file dialogs, without windows: what each kind
// of file is filtered by and which extension it gets, the picture dialog
// (CImgOpenDlg) with its preview that waits for the selection to rest, the
// file-or-address dialog (CRazoruFileDialog) with its address buttons, and
// the check of names that browsers may not read. The windows
// (IFileDialogWindows) show the dialogs and call these halves; the
// application's PromptForFileName and PromptForFileOrUrl (RazoruApp.h) run
// them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/FileNamePrompt.h"
#include "util/Geometry.h"
#include "util/StringIds.h"

class CRazoruApp;

// Dialog flags, as the classic file dialog numbers them.
constexpr long kOfnOverwritePrompt = 0x2;
constexpr long kOfnHideReadOnly = 0x4;
constexpr long kOfnEnableTemplate = 0x40;
constexpr long kOfnFileMustExist = 0x1000;
constexpr long kOfnExplorer = 0x80000;

// The preview timer's identifier and how long a selection has to rest
// before the picture dialog previews it.
constexpr int kPreviewTimerId = 1234;
constexpr int kPreviewRestMs = 300;

// The filter of a kind: pairs of description and pattern separated by
// '|', ended by "||" (the string table's text, or the built-in one when
// the table has none).
std::string GetFileKindFilter(unsigned kind);
// The kind's default extension ("JPG", "HTM"), empty when it has none.
std::string GetFileKindExtension(unsigned kind);
// path with "." and the lower-case default extension of kind appended when
// its file name has no extension (a name typed into a save dialog).
std::string AddDefaultExtension(const std::string& path, unsigned kind);
// A chosen name that contains '#': asks whether to keep it (IDS_URL_UNSAFE_NAME); false
// when the user says No, so the dialog stays open with the name.
bool ConfirmUrlSafeName(const std::string& path);

enum class FileDialogStyle {
    Plain,     // an open or save dialog
    Picture,   // CImgOpenDlg: a picture preview and an address field
    FileOrUrl, // CRazoruFileDialog: a page preview and the remembered addresses
};

// What the window shows first.
struct FileDialogSetup {
    FileDialogStyle style = FileDialogStyle::Plain;
    unsigned kind = 0;
    bool open = true;
    std::string title;
    std::string filter;           // as GetFileKindFilter gives it
    std::string defaultExtension;
    std::string folder;           // empty: the window's own choice
    std::string fileName;         // the name typed in at the start
    int filterIndex = 0;
    long flags = 0;               // kOfn* flags
};

// How the window was closed: OK with the path and the filter it showed, or
// not (Cancel, or an address button that closed it).
struct FileDialogResult {
    bool ok = false;
    std::string path;
    int filterIndex = 0;
};

// Shows a window that hides or shows itself again (around a fetch).
using ShowDialogHook = std::function<void(bool show)>;

// The picture dialog's state while it is open.
class CImgOpenDlg {
public:
    explicit CImgOpenDlg(CRazoruApp& app);

    // The dialog opens: "http://" in the address field, the preview box as
    // the run last left it.
    void OnInitDialog();
    // The selection changed to path: true when the preview timer is
    // (re)started, which happens when path is not the one last scheduled.
    bool OnSelectionChange(const std::string& path);
    // The timer ran out with selection selected: true when the preview is
    // to be drawn (the selection rested on the path it was started for).
    bool OnPreviewTimer(const std::string& selected);
    // The folder changed: forgets the last preview. True when Enter was
    // pressed in the address field (its focus), which takes the address.
    bool OnFolderChange(bool addressHasFocus);
    // The "&Preview" box: true when the preview timer is started.
    bool OnPreviewBox(bool on, const std::string& selected);
    // "P&review": previews the address (fetched when it is a web address).
    void OnPreviewAddress(const std::string& address);
    // "Use &web image": true when the dialog is to close (the address is in
    // the application's dialog result); false, after "Failed to download
    // %s", when the fetch failed and the dialog stays.
    bool OnUseWebImage(const std::string& address, const ShowDialogHook& show);
    // The file the preview area shows: the fetched address, or selected.
    std::string PreviewPath(const std::string& selected) const;
    // The picture's size as static 2177 shows it: height, then width.
    static std::string SizeText(int width, int height);
    bool IsTimerOn() const { return m_bTimerOn; }
    bool IsPreviewOn() const { return m_bPreview; }

    std::string m_strLastPreviewed;
    bool m_bTimerOn = false;
    bool m_bPreview = false;
    std::string m_strUrl;
    std::string m_strUrlLocal;
    int m_nUrlFlag = 0;
    std::string m_strPreviewFile;

private:
    bool Fetch(int classified);
    CRazoruApp& m_app;
};

// The file-or-address dialog's state while it is open.
class CRazoruFileDialog {
public:
    CRazoruFileDialog(CRazoruApp& app, unsigned kind);

    // The dialog opens: the remembered addresses for the combo box (up to
    // the first empty one) with the one to select (-1: none), the address
    // taken from it, and the preview box as saved.
    std::vector<std::string> OnInitDialog(int& selected);
    // The address button's text: "&Use this URL" for link targets, else
    // "&Load web page".
    std::string AddressButtonLabel() const;
    // "&Load web page" / "&Use this URL" (and Enter in the combo box): true
    // when the dialog is to close (the address is in the application's
    // dialog result; m_bConnectFailed says whether a fetch failed).
    bool OnLoadWebPage(const std::string& address, const ShowDialogHook& show);
    // "&Browse": the address, or the selected path when it is empty, in the
    // default browser.
    void OnBrowse(const std::string& address, const std::string& selected);
    // "Enable &Preview": remembered for the next dialog.
    void OnPreviewBox(bool on);
    bool IsPreviewOn() const;
    // How selected is previewed: as a picture into the stored rectangle (a
    // web picture among link targets), as a page, or not at all (empty).
    enum class PreviewAs { Nothing, Picture, Page };
    PreviewAs HowToPreview(const std::string& selected);

    std::string m_strUrl;
    std::string m_strUrlLocal;
    int m_nUrlFlag = 0;
    unsigned m_nKind;
    CRect m_rcPreview;
    bool m_bConnectFailed = false;

private:
    CRazoruApp& m_app;
};

// The windows of the file dialogs (the GUI's file choosers; tests script
// them). Each returns how its dialog was closed; the picture and
// file-or-address windows call their dialog's half for every button,
// selection and timer.
class IFileDialogWindows {
public:
    virtual ~IFileDialogWindows() = default;
    virtual FileDialogResult RunPlain(const FileDialogSetup& setup) = 0;
    virtual FileDialogResult RunPicture(const FileDialogSetup& setup, CImgOpenDlg& dialog) = 0;
    virtual FileDialogResult RunFileOrUrl(const FileDialogSetup& setup, CRazoruFileDialog& dialog) = 0;
};

// The file-name service of a running program: the application's dialogs.
class CAppFileNamePrompt : public IFileNamePrompt {
public:
    explicit CAppFileNamePrompt(CRazoruApp& app) : m_app(app) {}
    bool PromptForFileName(const FileNameRequest& request, std::string& path) override;
    bool PromptForFileOrUrl(const FileNameRequest& request, FileOrUrlResult& result) override;

private:
    CRazoruApp& m_app;
};

// The logic of the program's two richer file dialogs, without windows: the
// picture dialog (CImgOpenDlg) with its preview that waits for the
// selection to rest, the file-or-address dialog (CRazoruFileDialog) with
// its address buttons, and the check of names that browsers may not read.
// The windows show the dialogs and call these halves; the dialogs reach
// the running program only through IFileDialogHost, which the application
// implements.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/FileNamePrompt.h"
#include "util/Geometry.h"
#include "util/RecentLists.h"

class IProgramLauncher;

// The preview timer's identifier and how long a selection has to rest
// before the picture dialog previews it.
constexpr int kPreviewTimerId = 1234;
constexpr int kPreviewRestMs = 300;

// A chosen name that contains '#': asks whether to keep it (IDS_URL_UNSAFE_NAME); false
// when the user says No, so the dialog stays open with the name.
bool ConfirmUrlSafeName(const std::string& path);

// Shows a window that hides or shows itself again (around a fetch).
using ShowDialogHook = std::function<void(bool show)>;

// What the dialogs need of the running program: the preview boxes kept
// for the run, fetching an address, the result an address button hands to
// the caller, the remembered addresses and the browser.
class IFileDialogHost {
public:
    virtual ~IFileDialogHost() = default;
    // The picture dialog's "&Preview" box, kept for the next dialog.
    virtual bool IsPicturePreviewOn() const = 0;
    virtual void SetPicturePreviewOn(bool on) = 0;
    // The file-or-address dialog's "Enable &Preview" box, kept as a setting.
    virtual bool IsFilePreviewOn() const = 0;
    virtual void SetFilePreviewOn(bool on) = 0;
    // Fetches entry.address through the download cache into entry.localCopy
    // (entry.flag as the cache keeps it); checkLocalFirst takes an existing
    // local file as itself. False when the fetch failed.
    virtual bool FetchForDialog(FileOrUrlResult& entry, bool checkLocalFirst) = 0;
    // What an address button chose, for the caller of the dialog.
    virtual void StoreDialogResult(const FileOrUrlResult& chosen) = 0;
    // The remembered web addresses and the index of the one used last.
    virtual RecentStringList& LinkedAddresses() = 0;
    virtual int GetLinkedSelection() const = 0;
    virtual void SetLinkedSelection(int index) = 0;
    // Opens the default browser; null when the program has none.
    virtual IProgramLauncher* GetProgramLauncher() const = 0;
};

// The picture dialog's state while it is open.
class CImgOpenDlg {
public:
    explicit CImgOpenDlg(IFileDialogHost& host);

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
    // the host's dialog result); false, after "Failed to download %s", when
    // the fetch failed and the dialog stays.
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
    IFileDialogHost& m_host;
};

// The file-or-address dialog's state while it is open.
class CRazoruFileDialog {
public:
    CRazoruFileDialog(IFileDialogHost& host, unsigned kind);

    // The dialog opens: the remembered addresses for the combo box (up to
    // the first empty one) with the one to select (-1: none), the address
    // taken from it, and the preview box as saved.
    std::vector<std::string> OnInitDialog(int& selected);
    // The address button's text: "&Use this URL" for link targets, else
    // "&Load web page".
    std::string AddressButtonLabel() const;
    // "&Load web page" / "&Use this URL" (and Enter in the combo box): true
    // when the dialog is to close (the address is in the host's dialog
    // result; m_bConnectFailed says whether a fetch failed).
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
    IFileDialogHost& m_host;
};

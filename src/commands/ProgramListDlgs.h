// The program list's dialogs: Browse Programs (382) edits the list of
// outside programs the Preview bar shows, Open With (415) picks one of
// them (or the editor itself) to open a file and lets the user add, edit
// and delete entries through Add Browser (463).
//
// The list is the section "Preview Bar" of the program list file, one
// description=program line per program. Both list dialogs edit a working
// copy ("pretmp%d.bak" beside the list) from construction on; only OK
// copies it back, and the copy is deleted when the dialog ends, so Cancel
// leaves the list as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "platform/FileNamePrompt.h"

class IProgramLauncher;

inline constexpr const char* kPreviewBarSection = "Preview Bar";

// The working copy of a program list file.
class CProgramListCopy {
public:
    // Copies listPath to the first "pretmp%d.bak" of its folder that does
    // not exist yet. When the list cannot be copied (it is missing), the
    // copy is not made: writes then create it.
    explicit CProgramListCopy(std::string listPath);
    ~CProgramListCopy();
    CProgramListCopy(const CProgramListCopy&) = delete;
    CProgramListCopy& operator=(const CProgramListCopy&) = delete;

    const std::string& GetPath() const { return m_strCopyPath; }
    const std::string& GetListPath() const { return m_strListPath; }
    // Replaces the list with the copy (safely). A copy that does not exist
    // leaves the list alone. False when the list could not be written.
    bool CopyBack() const;

    // The first "pretmp%d.bak" beside listPath that does not exist.
    static std::string FreeCopyName(const std::string& listPath);

private:
    std::string m_strListPath;
    std::string m_strCopyPath;
};

// What both program choosers ask the file dialog for: any file (programs
// here carry no ".exe"), file kind 145.
FileNameRequest ProgramFileRequest();

// The program file's name without its folder; with dropExtension also
// without the part from its last ".".
std::string ProgramFileName(const std::string& path, bool dropExtension);

class CBrowseProgramsDlg : public CDialogCore {
public:
    enum { IDD = 382, IDC_PROGRAMS = 1955, IDC_INSERT = 1956, IDC_DELETE = 1270 };
    static constexpr unsigned kProgramFileKind = 145;

    explicit CBrowseProgramsDlg(const std::string& listPath);

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnInsert();
    void OnDelete();

    // The list's texts and, for each, the key of its line in the section.
    std::vector<std::string> m_entries;
    std::vector<std::string> m_keys;
    std::vector<int> m_selected;
    CProgramListCopy m_copy;
};

class COpenWithDlg : public CDialogCore {
public:
    enum {
        IDD = 415,
        IDC_LABEL = 2144,
        IDC_PROGRAMS = 2055,
        IDC_ADD = 1956,
        IDC_EDIT = 2230,
        IDC_DELETE = 1270,
    };

    // offerSelf puts the editor itself first when file is a page; an empty
    // title or label keeps the dialog's own.
    COpenWithDlg(const std::string& listPath, std::string file, std::string title, std::string label,
                 bool offerSelf);

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void UpdateButtons();
    // True when the list holds no entry equal to description (letter case
    // ignored), or in edit mode when that entry is the selected one.
    bool IsDescriptionFree(const std::string& description) const;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    // The editor's own name, as the list shows it.
    static std::string SelfName();
    bool ChoseSelf() const { return m_bSelfListed && m_nSelected == 0; }

    std::string m_strDescription; // the chosen entry after OK
    std::string m_strFile;
    int m_bOfferSelf = 0;
    std::string m_strTitle;
    std::string m_strLabel;
    CProgramListCopy m_copy;
    int m_bAddMode = 1;
    int m_bChanged = 0;
    std::vector<std::string> m_entries;
    int m_nSelected = -1;
    bool m_bSelfListed = false;
};

class CAddBrowserDlg : public CDialogCore {
public:
    enum { IDD = 463, IDC_DESCRIPTION = 1202, IDC_COMMAND = 2231, IDC_BROWSE = 1071 };

    explicit CAddBrowserDlg(const COpenWithDlg& owner) : m_owner(owner) {}

    int GetTemplateId() const override { return IDD; }
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnBrowse();
    bool OnOK();

    std::string m_strCommand;
    std::string m_strDescription;
    std::string m_strTitle; // the window's title when not empty
    const COpenWithDlg& m_owner;
};

// Edits the program list in Browse Programs; true after OK.
bool EditPreviewPrograms(const std::string& listPath);

// What Open With did after OK.
struct OpenWithResult {
    bool ok = false;      // the user pressed OK
    bool changed = false; // the list was changed (the Preview bar is rebuilt)
};

// Runs Open With for file and on OK opens it: in the editor through
// openInEditor when the editor was chosen, else with the chosen program
// (OpenInExternalProgram).
OpenWithResult RunOpenWith(const std::string& listPath, const std::string& file, bool offerSelf,
                           IProgramLauncher* launcher, const std::function<void(const std::string&)>& openInEditor,
                           const std::string& title = {}, const std::string& label = {});

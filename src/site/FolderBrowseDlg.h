// The program's folder browser: a tree of folders only, the selected
// folder's path under it, and "&New Folder..." that makes a folder inside
// the selected one (Create New Folder) and selects it. Every folder picker
// of the program runs it (through the installed IFolderPrompt). The folder
// a browse starts in is a value of the run: the folder chosen last in any
// browse. The process's current folder is never read nor changed.
#pragma once

#include <string>

#include "platform/DialogCore.h"

// "Create New Folder": the folder it goes into is shown; the name typed is
// checked with DDV_FolderName and comes back trimmed after OK.
class CCreateFolderDlg : public CDialogCore {
public:
    static constexpr int IDD = 405;
    int GetTemplateId() const override { return IDD; }
    enum : int { IDC_CURRENT_FOLDER = 1001, IDC_NEW_FOLDER_NAME = 1002 };
    static constexpr size_t kMostNameCharacters = 260;

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    std::string m_strNewFolderName;
    std::string m_strCurrentFolder;
};

class CFolderBrowseDlg : public CDialogCore {
public:
    static constexpr int IDD = 4103;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_TITLE = 1001,
        IDC_TREE = 1002,   // the folder tree: its value is the selected folder's path
        IDC_STATUS = 1003, // the selected folder's path as text
        IDC_NEW_FOLDER = 1999,
    };

    // Runs the browser titled title (shown above the tree), starting at
    // start, or with an empty start at the folder chosen last in the run
    // (at first the home folder); a start that is gone starts at its
    // nearest folder that is there. 1 with the chosen folder's absolute
    // path in result, 0 when cancelled.
    int Browse(std::string& result, const std::string& title, const std::string& start = {});

    void OnInitDialog() override;
    // IDC_TREE: the tree's selection changed (its value is the new path).
    // IDC_NEW_FOLDER: Create New Folder on the selected folder. IDOK: takes
    // the selected folder when it is still there.
    int OnCommand(int id) override;

    // The folder the next browse without a start opens at ("" at first).
    static const std::string& LastChosenFolder();
    static void SetLastChosenFolder(const std::string& folder);

    std::string m_strTitle;
    // The folder to select when the browser opens.
    std::string m_strStart;
    // The path of the folder selected in the tree, kept up to date.
    std::string m_strCurrentSelection;
    // After OK: the folder chosen.
    std::string m_strChosenPath;

private:
    void Select(const std::string& path);
    int OnNewFolder();
};

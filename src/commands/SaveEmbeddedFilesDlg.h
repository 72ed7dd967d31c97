// The Save Embedded Files dialog (256), core half: the files a saved page
// takes along, one row each with the name it is saved under and its
// target folder. The user renames a row in place or moves rows to another
// folder; OK copies the files (asking before it overwrites one) and points
// the page at the copies; Cancel ("Do not save embedded files") leaves the
// page's links as they were. The collecting, naming, copying and
// relinking are CEmbeddedFiles' (document/EmbeddedFiles.h).
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CEmbeddedFiles;

enum SaveEmbeddedFilesControl : int {
    IDC_EMBEDDED_LIST = 1608,
    IDC_EMBEDDED_RENAME = 1609,
    IDC_EMBEDDED_CHANGE_FOLDER = 1610,
    IDC_EMBEDDED_LABEL = 1611,
    // Pressed by the list when an edit of a row's name in place ends; its
    // text is the name typed ("" when the edit was given up).
    IDC_EMBEDDED_NAME_EDIT = 1612,
    IDC_EMBEDDED_TEXT = 1730,
};

class CSaveEmbeddedFilesDlg : public CDialogCore {
public:
    static constexpr int IDD = 256;
    // files: collected already; the dialog changes their names and folders
    // and saves them on OK.
    explicit CSaveEmbeddedFilesDlg(CEmbeddedFiles& files);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    // The list's value is its chosen rows ("0,2"); its entries are the
    // rows, "name<TAB>folder" each.
    void DoDataExchange(CDataExchange& dx) override;
    // IDC_EMBEDDED_LIST (the chosen rows changed), the two row buttons,
    // IDC_EMBEDDED_NAME_EDIT, OK (saves; stays open after a Cancel in an
    // overwrite question) and Cancel.
    int OnCommand(int id) override;

    // "Save Embedded Files" or, for changed pictures, "Save modified
    // images", then a blank and the page's new path.
    std::string GetTitle() const;
    // The label above the list: "Modified images:" for changed pictures.
    std::string GetListLabel() const;
    // What the dialog is for, shown above the list.
    static const char* const kExplanation;

    struct Row {
        std::string name;
        std::string folder;
    };
    std::vector<Row> m_rows;
    std::vector<int> m_selected; // the chosen rows, ascending
    // The row whose name is being edited in place (-1: none).
    int m_nEditRow = -1;
    // Counts every change of the rows, so that the list shows them again.
    int m_nRevision = 0;

    // The folder last chosen with "&Change folder...", for the rest of the run.
    static std::string s_strChosenFolder;

private:
    void UpdateButtons();
    // Copies and relinks the files as the rows say: IDOK, or 0 when an
    // overwrite question was cancelled.
    int SaveFiles();

    CEmbeddedFiles& m_files;
};

// Shows the dialog over files (the page saver's s_EmbeddedFilesDialog):
// IDOK when the files were saved, IDCANCEL when the user chose not to or
// there was nothing to show.
int RunSaveEmbeddedFilesDlg(CEmbeddedFiles& files);

/*
 * Lets the user edit names and folders of files to be saved with a page, on a private copy of the
 * list. OnInitDialog fills the rows from CEmbeddedFiles, OnCommand changes them, and only
 * SaveFiles writes them back by index and starts the copying, so Cancel leaves the entries
 * untouched. The chosen rows travel to and from the list control as text, which DoDataExchange
 * joins and splits.
 */
#include "commands/SaveEmbeddedFilesDlg.h"

#include <cstdlib>

#include "commands/SharedDialogs.h"
#include "document/EmbeddedFiles.h"
#include "platform/FolderPrompt.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"

std::string CSaveEmbeddedFilesDlg::s_strChosenFolder;
const char* const CSaveEmbeddedFilesDlg::kExplanation =
    "The page refers to these files. OK copies them into the folders shown and points the page at the "
    "copies.";

namespace {

std::string JoinRows(const std::vector<int>& rows)
{
    std::string text;
    for (const int row : rows)
        text += (text.empty() ? "" : ",") + std::to_string(row);
    return text;
}

// Pieces that are empty or name a row outside 0 to count - 1 are dropped: "0,7,,2" with a count of
// 3 gives 0 and 2. Callers can therefore index m_rows with the result unchecked.
std::vector<int> SplitRows(const std::string& text, size_t count)
{
    std::vector<int> rows;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        const int row = std::atoi(text.substr(at, end - at).c_str());
        if (end > at && row >= 0 && static_cast<size_t>(row) < count)
            rows.push_back(row);
        // Steps over the comma; at the last piece this passes the text's end and stops the loop.
        at = end + 1;
    }
    return rows;
}

} // namespace

CSaveEmbeddedFilesDlg::CSaveEmbeddedFilesDlg(CEmbeddedFiles& files) : m_files(files) {}

std::string CSaveEmbeddedFilesDlg::GetTitle() const
{
    const std::string title = m_files.IsModifiedImagesMode()
                                  ? LoadStringOr(IDS_SAVE_MODIFIED_IMAGES, "Save modified images")
                                  : std::string("Save Embedded Files");
    return title + " " + m_files.GetPagePath();
}

std::string CSaveEmbeddedFilesDlg::GetListLabel() const
{
    return m_files.IsModifiedImagesMode() ? LoadStringOr(IDS_MODIFIED_IMAGES, "Modified images:")
                                          : std::string("Embedded files:");
}

void CSaveEmbeddedFilesDlg::OnInitDialog()
{
    m_rows.clear();
    m_selected.clear();
    for (const EmbeddedFileEntry& entry : m_files.GetEntries()) {
        // The size before the push is the index of the row about to be added, so the dialog opens
        // with every row chosen.
        m_selected.push_back(static_cast<int>(m_rows.size()));
        m_rows.push_back({entry.name, entry.folder});
    }
    ++m_nRevision;
    m_nEditRow = -1;
    m_controls.text[IDC_EMBEDDED_LABEL] = GetListLabel();
    m_controls.text[IDC_EMBEDDED_TEXT] = kExplanation;
    UpdateButtons();
    UpdateData(false);
}

void CSaveEmbeddedFilesDlg::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate) {
        std::vector<std::string> items;
        for (const Row& row : m_rows)
            items.push_back(row.name + "\t" + row.folder);
        dx.Items(IDC_EMBEDDED_LIST, items);
    }
    // When loading the controls this carries the choice out; when saving, the exchange overwrites
    // it with the list's own text, which is then split.
    std::string chosen = JoinRows(m_selected);
    dx.Text(IDC_EMBEDDED_LIST, chosen);
    if (dx.m_bSaveAndValidate)
        m_selected = SplitRows(chosen, m_rows.size());
}

void CSaveEmbeddedFilesDlg::UpdateButtons()
{
    // Renaming works on exactly one row, while a folder can be given to several at once.
    EnableControl(IDC_EMBEDDED_RENAME, m_selected.size() == 1);
    EnableControl(IDC_EMBEDDED_CHANGE_FOLDER, !m_selected.empty());
}

int CSaveEmbeddedFilesDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_EMBEDDED_LIST:
        UpdateData(true);
        UpdateButtons();
        return 0;
    case IDC_EMBEDDED_RENAME:
        UpdateData(true);
        // Only marks the row; the new name arrives later with IDC_EMBEDDED_NAME_EDIT.
        if (!m_selected.empty())
            m_nEditRow = m_selected.front();
        return 0;
    case IDC_EMBEDDED_NAME_EDIT: {
        // Any name but an empty one is taken as typed.
        const std::string name = m_controls.text[IDC_EMBEDDED_NAME_EDIT];
        if (m_nEditRow >= 0 && static_cast<size_t>(m_nEditRow) < m_rows.size() && !name.empty()) {
            m_rows[static_cast<size_t>(m_nEditRow)].name = name;
            ++m_nRevision;
        }
        // The edit is over whether or not a name was taken, so the row mark and the typed text are
        // both cleared and cannot leak into the next edit.
        m_nEditRow = -1;
        m_controls.text[IDC_EMBEDDED_NAME_EDIT].clear();
        UpdateData(false);
        return 0;
    }
    case IDC_EMBEDDED_CHANGE_FOLDER: {
        UpdateData(true);
        std::string folder;
        if (m_selected.empty() || !GetFolderPrompt().BrowseForFolder(kFolderChooserTitle, s_strChosenFolder, folder) ||
            folder.empty())
            return 0;
        // Trailing slashes go, but a lone "/" stays: "/home/a//" becomes "/home/a", and the root
        // remains the root.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        // Static, so the next browse starts here, even in a later dialog.
        s_strChosenFolder = folder;
        for (const int row : m_selected)
            m_rows[static_cast<size_t>(row)].folder = folder;
        ++m_nRevision;
        UpdateData(false);
        return 0;
    }
    case IDOK:
        UpdateData(true);
        return SaveFiles();
    case IDCANCEL:
        return IDCANCEL;
    default:
        return 0;
    }
}

int CSaveEmbeddedFilesDlg::SaveFiles()
{
    std::vector<EmbeddedFileEntry>& entries = m_files.GetEntries();
    // Rows were made from the entries in the same order, so equal indexes mean the same file; the
    // second bound keeps a longer entry list from reading past the rows.
    for (size_t i = 0; i < entries.size() && i < m_rows.size(); ++i) {
        entries[i].name = m_rows[i].name;
        entries[i].folder = m_rows[i].folder;
    }
    const bool done = m_files.SaveAndRelinkFiles([](const std::string& target) {
        return static_cast<int>(OverwriteDialogQuestion().AskOverwrite(target));
    });
    // The rows still hold the user's edits, so another OK writes them to the entries again.
    if (!done)
        return 0; // the user may press OK again or not save the files
    if (!m_files.FailedFiles().empty()) {
        // The page is saved all the same, pointing at the files it had.
        std::string list;
        for (const std::string& file : m_files.FailedFiles())
            list += (list.empty() ? "" : "\n") + file;
        std::string text =
            LoadStringOr(IDS_FILES_NOT_COPIED, "These files could not be copied beside the page:\n%s");
        // Only the first "%s" is filled; a message without one is shown as it stands, without the
        // file names.
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, list);
        GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
    }
    return IDOK;
}

int RunSaveEmbeddedFilesDlg(CEmbeddedFiles& files)
{
    // Nothing to show: as if the user had declined.
    if (files.GetEntries().empty())
        return IDCANCEL;
    CSaveEmbeddedFilesDlg dialog(files);
    return dialog.DoModal();
}

// The Open With dialog and its Add Browser dialog.
#include <algorithm>

#include "commands/ProgramListDlgs.h"
#include "platform/FileNamePrompt.h"
#include "platform/OutsidePrograms.h"
#include "platform/StringTable.h"
#include "text/CssValues.h"
#include "util/AsciiText.h"
#include "util/FileHelpers.h"
#include "util/QuoteText.h"
#include "util/SectionFile.h"
#include "util/StringIds.h"

namespace {

// The GetFileKind result for which the dialog may offer the program itself as an entry.
constexpr int kPageKind = 1;

// The value of the line whose key is exactly key, walking the section in
// order; false when there is none.
bool FindProgram(const std::string& list, const std::string& key, std::string& program)
{
    // Keys are compared with case here, unlike in IsDescriptionFree; when no key matches, program
    // keeps the value it came with.
    const int count = CountSectionFileEntries(list, kPreviewBarSection);
    for (int i = 0; i < count; ++i)
        if (ReadSectionFileKey(list, kPreviewBarSection, i) == key) {
            program = ReadSectionFileValue(list, kPreviewBarSection, key);
            return true;
        }
    return false;
}

std::string TextOr(unsigned id, const char* fallback)
{
    return LoadStringOr(id, fallback);
}

} // namespace

COpenWithDlg::COpenWithDlg(const std::string& listPath, std::string file, std::string title, std::string label,
                           bool offerSelf)
    : m_strFile(std::move(file)), m_bOfferSelf(offerSelf ? 1 : 0), m_strTitle(std::move(title)),
      m_strLabel(std::move(label)), m_copy(listPath)
{
}

std::string COpenWithDlg::SelfName()
{
    return TextOr(IDS_APP_TITLE, "Vivadov");
}

void COpenWithDlg::OnInitDialog()
{
    const std::string& list = m_copy.GetListPath();
    const int count = CountSectionFileEntries(list, kPreviewBarSection);
    m_entries.clear();
    // The program's own entry goes in first, so index 0 with m_bSelfListed set stands for it
    // throughout the dialog. It comes from SelfName and not from the section, which is why OnEdit
    // ignores it and OnDelete leaves the list file alone for it.
    m_bSelfListed = m_bOfferSelf && GetFileKind(m_strFile) == kPageKind;
    if (m_bSelfListed)
        m_entries.push_back(SelfName());
    for (int i = 0; i < count; ++i) {
        const std::string key = ReadSectionFileKey(list, kPreviewBarSection, i);
        // A line "=program" has no description and is not offered.
        if (!key.empty() && key.front() != '=')
            m_entries.push_back(key);
    }
    m_nSelected = m_entries.empty() ? -1 : 0;
    m_controls.text[IDC_LABEL] = m_strLabel.empty() ? "&Open with:" : m_strLabel;
    CDialogCore::OnInitDialog();
    UpdateButtons();
}

void COpenWithDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_PROGRAMS, m_entries);
    // An index past the end becomes -1, so code that has fetched the selection need only test for
    // a negative value before indexing m_entries.
    dx.ListIndex(IDC_PROGRAMS, m_nSelected);
    if (m_nSelected >= static_cast<int>(m_entries.size()))
        m_nSelected = -1;
}

void COpenWithDlg::UpdateButtons()
{
    const bool selected = m_nSelected >= 0;
    EnableControl(IDC_EDIT, selected);
    EnableControl(IDC_DELETE, selected);
    // With nothing selected, Edit and Delete are disabled, so the focus goes to OK and cannot stay
    // on either of them, as it might after a deletion.
    if (!selected)
        m_controls.focus = IDOK;
}

// Compares without case against the listed names, the program's own included. In edit mode the
// selected entry does not block itself: with "Alpha" and "Beta" listed and index 1 being edited,
// "beta" is free but "alpha" is taken. In add mode both are taken. The answer therefore depends on
// m_bAddMode and m_nSelected being set before the Add Browser dialog opens.
bool COpenWithDlg::IsDescriptionFree(const std::string& description) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const std::string& entry) {
        return ascii::EqualsNoCase(entry, description);
    });
    if (found == m_entries.end())
        return true;
    return !m_bAddMode && found - m_entries.begin() == m_nSelected;
}

int COpenWithDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_PROGRAMS:
        UpdateData(true);
        UpdateButtons();
        return 0;
    case IDC_ADD:
        OnAdd();
        return 0;
    case IDC_EDIT:
        OnEdit();
        return 0;
    case IDC_DELETE:
        OnDelete();
        return 0;
    case IDOK:
        if (!UpdateData(true))
            return 0;
        // The description is empty when nothing is selected, and RunOpenWith then starts no
        // program.
        m_strDescription = m_nSelected >= 0 ? m_entries[m_nSelected] : std::string();
        // Additions, edits and deletions are written to m_copy.GetPath(); this is the one place in
        // the dialog that calls CopyBack, so it must come before RunOpenWith looks the description
        // up in the list itself.
        m_copy.CopyBack();
        return IDOK;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void COpenWithDlg::OnAdd()
{
    UpdateData(true);
    // Set before DoModal, because the Add Browser dialog's OnOK calls back into IsDescriptionFree.
    m_bAddMode = 1;
    CAddBrowserDlg add(*this);
    if (add.DoModal() != IDOK || add.m_strCommand.empty())
        return;
    // OnOK lets an empty description through unchecked, so the name derived from the program file
    // gets its own check below.
    std::string description =
        add.m_strDescription.empty() ? ProgramFileName(add.m_strCommand, true) : add.m_strDescription;
    if (description.empty())
        return;
    // A name taken from the program file may already be listed: its line
    // would replace that entry's.
    if (!IsDescriptionFree(description)) {
        GetPromptService().MessageBox(
            TextOr(IDS_DESCRIPTION_TAKEN, "The description already exists. Please use another one."),
            PromptButtons::OK);
        return;
    }
    // The entry joins the list only once its line is written, so a failed write leaves the shown
    // entries and m_bChanged as they were.
    if (!WriteSectionFileValue(m_copy.GetPath(), kPreviewBarSection, description, add.m_strCommand))
        return;
    // Appending leaves the existing indexes valid: the selection stays on the same entry.
    m_entries.push_back(description);
    UpdateData(false);
    UpdateButtons();
    m_bChanged = 1;
}

void COpenWithDlg::OnEdit()
{
    UpdateData(true);
    m_bAddMode = 0;
    if (m_nSelected < 0 || (m_bSelfListed && m_nSelected == 0))
        return;
    // Copied, since the element in m_entries is overwritten below while the old key is still
    // needed to delete its line.
    const std::string old = m_entries[m_nSelected];
    std::string command;
    if (!FindProgram(m_copy.GetPath(), old, command))
        return;
    CAddBrowserDlg edit(*this);
    edit.m_strTitle = TextOr(IDS_EDIT_BROWSER, "Edit Browser");
    edit.m_strDescription = old;
    edit.m_strCommand = command;
    if (edit.DoModal() != IDOK || edit.m_strCommand.empty())
        return;
    // An emptied description keeps the entry's old one.
    const std::string description = edit.m_strDescription.empty() ? old : edit.m_strDescription;
    // Nothing differs, so neither the file nor m_bChanged is touched.
    if (description == old && edit.m_strCommand == command)
        return;
    // The description is the key of the line, so a renamed entry needs its old line removed or
    // both would be listed next time. The comparison heeds case: turning "Beta" into "beta" counts
    // as a rename too.
    if (description != old) {
        DeleteSectionFileValue(m_copy.GetPath(), kPreviewBarSection, old);
        m_entries[m_nSelected] = description;
        UpdateData(false);
        UpdateButtons();
    }
    WriteSectionFileValue(m_copy.GetPath(), kPreviewBarSection, description, edit.m_strCommand);
    m_bChanged = 1;
}

void COpenWithDlg::OnDelete()
{
    UpdateData(true);
    if (m_nSelected < 0)
        return;
    // Removing the program's own entry must also clear m_bSelfListed; otherwise the next entry,
    // moving up to index 0, would be mistaken for it and could be neither edited nor deleted from
    // the file.
    if (!(m_bSelfListed && m_nSelected == 0))
        DeleteSectionFileValue(m_copy.GetPath(), kPreviewBarSection, m_entries[m_nSelected]);
    else
        m_bSelfListed = false;
    m_entries.erase(m_entries.begin() + m_nSelected);
    m_nSelected = -1;
    UpdateData(false);
    UpdateButtons();
    m_bChanged = 1;
}

void CAddBrowserDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_COMMAND, m_strCommand);
    dx.Text(IDC_DESCRIPTION, m_strDescription);
}

int CAddBrowserDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_BROWSE:
        OnBrowse();
        return 0;
    case IDOK:
        return OnOK() ? IDOK : 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CAddBrowserDlg::OnBrowse()
{
    // Fetches both fields first, so that the transfer back after the prompt does not overwrite a
    // description typed meanwhile with an older one.
    UpdateData(true);
    std::string path;
    if (!GetFileNamePrompt().PromptForFileName(ProgramFileRequest(), path))
        return;
    m_strCommand = path;
    UpdateData(false);
}

// Checks run on the trimmed, unquoted command. An empty command passes with no message, and OnAdd
// and OnEdit then treat the result like a cancel. A taken description or a missing file keeps the
// dialog open with the focus on the field to correct.
bool CAddBrowserDlg::OnOK()
{
    if (!UpdateData(true))
        return false;
    m_strCommand = ascii::Trim(StripQuotes(m_strCommand));
    if (!m_strCommand.empty() && !m_strDescription.empty() && !m_owner.IsDescriptionFree(m_strDescription)) {
        GetPromptService().MessageBox(
            TextOr(IDS_DESCRIPTION_TAKEN, "The description already exists. Please use another one."),
            PromptButtons::OK);
        m_controls.focus = IDC_DESCRIPTION;
        return false;
    }
    if (!m_strCommand.empty() && !FileExists(m_strCommand, 0)) {
        GetPromptService().MessageBox(m_strCommand + "\n" + TextOr(IDS_FILE_MISSING, "The file does not exist."),
                                      PromptButtons::OK);
        m_controls.focus = IDC_COMMAND;
        return false;
    }
    return true;
}

// Runs the dialog, then opens the file in the editor or in the chosen program. result.ok says that
// the dialog was confirmed, not that anything was started: it stays true when nothing was selected
// or no program was found for the description.
OpenWithResult RunOpenWith(const std::string& listPath, const std::string& file, bool offerSelf,
                           IProgramLauncher* launcher, const std::function<void(const std::string&)>& openInEditor,
                           const std::string& title, const std::string& label)
{
    OpenWithResult result;
    bool self = false;
    std::string description;
    {
        // The block ends the dialog's life before anything is opened, so what is needed later is
        // copied out of it first.
        COpenWithDlg dlg(listPath, file, title, label, offerSelf);
        if (dlg.DoModal() != IDOK)
            return result;
        result.ok = true;
        result.changed = dlg.m_bChanged != 0;
        self = dlg.ChoseSelf();
        description = dlg.m_strDescription;
    }
    if (self) {
        if (openInEditor)
            openInEditor(file);
        return result;
    }
    // Looked up in the list after OK has copied the changes back, so an entry added in this same
    // dialog is found.
    std::string program;
    if (!description.empty() && FindProgram(listPath, description, program))
        OpenInExternalProgram(launcher, program, file);
    return result;
}

// The program list's working copy and the Browse Programs dialog.
#include "commands/ProgramListDlgs.h"

#include <algorithm>
#include <cstdio>

#include "commands/SimpleEditDlg.h"
#include "platform/FileNamePrompt.h"
#include "platform/StringTable.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/FileHelpers.h"
#include "util/SectionFile.h"

// The copy's name is built from the member, not the parameter, which has been moved from by then.
// This relies on m_strListPath being declared before m_strCopyPath.
CProgramListCopy::CProgramListCopy(std::string listPath)
    : m_strListPath(std::move(listPath)), m_strCopyPath(FreeCopyName(m_strListPath))
{
    std::string bytes;
    // Both file helpers return true on failure, so an unreadable list returns here.
    if (ReadWholeFile(m_strListPath, bytes))
        return;
    // A failed copy leaves none: the section writes create it.
    if (WriteFileAtomically(m_strCopyPath, bytes))
        std::remove(m_strCopyPath.c_str());
}

CProgramListCopy::~CProgramListCopy()
{
    // This runs after OK too, when CopyBack is already done. If no copy was made, remove just
    // fails and the result is ignored.
    std::remove(m_strCopyPath.c_str());
}

bool CProgramListCopy::CopyBack() const
{
    std::string bytes;
    // No readable copy means there is nothing to bring back, which counts as success.
    if (ReadWholeFile(m_strCopyPath, bytes))
        return true;
    return !WriteFileAtomically(m_strListPath, bytes);
}

std::string CProgramListCopy::FreeCopyName(const std::string& listPath)
{
    const size_t slash = listPath.find_last_of('/');
    // The folder keeps its "/", so "/home/a/list" gives "/home/a/pretmp0.bak", or pretmp1.bak if
    // the first exists. A bare file name gives an empty folder and a relative name.
    const std::string folder = slash == std::string::npos ? std::string() : listPath.substr(0, slash + 1);
    for (int i = 0;; ++i) {
        std::string name = folder + "pretmp" + std::to_string(i) + ".bak";
        if (!FileExists(name, 2))
            return name;
    }
}

FileNameRequest ProgramFileRequest()
{
    FileNameRequest request;
    request.filterId = CBrowseProgramsDlg::kProgramFileKind;
    request.openDialog = true;
    return request;
}

std::string ProgramFileName(const std::string& path, bool dropExtension)
{
    // "/opt/show.v2.sh" gives "show.v2.sh", or "show.v2" with dropExtension. A name such as ".run"
    // then becomes empty, which OnInsert checks for.
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (dropExtension) {
        const size_t dot = name.find_last_of('.');
        if (dot != std::string::npos)
            name.erase(dot);
    }
    return name;
}

namespace {

bool ContainsNoCase(const std::vector<std::string>& entries, const std::string& text)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return ascii::EqualsNoCase(entry, text); });
}

} // namespace

CBrowseProgramsDlg::CBrowseProgramsDlg(const std::string& listPath) : m_copy(listPath) {}

void CBrowseProgramsDlg::OnInitDialog()
{
    // The list itself is read, not the copy: nothing has been edited yet, and the copy may not
    // exist.
    const std::string& list = m_copy.GetListPath();
    m_entries.clear();
    m_keys.clear();
    const int count = CountSectionFileEntries(list, kPreviewBarSection);
    for (int i = 0; i < count; ++i) {
        const std::string key = ReadSectionFileKey(list, kPreviewBarSection, i);
        // A line "=program" has no description: its key is the whole line.
        const bool noDescription = !key.empty() && key.front() == '=';
        // "=/opt/show.sh" is listed as "show.sh", while its key keeps the whole text because
        // OnDelete needs it to find the line. Both vectors must stay the same length and order.
        m_entries.push_back(noDescription ? ProgramFileName(ascii::Trim(std::string_view(key).substr(1)), false)
                                          : key);
        m_keys.push_back(key);
    }
    m_selected.clear();
    CDialogCore::OnInitDialog();
}

void CBrowseProgramsDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_PROGRAMS, m_entries);
    dx.Selections(IDC_PROGRAMS, m_selected);
}

int CBrowseProgramsDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_INSERT:
        OnInsert();
        return 0;
    case IDC_DELETE:
        OnDelete();
        return 0;
    case IDOK:
        // When the exchange fails, the list is not copied back and OK does not go through.
        if (!UpdateData(true))
            return 0;
        m_copy.CopyBack();
        return IDOK;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CBrowseProgramsDlg::OnInsert()
{
    // The selection is fetched first, since the UpdateData(false) at the end writes m_selected
    // back to the control.
    UpdateData(true);
    std::string path;
    if (!GetFileNamePrompt().PromptForFileName(ProgramFileRequest(), path) || path.empty())
        return;
    // Without a description the line goes under the program's name without
    // its extension, and the list shows that same name, so Delete finds it.
    const std::string name = ProgramFileName(path, true);
    // The name is checked before the description is asked for, because it may have to serve as the
    // key.
    if (name.empty() || std::find(m_entries.begin(), m_entries.end(), name) != m_entries.end())
        return;
    CSimpleEditDlg ask("Program Description", "Enter the description for the program:");
    if (ask.DoModal() != IDOK)
        return;
    std::string description = ask.m_strValue;
    // With "Viewer" listed, typing "viewer" for "/opt/show.sh" falls back to "show", so the new
    // line does not take over the key of another.
    if (description.empty() || ContainsNoCase(m_entries, description))
        description = name;
    // The copy is written before the vectors grow, so a failed write leaves the dialog matching
    // the file.
    if (!WriteSectionFileValue(m_copy.GetPath(), kPreviewBarSection, description, path))
        return;
    m_entries.push_back(description);
    m_keys.push_back(description);
    UpdateData(false);
}

void CBrowseProgramsDlg::OnDelete()
{
    UpdateData(true);
    std::vector<int> rows = m_selected;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Going from the highest row down keeps the remaining indices valid: with rows 1 and 3
    // selected, removing 3 first does not move row 1. Duplicates were dropped above, as a repeated
    // row would delete its neighbour.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row < 0 || *row >= static_cast<int>(m_entries.size()))
            continue;
        DeleteSectionFileValue(m_copy.GetPath(), kPreviewBarSection, m_keys[*row]);
        m_entries.erase(m_entries.begin() + *row);
        m_keys.erase(m_keys.begin() + *row);
    }
    // The old indices no longer fit the shortened list.
    m_selected.clear();
    UpdateData(false);
}

bool EditPreviewPrograms(const std::string& listPath)
{
    CBrowseProgramsDlg dlg(listPath);
    // OK has already written the list back by this point; the dialog's destructor then removes the
    // working copy.
    return dlg.DoModal() == IDOK;
}

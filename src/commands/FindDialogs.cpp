// The Find and Replace dialogs' core halves.
#include "commands/FindDialogs.h"

#include <algorithm>

#include "util/AppHoldings.h"

namespace {

// The history entries up to the first empty one.
std::vector<std::string> HistoryItems(const std::vector<std::string>& history)
{
    std::vector<std::string> items;
    for (const std::string& entry : history) {
        if (entry.empty())
            break;
        items.push_back(entry);
    }
    return items;
}

} // namespace

// --- Find -----------------------------------------------------------------------

CFindDlg::CFindDlg(const std::string* initialText) : m_pInitialText(initialText)
{
    if (const CAppHoldings* app = AppHoldings())
        m_bRecursive = app->m_bRecursiveSearch;
}

void CFindDlg::OnInitDialog()
{
    const CAppHoldings* app = AppHoldings();
    if (app) {
        m_nDirection = app->m_nSearchDirection;
        if (app->m_nSearchOptions != 0) {
            m_bWholeWord = (app->m_nSearchOptions & 2) ? 1 : 0;
            m_bMatchCase = (app->m_nSearchOptions & 4) ? 1 : 0;
        }
    }
    const std::vector<std::string> history = app ? HistoryItems(app->m_astrFindHistory) : std::vector<std::string>();
    m_controls.items[IDC_FIND_TEXT] = history;
    if (m_pInitialText)
        m_strFindText = *m_pInitialText;
    else if (app && !app->m_strLastFind.empty())
        m_strFindText = app->m_strLastFind;
    else if (!history.empty())
        m_strFindText = history.front();
    UpdateData(false);
    m_controls.focus = IDC_FIND_TEXT;
}

void CFindDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Check(IDC_WHOLE_WORD, m_bWholeWord);
    dx.Check(IDC_MATCH_CASE, m_bMatchCase);
    dx.Text(IDC_FIND_TEXT, m_strFindText);
    dx.Check(IDC_RECURSIVE, m_bRecursive);
    dx.Radio(IDC_DIRECTION_DOWN, m_nDirection);
}

int CFindDlg::OnCommand(int id)
{
    CAppHoldings* app = AppHoldings();
    if (id == IDC_RECURSIVE) {
        // The wrap-around setting takes effect at once, even when the
        // dialog is then cancelled.
        UpdateData(true);
        if (app)
            app->m_bRecursiveSearch = m_bRecursive;
        return 0;
    }
    if (id != IDOK)
        return CDialogCore::OnCommand(id);
    UpdateData(true);
    if (app) {
        app->m_nSearchDirection = m_nDirection;
        app->m_nSearchOptions = (app->m_nSearchOptions & ~6) | (m_bMatchCase ? 4 : 0) | (m_bWholeWord ? 2 : 0);
        // A new text goes to the top of the history; one already in it
        // stays where it is.
        std::vector<std::string>& history = app->m_astrFindHistory;
        if (!m_strFindText.empty() && std::find(history.begin(), history.end(), m_strFindText) == history.end()) {
            history.insert(history.begin(), m_strFindText);
            history.resize(CAppHoldings::kSearchHistorySize);
        }
    }
    return IDOK;
}

// --- Replace (the buttons' work is filled in with the source editor) ---------------

CReplaceDlg::CReplaceDlg(CSource* source, const std::string* initialText, CInputView* view)
    : m_pSource(source), m_pInitialText(initialText), m_pView(view)
{
    if (const CAppHoldings* app = AppHoldings()) {
        m_bRecursive = app->m_bRecursiveSearch;
        m_nDirection = app->m_nSearchDirection;
    }
}
void CReplaceDlg::OnInitDialog() { UpdateData(false); }
void CReplaceDlg::DoDataExchange(CDataExchange&) {}
int CReplaceDlg::OnCommand(int id) { return CDialogCore::OnCommand(id); }
void CReplaceDlg::OnFindNext() {}
void CReplaceDlg::OnReplace() {}
void CReplaceDlg::OnReplaceAll() {}
void CReplaceDlg::CommitSettings() {}

// The Find and Replace dialogs' core halves: opening, data exchange and the
// settings they share. The Replace dialog's buttons are in
// ReplaceDialog.cpp.
#include "commands/FindDialogs.h"

#include <algorithm>
#include <string_view>

#include "commands/FindDialogsShared.h"
#include "commands/PageCommands.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace finddlg {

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

void LoadSearchFields(SearchFields fields, const std::string* initialText, DialogControls& controls)
{
    const CAppHoldings* app = AppHoldings();
    std::vector<std::string> history;
    if (app) {
        fields.direction = app->m_nSearchDirection;
        if (app->m_nSearchOptions != 0) {
            fields.wholeWord = (app->m_nSearchOptions & 2) ? 1 : 0;
            fields.matchCase = (app->m_nSearchOptions & 4) ? 1 : 0;
        }
        history = HistoryItems(app->m_astrFindHistory);
    }
    // Without an initial text the combo offers its first entry, and the
    // last text searched for when there is one.
    if (initialText)
        fields.findText = *initialText;
    else if (app && !app->m_strLastFind.empty())
        fields.findText = app->m_strLastFind;
    else if (!history.empty())
        fields.findText = history.front();
    controls.items[IDC_FIND_TEXT] = std::move(history);
}

void ExchangeSearchFields(CDataExchange& dx, SearchFields fields, int& recursive)
{
    dx.Check(IDC_WHOLE_WORD, fields.wholeWord);
    dx.Check(IDC_MATCH_CASE, fields.matchCase);
    dx.Text(IDC_FIND_TEXT, fields.findText);
    dx.Check(IDC_RECURSIVE, recursive);
    dx.Radio(IDC_DIRECTION_DOWN, fields.direction);
}

void StoreRecursive(int recursive)
{
    if (CAppHoldings* app = AppHoldings())
        app->m_bRecursiveSearch = recursive;
}

int OptionBits(int matchCase, int wholeWord)
{
    return (matchCase ? 4 : 0) | (wholeWord ? 2 : 0);
}

void StoreOptionBits(int matchCase, int wholeWord)
{
    if (CAppHoldings* app = AppHoldings())
        app->m_nSearchOptions = (app->m_nSearchOptions & ~6) | OptionBits(matchCase, wholeWord);
}

} // namespace finddlg

// --- Find -----------------------------------------------------------------------

CFindDlg::CFindDlg(const std::string* initialText, CInputView* view) : m_pInitialText(initialText), m_pView(view)
{
    if (const CAppHoldings* app = AppHoldings())
        m_bRecursive = app->m_bRecursiveSearch;
}

void CFindDlg::OnInitDialog()
{
    finddlg::LoadSearchFields({m_bWholeWord, m_bMatchCase, m_nDirection, m_strFindText}, m_pInitialText,
                              m_controls);
    UpdateData(false);
    m_controls.focus = IDC_FIND_TEXT;
}

void CFindDlg::DoDataExchange(CDataExchange& dx)
{
    finddlg::ExchangeSearchFields(dx, {m_bWholeWord, m_bMatchCase, m_nDirection, m_strFindText}, m_bRecursive);
}

int CFindDlg::OnCommand(int id)
{
    if (id == IDC_RECURSIVE) {
        // The wrap-around setting takes effect at once, even when the
        // dialog is then cancelled.
        UpdateData(true);
        finddlg::StoreRecursive(m_bRecursive);
        return 0;
    }
    if (id != IDOK)
        return CDialogCore::OnCommand(id);
    UpdateData(true);
    if (CAppHoldings* app = AppHoldings()) {
        app->m_nSearchDirection = m_nDirection;
        finddlg::StoreOptionBits(m_bMatchCase, m_bWholeWord);
        // A new text goes to the top of the history; one already in it
        // stays where it is.
        std::vector<std::string>& history = app->m_astrFindHistory;
        if (!m_strFindText.empty() &&
            std::find(history.begin(), history.end(), m_strFindText) == history.end()) {
            history.insert(history.begin(), m_strFindText);
            history.resize(CAppHoldings::kSearchHistorySize);
        }
    }
    if (!m_pView)
        return IDOK;
    // Searching the page: each press finds the next match, shown selected
    // behind the open dialog.
    if (!m_strFindText.empty()) {
        if (CAppHoldings* app = AppHoldings())
            app->m_strLastFind = m_strFindText;
        FindText(m_pView->CommandTarget(), m_strFindText, false);
    }
    return 0;
}

// --- The searches' messages ------------------------------------------------------

namespace {

// text with its first occurrence of a placeholder replaced by value.
std::string Formatted(std::string text, std::string_view placeholder, const std::string& value)
{
    if (const size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

void ShowSearchNotFound(const std::string& text)
{
    GetPromptService().MessageBox(Formatted(LoadString(IDS_SEARCH_NOT_FOUND), "%s", text), PromptButtons::OK,
                                  PromptIcon::Information);
}

void ShowReplacementCount(long count)
{
    GetPromptService().MessageBox(
        Formatted(LoadString(IDS_REPLACE_COUNT) + (count == 1 ? "." : "s."), "%d", std::to_string(count)), PromptButtons::OK,
        PromptIcon::Information);
}

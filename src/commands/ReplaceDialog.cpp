// The Replace dialog's core half: its buttons search and replace in the
// page view or in the source editor while the dialog stays open.
#include <string>

#include "commands/FindDialogs.h"
#include "commands/FindDialogsShared.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "text/SourceTextControl.h"
#include "util/AppHoldings.h"
#include "util/StringIds.h"
#include "util/TextSearch.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

// A Replace All run asks whether to go on after this many replacements and
// every thousand after them.
constexpr long kReplacementsBeforeAsking = 999;

// A match more lines than this below the first visible line scrolls the
// editor down first.
constexpr int kScrollLines = 25;

void Inform(const std::string& text)
{
    GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Information);
}

// The length of a match at start in the editor's text (a match found
// without case may differ from the find text in bytes).
size_t MatchLength(const ISourceTextControl& control, long start, const std::string& findText, bool matchCase)
{
    return MatchLengthAt(control.Text(), static_cast<size_t>(start), findText, matchCase);
}

// Shows a match in the editor: selects it and scrolls it into view. A
// negative position removes the selection.
void ShowMatch(ISourceTextControl& control, long position, size_t length)
{
    control.TakeFocus();
    if (position < 0) {
        size_t start = 0, end = 0;
        control.GetSelection(start, end);
        control.SetSelection(end, end);
        return;
    }
    const int line = control.LineFromPosition(static_cast<size_t>(position));
    if (line > control.GetFirstVisibleLine() + kScrollLines)
        control.SetFirstVisibleLine(line - kScrollLines);
    control.SetSelection(static_cast<size_t>(position), static_cast<size_t>(position) + length);
    control.ScrollCaretIntoView();
}

// True when [start, end) of the editor's text is a match of the find text.
bool SelectionMatches(const ISourceTextControl& control, size_t start, size_t end,
                      const std::string& findText, bool matchCase)
{
    const std::string_view text = control.Text();
    if (end > text.size() || start >= end)
        return false;
    const std::string_view selected = text.substr(start, end - start);
    return FindInText(selected, findText, 0, matchCase, false) == 0 &&
           MatchLengthAt(selected, 0, findText, matchCase) == selected.size();
}

} // namespace

CReplaceDlg::CReplaceDlg(CSourceEditor* source, const std::string* initialText, CInputView* view)
    : m_pSource(source), m_pInitialText(initialText), m_pView(view)
{
    if (const CAppHoldings* app = AppHoldings()) {
        m_bRecursive = app->m_bRecursiveSearch;
        m_nDirection = app->m_nSearchDirection;
    }
}

void CReplaceDlg::OnInitDialog()
{
    finddlg::LoadSearchFields({m_bWholeWord, m_bMatchCase, m_nDirection, m_strFindText}, m_pInitialText,
                              m_controls);
    std::vector<std::string> history;
    if (const CAppHoldings* app = AppHoldings())
        history = finddlg::HistoryItems(app->m_astrReplaceHistory);
    if (!history.empty())
        m_strReplaceText = history.front();
    m_controls.items[IDC_REPLACE_TEXT] = std::move(history);
    UpdateData(false);
    // The text to find takes the keyboard, selected, so typing replaces it.
    m_controls.focus = IDC_FIND_TEXT;
}

void CReplaceDlg::DoDataExchange(CDataExchange& dx)
{
    finddlg::ExchangeSearchFields(dx, {m_bWholeWord, m_bMatchCase, m_nDirection, m_strFindText}, m_bRecursive);
    dx.Text(IDC_REPLACE_TEXT, m_strReplaceText);
}

int CReplaceDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_RECURSIVE:
        UpdateData(true);
        finddlg::StoreRecursive(m_bRecursive);
        return 0;
    case IDC_FIND_NEXT:
        OnFindNext();
        return 0;
    case IDC_REPLACE:
        OnReplace();
        return 0;
    case IDC_REPLACE_ALL:
        OnReplaceAll();
        return 0;
    default:
        // OK and Cancel both just close the dialog: its work is done.
        return CDialogCore::OnCommand(id);
    }
}

ISourceTextControl* CReplaceDlg::SourceControl() const
{
    return m_pView || !m_pSource ? nullptr : m_pSource->GetControl();
}

void CReplaceDlg::OnFindNext()
{
    UpdateData(true);
    CAppHoldings* app = AppHoldings();
    if (app)
        app->m_nSearchDirection = m_nDirection;
    if (m_pView) {
        finddlg::StoreOptionBits(m_bMatchCase, m_bWholeWord);
        FindText(m_pView->CommandTarget(), m_strFindText, false);
        return;
    }
    ISourceTextControl* control = SourceControl();
    if (!control || m_strFindText.empty())
        return;
    const int options = finddlg::OptionBits(m_bMatchCase, m_bWholeWord);
    long found = m_pSource->FindString(options, m_strFindText);
    if (found < 0) {
        if (app && app->m_bRecursiveSearch) {
            app->m_nSearchStart = 0;
            m_nLastFound = 0;
            found = m_pSource->FindString(options, m_strFindText);
            if (found < 0) {
                ShowSearchNotFound(m_strFindText);
                CommitSettings();
                return;
            }
        } else {
            // The selection goes and the next search starts at the top.
            ShowSearchNotFound(m_strFindText);
        }
    }
    ShowMatch(*control, found, found < 0 ? 0 : MatchLength(*control, found, m_strFindText, m_bMatchCase));
    m_nLastFound = found;
    m_nSearchOptions = options;
    if (app) {
        app->m_nSearchStart = SearchStartAfter(found);
        app->m_strLastFind = m_strFindText;
        app->m_nSearchOptions = options;
    }
}

void CReplaceDlg::OnReplace()
{
    UpdateData(true);
    if (m_strFindText.empty())
        return;
    CAppHoldings* app = AppHoldings();
    if (m_pView) {
        StorePageSettings();
        ReplaceSelectedText(m_pView->CommandTarget(), m_strFindText, m_strReplaceText, true);
        if (!FindText(m_pView->CommandTarget(), m_strFindText, true))
            Inform(LoadString(IDS_SEARCH_FINISHED));
        return;
    }
    ISourceTextControl* control = SourceControl();
    if (!control)
        return;
    const int options = finddlg::OptionBits(m_bMatchCase, m_bWholeWord);
    size_t selStart = 0, selEnd = 0;
    control->GetSelection(selStart, selEnd);
    if (selStart > selEnd)
        std::swap(selStart, selEnd);
    // The selection is replaced only when it holds a match; otherwise the
    // next match is.
    long start = static_cast<long>(selStart);
    size_t length = selEnd - selStart;
    if (!SelectionMatches(*control, selStart, selEnd, m_strFindText, m_bMatchCase)) {
        start = m_pSource->FindString(options, m_strFindText);
        length = start < 0 ? 0 : MatchLength(*control, start, m_strFindText, m_bMatchCase);
    }
    if (start < 0) {
        // Nothing to replace: search once more from the top and show what
        // that finds, for the next click to replace.
        if (app)
            app->m_nSearchStart = 0;
        m_nLastFound = 0;
        const long found = m_pSource->FindString(options, m_strFindText);
        if (found < 0) {
            ShowSearchNotFound(m_strFindText);
        } else {
            ShowMatch(*control, found, MatchLength(*control, found, m_strFindText, m_bMatchCase));
            m_nLastFound = found;
            m_nSearchOptions = options;
        }
        CommitSettings();
        return;
    }
    m_pSource->ReplaceRange(static_cast<size_t>(start), static_cast<size_t>(start) + length, m_strReplaceText,
                            true);
    m_nSearchOptions = options;
    // The search goes on after the replacement, so that a replacement that
    // holds the find text is not found again.
    m_nLastFound = start + static_cast<long>(m_strReplaceText.size()) - 1;
    if (app) {
        app->m_nSearchStart = SearchStartAfter(m_nLastFound);
        app->m_strLastFind = m_strFindText; // the editor goes on from there only for the same text
    }
    const long next = m_pSource->FindString(options, m_strFindText);
    if (next >= 0)
        ShowMatch(*control, next, MatchLength(*control, next, m_strFindText, m_bMatchCase));
    else
        Inform(LoadString(IDS_SEARCH_FINISHED));
    CommitSettings();
}

void CReplaceDlg::OnReplaceAll()
{
    UpdateData(true);
    CAppHoldings* app = AppHoldings();
    if (m_pView) {
        StorePageSettings();
        ReplaceAll(m_pView->CommandTarget(), m_strFindText, m_strReplaceText);
        return;
    }
    ISourceTextControl* control = SourceControl();
    if (!control || m_strFindText.empty())
        return;
    const int options = finddlg::OptionBits(m_bMatchCase, m_bWholeWord);
    const int savedDirection = app ? app->m_nSearchDirection : 0;
    if (app)
        app->m_nSearchStart = 0;
    long count = 0;
    for (;;) {
        if (count % 1000 == kReplacementsBeforeAsking &&
            GetPromptService().MessageBox(LoadString(IDS_CONTINUE), PromptButtons::YesNo,
                                          PromptIcon::Question) != IDYES)
            break;
        if (app)
            app->m_nSearchDirection = 0;
        const long found = m_pSource->FindString(options, m_strFindText);
        if (found >= 0) {
            const size_t length = MatchLength(*control, found, m_strFindText, m_bMatchCase);
            // Only the first replacement records a state: one Undo takes
            // back the whole run.
            m_pSource->ReplaceRange(static_cast<size_t>(found), static_cast<size_t>(found) + length,
                                    m_strReplaceText, count == 0);
            // The next search starts after the replacement, which may
            // itself hold the find text.
            m_nLastFound = found + static_cast<long>(m_strReplaceText.size()) - 1;
            m_nSearchOptions = options;
            ++count;
        } else if (count == 0) {
            ShowSearchNotFound(m_strFindText);
        }
        CommitSettings();
        if (found < 0)
            break;
    }
    if (app)
        app->m_nSearchDirection = savedDirection;
    if (count > 0)
        ShowReplacementCount(count);
}

void CReplaceDlg::StorePageSettings()
{
    finddlg::StoreOptionBits(m_bMatchCase, m_bWholeWord);
    if (CAppHoldings* app = AppHoldings()) {
        app->m_strLastFind = m_strFindText;
        app->m_strLastReplace = m_strReplaceText;
    }
}

long CReplaceDlg::SearchStartAfter(long lastFound) const
{
    // The byte after the last one found, moved on to a character boundary.
    long start = lastFound + 1;
    if (const ISourceTextControl* control = SourceControl()) {
        const std::string_view text = control->Text();
        if (start > 0 && static_cast<size_t>(start) < text.size() && !Utf8IsCharBoundary(text, start))
            start = static_cast<long>(Utf8NextBoundary(text, start));
    }
    return start;
}

void CReplaceDlg::CommitSettings()
{
    CAppHoldings* app = AppHoldings();
    if (!app)
        return;
    app->m_nSearchStart = SearchStartAfter(m_nLastFound);
    app->m_strLastFind = m_strFindText;
    app->m_strLastReplace = m_strReplaceText;
    app->m_nSearchOptions = m_nSearchOptions;
    app->m_nSearchDirection = m_nDirection;
    if (CAppHoldings::AddRecentEntry(app->m_astrFindHistory, m_strFindText) == 0)
        CAppHoldings::AddRecentEntry(app->m_astrReplaceHistory, m_strReplaceText);
}

// Find and replace in the source editor. The search settings are the
// application's, shared with the page view and the Find and Replace
// dialogs; without an application a private set with the defaults serves.
#include "commands/SourceEditor.h"

#include <algorithm>

#include "commands/FindDialogs.h"
#include "commands/SourceEditorLink.h"
#include "text/SourceTextControl.h"
#include "util/AppHoldings.h"
#include "util/TextSearch.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

// A match further below the first visible line than this scrolls to the top.
constexpr int kScrollMargin = 25;

// Every member is a reference, so an assignment through this struct writes straight into the place
// that Settings() picked. Nothing has to be stored back, and a value changed by one method is seen
// at once by another that holds its own SearchSettings.
struct SearchSettings {
    std::string& lastFind;
    long& start;
    int& options;
    int& direction;
    int& recursive;
};

SearchSettings Settings()
{
    CAppHoldings* app = AppHoldings();
    if (app)
        return {app->m_strLastFind, app->m_nSearchStart, app->m_nSearchOptions, app->m_nSearchDirection,
                app->m_bRecursiveSearch};
    // Being static, the private set keeps its values between calls, so a repeated search works
    // without an application too.
    static std::string lastFind;
    static long start = 0;
    static int options = 0, direction = 0, recursive = 0;
    return {lastFind, start, options, direction, recursive};
}

// The text a Find or Replace dialog starts with: the selection, when there
// is one (also one at the text's first character).
bool SelectedSeed(const ISourceTextControl& control, std::string& seed)
{
    size_t start = 0, end = 0;
    control.GetSelection(start, end);
    if (start == end)
        return false;
    const std::string_view text = control.Text();
    // The selection's ends may come in either order and are cut to the text's size. With start 9,
    // end 4 and 7 bytes of text, from is 4 and the seed is the 3 bytes from 4 to 6.
    const size_t from = std::min({start, end, text.size()});
    seed.assign(text.substr(from, std::min(std::max(start, end), text.size()) - from));
    return true;
}

// Selects the match at pos, bringing its line to the top when it lies
// outside the lines near the first visible one.
void ShowMatch(ISourceTextControl& control, long pos, const std::string& text, bool matchCase)
{
    const size_t start = static_cast<size_t>(pos);
    const int line = control.LineFromPosition(start);
    const int first = control.GetFirstVisibleLine();
    if (line > first + kScrollMargin || line < first)
        control.SetFirstVisibleLine(line);
    control.SetSelection(start, start + MatchLengthAt(control.Text(), start, text, matchCase));
}

} // namespace

void CSourceEditor::ShowFindDialog()
{
    if (!m_pControl)
        return;
    SearchSettings search = Settings();
    std::string seed;
    const bool seeded = SelectedSeed(*m_pControl, seed);
    search.start = static_cast<long>(SelectionStart(*m_pControl));
    CFindDlg dialog(seeded ? &seed : nullptr);
    while (dialog.DoModal() == IDOK) {
        // Bit 4 stands for match case and bit 2 for whole word, so both together give 6.
        // FindString and FindNext test the same bits.
        const int flags = (dialog.m_bMatchCase ? 4 : 0) | (dialog.m_bWholeWord ? 2 : 0);
        const std::string text = dialog.m_strFindText;
        // The same text again: the search goes on after the last match.
        if (text == search.lastFind)
            search.start = static_cast<long>(Utf8NextBoundary(m_pControl->Text(), static_cast<size_t>(search.start)));
        long pos = FindString(flags, text);
        // FindString goes on from search.start when text equals the last find, so the start must
        // be set to 0 before the second try. Only one retry is made, so a text that occurs nowhere
        // cannot loop.
        if (pos < 0 && search.recursive) {
            search.start = 0;
            pos = FindString(flags, text);
        }
        if (pos < 0) {
            ShowSearchNotFound(text);
            continue;
        }
        ShowMatch(*m_pControl, pos, text, (flags & 4) != 0);
        // The settings are stored only after a hit. A new text that was not found does not become
        // lastFind, so trying it again searches from the beginning.
        search.start = pos;
        search.lastFind = text;
        search.options = flags;
    }
    m_pControl->TakeFocus();
}

void CSourceEditor::FindNext()
{
    if (!m_pControl)
        return;
    SearchSettings search = Settings();
    if (search.lastFind.empty()) {
        ShowFindDialog();
        return;
    }
    const std::string text = search.lastFind;
    const bool matchCase = (search.options & 4) != 0;
    long pos = -1;
    if (search.direction == 0) {
        const std::string_view all = m_pControl->Text();
        const size_t start = SelectionStart(*m_pControl);
        search.start = static_cast<long>(start);
        // The search begins one character after the selection's start, so the match now selected
        // is not found again. At the text's end there is no next character, and a start one past
        // the size is passed instead.
        pos = FindInText(all, text, start < all.size() ? Utf8NextBoundary(all, start) : all.size() + 1, matchCase,
                         (search.options & 2) != 0);
        if (pos < 0 && search.recursive) {
            search.start = 0;
            pos = FindInText(all, text, 0, matchCase, (search.options & 2) != 0);
        }
        if (pos >= 0)
            ShowMatch(*m_pControl, pos, text, matchCase);
    } else {
        // No ShowMatch is needed here, because FindStringBackward selects its match itself and
        // also does its own wrapping.
        pos = FindStringBackward(text);
    }
    if (pos < 0) {
        ShowSearchNotFound(text);
        return;
    }
    search.start = pos;
}

void CSourceEditor::ShowReplaceDialog()
{
    if (!m_pControl)
        return;
    std::string seed;
    const bool seeded = SelectedSeed(*m_pControl, seed);
    CReplaceDlg dialog(this, seeded ? &seed : nullptr, nullptr);
    dialog.DoModal();
    m_pControl->TakeFocus();
}

long CSourceEditor::FindString(int flags, const std::string& text)
{
    if (!m_pControl)
        return -1;
    SearchSettings search = Settings();
    size_t start = 0;
    // Only a repeat of the last text goes on from the stored start; any other text begins at 0. A
    // negative stored start is raised to 0 before the cast, which would turn it into a huge
    // position.
    if (!text.empty() && text == search.lastFind)
        start = static_cast<size_t>(std::max(0L, search.start));
    else
        search.start = 0;
    long pos = -1;
    if (search.direction != 0)
        pos = FindStringBackward(text);
    else
        pos = FindInText(m_pControl->Text(), text, start, (flags & 4) != 0, (flags & 2) != 0);
    m_pControl->TakeFocus();
    return pos;
}

long CSourceEditor::FindStringBackward(const std::string& text)
{
    if (!m_pControl)
        return -1;
    const SearchSettings search = Settings();
    const bool matchCase = (search.options & 4) != 0;
    const std::string_view all = m_pControl->Text();
    long pos = FindLastInText(all, text, SelectionStart(*m_pControl), matchCase, false);
    // The wrap searches back from the text's end, so it can also reach matches that lie after the
    // selection.
    if (pos < 0 && search.recursive)
        pos = FindLastInText(all, text, all.size(), matchCase, false);
    if (pos >= 0) {
        const size_t start = static_cast<size_t>(pos);
        m_pControl->SetSelection(start, start + MatchLengthAt(all, start, text, matchCase));
    }
    return pos;
}

void CSourceEditor::ReplaceRange(size_t start, size_t end, const std::string& text, bool record)
{
    if (!m_pControl)
        return;
    if (record) {
        // The snapshot has to be taken before Replace, while the control still holds the old text.
        // With record false both stacks stay as they are.
        ClearRedoStack();
        PushUndoSnapshot(Stack::Undo);
    }
    m_pControl->SetSelection(start, end);
    size_t from = 0, to = 0;
    // The range is read back from the control, so what gets replaced is the selection as the
    // control really set it, with its ends put in order.
    m_pControl->GetSelection(from, to);
    m_pControl->Replace(std::min(from, to), std::max(from, to), text);
    if (m_pView)
        m_pView->SetModified(true);
}

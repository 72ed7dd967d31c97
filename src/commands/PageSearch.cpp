// Searching the page's text: the laid-out text runs are walked in caret
// order, the runs of one visual line are joined into one string, and a
// match is selected even when it spans several runs. Edit > Find, Find
// Next and Replace start here; in source mode they go to the source
// editor.
#include <algorithm>
#include <string>

#include "commands/PageCommands.h"
#include "commands/FindDialogs.h"
#include "commands/PageSearchShared.h"
#include "commands/SourceEditor.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "util/TextSearch.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

using namespace pagesearch;

// Posted to the view for Find when Find Next has no text yet.
constexpr int kFindCommand = ID_VIEW_FIND;
// The caret-stepping mode of the search walks.
constexpr int kStepMode = 2;
constexpr int kMatchCaseBit = 4;

// The element itself, or, when it has children, its first (last) caret
// stop below it.
CElement* DescendToStop(CPageTree& tree, CElement* element, bool forward)
{
    CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    if (!node || !node->GetFirstChild())
        return element;
    CTreeNode* stop = forward ? tree.FirstDescendantWithFlags(node, LAYOUT_LAID_OUT)
                              : tree.LastDescendantWithFlags(node, LAYOUT_LAID_OUT);
    return stop ? stop->GetElement() : element;
}

// One caret step in the gather direction: false at the end of the page.
bool StepCaret(CInputView& view, CElement*& element, bool forward)
{
    CElement* e = element;
    const int end = forward ? view.NextCaretElement(&e, kStepMode) : view.PrevCaretElement(&e, kStepMode);
    if (end != 0 || !e || e == element)
        return false;
    element = e;
    return true;
}

// Steps from position to the next element in the gather direction that
// does not hold it (an element that does is passed over), entered at its
// first (last) caret stop; false at the end of the page.
bool StepPast(CInputView& view, CPageTree& tree, CElement*& position, bool forward)
{
    const CElement* from = position;
    do {
        if (!StepCaret(view, position, forward))
            return false;
    } while (position->GetTreeNode() && from->GetTreeNode() &&
             CPageTree::IsAncestorOf(position->GetTreeNode(), from->GetTreeNode()));
    position = DescendToStop(tree, position, forward);
    return true;
}

// Whether the run later continues the visual line of the run earlier
// (document order): its first line box starts minGap to 2 pixels right of
// the end of earlier's last one, and the two boxes overlap vertically.
bool ContinuesLine(CInputView& view, const CElement* earlier, const CElement* later, int minGap)
{
    if (earlier->GetLineCount() <= 0 || later->GetLineCount() <= 0)
        return false;
    const CRect a = earlier->GetLineRect(&view, earlier->GetLineCount() - 1, false);
    const CRect b = later->GetLineRect(&view, 0, false);
    const int gap = b.left - a.right;
    if (gap < minGap || gap > 2)
        return false;
    return (a.bottom >= b.top && a.bottom <= b.bottom) || (b.bottom >= a.top && b.bottom <= a.bottom);
}

// The search settings, or the defaults without an application.
const CAppHoldings& SearchSettings()
{
    static const CAppHoldings defaults;
    const CAppHoldings* app = AppHoldings();
    return app ? *app : defaults;
}

} // namespace

int FindText(CCommandTarget& target, const std::string& text, bool quiet)
{
    if (text.empty())
        return 0;
    return SearchFromPosition(target, text, SearchSettings().m_nSearchDirection == 0, 0, quiet);
}

int SearchFromPosition(CCommandTarget& target, const std::string& text, bool forward, int pass, bool quiet)
{
    CPageTree* tree = target.Tree();
    if (!tree)
        return 0;
    if (pass <= 0) {
        target.CommandMemory().m_pSearchPosition = nullptr;
        target.CommandMemory().m_bSearchStarting = true;
        pass = 1;
    }
    std::vector<CElement*> group;
    for (;;) {
        GatherLineRuns(target, group, target.CommandMemory().m_pSearchPosition, TAG_TEXT, forward);
        if (!group.empty() && MatchInRuns(target, group, text, forward))
            return 1;
        if (target.CommandMemory().m_pSearchPosition)
            continue;
        if (pass >= 2 || !SearchSettings().m_bRecursiveSearch) {
            if (!quiet) {
                ShowSearchNotFound(text);
            }
            return 0;
        }
        // Once round from the other end of the page.
        CElement* body = target.BodyElement();
        CTreeNode* stop = !body ? nullptr
                          : forward ? tree->FirstDescendantWithFlags(body->GetTreeNode(), LAYOUT_LAID_OUT)
                                    : tree->LastDescendantWithFlags(body->GetTreeNode(), LAYOUT_LAID_OUT);
        if (!stop)
            return 0;
        target.CommandMemory().m_pSearchPosition = stop->GetElement();
        target.CommandMemory().m_bSearchStarting = false;
        pass = 2;
    }
}

void GatherLineRuns(CCommandTarget& target, std::vector<CElement*>& group, CElement*& position, int tag, bool forward)
{
    CInputView& view = target.View();
    group.clear();
    CPageTree* tree = target.Tree();
    if (!tree)
        return;
    if (target.CommandMemory().m_bSearchStarting) {
        // A search starts at the selection, else at the caret.
        target.CommandMemory().m_bSearchStarting = false;
        ForgetFirstSelected(view);
        if (CElement* selected = tree->GetFirstSelected(&view, false))
            position = selected;
    }
    if (!position)
        position = target.CurrentElement();
    if (!position)
        return;
    position = DescendToStop(*tree, position, forward);
    while (position->GetTagCode() != tag) {
        if (!StepPast(view, *tree, position, forward)) {
            position = nullptr;
            return;
        }
    }
    for (;;) {
        group.push_back(position);
        CElement* added = position;
        if (!StepPast(view, *tree, position, forward)) {
            position = nullptr;
            return;
        }
        if (position->GetTagCode() != tag) {
            CElement* first = group.front();
            if (position->GetTreeNode() && CPageTree::IsAncestorOf(position->GetTreeNode(), first->GetTreeNode()))
                if (!StepCaret(view, position, forward))
                    position = nullptr;
            return;
        }
        const bool continues =
            forward ? ContinuesLine(view, added, position, 0) : ContinuesLine(view, position, added, 0);
        if (!continues)
            return;
    }
}

int MatchInRuns(CCommandTarget& target, const std::vector<CElement*>& group, const std::string& text, bool forward)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    if (!tree || group.empty() || text.empty())
        return 0;
    const bool matchCase = (SearchSettings().m_nSearchOptions & kMatchCaseBit) != 0;
    // The runs in document order and where each starts in the joined text.
    std::vector<CElement*> runs(group);
    if (!forward)
        std::reverse(runs.begin(), runs.end());
    std::string joined;
    std::vector<size_t> starts;
    long limit = -1; // forward: first index searched; backward: matches start before it
    bool hadSelection = false;
    for (CElement* run : runs) {
        starts.push_back(joined.size());
        if (run->IsSelected() && !hadSelection) {
            hadSelection = true;
            const int selStart = std::max(0, run->Selection().OrderedOffsets().first);
            const size_t at = joined.size() + std::min(static_cast<size_t>(selStart), run->GetText().size());
            limit = static_cast<long>(at);
        }
        joined += run->GetText();
    }
    if (hadSelection) {
        // The old selection goes; the search starts past its first
        // character (forward) or before it (backward).
        tree->ClearSelectionFlags(tree->ViewRootNode(&view), false);
        ForgetFirstSelected(view);
        target.InvalidateClientArea();
        if (forward && static_cast<size_t>(limit) < joined.size())
            limit = static_cast<long>(Utf8NextBoundary(joined, static_cast<size_t>(limit)));
        else if (forward)
            limit = static_cast<long>(joined.size()) + 1;
    }
    long found = -1;
    if (forward)
        found = FindInText(joined, text, hadSelection ? static_cast<size_t>(limit) : 0, matchCase, false);
    else
        found = FindLastInText(joined, text, hadSelection ? static_cast<size_t>(limit) : joined.size() + 1, matchCase,
                               false);
    if (found < 0)
        return 0;
    const size_t s = static_cast<size_t>(found);
    const size_t e = s + MatchLengthAt(joined, s, text, matchCase);
    // The match becomes the only selection: a key typed next replaces it
    // and nothing else.
    tree->ClearSelectionFlags(tree->ViewRootNode(&view), false);
    CElement* first = nullptr;
    for (size_t i = 0; i < runs.size(); ++i) {
        CElement* run = runs[i];
        const size_t runStart = starts[i];
        const size_t runEnd = runStart + run->GetText().size();
        if (runStart >= e)
            break;
        if (runEnd <= s)
            continue;
        const int from = static_cast<int>(std::max(s, runStart) - runStart);
        const int to = static_cast<int>(std::min(e, runEnd) - runStart);
        SetRunSelection(run, from, to);
        run->SetSelected(true);
        LocateSelectionPieces(run);
        if (!first) {
            // A Shift move extends the selection from the match's start.
            first = run;
            view.SetCurrentElement(run, true);
            run->SetCaret(from, from, 0);
            run->PrevCharOffset(from, true);
            view.PlaceCaretAtStoredPosition();
            view.m_caret.m_selectionAnchor = CPoint(view.m_caret.m_caretX, view.m_caret.m_caretY);
        }
        view.SetCurrentElement(run, true);
        run->SetCaret(to, to, 0);
        run->PrevCharOffset(to, true);
    }
    ForgetFirstSelected(view);
    // The caret point is the match's end, which the view scrolls to.
    view.PlaceCaretAtStoredPosition();
    view.m_caret.m_caretResolvePending = true;
    target.InvalidateClientArea();
    view.ScrollCaretIntoView(0);
    return 1;
}

void GatherTextLine(CCommandTarget& target, std::vector<CElement*>& list, CElement* startRun)
{
    CInputView& view = target.View();
    list.clear();
    CPageTree* tree = target.Tree();
    if (!tree || !startRun)
        return;
    CElement* previous = startRun;
    CElement* e = startRun;
    while (StepCaret(view, e, true)) {
        e = DescendToStop(*tree, e, true);
        if (!e->IsTextRun() || !ContinuesLine(view, previous, e, 0))
            break;
        list.push_back(e);
        previous = e;
    }
    if (list.empty())
        list.push_back(previous);
}

// --- The commands --------------------------------------------------------------

void OnFind(CCommandTarget& target)
{
    if (target.InSourceMode()) {
        if (SourceEditorOf(target.View()))
            SourceEditorOf(target.View())->ShowFindDialog();
        return;
    }
    // The dialog searches the page itself and stays open until closed.
    CFindDlg dialog(nullptr, &target.View());
    dialog.DoModal();
}

void OnFindNext(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        if (SourceEditorOf(target.View()))
            SourceEditorOf(target.View())->FindNext();
        return;
    }
    const std::string text = SearchSettings().m_strLastFind;
    if (!text.empty())
        FindText(target, text, false);
    else if (view.WindowLink())
        view.WindowLink()->PostCommand(kFindCommand);
}

void OnReplace(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        if (SourceEditorOf(target.View()))
            SourceEditorOf(target.View())->ShowReplaceDialog();
        return;
    }
    const std::string text = SearchSettings().m_strLastFind;
    CReplaceDlg dialog(nullptr, &text, &view);
    dialog.DoModal();
}

CommandState OnUpdateFind(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return CommandState::Leave;
    return target.InPreviewMode() ? CommandState::Disable : CommandState::Enable;
}

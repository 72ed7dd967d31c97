// Replacing the page text a search selected: one match, or every match
// of the page as one undo step.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "commands/PageCommands.h"
#include "commands/FindDialogs.h"
#include "commands/PageSearchShared.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "util/AppHoldings.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

using namespace pagesearch;

// The caret and the selection as they were before a command searched the
// page, put back before it records its undo step: Undo returns to them.
class CKeptSelection {
public:
    explicit CKeptSelection(CInputView& view) : m_view(view)
    {
        m_current = view.GetCurrentElement();
        if (m_current)
            m_caret = {m_current->GetCaretColumn(), m_current->GetCaretOffset(), m_current->GetCaretLine()};
        CPageTree* tree = view.GetDocument()->GetPageTree();
        ForgetFirstSelected(view);
        for (CElement* e = tree->GetFirstSelected(&view, false); e; e = tree->GetNextSelected(&view, false))
            m_selected.push_back({e, e->Selection()});
        m_anchor = view.m_caret.m_selectionAnchor;
    }
    void Restore()
    {
        CPageTree* tree = m_view.GetDocument()->GetPageTree();
        tree->ClearSelectionFlags(tree->ViewRootNode(&m_view), false);
        for (auto& [element, range] : m_selected) {
            element->SetSelected(true);
            element->Selection() = range;
        }
        ForgetFirstSelected(m_view);
        if (m_current) {
            m_view.SetCurrentElement(m_current, true);
            m_current->SetCaret(m_caret[0], m_caret[1], m_caret[2]);
        }
        m_view.m_caret.m_selectionAnchor = m_anchor;
    }

private:
    CInputView& m_view;
    CElement* m_current = nullptr;
    std::array<int, 3> m_caret{};
    std::vector<std::pair<CElement*, ElementRange>> m_selected;
    CPoint m_anchor;
};

} // namespace

void GetRunSelectionRange(CElement* run, int& start, int& end)
{
    // The flat offsets are kept with every selection of a run.
    const ElementRange& range = run->Selection();
    start = range.startOffset;
    end = run->IsSelected() ? range.endOffset : start;
    if (start < 0) {
        start = end = 0;
        return;
    }
    const int length = static_cast<int>(run->GetText().size());
    start = std::min(start, length);
    end = std::clamp(end, 0, length);
}

void LocateSelectionPieces(CElement* run)
{
    if (!run || run->GetLineCount() <= 1)
        return;
    // The pieces that hold the flat start and end, found as the caret
    // finds its line; the caret itself stays where it is.
    const int column = run->GetCaretColumn(), offset = run->GetCaretOffset(), line = run->GetCaretLine();
    ElementRange& range = run->Selection();
    range.startColumn = run->PrevCharOffset(range.startOffset, true);
    range.startLine = run->GetCaretLine();
    range.endColumn = run->PrevCharOffset(range.endOffset, true);
    range.endLine = run->GetCaretLine();
    run->SetCaret(column, offset, line);
}

void ReplaceSelectedText(CCommandTarget& target, const std::string& text, const std::string& replacement, bool recordUndo)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    if (!tree || text.empty())
        return;
    ForgetFirstSelected(view);
    CElement* run = tree->GetFirstSelected(&view, false);
    if (!run || !run->IsTextRun())
        return;
    if (recordUndo)
        target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    int s = 0, e = 0;
    GetRunSelectionRange(run, s, e);
    if (s > e)
        std::swap(s, e);
    const std::string& old = run->GetText();
    run->SetText(old.substr(0, static_cast<size_t>(s)) + replacement + old.substr(static_cast<size_t>(e)));
    const int end = s + static_cast<int>(replacement.size());
    SetRunSelection(run, s, end);
    run->SetSelected(false);
    // The other runs of a match that spanned several go.
    ForgetFirstSelected(view);
    if (tree->GetFirstSelected(&view, false))
        view.Deletion().DeleteSelection(false);
    view.SetCurrentElement(run, true);
    run->SetSelected(true);
    run->SetCaret(end, end, 0);
    ForgetFirstSelected(view);
    tree->InvalidateParagraph(run, true);
    target.SetModified(true);
    view.m_pass.m_needsLayout = true;
    target.InvalidateElement(nullptr, true, false, true);
}

void ReplaceAll(CCommandTarget& target, const std::string& text, const std::string& replacement)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    CElement* body = target.BodyElement();
    CTreeNode* firstStop = tree && body ? tree->FirstDescendantWithFlags(body->GetTreeNode(), LAYOUT_LAID_OUT) : nullptr;
    if (text.empty() || !firstStop)
        return;
    const auto caretToFirstStop = [&] {
        CPageTree::SetCaretAtEdge(firstStop->GetElement(), 1);
        view.SetCurrentElement(firstStop->GetElement(), true);
    };
    CKeptSelection before(view);
    tree->ClearSelectionFlags(tree->ViewRootNode(&view), false);
    caretToFirstStop();
    FindText(target, text, false);
    ForgetFirstSelected(view);
    CElement* first = tree->GetFirstSelected(&view, false);
    if (!first) {
        before.Restore();
        return; // the not-found message was shown
    }
    const int firstStart = first->Selection().OrderedOffsets().first;
    // The step keeps the caret and selection the command started from.
    before.Restore();
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    tree->ClearSelectionFlags(tree->ViewRootNode(&view), false);
    caretToFirstStop();
    FindText(target, text, true);
    caretToFirstStop();
    const CAppHoldings* app = AppHoldings();
    const bool forward = !app || app->m_nSearchDirection == 0;
    int count = 0;
    for (;;) {
        ForgetFirstSelected(view);
        CElement* run = tree->GetFirstSelected(&view, false);
        if (!run)
            break;
        ReplaceSelectedText(target, text, replacement, false);
        ++count;
        // The next search starts past the replacement (forward: the
        // selection's start is taken as the character before its end) and
        // does not go round the page.
        if (forward) {
            ElementRange& range = run->Selection();
            const int end = range.endOffset;
            if (end > 0) {
                range.startOffset = range.startColumn =
                    static_cast<int>(Utf8PrevBoundary(run->GetText(), static_cast<size_t>(end)));
            } else {
                run->SetSelected(false);
                run->SetCaret(0, 0, 0);
            }
        }
        target.CommandMemory().m_pSearchPosition = run;
        target.CommandMemory().m_bSearchStarting = false;
        if (!SearchFromPosition(target, text, forward, 2, true))
            break;
        ForgetFirstSelected(view);
        CElement* found = tree->GetFirstSelected(&view, false);
        if (!found || (found == first && found->Selection().OrderedOffsets().first == firstStart))
            break;
    }
    ShowReplacementCount(count);
}

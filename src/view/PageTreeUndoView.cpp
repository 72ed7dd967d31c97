// Recording undo steps into a view's lists: the recorders read the view's
// caret, current key, current element and displayed page.
#include <algorithm>

#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoStep.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"

namespace {

// The undo list is selected by 2; any other value selects the redo list.
constexpr int kUndoListSelector = 2;

} // namespace

bool CPageTree::RecordUndo(CInputView* view, int action, CElement* element, int extra)
{
    const CAppHoldings* app = AppHoldings();
    if (!app || !app->m_bUndoEnabled)
        return false;
    m_nUndoMerge = action & kUndoMergeBit;
    if (!IsUndoStepDue(view)) {
        // The change belongs to the typing run a step already covers.
        m_nUndoMerge = 0;
        return false;
    }
    UndoList* list = view ? view->GetUndoList() : nullptr;
    const void* newestBefore = list && !list->empty() ? static_cast<const void*>(&list->back()) : nullptr;
    EndTypingRun(-1);
    // A step recorded while a key is handled starts a typing run; one
    // recorded by a command starts none.
    StartTypingRun(view ? view->m_caret.m_currentKey : -1, nullptr);

    if (UsesJournal(view)) {
        if ((action & 0xFFFF) != UNDO_ACTION_NONE) {
            RecordJournalStep(view, action, element ? element->GetTreeNode() : nullptr);
            TrimUndoList(view, static_cast<size_t>(std::max(0, app->m_nUndoLimit)));
        }
        m_nUndoMerge = 0;
        return list && !list->empty() && static_cast<const void*>(&list->back()) != newestBefore;
    }
    if (m_pJournal || m_orphanJournal) {
        // The page became one whose steps copy (a frameset): the logs go.
        FreeViewUndoLists(view);
        DropOrphanJournal();
        m_pJournal = nullptr;
    }

    // An element outside the view's BODY (the rest of a frameset, say) is
    // recorded as the BODY.
    if (CTreeNode* body = element && m_pDocument ? ViewBodyNode(view) : nullptr)
        if (!IsAncestorOf(body, element->GetTreeNode()))
            element = body->GetElement();

    // Every step an editing action records empties the redo list; only
    // a selection step keeps it (it changes nothing of the page), and a
    // whole-page step empties it when the caller asks.
    constexpr int kClear = 1;
    CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    switch (action & 0xFFFF) {
    case UNDO_ACTION_DELETION:
        RecordDeletionStep(view, kUndoListSelector, kClear);
        break;
    case UNDO_ACTION_ELEMENT:
        if (element)
            RecordElementStep(view, element->GetSerial(), kUndoListSelector, kClear);
        break;
    case UNDO_ACTION_BLOCK:
        if (CElement* block = FindUndoBlock(view, element))
            RecordBlockStep(view, block->GetSerial(), kUndoListSelector, kClear);
        break;
    case UNDO_ACTION_INSERTION:
    case UNDO_ACTION_INSERTED_CHILDREN:
        RecordInsertionStep(view, node, (action & 0xFFFF) == UNDO_ACTION_INSERTED_CHILDREN, kUndoListSelector,
                            kClear);
        break;
    case UNDO_ACTION_ATTRIBUTES:
        RecordAttributeStep(view, kUndoListSelector, kClear);
        break;
    case UNDO_ACTION_TEXT_FORMAT:
        RecordTextFormatStep(view, kUndoListSelector, kClear);
        break;
    case UNDO_ACTION_SELECTION:
        RecordSelectionStep(view, kUndoListSelector);
        break;
    case UNDO_ACTION_ELEMENT_FORMAT:
        RecordElementFormatStep(view, element, kUndoListSelector, kClear);
        break;
    case UNDO_ACTION_PAGE:
        if (m_pDocument && m_pDocument->m_bFrameset) {
            // The text a frame pane shows in source mode goes into the
            // step with its FRAME: the pane an Undo brings back shows it.
            StoreFrameSourceText(GetRoot());
            RecordPageStep(view, kUndoListSelector, extra);
            ForgetFrameSourceText(GetRoot());
        } else {
            RecordPageStep(view, kUndoListSelector, extra);
        }
        break;
    case UNDO_ACTION_REMOVED_CHILDREN:
        RecordMarkedChildrenStep(view, node, kUndoListSelector, kClear);
        break;
    case UNDO_ACTION_ADDED_CHILDREN:
        RecordMarkedChildrenListStep(view, node, kUndoListSelector, kClear);
        break;
    // Action 9 records nothing by definition.
    default:
        break;
    }

    if (view) {
        UndoList& undo = *view->GetUndoList();
        const size_t limit = static_cast<size_t>(std::max(0, app->m_nUndoLimit));
        while (undo.size() > limit) {
            FreeUndoStep(undo.front());
            undo.pop_front();
        }
    }
    m_nUndoMerge = 0;
    return list && !list->empty() && static_cast<const void*>(&list->back()) != newestBefore;
}

bool CPageTree::IsUndoStepDue(const CInputView* view) const
{
    return m_nTypingKey == -1 || !view || view->m_caret.m_currentKey == -1;
}

void CPageTree::EnsurePageSkeleton(CInputView* view)
{
    // A page without its skeleton gets one first; a view that shows the
    // tree's root over a page that has one gets no second HTML.
    CTreeNode* shown = view->GetDisplayedRoot();
    const bool pageStarted = m_pRoot && m_pRoot->HasChildren();
    if (!ViewBodyNode(view) && m_pDocument && ((shown && shown != m_pRoot) || !pageStarted))
        m_pDocument->BuildPageSkeleton(view, false);
}

void CPageTree::PutCaretIntoParagraph(CInputView* view, CElement* current)
{
    // In a paragraph the caret goes to the start of its first laid-out
    // element.
    if (current && current->GetTagCode() == TAG_P)
        if (CTreeNode* first = FirstDescendantWithFlags(current->GetTreeNode(), 2)) {
            view->SetCurrentElement(first->GetElement(), true);
            SetCaretAtEdge(first->GetElement(), 1);
        }
}

CTreeNode* CPageTree::ViewBodyNode(const CInputView* view) const
{
    CTreeNode* root = view ? view->GetDisplayedRoot() : nullptr;
    if (!root || root == m_pRoot)
        return nullptr;
    for (CTreeNode* n = root->GetFirstChild(); n; n = n->GetNextSibling())
        if (n->GetTagCode() == TAG_BODY)
            return n;
    return nullptr;
}

CElement* CPageTree::FindUndoBlock(CInputView* view, CElement* element)
{
    // Climb out of inline wrappers that hold a single laid-out element (or
    // none): the block around them is what typing changes.
    while (element && element->IsTagIn(kInlineTags)) {
        CTreeNode* node = element->GetTreeNode();
        if (node && FirstDescendantWithFlags(node, 10) != LastDescendantWithFlags(node, 10))
            break;
        element = element->GetParentElement();
    }
    if (element)
        return element;
    CTreeNode* body = ViewBodyNode(view);
    return body ? body->GetElement() : nullptr;
}

void CPageTree::FillUndoHeader(CInputView* view, UndoStep& step, bool snapshot) const
{
    if (!view)
        return;
    step.caretX = view->m_caret.m_caretX;
    step.caretY = view->m_caret.m_caretY;
    step.caretHeight = view->m_caret.m_caretHeight;
    CElement* current = view->GetCurrentElement();
    step.currentSerial = current ? current->GetSerial() : 0;
    if (!snapshot || !current || !step.snapshot || !current->GetTreeNode())
        return;
    CPageTree& tree = *step.snapshot;
    if (CTreeNode* clone = tree.FindNodeByCloneSource(tree.GetRoot(), current->GetTreeNode()))
        clone->GetElement()->SetCaret(current->GetCaretColumn(), current->GetCaretOffset(), current->GetCaretLine());
}

void CPageTree::AppendUndoStep(CInputView* view, UndoStep&& step, int list, int clear)
{
    if (list != kUndoListSelector) {
        view->GetRedoList()->push_back(std::move(step));
        return;
    }
    view->GetUndoList()->push_back(std::move(step));
    if (clear == 1)
        FreeUndoList(*view->GetRedoList());
}

void CPageTree::RecordBlockStep(CInputView* view, int serial, int list, int clear)
{
    CTreeNode* body = ViewBodyNode(view);
    CTreeNode* saved = body ? FindNodeBySerial(serial, body) : nullptr;
    CElement* top = body ? view->GetDisplayedRoot()->GetElement() : nullptr;
    if (!saved || !saved->GetElement() || !top)
        return;
    UndoStep step;
    step.kindWord = UNDO_KIND_BLOCK;
    step.savedSerial = serial;
    step.snapshot = MakeSubtreeSnapshot(*top, *saved->GetElement());
    if (!step.snapshot)
        return;
    FillUndoHeader(view, step, true);
    AppendUndoStep(view, std::move(step), list, clear);
}

void CPageTree::RecordPageStep(CInputView* view, int list, int clear)
{
    if (!view)
        return;
    EnsurePageSkeleton(view);
    CTreeNode* root = ViewRootNode(view);
    if (!root || !root->GetElement())
        return;
    UndoStep step;
    step.kindWord = UNDO_KIND_PAGE;
    step.snapshot = MakeSubtreeSnapshot(*root->GetElement(), *root->GetElement());
    if (!step.snapshot)
        return;
    FillUndoHeader(view, step, true);
    // Word 4 names the current element's clone, 0 when the page holds none.
    CElement* current = view->GetCurrentElement();
    const bool cloned = current && current->GetTreeNode() &&
                        step.snapshot->FindNodeByCloneSource(step.snapshot->GetRoot(), current->GetTreeNode());
    step.currentSerial = cloned ? current->GetSerial() : 0;
    AppendUndoStep(view, std::move(step), list, clear);
}

std::vector<UndoSelectionRecord> CPageTree::SnapshotSelection(CInputView* view)
{
    std::vector<UndoSelectionRecord> records;
    for (CElement* e = GetFirstSelected(view, false); e; e = GetNextSelected(view, false)) {
        UndoSelectionRecord r;
        r.serial = e->GetSerial();
        r.caretColumn = e->GetCaretColumn();
        r.caretOffset = e->GetCaretOffset();
        r.caretLine = e->GetCaretLine();
        r.range = e->Selection();
        records.push_back(r);
    }
    return records;
}

void CPageTree::FreeViewUndoLists(CInputView* view)
{
    if (!view)
        return;
    FreeUndoList(*view->GetUndoList());
    FreeUndoList(*view->GetRedoList());
}

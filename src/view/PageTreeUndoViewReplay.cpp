// Undo and Redo: the newest step of a list is replayed, its inverse goes to
// the other list, and a step with the merge bit continues with the one
// before it. Here the dispatch and the replays of deletions, insertions,
// the selection, attributes and formats; the subtree restores are in
// PageTreeUndoViewRestore.cpp.
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoJournal.h"
#include "model/UndoStep.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"

namespace {

// The list an inverse step goes to: the redo list when undoing
// (direction 1), the undo list (selector 2) when redoing.
int InverseList(int direction)
{
    return direction == 1 ? 1 : 2;
}

} // namespace

int CPageTree::Undo(CInputView* view, int passOn)
{
    return ReplayNewest(view, passOn, false);
}

int CPageTree::Redo(CInputView* view, int passOn)
{
    return ReplayNewest(view, passOn, true);
}

int CPageTree::ReplayNewest(CInputView* view, int passOn, bool redo)
{
    EndTypingRun(-1);
    const CAppHoldings* app = AppHoldings();
    UndoList* list = view ? (redo ? view->GetRedoList() : view->GetUndoList()) : nullptr;
    if (!app || !app->m_bUndoEnabled || !list || list->empty())
        return 0;
    if (redo && UsesJournal(view) && PageChangedSinceReplay()) {
        // The page changed since the undo: what was undone cannot come back
        // over it.
        FreeUndoList(*list);
        ReopenNewestJournal(view);
        return 0;
    }
    // The step leaves its list whatever its replay finds.
    UndoStep step = std::move(list->back());
    list->pop_back();
    const int direction = redo ? 2 : 1;
    const int inverse = InverseList(direction);

    bool redraw = true;
    switch (step.journal ? UNDO_KIND_JOURNAL : step.Kind()) {
    case UNDO_KIND_DELETION: {
        const std::vector<int> serials =
            step.snapshot ? MakeSubtreeSerialList(step.snapshot->GetRoot()) : std::vector<int>{};
        UndoDeletion(view, step);
        RecordInverseInsertionStep(view, serials, direction);
        break;
    }
    case UNDO_KIND_INSERTION:
        UndoInsertion(view, step, direction);
        break;
    case UNDO_KIND_SELECTION:
        UndoSelection(view, step, direction);
        redraw = false;
        break;
    case UNDO_KIND_ATTRIBUTES:
        UndoAttributes(view, step, direction);
        break;
    case UNDO_KIND_TEXT_FORMAT:
        UndoTextFormat(view, step, direction);
        break;
    case UNDO_KIND_ELEMENT_FORMAT:
        UndoElementFormat(view, step, direction);
        break;
    case UNDO_KIND_PAGE:
        RecordPageStep(view, inverse, 0);
        RestorePageFromSnapshot(view, std::move(step.snapshot), step.currentSerial);
        break;
    case UNDO_KIND_BLOCK:
        RecordBlockStep(view, step.savedSerial, inverse, 0);
        RestoreBlock(view, step);
        break;
    case UNDO_KIND_ELEMENT:
        RecordElementStep(view, step.currentSerial, inverse, 0);
        RestoreElement(view, step);
        break;
    case UNDO_KIND_JOURNAL:
        // A selection step that logged no change repaints the highlight only.
        redraw = step.Kind() != UNDO_KIND_SELECTION || !step.journal->Empty();
        ReplayJournalStep(view, step, direction);
        break;
    case UNDO_KIND_REMOVED_CHILDREN:
        RestoreMarkedChildren(view, step, direction);
        break;
    case UNDO_KIND_ADDED_CHILDREN:
        RemoveListedChildren(view, step, direction);
        break;
    default:
        redraw = false;
        break;
    }
    const bool logged = step.journal != nullptr;
    FreeUndoStep(step);

    // The last step of a chain lays the page out again and repaints it (a
    // logged step marked what it changed itself).
    const bool redrew = redraw && !step.Merges();
    if (redrew && !logged) {
        if (CTreeNode* body = ViewBodyNode(view))
            InvalidateSubtree(body, true);
        view->InvalidateElement(nullptr, true, false, true);
    }
    if (!redo || redrew) {
        // A single selected object shows without the caret.
        CElement* current = view->GetCurrentElement();
        const bool objectOnly = current && GetFirstSelected(view, false) && !GetNextSelected(view, false) &&
                                !current->IsTextRun() && current->GetTagCode() != TAG_LISTING;
        view->UpdateCaret(objectOnly ? CInputView::CARET_HIDE : CInputView::CARET_RECREATE,
                          view->m_caret.m_caretHeight);
    }
    if (step.Merges()) {
        m_nUndoMerge = kUndoMergeBit;
        ReplayNewest(view, redrew ? 0 : passOn, redo);
        m_nUndoMerge = 0;
    }
    return 1;
}

void CPageTree::RestoreSelection(CInputView* view, const std::vector<UndoSelectionRecord>& records, bool paint)
{
    CTreeNode* root = ViewRootNode(view);
    if (!root)
        return;
    // The painted state (the saved marks) stays, so that a repaint of the
    // highlight finds what changed.
    ClearSelectionFlags(root, false);
    view->m_caret.m_pFirstSelected = nullptr;
    view->m_caret.m_bFirstSelectedValid = false;
    for (const UndoSelectionRecord& r : records) {
        CTreeNode* node = FindNodeBySerial(r.serial, root);
        CElement* e = node ? node->GetElement() : nullptr;
        if (!e)
            continue;
        e->SetSelected(true);
        e->SetCaret(r.caretColumn, r.caretOffset, r.caretLine);
        e->Selection() = r.range;
    }
    if (paint)
        PaintSelectionChanges(nullptr, view, root);
}

void CPageTree::RestoreCaret(CInputView* view, const UndoStep& step)
{
    view->m_caret.m_caretX = step.caretX;
    view->m_caret.m_caretY = step.caretY;
    view->m_caret.m_caretHeight = step.caretHeight;
    CTreeNode* root = ViewRootNode(view);
    CTreeNode* node = step.currentSerial != 0 && root ? FindNodeBySerial(step.currentSerial, root) : nullptr;
    view->SetCurrentElement(node ? node->GetElement() : nullptr, true);
}

void CPageTree::MakeSerialCurrent(CInputView* view, int serial, CTreeNode* node, CElement* fallback)
{
    CTreeNode* body = ViewBodyNode(view);
    CTreeNode* found = serial != 0 && node ? FindNodeBySerial(serial, node) : nullptr;
    if (!found && serial != 0 && body)
        found = FindNodeBySerial(serial, body);
    if (CElement* e = found ? found->GetElement() : fallback)
        view->SetCurrentElement(e, true);
}

void CPageTree::UndoDeletion(CInputView* view, UndoStep& step)
{
    if (step.snapshot) {
        ReinsertSnapshotNodes(*step.snapshot);
        step.snapshot.reset();
    }
    RestoreSelection(view, step.selection, false);
    RestoreCaret(view, step);
}

void CPageTree::RecordInverseInsertionStep(CInputView* view, const std::vector<int>& serials, int direction)
{
    UndoStep step;
    step.kindWord = UNDO_KIND_INSERTION | m_nUndoMerge;
    FillUndoHeader(view, step, false);
    step.selection = SnapshotSelection(view);
    step.serials = serials;
    AppendUndoStep(view, std::move(step), InverseList(direction), 0);
}

void CPageTree::UndoInsertion(CInputView* view, UndoStep& step, int direction)
{
    if (step.serials.empty())
        return;
    CTreeNode* page = ViewRootNode(view);
    // Childless copies of the inserted elements that still exist, with
    // their places, make the inverse deletion step.
    std::unique_ptr<CPageTree> copies;
    for (int serial : step.serials) {
        CTreeNode* node = page ? FindNodeBySerial(serial, page) : nullptr;
        if (!node || !node->GetElement())
            continue;
        std::unique_ptr<CElement> copy = CopyForUndo(*node->GetElement());
        if (!copy)
            continue;
        CTreeNode* made = nullptr;
        if (!copies) {
            copies = std::make_unique<CPageTree>(nullptr, std::move(copy));
            made = copies->GetRoot();
        } else {
            made = copies->AppendChild(copies->GetRoot(), std::move(copy));
        }
        if (!made)
            continue;
        const CTreeNode* parent = node->GetParent();
        const CTreeNode* prev = node->GetPrevSibling();
        made->SetSavedParentSerial(parent && parent->GetElement() ? parent->GetElement()->GetSerial() : 0);
        made->SetSavedPrevSerial(prev && prev->GetElement() ? prev->GetElement()->GetSerial() : 0);
    }
    const std::vector<UndoSelectionRecord> selection = step.selection;
    if (copies) {
        UndoStep inverse;
        inverse.kindWord = UNDO_KIND_DELETION | m_nUndoMerge;
        FillUndoHeader(view, inverse, false);
        inverse.currentSerial = step.currentSerial;
        inverse.selection = std::move(step.selection);
        inverse.snapshot = std::move(copies);
        AppendUndoStep(view, std::move(inverse), InverseList(direction), 0);
    }
    // The inserted elements go; what they held stays in their place. No
    // paragraph is joined into the one before it: the page must come back
    // exactly as it was before the insertion.
    for (int serial : step.serials)
        if (CTreeNode* node = page ? FindNodeBySerial(serial, page) : nullptr)
            UnwrapNode(node, -1, view);
    step.serials.clear();
    RestoreSelection(view, selection, false);
    RestoreCaret(view, step);
}

void CPageTree::UndoSelection(CInputView* view, UndoStep& step, int direction)
{
    RecordSelectionStep(view, InverseList(direction));
    RestoreSelection(view, step.selection, true);
    RestoreCaret(view, step);
}

void CPageTree::UndoAttributes(CInputView* view, UndoStep& step, int direction)
{
    RecordAttributeStep(view, InverseList(direction), 0);
    if (step.snapshot) {
        CopyBackSnapshotElements(*step.snapshot);
        // Nothing reads the copies once their fields are back.
        step.snapshot.reset();
    }
    RestoreSelection(view, step.selection, false);
    RestoreCaret(view, step);
}

void CPageTree::RecordInverseFormatStep(CInputView* view, const UndoStep& step, int direction)
{
    UndoStep inverse;
    inverse.kindWord = UNDO_KIND_TEXT_FORMAT | m_nUndoMerge;
    FillUndoHeader(view, inverse, false);
    CTreeNode* page = ViewRootNode(view);
    for (const UndoStateRecord& r : step.stateRecords) {
        UndoStateRecord& now = inverse.stateRecords.emplace_back();
        now.serial = r.serial;
        CTreeNode* node = page ? FindNodeBySerial(r.serial, page) : nullptr;
        if (node && node->GetElement())
            node->GetElement()->MakeStateRecord(now.change);
    }
    AppendUndoStep(view, std::move(inverse), InverseList(direction), 0);
}

void CPageTree::UndoTextFormat(CInputView* view, UndoStep& step, int direction)
{
    if (step.stateRecords.empty())
        return;
    RecordInverseFormatStep(view, step, direction);
    CTreeNode* page = ViewRootNode(view);
    for (const UndoStateRecord& r : step.stateRecords) {
        CTreeNode* node = page ? FindNodeBySerial(r.serial, page) : nullptr;
        if (CElement* e = node ? node->GetElement() : nullptr)
            ApplyUndoStateRecord(e, r);
    }
    RestoreCaret(view, step);
    step.stateRecords.clear();
}

void CPageTree::UndoElementFormat(CInputView* view, UndoStep& step, int direction)
{
    CTreeNode* page = ViewRootNode(view);
    CTreeNode* node = !step.stateRecords.empty() && page ? FindNodeBySerial(step.stateRecords[0].serial, page)
                                                          : nullptr;
    CElement* e = node ? node->GetElement() : nullptr;
    if (!e)
        return;
    RecordElementFormatStep(view, e, InverseList(direction), 0);
    ApplyUndoStateRecord(e, step.stateRecords[0]);
    e->SetCaret(step.caretPosition[0], step.caretPosition[1], step.caretPosition[2]);
    RestoreCaret(view, step);
    step.stateRecords.clear();
}

void CPageTree::ApplyUndoStateRecord(CElement* e, const UndoStateRecord& record)
{
    // A state record flags only its text: the format is put back whole.
    e->ApplyStateRecord(record.change, true);
    e->Format() = record.change.format;
    SyncFormatElements(e, false);
}

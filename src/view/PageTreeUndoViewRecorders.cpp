// The undo recorders of deletions, insertions, attributes, formats, the
// selection, single elements and marked children: what each saves of the
// view's page before (or, for insertions, after) the change.
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/UndoStep.h"
#include "view/InputView.h"

// Builds a loose tree of copies: the first selected element becomes the root, and
// CopySelectedElementsInto adds the others from a walk over the page. Returns null when nothing is
// selected, and the caller then records no step. UndoInsertion builds its inverse deletion
// snapshot with the first copy as root too, so both must keep the same shape.
std::unique_ptr<CPageTree> CPageTree::MakeSelectionCopies(CInputView* view)
{
    CElement* first = GetFirstSelected(view, false);
    CTreeNode* page = ViewRootNode(view);
    if (!first || !page || !first->GetTreeNode())
        return nullptr;
    auto tree = std::make_unique<CPageTree>(nullptr, CopyForUndo(*first));
    CTreeNode* root = tree->GetRoot();
    if (!root)
        return nullptr;
    CTreeNode* node = first->GetTreeNode();
    const CTreeNode* parent = node->GetParent();
    const CTreeNode* prev = node->GetPrevSibling();
    // The copy stands outside the page, so its place is kept as the serials of the live parent and
    // previous sibling, 0 for none. A first child of element 12 saves 12 and 0.
    root->SetSavedParentSerial(parent && parent->GetElement() ? parent->GetElement()->GetSerial() : 0);
    root->SetSavedPrevSerial(prev && prev->GetElement() ? prev->GetElement()->GetSerial() : 0);
    // The first element is already the root copy, so it is marked visited before the walk could
    // copy it again.
    ClearVisitedMarks(page);
    first->SetVisited(true);
    CopySelectedElementsInto(tree.get(), root, page);
    return tree;
}

void CPageTree::RecordSelectionCopiesStep(CInputView* view, int kind, int list, int clear)
{
    if (!view)
        return;
    UndoStep step;
    step.snapshot = MakeSelectionCopies(view);
    if (!step.snapshot)
        return;
    // ReplayNewest sets m_nUndoMerge while it works through a chain, so that the inverse steps
    // chain too. Undoing B, which merges with A before it, records B's inverse plain and then A's
    // with the bit; a redo takes A's inverse first and goes on to B's.
    step.kindWord = kind | m_nUndoMerge;
    FillUndoHeader(view, step, false);
    step.selection = SnapshotSelection(view);
    AppendUndoStep(view, std::move(step), list, clear);
}

void CPageTree::RecordDeletionStep(CInputView* view, int list, int clear)
{
    RecordSelectionCopiesStep(view, UNDO_KIND_DELETION, list, clear);
}

void CPageTree::RecordAttributeStep(CInputView* view, int list, int clear)
{
    RecordSelectionCopiesStep(view, UNDO_KIND_ATTRIBUTES, list, clear);
}

// Must run once the elements are in the page: it keeps no copies, just the serials by which
// UndoInsertion finds and unwraps them.
void CPageTree::RecordInsertionStep(CInputView* view, CTreeNode* node, bool withoutSelf, int list, int clear)
{
    if (!view || !node)
        return;
    UndoStep step;
    step.kindWord = UNDO_KIND_INSERTION | m_nUndoMerge;
    FillUndoHeader(view, step, false);
    step.selection = SnapshotSelection(view);
    step.serials = MakeSubtreeSerialList(node);
    // The list begins with node's own serial. Without it an undo leaves node in place and unwraps
    // what was inserted below it: of 7, 8, 9 it takes out 8 and 9.
    if (withoutSelf)
        step.serials.erase(step.serials.begin());
    AppendUndoStep(view, std::move(step), list, clear);
}

void CPageTree::RecordSelectionStep(CInputView* view, int list)
{
    if (!view)
        return;
    UndoStep step;
    step.kindWord = UNDO_KIND_SELECTION | m_nUndoMerge;
    FillUndoHeader(view, step, false);
    step.selection = SnapshotSelection(view);
    AppendUndoStep(view, std::move(step), list, 0);
}

std::vector<UndoStateRecord> CPageTree::MakeSelectedTextStateRecords(CInputView* view)
{
    std::vector<UndoStateRecord> records;
    std::string text;
    for (CElement* run = GetFirstSelectedText(view, text); run; run = FindSelectedText(view, text)) {
        UndoStateRecord& r = records.emplace_back();
        r.serial = run->GetSerial();
        run->MakeStateRecord(r.change);
    }
    return records;
}

std::vector<UndoStateRecord> CPageTree::MakeSelectedStateRecords(CInputView* view)
{
    std::vector<UndoStateRecord> records;
    for (CElement* e = GetFirstSelected(view, false); e; e = GetNextSelected(view, false)) {
        UndoStateRecord& r = records.emplace_back();
        r.serial = e->GetSerial();
        e->MakeStateRecord(r.change);
    }
    return records;
}

void CPageTree::RecordTextFormatStep(CInputView* view, int list, int clear)
{
    std::string text;
    // This probe keeps a step without records off the list; MakeSelectedTextStateRecords starts
    // the walk again from the first run.
    if (!view || !GetFirstSelectedText(view, text))
        return;
    UndoStep step;
    step.kindWord = UNDO_KIND_TEXT_FORMAT | m_nUndoMerge;
    FillUndoHeader(view, step, false);
    step.stateRecords = MakeSelectedTextStateRecords(view);
    AppendUndoStep(view, std::move(step), list, clear);
}

void CPageTree::RecordElementFormatStep(CInputView* view, CElement* element, int list, int clear)
{
    if (!view || !element)
        return;
    UndoStep step;
    step.kindWord = UNDO_KIND_ELEMENT_FORMAT | m_nUndoMerge;
    FillUndoHeader(view, step, false);
    UndoStateRecord& r = step.stateRecords.emplace_back();
    r.serial = element->GetSerial();
    element->MakeStateRecord(r.change);
    // UndoElementFormat hands these to SetCaret by index, so the order column, offset, line must
    // match there.
    step.caretPosition[0] = element->GetCaretColumn();
    step.caretPosition[1] = element->GetCaretOffset();
    step.caretPosition[2] = element->GetCaretLine();
    AppendUndoStep(view, std::move(step), list, clear);
}

void CPageTree::RecordElementStep(CInputView* view, int serial, int list, int clear)
{
    CTreeNode* body = ViewBodyNode(view);
    CTreeNode* saved = body ? FindNodeBySerial(serial, body) : nullptr;
    if (!saved || !saved->GetElement())
        return;
    UndoStep step;
    step.kindWord = UNDO_KIND_ELEMENT;
    step.snapshot = MakeSubtreeSnapshot(*view->GetDisplayedRoot()->GetElement(), *saved->GetElement());
    if (!step.snapshot)
        return;
    // Only the saved element's own clone takes the caret position.
    FillUndoHeader(view, step, view->GetCurrentElement() == saved->GetElement());
    // Set after FillUndoHeader so that the header cannot replace it: ReplayNewest records the
    // inverse for this serial, and RestoreElement makes its element current.
    step.currentSerial = serial;
    AppendUndoStep(view, std::move(step), list, clear);
}

// The caller marks the children first with mark word 1; a null anchorNode means the body, and
// without a marked direct child nothing is recorded. Both kinds read the live tree, so removed
// children are recorded before they go and added ones after they arrive.
void CPageTree::RecordChildrenStep(CInputView* view, CTreeNode* anchorNode, bool withSubtrees, int list,
                                   int clear)
{
    CTreeNode* body = ViewBodyNode(view);
    CTreeNode* anchor = anchorNode ? anchorNode : body;
    if (!body || !anchor || !anchor->GetElement())
        return;
    CTreeNode* marked = anchor->GetFirstChild();
    while (marked && !(marked->GetElement() && marked->GetElement()->GetMarkWord() == 1))
        marked = marked->GetNextSibling();
    if (!marked)
        return;
    const CElement* top = view->GetDisplayedRoot()->GetElement();
    std::unique_ptr<CElement> rootCopy = top ? CopyForUndo(*top) : nullptr;
    std::unique_ptr<CElement> anchorCopy = CopyForUndo(*anchor->GetElement());
    if (!rootCopy || !anchorCopy)
        return;
    anchorCopy->SetCloneSource(anchor->GetElement());
    UndoStep step;
    // The conditional binds more loosely than |, so only the added kind carries the merge bit, and
    // its replay goes on to the step before it.
    step.kindWord = withSubtrees ? UNDO_KIND_REMOVED_CHILDREN : UNDO_KIND_ADDED_CHILDREN | kUndoMergeBit;
    step.savedSerial = anchor->GetElement()->GetSerial();
    CTreeNode* prev = marked->GetPrevSibling();
    // With children 5, 6, 7, 8 and 6 and 7 marked, this saves 5, the sibling RestoreMarkedChildren
    // puts them back after; -1 means the first marked child had none before it.
    step.prevChildSerial = prev && prev->GetElement() ? prev->GetElement()->GetSerial() : -1;
    step.snapshot = std::make_unique<CPageTree>(nullptr, std::move(rootCopy));
    CTreeNode* under = step.snapshot->AppendChild(step.snapshot->GetRoot(), std::move(anchorCopy));
    // Removed children are cloned whole because the replay moves these very nodes into the page;
    // for added ones the replay reads no more than their serials.
    if (withSubtrees)
        CloneMarkedChildrenInto(anchor->GetElement(), step.snapshot.get(), under);
    else
        CopyMarkedChildrenInto(anchor->GetElement(), step.snapshot.get(), under);
    FillUndoHeader(view, step, true);
    AppendUndoStep(view, std::move(step), list, clear);
}

void CPageTree::RecordMarkedChildrenStep(CInputView* view, CTreeNode* anchorNode, int list, int clear)
{
    RecordChildrenStep(view, anchorNode, true, list, clear);
}

void CPageTree::RecordMarkedChildrenListStep(CInputView* view, CTreeNode* anchorNode, int list, int clear)
{
    RecordChildrenStep(view, anchorNode, false, list, clear);
}

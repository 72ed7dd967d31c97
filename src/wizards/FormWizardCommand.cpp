/*
 * Wraps a run of the form wizard in one undo step. The start notes the page's state in a
 * FormWizardStart, records the step and deletes a selection; the caller hands that record to
 * either the finish or the cancel, which use it to fold later steps and, on cancel, to restore the
 * modified mark.
 */
#include "wizards/FormWizardCommand.h"

#include <memory>

#include "commands/PageCommands.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "wizards/FormWizardForm.h"

namespace {

size_t UndoStepCount(CCommandTarget& target)
{
    UndoList* list = target.View().GetUndoList();
    return list ? list->size() : 0;
}

// Drops the steps recorded after the command's own, so that one Undo
// takes back the whole run.
void FoldInnerSteps(CCommandTarget& target, const FormWizardStart& start)
{
    if (!start.recorded)
        return;
    // Keeps the earlier steps and the command's own: with undoSteps at 3, a list of 6 loses two
    // and ends at 4.
    for (size_t steps = UndoStepCount(target); steps > start.undoSteps + 1; --steps)
        target.DiscardNewestUndo();
}

} // namespace

FormWizardStart BeginFormWizard(CCommandTarget& target)
{
    FormWizardStart start;
    CRazoruDoc* doc = target.Document();
    CInputView& view = target.View();
    // Read before anything below touches the page, because a cancel relies on it.
    start.wasModified = doc && doc->IsModified();
    if (doc && !target.BodyElement() && doc->BuildPageSkeleton(&view, false)) {
        if (CElement* body = target.BodyElement())
            view.SetCurrentElement(body, true);
    }
    if (!target.CurrentElement())
        if (CElement* body = target.BodyElement())
            view.SetCurrentElement(body, true);
    // Counted right before recording, so the command's own step is number undoSteps + 1. The
    // selection is deleted after it, and undo can bring that back.
    start.undoSteps = UndoStepCount(target);
    start.recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    if (CElement* current = target.CurrentElement(); current && current->IsSelected())
        view.Deletion().DeleteSelection(false);
    return start;
}

void FinishFormWizard(CCommandTarget& target, const FormWizardStart& start, CFormWizardForm& form)
{
    FoldInnerSteps(target, start);
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    CElement* formElement = form.Form();
    CTreeNode* formNode = formElement ? formElement->GetTreeNode() : nullptr;
    if (!doc || !tree || !formNode)
        return;
    CInputView& view = target.View();
    // Noted before the paragraph is appended; afterwards the form's last child would be the
    // paragraph itself.
    CTreeNode* last = formNode->GetLastChild();
    CElement* current = last ? last->GetElement() : formElement;
    view.SetCurrentElement(current, true);
    // The P is appended as the last child, then all the children before it move inside: a form
    // with A, B and C ends as one P holding A, B and C. Without a previous sibling there is
    // nothing to gather.
    if (std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_P)) {
        CElement* paragraph = made.get();
        if (CTreeNode* pNode = doc->AppendChild(formElement, std::move(made));
            pNode && pNode->GetPrevSibling())
            tree->MoveNodes(pNode, formNode->GetFirstChild(), pNode->GetPrevSibling(), nullptr, false);
        paragraph->NoteChange();
    }
    CPageTree::SetCaretAtEdge(current, 2);
    view.m_caret.m_caretResolvePending = true;
    tree->RemoveNestedForms(current->GetTreeNode(), &view);
    target.SetModified(true);
    view.m_pass.m_needsLayout = true;
    target.InvalidateElement(nullptr, true, true, false);
    view.RequestInventoryRefresh();
}

void CancelFormWizard(CCommandTarget& target, const FormWizardStart& start, CFormWizardForm& form)
{
    CInputView& view = target.View();
    if (start.recorded) {
        // Folding comes first so that the single undo below takes back the whole run.
        FoldInnerSteps(target, start);
        OnEditUndo(target);
    } else if (CElement* formElement = form.Form();
               formElement && formElement->GetTreeNode() && target.Tree()) {
        // Without undo (switched off) the wizard's form is taken out by hand.
        view.SetCurrentElement(target.BodyElement(), false);
        // The current element was moved to the body first, so the view does not keep one that is
        // about to be deleted.
        target.Tree()->DeleteNode(formElement->GetTreeNode(), &view);
        target.InvalidateElement(nullptr, true, true, false);
    }
    // A page that was already modified keeps its mark; otherwise it is cleared on both the target
    // and the document.
    if (!start.wasModified) {
        target.SetModified(false);
        if (CRazoruDoc* doc = target.Document())
            doc->SetModified(false);
    }
    view.RequestInventoryRefresh();
}

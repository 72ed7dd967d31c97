/*
 * Turns the caret into a spot in the page tree and links a new element there. CaretInsertionHost
 * picks the reference element and a first place, SplitRunAtCaret refines that place for text, and
 * LinkAtPlace carries it out.
 */
#include "commands/CaretPlace.h"

#include "elements/ElementClass.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "view/ViewDeletion.h"

void SplitRunAtCaret(CPageTree& tree, CElement* current, CaretPlace& place)
{
    if (!current || !current->IsTextRun())
        return;
    // For the text "abcd", offset 4 leaves place alone, 0 gives Before, and 2 splits the run.
    const int offset = current->GetCaretOffset();
    if (offset >= static_cast<int>(current->GetText().size()))
        return;
    if (offset <= 0) {
        place = CaretPlace::Before;
        return;
    }
    const size_t length = current->GetText().size();
    tree.SplitTextAtSelection(current->GetTreeNode(), true);
    // Shorter text shows that the split took place; otherwise place stays as the caller set it.
    if (current->GetText().size() < length)
        place = CaretPlace::After;
}

CElement* CaretInsertionHost(CCommandTarget& target, CaretPlace& place)
{
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    if (!doc)
        return nullptr;
    CElement* current = target.CurrentElement();
    if (!current) {
        if (!doc->BuildPageSkeleton(&view, false))
            return nullptr;
    } else if (current->IsSelected()) {
        view.Deletion().DeleteSelection(false);
        // Deleting can remove the element held so far, so the caret's element is asked for again.
        current = target.CurrentElement();
    }
    if (current && current->GetTreeNode()) {
        place = current->GetCaretOffset() != 0 ? CaretPlace::After : CaretPlace::Before;
        return current;
    }
    // Reached also after a new skeleton was built, as current is still null then.
    place = CaretPlace::Into;
    return view.GetPaneBodyElement();
}

CTreeNode* LinkAtPlace(CRazoruDoc& doc, CElement* reference, CaretPlace place,
                       std::unique_ptr<CElement> element)
{
    switch (place) {
    case CaretPlace::Into:
        return doc.AppendChild(reference, std::move(element));
    case CaretPlace::Before:
        return doc.InsertBefore(reference, std::move(element));
    case CaretPlace::After:
        return doc.InsertAfter(reference, std::move(element));
    }
    return nullptr;
}

// The view's deletion: Backspace and Delete without a selection
// (ViewDeletion.cpp, the joins at an element's end in ViewDeletionJoin.cpp,
// the block cases in ViewDeletionBlocks.cpp) and the deletion of the
// selection (ViewDeletionSelection.cpp). The view owns one; callers reach
// it through CInputView::Deletion().
#pragma once

#include "util/Geometry.h"

class CElement;
class CInputView;

class CViewDeletion {
public:
    explicit CViewDeletion(CInputView& view) : m_view(view) {}
    CViewDeletion(const CViewDeletion&) = delete;
    CViewDeletion& operator=(const CViewDeletion&) = delete;

    void DeleteBackward(int* removedBreak);
    void DeleteForward(int* removedBreak, int* adjust);
    // Deletes everything selected; returns the gap run left in the page.
    CElement* DeleteSelection(bool recordUndo);
    // Deletes the selection as one undo step and shows the page again
    // (Edit > Delete in page mode, and Delete or Backspace on a selection).
    void EraseSelection();

private:
    // The parts of DeleteForward (ViewDeletion.cpp, ViewDeletionJoin.cpp,
    // ViewDeletionBlocks.cpp).
    bool DeleteLeadingPreBreak(CElement* run);
    bool DeleteTrailingPreBreak(CElement* run, int* removedBreak);
    void DeleteAfterPlaceholder(CElement* placeholder);
    void DeleteListParagraph(CElement* paragraph, int adjust);
    void DeleteBreakOrEmptyParagraph(CElement* element, int adjust);
    // Removes one character of the current run at its caret column plus
    // adjust; false when the run is left empty.
    bool DeleteCharInRun(CElement* run, int adjust);
    void DeleteZeroWidthElement(CElement* element);
    void DeleteObjectAtCaret(CElement* object);
    void JoinWithNextStop(CElement* element);
    void JoinUnmergedBlocks(CElement* element, CElement* next);
    void FinishDeletion();
    // The parts of DeleteSelection (ViewDeletionSelection.cpp).
    CElement* PlaceCaretAfterSelectionDelete(CElement* target, CElement* gap, CPoint caretPoint);
    void DeleteSelectedElements(CElement*& target, CElement*& firstBlock, CElement*& lastBlock,
                                bool& appletDeleted);

    CInputView& m_view;
};

// Changing the character format of the selected text runs, as one undo
// step of the page.
#include <string>
#include <vector>

#include "model/Element.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/Utf8.h"
#include "view/InputView.h"

void CInputView::ApplyTextFormatChange(const TextFormatChange* change)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || !change || m_screen.m_viewMode == VIEWMODE_SOURCE)
        return;
    std::string text;
    if (!tree->GetFirstSelectedText(this, text))
        return;
    tree->RecordPageStep(this, 2, 1);
    tree->InvalidateSelectionCache(this);
    m_commandMemory.m_bRedoAllowed = false;
    const TextFormatChange record = *change;
    CElement* last = nullptr;
    std::vector<CElement*> runs;
    for (CElement* run = tree->GetFirstSelectedText(this, text); run;
         run = tree->FindSelectedText(this, text))
        runs.push_back(run);
    for (CElement* run : runs) {
        const int oldSize = run->Format().size;
        run->ApplyStateRecord(record, false);
        run->MarkEditedInside();
        // The size is wrapped below, one BIG (or SMALL) per step; the
        // synchronisation reconciles it only for a one-character run, and
        // then the wrapping is already done.
        tree->SyncFormatElements(run, false);
        if (record.apply[TFC_SIZE] && Utf8CharCount(run->GetText()) != 1) {
            const int steps = record.format.size - oldSize;
            for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
                tree->WrapNode(CreateElementOfTag(m_pDocument, steps > 0 ? TAG_BIG : TAG_SMALL),
                               run->GetTreeNode());
        }
        run->Format().fontSlot = -1;
        last = run;
    }
    if (last) {
        SetCurrentElement(last, true);
        SetModified(true);
        InvalidateElement(last, true, false, false);
    }
}

// Text Color: the palette chooses a colour for the selected text (split off
// into runs of its own), or, with nothing selected, for the text typed
// next.
#include "commands/ColorPalette.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/DialogCore.h"
#include "view/InputView.h"

void CInputView::OnTextColor()
{
    if (!m_pDocument)
        return;
    CColorPaletteDlg palette;
    palette.SelectColor(m_pDocument->GetTextColor());
    if (palette.DoModal() != IDOK)
        return;
    const COLORREF colour = palette.GetChosenColor();

    CPageTree* tree = m_pDocument->GetPageTree();
    std::string text;
    CElement* first = tree ? tree->GetFirstSelectedText(this, text) : nullptr;
    if (!first) {
        // Only what is typed next takes the colour.
        m_charFormat.textColor = colour;
        m_charFormat.defaultTextColor = false;
        m_pDocument->SetTextColor(colour);
        return;
    }
    if (tree->FindSelectedText(this, text)) {
        tree->RecordUndo(this, UNDO_ACTION_PAGE, nullptr, 1);
    } else {
        CTreeNode* paragraph = tree->FindAncestorByTag(first->GetTreeNode(), TAG_P);
        tree->RecordUndo(this, UNDO_ACTION_BLOCK,
                         paragraph ? paragraph->GetElement() : first->GetParentElement(), 1);
    }
    tree->InvalidateSelectionCache(this);
    std::vector<CElement*> runs;
    for (CElement* run = tree->GetFirstSelectedText(this, text); run; run = tree->FindSelectedText(this, text))
        runs.push_back(run);
    CElement* firstRun = nullptr;
    CElement* last = nullptr;
    for (CElement* run : runs) {
        tree->SplitTextAtSelection(run->GetTreeNode(), false);
        run->Format().textColor = colour;
        run->Format().defaultTextColor = false;
        run->MarkEditedInside();
        tree->SyncFormatElements(run, false);
        run->Format().fontSlot = -1;
        run->SetWidthsValid(false);
        if (!firstRun)
            firstRun = run;
        last = run;
    }
    if (!last)
        return;
    SetCurrentElement(last, true);
    CPageTree::SetCaretAtEdge(GetCurrentElement(), 2);
    SetModified(true);
    InvalidateElement(firstRun, false, false, false);
}

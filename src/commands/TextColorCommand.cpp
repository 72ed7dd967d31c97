// Text Color: the palette chooses a colour for the selected text (split off
// into runs of its own), or, with nothing selected, for the text typed
// next.
#include "commands/PageCommands.h"
#include "commands/ColorPalette.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/DialogCore.h"
#include "view/InputView.h"

void OnTextColor(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (!target.Document())
        return;
    CColorPaletteDlg palette;
    palette.SelectColor(target.Document()->GetTextColor());
    if (palette.DoModal() != IDOK)
        return;
    const COLORREF colour = palette.GetChosenColor();

    CPageTree* tree = target.Tree();
    std::string text;
    CElement* first = tree ? tree->GetFirstSelectedText(&view, text) : nullptr;
    if (!first) {
        // Only what is typed next takes the colour.
        view.CharFormat().textColor = colour;
        view.CharFormat().defaultTextColor = false;
        target.Document()->SetTextColor(colour);
        return;
    }
    // A second hit means that several runs are selected, and the undo step then covers the page. A
    // single run needs only its paragraph, or its parent element when no P encloses it.
    if (tree->FindSelectedText(&view, text)) {
        target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    } else {
        CTreeNode* paragraph = tree->FindAncestorByTag(first->GetTreeNode(), TAG_P);
        target.RecordUndo(UNDO_ACTION_BLOCK,
                         paragraph ? paragraph->GetElement() : first->GetParentElement());
    }
    // The test above has already stepped past the first run, so the walk is reset before it starts
    // over.
    tree->InvalidateSelectionCache(&view);
    // Gathered in full before the loop below, since splitting runs changes the tree that the walk
    // goes through.
    std::vector<CElement*> runs;
    for (CElement* run = tree->GetFirstSelectedText(&view, text); run; run = tree->FindSelectedText(&view, text))
        runs.push_back(run);
    CElement* firstRun = nullptr;
    CElement* last = nullptr;
    for (CElement* run : runs) {
        // Splitting comes first, so that the colour reaches only the selected part of a run that
        // is partly selected.
        tree->SplitTextAtSelection(run->GetTreeNode(), false);
        run->Format().textColor = colour;
        run->Format().defaultTextColor = false;
        run->MarkEditedInside();
        tree->SyncFormatElements(run, false);
        // The font slot and widths belong to the format before the change, so both are dropped.
        run->Format().fontSlot = -1;
        run->SetWidthsValid(false);
        if (!firstRun)
            firstRun = run;
        last = run;
    }
    if (!last)
        return;
    // The caret ends at the last run, while the redraw starts from the first.
    view.SetCurrentElement(last, true);
    CPageTree::SetCaretAtEdge(target.CurrentElement(), 2);
    target.SetModified(true);
    target.InvalidateElement(firstRun, false, false, false);
}

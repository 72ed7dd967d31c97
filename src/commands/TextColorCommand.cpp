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

namespace {

// The palette popup as a dialog of its own template, for a palette core
// that does not run modally itself: a cell's press chooses it and closes
// the popup with OK.
class CPaletteDialog : public CDialogCore {
public:
    explicit CPaletteDialog(CColorPaletteDlg& palette) : m_palette(palette) {}
    int GetTemplateId() const override { return CColorPaletteDlg::IDD; }
    int OnCommand(int id) override { return m_palette.OnColorCell(id) ? IDOK : CDialogCore::OnCommand(id); }

private:
    CColorPaletteDlg& m_palette;
};

// Runs the palette popup modally; its answer.
template <typename Palette>
int RunPalette(Palette& palette)
{
    if constexpr (requires { palette.DoModal(); }) {
        return palette.DoModal();
    } else {
        CPaletteDialog dialog(palette);
        return dialog.DoModal();
    }
}

} // namespace

void CInputView::OnTextColor()
{
    if (!m_pDocument)
        return;
    CColorPaletteDlg palette;
    palette.SelectColor(m_pDocument->GetTextColor());
    if (RunPalette(palette) != IDOK)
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

// Small commands of the page view: Object Properties, the table and
// marquee inserts, the picture flips and the bold mark of the first
// selected run.
#include "commands/PageCommands.h"
#include "commands/PropertyOpeners.h"
#include "commands/TablePropertiesDlg.h"
#include "commands/SourceEditor.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "platform/PictureCache.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/Picture.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// Typed only in source mode, as a fixed table of two rows with two cells each; in page mode
// OnInsertTable asks a dialog instead.
constexpr char kTableSnippet[] = "<TABLE BORDER=\"1\"><TR><TD></TD><TD></TD></TR><TR><TD></TD><TD></TD></TR></TABLE>";
constexpr char kMarqueeSnippet[] = "<MARQUEE></MARQUEE>";

// Gives an image a picture of its own when its picture is held by the
// picture cache (and so shared by every image of that file).
void MakePictureOwn(CImageElement& image)
{
    CAppHoldings* holdings = AppHoldings();
    CPictureCache* cache = holdings ? holdings->GetPictureCache() : nullptr;
    // An image without a picture, or one whose picture the cache has no entry for, needs no copy:
    // changing that picture touches no other image of the file.
    if (!image.m_pPicture || !cache || !cache->FindEntry(image.m_pPicture))
        return;
    // The copy is made before the release, because it is read from the shared picture. The image
    // takes the new pointer last, so it never points at a picture it has already given back.
    if (CPicture* copy = holdings->CopyElementPicture(*image.m_pPicture)) {
        holdings->ReleasePicture(image.m_pPicture);
        image.m_pPicture = copy;
    }
}

} // namespace

static void FlipImages(CCommandTarget& target, bool horizontal);

void OnObjectProperties(CCommandTarget& target)
{
    if (CElement* current = target.CurrentElement())
        ShowProperties(target, current, 0, 0, 0);
    else
        GetPromptService().MessageBox(LoadStringOr(IDS_NO_COMPONENT_SELECTED, "No component is selected."),
                                      PromptButtons::OK);
}

CommandUi OnUpdateObjectProperties(CCommandTarget& target)
{
    CInputView& view = target.View();
    // This test comes first, so while a key repeat is pending the command's state is left as it
    // was and neither the current element nor its properties are looked up.
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    CElement* current = target.CurrentElement();
    // The null test on current has to stand before IsSelected. An element that is merely current
    // is not enough: it must be selected too, whereas OnObjectProperties itself asks only for a
    // current element.
    const bool enable = !target.InPreviewMode() && !view.InSourceMode() &&
                        current && current->IsSelected() &&
                        CanShowProperties(target, current, 0, 0, 0);
    return {enable ? CommandState::Enable : CommandState::Disable, -1};
}

void OnInsertTable(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        if (CSourceEditor* pane = SourceEditorOf(view))
            pane->InsertText(kTableSnippet);
        return;
    }
    // Any answer but IDOK ends the command before the redraw. After IDOK the redraw names no
    // element, since the dialog hands none back.
    if (RunInsertTableDlg(view) != IDOK)
        return;
    target.InvalidateElement(nullptr, true, false, false);
}

CommandUi OnUpdateInsertTable(CCommandTarget& target)
{
    return {target.InPreviewMode() ? CommandState::Disable : CommandState::Enable, -1};
}

void OnInsertMarquee(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        if (CSourceEditor* pane = SourceEditorOf(view))
            pane->InsertText(kMarqueeSnippet);
        return;
    }
    if (RunTextMarqueeDlg(view, nullptr) != IDOK)
        return;
    // Tree and current element are read after the dialog has closed, so the paragraph redrawn is
    // that of the element which is current then, not of the one before the dialog.
    CPageTree* tree = target.Tree();
    if (CElement* current = target.CurrentElement(); current && tree)
        tree->InvalidateParagraph(current, true);
}

void OnFlipHorizontal(CCommandTarget& target)
{
    FlipImages(target, true);
}

void OnFlipVertical(CCommandTarget& target)
{
    FlipImages(target, false);
}

// Shared by both flip commands. It collects the elements, records one undo step for them all, then
// flips each image that has a picture and passes over the rest. Without a tree it does nothing.
static void FlipImages(CCommandTarget& target, bool horizontal)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    if (!tree)
        return;
    std::vector<CElement*> targets = view.Clipboard().SelectedElements();
    // The undo step depends on how many elements are selected: with three it covers the whole
    // page, with one only the block of that element's parent. With none selected the current
    // element stands in and counts as one. Either step is recorded before the loop, since it has
    // to hold the pictures as they were before the flip.
    if (targets.size() > 1) {
        target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    } else {
        if (targets.empty() && target.CurrentElement())
            targets.push_back(target.CurrentElement());
        if (targets.empty())
            return;
        // The current image alone is a change of the page like a selected
        // one: it gets its step too.
        target.RecordUndo(UNDO_ACTION_BLOCK, targets.front()->GetParentElement());
    }
    CElement* firstFlipped = nullptr;
    for (CElement* element : targets) {
        // A selection may mix text, tables and images, so other tags give null here and are
        // skipped, as is an image that has no picture loaded.
        auto* image = element->GetTagCode() == TAG_IMG ? dynamic_cast<CImageElement*>(element) : nullptr;
        if (!image || !image->m_pPicture)
            continue;
        // The flip below changes the picture in place. Without a copy of its own, every image
        // showing the same cached file would turn with this one.
        MakePictureOwn(*image);
        if (horizontal)
            image->m_pPicture->FlipHorz();
        else
            image->m_pPicture->FlipVert();
        image->m_nPictureEdited = 1;
        image->m_nPictureModified = 1;
        if (!firstFlipped)
            firstFlipped = image;
    }
    // When no image was flipped, the page is not marked as modified and nothing is redrawn.
    if (!firstFlipped)
        return;
    target.SetModified(true);
    target.InvalidateElement(firstFlipped, false, false, false);
}

void OnMarkFirstRunBold(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    std::string text;
    // The tree finds the run; text is only there to receive the call's second result and is not
    // used afterwards.
    CElement* run = tree ? tree->GetFirstSelectedText(&view, text) : nullptr;
    if (!run)
        return;
    // Recorded before the format changes, so that undo brings back the run without the bold. The
    // parent is given because the B placed around the run alters the parent's children as well.
    target.RecordUndo(UNDO_ACTION_BLOCK, run->GetParentElement());
    // The run's own format takes the bold (the format codes of
    // SetAttributes reach only the document's format); the B around it
    // follows.
    run->Format().bold = true;
    // The font slot and the widths belong to the run's look before the bold. Both are reset so
    // that the layout does not go on measuring the text with the old values.
    run->Format().fontSlot = -1;
    run->SetWidthsValid(false);
    run->MarkEditedInside();
    tree->SyncFormatElements(run, false);
    target.SetModified(true);
    target.InvalidateElement(run, false, true, false);
}

// Small commands of the page view: Object Properties, the table and
// marquee inserts, the picture flips, the named anchor insert and the bold
// mark of the first selected run.
#include "commands/PropertyOpeners.h"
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

constexpr char kTableSnippet[] = "<TABLE BORDER=\"1\"><TR><TD></TD><TD></TD></TR><TR><TD></TD><TD></TD></TR></TABLE>";
constexpr char kMarqueeSnippet[] = "<MARQUEE></MARQUEE>";

// Gives an image a picture of its own when its picture is held by the
// picture cache (and so shared by every image of that file).
void MakePictureOwn(CImageElement& image)
{
    CAppHoldings* holdings = AppHoldings();
    CPictureCache* cache = holdings ? holdings->GetPictureCache() : nullptr;
    if (!image.m_pPicture || !cache || !cache->FindEntry(image.m_pPicture))
        return;
    if (CPicture* copy = holdings->CopyElementPicture(*image.m_pPicture)) {
        holdings->ReleasePicture(image.m_pPicture);
        image.m_pPicture = copy;
    }
}

} // namespace

void CInputView::OnObjectProperties()
{
    if (CElement* current = GetCurrentElement())
        ShowProperties(current, 0, 0, 0);
    else
        GetPromptService().MessageBox(LoadStringOr(IDS_NO_COMPONENT_SELECTED, "No component is selected."),
                                      PromptButtons::OK);
}

CInputView::CommandUi CInputView::OnUpdateObjectProperties()
{
    if (IsKeyRepeatPending())
        return {CommandState::Leave, -1};
    const CElement* current = GetCurrentElement();
    const bool enable =
        !m_screen.m_previewMode && m_screen.m_viewMode == VIEWMODE_PAGE && current && current->IsSelected();
    return {enable ? CommandState::Enable : CommandState::Disable, -1};
}

void CInputView::OnInsertTable()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (CSourceEditor* pane = SourceEditorOf(*this))
            pane->InsertText(kTableSnippet);
        return;
    }
    // In page mode the Table dialog inserts the table; until it exists the
    // command does nothing there.
}

void CInputView::OnInsertMarquee()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (CSourceEditor* pane = SourceEditorOf(*this))
            pane->InsertText(kMarqueeSnippet);
        return;
    }
    if (RunTextMarqueeDlg(*this, nullptr) != IDOK)
        return;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (CElement* current = GetCurrentElement(); current && tree)
        tree->InvalidateParagraph(current, true);
}

void CInputView::OnInsertAnchor()
{
    // The named anchor insertion of the view takes the current element;
    // until it exists the command does nothing.
}

void CInputView::OnFlipHorizontal()
{
    FlipImages(true);
}

void CInputView::OnFlipVertical()
{
    FlipImages(false);
}

void CInputView::FlipImages(bool horizontal)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    std::vector<CElement*> targets = SelectedElements();
    if (targets.size() > 1) {
        tree->RecordUndo(this, UNDO_ACTION_PAGE, nullptr, 1);
    } else {
        if (targets.empty() && GetCurrentElement())
            targets.push_back(GetCurrentElement());
        if (targets.empty())
            return;
        // The current image alone is a change of the page like a selected
        // one: it gets its step too.
        tree->RecordUndo(this, UNDO_ACTION_BLOCK, targets.front()->GetParentElement(), 1);
    }
    CElement* firstFlipped = nullptr;
    for (CElement* element : targets) {
        auto* image = element->GetTagCode() == TAG_IMG ? dynamic_cast<CImageElement*>(element) : nullptr;
        if (!image || !image->m_pPicture)
            continue;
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
    if (!firstFlipped)
        return;
    SetModified(true);
    InvalidateElement(firstFlipped, false, false, false);
}

void CInputView::OnMarkFirstRunBold()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    std::string text;
    CElement* run = tree ? tree->GetFirstSelectedText(this, text) : nullptr;
    if (!run)
        return;
    tree->RecordUndo(this, UNDO_ACTION_BLOCK, run->GetParentElement(), 1);
    // The run's own format takes the bold (the format codes of
    // SetAttributes reach only the document's format); the B around it
    // follows.
    run->Format().bold = true;
    run->Format().fontSlot = -1;
    run->SetWidthsValid(false);
    run->MarkEditedInside();
    tree->SyncFormatElements(run, false);
    SetModified(true);
    InvalidateElement(run, false, true, false);
}

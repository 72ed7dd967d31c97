// The image editing commands: their update rules, the transparent colour
// picked from the picture itself, and the start of the text-on-image tool.
#include "commands/ImageCommands.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "commands/TextOnImageTool.h"
#include "commands/ViewTools.h"
#include "commands/WriteTextToImageDlg.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "view/InputView.h"
#include "view/ViewMouse.h"

CImageElement* CurrentImageWithPicture(CCommandTarget& target)
{
    CElement* current = target.CurrentElement();
    if (!current || current->GetTagCode() != TAG_IMG)
        return nullptr;
    auto* image = dynamic_cast<CImageElement*>(current);
    return image && image->m_pPicture ? image : nullptr;
}

CRect PictureDrawBox(CInputView& view, CImageElement& image)
{
    // A float draws its picture in its record's box less the insets, an
    // inline image in its placed box less its spaces.
    if (const FloatRecord* record = view.FindFloat(&image)) {
        const BoxSides& insets = image.GetBoxWidths();
        return CRect(record->box.left + insets.left, record->box.top + insets.top,
                     record->box.right - insets.right, record->box.bottom - insets.bottom);
    }
    if (image.GetLineCount() < 1)
        return {};
    CRect box = image.GetLineRect(&view, 0, false);
    box.DeflateRect(image.m_nHSpace, image.m_nVSpace);
    return box;
}

namespace {

// The state of a command on the current image; second: it also needs
// text drawn on the picture.
CommandUi ImageCommandState(CCommandTarget& target, bool needsDrawnText)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    if (target.InPreviewMode() || target.InSourceMode() || !target.Tree())
        return {CommandState::Disable, -1};
    CImageElement* image = CurrentImageWithPicture(target);
    CPageTree* tree = target.Tree();
    // A second selected element makes the current image ambiguous.
    const bool single = tree->GetFirstSelected(&target.View(), false) == nullptr ||
                        tree->GetNextSelected(&target.View(), false) == nullptr;
    const bool enable = image && single && (!needsDrawnText || image->m_pBasePicture);
    return {enable ? CommandState::Enable : CommandState::Disable, -1};
}

} // namespace

CommandUi OnUpdateImageCommand(CCommandTarget& target)
{
    return ImageCommandState(target, false);
}

CommandUi OnUpdateChangeTextOnImage(CCommandTarget& target)
{
    return ImageCommandState(target, true);
}

void OnSetTransparentColor(CCommandTarget& target)
{
    if (!CurrentImageWithPicture(target))
        return;
    // The mode waits for the next release; Esc drops it.
    target.View().Mouse().BeginTracking(ID_SET_TRANSPARENT_COLOR, 1);
}

void SetImageTransparentColor(CCommandTarget& target, COLORREF colour)
{
    CImageElement* image = CurrentImageWithPicture(target);
    if (!image)
        return;
    CElement* parent = image->GetParentElement();
    target.RecordUndo(UNDO_ACTION_BLOCK, parent ? parent : image);
    image->NoteChange();
    // The picture may be the cache's, shared by every image of its file:
    // this image gets a copy of its own. Without one the old picture is
    // changed all the same.
    if (CAppHoldings* holdings = AppHoldings())
        if (CPicture* copy = holdings->CopyElementPicture(*image->m_pPicture)) {
            holdings->ReleasePicture(image->m_pPicture);
            image->m_pPicture = copy;
        }
    image->m_pPicture->m_bTransparent = true;
    image->m_pPicture->m_crTransparent = colour;
    image->m_nPictureEdited = 1;
    image->m_nPictureModified = 1;
    target.SetModified(true);
    target.InvalidateClientArea();
}

void PickTransparentColorAt(CCommandTarget& target, CPoint point, CPoint)
{
    CImageElement* image = CurrentImageWithPicture(target);
    if (!image)
        return;
    const CRect box = PictureDrawBox(target.View(), *image);
    if (box.IsRectEmpty() || !box.PtInRect(point))
        return;
    // The picture's own pixel under the point: the picture fills the box,
    // scaled when the box has another size.
    const CPicture& picture = *image->m_pPicture;
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    const std::uint8_t* pixels = picture.GetRgbaPixels();
    if (!pixels || width < 1 || height < 1)
        return;
    const int x = std::clamp((point.x - box.left) * width / box.Width(), 0, width - 1);
    const int y = std::clamp((point.y - box.top) * height / box.Height(), 0, height - 1);
    const std::uint8_t* pixel = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
    SetImageTransparentColor(target, RGB(pixel[0], pixel[1], pixel[2]));
}

bool RunTextOnImageTool(CCommandTarget& target, CImageElement& image, const TextOnImageSettings& settings)
{
    CInputView& view = target.View();
    std::unique_ptr<CViewTool> made = CreateTool(view, ID_WRITE_TEXT_ON_IMAGE);
    auto* tool = dynamic_cast<CTextOnImageTool*>(made.get());
    if (!tool)
        return false;
    tool->SetImage(&image);
    tool->m_overlay = settings.overlay;
    tool->m_overlay.anchor.reset();
    tool->m_bFromKeptPicture = settings.changeMode;
    // A tool or tracking mode still running gives way.
    view.Mouse().CancelTracking();
    if (!tool->Init(view)) {
        view.Mouse().ClearFeedback();
        return false;
    }
    if (settings.customizePosition) {
        // The user places the text: the next press commits.
        view.Mouse().StartTool(std::move(made));
        return true;
    }
    tool->OnLButtonDown(view, 0, CPoint(0, 0));
    view.Mouse().ClearFeedback();
    return true;
}

namespace {

// The Write text to image dialog on the current image; its OK hands the
// settings to the text-on-image tool.
void RunWriteTextDialog(CCommandTarget& target, bool change)
{
    CImageElement* image = CurrentImageWithPicture(target);
    if (!image)
        return;
    CWriteTextToImageDlg dialog(&target.View(), image);
    if (change) {
        // The text drawn before, to change.
        const OverlayText& drawn = image->m_overlay;
        dialog.m_strText = drawn.text;
        dialog.m_bFontChosen = drawn.hasFont ? 1 : 0;
        if (drawn.hasFont)
            dialog.m_font = drawn.font;
        dialog.m_nHorizontal = drawn.horizontal;
        dialog.m_nVertical = drawn.vertical;
        dialog.m_crColor = drawn.color;
        dialog.m_bChangeMode = 1;
    }
    dialog.m_runTextTool = [&target](CWriteTextToImageDlg& done) {
        if (!done.m_pImage)
            return false;
        TextOnImageSettings settings;
        settings.overlay = done.GetOverlay();
        settings.customizePosition = done.m_bCustomizePosition != 0;
        settings.changeMode = done.m_bChangeMode != 0;
        return RunTextOnImageTool(target, *done.m_pImage, settings);
    };
    dialog.Run();
}

} // namespace

void OnDrawTextOnImage(CCommandTarget& target)
{
    RunWriteTextDialog(target, false);
}

void OnChangeTextOnImage(CCommandTarget& target)
{
    RunWriteTextDialog(target, true);
}

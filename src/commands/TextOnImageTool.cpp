/*
 * Renders overlay text onto an image's picture as a live preview, then makes the result the
 * image's own picture on a left press. Init must succeed first: it fixes the box on the page and
 * the pixel size that the later pointer conversion divides and multiplies by. Each move to a new
 * anchor goes through Render, which replaces the preview held by the tool. The press hands that
 * preview to the image and sorts out which of the older pictures is released and which is kept as
 * the base for later text.
 */
#include "commands/TextOnImageTool.h"

#include "commands/ImageCommands.h"
#include "elements/ImageElements.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/ViewMouse.h"

CTextOnImageTool::~CTextOnImageTool() = default;

CPicture* CTextOnImageTool::BasePicture() const
{
    if (!m_pImage)
        return nullptr;
    // Without a kept picture the flag has no effect, and the text goes over the picture now shown.
    if (m_bFromKeptPicture && m_pImage->m_pBasePicture)
        return m_pImage->m_pBasePicture;
    return m_pImage->m_pPicture;
}

bool CTextOnImageTool::Init(CInputView& view)
{
    CPicture* base = BasePicture();
    if (!base || !m_pImage->m_pPicture)
        return false;
    m_imageBox = PictureDrawBox(view, *m_pImage);
    if (m_imageBox.IsRectEmpty())
        return false;
    // The picture made has the size the image shows its picture at, as
    // the image's own text drawing makes it.
    m_pictureSize = CSize(m_pImage->m_nWidth >= 0 ? m_pImage->m_nWidth : base->GetWidth(),
                          m_pImage->m_nHeight >= 0 ? m_pImage->m_nHeight : base->GetHeight());
    return Render(view);
}

bool CTextOnImageTool::Render(CInputView& view)
{
    CPicture* base = BasePicture();
    if (!base || !AppHoldings())
        return false;
    // The text is drawn on the base each time, not on the last preview, so text from earlier
    // positions does not pile up.
    std::unique_ptr<CPicture> made(AppHoldings()->RenderTextOnPicture(
        *base, m_pictureSize.cx, m_pictureSize.cy, m_overlay, m_pImage->m_strSrc.str()));
    if (!made)
        return false;
    m_pPreview = std::move(made);
    view.Mouse().ShowFeedbackPicture(m_pPreview.get(), m_imageBox);
    return true;
}

bool CTextOnImageTool::OnMouseMove(CInputView& view, int, CPoint point)
{
    if (!m_pImage || m_imageBox.IsRectEmpty())
        return false;
    // The pointer in the picture's pixels (the picture may show scaled).
    const CPoint anchor((point.x - m_imageBox.left) * m_pictureSize.cx / m_imageBox.Width(),
                        (point.y - m_imageBox.top) * m_pictureSize.cy / m_imageBox.Height());
    if (m_overlay.anchor == anchor)
        return true;
    m_overlay.anchor = anchor;
    Render(view);
    return true;
}

bool CTextOnImageTool::OnLButtonDown(CInputView& view, int, CPoint)
{
    if (!m_pImage)
        return false;
    CCommandTarget& target = view.CommandTarget();
    CElement* parent = m_pImage->GetParentElement();
    // Recorded before the image changes, so that the step holds the state from before the text.
    target.RecordUndo(UNDO_ACTION_BLOCK, parent ? parent : m_pImage);
    m_pImage->NoteChange();
    // The picture shown with the text becomes the image's.
    view.Mouse().ShowFeedbackPicture(nullptr, CRect());
    CAppHoldings* holdings = AppHoldings();
    if (m_pPreview && holdings && m_pImage->m_pPicture) {
        CPicture* current = m_pImage->m_pPicture;
        CPicture*& kept = m_pImage->m_pBasePicture;
        // The transparency is copied now because current may be released just below.
        m_pPreview->m_bTransparent = current->m_bTransparent;
        m_pPreview->m_crTransparent = current->m_crTransparent;
        if (m_bFromKeptPicture && kept && kept != current) {
            // The text replaces the text drawn before.
            holdings->ReleasePicture(current);
        } else {
            // The text goes over what the picture shows now, which is kept.
            if (kept && kept != current)
                holdings->ReleasePicture(kept);
            // After the first text, kept is the untouched picture. If kept already is current, it
            // must not be released, since it stays in use as the base.
            kept = current;
        }
        // Ownership passes to the image here, so Preview() gives null afterwards.
        m_pImage->m_pPicture = m_pPreview.release();
        m_pImage->m_overlay = m_overlay;
        m_pImage->m_nPictureEdited = 1;
        m_pImage->m_nPictureModified = 1;
    }
    view.Mouse().State().m_cursorKind = CViewMouse::CURSOR_ARROW;
    if (CViewWindowLink* link = view.WindowLink())
        link->SetCursorKind(CViewMouse::CURSOR_ARROW);
    target.InvalidateElement(m_pImage, false, false, false);
    target.SetModified(true);
    if (GetPromptService().MessageBox(LoadStringOr(IDS_SAVE_IMAGE_FIRST, "Save Image before continue?"),
                                      PromptButtons::YesNo, PromptIcon::Question) == IDYES)
        target.PostCommand(ID_SAVE_IMAGE_AS);
    // False ends the tool, whichever answer the prompt got.
    return false;
}

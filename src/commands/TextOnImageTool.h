// The text-on-image tool: shows text drawn on an image's picture over the
// page, follows the pointer with it when the user places it, and on the
// next left press makes the picture with the text the image's own, in one
// undo step, then asks whether to save the picture.
#pragma once

#include <memory>

#include "util/Geometry.h"
#include "util/Picture.h"
#include "view/ViewTool.h"

class CImageElement;

class CTextOnImageTool : public CViewTool {
public:
    explicit CTextOnImageTool(CImageElement* image) : m_pImage(image) {}
    ~CTextOnImageTool() override;
    void SetImage(CImageElement* image) { m_pImage = image; }

    // Filled by the command that makes the tool, before Init: the text with
    // its font, alignments and colour, and whether it is drawn on the
    // picture kept from before the first text (replacing that text).
    OverlayText m_overlay;
    bool m_bFromKeptPicture = false;

    // Draws the text where its alignments put it and shows the result over
    // the image; false when the image has no picture or is not laid out.
    bool Init(CInputView& view);
    // Commits (the point is not used); the tool is then done.
    bool OnLButtonDown(CInputView& view, int flags, CPoint point) override;
    // The text follows the pointer: its top at the pointer, and its left
    // edge, centre or right edge there by its horizontal alignment.
    bool OnMouseMove(CInputView& view, int flags, CPoint point) override;
    // A release keeps the tool: only a press places the text.
    bool OnLButtonUp(CInputView&, int, CPoint) override { return true; }

    // The picture with the text as it shows now (null before Init).
    const CPicture* Preview() const { return m_pPreview.get(); }
    // The box (page points) the image's picture is drawn in.
    const CRect& ImageBox() const { return m_imageBox; }

private:
    // The picture the text is drawn on.
    CPicture* BasePicture() const;
    // Draws the text on the base picture again and shows it over the image.
    bool Render(CInputView& view);

    CImageElement* m_pImage = nullptr;
    CRect m_imageBox;
    // The size of the picture made: the image's displayed picture size.
    CSize m_pictureSize;
    std::unique_ptr<CPicture> m_pPreview;
};

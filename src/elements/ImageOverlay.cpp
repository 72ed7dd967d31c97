// Text drawn on an image's picture.
#include "elements/ImageElements.h"

#include "util/AppHoldings.h"

CPicture* CImageElement::RenderOverlay(CLayoutContext*, const CPicture& base)
{
    if (!AppHoldings())
        return nullptr;
    // Before layout has parsed the size, the picture's own size holds.
    const int width = m_nWidth >= 0 ? m_nWidth : base.GetWidth();
    const int height = m_nHeight >= 0 ? m_nHeight : base.GetHeight();
    return AppHoldings()->RenderTextOnPicture(base, width, height, m_overlay, m_strSrc.str());
}

void CImageElement::RedrawTextOnPicture(CLayoutContext* view)
{
    if (!m_pPicture || m_overlay.text.empty())
        return;
    if (!m_pBasePicture)
        m_pBasePicture = m_pPicture;
    // Always from the picture without text, so earlier text never shows
    // through the new one.
    CPicture* rendered = RenderOverlay(view, *m_pBasePicture);
    if (!rendered)
        return;
    if (m_pPicture != m_pBasePicture && AppHoldings())
        AppHoldings()->ReleasePicture(m_pPicture);
    m_pPicture = rendered;
    m_nPictureModified = 1;
}

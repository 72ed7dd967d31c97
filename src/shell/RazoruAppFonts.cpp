// The application's font cache, shared by every view, and small drawing
// helpers of dialogs and wizard sheets.
#include "shell/RazoruApp.h"

#include "util/DeviceContext.h"
#include "view/FontCache.h"

void CRazoruApp::FontCacheDeleter::operator()(CFontCache* cache) const
{
    delete cache;
}

CFontCache& CRazoruApp::GetFontCache()
{
    if (!m_pFontCache)
        m_pFontCache.reset(new CFontCache);
    return *m_pFontCache;
}

void CRazoruApp::FreeCachedFonts()
{
    if (m_pFontCache)
        m_pFontCache->FreeCachedFonts();
    m_bFontCacheReset = true;
}

void CRazoruApp::DrawBitmapCentered(CDeviceContext& dc, const CRect& rect, const CPictureSource* picture)
{
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    const int left = rect.left + (rect.Width() - picture->GetWidth()) / 2;
    const int top = rect.top + (rect.Height() - picture->GetHeight()) / 2;
    dc.DrawPicture(*picture, CRect(left, top, left + picture->GetWidth(), top + picture->GetHeight()));
}

// The application's font cache, shared by every view, and small drawing
// helpers of dialogs and wizard sheets.
#include "shell/RazoruApp.h"

#include "util/DeviceContext.h"
#include "model/DrawPrimitives.h"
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
    DrawPictureCentered(dc, rect, picture);
}

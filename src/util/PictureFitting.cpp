/*
 * Scales a picture to the largest size that fits a rectangle, centres it and draws it there.
 * DrawPictureFitted takes its target from FitPictureRect and gives up the caller's reference when
 * done, so the caller must not use the picture afterwards.
 */
#include "util/PictureFitting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "util/AppHoldings.h"
#include "util/DeviceContext.h"
#include "util/Picture.h"

CRect FitPictureRect(int width, int height, const CRect& rect)
{
    if (width <= 0 || height <= 0)
        return CRect();
    // Single precision, as the margins are figured from the rounded sides.
    const float scale = std::min(static_cast<float>(rect.Width()) / static_cast<float>(width),
                                 static_cast<float>(rect.Height()) / static_cast<float>(height));
    const int drawnHeight = static_cast<int>(std::lround(scale * static_cast<float>(height)));
    const int drawnWidth = static_cast<int>(std::lround(scale * static_cast<float>(width)));
    // Both margins are truncated, so an odd remainder widens the result by a pixel: 33 drawn rows
    // in 100 leave margins of 33 and a height of 34.
    const int marginY = (rect.Height() - drawnHeight) / 2;
    const int marginX = (rect.Width() - drawnWidth) / 2;
    return CRect(rect.left + marginX, rect.top + marginY, rect.right - marginX, rect.bottom - marginY);
}

void DrawPictureFitted(CPicture* picture, const CRect& rect, CDeviceContext& dc)
{
    if (!picture)
        return;
    const CRect fitted = FitPictureRect(picture->GetWidth(), picture->GetHeight(), rect);
    if (!fitted.IsRectEmpty()) {
        const std::uint32_t flags = picture->m_dwDrawFlags;
        picture->m_dwDrawFlags = 0;
        dc.DrawPicture(*picture, fitted);
        picture->m_dwDrawFlags = flags;
    }
    // Must stay last, since the picture may not outlive its release.
    if (CAppHoldings* app = AppHoldings())
        app->ReleasePicture(picture);
}

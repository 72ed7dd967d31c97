// Drawing a picture as large as it fits into a rectangle, keeping its
// proportions and centring it: the previews of the file dialogs and the
// wizards use it.
#pragma once

#include "util/Geometry.h"

class CDeviceContext;
class CPicture;

// The part of rect a picture of width by height fills when it is scaled
// (up or down) to fit and centred; an empty rectangle for a picture
// without pixels.
CRect FitPictureRect(int width, int height, const CRect& rect);

// Draws picture fitted into rect (FitPictureRect), then hands back the
// caller's reference through the run's picture cache. A picture of zero
// width or height is only released. Null is ignored.
void DrawPictureFitted(CPicture* picture, const CRect& rect, CDeviceContext& dc);

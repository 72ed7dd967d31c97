// Drawing Windows metafiles. Placeable metafiles are drawn with libwmf:
// the picture is rendered into pixels on white at the size asked for and
// then drawn through the device context. Enhanced metafiles are recognised
// but not drawn (no renderer for them here): their size reads as (0, 0).
#pragma once

#include "util/DeviceContext.h"
#include "util/Geometry.h"
#include "util/RgbaPixels.h"

#include <string>

// 1 when the file begins with an enhanced metafile's header record (type
// 1, " EMF" at offset 40).
int IsEnhancedMetafile(const std::string& path);

// The placeable metafile of the file rendered on white into width by height
// pixels; an empty picture when the file is no placeable metafile libwmf
// can play or a side is below 1.
CRgbaPixels RenderPlaceableMetafile(const std::string& path, int width, int height);

// The application's metafile player. pSize (when given) becomes (0, 0),
// then the size of a placeable metafile's box. An enhanced metafile gives
// true (nothing is drawn). A placeable metafile that cannot be read (its
// header's size runs past the file's end, say) gives false; one that can
// gives true when pDC is null (the size was wanted), else whether it was
// drawn into rect. Any other file gives false.
bool PlayMetafileFile(const std::string& path, CSize* pSize, CDeviceContext* pDC, const CRect& rect);

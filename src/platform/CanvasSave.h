// Saving a picture canvas as a BMP file at a chosen colour depth, with the
// message the user sees when the canvas cannot be quantized.
#pragma once

#include "util/ColorQuantizer.h"

#include <string>

// WriteCanvasAtDepth; a depth other than 1, 4, 8, 24 and 32 or a canvas
// that cannot be quantized shows "Error quantizing <path>" (OK button)
// and writes nothing. A failed write is only returned: the caller reports
// it.
CanvasSaveResult SaveCanvasAtDepth(const DibCanvas& canvas, const std::string& path, int bits);

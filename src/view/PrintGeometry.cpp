#include "view/PrintGeometry.h"

namespace {

constexpr double kInchesPerMM = 0.03937008;

// Dots per inch along one side: the reported value, else pixels per inch
// of the paper's length.
double Resolution(int ppi, int pixels, int mm)
{
    if (ppi > 0)
        return ppi;
    if (mm > 0 && pixels > 0)
        return pixels / (mm * kInchesPerMM);
    return 0.0;
}

} // namespace

PrintGeometry MeasurePrinter(CSize ppi, CSize paperPixels, CSize paperMM, int screenPpi)
{
    PrintGeometry g;
    g.resolutionX = Resolution(ppi.cx, paperPixels.cx, paperMM.cx);
    g.resolutionY = Resolution(ppi.cy, paperPixels.cy, paperMM.cy);
    g.paperWidth = paperPixels.cx;
    g.paperHeight = paperPixels.cy;
    g.printWidth = static_cast<int>(paperPixels.cx - g.resolutionX);
    g.printPageHeight = static_cast<int>(paperPixels.cy - g.resolutionY);
    g.screenResolution = screenPpi > 0 ? screenPpi : 96.0;
    return g;
}

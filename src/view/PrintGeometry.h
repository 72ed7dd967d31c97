// The printer's page as the view prints on it: resolution, the paper in
// printer pixels, the printable area (half an inch off every side), and the
// scale from layout pixels (screen pixels) to printer pixels; and the state
// the view keeps while a print job runs.
#pragma once

#include "util/Geometry.h"

struct PrintGeometry {
    // Printer dots per inch.
    double resolutionX = 0.0;
    double resolutionY = 0.0;
    // The paper in printer pixels.
    int paperWidth = 0;
    int paperHeight = 0;
    // The printable area in printer pixels: the paper less one inch in
    // each direction.
    int printWidth = 0;
    int printPageHeight = 0;
    // The screen's dots per inch: layout pixels are screen pixels.
    double screenResolution = 96.0;

    bool IsValid() const { return resolutionX > 0.0 && resolutionY > 0.0 && printWidth > 0 && printPageHeight > 0; }
    // Printer pixels per layout pixel.
    float Scale() const { return static_cast<float>(resolutionX / screenResolution); }
};

// Measures a printer from what the toolkit reports of it: its dots per
// inch (ppi), the paper in printer pixels and in millimetres. The dots per
// inch the printer reports are taken as they stand; a printer that reports
// none is measured from the paper's size in millimetres. screenPpi is the
// screen's dots per inch (96 when it reports none).
PrintGeometry MeasurePrinter(CSize ppi, CSize paperPixels, CSize paperMM, int screenPpi);

// What the view keeps while it prints.
struct ViewPrintState {
    // From the start of a print job to its end: a screen paint meanwhile
    // leaves the page alone.
    bool m_printing = false;
    // Set when a job ended: the next paint lays the page out for the window.
    bool m_postPrint = false;
    // The view of a temporary page opened to print a frame pane: its first
    // paint after the job closes its window.
    bool m_closeAfterPrint = false;
    PrintGeometry m_geometry;
    // Printer pixels per layout pixel for this job (smaller than the
    // geometry's when the page is wider than the paper).
    float m_printScale = 1.0f;
    int m_pageCount = 0;
};

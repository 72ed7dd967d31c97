// Page previews without a window: a page file is read into a document of
// its own, laid out by an editing view and painted into a device context
// (a dialog's preview area, or a snapshot picture), never shown in a frame.
#pragma once

#include <string>

#include "util/Geometry.h"

class CDeviceContext;
class CRazoruApp;

// The size of a page snapshot, and of a preview into an area without size.
constexpr CSize kPageSnapshotSize{500, 750};

// A page by its name: ".HTML", ".HTM", ".ASP" or ".ORNHTM" in it, any case.
bool IsPreviewPageName(const std::string& path);
// The size a page is laid out at for a preview into rect: the rectangle's,
// or kPageSnapshotSize when either side is below 1.
CSize PagePreviewSize(const CRect& rect);
// Reads the page at path, lays it out size.cx wide and paints the area
// (0, 0, size) into dc; a theme name puts that theme on the page first
// (only the preview's copy). False, drawing nothing, for a file that is
// missing, empty, not named as a page or not a page.
bool RenderPageFile(CRazoruApp& app, const std::string& path, CSize size, CDeviceContext& dc,
                    const std::string& themeName = {});

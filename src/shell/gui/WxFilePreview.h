// File previews in dialogs and page snapshots, painted through the
// toolkit: a web picture fitted into its area, a page laid out and painted
// by the editing view into a bitmap, anything else an empty area.
#pragma once

#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/dc.h>

#include "platform/PagePreviewService.h"
#include "util/Geometry.h"

class CRazoruApp;

// Paints the preview of path into area of dc (a preview control's paint).
// With kind 145 (link targets) a web picture (IsWebImageFileName) is drawn
// fitted into rect, or into area when rect is empty. A page is laid out at
// rect's size (500 x 750 when rect has no size) and stretched into area.
// Anything else, and a page that cannot be read, leaves area in the button
// face colour. A theme name shows the page with that theme.
void DrawFilePreview(CRazoruApp& app, const std::string& path, wxDC& dc, const wxRect& area,
                     const CRect& rect, unsigned kind, const std::string& themeName = {});
// The page at path laid out and painted at size (with the theme themeName
// when given); an invalid bitmap when it is no page or cannot be read.
wxBitmap RenderPageBitmap(CRazoruApp& app, const std::string& path, CSize size,
                          const std::string& themeName = {});
// Writes a 500 x 750 picture of the page at pagePath to picturePath (the
// format by its extension). False, writing nothing, for an empty or
// unreadable page or a picture that cannot be written.
bool SavePageSnapshot(CRazoruApp& app, const std::string& pagePath, const std::string& picturePath);

// The page previews of windows below the shell (platform/PagePreviewService.h)
// over the functions above.
std::unique_ptr<IPagePreviewService> MakePagePreviewService(CRazoruApp& app);

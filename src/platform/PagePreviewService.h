// Page previews as one service: windows below the shell paint a page (with
// a theme) or save a page's snapshot picture through it. The program
// installs the shell's previews; until then nothing is drawn or made.
#pragma once

#include <string>

#include "util/Geometry.h"
#include "util/ServiceSlot.h"

class CDeviceContext;

class IPagePreviewService {
public:
    virtual ~IPagePreviewService() = default;
    // Lays the page at path out size.cx wide, shown with the theme
    // themeName (empty: as the page stands), and paints (0, 0, size) into
    // dc. False, drawing nothing, when it is no page or cannot be read.
    virtual bool RenderPage(const std::string& path, const std::string& themeName, CSize size,
                            CDeviceContext& dc) = 0;
    // Writes a picture of the page at pagePath to picturePath (the format
    // by its extension); false when nothing was written.
    virtual bool SavePageSnapshot(const std::string& pagePath, const std::string& picturePath) = 0;
};

IPagePreviewService& GetPagePreviewService();
// Makes service current (null restores the default); returns the previous
// one. The caller keeps ownership.
IPagePreviewService* SetPagePreviewService(IPagePreviewService* service);

using CPagePreviewServiceScope = ServiceScope<IPagePreviewService, SetPagePreviewService>;

// The toolbar buttons' pictures: each command's picture from the data
// folder's toolbar/<command>.png, or a drawn glyph when there is none,
// scaled to the button sizes and the menus' 16 x 15, with the two
// highlight drawings derived from it (A brightened, B warmly tinted).
#pragma once

#include <map>
#include <string>
#include <tuple>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "shell/ToolBarTables.h"

class CToolBarImages {
public:
    // The run's pictures (the folder is set by the main window).
    static CToolBarImages& Get();
    // folder: the data folder with a trailing "/"; the cache is dropped.
    void SetDataFolder(const std::string& folder);

    // The command's picture size x size pixels in the given drawing.
    wxBitmap Button(int command, int size, ImageVariant variant);
    // The command's menu picture (16 x 15), plain.
    wxBitmap Menu(int command);

private:
    wxImage Master(int command);
    static wxImage DrawGlyph(const std::string& name);
    static wxImage Derive(const wxImage& image, ImageVariant variant);

    std::string m_folder;
    std::map<int, wxImage> m_masters;
    std::map<std::tuple<int, int, int>, wxBitmap> m_bitmaps;
};

// Gives each item of menu and its submenus whose command has a toolbar
// picture that picture (MainFrameBarsMenus.cpp).
class wxMenu;
void SetImagesIn(wxMenu* menu);

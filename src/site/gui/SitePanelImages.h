// The site panel's icon list, shared by its three trees and its tabs: the
// Html tree's element icons (0 to 38) followed by the tabs' icons and the
// page and folder icons of the Site tree (SitePanelTabs.h names them).
#pragma once

class wxImageList;

wxImageList* MakeSitePanelImages();

// The Site Link Structure window of the main frame: made once, for the
// first page command that asks for it, and shown again by later ones.
#pragma once

class CSiteLinkTreeWindow;

// Shows the window, making it centred on the main window the first time
// (a page's command asks: a page is active); null (nothing made) without
// a main window.
CSiteLinkTreeWindow* ShowSiteLinkTreeDlg();

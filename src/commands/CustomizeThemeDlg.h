// The Customize Theme dialog: the style rules of one theme with a preview
// page, kept for the run on OK and written to the theme's files on Save.
#pragma once

#include <string>

// Runs the dialog on the theme themeName; true on OK, with the name as the
// user left it (a theme saved under a new name) in themeName.
bool RunCustomizeThemeDlg(std::string& themeName);

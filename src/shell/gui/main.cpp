// Program entry: the wx application object and its main window.
#include "shell/gui/VivadovApp.h"

wxIMPLEMENT_APP(VivadovApp);

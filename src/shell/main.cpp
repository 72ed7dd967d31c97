// Program entry: the wx application object and its main window.
#include "shell/VivadovApp.h"

wxIMPLEMENT_APP(VivadovApp);

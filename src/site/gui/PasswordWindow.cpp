// The window of the Password dialog.
#include "dialogs/WxDialogRunner.h"
#include "site/gui/SiteWindows.h"

void RegisterPasswordWindow(CWxDialogRunner&) {}

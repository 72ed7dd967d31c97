// File Transfer: their windows.
#include "dialogs/WxDialogRunner.h"
#include "site/gui/SiteWindows.h"

void RegisterFileTransferWindow(CWxDialogRunner&)
{
}

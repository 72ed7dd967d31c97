// The FTP browser: their windows.
#include "dialogs/WxDialogRunner.h"
#include "site/gui/SiteWindows.h"

void RegisterFtpBrowseWindow(CWxDialogRunner&)
{
}

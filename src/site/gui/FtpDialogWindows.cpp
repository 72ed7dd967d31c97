// The windows of the FTP dialogs and of Upload file and Download file.
#include "dialogs/WxDialogRunner.h"
#include "site/gui/SiteWindows.h"

void RegisterFtpDialogWindows(CWxDialogRunner&) {}

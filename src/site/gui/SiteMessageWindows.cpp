// The windows of the overwrite question and the error report.
#include "dialogs/WxDialogRunner.h"
#include "site/gui/SiteWindows.h"

void RegisterSiteMessageWindows(CWxDialogRunner&) {}

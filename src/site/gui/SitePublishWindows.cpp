// Open Site and Upload Site: their windows.
#include "dialogs/WxDialogRunner.h"
#include "site/gui/SiteWindows.h"

void RegisterSitePublishWindows(CWxDialogRunner&)
{
}

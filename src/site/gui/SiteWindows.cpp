// Registers the site dialogs' windows.
#include "site/gui/SiteWindows.h"

// A new group of site windows needs its own call here, or the runner will have no function for its
// dialogs.
void RegisterSiteWindows(CWxDialogRunner& runner)
{
    RegisterFtpDialogWindows(runner);
    RegisterSiteMessageWindows(runner);
    RegisterPasswordWindow(runner);
    RegisterFolderBrowseWindows(runner);
    RegisterFileTransferWindow(runner);
    RegisterFtpBrowseWindow(runner);
    RegisterSitePublishWindows(runner);
    RegisterSiteDownloadWindows(runner);
}

// The folder browser, Create New Folder, Select Local Directory and Upload Web Site: their windows.
#include "dialogs/WxDialogRunner.h"
#include "site/gui/SiteWindows.h"

void RegisterFolderBrowseWindows(CWxDialogRunner&)
{
}

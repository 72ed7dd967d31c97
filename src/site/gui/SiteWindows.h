// The windows of the site and transfer dialogs. The program registers them
// with its dialog runner at start-up.
#pragma once

class CWxDialogRunner;

void RegisterSiteWindows(CWxDialogRunner& runner);
// Connect to FTP Site, Connecting, the transfer progress, the upload scan,
// Upload file and Download file (FtpDialogWindows.cpp).
void RegisterFtpDialogWindows(CWxDialogRunner& runner);
// The overwrite question and the error report (SiteMessageWindows.cpp).
void RegisterSiteMessageWindows(CWxDialogRunner& runner);
// Password (PasswordWindow.cpp).
void RegisterPasswordWindow(CWxDialogRunner& runner);

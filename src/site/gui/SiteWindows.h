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
// The folder browser, Create New Folder, Select Local Directory and Upload
// Web Site (FolderBrowseWindows.cpp).
void RegisterFolderBrowseWindows(CWxDialogRunner& runner);
// File Transfer (FileTransferWindow.cpp).
void RegisterFileTransferWindow(CWxDialogRunner& runner);
// The FTP browser (FtpBrowseWindow.cpp).
void RegisterFtpBrowseWindow(CWxDialogRunner& runner);
// Open Site and Upload Site (SitePublishWindows.cpp).
void RegisterSitePublishWindows(CWxDialogRunner& runner);
// Download Remote Web Site and Download Progress (SiteDownloadWindows.cpp).
void RegisterSiteDownloadWindows(CWxDialogRunner& runner);

// What Upload file and Download file reach of the application: its upload
// and fetch services, the remembered FTP user id and password, the upload
// settings, the default browser and, through the windowed program's hook,
// opening a page.
#pragma once

#include <functional>

#include "site/FileTransferDlgs.h"

class CRazoruApp;

class CAppFileTransferHost : public IFileTransferHost {
public:
    using OpenPageHook = std::function<void(const std::string& path, bool temporaryCopy)>;
    CAppFileTransferHost(CRazoruApp& app, OpenPageHook openPage);

    bool UploadPageWithFiles(const std::string& local, const std::string& remote, std::string& user,
                             std::string& password, bool withFiles, bool reportMissing) override;
    bool FetchRemoteFile(const std::string& address, std::string& localCopy) override;
    void OpenPage(const std::string& path, bool temporaryCopy) override;
    void OpenInDefaultBrowser(const std::string& address) override;
    std::string& RemoteUser() override;
    std::string& RemotePassword() override;
    std::string& UploadAddress() override;
    int& UploadEmbedded() override;

private:
    CRazoruApp& m_app;
    OpenPageHook m_openPage;
};

// The FTP walks of publishing and File Transfer.
#include "site/FtpTransfer.h"

void CTransferProgress::SetCurrent(const std::string& source, const std::string& destination)
{
    std::lock_guard lock(m_mutex);
    m_strSource = source;
    m_strDestination = destination;
}

std::string CTransferProgress::CurrentSource() const
{
    std::lock_guard lock(m_mutex);
    return m_strSource;
}

std::string CTransferProgress::CurrentDestination() const
{
    std::lock_guard lock(m_mutex);
    return m_strDestination;
}

void CTransferProgress::AddOutcome(const std::string& local, const std::string& remote, FileOutcome outcome)
{
    std::lock_guard lock(m_mutex);
    m_outcomes.push_back({local, remote, outcome});
}

std::vector<CTransferProgress::Outcome> CTransferProgress::Outcomes() const
{
    std::lock_guard lock(m_mutex);
    return m_outcomes;
}

PathList CTransferProgress::DoneLocalPaths() const
{
    std::lock_guard lock(m_mutex);
    PathList done;
    for (const Outcome& o : m_outcomes)
        if (o.outcome == FileOutcome::Sent)
            done.push_back(o.local);
    return done;
}

int ConnectFtpSite(const std::string&, const std::string&, const std::string&,
                   std::unique_ptr<CInternetSession>&, std::unique_ptr<CFtpConnection>&, InternetError*,
                   const std::atomic<bool>*)
{
    return 0;
}

int EnsureFtpFolder(CFtpConnection*, const std::string&)
{
    return 0;
}
int FtpFileExists(CFtpConnection*, const std::string&)
{
    return 0;
}
int UploadFileToFtp(CFtpConnection*, const std::string&, const std::string&, CTransferProgress&)
{
    return 0;
}
int UploadFileList(CFtpConnection*, const PathList&, const PathList&, CTransferProgress&)
{
    return 0;
}
int UploadFolderToFtp(CFtpConnection*, const std::string&, const std::string&, CTransferProgress&)
{
    return 0;
}
int DownloadFileFromFtp(CFtpConnection*, const std::string&, const std::string&, CTransferProgress&)
{
    return 0;
}
int DownloadFileList(CFtpConnection*, const PathList&, const PathList&, CTransferProgress&)
{
    return 0;
}
int DownloadFolderFromFtp(CFtpConnection*, const std::string&, const std::string&, CTransferProgress&)
{
    return 0;
}
int RemoveFtpFile(CFtpConnection*, const std::string&)
{
    return 1;
}
int RemoveFtpFolder(CFtpConnection*, const std::string&)
{
    return 1;
}
int CollectSiteUploadFiles(const std::string&, PathList&, PathList&, const SiteScan&)
{
    return 0;
}

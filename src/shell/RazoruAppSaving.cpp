// The application's records of page saves: the run's backup copies.
#include <filesystem>

#include "shell/RazoruApp.h"

void CRazoruApp::DeleteRunBackups()
{
    if (m_bAutoDeleteBak) {
        for (const std::string& path : m_backupFiles) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    }
    m_backupFiles.clear();
}

// The run's temporary folder, the run log and the offer to reload pages
// that a previous run autosaved and never saved.
#include <filesystem>

#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"

namespace {

const unsigned IDS_RELOAD_AUTOSAVED = 131;
const unsigned IDS_TEMP_PREFIX = 136;
const unsigned IDS_LOG_NAME = 57503;

std::string StringOr(unsigned id, const char* fallback)
{
    std::string text = LoadString(id);
    return text.empty() ? fallback : text;
}

} // namespace

void CRazoruApp::UpdateRunLog(bool bStart, CFolders& folders)
{
    if (bStart) {
        m_strTempPrefix = StringOr(IDS_TEMP_PREFIX, "RUD");
        m_strTempFolder = folders.TempFolder();
        m_strLogPath = folders.StateFolder() + "/" + StringOr(IDS_LOG_NAME, "VIVADOV.LOG");
        m_pRunLog = std::make_unique<CRunLog>(
            m_strLogPath, [&folders](const std::string& folder) { return folders.IsRunTempFolder(folder); });
        // The copies live in the previous run's folder, which the new log
        // removes: reopen them first.
        // A copy that could not be reopened keeps its folder alive.
        const bool reopened = ReopenAutoSaved(DecideCrashRecovery());
        m_pRunLog->Begin(m_strTempFolder, reopened);
        return;
    }
    if (m_pRunLog)
        m_pRunLog->End(m_strTempFolder);
    m_pRunLog.reset();
}

std::vector<AutoSaveEntry> CRazoruApp::DecideCrashRecovery()
{
    m_bReloadedAfterCrash = 0;
    if (!m_pRunLog)
        return {};
    std::vector<AutoSaveEntry> pages = m_pRunLog->GetAutoSavedPages();
    if (pages.empty())
        return {};
    if (GetPromptService().MessageBox(LoadString(IDS_RELOAD_AUTOSAVED), PromptButtons::YesNo,
                                      PromptIcon::Question) != IDYES)
        return {};
    m_bReloadedAfterCrash = 1;
    return pages;
}

bool CRazoruApp::ReopenAutoSaved(const std::vector<AutoSaveEntry>& pages)
{
    bool all = true;
    for (const AutoSaveEntry& entry : pages) {
        if (!m_ReopenAutoSavedHook || !m_ReopenAutoSavedHook(entry)) {
            all = false;
            continue;
        }
        std::error_code ec;
        std::filesystem::remove(entry.copy, ec);
    }
    return all;
}

std::string CRazoruApp::GetAutoSaveName(const std::string& page) const
{
    return CRunLog::GetAutoSaveName(page, m_strTempFolder);
}

bool CRazoruApp::AddAutoSaveEntry(const std::string& page, const std::string& copy)
{
    return m_pRunLog && m_pRunLog->AddAutoSaveEntry(page, copy);
}

bool CRazoruApp::RemoveAutoSaveEntry(const std::string& page)
{
    return m_pRunLog && m_pRunLog->RemoveAutoSaveEntry(page);
}

bool CRazoruApp::HasAutoSaveEntries() const
{
    return m_pRunLog && m_pRunLog->HasAutoSaveEntries();
}

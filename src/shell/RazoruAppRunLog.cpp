// The run's temporary folder, the run log and the offer to reload pages
// that a previous run autosaved and never saved.
#include <algorithm>
#include <filesystem>

#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/PromptLabels.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "util/StringIds.h"

void CRazoruApp::UpdateRunLog(bool bStart, CFolders& folders)
{
    if (bStart) {
        m_strTempPrefix = LoadStringOr(IDS_TEMP_PREFIX, "RUD");
        m_strTempFolder = folders.TempFolder();
        m_strLogPath = folders.StateFolder() + "/" + LoadStringOr(IDS_LOG_NAME, "VIVADOV.LOG");
        m_pRunLog = std::make_unique<CRunLog>(
            m_strLogPath, [&folders](const std::string& folder) { return folders.IsRunTempFolder(folder); });
        const std::string previous = m_pRunLog->ReadFirstLine();
        const std::vector<AutoSaveEntry> pages = DecideCrashRecovery();
        // The copies being reopened stay listed, and their folders stay,
        // until fresh copies in this run's folder replace them: a crash in
        // between still finds the text.
        if (!m_pRunLog->Begin(m_strTempFolder, pages.empty(), pages) ||
            m_pRunLog->ReadFirstLine() != m_strTempFolder) {
            const std::error_code why = m_pRunLog->GetLastError();
            ReportRunLogUnusable(m_strLogPath + ": " + (why ? why.message() : "unknown error"));
        }
        ReopenAutoSaved(pages);
        std::vector<std::string> oldFolders = {previous};
        for (const AutoSaveEntry& entry : pages)
            oldFolders.push_back(std::filesystem::path(entry.copy).parent_path().string());
        const std::vector<AutoSaveEntry> listed = m_pRunLog->GetAutoSavedPages();
        for (const std::string& folder : oldFolders) {
            const bool inUse = std::any_of(listed.begin(), listed.end(), [&folder](const AutoSaveEntry& entry) {
                return std::filesystem::path(entry.copy).parent_path() == folder;
            });
            if (!inUse)
                m_pRunLog->RemoveRunFolder(folder, m_strTempFolder);
        }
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
    // The question names the pages it would bring back (a long list is
    // cut short); Recover, the default, keeps their text.
    constexpr size_t kListedPages = 15;
    std::string text = LoadString(IDS_RELOAD_AUTOSAVED) + "\n";
    for (size_t i = 0; i < pages.size() && i < kListedPages; ++i)
        text += "\n" + pages[i].page;
    if (pages.size() > kListedPages)
        text += "\n(" + std::to_string(pages.size() - kListedPages) + " more)";
    const CPromptLabels labels({"&Recover", "&Discard", ""});
    if (GetPromptService().MessageBox(text, PromptButtons::YesNo, PromptIcon::Question, {}, IDYES) != IDYES)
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
        // The old copy goes once the log lists a fresh one for the page.
        const std::optional<AutoSaveEntry> now = m_pRunLog ? m_pRunLog->FindEntry(entry.page) : std::nullopt;
        if (!now || now->copy == entry.copy) {
            all = false;
            continue;
        }
        std::error_code ec;
        std::filesystem::remove(entry.copy, ec);
    }
    return all;
}

void CRazoruApp::ReportRunLogUnusable(const std::string& why)
{
    GetPromptService().MessageBox(
        LoadStringOr(IDS_RUN_LOG_UNUSABLE, "Crash recovery is off for this run: the run log cannot be used.") + "\n" + why,
        PromptButtons::OK, PromptIcon::Warning);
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

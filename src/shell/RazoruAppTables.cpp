// Entity and colour-name tables of the application object, read once from
// the data folder and kept for the whole run.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "shell/RazoruApp.h"

namespace {

// The whole file, or nothing when it cannot be opened (after reporting the
// file's path followed by " Not Found.").
std::optional<std::string> ReadTableFile(const std::string& dataDir, const char* fileName,
                                         const std::function<void(const std::string&)>& report)
{
    const std::string path = (std::filesystem::path(dataDir) / fileName).string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (report)
            report(path + " Not Found.");
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool LoadEntityTable(const std::string& dataDir, const char* fileName,
                     const std::function<void(const std::string&)>& report,
                     std::unique_ptr<CCharEntityTable>& table)
{
    table.reset();
    const auto text = ReadTableFile(dataDir, fileName, report);
    if (!text)
        return false;
    table = std::make_unique<CCharEntityTable>(CCharEntityTable::Parse(*text));
    return true;
}

} // namespace

bool CRazoruApp::LoadUsEntityTable(const std::string& dataDir)
{
    return LoadEntityTable(dataDir, "USCHR.TBL", m_TableMessageHook, m_pUsEntities);
}

bool CRazoruApp::LoadLatinEntityTable(const std::string& dataDir)
{
    return LoadEntityTable(dataDir, "LATINCHR.TBL", m_TableMessageHook, m_pLatinEntities);
}

bool CRazoruApp::LoadColorNameTable(const std::string& dataDir)
{
    m_pColorNames.reset();
    auto text = ReadTableFile(dataDir, "ORNCOLOR.TBL", m_TableMessageHook);
    if (!text)
        return false;
    m_pColorNames = std::make_unique<std::string>(std::move(*text));
    return true;
}

CharEntityTables CRazoruApp::GetCharEntityTables() const
{
    return {m_pUsEntities.get(), m_pLatinEntities.get()};
}

// The run's tables, page defaults and switches, with the services' answers
// when no application provides them.
#include "util/AppHoldings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "util/FileHelpers.h"

// Does not own the object: the first holdings constructed set it, and their destructor clears it.
CAppHoldings* g_pAppHoldings = nullptr;

namespace {

// The whole file, or nothing when it cannot be opened (after reporting the
// file's path followed by " Not Found.").
std::optional<std::string> ReadTableFile(const std::string& dataDir, const char* fileName,
                                         const std::function<void(const std::string&)>& report)
{
    const std::string path = (std::filesystem::path(dataDir) / fileName).string();
    // Binary mode keeps the bytes and line ends as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The hook may be unset, and calling an empty std::function would throw.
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
    // The old table goes before the file is read, so a failed reload leaves no table instead of an
    // outdated one.
    table.reset();
    const auto text = ReadTableFile(dataDir, fileName, report);
    if (!text)
        return false;
    table = std::make_unique<CCharEntityTable>(CCharEntityTable::Parse(*text));
    return true;
}

} // namespace

CAppHoldings::CAppHoldings()
{
    // Holdings made later do not take over while the first exist.
    if (!g_pAppHoldings)
        g_pAppHoldings = this;
}

CAppHoldings::~CAppHoldings()
{
    // Holdings that never became the run's leave the pointer alone. When the run's own go, others
    // still alive are not put in their place.
    if (g_pAppHoldings == this)
        g_pAppHoldings = nullptr;
}

bool CAppHoldings::IsProgramFile(const std::string& path) const
{
    return IsInsideFolder(m_strProgramFolder, path);
}

bool CAppHoldings::LoadUsEntityTable(const std::string& dataDir)
{
    return LoadEntityTable(dataDir, "USCHR.TBL", m_TableMessageHook, m_pUsEntities);
}

bool CAppHoldings::LoadLatinEntityTable(const std::string& dataDir)
{
    return LoadEntityTable(dataDir, "LATINCHR.TBL", m_TableMessageHook, m_pLatinEntities);
}

bool CAppHoldings::LoadColorNameTable(const std::string& dataDir)
{
    m_pColorNames.reset();
    auto text = ReadTableFile(dataDir, "ORNCOLOR.TBL", m_TableMessageHook);
    if (!text)
        return false;
    m_pColorNames = std::make_unique<std::string>(std::move(*text));
    return true;
}

void CAppHoldings::LoadTextTables(const std::string& dataDir)
{
    // The results are not looked at: each table stands alone, and a missing one does not keep the
    // rest from loading.
    LoadColorNameTable(dataDir);
    LoadLatinEntityTable(dataDir);
    LoadUsEntityTable(dataDir);
}

CharEntityTables CAppHoldings::GetCharEntityTables() const
{
    // The pointers stay owned by this object and hold only until the table is loaded again or the
    // holdings go. A table that is not loaded gives null.
    return {m_pUsEntities.get(), m_pLatinEntities.get()};
}

void CAppHoldings::SetPageDefaults()
{
    m_inputTypes = {"TEXT", "PASSWORD", "CHECKBOX", "RADIO",  "SUBMIT", "RESET",
                    "FILE", "HIDDEN",   "IMAGE",    "BUTTON", ""};
    m_strDefaultFont = "Times New Roman";
    m_nDefaultFontSize = 3;
    m_nDefaultAlignment = 1;
    // PALETTERGB sets the high byte to 2, so this black is 0x02000000 and does not compare equal
    // to RGB(0, 0, 0).
    m_crPageText = PALETTERGB(0, 0, 0);
    m_crPageBack = PALETTERGB(0xFF, 0xFF, 0xFF);
    m_crLink = PALETTERGB(0, 0, 0xFF);
    m_crVLink = PALETTERGB(0xFF, 0, 0);
    m_crALink = PALETTERGB(0, 0x80, 0);
}

CPicture* CAppHoldings::OpenPicture(const std::string&, int, int)
{
    return nullptr;
}

void CAppHoldings::ReleasePicture(CPicture*) {}

CPicture* CAppHoldings::RenderTextOnPicture(const CPicture&, int, int, const OverlayText&, const std::string&)
{
    return nullptr;
}

CPicture* CAppHoldings::CopyElementPicture(const CPicture&)
{
    return nullptr;
}

CPicture* CAppHoldings::CopyPictureToTemp(const CPicture&, std::string&)
{
    return nullptr;
}

int CAppHoldings::FetchRemotePicture(const std::string&, const std::string&, PictureFetched)
{
    // Nothing was started, so the callback is dropped without being called.
    return 0;
}

void CAppHoldings::CancelPictureFetch(int) {}

int CAppHoldings::SavePictureAs(const std::string&, CPicture*)
{
    return 0;
}

CPictureCache* CAppHoldings::GetPictureCache() const
{
    return nullptr;
}

bool CAppHoldings::FetchRemoteFile(const std::string&, std::string& localCopy)
{
    // Cleared so that a path left from an earlier call is not taken for a fetched copy; true with
    // an empty localCopy means the path itself is to be used.
    localCopy.clear();
    return true;
}

std::string CAppHoldings::GetAutoSaveName(const std::string&) const
{
    return std::string();
}

bool CAppHoldings::AddAutoSaveEntry(const std::string&, const std::string&)
{
    return false;
}

bool CAppHoldings::RemoveAutoSaveEntry(const std::string&)
{
    return false;
}

IProgramLauncher* CAppHoldings::GetProgramLauncher() const
{
    return nullptr;
}

CRazoruDoc* CAppHoldings::OpenLinkedPage(const std::string&)
{
    return nullptr;
}

int CAppHoldings::AddToHistory(CRazoruDoc*)
{
    return 0;
}

int CAppHoldings::GetHistoryCount() const
{
    return 0;
}

int CAppHoldings::AddRecentEntry(std::vector<std::string>& history, const std::string& text)
{
    // An empty history has to leave here, because front() and end() - 1 below need at least one
    // entry.
    if (text.empty() || history.empty() || history.front() == text)
        return 0;
    auto found = std::find(history.begin(), history.end(), text);
    // Noted before found is pointed at the last entry, after which the two cases look the same.
    const int moved = found != history.end() ? 1 : 0;
    if (found == history.end())
        found = history.end() - 1; // the oldest entry gives way
    // The chosen entry moves to the front, those before it shift down by one, and the size stays
    // the same. With a, b, c, d, adding c gives c, a, b, d and returns 1; adding x gives d, a, b,
    // c, and the next line overwrites d with x, returning 0.
    std::rotate(history.begin(), found, found + 1);
    history.front() = text;
    return moved;
}

/*
 * Keeps the run log as plain lines and judges which autosaved copies in it can be reopened. Each
 * change reads the whole log, builds a new list of lines and writes it back in one step, so
 * nothing is cached between calls. Queries go through ReadEntries, and GetAutoSavedPages then
 * drops entries whose copy fails IsUsableCopy. Removing a folder depends on the folder check given
 * to the constructor; with none set, no folder is removed and no copy is usable.
 */
#include "shell/RunLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include <sys/stat.h>

#include "util/AtomicFile.h"
#include "util/Utf8.h"
#include "util/Utf8Boundary.h"

namespace fs = std::filesystem;

namespace {

const char kSectionLine[] = "[AUTOSAVE]";

// An entry line holds "=" after its first character; the copy path never
// holds "=" (AddAutoSaveEntry refuses such a copy), so the last "=" splits
// page and copy even when the page path holds one.
bool SplitEntry(const std::string& line, AutoSaveEntry& entry)
{
    const auto eq = line.rfind('=');
    // A line starting with its only "=" has no page and is no entry. "/p/a=b.htm=/t/c" splits into
    // page "/p/a=b.htm" and copy "/t/c".
    if (eq == std::string::npos || eq == 0)
        return false;
    entry.page = line.substr(0, eq);
    entry.copy = line.substr(eq + 1);
    return true;
}

// 64-bit FNV-1a: xor first, then multiply, with overflow wrapping as unsigned arithmetic does.
// Reading bytes as unsigned char keeps those above 127 from being sign-extended.
std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

CRunLog::CRunLog(std::string logPath, FolderCheck isRunTempFolder)
    : m_logPath(std::move(logPath)), m_isRunTempFolder(std::move(isRunTempFolder))
{
}

std::string CRunLog::GetAutoSaveName(const std::string& page, const std::string& tempFolder)
{
    // For "/home/a/index.htm" in "/t" the name is "index.htm", cut is 2, and the result is "/t/~$"
    // + 16 hex digits + "-dex.htm".
    if (page.empty())
        return {};
    const auto slash = page.find_last_of("/\\");
    std::string name = slash == std::string::npos ? page : page.substr(slash + 1);
    // Two characters, not two bytes: a name never loses half a character.
    size_t cut = 0;
    for (int i = 0; i < 2 && cut < name.size(); ++i)
        cut = Utf8NextBoundary(name, cut);
    // AddAutoSaveEntry refuses a copy path with "=". One byte replaces one byte, so cut stays
    // valid.
    std::replace(name.begin(), name.end(), '=', '_');
    // Sixteen hex digits and the closing null.
    char tag[17];
    std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(Fnv1a(page)));
    const std::string copyName =
        Utf8CharCount(name) > 1 ? "~$" + std::string(tag) + "-" + name.substr(cut) : "~" + std::string(tag);
    return tempFolder + "/" + copyName;
}

bool CRunLog::ReadLines(std::vector<std::string>& lines) const
{
    lines.clear();
    std::string text;
    if ((m_lastError = ReadWholeFile(m_logPath, text)))
        return false;
    size_t start = 0;
    // A final line end adds no empty line: "a\nb\n" gives two lines, and so does "a\nb".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

bool CRunLog::WriteLines(const std::vector<std::string>& lines) const
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    m_lastError = WriteFileAtomically(m_logPath, text);
    return !m_lastError;
}

bool CRunLog::AddAutoSaveEntry(const std::string& page, const std::string& copy)
{
    const auto unstorable = [](const std::string& path) {
        return path.empty() || path.find_first_of("\r\n") != std::string::npos;
    };
    if (unstorable(page) || unstorable(copy) || copy.find('=') != std::string::npos)
        return false;
    std::vector<std::string> lines;
    if (!ReadLines(lines))
        return false;
    std::vector<std::string> out;
    bool inSection = false;
    bool sectionSeen = false;
    // The new entry goes right below the heading, and an older entry of the same page is dropped
    // when met. With "[AUTOSAVE]", "p=1", "q=2", adding p with copy 3 gives "[AUTOSAVE]", "p=3",
    // "q=2".
    for (const std::string& line : lines) {
        AutoSaveEntry entry;
        if (inSection && SplitEntry(line, entry) && entry.page == page)
            continue; // the page's older entry
        if (inSection && !SplitEntry(line, entry))
            inSection = false; // a malformed line ends the section; it and the rest stay
        out.push_back(line);
        if (!sectionSeen && line == kSectionLine) {
            sectionSeen = inSection = true;
            out.push_back(page + "=" + copy);
        }
    }
    if (!sectionSeen) {
        out.push_back(kSectionLine);
        out.push_back(page + "=" + copy);
    }
    return WriteLines(out);
}

bool CRunLog::RemoveAutoSaveEntry(const std::string& page)
{
    std::vector<std::string> lines;
    if (!ReadLines(lines))
        return false;
    std::vector<std::string> out;
    bool inSection = false;
    bool removed = false;
    for (const std::string& line : lines) {
        AutoSaveEntry entry;
        if (inSection && !SplitEntry(line, entry))
            inSection = false;
        if (inSection && entry.page == page) {
            removed = true;
            continue;
        }
        out.push_back(line);
        if (line == kSectionLine)
            inSection = true;
    }
    // When the page was not listed the log is not rewritten, and the call still succeeds.
    return !removed || WriteLines(out);
}

bool CRunLog::IsUsableCopy(const std::string& copy) const
{
    // The path must be absolute and already in normal form, so ".." cannot lead out of the folder,
    // and its direct parent must pass the check. The hook is tested first because calling an empty
    // std::function throws.
    const fs::path path(copy);
    if (!path.is_absolute() || path.lexically_normal() != path || !m_isRunTempFolder ||
        !m_isRunTempFolder(path.parent_path().string()))
        return false;
    struct stat st {};
    // lstat does not follow links, so a symbolic link is not taken for a regular file.
    return lstat(copy.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

std::vector<AutoSaveEntry> CRunLog::ReadEntries() const
{
    std::vector<AutoSaveEntry> entries;
    std::vector<std::string> lines;
    if (!ReadLines(lines))
        return entries;
    auto it = std::find(lines.begin(), lines.end(), kSectionLine);
    if (it == lines.end())
        return entries;
    for (++it; it != lines.end(); ++it) {
        AutoSaveEntry entry;
        // The first line that is no entry ends the section, as in AddAutoSaveEntry.
        if (!SplitEntry(*it, entry))
            break;
        entries.push_back(entry);
    }
    return entries;
}

std::vector<AutoSaveEntry> CRunLog::GetAutoSavedPages() const
{
    std::vector<AutoSaveEntry> pages = ReadEntries();
    // Filters the returned list only; unusable entries stay in the log.
    std::erase_if(pages, [this](const AutoSaveEntry& entry) { return !IsUsableCopy(entry.copy); });
    return pages;
}

std::optional<AutoSaveEntry> CRunLog::FindEntry(const std::string& page) const
{
    for (const AutoSaveEntry& entry : ReadEntries())
        if (entry.page == page)
            return entry;
    return std::nullopt;
}

std::string CRunLog::ReadFirstLine() const
{
    std::vector<std::string> lines;
    if (!ReadLines(lines) || lines.empty())
        return {};
    return lines.front();
}

bool CRunLog::Begin(const std::string& tempFolder, bool removePrevious, const std::vector<AutoSaveEntry>& kept)
{
    // The old log must be read before WriteLines replaces it, since its first line is what names
    // the previous folder. Old entries survive only if they are passed in kept.
    if (removePrevious)
        RemoveRunFolder(ReadFirstLine(), tempFolder);
    std::vector<std::string> lines = {tempFolder};
    if (!kept.empty()) {
        lines.push_back(kSectionLine);
        for (const AutoSaveEntry& entry : kept)
            lines.push_back(entry.page + "=" + entry.copy);
    }
    return WriteLines(lines);
}

void CRunLog::RemoveRunFolder(const std::string& folder, const std::string& tempFolder) const
{
    // The current run's own folder is spared even when the old log names it.
    if (folder.empty() || folder == tempFolder || !m_isRunTempFolder || !m_isRunTempFolder(folder))
        return;
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void CRunLog::End(const std::string& tempFolder)
{
    std::error_code ec;
    // The folder goes before the log: if the run stops between the two, the log still names the
    // folder and the next Begin can remove it.
    if (!tempFolder.empty() && m_isRunTempFolder && m_isRunTempFolder(tempFolder))
        fs::remove_all(tempFolder, ec);
    fs::remove(m_logPath, ec);
}

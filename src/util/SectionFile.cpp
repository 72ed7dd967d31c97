#include "util/SectionFile.h"

#include "util/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "util/AsciiText.h"
#include "util/FileHelpers.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace {

const char kNetworkPathSection[] = "Network Path";

// The file's lines without their line ends ("\r\n" files read alike);
// nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    if (in.bad())
        return std::nullopt;
    return lines;
}

// The section name of a trimmed header line, or nothing for another line.
std::optional<std::string> HeaderName(const std::string& trimmed)
{
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']')
        return ascii::Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2));
    return std::nullopt;
}

bool IsHeaderOf(const std::string& trimmed, const std::string& section)
{
    const auto name = HeaderName(trimmed);
    return name && *name == section;
}

// The key of a trimmed entry line.
std::string EntryKey(const std::string& trimmed)
{
    const size_t eq = trimmed.find('=');
    if (eq == std::string::npos || eq == 0)
        return trimmed;
    return ascii::Trim(std::string_view(trimmed).substr(0, eq));
}

// The lines of a section body, from lines[i] up to the next header or the
// end: trimmed, the empty ones dropped. Leaves i at that header or the end.
std::vector<std::string> ScanSectionBody(const std::vector<std::string>& lines, size_t& i)
{
    std::vector<std::string> entries;
    for (; i < lines.size(); ++i) {
        std::string trimmed = ascii::Trim(lines[i]);
        if (trimmed.empty())
            continue;
        if (HeaderName(trimmed))
            break;
        entries.push_back(std::move(trimmed));
    }
    return entries;
}

// The trimmed non-empty lines of the first section of that name; nothing
// when the file cannot be read or has no such section.
std::optional<std::vector<std::string>> ReadSectionEntries(const std::string& path, const std::string& section)
{
    const auto lines = ReadLines(path);
    if (!lines)
        return std::nullopt;
    size_t i = 0;
    while (i < lines->size() && !IsHeaderOf(ascii::Trim((*lines)[i]), section))
        ++i;
    if (i == lines->size())
        return std::nullopt;
    return ScanSectionBody(*lines, ++i);
}

// One change of a rewrite: every line of key becomes entry, or goes when
// entry is null.
struct KeyChange {
    std::string key;
    const std::string* entry;
};

// The lines with every section called name rewritten: its lines trimmed,
// its empty lines dropped, and each line of a changed key replaced by the
// change's entry, or removed when the entry is null (the last change of a
// key wins). An entry that replaced no line goes last in the first such
// section, or in a new section at the end, in the order of the changes.
// Other lines keep their exact text, except that the header ending such a
// section is trimmed (and is not taken for the start of another of the
// same name).
std::vector<std::string> RewriteKeyLines(const std::vector<std::string>& lines, const std::string& name,
                                         const std::vector<KeyChange>& changes)
{
    std::unordered_map<std::string, size_t> changeOf;
    for (size_t c = 0; c < changes.size(); ++c)
        changeOf[changes[c].key] = c;
    // Whether a change still has to be put in: a removal or a change that a
    // later one of its key overrides never has.
    std::vector<bool> pending(changes.size());
    bool anyPending = false;
    for (size_t c = 0; c < changes.size(); ++c) {
        pending[c] = changes[c].entry != nullptr && changeOf[changes[c].key] == c;
        anyPending = anyPending || pending[c];
    }
    const auto putPending = [&](std::vector<std::string>& out) {
        for (size_t c = 0; c < changes.size(); ++c)
            if (pending[c]) {
                out.push_back(*changes[c].entry);
                pending[c] = false;
            }
        anyPending = false;
    };
    std::vector<std::string> out;
    size_t i = 0;
    while (i < lines.size()) {
        const std::string& line = lines[i++];
        out.push_back(line);
        if (!IsHeaderOf(ascii::Trim(line), name))
            continue;
        for (std::string& trimmed : ScanSectionBody(lines, i)) {
            const auto found = changeOf.find(EntryKey(trimmed));
            if (found == changeOf.end()) {
                out.push_back(std::move(trimmed));
            } else if (const std::string* entry = changes[found->second].entry) {
                out.push_back(*entry);
                pending[found->second] = false;
            }
        }
        if (anyPending)
            putPending(out);
        if (i < lines.size())
            out.push_back(ascii::Trim(lines[i++]));
    }
    if (anyPending) {
        out.push_back("[" + name + "]");
        putPending(out);
    }
    return out;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += '\n';
    }
    return !WriteFileAtomically(path, content);
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// The server name of "//server/..." (the two separators already removed):
// the text before the next separator, or all of it when there is none or
// it stands first.
std::string ServerName(const std::string& rest)
{
    const size_t sep = rest.find_first_of("\\/");
    return sep == std::string::npos || sep == 0 ? rest : rest.substr(0, sep);
}

} // namespace

std::string ReadSectionFileValue(const std::string& path, const std::string& section, const std::string& key)
{
    if (path.empty())
        return {};
    const std::string wanted = ascii::Trim(key);
    const auto entries = ReadSectionEntries(path, ascii::Trim(section));
    if (!entries)
        return {};
    for (const std::string& entry : *entries) {
        const size_t eq = entry.find('=');
        if (eq != std::string::npos && eq >= 1 && EntryKey(entry) == wanted)
            return ascii::Trim(std::string_view(entry).substr(eq + 1));
    }
    return {};
}

int CountSectionFileEntries(const std::string& path, const std::string& section)
{
    if (path.empty())
        return 0;
    const auto entries = ReadSectionEntries(path, ascii::Trim(section));
    return entries ? static_cast<int>(entries->size()) : -1;
}

std::string ReadSectionFileKey(const std::string& path, const std::string& section, int index)
{
    if (path.empty() || index < 0)
        return {};
    const auto entries = ReadSectionEntries(path, ascii::Trim(section));
    if (!entries || static_cast<size_t>(index) >= entries->size())
        return {};
    return EntryKey((*entries)[static_cast<size_t>(index)]);
}

bool WriteSectionFileValue(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& value)
{
    const std::string name = ascii::Trim(section);
    const std::string wanted = ascii::Trim(key);
    if (path.empty() || name.empty() || wanted.empty())
        return false;
    if (wanted.find('=') != std::string::npos || HasLineBreak(name) || HasLineBreak(wanted) ||
        HasLineBreak(value))
        return false;
    const std::string entry = wanted + "=" + value;

    if (!FileExists(path, 1))
        return WriteLines(path, {"[" + name + "]", entry});
    const auto lines = ReadLines(path);
    if (!lines)
        return false;
    return WriteLines(path, RewriteKeyLines(*lines, name, {{wanted, &entry}}));
}

bool DeleteSectionFileValue(const std::string& path, const std::string& section, const std::string& key)
{
    const std::string name = ascii::Trim(section);
    const std::string wanted = ascii::Trim(key);
    if (path.empty() || name.empty() || wanted.empty())
        return false;
    if (!FileExists(path, 1))
        return true;
    const auto lines = ReadLines(path);
    if (!lines)
        return false;
    return WriteLines(path, RewriteKeyLines(*lines, name, {{wanted, nullptr}}));
}

std::vector<std::pair<std::string, std::string>> ReadSectionFileEntries(const std::string& path,
                                                                        const std::string& section)
{
    std::vector<std::pair<std::string, std::string>> found;
    if (path.empty())
        return found;
    const auto entries = ReadSectionEntries(path, ascii::Trim(section));
    if (!entries)
        return found;
    for (const std::string& entry : *entries) {
        const size_t eq = entry.find('=');
        if (eq != std::string::npos && eq >= 1)
            found.emplace_back(EntryKey(entry), ascii::Trim(std::string_view(entry).substr(eq + 1)));
    }
    return found;
}

bool WriteSectionFileValues(const std::string& path, const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& values)
{
    const std::string name = ascii::Trim(section);
    if (path.empty() || name.empty() || HasLineBreak(name))
        return false;
    std::vector<std::string> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        const std::string wanted = ascii::Trim(key);
        if (wanted.empty() || wanted.find('=') != std::string::npos || HasLineBreak(wanted) ||
            HasLineBreak(value))
            return false;
        entries.push_back(wanted + "=" + value);
    }
    std::vector<KeyChange> changes;
    changes.reserve(entries.size());
    for (size_t c = 0; c < entries.size(); ++c)
        changes.push_back({ascii::Trim(values[c].first), &entries[c]});
    std::vector<std::string> lines;
    if (FileExists(path, 1)) {
        auto read = ReadLines(path);
        if (!read)
            return false;
        lines = std::move(*read);
    }
    return WriteLines(path, RewriteKeyLines(lines, name, changes));
}

void RememberNetworkPath(const std::string& listFile, const std::string& networkPath,
                         const std::string& localPath)
{
    if (networkPath.empty() || localPath.empty())
        return;
    const std::string network = ascii::TrimLeft(networkPath);
    if (!IsNetworkPath(network))
        return;
    const std::string rest = network.substr(2);
    const std::string server = ServerName(rest);
    // Separators after the server name, up to the first doubled one.
    int count = 0;
    for (size_t i = server.size(); i < rest.size(); ++i) {
        if (rest[i] != '/' && rest[i] != '\\')
            continue;
        if (i > server.size() && (rest[i - 1] == '/' || rest[i - 1] == '\\'))
            break;
        ++count;
    }
    std::string local = localPath;
    for (int cut = 0; cut <= count; ++cut) {
        const size_t slash = local.rfind('/');
        if (slash != std::string::npos && slash >= 1)
            local.erase(slash);
    }
    if (!server.empty() && !local.empty())
        WriteSectionFileValue(listFile, kNetworkPathSection, AsciiUpper(server), local);
}

std::string LookupNetworkPath(const std::string& listFile, const std::string& networkPath)
{
    if (networkPath.empty())
        return {};
    std::string network = ascii::TrimLeft(networkPath);
    if (network.size() > 2 && IsNetworkPath(network))
        network.erase(0, 2);
    return ReadSectionFileValue(listFile, kNetworkPathSection, AsciiUpper(ServerName(network)));
}

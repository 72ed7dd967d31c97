#include "util/SectionFile.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <optional>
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
    std::vector<std::string> entries;
    for (++i; i < lines->size(); ++i) {
        std::string trimmed = ascii::Trim((*lines)[i]);
        if (trimmed.empty())
            continue;
        if (HeaderName(trimmed))
            break;
        entries.push_back(std::move(trimmed));
    }
    return entries;
}

// Writes all of data to fd; false on an error.
bool WriteAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Replaces the file at path by content: written to "tmp<N>.bak" (first free
// N) in the same folder, flushed to disk, then renamed over the file. A
// failure at any step leaves the old file as it was and removes the
// temporary file.
bool WriteFileAtomically(const std::string& path, const std::string& content)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string temp;
    int fd = -1;
    for (int n = 0; fd < 0; ++n) {
        temp = folder + "tmp" + std::to_string(n) + ".bak";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || n >= 100000))
            return false;
    }
    // The new file keeps the old one's permissions.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself survive a crash.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += '\n';
    }
    return WriteFileAtomically(path, content);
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

    std::vector<std::string> out;
    bool written = false;
    size_t i = 0;
    while (i < lines->size()) {
        const std::string& line = (*lines)[i++];
        out.push_back(line);
        if (!IsHeaderOf(ascii::Trim(line), name))
            continue;
        // Inside the section: its lines trimmed, empty ones dropped.
        for (; i < lines->size(); ++i) {
            std::string trimmed = ascii::Trim((*lines)[i]);
            if (trimmed.empty())
                continue;
            if (HeaderName(trimmed))
                break;
            if (EntryKey(trimmed) == wanted) {
                out.push_back(entry);
                written = true;
            } else {
                out.push_back(std::move(trimmed));
            }
        }
        if (!written) {
            out.push_back(entry);
            written = true;
        }
        // The header that ended the section is copied trimmed and not
        // taken for the start of another section of the same name.
        if (i < lines->size())
            out.push_back(ascii::Trim((*lines)[i++]));
    }
    if (!written) {
        out.push_back("[" + name + "]");
        out.push_back(entry);
    }
    return WriteLines(path, out);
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

    std::vector<std::string> out;
    size_t i = 0;
    while (i < lines->size()) {
        const std::string& line = (*lines)[i++];
        out.push_back(line);
        if (!IsHeaderOf(ascii::Trim(line), name))
            continue;
        for (; i < lines->size(); ++i) {
            std::string trimmed = ascii::Trim((*lines)[i]);
            if (trimmed.empty())
                continue;
            if (HeaderName(trimmed)) {
                out.push_back(std::move(trimmed));
                ++i;
                break;
            }
            if (EntryKey(trimmed) != wanted)
                out.push_back(std::move(trimmed));
        }
    }
    return WriteLines(path, out);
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

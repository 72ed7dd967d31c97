// The upload log.
#include "site/UploadLog.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Internet.h"
#include "util/FileHelpers.h"
#include "util/SectionFile.h"

namespace {

// Records when each file of a site was last transferred, in a text file in the site folder with
// one section per address, and tells from it which files have changed. Writing turns paths into
// escaped keys and times into UTC text, stores them under the address, then notes that address as
// the last one. CUploadLog loads one section into a map and compares a file's present time with
// the logged text. Both sides must therefore build keys and times with the same functions, or
// every logged file would count as changed. An empty site folder means that there is no log.
const char kLogName[] = "ornupload.log";
// Where the log keeps the address last written to it: no address is named so.
const char kLastSection[] = "Last address";
const char kLastKey[] = "Address";

std::string WithoutTrailingSlash(std::string folder)
{
    // A lone "/" is kept, since emptying it would turn the root into a relative path: "/a//"
    // becomes "/a", but "//" becomes "/".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The section a log keeps an address's files under: the address as given,
// without credentials.
std::string LogSection(const std::string& address)
{
    return StripUrlCredentials(address);
}

} // namespace

std::string UploadLogPath(const std::string& siteFolder)
{
    if (siteFolder.empty())
        return {};
    const std::string folder = WithoutTrailingSlash(siteFolder);
    return folder == "/" ? folder + kLogName : folder + "/" + kLogName;
}

std::string FormatUploadLogTime(std::time_t time)
{
    std::tm utc{};
    // Fails when the year does not fit the tm field; the empty text makes the writer leave the
    // file out and NeedsUpload answer 1.
    if (!gmtime_r(&time, &utc))
        return {};
    char text[64];
    // Numbers are not padded, so time 0 reads "1/1/1970 0:0:0". The text is compared as it stands,
    // so padding would make existing entries differ.
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%d:%d", utc.tm_mon + 1, utc.tm_mday, utc.tm_year + 1900,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

namespace {

// The last-write time of a file that can be opened for reading.
std::optional<std::time_t> ReadableFileTime(const std::string& file)
{
    // Opening proves that the file can be read, and fstat on the same descriptor gives the time of
    // the very file opened.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    // A directory can be opened read-only too, so the type is checked.
    const bool known = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    return known ? std::optional<std::time_t>(info.st_mtime) : std::nullopt;
}

} // namespace

std::string UploadLogFileTime(const std::string& file)
{
    const std::optional<std::time_t> time = ReadableFileTime(file);
    return time ? FormatUploadLogTime(*time) : std::string();
}

// Escaping '%' itself keeps keys distinct: "a=b" becomes "a%3Db", while a file really named
// "a%3Db" becomes "a%253Db". Blanks are escaped only at the ends, so " a b" gives "%20a b".
// Nothing here decodes a key; lookups encode the path again.
std::string UploadLogKey(const std::string& file)
{
    std::string key;
    key.reserve(file.size());
    const size_t first = file.find_first_not_of(" \t");
    const size_t last = file.find_last_not_of(" \t");
    for (size_t i = 0; i < file.size(); ++i) {
        const char c = file[i];
        const bool edgeBlank =
            (c == ' ' || c == '\t') && (first == std::string::npos || i < first || i > last);
        if (c == '%')
            key += "%25";
        else if (c == '=')
            key += "%3D";
        else if (c == '\r')
            key += "%0D";
        else if (c == '\n')
            key += "%0A";
        else if (edgeBlank)
            key += c == ' ' ? "%20" : "%09";
        else
            key += c;
    }
    return key;
}

// Takes the times from the disk at this moment, so a file saved after its transfer would be logged
// with the newer time; the other overload takes times noted earlier.
bool WriteUploadLog(const std::string& siteFolder, const std::string& address,
                    const std::vector<std::string>& files)
{
    std::vector<LoggedFile> timed;
    timed.reserve(files.size());
    for (const std::string& file : files)
        if (!file.empty())
            if (const std::optional<std::time_t> time = ReadableFileTime(file))
                timed.push_back({file, *time});
    return WriteUploadLog(siteFolder, address, timed);
}

bool WriteUploadLog(const std::string& siteFolder, const std::string& address,
                    const std::vector<LoggedFile>& files)
{
    if (siteFolder.empty())
        return true;
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(files.size());
    for (const LoggedFile& file : files) {
        std::string time = file.path.empty() ? std::string() : FormatUploadLogTime(file.time);
        if (!time.empty())
            entries.emplace_back(UploadLogKey(file.path), std::move(time));
    }
    std::error_code error;
    // With an error code this does not throw on a file system error; whether the log could be
    // written is decided by the write below.
    std::filesystem::create_directories(siteFolder, error);
    const std::string path = UploadLogPath(siteFolder);
    if (!WriteSectionFileValues(path, LogSection(address), entries))
        return false;
    // Runs only after the entries are stored, so a failed write leaves the last address alone, and
    // a repeated upload to the same address skips the second write.
    if (ReadSectionFileValue(path, kLastSection, kLastKey) != LogSection(address))
        WriteSectionFileValue(path, kLastSection, kLastKey, LogSection(address));
    return true;
}

std::string LastLoggedAddress(const std::string& siteFolder)
{
    if (siteFolder.empty())
        return {};
    return ReadSectionFileValue(UploadLogPath(siteFolder), kLastSection, kLastKey);
}

// Takes a snapshot: entries written to the log later are not seen by this object.
CUploadLog::CUploadLog(const std::string& siteFolder, const std::string& address)
    : m_strSiteFolder(siteFolder), m_strLogPath(UploadLogPath(siteFolder))
{
    if (siteFolder.empty())
        return;
    m_bLogExists = FileExists(m_strLogPath, 1) != 0;
    if (!m_bLogExists)
        return;
    for (auto& [key, value] : ReadSectionFileEntries(m_strLogPath, LogSection(address)))
        m_times.emplace(std::move(key), std::move(value)); // the first of a key counts
}

int CUploadLog::NeedsUpload(const std::string& file) const
{
    if (m_strSiteFolder.empty())
        return 0;
    if (!m_bLogExists)
        return 1;
    // Compares plain text, so the log is recognised only when file is spelled as UploadLogPath
    // builds it.
    if (file == m_strLogPath)
        return 0;
    const auto logged = m_times.find(UploadLogKey(file));
    if (logged == m_times.end() || logged->second.empty())
        return 1;
    const std::string time = UploadLogFileTime(file);
    // Any difference counts, not just a newer time, so a file replaced by an older copy is sent
    // too. A file that cannot be read also gives 1.
    return time.empty() || time != logged->second ? 1 : 0;
}

// Reads the log again on each call; for many files, keep one CUploadLog.
int NeedsUpload(const std::string& siteFolder, const std::string& address, const std::string& file)
{
    return CUploadLog(siteFolder, address).NeedsUpload(file);
}

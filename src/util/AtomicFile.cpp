#include "util/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

// The file that is really replaced: a symbolic link is followed, so that
// the link itself stays in place.
std::string ResolveTarget(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    std::error_code ec;
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

const char kTempMark[] = ".tmp-";
constexpr size_t kTempSuffixLength = 8;

// The start of the temporary names beside target: "." + its name + ".tmp-".
std::string TempPrefixOf(const std::string& target)
{
    std::string prefix = ".";
    prefix.append(target, target.rfind('/') + 1).append(kTempMark);
    return prefix;
}

// Creates a new, empty temporary file beside `target`; returns its
// descriptor (or -1 with errno set) and its name in `tempPath`.
int CreateTempBeside(const std::string& target, std::string& tempPath)
{
    const std::string folder = FolderOf(target);
    const std::string prefix = TempPrefixOf(target);
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 gen(seed());
    std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(kTempSuffixLength, ' ');
        for (char& c : suffix)
            c = kChars[pick(gen)];
        tempPath = folder + "/" + prefix + suffix;
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held until the descriptor closes (or the process ends): the
            // mark of a live writer.
            flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return fd;
    }
    return -1;
}

std::error_code WriteAll(int fd, std::string_view bytes, const FileWriteFunction& writeFn)
{
    while (!bytes.empty()) {
        const ssize_t n = writeFn ? writeFn(fd, bytes.data(), bytes.size()) : write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

// Makes the rename itself durable; a failure here does not undo the
// replacement, so it is not reported.
void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes, const FileWriteFunction& write)
{
    const std::string target = ResolveTarget(path);
    std::string tempPath;
    const int fd = CreateTempBeside(target, tempPath);
    if (fd < 0)
        return LastError();

    std::error_code ec;
    struct stat old {};
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && fchmod(fd, old.st_mode & 07777) != 0)
        ec = LastError();
    if (!ec)
        ec = WriteAll(fd, bytes, write);
    if (!ec && fsync(fd) != 0)
        ec = LastError();
    if (close(fd) != 0 && !ec)
        ec = LastError();
    if (!ec && rename(tempPath.c_str(), target.c_str()) != 0)
        ec = LastError();
    if (ec) {
        unlink(tempPath.c_str());
        return ec;
    }
    SyncFolder(FolderOf(target));
    return {};
}

bool IsAtomicTemporaryName(const std::string& name)
{
    const size_t mark = name.rfind(kTempMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2 ||
        name.size() != mark + std::strlen(kTempMark) + kTempSuffixLength)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark + std::strlen(kTempMark)), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

void RemoveStaleTemporaryFiles(const std::string& path)
{
    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);
    const std::string prefix = TempPrefixOf(target);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool named = true;
        for (size_t i = prefix.size(); i < name.size(); ++i)
            named = named && std::isalnum(static_cast<unsigned char>(name[i]));
        if (!named)
            continue;
        const std::string file = folder + "/" + name;
        const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // Only a regular file of ours that no writer holds.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(file.c_str());
        close(fd);
    }
    closedir(dir);
}

namespace {

class CNotRegularFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int) const override { return "it is not a regular file"; }
};

// Reads what the open file fd holds (at most maxBytes; more is EFBIG) and
// closes it. A regular file is read straight into a buffer of its size (one
// byte more, to see the end in the same pass), so a large page is neither
// copied nor grown on the way in. A file that has no size (a pipe, a /proc
// file) or grows meanwhile is read on in doubling steps.
std::error_code ReadOpenFile(int fd, std::string& bytes, size_t maxBytes)
{
    struct stat st {};
    const bool sized = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    std::error_code ec;
    size_t used = 0;
    try {
        bytes.resize(sized ? std::min(static_cast<size_t>(st.st_size), maxBytes) + 1 : 4096);
        for (;;) {
            if (used == bytes.size()) {
                if (used > maxBytes) {
                    ec = std::make_error_code(std::errc::file_too_large);
                    break;
                }
                bytes.resize(bytes.size() * 2);
            }
            const ssize_t n = read(fd, bytes.data() + used, bytes.size() - used);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                ec = LastError();
                break;
            }
            if (n == 0)
                break;
            used += static_cast<size_t>(n);
        }
    } catch (const std::bad_alloc&) {
        ec = std::make_error_code(std::errc::not_enough_memory);
    }
    close(fd);
    if (!ec && used > maxBytes)
        ec = std::make_error_code(std::errc::file_too_large);
    bytes.resize(ec ? 0 : used);
    return ec;
}

} // namespace

std::error_code NotRegularFileError()
{
    static const CNotRegularFileCategory category;
    return {1, category};
}

std::error_code ReadRegularFile(const std::string& path, std::string& bytes, size_t maxBytes)
{
    bytes.clear();
    // Without O_NONBLOCK opening a pipe waits for a writer; reading a
    // regular file is not changed by it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return LastError();
    struct stat st {};
    std::error_code ec;
    if (fstat(fd, &st) != 0)
        ec = LastError();
    else if (S_ISDIR(st.st_mode))
        ec = std::make_error_code(std::errc::is_a_directory);
    else if (!S_ISREG(st.st_mode))
        ec = NotRegularFileError();
    else if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        ec = std::make_error_code(std::errc::file_too_large);
    if (ec) {
        close(fd);
        return ec;
    }
    return ReadOpenFile(fd, bytes, maxBytes);
}

std::error_code ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return LastError();
    return ReadOpenFile(fd, bytes, static_cast<size_t>(-1));
}

CAtomicFileWriter::CAtomicFileWriter(const std::string& path) : m_target(ResolveTarget(path))
{
    m_fd = CreateTempBeside(m_target, m_tempPath);
    if (m_fd < 0) {
        m_error = LastError();
        return;
    }
    struct stat old {};
    if (stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && fchmod(m_fd, old.st_mode & 07777) != 0)
        m_error = LastError();
}

CAtomicFileWriter::~CAtomicFileWriter()
{
    if (m_fd >= 0) {
        close(m_fd);
        unlink(m_tempPath.c_str());
    }
}

bool CAtomicFileWriter::Write(const void* data, size_t size)
{
    if (m_error || m_fd < 0)
        return false;
    m_error = WriteAll(m_fd, std::string_view(static_cast<const char*>(data), size), {});
    return !m_error;
}

bool CAtomicFileWriter::Restart()
{
    if (m_error || m_fd < 0)
        return false;
    if (ftruncate(m_fd, 0) != 0 || lseek(m_fd, 0, SEEK_SET) != 0)
        m_error = LastError();
    return !m_error;
}

std::error_code CAtomicFileWriter::Commit()
{
    if (m_fd < 0 || m_error)
        return m_error ? m_error : std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code ec;
    if (fsync(m_fd) != 0)
        ec = LastError();
    if (close(m_fd) != 0 && !ec)
        ec = LastError();
    m_fd = -1;
    if (!ec && rename(m_tempPath.c_str(), m_target.c_str()) != 0)
        ec = LastError();
    if (ec) {
        unlink(m_tempPath.c_str());
        m_error = ec;
        return ec;
    }
    SyncFolder(FolderOf(m_target));
    return {};
}

/*
 * Works out where the program's data, per-user folders and temporary files live. The data folder
 * is chosen once, in the constructor. The per-user folders are worked out from the environment and
 * created if missing on each call. The run's temporary folder is made on first request, preferably
 * inside the cache folder, then reused from m_tempFolder and deleted by the destructor unless
 * m_bKeepTempFolder is set. IsRunTempFolder recognises folders made under the same naming rules,
 * so both must use the same prefixes.
 */
#include "platform/Folders.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char kAppFolder[] = "vivadov";
// Run temporary folders: "<cache>/run-XXXXXX", else "/tmp/vivadov-XXXXXX".
const char kCacheTempPrefix[] = "run-";
const char kTmpTempPrefix[] = "vivadov-";
const char kTmpParent[] = "/tmp";
const char kTempPattern[] = "XXXXXX";

// `name` is prefix followed by the characters mkdtemp puts in its pattern.
bool MatchesTempName(const std::string& name, const std::string& prefix)
{
    // sizeof counts the closing null, hence the - 1: six characters. With the prefix "run-",
    // "run-a1B2c3" matches at 4 + 6 = 10 characters.
    const size_t length = sizeof kTempPattern - 1;
    if (name.size() != prefix.size() + length || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const unsigned char c = name[i];
        if (!std::isalnum(c))
            return false;
    }
    return true;
}

bool IsAbsolute(const char* path)
{
    return path && path[0] == '/';
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
        return home;
    // getpwuid_r puts the strings of the entry in this buffer, so pw_dir is valid only while it
    // lives; the return makes a copy.
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir))
        return found->pw_dir;
    return "/";
}

// Creates `path` and any missing parents with `mode`.
std::error_code MakeFolders(const std::string& path, mode_t mode)
{
    struct stat st {};
    // An existing folder is accepted with whatever mode it has; mode applies only to folders made
    // here.
    if (stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? std::error_code() : std::make_error_code(std::errc::not_a_directory);
    const auto slash = path.rfind('/');
    // Recursion stops at the first parent that exists or at the top level: for
    // "/home/u/.config/vivadov" with only "/home/u" present, ".config" is made first.
    if (slash != std::string::npos && slash > 0) {
        if (auto ec = MakeFolders(path.substr(0, slash), mode))
            return ec;
    }
    // EEXIST is accepted because another process may create the folder between the stat above and
    // this call.
    if (mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
        return {errno, std::generic_category()};
    return {};
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

} // namespace

CFolders::CFolders() : m_dataFolder(FindDataFolder(std::getenv("VIVADOV_DATA_DIR"), ExecutablePath())) {}

CFolders::~CFolders()
{
    if (!m_tempFolder.empty() && !m_bKeepTempFolder) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(m_tempFolder, ec);
    }
}

std::string CFolders::FindDataFolder(const char* envValue, const std::string& exePath)
{
    if (envValue && *envValue)
        return envValue;
    const fs::path exeFolder = fs::path(exePath).parent_path();
    const fs::path beside = exeFolder / "data";
    if (IsFolder(beside.string()))
        return beside.string();
    // For "/usr/bin/app" the first candidate is "/usr/bin/data", the fallback
    // "/usr/share/vivadov". The fallback is returned without checking that it exists.
    return (exeFolder.parent_path() / "share" / kAppFolder).lexically_normal().string();
}

std::string CFolders::ExecutablePath()
{
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string CFolders::UserFolder(const char* envName, const char* homeRelative, std::error_code* ec) const
{
    // Relative values are invalid in the XDG rules and are ignored.
    const char* base = std::getenv(envName);
    // XDG_CONFIG_HOME "/x" gives "/x/vivadov"; if it is unset, a home of "/home/u" gives
    // "/home/u/.config/vivadov".
    const std::string folder =
        (IsAbsolute(base) ? std::string(base) : HomeFolder() + "/" + homeRelative) + "/" + kAppFolder;
    const std::error_code made = MakeFolders(folder, 0700);
    if (ec)
        *ec = made;
    // The path is returned even when it could not be created; only ec tells the difference.
    return folder;
}

std::string CFolders::ConfigFolder(std::error_code* ec) const
{
    return UserFolder("XDG_CONFIG_HOME", ".config", ec);
}

std::string CFolders::StateFolder(std::error_code* ec) const
{
    return UserFolder("XDG_STATE_HOME", ".local/state", ec);
}

std::string CFolders::CacheFolder(std::error_code* ec) const
{
    return UserFolder("XDG_CACHE_HOME", ".cache", ec);
}

std::string CFolders::UserDataFolder(std::error_code* ec) const
{
    return UserFolder("XDG_DATA_HOME", ".local/share", ec);
}

const std::string& CFolders::TempFolder(std::error_code* ec)
{
    if (ec)
        ec->clear();
    if (!m_tempFolder.empty())
        return m_tempFolder;
    std::error_code failure;
    std::vector<std::string> patterns;
    const std::string cache = CacheFolder(&failure);
    if (!failure)
        patterns.push_back(cache + "/" + kCacheTempPrefix + kTempPattern);
    patterns.push_back(std::string(kTmpParent) + "/" + kTmpTempPrefix + kTempPattern);
    // Taken by value because mkdtemp overwrites the X characters in place, which leaves the real
    // folder name in this copy.
    for (std::string name : patterns) {
        if (mkdtemp(name.data())) {
            m_tempFolder = name;
            return m_tempFolder;
        }
        failure = {errno, std::generic_category()};
    }
    // Reached only when every pattern failed, with the last error. m_tempFolder is still empty
    // then, so the next call tries again.
    if (ec)
        *ec = failure;
    return m_tempFolder;
}

bool CFolders::IsRunTempFolder(const std::string& path) const
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return false;
    const std::string parent = path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    // The second test calls CacheFolder(), which creates the cache folder if it is missing.
    const bool named = (parent == kTmpParent && MatchesTempName(name, kTmpTempPrefix)) ||
                       (parent == CacheFolder() && MatchesTempName(name, kCacheTempPrefix));
    struct stat st {};
    // lstat does not follow links, so a symbolic link to a folder is refused, as is a folder that
    // another user owns.
    return named && lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

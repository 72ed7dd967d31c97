// What one FTP walk learns of the server's folders, so that each remote
// folder is made at most once and listed at most once however many files
// go to it. Paths are in '/' form, absolute or relative to the
// connection's current folder, which a walk leaves as it found it.
#pragma once

#include <map>
#include <set>
#include <string>

class CFtpConnection;

class CFtpFolderCache {
public:
    explicit CFtpFolderCache(CFtpConnection& connection) : m_connection(connection) {}

    // Makes the folder and every missing level above it, one whole name at
    // a time ("/pub" existing, "/public/x" makes "/public" and then
    // "/public/x"); a leading '/' is never made. True when every level
    // exists or was made; the connection's current folder stays as it was.
    bool EnsureFolder(const std::string& folder);
    // True when the file's folder lists an entry of its name.
    bool FileExists(const std::string& path);
    // The file was just sent: later questions find it.
    void NoteFile(const std::string& path);
    // Removes, once per folder, the temporary names (".name.part") that an
    // upload cut off by a server or a line that died left in the folder.
    void ClearLeftovers(const std::string& folder);

private:
    std::set<std::string>& Listing(const std::string& folder);

    CFtpConnection& m_connection;
    std::set<std::string> m_folders;                         // known to exist
    std::map<std::string, std::set<std::string>> m_listings; // folder -> names in it
    std::set<std::string> m_cleared;                          // folders whose leftovers went
};

// The folder part of a remote path ("" when it has none, "/" for a file at
// the root) and its name.
void SplitRemotePath(const std::string& path, std::string& folder, std::string& name);

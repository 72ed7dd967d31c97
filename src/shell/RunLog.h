// The run log "VIVADOV.LOG" in the user's state folder. Its first line
// names the run's temporary folder; its "[AUTOSAVE]" section lists, newest
// first, each page autosaved and not yet saved or closed as
// "page=copy". A log still listing a usable copy at the next start means
// the previous run did not end properly. Every change rewrites the log
// through a temporary file and a rename, so a crash never leaves it half
// written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

struct AutoSaveEntry {
    std::string page; // the page's own path
    std::string copy; // its autosaved copy in a run's temporary folder
};

class CRunLog {
public:
    // Answers whether a folder is a temporary folder that this program
    // made for one of its runs. Only such folders are ever removed, and
    // only copies inside one are reopened, whatever the log says.
    using FolderCheck = std::function<bool(const std::string& folder)>;

    CRunLog(std::string logPath, FolderCheck isRunTempFolder);

    const std::string& GetLogPath() const { return m_logPath; }

    // The copy path of a page in tempFolder: "~$" and the page's file name
    // without its first two characters ("~" for a one-character name), with
    // a tag made from the whole page path after "~$", so that pages of the
    // same name in different folders never share a copy. Empty for an empty
    // page path.
    static std::string GetAutoSaveName(const std::string& page, const std::string& tempFolder);

    // Records copy as the page's autosaved copy, first in the section,
    // replacing the page's older entry. False (nothing recorded) when the
    // log cannot be read or written, or a path cannot be stored in a line.
    bool AddAutoSaveEntry(const std::string& page, const std::string& copy);
    // Removes the page's entry, leaving every other line. False when the
    // log cannot be read or written.
    bool RemoveAutoSaveEntry(const std::string& page);

    // The section's entries whose copy lies in a run temporary folder,
    // exists as a regular file and is not empty, in the log's order.
    std::vector<AutoSaveEntry> GetAutoSavedPages() const;
    bool HasAutoSaveEntries() const { return !GetAutoSavedPages().empty(); }

    // Starts the log of a run: with removePrevious, removes the folder
    // named on the old log's first line when it is a run temporary folder
    // other than tempFolder; then writes a fresh log naming tempFolder,
    // with the entries of `kept` in its section (copies being reopened,
    // which stay listed until fresher ones replace them). False when the
    // log cannot be written (GetLastError tells why).
    bool Begin(const std::string& tempFolder, bool removePrevious = true,
               const std::vector<AutoSaveEntry>& kept = {});
    // Removes folder when it is a run temporary folder other than
    // tempFolder (a previous run's, once nothing listed lies in it).
    void RemoveRunFolder(const std::string& folder, const std::string& tempFolder) const;
    // The entry of page in the section, or null.
    std::optional<AutoSaveEntry> FindEntry(const std::string& page) const;
    // Why the log could not be read or written last.
    std::error_code GetLastError() const { return m_lastError; }
    // Ends the run: removes tempFolder (when it is a run temporary folder)
    // and deletes the log.
    void End(const std::string& tempFolder);

    // The log's first line, without its line end; empty when there is none.
    std::string ReadFirstLine() const;

private:
    bool ReadLines(std::vector<std::string>& lines) const;
    bool WriteLines(const std::vector<std::string>& lines) const;
    std::vector<AutoSaveEntry> ReadEntries() const;
    bool IsUsableCopy(const std::string& copy) const;

    std::string m_logPath;
    FolderCheck m_isRunTempFolder;
    mutable std::error_code m_lastError;
};

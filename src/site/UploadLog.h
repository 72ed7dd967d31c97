// The upload log of a site ("ornupload.log" in the site folder): per FTP
// address, the last-write time of every file when it was last sent there
// or fetched from there, so that a later upload sends only what changed.
//
// A section text file (util/SectionFile.h): the section is the address
// without any "user:password@", the key the file's full path with '%', '='
// and line ends escaped as "%25", "%3D", "%0D", "%0A" (and blanks at either
// end as "%20"), the value the time in UTC as month/day/year
// hour:minute:second, "%d/%d/%d %d:%d:%d".
#pragma once

#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

// The log's path in the site folder.
std::string UploadLogPath(const std::string& siteFolder);
// The log's text for a time: "%d/%d/%d %d:%d:%d" of its UTC month, day,
// year, hour, minute and second.
std::string FormatUploadLogTime(std::time_t time);
// The file's last-write time as the log writes it; empty when the file
// cannot be opened for reading.
std::string UploadLogFileTime(const std::string& file);
// The key a file is logged under.
std::string UploadLogKey(const std::string& file);

// Records the files' times under address, reading and writing the log
// once; nothing without a site folder. A file that cannot be read is left
// out. False when the log could not be written (the old log is kept).
bool WriteUploadLog(const std::string& siteFolder, const std::string& address,
                    const std::vector<std::string>& files);
// A file and the last-write time to log for it.
struct LoggedFile {
    std::string path;
    std::time_t time = 0;
};
// Records the given times: those of the bytes an upload sent, which a page
// saved again since has not (it then counts as changed). The address
// becomes the site's last one (LastLoggedAddress).
bool WriteUploadLog(const std::string& siteFolder, const std::string& address,
                    const std::vector<LoggedFile>& files);
// The address the site's files were last logged under (uploaded to or
// downloaded from), without any log-in; empty when the log names none.
// Kept in the log's section "Last address", entry "Address".
std::string LastLoggedAddress(const std::string& siteFolder);

// One address's section of a site's log, read once, for a scan that asks
// about many files.
class CUploadLog {
public:
    CUploadLog(const std::string& siteFolder, const std::string& address);
    // 1 when file changed since it was logged (or was never logged, or
    // there is no log), 0 when unchanged; the log itself never needs
    // sending; 0 without a site folder.
    int NeedsUpload(const std::string& file) const;

private:
    std::string m_strSiteFolder;
    std::string m_strLogPath;
    bool m_bLogExists = false;
    std::unordered_map<std::string, std::string> m_times; // key -> logged time
};

// CUploadLog(siteFolder, address).NeedsUpload(file).
int NeedsUpload(const std::string& siteFolder, const std::string& address, const std::string& file);

// The upload log of a site ("ornupload.log" in the site folder): per FTP
// address, the last-write time of every file when it was last sent there
// or fetched from there, so that a later upload sends only what changed.
#pragma once

#include <string>
#include <vector>

// Records the files' times under address; nothing without a site folder.
// Written once per call, safely (a failed write keeps the old log).
void WriteUploadLog(const std::string& siteFolder, const std::string& address,
                    const std::vector<std::string>& files);
// 1 when file changed since it was logged under address (or was never
// logged), 0 when unchanged; the log itself never needs sending.
int NeedsUpload(const std::string& siteFolder, const std::string& address, const std::string& file);

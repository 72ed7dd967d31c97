// The upload log.
#include "site/UploadLog.h"

void WriteUploadLog(const std::string&, const std::string&, const std::vector<std::string>&) {}

int NeedsUpload(const std::string&, const std::string&, const std::string&)
{
    return 1;
}

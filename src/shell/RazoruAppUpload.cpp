// Publishing one page: the application's service over the page upload.
#include "shell/RazoruApp.h"

bool CRazoruApp::UploadPageWithFiles(const std::string&, const std::string&, std::string&, std::string&, bool,
                                     bool)
{
    return false;
}

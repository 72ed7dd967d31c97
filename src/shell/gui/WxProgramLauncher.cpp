#include "shell/gui/WxProgramLauncher.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/process.h>
#include <wx/utils.h>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"

namespace {

// Says so when no browser could be started.
void ReportNoBrowser()
{
    GetPromptService().MessageBox(LoadString(IDS_NO_BROWSER), PromptButtons::OK, PromptIcon::Error);
}

// The desktop's opener of an address, run without waiting: when it ends
// with a failure (no browser found, none would start), the user is told.
class CBrowserOpener : public wxProcess {
public:
    void OnTerminate(int, int status) override
    {
        if (status != 0 && wxTheApp)
            wxTheApp->CallAfter([] { ReportNoBrowser(); });
        delete this;
    }
};

} // namespace

bool CWxProgramLauncher::RunProgram(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv.front().empty())
        return false;
    std::vector<const char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(arg.c_str());
    args.push_back(nullptr);
    // Asynchronous: the result is the new process's id, 0 on failure.
    return wxExecute(args.data(), wxEXEC_ASYNC) != 0;
}

bool CWxProgramLauncher::OpenInBrowser(const std::string& url)
{
    if (url.empty())
        return false;
    // xdg-open chooses the browser as the desktop does and tells by its
    // exit status whether one started; without it the toolkit's own way.
    wxPathList path;
    path.AddEnvList("PATH");
    const wxString opener = path.FindAbsoluteValidPath("xdg-open");
    if (opener.empty())
        return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
    const std::string program = opener.utf8_string();
    const char* args[] = {program.c_str(), url.c_str(), nullptr};
    auto* process = new CBrowserOpener;
    if (wxExecute(args, wxEXEC_ASYNC, process) == 0) {
        delete process;
        return false;
    }
    return true;
}

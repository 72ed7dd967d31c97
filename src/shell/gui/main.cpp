// Program entry: "--help" and "--version" are answered before the toolkit
// starts (no display needed); anything else runs the wx application.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/StartupCommandLine.h"
#include "shell/gui/VivadovApp.h"
#include "util/FileSave.h"

wxIMPLEMENT_APP_NO_MAIN(VivadovApp);

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<std::string> answer = AnswerInformationRequest(args)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    IgnoreFileSizeLimitSignal();
    return wxEntry(argc, argv);
}

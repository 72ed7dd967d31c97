#include "shell/gui/PicsOpener.h"

#include <wx/app.h>
#include <wx/gdicmn.h>

#include "platform/gui/Pics.h"
#include "shell/RazoruApp.h"

std::unique_ptr<CPicture> CPicsOpener::OpenPicture(const std::string& path, int mode, const char* options)
{
    return CPics::OpenPicture(path, static_cast<std::int16_t>(mode), options);
}

int CPicsOpener::GetScreenDepth() const
{
    const int depth = wxDisplayDepth();
    return depth > 0 ? depth : 24;
}

void InstallPictureServices(CRazoruApp& app)
{
    app.SetPictureOpener(std::make_unique<CPicsOpener>());
    app.m_PostToInterfaceThread = [](std::function<void()> function) {
        if (wxTheApp)
            wxTheApp->CallAfter(std::move(function));
    };
}

#include "shell/gui/WindowEvents.h"

#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace {

void YieldForWindowEvents()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    // Start-up: the main loop does not run yet.
    wxGUIEventLoop startUp;
    startUp.YieldFor(wxEVT_CATEGORY_UI);
}

} // namespace

bool HandleWindowEventsUntil(const std::function<bool()>& done, long timeoutMs)
{
    const wxLongLong giveUp = wxGetLocalTimeMillis() + timeoutMs;
    while (!done()) {
        if (wxGetLocalTimeMillis() >= giveUp)
            return false;
        YieldForWindowEvents();
        // The toolkit draws on its own clock: events may not be due yet.
        if (!done())
            wxMilliSleep(5);
    }
    return true;
}

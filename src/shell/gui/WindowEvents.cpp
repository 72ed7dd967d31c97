#include "shell/gui/WindowEvents.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace {

void YieldForWindowEvents()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
    } else {
        // Start-up: the main loop does not run yet. A loop of its own,
        // active meanwhile, so that queued events wait here as they do in
        // a yield of the main loop.
        wxGUIEventLoop startUp;
        wxEventLoopActivator active(&startUp);
        startUp.YieldFor(wxEVT_CATEGORY_UI);
    }
    // The toolkit's idle pass may have run during the yield and found only
    // events that had to wait (a later copy's request among them): make
    // sure another pass comes to handle them.
    wxWakeUpIdle();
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

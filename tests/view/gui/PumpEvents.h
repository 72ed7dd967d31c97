// Waiting in a GUI test for what workers hand to the interface thread.
#pragma once

#include <wx/app.h>

#include <chrono>
#include <functional>
#include <thread>

// Processes the interface thread's pending calls until done() holds or the
// time is up; false when the time ran out.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Waiting on the windows while the program is busy: only size and paint
// events are handled, so the screen catches up while input, timers and
// queued calls wait for the event loop.
#pragma once

#include <functional>

// Handles pending size and paint events until done() holds or timeoutMs
// have passed; true when done() held. Works before the main loop runs.
bool HandleWindowEventsUntil(const std::function<bool()>& done, long timeoutMs);

// The single-instance link: a lock that only the first copy of the program
// holds, and a local socket over which a later copy hands its page to the
// first. Both live in the user's runtime folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/ipc.h>

#include "shell/InstanceLock.h"

class CInstanceLink {
public:
    // Answers a request: 2 when the window came to the front, 1 when it is
    // hidden (the asking copy then starts on its own).
    using RequestHandler = std::function<int(const std::string& page)>;

    explicit CInstanceLink(std::string folder);
    ~CInstanceLink();

    // Takes the lock; true when another copy holds it.
    bool IsAnotherRunning();
    // Hands page to the running copy: its answer (1 or 2), or 1 when it
    // cannot be reached.
    int SendToRunningCopy(const std::string& page);
    // Hands page to the copy that holds the lock, asking again while that
    // copy is still starting (not listening yet, or its window not shown)
    // for up to timeoutMs. True when it took the page; false when this
    // copy got the lock meanwhile (the other one ended) or the time ran
    // out (HoldsLock tells which).
    bool HandOver(const std::string& page, int timeoutMs);
    bool HoldsLock() const { return m_lock.IsHeld(); }
    // Starts listening for later copies; false when the socket cannot be
    // made (the program then runs without the link).
    bool Listen(RequestHandler handler);

private:
    std::string m_folder;
    CInstanceLock m_lock;
    std::unique_ptr<wxServer> m_server;
};

// The single-instance link: a lock that only the first copy of the program
// holds, and a local socket over which a later copy hands its page to the
// first. Both live in the user's runtime folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/ipc.h>
#include <wx/snglinst.h>

class CInstanceLink {
public:
    // Answers a request: 2 when the window came to the front, 1 when it is
    // hidden (the asking copy then starts on its own).
    using RequestHandler = std::function<int(const std::string& page)>;

    explicit CInstanceLink(std::string folder);
    ~CInstanceLink();

    // True when another copy holds the lock.
    bool IsAnotherRunning();
    // Hands page to the running copy: its answer (1 or 2), or 1 when it
    // cannot be reached.
    int SendToRunningCopy(const std::string& page);
    // Starts listening for later copies; false when the socket cannot be
    // made (the program then runs without the link).
    bool Listen(RequestHandler handler);

private:
    std::string m_folder;
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    std::unique_ptr<wxServer> m_server;
};

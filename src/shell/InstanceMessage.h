// What a second copy of the program tells the running copy: the page to
// open (an absolute path, or nothing to just raise the window), and where
// the two meet: a lock file and a local socket in the user's runtime
// folder.
#pragma once

#include <optional>
#include <string>

struct InstanceRequest {
    std::string page;  // absolute path or web address; empty: just raise
};

// The single message exchanged: "VIVADOV-OPEN 1\n" then the page. Only
// this exact header is accepted.
std::string EncodeInstanceRequest(const InstanceRequest& request);
// Null when text is not a request (a wrong header or a page with a line
// break or NUL in it).
std::optional<InstanceRequest> DecodeInstanceRequest(const std::string& text);

// The page as the running copy must see it: a relative path is made
// absolute against the second copy's working folder (the running copy has
// its own); absolute paths and web addresses ("scheme://") stay.
std::string AbsolutePageForRequest(const std::string& page, const std::string& workingFolder);

// $XDG_RUNTIME_DIR/vivadov when the variable names an absolute folder,
// else fallbackFolder (the user's state folder). Not created here.
std::string InstanceRuntimeFolder(const char* xdgRuntimeDir, const std::string& fallbackFolder);
// The names inside that folder.
inline const char* const kInstanceLockName = "vivadov.lock";
inline const char* const kInstanceSocketName = "vivadov.sock";
// The IPC topic of the open request.
inline const char* const kInstanceTopic = "VivadovOpen";

// The single-instance lock: a file in the user's runtime folder that the
// first copy of the program holds locked for its whole run. The lock goes
// with the process, so a copy that crashed leaves none behind, and of two
// copies started at the same moment exactly one gets it.
#pragma once

#include <string>

class CInstanceLock {
public:
    explicit CInstanceLock(std::string path) : m_path(std::move(path)) {}
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Takes the lock unless another process holds it; true when this copy
    // holds it (now or already). A lock file that cannot be made counts as
    // taken: the program then runs as the only copy, as it would without
    // a runtime folder.
    bool TryAcquire();
    bool IsHeld() const { return m_held; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_held = false;
};

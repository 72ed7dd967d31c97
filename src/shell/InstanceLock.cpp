/*
 * Opens the lock file once and puts a non-blocking flock on it; the descriptor then stays open
 * until the destructor, since closing it drops the lock.
 */
#include "shell/InstanceLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CInstanceLock::~CInstanceLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool CInstanceLock::TryAcquire()
{
    if (m_held)
        return true;
    if (m_fd < 0)
        m_fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return m_held = true;
    if (flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return m_held = true;
    return m_held = errno != EWOULDBLOCK;
}

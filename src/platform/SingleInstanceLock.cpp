#include "platform/SingleInstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceLock::SingleInstanceLock(const std::string& path)
    : _path(path)
{
}

SingleInstanceLock::~SingleInstanceLock()
{
    Release();
}

SingleInstanceLock::Result SingleInstanceLock::Acquire()
{
    if (_fd >= 0) {
        return kAcquired;
    }
    // Close-on-exec, so a program started from the game never inherits the
    // lock; no following of a link planted where the lock file belongs.
    int fd = open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return kUnavailable;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        Result result = errno == EWOULDBLOCK ? kHeld : kUnavailable;
        close(fd);
        return result;
    }
    _fd = fd;
    return kAcquired;
}

void SingleInstanceLock::Release()
{
    if (_fd >= 0) {
        // The file stays: removing it would let a third copy lock a fresh
        // file while a second still waits on the old one.
        close(_fd);
        _fd = -1;
    }
}

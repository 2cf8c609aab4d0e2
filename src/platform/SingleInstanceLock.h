// An exclusive advisory lock (flock) on one file, held from a successful
// Acquire until the object is destroyed or the process ends. The kernel drops
// the lock when the process dies in any way, so a crash never leaves a copy
// of the program locked out. Owns its file descriptor; not copyable.
#pragma once

#include <string>

class SingleInstanceLock {
public:
    enum Result {
        kAcquired,    // this object holds the lock now
        kHeld,        // another open of the file (another process) holds it
        kUnavailable  // the file could not be opened or locked at all
    };

    explicit SingleInstanceLock(const std::string& path);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Tries once, without waiting. Calling it again while held answers kAcquired.
    Result Acquire();
    void Release();
    bool IsHeld() const { return _fd >= 0; }
    const std::string& GetPath() const { return _path; }

private:
    std::string _path;
    int _fd = -1;   // open and locked while held, else -1
};

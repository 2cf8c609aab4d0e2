// A gate one thread waits at until another opens it: holds a worker inside
// a task while a test looks at what the others did meanwhile.
#pragma once

#include <condition_variable>
#include <mutex>

namespace testsupport {

class Gate {
public:
    void Open()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait(lock, [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

}  // namespace testsupport

#include "core/CopyWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

struct Writer {
    std::mutex mutex;
    std::condition_variable wake;     // a write was given, or the thread is to end
    std::condition_variable drained;  // the queue ran empty
    std::deque<std::function<void()>> queue;
    bool background = false;
    bool running = false;    // a write taken off the queue is running
    bool stopping = false;
    std::thread thread;

    ~Writer() { Stop(); }

    void Loop()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) break;
            std::function<void()> write = std::move(queue.front());
            queue.pop_front();
            running = true;
            lock.unlock();
            write();
            lock.lock();
            running = false;
            if (queue.empty()) drained.notify_all();
        }
        drained.notify_all();
    }

    // Called with the lock held.
    void WaitDrained(std::unique_lock<std::mutex>& lock)
    {
        drained.wait(lock, [this] { return (queue.empty() && !running) || !thread.joinable(); });
    }

    void Stop()
    {
        std::thread ending;
        {
            std::unique_lock<std::mutex> lock(mutex);
            background = false;
            if (!thread.joinable()) return;
            WaitDrained(lock);
            stopping = true;
            ending = std::move(thread);
        }
        wake.notify_all();
        ending.join();
        std::lock_guard<std::mutex> lock(mutex);
        stopping = false;
    }
};

Writer& TheWriter()
{
    static Writer writer;
    return writer;
}

}  // namespace

void CopyWriter::WriteInBackground(bool on)
{
    Writer& w = TheWriter();
    if (!on) {
        w.Stop();
        return;
    }
    std::lock_guard<std::mutex> lock(w.mutex);
    w.background = true;
}

bool CopyWriter::IsWritingInBackground()
{
    Writer& w = TheWriter();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.background;
}

void CopyWriter::Write(std::function<void()> write)
{
    if (!write) return;
    Writer& w = TheWriter();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.background) {
            if (!w.thread.joinable()) {
                // Without a thread the copies are written at once.
                try {
                    w.thread = std::thread([&w] { w.Loop(); });
                } catch (const std::system_error&) {
                    w.background = false;
                }
            }
            if (w.background) {
                w.queue.push_back(std::move(write));
                w.wake.notify_one();
                return;
            }
        }
    }
    write();
}

void CopyWriter::Drain()
{
    Writer& w = TheWriter();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.WaitDrained(lock);
}

void CopyWriter::Finish() { TheWriter().Stop(); }

unsigned CopyWriter::Pending()
{
    Writer& w = TheWriter();
    std::lock_guard<std::mutex> lock(w.mutex);
    return unsigned(w.queue.size()) + (w.running ? 1u : 0u);
}

#include "core/CopyWriter.h"

#include "core/Debug.h"

#include <condition_variable>
#include <exception>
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
            Run(write);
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

    // Called with the lock held, on the writer thread.
    void RunLeft(std::unique_lock<std::mutex>& lock)
    {
        while (!queue.empty()) {
            std::function<void()> write = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            Run(write);
            lock.lock();
        }
    }

    static void Run(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const std::exception& e) {
            // One write that cannot be made (no memory) stops no other.
            Debug(u"CopyWriter").DebugVar2(0, u"A WRITE FAILED: %ls", Debug::S2WS(e.what()).c_str());
        }
    }

    void Stop()
    {
        std::thread ending;
        {
            std::unique_lock<std::mutex> lock(mutex);
            background = false;
            if (!thread.joinable()) return;
            if (thread.get_id() == std::this_thread::get_id()) {
                // A write that ends the program: the writer cannot wait for
                // itself, so it writes what is left before going on.
                RunLeft(lock);
                return;
            }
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

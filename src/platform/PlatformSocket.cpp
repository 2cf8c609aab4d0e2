/*
 * Runs a TCP exchange on a non-blocking IPv4 socket. Connect, SendAll and ReceiveAll each turn
 * their time-out into one deadline, try the system call first, and go to Wait when it cannot
 * finish at once. Wait polls in short slices so that the cancel test and the deadline are looked
 * at in between. Connect must succeed before the other two, which fail at once while _fd is -1.
 * System call failures leave their errno in _lastError; time-outs, cancels and failed lookups do
 * not touch it.
 */
#include "platform/PlatformSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// How often a wait looks at the cancel test.
constexpr int kSliceMs = 10;

// Steady time, so setting the system clock neither shortens nor stretches a deadline.
long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A name lookup running on a helper thread of its own: the system's
// resolver has no time-out of ours, so a caller that gives up leaves the
// helper to finish alone; the shared record outlives whichever side ends last.
struct Lookup {
    // Guards the fields below, which the helper writes and the caller reads.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool found = false;
    in_addr address{};
};

PlatformSocket::Result Resolve(const std::string& host, long long deadlineMs,
                               const PlatformSocket::CancelTest& cancelled, in_addr* address)
{
    // Helper and caller each hold a reference, and the helper gets its own copy of host, since the
    // caller's string may be gone before the lookup ends.
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup, host]() {
            addrinfo hints{};
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* list = nullptr;
            bool found = getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0 && list;
            // Locked only after getaddrinfo returns; holding it during the lookup would block the
            // caller's loop past its deadline.
            std::lock_guard<std::mutex> lock(lookup->mutex);
            if (found) {
                // Takes the first address; the AF_INET hint is what makes the cast to sockaddr_in
                // valid.
                lookup->address = reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr;
            }
            if (list) {
                freeaddrinfo(list);
            }
            lookup->found = found;
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
    } catch (const std::exception&) {
        // Starting a thread can throw, for instance when the system has no more to give.
        return PlatformSocket::kLookupFailed;
    }
    std::unique_lock<std::mutex> lock(lookup->mutex);
    // The finished flag is tested before the deadline, so an answer that arrives in the last slice
    // still counts.
    while (!lookup->finished) {
        if (cancelled && cancelled()) {
            return PlatformSocket::kCancelled;
        }
        if (NowMs() >= deadlineMs) {
            return PlatformSocket::kTimedOut;
        }
        // Gives up the mutex while waiting, so the helper can store its answer; a spurious wake
        // only repeats the tests.
        lookup->done.wait_for(lock, std::chrono::milliseconds(kSliceMs));
    }
    if (!lookup->found) {
        return PlatformSocket::kLookupFailed;
    }
    *address = lookup->address;
    return PlatformSocket::kOk;
}

}  // namespace

PlatformSocket::~PlatformSocket()
{
    Close();
}

void PlatformSocket::Close()
{
    if (_fd >= 0) {
        ::close(_fd);
        // Marks the socket as closed, so a second Close cannot close a descriptor number reused
        // elsewhere.
        _fd = -1;
    }
}

PlatformSocket::Result PlatformSocket::Wait(short events, long long deadlineMs, const CancelTest& cancelled)
{
    for (;;) {
        if (cancelled && cancelled()) {
            return kCancelled;
        }
        long long left = deadlineMs - NowMs();
        if (left <= 0) {
            return kTimedOut;
        }
        pollfd p{_fd, events, 0};
        // With 25 ms left the slices are 10, 10 and 5 ms.
        int n = ::poll(&p, 1, int(left < kSliceMs ? left : kSliceMs));
        // Errors and hang-ups also make poll return a positive count, so kOk means only that the
        // next call on the socket will not block; that call finds out what happened.
        if (n > 0) {
            return kOk;
        }
        if (n < 0 && errno != EINTR) {
            _lastError = errno;
            return kReceiveFailed;
        }
    }
}

PlatformSocket::Result PlatformSocket::Connect(const std::string& host, unsigned short port, unsigned timeoutMs,
                                               const CancelTest& cancelled)
{
    Close();
    // Shared by lookup and connect: of 5000 ms, a lookup taking 1200 leaves 3800 for connecting.
    long long deadline = NowMs() + timeoutMs;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &target.sin_addr) != 1) {
        Result looked = Resolve(host, deadline, cancelled, &target.sin_addr);
        if (looked != kOk) {
            return looked;
        }
    }
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_fd < 0) {
        _lastError = errno;
        return kSocketFailed;
    }
    // Stays non-blocking for its whole life; the send and receive loops rely on EAGAIN to reach
    // Wait.
    int flags = ::fcntl(_fd, F_GETFL, 0);
    ::fcntl(_fd, F_SETFL, flags | O_NONBLOCK);
    if (::connect(_fd, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0) {
        return kOk;
    }
    if (errno != EINPROGRESS) {
        // Saved before Close, whose own system call may change errno.
        _lastError = errno;
        Close();
        return kConnectFailed;
    }
    Result waited = Wait(POLLOUT, deadline, cancelled);
    if (waited != kOk) {
        Close();
        // Wait reports a failed poll as kReceiveFailed whatever it was waiting for, so it is
        // renamed here.
        return waited == kReceiveFailed ? kConnectFailed : waited;
    }
    // The socket also turns writable when connecting failed; SO_ERROR tells the two apart.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        _lastError = error ? error : errno;
        Close();
        return kConnectFailed;
    }
    return kOk;
}

PlatformSocket::Result PlatformSocket::SendAll(const std::string& bytes, unsigned timeoutMs,
                                               const CancelTest& cancelled)
{
    if (_fd < 0) {
        return kSendFailed;
    }
    long long deadline = NowMs() + timeoutMs;
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a connection closed by the peer into an EPIPE error instead of a
        // SIGPIPE that would end the process.
        ssize_t n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            _lastError = errno;
            return kSendFailed;
        }
        Result waited = Wait(POLLOUT, deadline, cancelled);
        if (waited != kOk) {
            return waited == kReceiveFailed ? kSendFailed : waited;
        }
    }
    return kOk;
}

PlatformSocket::Result PlatformSocket::ReceiveAll(char* buffer, size_t capacity, size_t* received,
                                                  unsigned timeoutMs, const CancelTest& cancelled)
{
    *received = 0;
    if (_fd < 0) {
        return kReceiveFailed;
    }
    long long deadline = NowMs() + timeoutMs;
    // A full buffer ends the loop with kOk just as a closed connection does; *received equal to
    // capacity is the hint that more may have followed.
    while (*received < capacity) {
        ssize_t n = ::recv(_fd, buffer + *received, capacity - *received, 0);
        if (n > 0) {
            *received += size_t(n);
            continue;
        }
        if (n == 0) {
            return kOk;   // the server closed the connection: the reply is complete
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            _lastError = errno;
            return kReceiveFailed;
        }
        Result waited = Wait(POLLIN, deadline, cancelled);
        if (waited != kOk) {
            return waited;
        }
    }
    return kOk;
}

/*
 * Plays one scripted HTTP exchange on a loopback socket from a background thread. The constructor
 * binds and listens before it starts that thread, so a client can connect as soon as the object is
 * built. The test's thread and the serving thread share the request text under the mutex, and two
 * atomic flags: one reports the connection, the other asks the thread to stop.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSliceMs = 10;
constexpr int kMaxWaitMs = 10000;   // no test waits longer than this for anything

}  // namespace

LocalHttpServer::LocalHttpServer(const std::string& reply, bool stall) : _reply(reply), _stall(stall)
{
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 1) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // After a failed setup the port stays 0 and no thread runs, which is why the destructor
        // tests both before releasing them.
        return;
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this]() { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The join must come before the close, because Serve may still be polling the listener.
    _stop = true;
    if (_thread.joinable()) {
        _thread.join();
    }
    if (_listener >= 0) {
        ::close(_listener);
    }
}

std::string LocalHttpServer::Request() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _request;
}

bool LocalHttpServer::WaitForClient(unsigned timeoutMs) const
{
    // Time is counted in whole slices, so a timeout of 25 ms sleeps three times, about 30 ms.
    for (unsigned waited = 0; waited < timeoutMs; waited += kSliceMs) {
        if (_connected) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
    }
    return _connected;
}

void LocalHttpServer::Serve()
{
    int client = -1;
    for (int waited = 0; client < 0 && waited < kMaxWaitMs && !_stop; waited += kSliceMs) {
        pollfd p{_listener, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) > 0) {
            client = ::accept(_listener, nullptr, nullptr);
        }
    }
    if (client < 0) {
        return;
    }
    _connected = true;
    char buffer[2048];
    for (int waited = 0; waited < kMaxWaitMs && !_stop; waited += kSliceMs) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // The blank line may arrive split over two reads, so the whole text gathered so far is
            // searched.
            if (_request.find("\r\n\r\n") != std::string::npos) {
                break;
            }
        }
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) > 0) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            std::lock_guard<std::mutex> lock(_mutex);
            _request.append(buffer, size_t(n));
        }
    }
    if (_stall) {
        while (!_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
        }
    } else {
        ::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
    }
    ::close(client);
}

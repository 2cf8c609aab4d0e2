// A one-connection HTTP server on 127.0.0.1 for the web-request tests: it
// accepts one client, keeps what the client sent up to the blank line that
// ends the request, then answers with a fixed reply and closes, or, when
// told to stall, never answers and holds the connection until destroyed.
// Every wait is bounded, so a broken test cannot hang the suite.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    // reply: the bytes to answer with; stall: never answer.
    LocalHttpServer(const std::string& reply, bool stall);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    unsigned short Port() const { return _port; }
    // The request as received (complete once the client has been answered).
    std::string Request() const;
    // Waits up to timeoutMs for a client to have connected.
    bool WaitForClient(unsigned timeoutMs) const;

private:
    void Serve();

    std::string _reply;
    bool _stall;
    int _listener = -1;
    unsigned short _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _connected{false};
    mutable std::mutex _mutex;
    std::string _request;
    std::thread _thread;
};

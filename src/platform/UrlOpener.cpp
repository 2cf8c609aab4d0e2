#include "platform/UrlOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

extern char** environ;

namespace {

std::mutex g_childrenMutex;
std::vector<pid_t> g_children;   // started openers not yet reaped

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The browser keeps running after xdg-open has handed over, so openers end
// soon; any that has ended is collected here instead of staying a zombie.
void ReapFinished()
{
    std::lock_guard<std::mutex> lock(g_childrenMutex);
    g_children.erase(std::remove_if(g_children.begin(), g_children.end(),
                                    [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                     g_children.end());
}

}  // namespace

bool UrlOpener::IsOpenable(const std::string& url)
{
    size_t rest;
    if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    if (url.size() == rest || url[rest] == '/') {
        return false;
    }
    return std::all_of(url.begin(), url.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F;
    });
}

bool UrlOpener::Open(const std::string& url)
{
    ReapFinished();
    if (!IsOpenable(url)) {
        return false;
    }
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {&program[0], &address[0], nullptr};
    pid_t pid = 0;
    // The game blocks the hang-up and quit signals for its own waiting
    // thread; the browser it starts takes them as any program does.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int spawned = posix_spawnp(&pid, "xdg-open", nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        return false;
    }
    std::lock_guard<std::mutex> lock(g_childrenMutex);
    g_children.push_back(pid);
    return true;
}

#include "platform/QuitSignals.h"

#include <SDL/SDL.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <mutex>

#include "platform/PlatformEvents.h"

namespace {

std::atomic<bool> gRequested{false};
sigset_t gRouted;

// The signals still at their default action: one the game was started
// with ignored (nohup, a shell's background job) stays ignored.
sigset_t QuitSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGHUP, SIGQUIT}) {
        struct sigaction current;
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            sigaddset(&set, signal);
        }
    }
    return set;
}

void* Wait(void*)
{
    const sigset_t set = gRouted;
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) {
            continue;
        }
        gRequested.store(true);
        SDL_Event event;
        event.type = SDL_QUIT;
        // Refused while SDL's events are not running; the flag stays.
        SDL_PushEvent(&event);
        PlatformEvents::Wake();
    }
    return nullptr;
}

}  // namespace

void QuitSignals::Route()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sigset_t set = QuitSet();
        if (sigisemptyset(&set) || pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) {
            return;
        }
        gRouted = set;
        pthread_t thread;
        if (pthread_create(&thread, nullptr, Wait, nullptr) == 0) {
            pthread_detach(thread);
        } else {
            // Without the waiting thread the signals keep their usual effect.
            pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        }
    });
}

bool QuitSignals::Requested()
{
    return gRequested.load();
}

void QuitSignals::Clear()
{
    gRequested.store(false);
}

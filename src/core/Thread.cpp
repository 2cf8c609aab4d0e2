#include "core/Thread.h"

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include "platform/PlatformEvents.h"

Thread::Thread()
{
    SetName(u"Thread");
}

Thread::Thread(MessageHandler* parent) : MessageHandler(parent)
{
    SetName(u"Thread");
}

Thread::~Thread()
{
    if (_running) {
        _running = false;
        Thread::OnStop();
    }
    WaitForExit();
}

void Thread::WaitForExit()
{
    if (_thread) {
        SDL_WaitThread(_thread, nullptr);
        _thread = nullptr;
    }
}

void Thread::Start()
{
    if (_running) {
        return;
    }
    // A thread started again after it stopped: reap the old one first.
    WaitForExit();
    _running = true;
    _returnValue = 0;
    OnStart();
    // Executing from here on, not only once the new thread is first
    // scheduled: an owner that asks right after Start (on a loaded machine
    // that may be long before the thread runs) must not take it for one that
    // already ended and do its work a second time beside it.
    _executing = true;
    _thread = SDL_CreateThread(&Thread::ThreadFunction, this);
    _threadId = _thread ? SDL_GetThreadID(_thread) : 0;
    if (!_thread) {
        DebugVar2(-1, u"Could not create a thread: %s", SDL_GetError());
        _executing = false;
        _running = false;
    }
}

int Thread::ThreadFunction(void* data)
{
    Thread* self = static_cast<Thread*>(data);
    int result = self->OnExecute();
    if (self->IsRunning()) {
        self->Stop();
    }
    // Last touch of the object: an owner that sees IsExecuting() turn false
    // may delete it at once; a screen waiting for the end looks at once.
    self->_executing = false;
    PlatformEvents::Wake();
    return result;
}

void Thread::Stop()
{
    _running = false;
    OnStop();
}

void Thread::Pause()
{
    _paused = true;
    OnPause();
}

void Thread::Resume()
{
    _paused = false;
    OnResume();
}

void Thread::Kill()
{
    if (_thread) {
        SDL_KillThread(_thread);
        _executing = false;
        _thread = nullptr;
        _threadId = 0;
        _returnValue = -1;
    }
    Stop();
}

int Thread::OnExecute()
{
    _returnValue = 0;
    return 0;
}

void Thread::OnStart()
{
}

void Thread::OnStop()
{
}

void Thread::OnPause()
{
}

void Thread::OnResume()
{
}

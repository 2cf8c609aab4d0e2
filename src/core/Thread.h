// One SDL thread running the virtual OnExecute. Start, Stop, Pause and
// Resume only set flags that the thread's own loop polls; the destructor
// waits for the thread, so an owner stops it and polls IsExecuting first.
#pragma once

#include <atomic>

#include "core/MessageHandler.h"

struct SDL_Thread;

class Thread : public MessageHandler {
public:
    Thread();
    explicit Thread(MessageHandler* parent);
    ~Thread() override;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    virtual SDL_Thread* GetThread() const { return _thread; }
    virtual unsigned GetThreadID() const { return _threadId; }
    virtual void Start();
    virtual void Stop();
    virtual void Pause();
    virtual void Resume();
    // From Start until the thread's loop has ended, also before the new
    // thread first runs.
    virtual bool IsExecuting() const { return _executing; }
    virtual bool IsPaused() const { return _paused; }
    virtual bool IsRunning() const { return _running; }
    virtual void Kill();
    virtual int GetReturnValue() const { return _returnValue; }
    virtual int OnExecute();
    virtual void OnStart();
    virtual void OnStop();
    virtual void OnPause();
    virtual void OnResume();

protected:
    // Waits until the thread has ended. A derived class whose OnExecute uses
    // its own members calls it from its destructor, before they are gone.
    void WaitForExit();

private:
    static int ThreadFunction(void* data);

    std::atomic<bool> _running{false};
    std::atomic<int> _returnValue{0};
    SDL_Thread* _thread = nullptr;
    unsigned _threadId = 0;
    std::atomic<bool> _executing{false};
    std::atomic<bool> _paused{false};
};

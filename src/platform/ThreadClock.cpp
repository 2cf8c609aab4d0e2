#include "platform/ThreadClock.h"

#include <pthread.h>
#include <time.h>

// A clock id is stored one above its value, so that 0 can mean none.

ThreadClock ThreadClock::OfThisThread()
{
    ThreadClock clock;
    clockid_t id;
    if (pthread_getcpuclockid(pthread_self(), &id) == 0)
        clock._id = static_cast<int>(id) + 1;
    return clock;
}

ThreadClock ThreadClock::FromId(int id)
{
    ThreadClock clock;
    clock._id = id;
    return clock;
}

long long ThreadClock::UsedMs() const
{
    if (_id == 0)
        return -1;
    timespec used;
    if (clock_gettime(static_cast<clockid_t>(_id - 1), &used) != 0)
        return -1;
    return static_cast<long long>(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

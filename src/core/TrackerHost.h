// What the usage tracker needs of the application around it: the run's
// session id, the current player's id and a way to start a web request.
// The framework and the screen script answer it; the tracker does not own
// its host.
#pragma once

#include "core/Text.h"

class TrackerHost {
public:
    virtual ~TrackerHost() = default;
    virtual int GetSessionId() = 0;
    virtual int GetCurrentPlayerId() = 0;
    // Replaces the current web request with a new one of this mode.
    virtual void CreateNewWebUpdater(int mode, const wstring16& first, const wstring16& second) = 0;
};

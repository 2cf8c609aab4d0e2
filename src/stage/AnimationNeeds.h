// What a caller needs of an animation's file before it runs it and waits
// for it: the states it starts and the cue points it waits for. A file cut
// short still reads cleanly; what it lost shows here, and the caller goes
// on as it does without the file instead of waiting for a cue that cannot
// come.
#pragma once

#include <vector>

#include "core/Text.h"

class ConfigFile;

class AnimationNeeds {
public:
    // Whether the file has a section for every state named and a state
    // that sends every cue point named. A file without one of them is told
    // of on standard error (once) and is from then on not whole, so every
    // reader takes it as missing.
    static bool Has(ConfigFile& cfg, const std::vector<int>& states, const std::vector<int>& cuePoints);
    // The configuration given when it is whole and has what is named, else
    // null.
    static ConfigFile* Whole(ConfigFile* cfg, const std::vector<int>& states, const std::vector<int>& cuePoints);
    // Whether some state of the file sends the cue point.
    static bool SendsCuePoint(const ConfigFile& cfg, int point);
    static bool HasState(const ConfigFile& cfg, int state);
};

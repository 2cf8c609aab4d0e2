// One group of resources queued for the loader thread: the kind, the
// configuration and section that list the resources (or up to ten names for
// a group of various resources), who to tell when it is loaded, and whether
// it is. The queue in Resources owns every group.
#pragma once

#include <array>

#include "core/ResourceType.h"
#include "core/Text.h"

class CueListener;

struct QueuedResources {
    int id = 0;                         // unique per run, from 1 upward
    ResourceType type = RESOURCE_VARIOUS;
    wstring16 cfgName;                  // registered name of the listing configuration
    wstring16 section;
    CueListener* listener = nullptr;    // not owned; told on the loader thread
    bool loaded = false;
    int user = 0;                       // given back in the cue
    std::array<wstring16, 10> names;    // a group of various resources only
};

// What the loader's queue holds, for the tests of what a screen asks of
// the loader thread ahead: the names of the groups not loaded yet.
#pragma once

#include <vector>

#include "core/QueuedResources.h"
#include "core/Text.h"
#include "stage/Resources.h"

namespace testsupport {

// The names of the first group not loaded yet; the queue is left as it is.
inline std::vector<wstring16> FirstQueuedNames()
{
    std::vector<wstring16> names;
    QueuedResources queued;
    if (Resources::GetFirstUnloadedQueuedResource(queued))
        for (const wstring16& name : queued.names)
            if (!name.empty()) names.push_back(name);
    return names;
}

// The names of every group not loaded yet, each group taken off the queue.
inline std::vector<wstring16> TakeQueuedNames()
{
    std::vector<wstring16> names;
    QueuedResources queued;
    while (Resources::GetFirstUnloadedQueuedResource(queued)) {
        for (const wstring16& name : queued.names)
            if (!name.empty()) names.push_back(name);
        Resources::ClearQueuedResource(queued.id);
    }
    return names;
}

}  // namespace testsupport

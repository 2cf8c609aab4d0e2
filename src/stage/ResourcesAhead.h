// ResourcesAhead asks the loader thread to make named resources before a
// set-up that is spread over frames needs them, and tells the set-up when to
// go on: once the loader has made them, or after a number of polls without
// (the set-up then makes what is missing itself). The registry makes one
// resource of a kind at a time, so a set-up that waits makes nothing of
// that kind meanwhile. Groups still queued when it goes are taken off the
// queue.
#pragma once

#include <vector>

#include "core/ResourceType.h"
#include "core/Text.h"

class ResourcesAhead {
public:
    ResourcesAhead() = default;
    ~ResourcesAhead();
    ResourcesAhead(const ResourcesAhead&) = delete;
    ResourcesAhead& operator=(const ResourcesAhead&) = delete;

    // Queues those of the names of that kind not made yet (pictures only
    // when they can be made from their files), ten to a group.
    void Ask(ResourceType kind, const std::vector<wstring16>& names);
    // Polls a set-up spread over frames waits at most: about five seconds
    // of frames, as long as a loader starved by a busy machine may take.
    static constexpr int kMostPolls = 300;
    // One poll: true while a group asked for is not loaded and fewer than
    // mostPolls polls have passed; false once the set-up may go on (the
    // groups are then taken off the queue and the count starts again).
    bool Waiting(int mostPolls = kMostPolls);
    bool IsAsking() const { return !_groups.empty(); }
    // Takes the groups asked for off the queue, loaded or not, without
    // waiting.
    void Drop();

private:

    std::vector<int> _groups;  // the queued groups' ids
    int _polls = 0;
};

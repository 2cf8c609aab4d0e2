/*
 * Splits the wanted names into queue groups and polls those groups until they are loaded or the
 * polls run out. Ask adds group ids, Waiting checks them, and a finished wait and the destructor
 * both end in Drop.
 */
#include "stage/ResourcesAhead.h"

#include "core/QueuedResources.h"
#include "stage/Resources.h"

ResourcesAhead::~ResourcesAhead() { Drop(); }

void ResourcesAhead::Ask(ResourceType kind, const std::vector<wstring16>& names)
{
    std::vector<wstring16> group;
    const size_t most = QueuedResources().names.size();
    auto queue = [&] {
        if (group.empty())
            return;
        const int id = Resources::Queue(nullptr, group);
        if (id > 0)
            _groups.push_back(id);
        group.clear();
    };
    for (const wstring16& name : names) {
        if (name.empty() || Resources::IsCreated(kind, name))
            continue;
        if (kind == RESOURCE_IMAGES && !Resources::CanRemakeImageResource(name))
            continue;
        group.push_back(name);
        // At a capacity of 10, 23 names to make go out as 10, 10 and, after the loop, 3.
        if (group.size() == most)
            queue();
    }
    queue();
}

bool ResourcesAhead::Waiting(int mostPolls)
{
    if (_groups.empty())
        return false;
    bool loaded = true;
    for (int id : _groups)
        loaded = loaded && Resources::ResourcesLoadedInQueue(id);
    // With mostPolls at 300, a load that never finishes answers true 300 times; the next call
    // drops the groups.
    if (!loaded && _polls < mostPolls) {
        ++_polls;
        return true;
    }
    Drop();
    return false;
}

void ResourcesAhead::Drop()
{
    for (int id : _groups)
        Resources::ClearQueuedResource(id);
    _groups.clear();
    _polls = 0;
}

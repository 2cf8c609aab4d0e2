/*
 * Owns the sounds by name and picks members of numbered groups, at random or in turn. Both ways of
 * picking share LastPick, which keeps for each group an index into the list Members builds, so a
 * pick of one kind affects the next of the other.
 */
#include "core/SoundRegistry.h"

#include <vector>

#include "core/RuntimeRandom.h"
#include "core/Sound.h"

std::map<wstring16, Sound*>& SoundRegistry::Sounds()
{
    static std::map<wstring16, Sound*> sounds;
    return sounds;
}

std::map<wstring16, int>& SoundRegistry::LastPick()
{
    static std::map<wstring16, int> picks;
    return picks;
}

// Takes ownership. Replacing a name deletes its old sound, so pointers to that one become invalid;
// registering the same pointer again keeps it.
void SoundRegistry::RegisterSound(const wstring16& name, Sound* sound)
{
    Sound*& slot = Sounds()[name];
    if (slot != sound) {
        delete slot;
    }
    slot = sound;
}

Sound* SoundRegistry::CreateNewSound(const wstring16& name, const wstring16& path)
{
    Sound* sound = Sound::LoadSound(path, false);
    RegisterSound(name, sound);
    return sound;
}

Sound* SoundRegistry::GetSound(const wstring16& name)
{
    auto it = Sounds().find(name);
    return it == Sounds().end() ? nullptr : it->second;
}

// Numbers start at 1 and gaps are skipped: with only 1 and 3 registered, their indices are 0 and
// 1.
std::vector<wstring16> SoundRegistry::Members(const wstring16& group)
{
    std::vector<wstring16> members;
    for (int i = 1; i <= kGroupSize; ++i) {
        wstring16 name = group + AsciiTo16(std::to_string(i));
        if (GetSound(name)) {
            members.push_back(name);
        }
    }
    return members;
}

wstring16 SoundRegistry::GetSoundOneOf(const wstring16& group, bool allowRepeat)
{
    std::vector<wstring16> members = Members(group);
    if (members.empty()) {
        return wstring16();
    }
    auto last = LastPick().find(group);
    int previous = last == LastPick().end() ? -1 : last->second;
    int count = static_cast<int>(members.size());
    int pick = RuntimeRandom::Below(count);
    if (!allowRepeat && count > 1 && pick == previous) {
        // Steps on by 1 to count - 1, so it cannot land on the same member: of 4, pick 2 with a
        // draw of 1 gives 0.
        pick = (pick + 1 + RuntimeRandom::Below(count - 1)) % count;
    }
    LastPick()[group] = pick;
    return members[pick];
}

wstring16 SoundRegistry::GetSoundInOrder(const wstring16& group, bool alwaysFirst, bool noRandomStart)
{
    std::vector<wstring16> members = Members(group);
    if (members.empty()) {
        return wstring16();
    }
    int count = static_cast<int>(members.size());
    auto last = LastPick().find(group);
    int pick;
    if (alwaysFirst) {
        pick = 0;
    } else if (last == LastPick().end()) {
        pick = noRandomStart ? 0 : RuntimeRandom::Below(count);
    } else {
        // Wraps to the start: of 3 members, index 2 is followed by 0.
        pick = (last->second + 1) % count;
    }
    LastPick()[group] = pick;
    return members[pick];
}

void SoundRegistry::DestroySounds()
{
    for (auto& entry : Sounds()) {
        delete entry.second;
    }
    Sounds().clear();
    // Forgotten picks let each group start afresh.
    LastPick().clear();
}

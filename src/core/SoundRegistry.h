// SoundRegistry finds a Sound by its resource name, and a member of a
// numbered group (the group's name followed by 1 to 10). It is the small
// stand-in the sound layer asks until the full resource registry takes over
// that lookup. It owns the sounds registered with it. Main thread only.
#pragma once

#include <map>
#include <vector>

#include "core/Text.h"

class Sound;

class SoundRegistry {
public:
    static constexpr int kGroupSize = 10;

    // Takes ownership; a sound already under the name is deleted.
    static void RegisterSound(const wstring16& name, Sound* sound);
    // Loads the file now and registers it; answers the new sound.
    static Sound* CreateNewSound(const wstring16& name, const wstring16& path);
    static Sound* GetSound(const wstring16& name);
    // A random member name; without allowRepeat not the group's previous
    // pick when another member exists. Empty when the group has no member.
    static wstring16 GetSoundOneOf(const wstring16& group, bool allowRepeat);
    // The next member name in turn; alwaysFirst takes the first member every
    // time, noRandomStart makes the first pick the first member rather than a
    // random one. Empty when the group has no member.
    static wstring16 GetSoundInOrder(const wstring16& group, bool alwaysFirst, bool noRandomStart);
    // Deletes every sound and forgets every group's position.
    static void DestroySounds();

private:
    // The names of the group's registered members, in number order.
    static std::vector<wstring16> Members(const wstring16& group);

    static std::map<wstring16, Sound*>& Sounds();
    static std::map<wstring16, int>& LastPick();   // per group: index of the previous pick, -1 none
};

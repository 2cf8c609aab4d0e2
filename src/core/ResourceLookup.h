// What the engine's core asks of the resource registry by name: the
// configurations it falls back to (CFG_GLOBALS, CFG_STRINGS), forgetting a
// configuration that goes away, the sounds played by name and the sound
// groups' choice of variant. The registry lives a floor higher, since it
// also makes images and fonts, and installs itself here the first time it is
// used; until then nothing is registered and every lookup finds nothing.
// Safe on any thread; the installed registry is never deleted.
#pragma once

#include <atomic>

#include "core/Text.h"

class ConfigFile;
class Sound;

class ResourceLookup {
public:
    virtual ~ResourceLookup() = default;

    virtual ConfigFile* FindCfg(const wstring16& name) = 0;
    virtual void ForgetCfg(const ConfigFile* cfg) = 0;
    virtual Sound* FindSound(const wstring16& name) = 0;
    // The registered name of one variant of a sound group, at random or in
    // turn; "" when the group has none.
    virtual wstring16 SoundOneOf(const wstring16& group, bool allowRepeat) = 0;
    virtual wstring16 SoundInOrder(const wstring16& group, bool alwaysFirst, bool noRandomStart) = 0;

    // The registry, or null before it was first used.
    static ResourceLookup* Get() { return _installed.load(std::memory_order_acquire); }
    static void Install(ResourceLookup* lookup) { _installed.store(lookup, std::memory_order_release); }

private:
    static std::atomic<ResourceLookup*> _installed;   // not owned
};

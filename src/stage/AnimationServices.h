// What animated image members ask of the rest of the engine: configurations,
// sprite sheets and fonts by name, the music stream and sound effects. The
// default forwards to the engine's registries and audio; a test installs its
// own (a recording fake) with Install and removes it again with Install(null).
// Nothing here owns what it returns; the installed object is not owned.
#pragma once

#include "core/Text.h"

class ConfigFile;
class CueListener;
class Font;
class ImageResource;

class AnimationServices {
public:
    AnimationServices() = default;
    virtual ~AnimationServices() = default;
    AnimationServices(const AnimationServices&) = delete;
    AnimationServices& operator=(const AnimationServices&) = delete;

    // The installed services, else the engine's defaults.
    static AnimationServices& Get();
    // Null puts the defaults back.
    static void Install(AnimationServices* services);

    // A registered configuration that is whole; null for one missing or
    // damaged, which is not run.
    virtual ConfigFile* GetCfg(const wstring16& name);
    virtual ImageResource* GetImageResource(const wstring16& name);
    virtual Font* GetFont(const wstring16& name);

    virtual void MusicStop();
    virtual void MusicFadeOut(int ms);
    virtual void SoundInit(const wstring16& name);
    // loops counts the repetitions after the first play; a listener hears
    // the end of the last one as a sound-ended cue carrying the name.
    virtual int SoundPlay(const wstring16& name, int loops, CueListener* listener, int nextState, int value);
    virtual int SoundPlayOneOf(const wstring16& group, int loops, CueListener* listener, int nextState, int value,
                               bool allowRepeat);

private:
    static AnimationServices* _installed;
};

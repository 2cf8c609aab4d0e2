/*
 * Forwards requests for configurations, images, fonts, music and sound to the static calls of
 * Resources, Music and Sound. Callers reach it through Get, which returns the object last given to
 * Install, or a shared default while none is set. GetCfg alone filters what it passes back.
 */
#include "stage/AnimationServices.h"

#include "core/ConfigFile.h"
#include "core/Music.h"
#include "stage/Resources.h"
#include "core/Sound.h"

AnimationServices* AnimationServices::_installed = nullptr;

AnimationServices& AnimationServices::Get()
{
    // Built on the first call, even if another object is installed by then, and kept until the
    // program ends.
    static AnimationServices defaults;
    return _installed ? *_installed : defaults;
}

void AnimationServices::Install(AnimationServices* services)
{
    // Only the pointer is kept, so the object must outlive its use here; null brings the default
    // back.
    _installed = services;
}

ConfigFile* AnimationServices::GetCfg(const wstring16& name)
{
    // A damaged file is as good as none: whoever runs an animation or a
    // scene goes on without it, as without a missing one.
    ConfigFile* cfg = Resources::GetCfg(name);
    return cfg && cfg->IsWhole() ? cfg : nullptr;
}

ImageResource* AnimationServices::GetImageResource(const wstring16& name)
{
    return Resources::GetImageResource(name);
}

Font* AnimationServices::GetFont(const wstring16& name)
{
    return Resources::GetFont(name);
}

void AnimationServices::MusicStop()
{
    Music::Stop();
}

void AnimationServices::MusicFadeOut(int ms)
{
    Music::FadeOut(ms);
}

void AnimationServices::SoundInit(const wstring16& name)
{
    Sound::Init(name);
}

int AnimationServices::SoundPlay(const wstring16& name, int loops, CueListener* listener, int nextState, int value)
{
    return Sound::Play(name, loops, listener, nextState, value);
}

int AnimationServices::SoundPlayOneOf(const wstring16& group, int loops, CueListener* listener, int nextState,
                                      int value, bool allowRepeat)
{
    return Sound::PlayOneOf(group, loops, listener, nextState, value, allowRepeat);
}

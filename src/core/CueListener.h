// CueListener hears of asynchronous endings: moves, fades, sounds, loaded
// resource groups and screen transitions. Every operation has an empty
// default, so a class takes it in as a further base and overrides only what
// it needs. Codes are CueTypes values; the sender keeps no ownership claim.
#pragma once

#include "core/CueTypes.h"
#include "core/ResourceType.h"
#include "core/Text.h"

class CastMember;

class CueListener {
public:
    CueListener() = default;
    virtual ~CueListener() = default;
    CueListener(const CueListener&) {}
    CueListener& operator=(const CueListener&) { return *this; }

    // A queued resource group finished loading (CUE_RESOURCES_LOADED). Comes
    // on the loader thread: the listener must not touch the screen from it.
    virtual void Cue(CueTypes /*type*/, int /*id*/, ResourceType /*kind*/, const wstring16& /*cfg*/,
                     const wstring16& /*section*/, int /*value*/)
    {
    }
    // A cue carrying a text, such as the name of a sound that ended
    // (CUE_SOUND_ENDED); the member is null for sounds.
    virtual void Cue(CastMember* /*member*/, int /*code*/, const wstring16& /*text*/) {}
    // Cues of members, the animation manager and transforms.
    virtual void Cue(CastMember* /*member*/, int /*code*/, int /*value*/) {}
    // An image member reached a cue point of its animation states.
    virtual void CuePoint(CastMember* /*member*/, int /*code*/, int /*point*/) {}
    // Sent in place of CUE_SOUND_ENDED when the sound was started with a
    // state to change to.
    virtual void ChangeStateSound(int /*state*/, int /*delay*/) {}
    virtual void ScreenTransitionBegun() {}
    virtual void ScreenTransitionDoit(float /*progress*/, int, int) {}
    virtual void ScreenTransitionEnded() {}
};

// The cue codes: what a CueListener is told has ended or fallen due. The
// numbers are fixed; animation configurations and screen scripts compare
// against them, so a new code is only ever appended.
#pragma once

enum CueTypes {
    CUE_NONE = 0,
    CUE_MOVE_ENDED = 1,          // a move of a member ended (a move cue was asked for)
    CUE_TIME = 2,                // a member's time cue fell due; the value is the one given with it
    CUE_BLINK_ENDED = 3,         // a blink ended (a blink cue was asked for)
    CUE_SCALE_ENDED = 4,         // a scale change ended
    CUE_ROTATION_ENDED = 5,      // a rotation ended
    CUE_ALPHA_FADE_ENDED = 6,    // a member's alpha fade ended
    CUE_SCREEN_FADED_IN = 7,     // the screen fade-in reached full opacity (no member)
    CUE_SCREEN_FADED_OUT = 8,    // the screen fade-out reached full transparency (no member)
    CUE_SCREEN_FADED_TO = 9,     // a screen fade to another level ended (no member)
    CUE_DROPPED_ON_RECEIVER = 10,  // a dragged member was accepted by a receiver
    CUE_SOUND_ENDED = 11,        // a sound ended; the text argument is the sound's cue name
    CUE_CYCLE_ENDED = 12,        // a frame cycle of an image member ended
    CUE_ANIMATION_DONE = 13,     // animation states reached 999, or a cue point (through CuePoint)
    CUE_RESOURCES_LOADED = 14,   // a queued resource group finished loading (loader thread)
    CUE_TRANSFORM_ENDED = 15,    // an image transform ended
};

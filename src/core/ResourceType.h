// The kinds of named resources, as the loader's queue and the resource cue
// carry them. The numbers are fixed: configurations name the kinds by them.
#pragma once

enum ResourceType {
    RESOURCE_VARIOUS = 0,   // a group of single named resources of any kind
    RESOURCE_SOUNDS = 1,
    RESOURCE_MUSIC = 2,
    RESOURCE_FONTS = 3,
    RESOURCE_IMAGES = 4,    // sprite sheets
    RESOURCE_CONFIGS = 5,
};

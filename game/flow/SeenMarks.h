// The marks in a player's file of what the player has already seen: the
// stories (section "cutscenes") and the board types whose boards they have
// finished (section "boardtypes"). A mark is a key with the value 1; it is
// written through to disk at once and never removed. Nothing is asked of or
// written to a file while nobody is signed in.
#pragma once

#include "core/Text.h"

class ConfigFile;
class ConfigFilePlayers;

class SeenMarks {
public:
    static const char16* const kCutScenes;
    static const char16* const kBoardTypes;

    // The story of a generation by its story number (14 minus the
    // generation): "story_generations" and the number.
    static wstring16 GenerationStoryName(int storyNumber);

    // Somebody is signed in: the player list's current name is not empty.
    static bool SignedIn(const ConfigFilePlayers* players);
    // The key exists in the section of the signed-in player's file.
    static bool Was(const ConfigFilePlayers* players, const ConfigFile* playerFile, const wstring16& section,
                    const wstring16& name);
    // Writes the key with 1 and flushes, for a name that is not empty.
    static void Mark(const ConfigFilePlayers* players, ConfigFile* playerFile, const wstring16& section,
                     const wstring16& name);
};

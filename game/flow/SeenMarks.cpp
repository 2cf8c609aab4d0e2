/*
 * Keeps seen marks as keys in the player's own file, the section telling the kinds of mark apart.
 * Was and Mark make the same checks first, so without a player, file or name nothing counts as
 * seen and nothing is written.
 */
#include "flow/SeenMarks.h"

#include "core/ConfigFilePlayers.h"
#include "core/Debug.h"

const char16* const SeenMarks::kCutScenes = u"cutscenes";
const char16* const SeenMarks::kBoardTypes = u"boardtypes";

wstring16 SeenMarks::GenerationStoryName(int storyNumber)
{
    return Debug::SPN(u"story_generations", storyNumber);
}

bool SeenMarks::SignedIn(const ConfigFilePlayers* players)
{
    return players && !players->GetCurrentPlayer().empty();
}

bool SeenMarks::Was(const ConfigFilePlayers* players, const ConfigFile* playerFile, const wstring16& section,
                    const wstring16& name)
{
    // The key alone counts; its value is not read.
    return SignedIn(players) && playerFile && !name.empty() && playerFile->ValueExists(section, name);
}

void SeenMarks::Mark(const ConfigFilePlayers* players, ConfigFile* playerFile, const wstring16& section,
                     const wstring16& name)
{
    if (name.empty() || !SignedIn(players) || !playerFile) {
        return;
    }
    playerFile->Write(section, name, 1);
    playerFile->Flush();
}

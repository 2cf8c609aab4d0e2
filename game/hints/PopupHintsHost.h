// PopupHintsHost is the screen a hints manager shows its balloons on, as the
// manager sees it: the one that clears the screen's other dialogs before a
// hint comes up and keeps the player file, where once-only hints are marked.
// The hints know nothing else of the screen; the manager keeps the pointer
// for its whole life and never deletes it.
#pragma once

class ConfigFile;

class PopupHintsHost {
public:
    virtual ~PopupHintsHost() = default;
    // Takes the screen's open dialogs away before a balloon shows.
    virtual void CloseActiveDialog() = 0;
    // The signed-in player's file; null when nobody plays.
    virtual ConfigFile* GetPlayerConfig() = 0;
};

// FamilyTreeHost is the screen that shows the family tree, as the tree and
// its cards see it: the board owner's side (game cast, player file, game
// mode, completion, menu button) and the few services of the game screen
// that only the tree asks for. Every operation has a harmless default, so a
// test or a tool hosts a tree by overriding only what it serves. The tree and
// its cards keep the pointer for their whole life and never delete it.
#pragma once

#include "board/OrbelBoardInterface.h"

class ConfigFilePlayers;
class Framework;

class FamilyTreeHost : public OrbelBoardInterface {
public:
    ~FamilyTreeHost() override = default;

    // The application object; the running framework by default.
    virtual Framework* GetApplication();
    // The cast the screen shows now, on which a card builds its nested
    // screen; the game cast by default.
    virtual Cast* GetCurrentCast();
    // The players list with the all-players best scores; the framework's.
    virtual ConfigFilePlayers* GetPlayersConfig();
    // The screen's dark overlay: brought up while the tree takes no input,
    // faded away when it takes input again.
    virtual void ShowDimOverlay() {}
    virtual void HideDimOverlay() {}
    // Told after the tree's input was switched on or off.
    virtual void OnTreeInputAllowed(bool /*on*/) {}
};

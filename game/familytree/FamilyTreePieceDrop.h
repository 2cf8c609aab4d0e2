// FamilyTreePieceDrop holds what a card's puzzles share when a piece from
// the inventory bar is dropped on them or dragged off again: the distance
// test, the hand-over of a taken piece into the puzzle's cast with its glide
// into place, the hand-back of a placed piece to the bar so that its drag
// goes on there without a break, and the write-through of the piece's value
// in the player file. The pieces belong to the cast they are in.
#pragma once

#include "core/Pt.h"
#include "core/Text.h"

class Cast;
class ConfigFile;
class CueListener;
class Inventory;
class InventoryItem;

class FamilyTreePieceDrop {
public:
    // How long a taken piece glides to its place, and the priority it has
    // on the way.
    static constexpr unsigned kGlideMs = 100;
    static constexpr int kGlidePriority = 70;

    // A piece at (x, y) lies close enough to its place at (placeX, placeY):
    // at most delta pixels off on each axis.
    static bool Near(int x, int y, int placeX, int placeY, int delta);
    // Takes a dropped piece: the bar it came from records it as used and
    // forgets it, the cast it was dragged in lets it go, it moves into the
    // puzzle's cast (whose top-left corner lies at origin on the screen)
    // where it was on the screen and glides to place, cueing listener with
    // code 1 on arrival; it takes no input meanwhile.
    static void Take(InventoryItem* piece, Cast* puzzleCast, Pt origin, Pt place, CueListener* listener);
    // Hands a placed piece, being dragged in the puzzle's cast, back to the
    // bar as the bar's dragged piece, in screen coordinates.
    static void HandBack(Inventory* bar, InventoryItem* piece, Cast* puzzleCast, Pt origin);
    // Writes value under the key and flushes the player file.
    static void Record(ConfigFile* player, const wstring16& section, const wstring16& key, int value);
};

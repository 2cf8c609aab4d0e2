// An item lying on (or travelling to) a board space, as the board's rules
// see it: its type, its space, the special-rule flag its animations read and
// the last state the board gave it. The screen side draws and animates it;
// the model only records what the rules decided. Owned by its board.
#pragma once

#include "core/Debug.h"

class OrbelSpace;

class OrbelItem : public Debug {
public:
    explicit OrbelItem(int type);
    OrbelItem(const OrbelItem&) = delete;
    OrbelItem& operator=(const OrbelItem&) = delete;

    // The item state codes: 1 break, 6..8 cursed removal, 10 buried item
    // revealed, 11 outer layer peeled, 20 ice cracked, 21 ice broken, 30 a
    // monkey falls off, 35 into a tunnel, 40 leaves at the bottom, 51..79
    // staggered breaks.
    void SetItemState(int code) { _state = code; }
    int GetItemState() const { return _state; }
    // The item stays on its space after this state (hits on ice and burial).
    static bool StateKeepsItem(int code) { return code == 10 || code == 11 || code == 20 || code == 21; }

    int _type;
    OrbelSpace* _space = nullptr;
    bool _removeAfterMatch = false;   // its special rule applied this turn
    bool _enteringBoard = false;      // created above the board by the refill, still falling in
    bool _hasCreatureImage = false;   // monkeys and crows carry their extra image set
    bool _hasBuriedImage = false;     // shows its buried look
    int _iceKind = 0;                 // -11 or -10 while it shows ice images
    bool _visible = true;
    int _state = 0;
};

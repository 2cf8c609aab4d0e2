// The kind word of a board space: what the cell is and how far it has been
// turned towards the goal. Every board rule uses these values; negative kinds
// hold their item in place outside the set-up fill (except the two transient
// kinds, which become ordinary at the next clearing).
#pragma once

enum OrbelSpaceKind : int {
    KindUnset = -99,             // no kind: every space before set-up, layout codes 12..35
    KindUnburied = -98,          // the last burial layer just went; 0 at the next clearing
    KindIceBroken = -97,         // the ice just broke; 0 at the next clearing
    KindIce = -11,               // the item is frozen in ice
    KindIceCracked = -10,        // cracked ice
    KindBuried3 = -3,            // buried under three layers
    KindBuried2 = -2,
    KindBuried1 = -1,
    KindOrdinary = 0,            // plain, not yet turned
    KindSilver = 1,
    KindGold = 2,
    KindMonkeyTrap = 3,
    KindCatcher = 4,             // takes only delicate items
    KindGoalLock = 5,
    KindAwaitingExclusive = 6,   // turns gold only under an exclusive item's run
    KindPreview = 7,             // the preview ring: never matched, never swapped
    KindTunnel = 8,
    KindPadlock = 9              // a key opens it
};

// Kinds that a falling item never passes: trap, catcher, goal lock, tunnel, padlock.
inline bool IsBlockingKind(int kind)
{
    return kind == KindMonkeyTrap || kind == KindCatcher || kind == KindGoalLock || kind == KindTunnel ||
           kind == KindPadlock;
}

inline bool IsIceKind(int kind) { return kind == KindIce || kind == KindIceCracked; }
inline bool IsBuriedKind(int kind) { return kind >= KindBuried3 && kind <= KindBuried1; }
inline bool IsTransientKind(int kind) { return kind == KindUnburied || kind == KindIceBroken; }

// The item word of a board space and the type of an item. Positive numbers
// are items; the numbers named here carry special rules, every other
// positive number is an ordinary coloured item.
#pragma once

enum OrbelItemType : int {
    ItemNone = -99,            // the space is inactive
    ItemRemovedSpace = -92,    // a remove-dynamic item took the space away; -99 at the next clearing
    ItemNewSpace = -91,        // a white pearl made the space; 0 at the next clearing
    ItemEmpty = 0,
    ItemGoldCoin = 1,
    ItemBlackCrow = 7,
    ItemCoin11 = 11,
    ItemMonkey = 18,
    ItemSilverCoin = 19,
    ItemBonusCoin = 20,
    ItemWarming = 21,
    ItemWhitePearl = 22,
    ItemTimePiece = 23,
    ItemDelicate = 24,
    ItemUnswappable = 25,
    ItemExclusive = 27,
    ItemUnmatchable = 28,
    ItemRemoveDynamic = 30,
    ItemKey = 31
};

// The type-indexed image sets cover types 1..31.
constexpr int kItemTypeSlots = 32;

inline bool IsCoinType(int type)
{
    return type == ItemGoldCoin || type == ItemSilverCoin || type == ItemBonusCoin;
}
inline bool IsCreatureType(int type) { return type == ItemMonkey || type == ItemBlackCrow; }

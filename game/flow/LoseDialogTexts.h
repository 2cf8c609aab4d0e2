// LoseDialogTexts words the lose dialog of a board: the generation's title,
// one of its four consoling texts, its medal, and whether the box offers to
// make the board easier (from the third lost play on, in normal mode, while
// the player has accepted at most four offers), with the offer worded by
// the board's type. Every text is a display-text name in parentheses; the
// message-box configuration's lose sections receive them.
#pragma once

#include "core/Text.h"

class ConfigFile;

class LoseDialogTexts {
public:
    // The lose dialog's sections of the message-box configuration.
    static const char16* const kSection;          // "losedialog"
    static const char16* const kIconSection;      // "losedialogicon"
    static const char16* const kCheckBoxSection;  // "losedialogcheckbox"
    static constexpr int kOfferFromLoseCount = 3;
    static constexpr int kLastOfferLevel = 4;

    // The generation's texts, without an offer. index = 14 minus the
    // generation shown; variant 1 to 4.
    static LoseDialogTexts ForGeneration(int index, int variant);
    // The consoling text's variant from a random number 0..32767: 1 to 4.
    static int VariantFromRandom(int random);

    // Adds the offer the board earns: its lose dialog shown loseCount times,
    // in expert mode or not, easeLevel offers accepted so far.
    void DecideOffer(int loseCount, bool expert, int easeLevel, const wstring16& boardType);

    // Writes every key into the configuration (its flushes are the caller's).
    void WriteTo(ConfigFile* cfg) const;

    wstring16 title;
    wstring16 text;
    wstring16 icon;
    wstring16 offer;      // empty without an offer
    bool offered = false;
};

// InventoryHost is the screen the inventory bar stands on, as the bar sees
// it: the casts it lives in, the player file that keeps the pieces, the
// mouse, the screen's states and hints, the figures the bar shows, and the
// few things it asks of the family tree behind it (the selected card, that
// card's close buttons, the pieces the won boards awarded). The bar knows
// nothing else of the screen or the tree; it keeps the pointer for its whole
// life and never deletes it.
#pragma once

#include <optional>
#include <vector>

#include "core/Pt.h"
#include "core/Text.h"

class Cast;
class ConfigFile;
class Framework;

class InventoryHost {
public:
    virtual ~InventoryHost() = default;

    // --- the screen ---
    // The application object, for the bar's nested screens.
    virtual Framework* GetApplication() = 0;
    // The game screen's cast, which holds the bar, and the cast the screen
    // shows now, where a dragged piece goes.
    virtual Cast* GetGameCast() = 0;
    virtual Cast* GetCurrentCast() = 0;
    // The signed-in player's file; null when nobody plays.
    virtual ConfigFile* GetPlayerConfig() = 0;
    virtual Pt GetCursorPos() = 0;
    // Normal 1, expert 2.
    virtual int GetGameMode() = 0;
    // Moves the screen on to a state, after delayMs.
    virtual void ChangeScreenState(int state, int delayMs = 0) = 0;
    // The height of the screen's bottom border, which the bar stands on.
    virtual int GetBottomBorderHeight() = 0;
    // The family score and how much of the whole game is done, in per cent.
    virtual int GetTotalScore() = 0;
    virtual int GetCompletionPercent() = 0;
    // Told when the bar has finished opening, and closing.
    virtual void ShowPieceUseHint() = 0;
    virtual void ResetHintTriggers() = 0;

    // --- the family tree ---
    // The member whose card is selected; empty when none is.
    virtual wstring16 GetSelectedMemberName() = 0;
    // Switches the selected card's close buttons, front and back, off while
    // a piece is dragged and on again after.
    virtual void SetCardCloseButtonsEnabled(bool on) = 0;
    // The piece keys (the piece's picture name, "Expert" after it for an
    // expert board's) that the player's won boards have awarded and that do
    // not lie on their cards, in the tree's order. Nothing at all (not even
    // an empty list) without a player or without the tree's configuration.
    virtual std::optional<std::vector<wstring16>> GetAwardedPieceKeys() = 0;
};

// OrbelBoardSummary is what the board preview dialog tells of a board
// besides its title and scores, so a player knows what she chooses before
// she plays: its kind (free play, against the clock, counting swaps or
// orbels), its limits (the time, the swaps, the new orbels a column) and
// what turns it complete (every square gold, or silver and then gold, and
// the coins its locked squares want). Every word comes from the display
// texts; a number stands in a text where it holds "{n}". Read from a board
// built for the current game mode, so expert limits show in expert mode.
#pragma once

#include "core/Text.h"

class OrbelBoard;

class OrbelBoardSummary {
public:
    explicit OrbelBoardSummary(const OrbelBoard& board);

    // "PreviewKind_<type word>", "PreviewKind_timed" for a board with a
    // clock whose type names no limit of its own.
    const wstring16& Kind() const { return _kind; }
    // The board's limits joined by "PreviewLimitSeparator", or
    // "PreviewLimits_none" for a board with none.
    const wstring16& Limits() const { return _limits; }
    // "PreviewGoal<boardGoal>"; empty for a goal no text names.
    const wstring16& Goal() const { return _goal; }
    // "PreviewExtraGoal<extraGoal>" when the board has that goal's coins.
    const wstring16& ExtraGoal() const { return _extraGoal; }

    // The text with its "{n}" replaced by the number.
    static wstring16 WithNumber(const wstring16& text, const wstring16& number);
    // Seconds as minutes and seconds, "4:05".
    static wstring16 ClockTime(int seconds);

private:
    wstring16 _kind;
    wstring16 _limits;
    wstring16 _goal;
    wstring16 _extraGoal;
};

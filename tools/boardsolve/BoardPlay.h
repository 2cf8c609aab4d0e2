// One play of a board as a player makes it: moves the player's input would
// accept, played out by the board's own turn runner, with the board's
// limits kept (swaps used, time spent at the stated pace, items left in the
// supply) and the outcome decided after every turn. The solver's trials and
// the replay of a found line both play through this one class, so a line is
// judged the same way wherever it is played. Does not own the board.
#pragma once

#include <string>

#include "BoardLimits.h"
#include "BoardMove.h"
#include "board/OrbelTurnRunner.h"

class OrbelBoard;

class BoardPlay {
public:
    enum class Outcome { Playing, Won, NoMoves, OutOfSwaps, OutOfTime };

    explicit BoardPlay(OrbelBoard* board);
    BoardPlay(const BoardPlay&) = delete;
    BoardPlay& operator=(const BoardPlay&) = delete;

    // Whether the player's input would start this move: the two spaces are
    // neighbours, both can be clicked, at least one holds an item, and an
    // item would actually travel. The board's own swap test decides the rest.
    bool IsAccepted(const BoardMove& move) const;
    // Plays one accepted move and everything that follows it. False, with
    // the board untouched, when the input or the board refuses the move,
    // when the board would send it back, or when the play is already over.
    bool Play(const BoardMove& move);

    Outcome GetOutcome() const { return _outcome; }
    bool IsOver() const { return _outcome != Outcome::Playing; }
    const BoardLimits& GetLimits() const { return _limits; }
    OrbelBoard& Board() const { return *_board; }
    int Turns() const { return _turns; }
    int Cascades() const { return _cascades; }
    int SwapsUsed() const { return _swapsUsed; }
    double SecondsUsed() const { return _secondsUsed; }
    // Items the supply can still deal (limited boards; 0 elsewhere).
    int ItemsLeft() const;
    // What the limit still held at the end: swaps left, seconds left or items
    // left; 0 for a board without a limit.
    double Margin() const;
    // The margin as a share of the whole limit, 0..1 (1 for no limit).
    double MarginShare() const;
    // "12 swaps left", "48 s left", "20 items left", "-".
    std::string DescribeMargin() const;
    static const char* OutcomeName(Outcome outcome);

private:
    void Decide();

    OrbelBoard* _board;
    OrbelTurnRunner _runner;
    BoardLimits _limits;
    Outcome _outcome = Outcome::Playing;
    int _turns = 0;
    int _cascades = 0;
    int _swapsUsed = 0;
    double _secondsUsed = 0;
};

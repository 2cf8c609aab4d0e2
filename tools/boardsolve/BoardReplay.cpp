/*
 * Condenses a play into plain figures, and checks a line by playing it again on a newly built
 * board. Check stops at the first move that is refused or comes after the play has ended, takes
 * the figures so far from Summarise, and then replaces the verdict with one that names the move.
 */
#include "BoardReplay.h"

#include "BoardSource.h"
#include "board/OrbelBoard.h"

BoardReplay BoardReplay::Summarise(const BoardPlay& play)
{
    BoardReplay summary;
    summary.won = play.GetOutcome() == BoardPlay::Outcome::Won;
    summary.verdict = BoardPlay::OutcomeName(play.GetOutcome());
    summary.turns = play.Turns();
    summary.swapsUsed = play.SwapsUsed();
    summary.cascades = play.Cascades();
    summary.seconds = play.SecondsUsed();
    summary.margin = play.Margin();
    summary.marginShare = play.MarginShare();
    summary.marginText = play.DescribeMargin();
    summary.score = play.Board().GetScore();
    summary.spacesLeft = play.Board().CountSpacesToTurnGold();
    return summary;
}

BoardReplay BoardReplay::Check(BoardSource& source, const wstring16& board, int seed, const std::vector<BoardMove>& line)
{
    if (!source.HasBoard(board)) {
        BoardReplay unknown;
        unknown.verdict = "no board " + Debug::WS2S(board);
        return unknown;
    }
    // The board is declared before the play, which only points to it, so it is destroyed after it.
    std::unique_ptr<OrbelBoard> fresh = source.Build(board, seed);
    BoardPlay play(fresh.get());
    for (size_t i = 0; i < line.size(); ++i) {
        const std::string where = "move " + std::to_string(i + 1) + " (" + line[i].ToText() + ")";
        if (play.IsOver()) {
            BoardReplay early = Summarise(play);
            // The play may have been won already, but the last move must be the winning one. If a
            // line of 10 moves wins at move 8, the verdict names move 9.
            early.won = false;
            early.verdict = std::string("the play was over (") + BoardPlay::OutcomeName(play.GetOutcome()) +
                            ") before " + where;
            return early;
        }
        if (!play.Play(line[i])) {
            BoardReplay refused = Summarise(play);
            refused.won = false;
            refused.verdict = where + " is refused";
            return refused;
        }
    }
    BoardReplay result = Summarise(play);
    if (!result.won) result.verdict = "the line ends with the board " + result.verdict;
    return result;
}

#include "BoardSolver.h"

#include <algorithm>
#include <memory>

#include "BoardAppraiser.h"
#include "BoardPlay.h"
#include "BoardSource.h"
#include "board/OrbelBoard.h"

namespace {
// How much chance each later trial mixes into the ratings: trial k adds up
// to k times this much to each move's value.
constexpr double kChancePerTrial = 0.25;
// A trial that has turned no space for this many turns counts as stuck.
constexpr int kStuckTurns = 12;

// The trials' own generator, so their choices never touch the board's.
double NextChance(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
}

// A won trial is better with a wider margin, then with fewer turns; a lost
// one is better the fewer spaces it left.
bool Better(const BoardReplay& a, const BoardReplay& b)
{
    if (a.won != b.won) return a.won;
    if (a.won) {
        if (a.marginShare != b.marginShare) return a.marginShare > b.marginShare;
        return a.turns < b.turns;
    }
    return a.spacesLeft < b.spacesLeft;
}
}  // namespace

BoardSolver::BoardSolver(BoardSource& source, const wstring16& board, int seed)
    : _source(source), _board(board), _seed(seed)
{
}

BoardReplay BoardSolver::Trial(int index, const Options& options, std::vector<BoardMove>& line)
{
    std::unique_ptr<OrbelBoard> board = _source.Build(_board, _seed);
    BoardPlay play(board.get());
    BoardAppraiser appraiser(*board);
    const double chance = kChancePerTrial * index;
    line.clear();
    int spacesLeft = board->CountSpacesToTurnGold();
    int sinceProgress = 0;
    std::string stopped;   // why the trial ended while the play went on
    const int stallLimit =
        play.GetLimits().kind == BoardLimits::Kind::Items ? options.limitedStallLimit : options.stallLimit;
    while (!play.IsOver() && play.Turns() < options.turnLimit && sinceProgress < stallLimit) {
        std::vector<BoardAppraiser::Rated> moves = appraiser.RateMoves(play, sinceProgress >= kStuckTurns);
        const BoardAppraiser::Rated* best = nullptr;
        double bestValue = 0;
        for (const BoardAppraiser::Rated& m : moves) {
            const double value = m.value + (chance > 0 ? chance * NextChance(_chance) : 0.0);
            if (!best || value > bestValue) {
                best = &m;
                bestValue = value;
            }
        }
        if (!best) {
            stopped = "no move the player's input takes";
            break;
        }
        if (!play.Play(best->move)) {
            stopped = "the board refused move " + best->move.ToText();
            break;
        }
        line.push_back(best->move);
        const int left = board->CountSpacesToTurnGold();
        sinceProgress = left < spacesLeft ? 0 : sinceProgress + 1;
        spacesLeft = std::min(spacesLeft, left);
    }
    BoardReplay summary = BoardReplay::Summarise(play);
    if (!play.IsOver()) {
        if (stopped.empty() && sinceProgress >= stallLimit)
            stopped = "gave up after " + std::to_string(stallLimit) + " turns without a space turned";
        else if (stopped.empty())
            stopped = "gave up at the limit of " + std::to_string(options.turnLimit) + " turns";
        summary.verdict = stopped;
    }
    return summary;
}

BoardSolver::Result BoardSolver::Solve(const Options& options)
{
    Result result;
    _chance = options.chanceSeed;
    bool haveBest = false;
    for (int i = 0; i < options.trials; ++i) {
        std::vector<BoardMove> line;
        BoardReplay trial = Trial(i, options, line);
        ++result.trialsPlayed;
        if (trial.won) {
            BoardReplay confirmed = BoardReplay::Check(_source, _board, _seed, line);
            if (!confirmed.won) {
                // The rules disagree with the trial that played them: never a win.
                result.fault = "trial " + std::to_string(i + 1) + " won, but its replay says: " + confirmed.verdict;
                trial = confirmed;
            } else {
                ++result.trialsWon;
                trial = confirmed;
            }
        }
        if (!haveBest || Better(trial, result.replay)) {
            haveBest = true;
            result.replay = trial;
            result.won = trial.won;
            result.line = line;
        }
        if (result.won && options.stopAtFirstWin) break;
    }
    return result;
}

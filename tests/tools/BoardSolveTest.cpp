// The board solver: on hand-made boards whose answer is known, the replay
// check behind every win, and every shipped board won from the suite's seed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "BoardPlay.h"
#include "BoardReplay.h"
#include "BoardSolver.h"
#include "BoardSource.h"
#include "BoardTable.h"
#include "board/OrbelBoard.h"

namespace {

// The failure messages further down stream narrow text, so 16-bit board names pass through here
// first.
std::string Narrow(const wstring16& s) { return Debug::WS2S(s); }

// A definition with one board "tiny" of the given rows (top first) and keys.
std::unique_ptr<OrbelBoardConfigText> Definition(const std::vector<std::string>& rowsTopFirst, const std::string& keys)
{
    // The keys go between the fixed keys and the rows, in the same section, so each key in them
    // must end with its own newline; without it the first row would run into the last key's value.
    std::string text = "[tiny]\nboardType=boardtype_standard\nboardGoal=1\nitem1type=2\nitem2type=3\n" + keys;
    // Rows are numbered from the bottom with one digit: of two rows the first becomes row1 and the
    // second row0. Eleven rows, row0 to rowa, are the most these digits can name.
    const char* hex = "0123456789a";
    for (size_t i = 0; i < rowsTopFirst.size(); ++i)
        text += std::string("row") + hex[rowsTopFirst.size() - 1 - i] + "=" + rowsTopFirst[i] + "\n";
    return std::make_unique<OrbelBoardConfigText>(text);
}

// Lays items over the first fill, rows bottom first: 'a' type 2, 'b' type 3.
BoardSource::Arrangement Arrange(const std::vector<std::string>& rowsBottomFirst)
{
    // The rows are captured by value because the board is filled after this call has returned.
    // Index 0 is the bottom row here, the reverse of Definition's order. A 'b' gives 'b' - 'a' + 2
    // = 3, and a '.' keeps what the first fill put there.
    return [rowsBottomFirst](OrbelBoard& board) {
        for (size_t r = 0; r < rowsBottomFirst.size(); ++r)
            for (size_t c = 0; c < rowsBottomFirst[r].size(); ++c)
                if (rowsBottomFirst[r][c] != '.')
                    board.SetItemTypeAt(static_cast<int>(c), static_cast<int>(r), rowsBottomFirst[r][c] - 'a' + 2);
    };
}

// Two rows of three, "aba" under "bab": only the middle column's swap makes
// runs, and it makes both rows at once. Without a refill nothing else comes.
std::unique_ptr<BoardSource> OneMoveBoard(const std::string& keys)
{
    // Swapping the two items of the middle column turns "aba" and "bab" into "aaa" and "bbb". The
    // case's keys follow allowRefill=0 in the same section.
    return std::make_unique<BoardSource>(Definition({"1110000000000", "1110000000000"}, "allowRefill=0\n" + keys),
                                         OrbelGame::AllImages(), Arrange({"aba", "bab"}));
}

}  // namespace

// Solves the same one-move board under different swap allowances, so the move stays the same and
// just the margin or the outcome changes.
TEST(BoardSolver, FindsTheOneWinningMoveOfAHandMadeBoard)
{
    // The margin is compared for won cases alone; a lost case leaves it empty.
    struct Case {
        const char* keys;
        bool won;
        const char* margin;
    };
    // The win costs one swap, so a grant of 1 leaves 0 and a grant of 3 leaves 2. Without a swap
    // limit the margin reads "-".
    const Case cases[] = {
        {"", true, "-"},
        {"swapsEnabled=1\nswapsCount=1\n", true, "0 swaps left"},
        {"swapsEnabled=1\nswapsCount=3\n", true, "2 swaps left"},
        // No swap granted: the play is over before it starts.
        {"swapsEnabled=1\nswapsCount=0\n", false, ""},
    };
    for (const Case& c : cases) {
        // The keys are part of the definition's text, so every case needs a source of its own.
        std::unique_ptr<BoardSource> source = OneMoveBoard(c.keys);
        BoardSolver solver(*source, u"tiny", 5);
        BoardSolver::Result result = solver.Solve(BoardSolver::Options());
        EXPECT_EQ(result.won, c.won) << c.keys << result.replay.verdict;
        if (!c.won) continue;
        // Asserted rather than expected, because the first move is read right after it.
        ASSERT_EQ(result.line.size(), 1u) << c.keys;
        const BoardMove& move = result.line[0];
        // Both ends in column 1 mean a vertical swap. The rows are left unchecked, since picking
        // either of the two items first gives the same swap.
        EXPECT_EQ(move.selected.x, 1) << c.keys;
        EXPECT_EQ(move.receiving.x, 1) << c.keys;
        EXPECT_EQ(result.replay.turns, 1) << c.keys;
        EXPECT_EQ(result.replay.marginText, c.margin) << c.keys;
        EXPECT_EQ(result.trialsPlayed, 1) << c.keys;
    }
}

// Shows that a search without a possible win ends within its limits and still reports how its best
// attempt stood.
TEST(BoardSolver, GivesUpOnABoardThatCannotBeWon)
{
    // A monkey trap, and no monkey among the items to fill it.
    const std::vector<std::string> rows = {"0000000000000", "0000000000000", "0000000000000", "0000000000000",
                                           "0000000000000", "1111111000000", "1111111000000", "1111111000000",
                                           "1111111000000", "1111111000000", "1114111000000"};
    // The added keys raise the item types to 2, 3, 4 and 5. The rows run from the top, so the last
    // one, with the 4 in column 3, is row0.
    auto source = std::make_unique<BoardSource>(Definition(rows, "item3type=4\nitem4type=5\n"), OrbelGame::AllImages());
    // Small limits keep the lost search short: two trials of at most 150 turns.
    BoardSolver::Options options;
    options.trials = 2;
    options.turnLimit = 150;
    options.stallLimit = 40;
    BoardSolver solver(*source, u"tiny", 3);
    const auto start = std::chrono::steady_clock::now();
    BoardSolver::Result result = solver.Solve(options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(result.won);
    EXPECT_EQ(result.trialsPlayed, 2);
    EXPECT_EQ(result.trialsWon, 0);
    EXPECT_GE(result.replay.spacesLeft, 1);
    EXPECT_LE(result.replay.turns, options.turnLimit);
    // Losing is a regular outcome, not a fault, so the fault text must stay empty.
    EXPECT_TRUE(result.fault.empty()) << result.fault;
    EXPECT_LT(seconds, 60.0);
}

// Takes a line known to win and damages copies of it, so a refusal can be put down to the one
// change made.
TEST(BoardSolver, TheReplayRefusesACorruptedLine)
{
    std::string error;
    std::unique_ptr<BoardSource> source = BoardSource::FromGameFolder(GAME_DIR, error);
    ASSERT_TRUE(source) << error;
    const int seed = BoardTable::kSeed;
    BoardSolver solver(*source, u"tutorial1", seed);
    BoardSolver::Result result = solver.Solve(BoardSolver::Options());
    ASSERT_TRUE(result.won) << result.replay.verdict;
    // Three moves leave something to replay after one is cut from either end, and make sure that
    // index 1 exists.
    ASSERT_GE(result.line.size(), 3u);
    const std::vector<BoardMove>& line = result.line;

    std::vector<BoardMove> dropped = line, shortened = line, extended = line, distant = line;
    dropped.erase(dropped.begin());
    shortened.pop_back();
    extended.push_back(line.back());
    // Index 1 is the second move, which the verdict calls "move 2". Its target is put two columns
    // off in the same row, so the two spaces are not neighbours.
    distant[1].receiving = Pt(distant[1].selected.x + 2, distant[1].selected.y);
    struct Case {
        const char* name;
        const std::vector<BoardMove>* line;
        const char* verdict;   // the start of the replay's verdict
    };
    // An empty start matches any verdict: what goes wrong after the first move is left out depends
    // on the board, so that case checks just that the play is not won.
    const Case cases[] = {
        {"the line itself", &line, "won"},
        {"its first move left out", &dropped, ""},
        {"its last move left out", &shortened, "the line ends with the board still playing"},
        {"a move after the win", &extended, "the play was over (won) before move"},
        {"a move to a space two columns away", &distant, "move 2 "},
    };
    for (const Case& c : cases) {
        BoardReplay replay = BoardReplay::Check(*source, u"tutorial1", seed, *c.line);
        // The pointer tells the undamaged line apart from its copies, and that one alone has to
        // win.
        EXPECT_EQ(replay.won, c.line == &line) << c.name << ": " << replay.verdict;
        EXPECT_EQ(replay.verdict.compare(0, std::string(c.verdict).size(), c.verdict), 0) << c.name << ": " << replay.verdict;
    }
    // The same line on another seed is another board.
    EXPECT_FALSE(BoardReplay::Check(*source, u"tutorial1", seed + 1, line).won);
    // A name without a board must come back as not won, too.
    EXPECT_FALSE(BoardReplay::Check(*source, u"no_such_board", seed, line).won);
}

namespace {

// The shipped boards in shards that the suite runs side by side: board i
// belongs to shard i % kShards.
constexpr int kShards = 12;

// The parameter is the shard's number.
class ShippedBoards : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ShippedBoards, AreWonWithinTheirLimitsFromTheSuiteSeed)
{
    std::string error;
    std::unique_ptr<BoardSource> source = BoardSource::FromGameFolder(GAME_DIR, error);
    ASSERT_TRUE(source) << error;
    const std::vector<wstring16> names = source->BoardNames();
    // An empty list would let every shard pass without playing a board.
    ASSERT_GE(names.size(), 1u);
    const auto start = std::chrono::steady_clock::now();
    int played = 0, trials = 0;
    // Shard 3 plays boards 3, 15, 27 and so on. With fewer boards than shards, the last shards
    // play none and pass.
    for (size_t i = GetParam(); i < names.size(); i += kShards) {
        BoardSolver solver(*source, names[i], BoardTable::kSeed);
        BoardSolver::Result result = solver.Solve(BoardSolver::Options());
        ++played;
        trials += result.trialsPlayed;
        // Expectations, not assertions, so one lost board does not hide the others of its shard.
        EXPECT_TRUE(result.fault.empty()) << Narrow(names[i]) << ": " << result.fault;
        EXPECT_TRUE(result.won) << Narrow(names[i]) << " is not won from seed " << BoardTable::kSeed << ": "
                                << result.replay.verdict << ", " << result.replay.spacesLeft << " spaces left after "
                                << result.replay.turns << " turns in the best of " << result.trialsPlayed << " trials";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("shard %d: %d boards, %d trials, %.1f s\n", GetParam(), played, trials, seconds);
}

// Range leaves out its end, giving shards 0 to 11, so each board falls to exactly one of them.
// Both the step and the range use kShards and must keep doing so.
INSTANTIATE_TEST_SUITE_P(Shard, ShippedBoards, ::testing::Range(0, kShards));

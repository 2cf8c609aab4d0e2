// Maintainer tool: searches every shipped board (or the boards named) for a
// winning line within its limits, from a fixed seed, and prints the line,
// its turns, its score and the margin left; optionally writes the table of
// docs/boards.md.
//   boardsolve [--game DIR] [--seed N] [--trials N] [--turns N] [--best]
//              [--seeds N] [--lines] [--grids] [--table FILE] [board ...]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BoardPlay.h"
#include "BoardSolver.h"
#include "BoardSource.h"
#include "BoardTable.h"
#include "board/OrbelBoard.h"

namespace {

// The defaults shown are read from the table's seed and a default Options, so the text follows
// when they change. It goes to stderr and leaves stdout to the results.
void Usage()
{
    std::fprintf(stderr,
                 "usage: boardsolve [--game DIR] [--seed N] [--trials N] [--turns N] [--best] [--seeds N]\n"
                 "                  [--lines] [--grids] [--table FILE] [board ...]\n"
                 "  --game DIR    the built game folder (default: the current folder)\n"
                 "  --seed N      the seed every board is filled from (default %d)\n"
                 "  --trials N    whole plays tried per board (default %d)\n"
                 "  --turns N     turns a play may take (default %d)\n"
                 "  --best        play every trial and keep the widest margin\n"
                 "  --seeds N     also play each board from the N seeds after the first\n"
                 "  --lines       print each best line\n"
                 "  --grids       print the grid each best line ends on\n"
                 "  --table FILE  write the boards table (Markdown) to FILE\n",
                 BoardTable::kSeed, BoardSolver::Options().trials, BoardSolver::Options().turnLimit);
}

// Takes a decimal number only if it uses up the whole text: "12" passes, "12x" and an empty text
// fail. On failure the value stays as it was. A sign is accepted, so callers that need a positive
// number test the range themselves.
bool Number(const char* text, int& value)
{
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    if (!end || *end || end == text) return false;
    value = static_cast<int>(n);
    return true;
}

// The grid a line ends on, played again from the seed.
void PrintGrid(BoardSource& source, const wstring16& name, int seed, const std::vector<BoardMove>& line)
{
    // The same name and seed give the position the line started from, so playing its moves in
    // order leads to its final grid.
    std::unique_ptr<OrbelBoard> board = source.Build(name, seed);
    BoardPlay play(board.get());
    for (const BoardMove& move : line) play.Play(move);
    std::printf("%s", Debug::WS2S(board->DumpGrid()).c_str());
}

}  // namespace

// Reads the options, checks the board names, then solves and prints one board after another and
// writes the table last. The exit code is 0 when each board was won, 1 when at least one was not,
// and 2 for a bad option, game data that cannot be loaded, an unknown board or a table that cannot
// be written.
int main(int argc, char** argv)
{
    std::string game = ".";
    std::string tableFile;
    int seed = BoardTable::kSeed;
    int moreSeeds = 0;
    bool lines = false, grids = false;
    BoardSolver::Options options;
    std::vector<wstring16> boards;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Null for the last argument, so an option that needs a value and stands there matches
        // none of the value branches and ends in the usage text.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int number = 0;
        if (!std::strcmp(arg, "--game") && value) {
            game = argv[++i];
        } else if (!std::strcmp(arg, "--table") && value) {
            tableFile = argv[++i];
        } else if (!std::strcmp(arg, "--seed") && value && Number(value, seed)) {
            // Number writes straight into the seed, and the index moves on only when the value was
            // taken. Negative seeds are accepted.
            ++i;
        } else if (!std::strcmp(arg, "--trials") && value && Number(value, number) && number > 0) {
            // A count of 0 fails the test above, so "--trials 0" falls through to the usage text.
            options.trials = number;
            ++i;
        } else if (!std::strcmp(arg, "--turns") && value && Number(value, number) && number > 0) {
            options.turnLimit = number;
            ++i;
        } else if (!std::strcmp(arg, "--seeds") && value && Number(value, number) && number >= 0) {
            // Zero is allowed here, unlike for trials and turns, and means that no further seeds
            // are played.
            moreSeeds = number;
            ++i;
        } else if (!std::strcmp(arg, "--best")) {
            options.stopAtFirstWin = false;
        } else if (!std::strcmp(arg, "--lines")) {
            lines = true;
        } else if (!std::strcmp(arg, "--grids")) {
            grids = true;
        } else if (arg[0] == '-') {
            // Reached by unknown options and by known ones whose value is absent or unfit. A board
            // name therefore cannot begin with a dash.
            Usage();
            return 2;
        } else {
            boards.push_back(Debug::S2WS(arg));
        }
    }

    std::string error;
    std::unique_ptr<BoardSource> source = BoardSource::FromGameFolder(game, error);
    if (!source) {
        std::fprintf(stderr, "boardsolve: %s\n", error.c_str());
        return 2;
    }
    // Without names on the command line, the whole definition file is searched in its own order.
    if (boards.empty()) boards = source->BoardNames();
    for (const wstring16& name : boards)
        if (!source->HasBoard(name)) {
            // The names are all checked before the first search, so a mistyped one ends the run at
            // once and not after long solving.
            std::fprintf(stderr, "boardsolve: no board %s\n", Debug::WS2S(name).c_str());
            return 2;
        }

    BoardTable table(*source, seed);
    int lost = 0;
    for (const wstring16& name : boards) {
        BoardSolver solver(*source, name, seed);
        BoardSolver::Result result = solver.Solve(options);
        // The row is used only within this pass, because a later Add may grow the table's vector
        // and move its rows.
        const BoardTable::Row& row = table.Add(name, result, moreSeeds);
        std::printf("%-10s %-8s %-14s %s", Debug::WS2S(name).c_str(), row.type.c_str(), row.limit.c_str(),
                    row.Summary().c_str());
        if (row.seedsTried) std::printf("; %d of %d more seeds won", row.seedsWon, row.seedsTried);
        std::printf("\n");
        if (!result.fault.empty()) std::printf("  fault: %s\n", result.fault.c_str());
        if (lines) std::printf("  line: %s\n", BoardMove::LineToText(result.line).c_str());
        if (grids) PrintGrid(*source, name, seed, result.line);
        // Only the result from the main seed counts here; wins or losses on the further seeds
        // leave the exit code alone.
        if (!result.won) ++lost;
    }
    if (!tableFile.empty()) {
        std::ofstream out(tableFile, std::ios::binary);
        out << table.Markdown(options);
        // Testing the stream after the write also catches a file that could not be opened, since
        // the failed state persists.
        if (!out) {
            std::fprintf(stderr, "boardsolve: cannot write %s\n", tableFile.c_str());
            return 2;
        }
    }
    std::printf("%zu boards, %zu won, %d not won\n", boards.size(), boards.size() - lost, lost);
    return lost == 0 ? 0 : 1;
}

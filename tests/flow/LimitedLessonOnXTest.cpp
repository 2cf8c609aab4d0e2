// Sorelle's third lesson, where the orbels are limited, played on its own X
// server with the real executable to its end as a player who looks at the
// board would. The lesson's balloons are closed with their done buttons;
// its first swap is the pair it makes pulse and its empty-square step the
// orbel it makes glow (the board names both in its log, a glow being hard
// to read off pixels). Every other turn the test reads the orbels and the
// gold squares off the screen's pixels and plays the first move of the
// shortest line of moves that brings a run: slides into empty squares on
// the way (a slid orbel falls into the empty squares under it), then the
// move that runs, keeping to the squares already gold so that the supply
// runs out before the board is won. With the supply spent the board ends
// only once no line of moves can bring a run, so the test makes runs until
// none can come. Then the board's "no more moves" text is drawn where the
// board logs it, read pixel by pixel against the text's own picture, the
// lose dialog is drawn where the game screen logs it with its two buttons,
// and its Try again starts the lesson anew. The pointer moves in steps of
// at most 10 pixels, and every move is two clicks on drawn orbels. A
// screenshot of each step goes to the build folder's "limited-lesson"
// folder.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "GameProcess.h"
#include "TestSupport.h"
#include "XGameSteps.h"
#include "XServer.h"
#include "core/Pt.h"

namespace {

// The menu's Play button, Sorelle's card, the card's third preview and the
// preview dialog's Play button.
constexpr int kPlayX = 400, kPlayY = 292;
constexpr int kCardX = 400, kCardY = 300;
constexpr int kThirdPreviewX = 174, kThirdPreviewY = 270;
constexpr int kDialogPlayX = 660, kDialogPlayY = 451;
// The board on the screen, and the lesson's grid in it: columns 2 to 10
// and rows 0 to 5 of the board's 40 px cells, column 0 centred at x 70 and
// row 10 at y 90.
constexpr int kBoardX = 30, kBoardY = 50, kBoardW = 560, kBoardH = 480;
constexpr int kFirstColumn = 2, kLastColumn = 10, kRows = 6;
constexpr int kColumns = kLastColumn - kFirstColumn + 1;
int CellX(int c) { return 70 + 40 * (kFirstColumn + c); }
int CellY(int r) { return 90 + 40 * (10 - r); }

const std::string kTurn = "Board tutorial3 waits for a move";
const std::string kSpent = "Board tutorial3 has dealt its last orbel";
const std::string kNoMoves = "Board tutorial3 shows the big text img_bigtext_nomoremoves at ";
const std::string kLoseBox = "The message box [losedialog] stands at ";

struct Rect {
    int x = -1, y = -1, w = 0, h = 0;
};

// The pixels of a rectangle of the screen, and where it stands.
struct Pixels {
    Rect at;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const
    {
        return &rgb[size_t(((y - at.y) * at.w + x - at.x) * 3)];
    }
    bool Holds(int x, int y) const { return x >= at.x && y >= at.y && x < at.x + at.w && y < at.y + at.h; }
};

Pixels Read(testsupport::XServer& x, const Rect& r)
{
    return Pixels{r, x.Region(r.x, r.y, r.w, r.h)};
}

// The opaque pixels of a picture of the game folder, where they stand in
// it and their colour; none when it does not load.
struct Opaque {
    int x, y, r, g, b;
};

std::vector<Opaque> OpaquePixels(const std::string& file)
{
    std::vector<Opaque> out;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return out;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_SetAlpha(loaded, 0, 255);
    SDL_BlitSurface(loaded, nullptr, s, nullptr);
    SDL_FreeSurface(loaded);
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            if (p[3] == 255)
                out.push_back({x, y, p[0], p[1], p[2]});
        }
    SDL_FreeSurface(s);
    return out;
}

// The share of a picture's opaque pixels that the screen shows in their
// own colour with the picture's top left corner at (x, y): a text is drawn
// there when most of its letters' fill and outline are.
double Shown(const Pixels& screen, const std::vector<Opaque>& picture, int x, int y)
{
    if (picture.empty() || screen.rgb.empty())
        return 0;
    int same = 0;
    for (const Opaque& o : picture) {
        if (!screen.Holds(x + o.x, y + o.y))
            continue;
        const unsigned char* p = screen.At(x + o.x, y + o.y);
        same += std::abs(p[0] - o.r) + std::abs(p[1] - o.g) + std::abs(p[2] - o.b) <= 40;
    }
    return double(same) / double(picture.size());
}

// How many pixels of R are the dialogs' light parchment.
int Parchment(const Pixels& px, const Rect& r)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (px.Holds(x, y)) {
                const unsigned char* p = px.At(x, y);
                n += p[0] > 180 && p[1] > 160 && p[2] > 120;
            }
    return n;
}

// What a cell shows: an orbel of one of the lesson's four kinds, an empty
// square (dark, or gold with its anchor), or something else (a balloon, an
// orbel on its way or glowing).
enum Kind : char { kRed = 'R', kYellow = 'Y', kBlue = 'B', kGreen = 'G', kEmpty = '.', kOther = '?' };
using Grid = std::vector<std::string>;   // [row][column], row 0 at the bottom
using Gold = std::vector<std::vector<bool>>;   // [row][column]: the square shows gold

Kind Classify(int r, int g, int b)
{
    if (r > g + 80 && r > b + 80)
        return kRed;
    if (r > 170 && g > 130 && b < 80)
        return kYellow;
    if (r > 200 && g > 170 && b < 140)
        return kEmpty;   // a gold square without an orbel
    if (r < 70 && g < 130 && b < 130 && std::abs(g - b) < 25)
        return kEmpty;   // a plain square without an orbel: dark teal, not a blue orbel
    if (b > r + 40 && b > g)
        return kBlue;
    if (g > r + 25 && g + 10 >= b)
        return kGreen;
    if (std::max(r, std::max(g, b)) < 90)
        return kEmpty;
    return kOther;
}

// The grid as the board's pixels show it: the mean colour of a 13-pixel
// square in the middle of each cell; which squares show gold at their
// corner, beside the orbel.
Grid ReadGrid(const Pixels& px, Gold& gold)
{
    Grid grid(kRows, std::string(kColumns, kOther));
    gold.assign(kRows, std::vector<bool>(kColumns, false));
    if (px.rgb.size() != size_t(px.at.w * px.at.h * 3))
        return grid;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int cx = CellX(c), cy = CellY(r);
            const unsigned char* corner = px.At(cx - 16, cy - 16);
            gold[size_t(r)][size_t(c)] = corner[0] > 180 && corner[1] > 150;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int y = cy - 6; y <= cy + 6; y += 2)
                for (int x = cx - 6; x <= cx + 6; x += 2, ++n)
                    for (int k = 0; k < 3; ++k)
                        sum[k] += px.At(x, y)[k];
            grid[size_t(r)][size_t(c)] = Classify(sum[0] / n, sum[1] / n, sum[2] / n);
        }
    return grid;
}

bool IsOrbel(char k) { return k != kEmpty && k != kOther; }

// How many squares runs of three would cover, and how many of them do not
// show gold yet; (0, 0) without a run.
std::pair<int, int> Runs(const Grid& g, const Gold& gold)
{
    std::vector<std::vector<bool>> in(kRows, std::vector<bool>(kColumns, false));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const char k = g[size_t(r)][size_t(c)];
            if (!IsOrbel(k))
                continue;
            if (c + 2 < kColumns && g[size_t(r)][size_t(c + 1)] == k && g[size_t(r)][size_t(c + 2)] == k)
                in[size_t(r)][size_t(c)] = in[size_t(r)][size_t(c + 1)] = in[size_t(r)][size_t(c + 2)] = true;
            if (r + 2 < kRows && g[size_t(r + 1)][size_t(c)] == k && g[size_t(r + 2)][size_t(c)] == k)
                in[size_t(r)][size_t(c)] = in[size_t(r + 1)][size_t(c)] = in[size_t(r + 2)][size_t(c)] = true;
        }
    int all = 0, fresh = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (in[size_t(r)][size_t(c)]) {
                ++all;
                fresh += gold[size_t(r)][size_t(c)] ? 0 : 1;
            }
    return {all, fresh};
}

// The orbels of each column fall onto the ones under them.
void Settle(Grid& g)
{
    for (int c = 0; c < kColumns; ++c) {
        std::string column;
        for (int r = 0; r < kRows; ++r)
            if (g[size_t(r)][size_t(c)] != kEmpty)
                column += g[size_t(r)][size_t(c)];
        for (int r = 0; r < kRows; ++r)
            g[size_t(r)][size_t(c)] = r < int(column.size()) ? column[size_t(r)] : char(kEmpty);
    }
}

using Cell = std::pair<int, int>;   // column, row of the grid
using Move = std::pair<Cell, Cell>;   // the orbel clicked first, then the second cell

// What a move does to the grid: a swap of two orbels, an orbel slid
// sideways into an empty square (it falls through the empty squares under
// it, and the orbels above its old square fall one), or an orbel moved up
// into the empty square above it, which counts only when it runs there.
struct Step {
    Move move;
    Grid next;
    std::pair<int, int> run;   // Runs of the grid after it
    bool slide = false;
};

std::vector<Step> Steps(const Grid& g, const Gold& gold)
{
    std::vector<Step> steps;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            for (const Cell& o : {Cell(c + 1, r), Cell(c, r + 1)}) {
                if (o.first >= kColumns || o.second >= kRows)
                    continue;
                const char a = g[size_t(r)][size_t(c)], b = g[size_t(o.second)][size_t(o.first)];
                if (a == b || a == kOther || b == kOther)
                    continue;
                const bool across = o.second == r;
                if (a == kEmpty && !across)
                    continue;   // orbels do not move down into a square that is not empty
                Step step;
                step.next = g;
                std::swap(step.next[size_t(r)][size_t(c)], step.next[size_t(o.second)][size_t(o.first)]);
                step.slide = across && (a == kEmpty || b == kEmpty);
                if (step.slide)
                    Settle(step.next);
                step.run = Runs(step.next, gold);
                if (step.run.first == 0 && !step.slide)
                    continue;   // a swap without a run goes back; a move up without one falls back
                step.move = a == kEmpty ? Move(o, Cell(c, r)) : Move(Cell(c, r), o);
                steps.push_back(step);
            }
    return steps;
}

// The first moves of the shortest lines of moves that bring a run, the
// best first: all but the last move of a line are slides that make no run,
// and the board, with its supply spent, ends only once no such line is
// left. Lines of one length are ranked by their run: first those that turn
// the fewest squares to gold (a player who keeps to the squares already
// gold lets the supply run out before the board is won), then those whose
// runs take the most orbels (the board empties sooner), then the lowest
// (what falls after them may run again). A search in breadth over the
// arrangements the slides reach, each met once, at most kLineBound of them;
// none when no run can be reached.
constexpr size_t kLineBound = 20000;
using Cost = std::vector<int>;

std::string Flat(const Grid& g)
{
    std::string flat;
    for (const std::string& row : g)
        flat += row;
    return flat;
}

std::vector<Move> LinesToRun(const Grid& g, const Gold& gold)
{
    struct Reached {
        Grid grid;
        Move first;   // the move the line to it starts with
    };
    std::vector<Reached> level{{g, Move()}};
    std::unordered_set<std::string> seen{Flat(g)};
    for (bool first = true; !level.empty(); first = false) {
        std::vector<std::pair<Cost, Move>> runs;
        std::vector<Reached> next;
        for (const Reached& from : level)
            for (const Step& step : Steps(from.grid, gold)) {
                const Move line = first ? step.move : from.first;
                if (step.run.first > 0)
                    runs.emplace_back(Cost{step.run.second, -step.run.first, step.move.first.second}, line);
                else if (seen.size() < kLineBound && seen.insert(Flat(step.next)).second)
                    next.push_back({step.next, line});
            }
        if (!runs.empty()) {
            std::stable_sort(runs.begin(), runs.end(),
                             [](const std::pair<Cost, Move>& a, const std::pair<Cost, Move>& b) { return a.first < b.first; });
            std::vector<Move> moves;
            for (const auto& run : runs)
                if (std::find(moves.begin(), moves.end(), run.second) == moves.end())
                    moves.push_back(run.second);
            return moves;
        }
        level.swap(next);
    }
    return {};
}

// Every orbel slid sideways into an empty square beside it; first those
// out of a column without an empty square, whose supply fills the gap.
std::vector<Move> Slides(const Grid& g)
{
    std::vector<Move> slides, fromFull;
    auto full = [&g](int c) {
        for (int r = 0; r < kRows; ++r)
            if (g[size_t(r)][size_t(c)] == kEmpty)
                return false;
        return true;
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (g[size_t(r)][size_t(c)] != kEmpty)
                continue;
            for (int from : {c - 1, c + 1})
                if (from >= 0 && from < kColumns && IsOrbel(g[size_t(r)][size_t(from)]))
                    (full(from) ? fromFull : slides).push_back(Move(Cell(from, r), Cell(c, r)));
        }
    fromFull.insert(fromFull.end(), slides.begin(), slides.end());
    return fromFull;
}

// Where the last line that ends in TEXT holds it; npos without one.
size_t LastLineEnding(const std::string& log, const std::string& text)
{
    for (size_t at = log.rfind(text); at != std::string::npos; at = at ? log.rfind(text, at - 1) : std::string::npos) {
        const size_t next = at + text.size();
        if (next == log.size() || log[next] == '\r' || log[next] == '\n')
            return at;
    }
    return std::string::npos;
}

// The name of the last balloon shown while it is still open; empty when
// none is. Up: it has come to rest, its done button stands where the
// balloon logged it then, and it takes clicks.
std::string OpenBalloon(const std::string& log, bool* up)
{
    const size_t end = LastLineEnding(log, " shown");
    const size_t begin = end == std::string::npos ? end : log.rfind("Hint ", end);
    if (begin == std::string::npos)
        return std::string();
    const std::string name = log.substr(begin + 5, end - begin - 5);
    if (log.find("Hint " + name + " closed", end) != std::string::npos)
        return std::string();
    *up = log.find("Hint " + name + " takes clicks", end) != std::string::npos;
    return name;
}

// The cells "C,R" of the last line that holds TEXT, from TEXT on, as grid
// cells (the board names its own columns); empty before the board wrote one.
std::vector<Cell> CellsAfter(const std::string& log, const std::string& text)
{
    std::vector<Cell> cells;
    const size_t at = log.rfind(text);
    if (at == std::string::npos)
        return cells;
    const size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (size_t p = line.find(','); p != std::string::npos; p = line.find(',', p + 1)) {
        size_t first = p;
        while (first > 0 && std::isdigit(static_cast<unsigned char>(line[first - 1])))
            --first;
        int c = 0, r = 0;
        if (first < p && std::sscanf(line.c_str() + first, "%d,%d", &c, &r) == 2)
            cells.emplace_back(c - kFirstColumn, r);
    }
    return cells;
}

class LimitedLessonOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::XServer::Available()) {
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        }
        ASSERT_TRUE(x.Running());
        const std::string user = testsupport::UserFolder(home.Path());
        ASSERT_EQ(std::system(("mkdir -p '" + user + "'").c_str()), 0);
        // Only the test's own settings allow the developer commands.
        testsupport::WriteFile(user + "game.cfg",
                               "[game]\r\ndebug=1\r\nusedebugvar=1\r\nfullscreen=0\r\nOVE_allowcheatmode=1\r\n");
        // A newcomer who has played the first two lessons (and so seen the
        // story of Sorelle's generation), pop-up help on.
        testsupport::WriteFile(user + "players.cfg", "[players]\r\nMaren=1\r\n[info]\r\nn=2\r\ncurplayer=Maren\r\n");
        testsupport::WriteFile(user + "Maren.plr",
                               "[cutscenes]\r\nstory_opening=1\r\nstory_generations2=1\r\n[game]\r\nshowpopuphelp=1\r\n"
                               "[stats]\r\ntotalTutorials=2\r\n[familytree_SorelleVerrow]\r\ntutorial1=500\r\n"
                               "tutorial2=500\r\n");
        run.home = home.Path();
        // The screens script plays the lesson through this test on the game
        // folder it is given, and takes its shots of the lesson's end.
        const char* folder = std::getenv("ORBELVANE_GAME_DIR");
        const char* shotsFolder = std::getenv("ORBELVANE_SHOTS_DIR");
        run.folder = folder && *folder ? folder : GAME_DIR;
        if (folder && *folder)
            run.executable = run.folder + "/orbelvane";
        run.environment = "SDL_VIDEODRIVER=x11 DISPLAY=" + x.Display();
        shots = shotsFolder && *shotsFolder ? std::string(shotsFolder) + "/" : std::string(GAME_DIR) + "/../limited-lesson/";
        ASSERT_EQ(std::system(("mkdir -p '" + shots + "' && rm -f '" + shots + "'*.png").c_str()), 0);
    }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void Shot(const std::string& name) { x.Screenshot(shots + std::to_string(++shot) + "-" + name + ".png"); }
    // Clicked again until the log holds TEXT (a click before the state that
    // takes it is lost on a loaded machine).
    bool ClickUntil(testsupport::GameSession& game, int cx, int cy, const std::string& text)
    {
        for (int tries = 0; tries < 5; ++tries) {
            x.Click(cx, cy);
            if (game.WaitForLog(text, 1, 10))
                return true;
        }
        return false;
    }
    void Play(const Move& m)
    {
        x.Click(CellX(m.first.first), CellY(m.first.second));
        x.Click(CellX(m.second.first), CellY(m.second.second));
    }

    testsupport::TempDir home;
    testsupport::XServer x;
    testsupport::GameRun run;
    std::string shots;
    int shot = 0;
};

}  // namespace

TEST_F(LimitedLessonOnX, PlayedToItsEndTheLessonSaysNoMoreMovesAndItsTryAgainStartsItAnew)
{
    using Clock = std::chrono::steady_clock;
    const auto begun = Clock::now();
    auto seconds = [&begun] { return std::chrono::duration<double>(Clock::now() - begun).count(); };
    testsupport::GameSession game(run);
    ASSERT_TRUE(game.WaitForLog("Splash state 23", 1, 90)) << game.Log();
    Pause(1000);
    ASSERT_TRUE(ClickUntil(game, kPlayX, kPlayY, "Splash state 113")) << game.Log();
    Pause(1500);
    ASSERT_TRUE(ClickUntil(game, kCardX, kCardY, "Splash state 128")) << game.Log();
    Pause(1200);
    ASSERT_TRUE(ClickUntil(game, kThirdPreviewX, kThirdPreviewY, "Board preview dialog shown")) << game.Log();
    Pause(1200);
    ASSERT_TRUE(ClickUntil(game, kDialogPlayX, kDialogPlayY, "Splash state 136")) << game.Log();
    ASSERT_TRUE(game.WaitForLog("Board tutorial3: play begins", 1, 90)) << game.Log();
    const Rect board{kBoardX, kBoardY, kBoardW, kBoardH};
    Gold gold;
    Shot("board");
    ASSERT_GT(Read(x, board).rgb.size(), 0u);
    // The supply of this lesson lasts some sixty swaps, and with it spent
    // the board is played until no run can come, many turns more; a turn's
    // falls and runs take longer than the test's own reading and clicking:
    // the developer command that runs the game's clock four times as fast
    // paces the board until it says no move is left. Its end, the text
    // and the dialog, is seen at the board's own pace, as a player sees it.
    ASSERT_TRUE(x.Key("ctrl+shift+d"));
    ASSERT_TRUE(game.WaitForLog("Developer commands armed", 1, 10)) << game.Log();
    ASSERT_TRUE(x.Key("alt+s"));
    const double playFrom = seconds();

    Pixels settled;   // the board as the last turn left it
    std::string before;   // the grid the last move was played on
    std::string trace;    // the last moves and the grids they were played on, for a failure
    int moves = 0, movesAtSpent = 0, turnsPlayed = 0, rotation = 0;
    bool mayPlay = false, spent = false, firstSwap = true;
    while (true) {
        const std::string log = game.Log();
        if (log.find(kNoMoves) != std::string::npos) {
            ASSERT_TRUE(x.Key("shift+s"));   // the clock at its own pace again
            break;
        }
        ASSERT_EQ(log.find("Board tutorial3 shows the big text img_bigtext_complete"), std::string::npos)
            << "the lesson was won before its supply ran out; " << moves << " moves\n" << log;
        ASSERT_LT(seconds() - playFrom, 170) << "the lesson's end was not reached; " << moves << " moves, the last "
                                             << trace << "\n" << log;
        if (!spent && log.find(kSpent) != std::string::npos) {
            spent = true;
            movesAtSpent = moves;
            Shot("supply-spent");
        }
        bool up = false;
        const std::string balloon = OpenBalloon(log, &up);
        if (!balloon.empty() && !up) {
            Pause(80);   // still popping up
            continue;
        }
        if (!balloon.empty()) {
            Shot(balloon);
            const Pt done = testsupport::HintButton(log, balloon);
            ASSERT_GE(done.x, 0) << log;
            const int closed = testsupport::Occurrences(log, "Hint " + balloon + " closed");
            ASSERT_TRUE(x.Click(done.x, done.y));
            ASSERT_TRUE(game.WaitForLog("Hint " + balloon + " closed", closed + 1, 15)) << game.Log();
            mayPlay = true;   // the board still waits for the move it waited for
            continue;
        }
        const int turns = testsupport::Occurrences(log, kTurn);
        if (turns > turnsPlayed) {
            mayPlay = true;
            turnsPlayed = turns;
        }
        if (!mayPlay) {
            Pause(80);
            continue;
        }
        // The board has settled: what it shows.
        Pixels now = Read(x, board);
        Grid grid = ReadGrid(now, gold);
        std::string seen;
        for (const std::string& row : grid)
            seen += row;
        if (seen.find(kOther) != std::string::npos) {
            // A landing's sparkle or a hint's glow: once more a moment later,
            // then it counts as a cell that no move takes.
            Pause(150);
            now = Read(x, board);
            grid = ReadGrid(now, gold);
            seen.clear();
            for (const std::string& row : grid)
                seen += row;
        }
        settled = now;
        // The lesson's steps take one move only, the one whose orbels it
        // lights: its first swap is the pulsing pair, and its empty-square
        // step the glowing orbel slid into the empty square it names, until
        // the board has taken it (a turn after the one the step came in).
        std::vector<Move> choice;
        const std::string glowLine = "Board tutorial3 hints the orbel at ";
        const std::vector<Cell> pair = CellsAfter(log, "Board tutorial3 hints the pair at ");
        const std::vector<Cell> glowing = CellsAfter(log, glowLine);
        if (firstSwap) {
            // The pair is played once its balloon has come and been closed,
            // as the lesson asks (a click as it pops up would reach the
            // board too).
            if (pair.size() != 2 || log.find("Hint hintlimitedorbelsplay closed") == std::string::npos) {
                Pause(80);
                continue;
            }
            choice = {Move(pair[0], pair[1])};
        } else if (glowing.size() == 2) {
            const std::string after = log.substr(log.rfind(glowLine));
            if (testsupport::Occurrences(after, kTurn) < 2)
                choice = {Move(glowing[0], glowing[1])};
        }
        if (choice.empty()) {
            // The move that starts the shortest line to a run; after a
            // refused move the next one, and once no line is left any slide.
            choice = LinesToRun(grid, gold);
            for (const Move& slide : Slides(grid))
                if (std::find(choice.begin(), choice.end(), slide) == choice.end())
                    choice.push_back(slide);
        }
        if (choice.empty()) {
            Pause(80);
            continue;   // nothing a hand could do: the board decides
        }
        // A move that left the board as it was was refused: the next one.
        rotation = seen == before ? rotation + 1 : 0;
        before = seen;
        const Move& move = choice[size_t(rotation) % choice.size()];
        if (spent) {
            std::string rows;
            for (int r = kRows - 1; r >= 0; --r)
                rows += grid[size_t(r)] + " ";
            trace = (trace.size() > 4000 ? trace.substr(trace.size() - 4000) : trace) + "\n" + rows + ": " +
                    std::to_string(move.first.first) + "," + std::to_string(move.first.second) + " to " +
                    std::to_string(move.second.first) + "," + std::to_string(move.second.second) + " of " +
                    std::to_string(choice.size());
        }
        Play(move);
        ++moves;
        firstSwap = false;
        mayPlay = false;
        // The move's turn, or a balloon; a refused move brings neither:
        // after a while the board is read again.
        const size_t shown = LastLineEnding(game.Log(), " shown");
        const auto played = Clock::now();
        while (Clock::now() - played < std::chrono::seconds(6)) {
            const std::string after = game.Log();
            if (testsupport::Occurrences(after, kTurn) > turnsPlayed ||
                LastLineEnding(after, " shown") != shown || after.find(kNoMoves) != std::string::npos)
                break;
            Pause(50);
        }
        mayPlay = testsupport::Occurrences(game.Log(), kTurn) == turnsPlayed;
    }
    std::printf("the lesson's end after %d moves (%d of them with the supply spent), %.0f s of play, %.0f s in all\n",
                moves, moves - movesAtSpent, seconds() - playFrom,
                seconds());
    EXPECT_TRUE(spent) << "the supply was not spent";

    // The no-more-moves text, drawn where the board says it comes to rest.
    Rect text;
    {
        const std::string log = game.Log();
        const size_t at = log.rfind(kNoMoves);
        ASSERT_EQ(std::sscanf(log.c_str() + at + kNoMoves.size(), "%d, %d (%d x %d)", &text.x, &text.y, &text.w,
                              &text.h),
                  4)
            << log;
    }
    // Read pixel by pixel against the text's own picture: its letters' fill
    // and dark outline, which no square of the board shows in their shapes.
    const std::vector<Opaque> letters = OpaquePixels(run.folder + "/images/board/bigtext_nomoremoves.png");
    ASSERT_GT(letters.size(), 1000u) << "the no-more-moves picture is not in the game folder";
    double most = 0;
    const double onTheBoard = Shown(settled, letters, text.x, text.y);
    for (int i = 0; i < 20 && testsupport::Occurrences(game.Log(), kLoseBox) == 0; ++i) {
        const double shown = Shown(Read(x, Rect{text.x, text.y, text.w, text.h}), letters, text.x, text.y);
        if (shown > most) {
            most = shown;
            Shot("no-more-moves");
        }
        Pause(100);
    }
    std::printf("the no-more-moves text's pixels: %.0f %% drawn, %.0f %% before it came\n", most * 100, onTheBoard * 100);
    EXPECT_LT(onTheBoard, 0.1) << "the board alone shows the text's colours";
    EXPECT_GT(most, 0.8) << "the no-more-moves text is not drawn";

    // The lose dialog, drawn where it says it stands, with its two buttons.
    ASSERT_TRUE(game.WaitForLog(kLoseBox, 1, 30)) << game.Log();
    Rect box, tryAgain, leave;
    {
        const std::string log = game.Log();
        const size_t at = log.rfind(kLoseBox);
        ASSERT_EQ(std::sscanf(log.c_str() + at + kLoseBox.size(), "%d, %d (%d x %d), its buttons at %d, %d and %d, %d",
                              &box.x, &box.y, &box.w, &box.h, &tryAgain.x, &tryAgain.y, &leave.x, &leave.y),
                  8)
            << log;
    }
    Pause(1500);
    Shot("lose-dialog");
    const Pixels screen = Read(x, Rect{0, 0, 800, 600});
    ASSERT_FALSE(screen.rgb.empty());
    EXPECT_GT(Parchment(screen, box), box.w * box.h / 3) << "the lose dialog is not drawn";
    for (const Rect* button : {&tryAgain, &leave}) {
        EXPECT_TRUE(button->x > box.x && button->x < box.x + box.w && button->y > box.y && button->y < box.y + box.h)
            << "a button stands outside the box at " << button->x << ", " << button->y;
        // A button is drawn there: its face and words, not the parchment.
        const Rect face{button->x - 40, button->y - 8, 80, 16};
        EXPECT_LT(Parchment(screen, face), face.w * face.h * 3 / 4)
            << "no button is drawn at " << button->x << ", " << button->y;
    }
    EXPECT_NE(tryAgain.x, leave.x);

    // Try again: the lesson starts anew, its board full of orbels again and
    // its welcome balloon up once more.
    ASSERT_TRUE(x.Click(tryAgain.x, tryAgain.y));
    ASSERT_TRUE(game.WaitForLog("Board tutorial3: play begins", 2, 60)) << game.Log();
    ASSERT_TRUE(game.WaitForLog("Hint hintlimitedorbelswelcome shown", 2, 30)) << game.Log();
    Pause(1500);
    Shot("tried-again");
    const Pixels again = Read(x, Rect{0, 0, 800, 600});
    EXPECT_LT(Parchment(again, box), box.w * box.h / 3) << "the lose dialog is still drawn";
    int orbels = 0;
    for (const std::string& row : ReadGrid(again, gold))
        for (char k : row)
            orbels += IsOrbel(k) ? 1 : 0;
    EXPECT_GT(orbels, kRows * kColumns / 2) << "the lesson's board is not shown again";
    std::printf("tried again after %.0f s\n", seconds());

    ASSERT_TRUE(x.Key("alt+F4"));
    if (!game.WaitForLog("Exiting with code", 1, 8))
        x.Key("Return");
    const testsupport::GameEnd end = game.End(30);
    EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal << "\n" << end.errors;
}

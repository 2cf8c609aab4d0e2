// Every shipped data file damaged in each of the ways a broken install
// damages it (removed, emptied, cut in half, overwritten with garbage, a few
// bytes changed, or, for a configuration, its numbers made absurd), and the
// whole game played on the dummy drivers with its clock stepped: from the
// menu through the tree, a card, a
// board won, the award and back to the tree, then to the main menu through
// the in-game menu, and then asked to quit. Each case runs in a child
// process of its own so that a crash or a hang is seen as such; the child is
// given a budget of frames (those spent waiting for the loader thread apart)
// and the parent a budget of seconds. A case passes when the whole road is
// driven, or when standard error named the damaged file before the road
// stopped; a game that ends by itself ends with a code that says so. A
// sanitizer's report on standard error, a signal, or any exit other than
// the game's own ends (0, or the code it chose with its exit's message)
// counts as a crash, and the report's first lines are shown.
//
// A case counts as hung by its progress, not by the machine's clock: the
// child tells the parent each frame it plays; a child that spends a minute
// and a half of its own processor time without a counted frame (a loop that
// never ends), or that neither plays a frame nor uses any processor time for
// two minutes (a wait that never ends), is hung. A wall time far beyond any
// case's on a loaded machine bounds the rest.
//
// The configurations are damaged one at a time. The pictures and sounds of
// one folder go through the same loader, so each folder's files are damaged
// together, one way at a time. The cases are spread over shards, each its
// own test, so that they run side by side.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "app/Framework.h"
#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "core/File.h"
#include "core/TickSource.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "flow/SignInBookDialog.h"
#include "stage/Resources.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShards = 96;   // a few cases each, so that ctest -j spreads the walk
constexpr int kFrameBudget = 4000;      // 40 ms frames: under three minutes of game time
constexpr int kFrameMs = 40;
// A hang, judged by the child's progress (see above).
constexpr double kSpinCpuSeconds = 90;     // of the child's processor time without a counted frame
constexpr double kStillSeconds = 120;      // of the machine's time with neither a frame nor processor time
constexpr double kWallCapSeconds = 900;    // of the machine's time, for one case whatever it does

enum class Damage { Remove, Empty, Truncate, Garbage, Flips, AbsurdNumbers };
const char* const kDamageNames[] = {"removed", "emptied", "cut in half", "garbage", "bytes changed", "absurd numbers"};

struct Case {
    std::string group;                // a file, or a folder and all below it
    std::vector<std::string> files;   // relative to the game folder
    Damage damage;
    std::string Name() const { return group + " " + kDamageNames[int(damage)]; }
};

// The data tree the game is shipped with.
std::vector<std::string> ShippedFiles()
{
    std::vector<std::string> files{"game.cfg"};
    for (const char* part : {"cfg", "images", "sounds", "music", "fonts"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_DIR) / part)) {
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), GAME_DIR).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool IsConfiguration(const std::string& file) { return fs::path(file).extension() == ".cfg"; }

// A configuration of the data tree's top alone; the other configurations
// folder by folder; the pictures, the sounds, the music and the fonts each
// all at once.
std::vector<Case> AllCases()
{
    std::map<std::string, std::vector<std::string>> groups;
    for (const std::string& file : ShippedFiles()) {
        const std::string folder = fs::path(file).parent_path().string();
        const std::string top = file.substr(0, file.find('/'));
        if (folder.empty() || folder == "cfg")
            groups[file] = {file};
        else if (top == "cfg")
            groups[folder + "/"].push_back(file);
        else
            groups[top + "/"].push_back(file);
    }
    std::vector<Case> cases;
    for (const auto& [name, files] : groups) {
        const Damage last = IsConfiguration(files[0]) ? Damage::AbsurdNumbers : Damage::Flips;
        for (int d = 0; d <= int(last); ++d) cases.push_back({name, files, Damage(d)});
    }
    return cases;
}

// A private generator, so that the damage is the same at every run.
struct Bytes {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Every number of a configuration made absurd: huge and hugely negative in
// turn.
std::string AbsurdNumbers(const std::string& text)
{
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    std::string out;
    bool huge = true;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
        out.append(last, text.cbegin() + it->position());
        out += huge ? "2147483647" : "-2147483648";
        huge = !huge;
        last = text.cbegin() + it->position() + it->length();
    }
    out.append(last, text.cend());
    return out;
}

void Apply(const std::string& path, Damage damage, uint32_t seed)
{
    const std::string bytes = testsupport::ReadFile(path);
    Bytes random{seed};
    std::string out;
    switch (damage) {
    case Damage::Remove: fs::remove(path); return;
    case Damage::Empty: break;
    case Damage::Truncate: out = bytes.substr(0, bytes.size() / 2); break;
    case Damage::Garbage:
        out.resize(std::max<size_t>(bytes.size(), 64));
        for (char& c : out) c = char(random.Next());
        break;
    case Damage::Flips:
        out = bytes;
        // A byte of the header (where a sound file's sizes are) and a few
        // more anywhere.
        if (out.size() > 39) out[39] = char(0xf4);
        for (int i = 0; i < 6 && !out.empty(); ++i) out[random.Next() % out.size()] ^= char(0x5a);
        break;
    case Damage::AbsurdNumbers: out = AbsurdNumbers(bytes); break;
    }
    testsupport::WriteFile(path, out);
}

// ---------------------------------------------------------------------------
// the child: the game, played

unsigned& Ticks()
{
    static unsigned ticks = 1;
    return ticks;
}

// What the child has played so far, in memory it shares with the parent.
struct Progress {
    std::atomic<long> frames{0};    // every frame
    std::atomic<long> counted{0};   // the frames the budget counts
};

// What the road reached, in order.
enum Mark { kTree, kCard, kBoard, kWon, kBack, kMenu, kMarks };
const char* const kMarkNames[] = {"tree", "card", "board", "won", "tree again", "menu"};

class Driver {
public:
    explicit Driver(Game* game) : _game(game) {}

    void Step(int frame)
    {
        _frame = frame;
        SendDue();
        GameScript* script = _game->GetGameScript();
        if (!script) return;
        const int state = script->GetState();
        if (state != _state) {
            _state = state;
            _since = frame;
            _path += "@" + std::to_string(frame) + " " + std::to_string(state);
        }
        const int waited = frame - _since;
        if (state == GameScript::kTreeIdle && !_marks[kTree]) _marks[kTree] = true;
        if (state == GameScript::kCardZoomed && _marks[kTree]) _marks[kCard] = true;
        if (state == GameScript::kBoardPlay && _marks[kCard]) _marks[kBoard] = true;
        if (state > GameScript::kBoardPlay && state <= GameScript::kCardCompleted && _marks[kBoard]) _marks[kWon] = true;
        if (state == GameScript::kTreeIdle && _marks[kWon]) _marks[kBack] = true;
        if (state >= 20 && state <= 32 && _marks[kBack]) _marks[kMenu] = true;

        if (SignInBookDialog* book = script->GetSignInBook()) {
            (void)book;
            if (!_typed) {
                for (char c : std::string("Wren")) Key(SDLK_a, c);
                Key(SDLK_RETURN, '\r');
                _typed = true;
            } else if (waited % 50 == 49) {
                Key(SDLK_RETURN, '\r');
            }
            return;
        }
        // Stories are skipped.
        if (script->IsStoryPlaying() && waited % 25 == 12) {
            Key(SDLK_ESCAPE, 27);
            return;
        }
        // The menu's Play button, where the shipped menu has it.
        if (state >= 20 && state <= 32 && !_marks[kTree] && waited % 40 == 10) Click(400, 292);
        switch (state) {
        case GameScript::kTreeIdle:
            // The first card, Sorelle's, in the middle of the tree.
            if (!_marks[kWon] && waited % 40 == 5) Click(400, 300);
            if (_marks[kBack] && waited % 40 == 5) {
                if (!script->GetInGameMenu() || !script->GetInGameMenu()->IsVisible())
                    script->ButtonClicked(GameScript::kMenuButtonId, 1);
                else
                    script->OnGameMenuChoice(GameScript::kMenuMainMenu);
            }
            if (_marks[kBack] && waited % 40 == 25) Key(SDLK_RETURN, '\r');
            break;
        case GameScript::kCardZoomed:
            // Enter picks the card's board, and Enter in its preview plays
            // it; once won, Esc closes the card.
            if (waited % 30 == 15) {
                if (_marks[kWon])
                    Key(SDLK_ESCAPE, 27);
                else
                    Key(SDLK_RETURN, '\r');
            }
            break;
        case GameScript::kBoardPlay:
            if (waited % 25 == 12) {
                script->CheatForceBoardWin(true);
                for (OrbelBoard* board : script->GetBoards())
                    if (board->IsActive()) board->Settle();
            }
            if (waited % 25 == 22) Key(SDLK_RETURN, '\r');
            break;
        default:
            // Whatever waits for the player: Enter, as an OK button.
            if (waited % 75 == 74) Key(SDLK_RETURN, '\r');
            break;
        }
    }
    bool Done() const { return _marks[kMenu]; }
    std::string Reached() const
    {
        std::string text;
        for (int m = 0; m < kMarks; ++m)
            if (_marks[m]) text += std::string(text.empty() ? "" : ", ") + kMarkNames[m];
        return text.empty() ? "nothing" : text;
    }
    int State() const { return _state; }
    const std::string& Path() const { return _path; }

private:
    static void Key(SDLKey key, char character)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.unicode = static_cast<Uint16>(character);
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // The pointer comes over the point, then the button goes down and up,
    // a few frames apart, as a hand clicks.
    void Click(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = Uint16(x);
        e.motion.y = Uint16(y);
        _later.push_back({_frame + 1, e});
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = Uint16(x);
        e.button.y = Uint16(y);
        _later.push_back({_frame + 3, e});
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        _later.push_back({_frame + 5, e});
    }
    void SendDue()
    {
        for (auto it = _later.begin(); it != _later.end();) {
            if (it->first <= _frame) {
                SDL_PushEvent(&it->second);
                it = _later.erase(it);
            } else {
                ++it;
            }
        }
    }

    Game* _game;
    int _frame = 0;
    std::vector<std::pair<int, SDL_Event>> _later;   // events due at a frame
    int _state = -1;
    int _since = 0;
    bool _typed = false;
    std::string _path;   // the states run, in order
    bool _marks[kMarks] = {};
};

// The per-user folder of a player who has played before, with the pop-up
// help off: the menu greets him and no hint balloon takes the keys the road
// sends.
void PlayerWhoHasPlayed(bool log)
{
    const std::string user = File::GetAppDataFolderAsString();
    fs::create_directories(user);
    testsupport::WriteFile(user + "players.cfg", "[players]\r\nWren=1\r\n[info]\r\nn=2\r\ncurplayer=Wren\r\n");
    testsupport::WriteFile(user + "Wren.plr", "[game]\r\nshowpopuphelp=0\r\n");
    if (log) {
        std::string settings = testsupport::ReadFile("game.cfg");
        settings.replace(settings.find("debug=0"), 7, "debug=1");
        testsupport::WriteFile(user + "game.cfg", settings);
    }
}

// Whether the screen waits for the loader thread (or the board's image
// builder) to finish: the game screen's objects wait for the members' files;
// whatever the state, a frame with files still queued for the loader or
// images asked of the builder waits on the machine's time too.
bool Loading(Game* game)
{
    GameScript* script = game->GetGameScript();
    const int state = script ? script->GetState() : 0;
    QueuedResources queued;
    return state == 6 || state == GameScript::kGameLoading || state == GameScript::kGameScreenObjects ||
           state == GameScript::kPreviewImagesLoading ||
           state == GameScript::kBoardPreviewImagesLoading || state == GameScript::kBoardImagesLoading ||
           Resources::GetFirstUnloadedQueuedResource(queued) || (script && script->IsBuildRequested());
}

// Plays the road in the game folder with the data home given; writes what
// it reached to the report file. The exit code is the game's own.
int PlayRoad(const std::string& folder, const std::string& home, const std::string& report, Progress* progress)
{
    if (chdir(folder.c_str()) != 0) return 90;
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // DAMAGED_DATA_LOG names a folder the data home is copied to, for a
    // case looked into alone; the log is then on.
    PlayerWhoHasPlayed(std::getenv("DAMAGED_DATA_LOG") != nullptr);
    Ticks() = 1;
    TickSource::SetForTest([] { return Ticks(); });
    ConfigFile::TurnEncryption(true);
    Game* game = new Game();
    Driver driver(game);
    int frame = 0;
    bool started = !Application::QuitRequested() && game->OnInit(0, nullptr);
    if (started) {
        // Frames spent waiting for the loader thread, which runs on the
        // machine's time, do not count: a loaded machine only makes them
        // more. A load that never ends is a hang, which the parent sees.
        for (int counted = 0; counted < kFrameBudget && !Application::QuitRequested() && !driver.Done(); ++frame) {
            if (!Loading(game)) ++counted;
            progress->frames = frame;
            progress->counted = counted;
            Ticks() += kFrameMs;
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) Application::SetQuitRequested(true);
                else game->OnEvent(&event);
            }
            if (Application::QuitRequested()) break;
            game->DoIt();
            driver.Step(frame);
            // The loader thread runs on the machine's time: a millisecond
            // of it for each frame, as the game loop's wait gives it.
            SDL_Delay(1);
        }
    }
    const bool endedItself = Application::QuitRequested();
    const int code = Application::GetQuitCode();
    testsupport::WriteFile(report, "reached " + driver.Reached() + "; states" + driver.Path() +
                                       "; frames " + std::to_string(frame) +
                                       (endedItself ? "; ended itself with code " + std::to_string(code & 0xff) : "") +
                                       (driver.Done() ? "; done" : "") + "\n");
    // Quit as the window's close box asks, unless the game ended itself:
    // its code is what the exit's message is chosen by.
    if (!endedItself) Application::Quit(0);
    if (started) game->OnExit();
    delete game;
    Framework::ExitChecks();
    TickSource::SetForTest(nullptr);
    return endedItself ? (code & 0xff) : 0;
}

struct Outcome {
    bool crashed = false;
    bool hung = false;
    std::string hungHow;   // what made it count as hung
    bool done = false;
    bool endedItself = false;
    int code = 0;
    std::string report;
    std::string errors;
    std::string sanitizer;   // the first lines of a sanitizer's report, or empty
};

// The start of a report AddressSanitizer, LeakSanitizer or UBSan wrote on
// standard error, or npos.
size_t SanitizerReport(const std::string& errors)
{
    size_t first = std::string::npos;
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
        const size_t at = errors.find(mark);
        if (at != std::string::npos) first = std::min(first, at);
    }
    if (first == std::string::npos) return first;
    const size_t line = errors.rfind('\n', first);
    return line == std::string::npos ? 0 : line + 1;
}

// Whether an exit is one of the game's own ends: code 0, or the code of a
// quit the game chose (its negative codes, as the exit gives them) with the
// report saying so and the exit's message on standard error (or the word
// that a file still loading was left behind, when the exit could not wait).
bool OwnEnd(int status, const std::string& report, const std::string& errors)
{
    if (!WIFEXITED(status)) return false;
    const int code = WEXITSTATUS(status);
    if (code == 0) return true;
    if (code < 128) return false;
    if (report.find("; ended itself with code " + std::to_string(code)) == std::string::npos) return false;
    return errors.find("Application: ") != std::string::npos ||
           errors.find("the game ended without it.") != std::string::npos;
}

// A sanitizer's report is a crash whatever the exit, and so is a signal or
// any exit that is not one of the game's own ends with its message.
bool Crashed(int status, const std::string& report, const std::string& errors)
{
    return SanitizerReport(errors) != std::string::npos || !OwnEnd(status, report, errors);
}

// The processor time a process has used, all its threads, in seconds; -1
// once it cannot be read.
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t name = text.rfind(')');
    if (name == std::string::npos) return -1;
    std::istringstream fields(text.substr(name + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // After the name: state, then fields 4 to 13, then user and system time.
    for (int i = 3; i <= 13 && fields >> field; ++i) {}
    if (!(fields >> user >> system)) return -1;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// Watches a child's progress and says when it counts as hung, and why;
// empty while it is not.
class HangWatch {
public:
    explicit HangWatch(const Progress* progress) : _progress(progress) {}
    std::string Check(double wall, double cpu)
    {
        const long frames = _progress->frames;
        const long counted = _progress->counted;
        if (counted != _counted || _cpuAtCounted < 0) {
            _counted = counted;
            _cpuAtCounted = cpu;
        }
        if (frames != _frames || cpu != _cpu) {
            _frames = frames;
            _cpu = cpu;
            _stillSince = wall;
        }
        if (wall > kWallCapSeconds)
            return "no end after " + std::to_string(int(wall)) + " s";
        if (cpu - _cpuAtCounted > kSpinCpuSeconds)
            return std::to_string(int(cpu - _cpuAtCounted)) + " s of processor time without a frame counted, at frame " +
                   std::to_string(frames);
        if (wall - _stillSince > kStillSeconds)
            return "neither a frame nor processor time for " + std::to_string(int(wall - _stillSince)) + " s, at frame " +
                   std::to_string(frames);
        return "";
    }

private:
    const Progress* _progress;
    long _frames = -1;
    long _counted = -1;
    double _cpu = -1;
    double _cpuAtCounted = -1;
    double _stillSince = 0;
};

Outcome RunCase(const std::string& folder, const std::string& home)
{
    fs::remove_all(home);
    fs::create_directories(home);
    const std::string report = home + "/report.txt";
    const std::string errors = home + "/stderr.txt";
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        ADD_FAILURE() << "no memory to share with the case's process";
        return Outcome{};
    }
    auto* progress = new (shared) Progress;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(errors.c_str(), "w", stderr)) _exit(91);
        _exit(PlayRoad(folder, home, report, progress));
    }
    Outcome outcome;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    HangWatch watch(progress);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = CpuSeconds(pid);
        outcome.hungHow = cpu < 0 ? "" : watch.Check(wall, cpu);
        if (!outcome.hungHow.empty()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            outcome.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    munmap(shared, sizeof(Progress));
    outcome.report = testsupport::FileExists(report) ? testsupport::ReadFile(report) : "";
    outcome.errors = testsupport::FileExists(errors) ? testsupport::ReadFile(errors) : "";
    const size_t sanitizer = SanitizerReport(outcome.errors);
    if (sanitizer != std::string::npos) {
        size_t end = sanitizer;
        for (int line = 0; line < 30 && end != std::string::npos; ++line) end = outcome.errors.find('\n', end + 1);
        outcome.sanitizer = outcome.errors.substr(sanitizer, end == std::string::npos ? std::string::npos : end - sanitizer);
    }
    if (!outcome.hung) {
        outcome.crashed = Crashed(status, outcome.report, outcome.errors);
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (const char* keepLog = std::getenv("DAMAGED_DATA_LOG"))
        fs::copy(home, keepLog, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    outcome.done = outcome.report.find("; done") != std::string::npos;
    outcome.endedItself = outcome.report.find("ended itself") != std::string::npos;
    return outcome;
}

// The copy of the game's data tree a shard damages and mends, case by case.
class ShardFolder {
public:
    explicit ShardFolder(const std::string& root) : _root(root)
    {
        fs::create_directories(root);
        for (const char* part : {"cfg", "images", "sounds", "music", "fonts", "game.cfg"})
            fs::copy(fs::path(GAME_DIR) / part, fs::path(root) / part, fs::copy_options::recursive);
    }
    // The scrambled copy the game keeps beside a configuration goes with
    // it, or the game would read the copy.
    void Damage(const Case& c, uint32_t seed)
    {
        for (const std::string& file : c.files) {
            fs::remove(_root + "/" + file + "e");
            Apply(_root + "/" + file, c.damage, seed++);
        }
    }
    void Mend(const Case& c)
    {
        for (const std::string& file : c.files) {
            fs::remove(_root + "/" + file + "e");
            fs::copy_file(fs::path(GAME_DIR) / file, fs::path(_root) / file, fs::copy_options::overwrite_existing);
        }
    }

private:
    std::string _root;
};

// Whether standard error named a damaged file, or (for a damaged file that
// names others, such as the list of configurations) any data file.
bool NamesAFile(const std::string& errors, const Case& c)
{
    for (const std::string& file : c.files)
        if (errors.find(file) != std::string::npos) return true;
    static const std::regex dataFile("[A-Za-z0-9_/]+\\.(cfg|cfge|png|wav|ogg|ttf)\\b");
    return std::regex_search(errors, dataFile);
}

class DamagedData : public ::testing::TestWithParam<int> {};

}  // namespace

// DAMAGED_DATA_ONLY=part-of-a-case-name runs one case and prints what it
// did; DAMAGED_DATA_FILE=cfg/file.cfg with DAMAGED_DATA_ONLY= damages that
// one file alone in every way.
TEST_P(DamagedData, NoDamagedFileCrashesHangsOrStrandsThePlayer)
{
    testsupport::TempDir dir;
    ShardFolder folder(dir.Path() + "/game");
    std::vector<Case> cases = AllCases();
    const char* only = std::getenv("DAMAGED_DATA_ONLY");   // a part of a case's name, to run it alone
    // DAMAGED_DATA_FILE names one data file, damaged alone in each way.
    if (const char* file = std::getenv("DAMAGED_DATA_FILE")) {
        cases.clear();
        const Damage last = IsConfiguration(file) ? Damage::AbsurdNumbers : Damage::Flips;
        for (int d = 0; d <= int(last); ++d) cases.push_back({file, {file}, Damage(d)});
    }
    int ran = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        if (only ? c.Name().find(only) == std::string::npos : int(i % kShards) != GetParam()) continue;
        ++ran;
        folder.Damage(c, uint32_t(i) * 7919u + 1u);
        const Outcome o = RunCase(dir.Path() + "/game", dir.Path() + "/home");
        folder.Mend(c);
        const std::string what = c.Name() + ": " + o.report + o.errors.substr(0, 3000);
        EXPECT_FALSE(o.crashed) << "crashed (exit " << o.code << "), " << c.Name() << ": " << o.report
                                << (o.sanitizer.empty() ? o.errors.substr(0, 3000) : o.sanitizer);
        EXPECT_FALSE(o.hung) << "hung (" << o.hungHow << "), " << what;
        if (o.crashed || o.hung) continue;
        // A road cut short is the file's doing only when the player was
        // told which file it is.
        if (!o.done) {
            EXPECT_TRUE(NamesAFile(o.errors, c)) << "stopped without naming the file, " << what;
        }
        if (o.endedItself) {
            EXPECT_NE(o.code, 0) << "ended with code 0, " << what;
        }
        if (only) std::printf("%s: %s%s\n", c.Name().c_str(), o.report.c_str(), o.errors.c_str());
    }
    if (!only) {
        EXPECT_GT(ran, 0);
    }
}

// What the walk counts as a crash: everything but the game's own ends.
TEST(DamagedDataCrashCheck, CountsAllButTheGamesOwnEndsWithTheirMessage)
{
    const std::string ended = "reached menu; states 1; frames 9; ended itself with code 252\n";
    const struct {
        const char* what;
        int status;   // as waitpid gives it
        std::string report;
        std::string errors;
        bool crashed;
    } cases[] = {
        {"closed by the close box", 0, "reached tree; done\n", "", false},
        {"ended itself with its message", 252 << 8, ended, "Application: cfg/a.cfg is damaged. The game cannot go on.\n",
         false},
        {"ended itself, a load left behind", 252 << 8, ended,
         "game: A file was still loading when the game quit; the game ended without it.\n", false},
        {"a code the game did not choose", 250 << 8, ended, "Application: Initialization failed.\n", true},
        {"its code without its message", 252 << 8, ended, "", true},
        {"a code and message, no report", 252 << 8, "", "Application: Initialization failed.\n", true},
        {"a sanitizer's halt", 1 << 8, "", "", true},
        {"the walk's own exit", 90 << 8, "", "", true},
        {"a report and an exit of 0", 0, "reached tree; done\n", "a.cpp:3:5: runtime error: signed integer overflow\n",
         true},
        {"a report and an abort", SIGABRT, "", "==7==ERROR: AddressSanitizer: heap-buffer-overflow\n", true},
        {"a segmentation fault", SIGSEGV, "", "", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Crashed(c.status, c.report, c.errors), c.crashed) << c.what;
}

// A case is hung by its progress, not by the machine's clock: a child on a
// machine so loaded that its case outlasts any fixed time still plays its
// frames and is not hung; one that loops without a counted frame, or waits
// with neither frames nor processor time, is; the wall cap bounds the rest.
TEST(DamagedDataHangWatch, ACaseIsHungByItsProgressNotByTheMachinesClock)
{
    const struct {
        const char* what;
        double cpuPerSecond;    // the child's processor time a second of the machine's
        long framesPerSecond;   // frames played a second
        bool countedToo;        // the frames are counted (not loading)
        double seconds;         // of the machine's time watched
        bool hung;
    } rows[] = {
        {"a quiet machine", 1.0, 25, true, 100, false},
        {"a machine so loaded the case runs slowly", 0.05, 2, true, 800, false},
        {"loading for a long while", 0.5, 25, false, 150, false},
        {"a loop that never ends", 1.0, 0, false, 100, true},
        {"a loop among the frames, loading for ever", 1.0, 25, false, 200, true},
        {"a wait that never ends", 0.0, 0, false, 130, true},
        {"beyond the wall cap", 0.05, 2, true, kWallCapSeconds + 10, true},
    };
    for (const auto& row : rows) {
        Progress progress;
        HangWatch watch(&progress);
        std::string told;
        for (double t = 0; t <= row.seconds && told.empty(); t += 0.5) {
            progress.frames = long(t * double(row.framesPerSecond));
            if (row.countedToo) progress.counted = progress.frames.load();
            told = watch.Check(t, t * row.cpuPerSecond);
        }
        EXPECT_EQ(!told.empty(), row.hung) << row.what << ": " << told;
    }
}

// The road itself, on the data as shipped: the driver reaches its end.
TEST(DamagedDataRoad, IsDrivenToItsEndOnTheShippedData)
{
    testsupport::TempDir dir;
    ShardFolder folder(dir.Path() + "/game");
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = RunCase(dir.Path() + "/game", dir.Path() + "/home");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(o.done) << o.report << o.errors;
    EXPECT_FALSE(o.crashed || o.hung) << o.report << o.errors;
    std::printf("%s in %.1f s\n", o.report.c_str(), seconds);
}

INSTANTIATE_TEST_SUITE_P(Shard, DamagedData, ::testing::Range(0, kShards));

// The real executable from one start to the next: what it saves is there at
// the next start, a start killed while it writes never breaks the next one,
// and a set-up it cannot use ends with a message and an exit code, never a
// crash. Each test starts it from its own copy of the game's data tree.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/ConfigFilePlayers.h"
#include "core/File.h"
#include "stage/Resources.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// The menu is reached once the splash pages are done; their first page
// shows once every configuration, the cursors and the first picture are in.
const char* const kFirstPage = "Splash state 2";
const char* const kMenu = "Splash state 20";

class Starts : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = dir.Path() + "/game";
        home = dir.Path() + "/home";
        fs::create_directories(home);
        fs::create_directories(game);
        for (const char* part : {"cfg", "images", "sounds", "music", "fonts", "game.cfg"}) {
            fs::copy(fs::path(GAME_DIR) / part, fs::path(game) / part, fs::copy_options::recursive);
        }
        // Only the data tree itself: no copy any program left beside it.
        for (const auto& entry : fs::recursive_directory_iterator(game)) {
            const std::string name = entry.path().string();
            if (name.size() > 5 && (name.compare(name.size() - 5, 5, ".cfge") == 0 ||
                                    name.compare(name.size() - 5, 5, ".pnge") == 0)) {
                fs::remove(entry.path());
            }
        }
        // The shipped settings with the log on, as a player would turn it on.
        std::string settings = ReadFile(game + "/game.cfg");
        settings.replace(settings.find("debug=0"), 7, "debug=1");
        WriteFile(game + "/game.cfg", settings);
    }
    std::string User() const { return testsupport::UserFolder(home); }
    std::string Log() const { return ReadFile(User() + "debug.txt"); }
    // Without waitFor it runs for seconds or until it ends by itself.
    testsupport::GameEnd Start(const std::string& waitFor, const std::string& signal = "TERM",
                               const std::string& prefix = "", double seconds = 2)
    {
        testsupport::GameRun run;
        run.waitSeconds = seconds;
        run.home = home;
        run.folder = game;
        run.waitFor = waitFor;
        run.quitSignal = signal;
        run.prefix = prefix;
        return testsupport::Run(run);
    }
    // Every file of the per-user folder but the log, with its bytes.
    std::map<std::string, std::string> Copies() const
    {
        std::map<std::string, std::string> copies;
        for (const auto& entry : fs::recursive_directory_iterator(User())) {
            const std::string name = entry.path().string().substr(User().size());
            if (entry.is_regular_file() && name != "debug.txt") {
                copies[name] = ReadFile(entry.path().string());
            }
        }
        return copies;
    }
    // A start that reached the given state and ended by its orderly exit,
    // with nothing missing, unreadable or damaged on the way.
    void ExpectWhole(const testsupport::GameEnd& end, const char* state, const std::string& what)
    {
        const std::string log = Log();
        EXPECT_TRUE(end.exited && end.code == 0) << what << ": code " << end.code << " signal " << end.signal;
        EXPECT_NE(log.find(state), std::string::npos) << what << "\n" << log;
        EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << what << "\n" << log;
        EXPECT_EQ(log.find("***ERROR***"), std::string::npos) << what << "\n" << log;
        // The PNG decoder says of a damaged picture copy what it found on
        // standard error itself; nothing else may be said there.
        std::string errors;
        size_t at = 0;
        while (at < end.errors.size()) {
            const size_t next = std::min(end.errors.find('\n', at), end.errors.size());
            if (end.errors.compare(at, 7, "libpng ") != 0) {
                errors += end.errors.substr(at, next + 1 - at);
            }
            at = next + 1;
        }
        EXPECT_EQ(errors, "") << what;
    }

    testsupport::TempDir dir;
    std::string game;
    std::string home;
};

}  // namespace

// The processor check's result, a volume the options dialog sets and a
// player the sign-in book adds are all in the per-user files at the next
// start, and a start ended by a hang-up saves as one ended by SIGTERM.
TEST_F(Starts, WhatTheGameSavesIsThereAtTheNextStart)
{
    ExpectWhole(Start(kFirstPage, "HUP"), kFirstPage, "first start");
    EXPECT_NE(Log().find("System MHz"), std::string::npos) << Log();
    const std::string settings = ReadFile(User() + "game.cfg");
    EXPECT_NE(settings.find("checkcpu=0"), std::string::npos) << settings;

    // What the options dialog and the sign-in book do, on the same files,
    // with the game's own globals as the last fallback.
    {
        ConfigFile globals(File::FromNative(game + "/cfg/globals.cfg"));
        Resources::RegisterCfg(&globals, u"CFG_GLOBALS");
        ConfigFileGame options(File::FromNative(User() + "game.cfg"));
        ConfigFilePlayers book(File::FromNative(User() + "players.cfg"));
        options.SetMusicVolume(77, true);
        ASSERT_TRUE(book.AddPlayer(u"Alice"));
    }

    ExpectWhole(Start(kFirstPage, "QUIT"), kFirstPage, "second start");
    EXPECT_EQ(Log().find("System MHz"), std::string::npos) << "the processor check ran again\n" << Log();
    ConfigFileGame options(File::FromNative(User() + "game.cfg"));
    ConfigFilePlayers book(File::FromNative(User() + "players.cfg"));
    EXPECT_EQ(options.GetMusicVolume(), 77);
    EXPECT_EQ(book.GetSortedPlayers(), std::vector<wstring16>{u"Alice"});
}

// The first start is killed as it writes each file of the per-user folder:
// strace stops it with SIGKILL at its first write to that file, or to the
// file's temporary copy beside it. The start after it is whole, and leaves
// the same copies as an undisturbed first start. Two starts a file under
// strace and the sanitizers are minutes on a busy machine: the files are
// dealt out to a few shards, each with its own undisturbed start.
constexpr int kKillShards = 4;

class KilledStarts : public Starts, public ::testing::WithParamInterface<int> {};

TEST_P(KilledStarts, AKillAtAnyWriteOfTheFirstStartLeavesTheNextStartWhole)
{
    if (std::system("strace -f -o /dev/null true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    ExpectWhole(Start(kFirstPage), kFirstPage, "undisturbed first start");
    const std::map<std::string, std::string> undisturbed = Copies();
    ASSERT_GT(undisturbed.size(), 5u);
    int index = -1;
    for (const auto& written : undisturbed) {
        if (++index % kKillShards != GetParam()) continue;
        fs::remove_all(home);
        fs::create_directories(home);
        const std::string path = User() + written.first;
        const std::string kill = "strace -f -o /dev/null -P '" + path + "' -P '" + path +
                                 ".new' -e trace=write -e inject=write:signal=KILL:when=1";
        const testsupport::GameEnd killed = Start(kMenu, "TERM", kill);
        const std::string what = "killed writing " + written.first;
        ASSERT_EQ(killed.signal, SIGKILL) << what << ": never written";
        ExpectWhole(Start(kFirstPage), kFirstPage, what);
        for (const auto& copy : Copies()) {
            const auto found = undisturbed.find(copy.first);
            if (found != undisturbed.end() && copy.first.rfind("game.cfg", 0) != 0) {
                EXPECT_EQ(copy.second, found->second) << what << ": " << copy.first;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, KilledStarts, ::testing::Range(0, kKillShards));

// Every copy the first start wrote, damaged as a crash, a full disk or
// another program could leave it, is made whole again by the next start,
// which reaches the menu.
TEST_F(Starts, EveryCopyEmptiedCutOrOverwrittenIsMadeWholeAgain)
{
    ExpectWhole(Start(kMenu), kMenu, "first start");
    const std::map<std::string, std::string> whole = Copies();
    const struct {
        const char* damage;
        std::function<std::string(const std::string&)> apply;
    } rows[] = {
        {"emptied", [](const std::string&) { return std::string(); }},
        {"cut in half", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"overwritten", [](const std::string& bytes) { return std::string(bytes.size(), '\x5A'); }},
    };
    for (const auto& row : rows) {
        for (const auto& copy : whole) {
            // The settings are plain text the player may edit; their damage
            // is the backup's business (the unit tests show it).
            if (copy.first.rfind("game.cfg", 0) != 0) {
                WriteFile(User() + copy.first, row.apply(copy.second));
            }
        }
        ExpectWhole(Start(kMenu), kMenu, row.damage);
        for (const auto& copy : whole) {
            if (copy.first.rfind("game.cfg", 0) != 0) {
                EXPECT_EQ(ReadFile(User() + copy.first), copy.second) << row.damage << ": " << copy.first;
            }
        }
    }
}

// With SDL's X11 driver and a display that does not exist, or with no
// display at all and no driver named (SDL would fall back to its text-mode
// driver and print every frame), the program ends with its message and a
// code of its own, not by a signal.
TEST_F(Starts, WithNoDisplayItEndsWithTheMessageAndACode)
{
    int display = 9000;
    while (access(("/tmp/.X11-unix/X" + std::to_string(display)).c_str(), F_OK) == 0) {
        ++display;
    }
    for (const std::string& environment :
         {"SDL_VIDEODRIVER=x11 DISPLAY=:" + std::to_string(display), std::string("SDL_VIDEODRIVER= DISPLAY=")}) {
        testsupport::GameRun run;
        run.home = home;
        run.folder = game;
        run.environment = environment;
        run.waitSeconds = 10;
        const testsupport::GameEnd end = testsupport::Run(run);
        EXPECT_TRUE(end.exited) << environment << ": signal " << end.signal;
        EXPECT_EQ(end.code, 256 - 1) << environment;
        EXPECT_NE(end.errors.find("Application: no display: set DISPLAY or start it from an X desktop"),
                  std::string::npos)
            << environment << ": " << end.errors.substr(0, 2000);
    }
}

// A set-up with a file missing, unreadable or damaged says which file on
// standard error; one the game cannot start without also ends with its
// code. "Could not be found" is said only of a file that is not there.
TEST_F(Starts, ADamagedSetUpSaysWhichFile)
{
    const struct {
        const char* what;
        std::function<void(const std::string& game)> damage;
        int code;   // 0: it still starts and reaches its first page
        const char* message;
    } rows[] = {
        {"no distributor file", [](const std::string& g) { fs::remove(g + "/cfg/vendor.cfg"); }, 256 - 4,
         "Application: Vendor.cfge could not be found."},
        {"a garbled distributor file", [](const std::string& g) { WriteFile(g + "/cfg/vendor.cfg", "\x01\x02qq\n"); },
         256 - 4, "cfg/vendor.cfg gives no distributor name"},
        {"a distributor name that is a path",
         [](const std::string& g) { WriteFile(g + "/cfg/vendor.cfg", "[vendor]\nname=../Tolv\n"); }, 256 - 4,
         "The distributor name \"../Tolv\" in cfg/vendor.cfg was refused"},
        {"an unreadable distributor file",
         [](const std::string& g) {
             fs::remove(g + "/cfg/vendor.cfg");
             fs::create_directory(g + "/cfg/vendor.cfg");
         },
         256 - 4, "Application: cfg/vendor.cfg could not be read."},
        {"no globals", [](const std::string& g) { fs::remove(g + "/cfg/globals.cfg"); }, 0,
         "cfg/globals.cfg could not be found."},
        {"no display texts", [](const std::string& g) { fs::remove(g + "/cfg/text/strings.cfg"); }, 0,
         "cfg/text/strings.cfg could not be found."},
        {"no enumerations", [](const std::string& g) { fs::remove(g + "/cfg/Enums.cfg"); }, 0,
         "cfg/Enums.cfg could not be found."},
        {"a garbled configuration",
         [](const std::string& g) { WriteFile(g + "/cfg/res/fonts.cfg", "\x7F\x45LF\x02\x01\x01\nzzzz\n"); }, 0,
         "cfg/res/fonts.cfg is damaged: 2 of its lines could not be read."},
        {"no window icon", [](const std::string& g) { fs::remove(g + "/images/gameicon.png"); }, 0,
         "images/gameicon.png could not be found."},
        {"no splash music", [](const std::string& g) { fs::remove(g + "/music/splash1.wav"); }, 0,
         "music/splash1.wav could not be found."},
        {"a huge number of sound channels",
         [](const std::string& g) {
             std::string settings = ReadFile(g + "/game.cfg");
             settings.replace(settings.find("audiochannels=16"), 16, "audiochannels=2147483647");
             WriteFile(g + "/game.cfg", settings);
         },
         0, "audiochannels=2147483647 is more than 256; 256 channels are used."},
    };
    const std::string pristine = dir.Path() + "/pristine";
    fs::copy(game, pristine, fs::copy_options::recursive);
    for (const auto& row : rows) {
        fs::remove_all(home);
        fs::create_directories(home);
        fs::remove_all(game);
        fs::copy(pristine, game, fs::copy_options::recursive);
        row.damage(game);
        // One that cannot start ends by itself, on a loaded machine maybe
        // well after two seconds: it is given half a minute, not asked to
        // quit before it has said what is wrong.
        const testsupport::GameEnd end = Start(row.code == 0 ? kFirstPage : "", "TERM", "", 30);
        EXPECT_TRUE(end.exited) << row.what << ": signal " << end.signal;
        EXPECT_EQ(end.code, row.code) << row.what;
        const std::string message = row.message;
        const std::string log = Log();
        if (row.code == 0) {
            // Standard error or, for what is no missing file, the log.
            EXPECT_NE((end.errors + log).find(message), std::string::npos) << row.what << ": " << end.errors;
            EXPECT_NE(log.find(kFirstPage), std::string::npos) << row.what << "\n" << log;
        } else {
            EXPECT_NE(end.errors.find(message), std::string::npos) << row.what << ": " << end.errors;
        }
        if (message.find("could not be found") == std::string::npos) {
            EXPECT_EQ(end.errors.find("could not be found"), std::string::npos) << row.what << ": " << end.errors;
        }
    }
    // The settings' own game.cfg gone too: the defaults are used and it says so.
    fs::remove_all(home);
    fs::create_directories(home);
    fs::remove(game + "/game.cfg");
    testsupport::GameRun run;
    run.home = home;
    run.folder = game;
    run.environment = "";
    const testsupport::GameEnd end = testsupport::Run(run);
    EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal;
    EXPECT_NE(end.errors.find("game.cfg could not be found. The settings take their defaults."), std::string::npos)
        << end.errors;
}

/*
 * Drives the framework through its start-up, events, window, small services and shutdown, with
 * real files in a temporary install folder and per-user folders. The fixture writes the
 * distributor file first; a test adds its settings and command line before it builds a Framework,
 * because the constructor already reads them. OnInit comes later and opens the window. Quit code,
 * quit request, command line, drop shadow switch and log belong to static classes, so they outlive
 * a framework object, and several tests set them again for each row or check them after the object
 * is gone.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "InstallFolderFixture.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "core/ConfigFileGame.h"
#include "core/CpuCheck.h"
#include "core/DamagedData.h"
#include "core/ConfigFilePlayers.h"
#include "stage/Resources.h"
#include "core/Debug.h"
#include "core/File.h"
#include "app/Framework.h"
#include "core/WebUpdater.h"
#include "platform/ProcessorClock.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "core/Color.h"
#include "stage/Image.h"

namespace {

// A processor clock that always reads the same rate.
class FixedClock : public ProcessorClock {
public:
    explicit FixedClock(int mhz) : _mhz(mhz) {}
    // Ignores the machine it runs on, so the processor check gives the same answer everywhere.
    int MeasureMHz() override { return _mhz; }

private:
    int _mhz;
};

// A framework that records what the hooks of its start-up are asked.
class RecordingFramework : public Framework {
public:
    // Keeps the index instead of reading the argument, so a test can see which position in the
    // command line was handed over.
    void ParseOPParams(int index) override { opIndexes.push_back(index); }
    // Writes the inherited lists directly. Entry i of the ranges belongs to entry i of the titles,
    // so both must have the same length.
    void FillTitles(const std::vector<wstring16>& titles, const std::vector<Pt>& ranges)
    {
        _titles = titles;
        _titleRanges = ranges;
    }
    using Framework::DoCPUCheck;
    std::vector<int> opIndexes;
};

// An install folder with the distributor "Acme", and the per-user folders
// of that distributor and of the default one, which names the folder until
// the distributor file has been read.
class FrameworkTest : public InstallFolderFixture {
protected:
    // The distributor file has to exist before a test builds its Framework, whose constructor
    // reads it. A test that needs another distributor installs the file again over this one.
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        const std::string app = Debug::WS2S(File::GetAppName());
        // Both folders end in a slash because file names are appended to them as they are.
        acme = dir.Path() + "/home/Acme/" + app + "/";
        tolv = dir.Path() + "/home/Tolv/" + app + "/";
        Install("cfg/vendor.cfg", "[vendor]\r\nname=Acme\r\n");
    }
    // Makes the folders up to the last slash in the name, then writes the file. For
    // "cfg/first.cfg" that is folder + "cfg/"; for "game.cfg" the search finds no slash, npos + 1
    // wraps to 0, and just the folder itself is made.
    void AtUser(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        PlatformFiles::MakeDirectories(folder + name.substr(0, name.find_last_of('/') + 1));
        testsupport::WriteFile(folder + name, bytes);
    }
    // Goes to the Acme folder, since the settings are read after the distributor is known. Call it
    // before building the Framework, with each key line ended by \r\n.
    void Settings(const std::string& lines) { AtUser(acme, "game.cfg", "[game]\r\n" + lines); }
    // Opens the window as the main loop's start would.
    void Start(Framework& framework, std::vector<std::string> args = {"orbelvane"})
    {
        // The pointers lead into args, the by-value copy, which stays alive until this helper
        // returns and so covers the whole OnInit call.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(&arg[0]);
        }
        ASSERT_TRUE(framework.OnInit(static_cast<int>(argv.size()), argv.data()));
        ASSERT_NE(framework.GetScreen(), nullptr);
    }
    static void KeyDown(Framework& framework, SDLKey key, int mod)
    {
        // Zeroes the whole event first, so the fields not set here have a known value.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = static_cast<SDLMod>(mod);
        framework.OnEvent(&event);
    }
    // Sets the static command line without any Framework, so a test can call it before the
    // constructor runs.
    static void CommandLine(std::vector<std::string> args)
    {
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(&arg[0]);
        }
        // args is destroyed when this returns, while the tests ask for the arguments afterwards:
        // the framework must not go on using these pointers.
        Framework::SetCommandLine(static_cast<int>(argv.size()), argv.data());
    }

    std::string acme;
    std::string tolv;
};

// Tells which copy of a configuration was read, by the place written inside it. "unregistered"
// means that no configuration has that name, "none" that it was found but holds no place.
std::string Where(const wstring16& name)
{
    ConfigFile* cfg = Resources::GetCfg(name);
    return cfg ? Debug::WS2S(static_cast<wstring16>(cfg->Value(u"where", u"place", u"none"))) : "unregistered";
}

}  // namespace

// Configurations named before the distributor is known are read from the
// default per-user folder; everything after it from the distributor's, and
// the settings' debug key opens the log there.
TEST_F(FrameworkTest, StartUpBuildsTheServicesInOrder)
{
    // The section decides when a file is read: [FirstCfg] before the distributor file, the other
    // two after it. CFG_SKIN also carries the delay option and must still be readable through
    // GetThemeConfig.
    Install("cfg/configs.cfg",
            "[FirstCfg]\r\nCFG_FIRST=cfg/first.cfg\r\n"
            "[FirstCfgs]\r\nCFG_SECOND=cfg/second.cfg\r\n"
            "[Cfgs]\r\nCFG_GLOBALS=cfg/globals.cfg\r\nCFG_SKIN=cfg/skin.cfg,delay\r\n");
    // Three copies of each file differ in their place value alone, so Where can tell the install
    // folder, the default per-user folder and the distributor's folder apart.
    for (const char* name : {"cfg/first.cfg", "cfg/second.cfg"}) {
        Install(name, "[where]\r\nplace=install\r\n");
        AtUser(tolv, name, "[where]\r\nplace=tolv\r\n");
        AtUser(acme, name, "[where]\r\nplace=acme\r\n");
    }
    Install("cfg/globals.cfg", "[globals]\r\nshade=7\r\n");
    // MOVE_DROP has no number of its own and follows MOVE_SWAP = 4, so it counts as 5.
    Install("cfg/Enums.cfg", "enum Moves {\r\nMOVE_SWAP = 4,\r\nMOVE_DROP,\r\n};\r\n");
    Install("cfg/skin.cfg", "[skin]\r\nname=plain\r\n");
    Settings("debug=1\r\naudiochannels=6\r\n");
    AtUser(acme, "players.cfg", "");

    RecordingFramework framework;

    EXPECT_EQ(Where(u"CFG_FIRST"), "tolv");
    EXPECT_EQ(Where(u"CFG_SECOND"), "acme");
    EXPECT_EQ(Debug::GetProductDistributor(), u"Acme");
    ASSERT_NE(framework.GetSettings(), nullptr);
    EXPECT_EQ(framework.GetSettings()->GetAudioChannels(), 6);
    EXPECT_TRUE(Debug::HasLog());
    EXPECT_TRUE(testsupport::FileExists(acme + "debug.txt"));
    EXPECT_NE(framework.GetPlayers(), nullptr);
    ASSERT_NE(framework.GetThemeConfig(), nullptr);
    EXPECT_EQ(static_cast<wstring16>(framework.GetThemeConfig()->Value(u"skin", u"name", u"")), u"plain");
    ConfigFile* globals = Resources::GetCfg(u"CFG_GLOBALS");
    ASSERT_NE(globals, nullptr);
    // globals.cfg holds just shade=7, so the 5 comes from the enum file: enum names can be asked
    // for as values of this configuration, and the fallback 0 would show that they were not
    // loaded.
    EXPECT_EQ(static_cast<int>(globals->Value(u"globals", u"MOVE_DROP", 0)), 5);
    EXPECT_GE(framework.GetSessionId(), 0);
    EXPECT_EQ(Framework::GetApp(), &framework);
}

TEST_F(FrameworkTest, WithoutTheDebugKeyNoLogIsWritten)
{
    Settings("debug=0\r\n");
    Framework framework;
    EXPECT_FALSE(Debug::HasLog());
    EXPECT_FALSE(testsupport::FileExists(acme + "debug.txt"));
}

// An empty distributor name stops the start before anything would be read
// from or written to a per-user folder, and the run ends with the
// distributor's message.
TEST_F(FrameworkTest, EmptyDistributorQuitsWithItsMessageAndBuildsNothingMore)
{
    // Replaces the "Acme" file from SetUp. The name key is there but empty.
    Install("cfg/vendor.cfg", "[vendor]\r\nname=\r\n");
    // With debug=1 in the install folder a log would be opened if the settings were read, which
    // gives the HasLog check below its meaning.
    Install("game.cfg", "[game]\r\ndebug=1\r\n");
    // On the heap, so that it can be deleted before ExitChecks runs, as at the end of a real run.
    auto* framework = new Framework();
    EXPECT_EQ(framework->GetSettings(), nullptr);
    EXPECT_EQ(framework->GetPlayers(), nullptr);
    EXPECT_FALSE(Debug::HasLog());

    char arg0[] = "orbelvane";
    char* argv[] = {arg0};
    // Two codes come out of this run: Execute returns -4 for the failed initialization, while the
    // stored quit code keeps the cause, -6.
    EXPECT_EQ(Application::Execute(1, argv), -4);
    EXPECT_EQ(Application::GetQuitCode(), -6);
    EXPECT_EQ(framework->GetScreen(), nullptr);
    delete framework;

    testing::internal::CaptureStderr();
    Framework::ExitChecks();
    // This text names the file and the key, unlike the general text that QuitMessage gives for -6.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Application: cfg/vendor.cfg gives no distributor name in [vendor] name.\n");
    for (const char* name : {"game.cfg", "players.cfg", "debug.txt"}) {
        // The default folder is checked because it is the one in use while no distributor is
        // known.
        EXPECT_FALSE(testsupport::FileExists(tolv + name)) << name;
    }
    EXPECT_FALSE(PlatformFiles::Exists(acme));
}

// The list of configurations cut short leaves the game without some of
// them, and which ones the road needs cannot be told: the start stops before
// a window opens, and the exit names the list, though it is read through
// the scrambled copy the game makes of it.
TEST_F(FrameworkTest, AListOfConfigurationsCutShortStopsTheStartAndNamesTheList)
{
    ConfigFile::TurnEncryption(true);
    // The last line stops inside a path and has no line end, which is how the cut is noticed. The
    // first section is whole, so a readable beginning does not rescue the list.
    Install("cfg/configs.cfg", "[FirstCfg]\r\nCFG_FIRST=cfg/first.cfg\r\n[Cfgs]\r\nCFG_SKIN=cfg/sk");
    Install("cfg/first.cfg", "[where]\r\nplace=install\r\n");
    // Capturing starts before the constructor, so messages from reading the list, from Execute and
    // from ExitChecks all land in one text.
    testing::internal::CaptureStderr();
    auto* framework = new Framework();
    char arg0[] = "orbelvane";
    char* argv[] = {arg0};
    // Here the returned code and the stored one are the same, unlike the run without a distributor
    // name.
    EXPECT_EQ(Application::Execute(1, argv), DamagedData::kQuitCode);
    EXPECT_EQ(Application::GetQuitCode(), DamagedData::kQuitCode);
    EXPECT_EQ(framework->GetScreen(), nullptr);
    delete framework;
    Framework::ExitChecks();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string told =
        "Application: cfg/configs.cfg lost the end of its list of configurations, which the game cannot start "
        "without. The game cannot go on.\n";
    EXPECT_NE(err.find(told), std::string::npos) << err;
    EXPECT_NE(err.find("cfg/configs.cfg ends in the middle of a line"), std::string::npos) << err;
    // The scrambled copy lies in the default per-user folder, because the list is read before the
    // distributor is known. The messages above still name the .cfg file and not this .cfge copy.
    EXPECT_TRUE(testsupport::FileExists(tolv + "cfg/configs.cfge"));
}

TEST(FrameworkExit, MessagesByQuitCode)
{
    const struct {
        int code;
        const char* text;
    } rows[] = {
        {-1, "no display: set DISPLAY or start it from an X desktop (SDL initialization failed)."}, {-2, "Only one copy of the game can run."},
        {-3, "Internal error."},            {-4, "Initialization failed."},
        {-5, "Internal error."},            {-6, "Vendor.cfge could not be found."},
        {-8, ""},                           {-10, "Internal error."},
        {0, ""},
    };
    // EXPECT_STREQ tells a null pointer from "", so codes without a message, such as 0 and -8,
    // must give an empty string.
    for (const auto& row : rows) {
        EXPECT_STREQ(Framework::QuitMessage(row.code), row.text) << row.code;
    }
}

// The message of a failed run reaches the log as well as standard error.
TEST_F(FrameworkTest, NegativeQuitCodeMessageGoesToStandardErrorAndTheLog)
{
    Settings("debug=1\r\n");
    {
        // The inner block destroys the framework before ExitChecks. The quit code is static and
        // survives it, and the log must still accept the message.
        Framework framework;
        Application::SetQuitCode(-2);
    }
    testing::internal::CaptureStderr();
    Framework::ExitChecks();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Application: Only one copy of the game can run.\n");
    const std::string log = testsupport::ReadFile(acme + "debug.txt");
    EXPECT_NE(log.find("Application: Only one copy of the game can run."), std::string::npos) << log;
}

TEST_F(FrameworkTest, SavedGameArgumentAmongOptions)
{
    // The saved game is the first argument that is neither an option nor an option's value. In
    // "-Op x -MCL ann.sav", x is used up by -Op and -MCL takes no value, which leaves ann.sav. A
    // lone "-op" at the end has no value and yields nothing.
    const struct {
        std::vector<std::string> args;
        const char* saveGame;
    } rows[] = {
        {{"orbelvane"}, ""},
        {{"orbelvane", "-mcl"}, ""},
        {{"orbelvane", "-OP", "x"}, ""},
        {{"orbelvane", "-Op", "x", "-MCL", "ann.sav"}, "ann.sav"},
        {{"orbelvane", "ann.sav", "bob.sav"}, "ann.sav"},
        {{"orbelvane", "-op"}, ""},
        {{"orbelvane", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, "1"},
    };
    Framework framework;
    for (const auto& row : rows) {
        // The framework already exists, so its answers must follow the current command line and
        // not one remembered from its construction.
        CommandLine(row.args);
        EXPECT_EQ(framework.WasLaunchedFromSaveGame(), *row.saveGame != 0) << row.args.size();
        EXPECT_EQ(Debug::WS2S(framework.GetSaveGameToLaunch()), row.saveGame);
        // At most 10 arguments are kept, the program name included: the last row passes 12 and
        // counts 10.
        EXPECT_EQ(Framework::GetCmdLineNumArgs(), std::min<int>(static_cast<int>(row.args.size()), 10));
    }
    // Still the last row's command line. Index 0 is the program, so index 9 is "9", the last
    // argument kept; "10" and "11" are dropped.
    EXPECT_EQ(Debug::WS2S(Framework::GetCmdLineArg(9)), "9");
}

// A saved game on the command line makes the program's own folder current
// before the distributor file is read: the install folder's distributor is
// then never seen.
TEST_F(FrameworkTest, SavedGameArgumentChangesTheFolderBeforeAnyConfiguration)
{
    // Has to come before the constructor, which changes the folder.
    CommandLine({"orbelvane", "ann.sav"});
    Framework framework;
    const std::string exeFolder = std::filesystem::path(PlatformFiles::ExecutablePath()).parent_path().string();
    EXPECT_EQ(std::filesystem::current_path().string(), exeFolder);
    // cfg/vendor.cfg is looked up relative to the current folder, so after the change the
    // fixture's Acme file is out of reach.
    EXPECT_NE(Debug::GetProductDistributor(), u"Acme");
}

TEST_F(FrameworkTest, OptionsInAnyCapitalsAreRecognisedAtStart)
{
    Settings("fullscreen=0\r\n");
    RecordingFramework framework;
    Start(framework, {"orbelvane", "-Op", "value", "-MCL"});
    // The hook gets the index of the option's value, not of the option: 0 is the program, 1 is
    // -Op, 2 is "value".
    EXPECT_EQ(framework.opIndexes, std::vector<int>{2});
    EXPECT_TRUE(Framework::WasLaunchedFromMediaCenter());
}

TEST_F(FrameworkTest, WindowFollowsTheFullScreenSetting)
{
    const struct {
        const char* setting;
        bool fullScreen;
    } rows[] = {{"fullscreen=0\r\n", false}, {"fullscreen=1\r\n", true}};
    for (const auto& row : rows) {
        // Written before the Framework of this row is built; a later change of the file would not
        // reach its window.
        Settings(row.setting);
        Framework framework;
        Start(framework);
        SDL_Surface* screen = framework.GetScreen();
        EXPECT_EQ((screen->flags & SDL_FULLSCREEN) != 0, row.fullScreen) << row.setting;
        if (!row.fullScreen) {
            // A window must have neither a hardware surface nor double buffering, so both bits are
            // tested together.
            EXPECT_EQ(screen->flags & (SDL_HWSURFACE | SDL_DOUBLEBUF), 0u);
        }
        EXPECT_EQ(screen->w, 800);
        EXPECT_EQ(screen->h, 600);
        EXPECT_EQ(screen->format->BitsPerPixel, 32);
        // SDL_QUERY reads the state without changing it. The system pointer is hidden because the
        // framework draws its own cursor.
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        framework.OnExit();
    }
}

// The first frame of the window the framework opens reaches the screen: the
// cast's background is painted into the primary surface, nothing set by hand
// but what the start-up itself sets.
TEST_F(FrameworkTest, FirstFramePaintsTheBackgroundIntoTheScreen)
{
    Settings("fullscreen=0\r\n");
    Framework framework;
    Start(framework);
    SDL_Surface* screen = framework.GetScreen();
    AnimationManager* manager = framework.GetAnimationManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetCast(), nullptr);
    // Shares the screen's size and pixel format, so the colour expected below can be mapped with
    // the screen's format.
    Canvas backdrop(screen->w, screen->h, screen->format);
    backdrop.Clear(Color(40, 160, 220));
    Image background(&backdrop);
    manager->GetCast()->SetBackground(&background);
    manager->Render();
    const Uint32 expected = SDL_MapRGB(screen->format, 40, 160, 220);
    // SDL asks for a lock before pixels are read directly, as the pixel pointer of some surfaces
    // is valid only between lock and unlock.
    ASSERT_EQ(SDL_LockSurface(screen), 0);
    const Uint32* pixels = static_cast<const Uint32*>(screen->pixels);
    // pitch counts bytes and may include padding at the end of a row, so rows are stepped by pitch
    // / 4 pixels and not by the width.
    const int stride = screen->pitch / 4;
    const struct {
        // The first pixel, the middle and the last one of 800 x 600, so that a picture painted
        // shifted or too small is noticed.
        int x, y;
    } points[] = {{0, 0}, {400, 300}, {799, 599}};
    for (const auto& p : points) {
        // Compares the three colour bytes and leaves out the top byte, which carries no colour.
        EXPECT_EQ(pixels[p.y * stride + p.x] & 0x00FFFFFFu, expected & 0x00FFFFFFu) << p.x << "," << p.y;
    }
    SDL_UnlockSurface(screen);
    // The image and its canvas are locals of this test, so the cast lets go of them before they
    // are destroyed.
    manager->GetCast()->SetBackground(nullptr);
    framework.OnExit();
}

TEST_F(FrameworkTest, AltF4QuitsWithZeroAndOtherKeysDoNot)
{
    const struct {
        SDLKey key;
        int mod;
        bool quits;
    } rows[] = {
        {SDLK_F4, KMOD_LALT, true}, {SDLK_F4, KMOD_RALT, true}, {SDLK_F4, KMOD_NONE, false},
        {SDLK_F5, KMOD_LALT, false}, {SDLK_F4, KMOD_LCTRL, false},
    };
    Settings("fullscreen=0\r\n");
    Framework framework;
    for (const auto& row : rows) {
        // The quit request and code are static and would carry over from the row before. The 7 is
        // a value that quitting replaces, so a code of 0 proves that Alt+F4 wrote it.
        Application::SetQuitRequested(false);
        Application::SetQuitCode(7);
        KeyDown(framework, row.key, row.mod);
        EXPECT_EQ(Application::QuitRequested(), row.quits) << row.key << " " << row.mod;
        EXPECT_EQ(Application::GetQuitCode(), row.quits ? 0 : 7);
    }
}

// Pad motion carries the stick's values; far off the left edge the pointer
// restarts at the screen's centre, and it always stays on the screen.
TEST_F(FrameworkTest, PadMotionMovesThePointer)
{
    Settings("fullscreen=0\r\n");
    Framework framework;
    Start(framework);
    // The stick's values are divided by 1000, and a positive yrel means up. There is no cursor
    // here, so each move starts from the 0,0 passed in and nothing adds up: the third row gives x
    // = 20, not 52, and its y of -10 is held at 0.
    const struct {
        short xrel;
        short yrel;
        int x;
        int y;
    } rows[] = {
        {-30000, 0, 0, 0},   // -30: clamped to the left edge
        {32000, -32000, 32, 32},
        {20000, 10000, 20, 0},
    };
    for (const auto& row : rows) {
        framework.OnMouseMove(0, 0, row.xrel, row.yrel, false, false, false, true);
        int x = -1;
        int y = -1;
        SDL_GetMouseState(&x, &y);
        EXPECT_EQ(x, row.x) << row.xrel;
        EXPECT_EQ(y, row.y) << row.yrel;
    }
}

// The average covers the last 20 measurements and stays 0 until there are that many. The 21st
// pushes out the oldest: 2100 - 10 + 1 = 2091, and 2091 / 20 = 104.55 becomes 104.
TEST(FrameworkServices, MovingAverageNeedsTwentyMeasurements)
{
    Framework framework;
    for (int i = 1; i <= 19; ++i) {
        framework.SetFPS(i * 10);
        EXPECT_EQ(framework.GetMovingAverageFPS(), 0) << i;
    }
    framework.SetFPS(200);   // 10..200: sum 2100
    EXPECT_EQ(framework.GetMovingAverageFPS(), 105);
    framework.SetFPS(1);     // 20..200 and 1: sum 2091, truncated
    EXPECT_EQ(framework.GetMovingAverageFPS(), 104);
    EXPECT_EQ(framework.GetFPS(), 1);
}

TEST(FrameworkServices, TitlesByRatingRange)
{
    RecordingFramework framework;
    // Before any titles are filled in, a lookup answers with an empty title and the range -1,-1.
    EXPECT_EQ(framework.GetPlayerTitle(1200, 1), u"");
    EXPECT_EQ(framework.GetPlayerTitleRange(1200, 0), Pt(-1, -1));

    framework.FillTitles({u"Novice", u"Adept"}, {Pt(0, 1000), Pt(1000, 2000)});
    // A range includes its lower end and excludes its upper one: 1000 is Adept, 2000 is nobody's.
    // The offset is added to the index found, so 999 with 1 gives 1, and 1000 with 1 runs past the
    // end and gives -1. A rating without a title stays at -1 whatever the offset.
    const struct {
        int rating;
        int offset;
        int index;
    } rows[] = {
        {0, 0, 0}, {999, 0, 0}, {1000, 0, 1}, {1000, 1, -1}, {999, 1, 1},
        {1000, -1, 0}, {2000, 0, -1}, {-5, 0, -1}, {2000, -1, -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(framework.GetTitleIndexWithRating(row.rating, row.offset), row.index)
            << row.rating << " " << row.offset;
    }
    EXPECT_EQ(framework.GetPlayerTitle(1500, 0), u"Adept");
    EXPECT_EQ(framework.GetPlayerTitleRange(500, 1), Pt(1000, 2000));
    // Takes a rating, not an index: 1500 lies in 1000..2000, so Adept is renamed, and 1000 from
    // the same range shows the new name.
    framework.SetPlayerTitle(1500, u"Master");
    EXPECT_EQ(framework.GetPlayerTitle(1000, 0), u"Master");
    // Takes an index, unlike SetPlayerTitle. Narrowing Novice to 0..900 opens a gap up to 1000,
    // which is why 950 finds no title below.
    framework.SetPlayerTitleRange(0, Pt(0, 900));
    framework.SetPlayerTitleRange(2, Pt(5, 6));   // past the end: nothing
    EXPECT_EQ(framework.GetTitleIndexWithRating(950, 0), -1);
}

TEST(FrameworkServices, AnswersOfTheHostAndTheScreen)
{
    Framework framework;
    // The scheme alone makes the address acceptable; loading it in this plain framework still
    // gives no surface.
    EXPECT_TRUE(framework.IsValidForLoadURI(u"renderswf://menu.swf"));
    EXPECT_FALSE(framework.IsValidForLoadURI(u"images/menu.png"));
    EXPECT_EQ(framework.LoadURIAsSDLSurface(u"renderswf://menu.swf"), nullptr);
    EXPECT_FALSE(framework.MultiplayerGame());
    EXPECT_FALSE(framework.IsEmbeddedInBrumeHost());
    EXPECT_FALSE(framework.BrumeHostOverridesCursor());
    EXPECT_EQ(framework.GetGameName(), u"None");
    EXPECT_EQ(framework.GetSupportFolder(), u"");
    EXPECT_EQ(framework.GetNumAudioChannels(), 16);
    EXPECT_EQ(framework.GetAppWidth(), 800);
    EXPECT_EQ(framework.GetAppHeight(), 600);
    EXPECT_EQ(framework.GetAppBytesPerPixel(), 32);
    EXPECT_EQ(framework.GetPlayerRating(), 1500);
    EXPECT_TRUE(framework.GetHighDetail());
    EXPECT_TRUE(framework.HasInputFocus());

    // Returns the state before the call: true at first, then false twice. The last call turns the
    // static switch on again, so later tests start with shadows allowed.
    EXPECT_TRUE(framework.ToggleDropShadows(false));
    EXPECT_FALSE(Application::DropShadowsAllowed());
    EXPECT_FALSE(framework.ToggleDropShadows(false));
    EXPECT_FALSE(framework.ToggleDropShadows(true));
    EXPECT_TRUE(Application::DropShadowsAllowed());
}

// A request the server never answers is cancelled when a new one starts,
// without the main thread waiting on the network.
TEST_F(FrameworkTest, NewWebRequestCancelsTheRunningOneAtOnce)
{
    LocalHttpServer server("", true);
    WebUpdater::SetHosts("127.0.0.1", "127.0.0.1");
    WebUpdater::SetPort(server.Port());
    // A minute is far beyond the limit measured below, so the request cannot end by its own
    // timeout and pass for a cancelled one.
    WebUpdater::SetTimeouts(60000, 60000);
    Framework framework;
    framework.CreateNewWebUpdater(WebUpdater::kTrackerEvent, u"event=1", u"");
    // The server must have the connection first, otherwise the second call might meet a request
    // that is not yet running.
    ASSERT_TRUE(server.WaitForClient(3000));
    const auto start = std::chrono::steady_clock::now();
    // The new request is one the updater refuses at once, so the run ends
    // without a request left waiting.
    framework.CreateNewWebUpdater(WebUpdater::kMailRequest, u"ann@example.org", u"bob@example.org");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    // The refused request still leaves its updater in place of the cancelled one.
    ASSERT_NE(framework.GetWebUpdater(), nullptr);
}

// Shutdown waits for a running request no longer than 5000 ms, logs why,
// and never hangs on the server.
TEST_F(FrameworkTest, ShutdownGivesUpOnAStalledWebRequest)
{
    // debug=1 opens the log, which is where the reason for giving up is looked for.
    Settings("debug=1\r\nusedebugvar=1\r\n");
    LocalHttpServer server("", true);
    WebUpdater::SetHosts("127.0.0.1", "127.0.0.1");
    WebUpdater::SetPort(server.Port());
    WebUpdater::SetTimeouts(60000, 60000);
    // On the heap, so that the delete below can be timed: the destructor does the waiting.
    auto* framework = new Framework();
    framework->CreateNewWebUpdater(WebUpdater::kTrackerEvent, u"event=1", u"");
    ASSERT_TRUE(server.WaitForClient(3000));
    const auto start = std::chrono::steady_clock::now();
    delete framework;
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower limit shows that shutdown really gave the request its full time; the upper one
    // leaves 2000 ms for the rest of the teardown.
    EXPECT_GE(waited, std::chrono::milliseconds(Framework::kWebUpdaterWaitMs));
    EXPECT_LT(waited, std::chrono::milliseconds(Framework::kWebUpdaterWaitMs + 2000));
    // Lines may still be buffered, so they are written out before the file is read.
    Debug::DebugFlush();
    const std::string log = testsupport::ReadFile(acme + "debug.txt");
    EXPECT_NE(log.find("Web Updater Did not Quit Properly!"), std::string::npos) << log;
}

// With the default thresholds (800 MHz for detail, 1200 for double
// buffering) the check sets the framework's detail and the settings.
TEST_F(FrameworkTest, ProcessorCheckSetsDetailAndBuffering)
{
    // One speed above both thresholds, one between them and one below both: 1000 keeps the detail
    // but loses double buffering, 700 loses both.
    const struct {
        int mhz;
        bool highDetail;
        bool doubleBuffered;
    } rows[] = {{2000, true, true}, {1000, true, false}, {700, false, false}};
    for (const auto& row : rows) {
        // The check changes these settings, so every row writes them afresh and starts with double
        // buffering allowed.
        Settings("checkcpu=1\r\nallowdoublebuffered=1\r\n");
        // The check keeps static state that would otherwise reach from one row into the next.
        CpuCheck::ResetForTest();
        RecordingFramework framework;
        FixedClock clock(row.mhz);
        framework.DoCPUCheck(clock);
        EXPECT_EQ(framework.GetHighDetail(), row.highDetail) << row.mhz;
        // The result must arrive in both places, the framework's own flag and its settings.
        EXPECT_EQ(framework.GetSettings()->GetHighDetail(), row.highDetail) << row.mhz;
        EXPECT_EQ(framework.AllowDoubleBufferMode(), row.doubleBuffered) << row.mhz;
    }
}

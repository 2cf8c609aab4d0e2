/*
 * Runs the application around the game's screens. The constructor loads configurations, settings,
 * players, audio and fonts before any window exists; OnInit then checks the outcome and opens the
 * display with the primary AnimationManager. On each pass DoIt steps and paints the primary and
 * the nested managers, and WaitForNextFrame sleeps until the next change or input, while the event
 * handlers pass input, focus and pause on to them. Nested managers sit in a list that does not own
 * them. Start failures are kept as a static quit code and text, which ExitChecks reports at the
 * end.
 */
#include "app/Framework.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/LoaderQuitWatch.h"
#include "core/Audio.h"
#include "core/Channel.h"
#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/ConfigFilePlayers.h"
#include "core/CpuCheck.h"
#include "core/DamagedData.h"
#include "core/File.h"
#include "core/GameSettingsCpuCheck.h"
#include "core/GameTime.h"
#include "core/JoystickXInput.h"
#include "core/MT19937.h"
#include "core/Music.h"
#include "core/RuntimeRandom.h"
#include "core/SDL_VideoWrapper.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "core/WebUpdater.h"
#include "core/NextChange.h"
#include "core/TickSource.h"
#include "platform/ExclusionName.h"
#include "platform/PlatformMemory.h"
#include "platform/PlatformEvents.h"
#include "platform/FlashPlayerControl.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformWindow.h"
#include "platform/ProcessorClock.h"
#include "platform/RichSavedGame.h"
#include "platform/StartChecks.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMember.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/CastMemberCursor.h"
#include "stage/ConfigFileVendor.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "core/Rectangle.h"
#include "stage/Resources.h"
#include "stage/TextureMap.h"

// Set by the constructor and cleared by the destructor if it still names that object. Static code
// such as WriteRichSavedGame reaches the running application through it and has to allow for null.
Framework* Framework::_theApp = nullptr;
int Framework::_cmdLineNumArgs = 0;
wstring16 Framework::_cmdLineArgList[Framework::kMaxCmdLineArgs];
// The first command line argument that is neither an option nor an option's value, in its own
// spelling; empty when there is none.
wstring16 Framework::_saveGameToLaunch;
bool Framework::_exiting = false;
bool Framework::_launchedFromMediaCenter = false;
bool Framework::_keyPressed = false;
// Filled by the constructor when the distributor is missing or refused. It is static because
// ExitChecks, which prints it, is called without an object.
wstring16 Framework::_distributorProblem;
// The arguments in their native bytes, stored by SetCommandLine before the application object is
// built, because the constructor has no argc and argv of its own.
std::vector<std::string> Framework::_processArgs;
namespace {

// SDL's signed 16-bit samples in the machine's byte order.
constexpr unsigned short kAudioFormat = AUDIO_S16SYS;
constexpr int kAudioFrequency = 44100;
constexpr int kAudioOutputChannels = 2;
constexpr SDLKey kDeleteKey = SDLK_DELETE;
constexpr int kAltMask = KMOD_LALT | KMOD_RALT;

// Changes only the letters A to Z, which is enough to compare options such as "-MCL". Callers keep
// the argument itself for anything that is a file name.
wstring16 Lower(const wstring16& text)
{
    wstring16 lower = text;
    for (char16& c : lower) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16>(c - u'A' + u'a');
        }
    }
    return lower;
}

}  // namespace

// ---------------------------------------------------------------------------
// Start-up

Framework::Framework() : _fpsHistory(new int[kFpsHistory]())
{
    SetName(u"Framework");
    _theApp = this;
    StageHost::SetHost(this);
    _exiting = false;
    // No screen is open yet, so there is no format to name. OpenScreen and OnInit set the real
    // one.
    Canvas::SetDefaultPixelFormat(nullptr);
    // Has to come before the first relative path is opened below: when a saved game started the
    // program, this call moves the current folder to the executable's, where the cfg folder is
    // looked for.
    WasLaunchedFromSaveGame();

    _resources = new Resources(this);
    ConfigFile* configs = new ConfigFile(u"cfg/configs.cfg", false, false, false, false);
    // The list names every configuration the game reaches by name: cut
    // short, there is no telling which of them the road needs, so nothing
    // is registered from it, and OnInit ends the run with the message.
    if (configs->IsCutShort()) {
        DamagedData::Quit(configs->GetFileName() +
                          u" lost the end of its list of configurations, which the game cannot start without.");
        // Both early returns make this call themselves, because they leave before the settings
        // that otherwise decide about the log are read.
        Debug::KeepEarlyLines(false);
        delete configs;
        _sessionId = 0;
        return;
    }
    // The list is registered in three groups: this one before the distributor is known,
    // "FirstCfgs" once File::SetVendor has accepted the name, and "Cfgs" after settings and
    // players are loaded. The list object has to live until the last of them.
    Resources::CreateCfgs(configs, u"FirstCfg", nullptr);

    _distributor = new ConfigFileVendor(u"cfg/vendor.cfg");
    const wstring16 vendor = _distributor->GetVendorName();
    _distributorProblem.clear();
    // SetVendor both tests the name and puts it to use, so GetSupportFolder may be relied on only
    // after this line. An empty name is caught first and is not passed on.
    if (vendor.empty() || !File::SetVendor(vendor)) {
        // Without a distributor there is no per-user folder to read the
        // settings from or write anything into: nothing further is built, and
        // OnInit ends the run with the distributor's message, which says
        // what is wrong with the file.
        _distributorProblem = DistributorProblem(*_distributor, vendor);
        Debug log(u"Framework");
        log.DebugVar2(-1, u"%ls The start stops.", _distributorProblem.c_str());
        Debug::KeepEarlyLines(false);
        delete configs;
        _sessionId = 0;
        return;
    }
    Debug::SetProductDistributor(vendor);
    Resources::CreateCfgs(configs, u"FirstCfgs", nullptr);

    // Missing settings or players files are normal on a first run: no
    // fast-failure report for them.
    const bool fastFailure = Debug::ShowFastFailure(false);
    _settings = new ConfigFileGame(GetSupportFolder() + u"game.cfg");
    ReportUnreadUserFile(*_settings, u" The settings take their defaults.", true);
    Debug::AllowDebugDotText(_settings->ValueAsBool(u"game", u"debug", false));
    // The log opens now if the settings allow it, with what was logged
    // before it could.
    Debug::KeepEarlyLines(false);
    Resources::SetSettings(_settings);
    // The texture mapper centres its X and Y turns as the settings say.
    TextureMap::UseCenterInXYTransform(_settings->GetCenterInXYTransform());
    _pacer.SetFrameRate(_settings->GetFrameRate());
    _pacer.SetRestWait(static_cast<unsigned>(_settings->GetRestWait()));
    _players = new ConfigFilePlayers(GetSupportFolder() + u"players.cfg");
    // None on a first run is normal; one that cannot be read is not.
    ReportUnreadUserFile(*_players, u" The list of players starts empty.", false);
    _distributor->InitUrlItems();
    Debug::ShowFastFailure(fastFailure);

    Resources::CreateCfgs(configs, u"Cfgs", nullptr);
    delete configs;
    ConfigFile::LoadGlobals();
    SetDebugFlag(_settings->ValueAsBool(u"game", u"usedebugvar", false));

    // The result is not used: a machine without working sound still starts the game, and the
    // method has switched the music off by then. A font system that fails to start does not stop
    // the constructor either.
    InitAudioSystem();
    if (!TTF_WasInit() && TTF_Init() < 0 && GetDebugFlag()) {
        DebugVar2(-1, u"Could not initialize TTF system");
    }
    // The seed has to be set before the session number is drawn from the generator on the next
    // line.
    SeedGenerator(SDL_GetTicks());
    // The upper bound is the largest signed 32-bit value, so the cast to int cannot turn the
    // number negative.
    _sessionId = static_cast<int>(RandInt32(0, 2147483647u));
}

// Finds the first cause that fits: file unreadable, file missing, no name given, name refused. It
// is meant for the case where the name was empty or SetVendor refused it; the last sentence is
// what remains when nothing else applies.
wstring16 Framework::DistributorProblem(const ConfigFile& distributor, const wstring16& name)
{
    const wstring16 file = distributor.GetFileName();
    // Tested before the name, because a file that was not read yields no name either and would
    // otherwise be described as a file without one.
    if (distributor.GetEncodingRead() == kEncodingNone) {
        return distributor.GetReadResult() == ConfigFile::kReadUnreadable ? file + u" could not be read."
                                                                          : AsciiTo16(QuitMessage(-6));
    }
    if (name.empty()) {
        return file + u" gives no distributor name in [vendor] name.";
    }
    return u"The distributor name \"" + name + u"\" in " + file +
           u" was refused: it may not hold \"/\", \"\\\" or \"..\".";
}

// Tells both the log and the player that a settings or players file was not read, and what follows
// from it. A file that was read is passed over in silence, and so is a missing one unless
// missingToo is set.
void Framework::ReportUnreadUserFile(const ConfigFile& file, const wstring16& consequence, bool missingToo)
{
    const ConfigFile::ReadResult result = file.GetReadResult();
    if (result == ConfigFile::kReadDone || (result == ConfigFile::kReadMissing && !missingToo)) {
        return;
    }
    const wstring16 what =
        file.GetFileName() + (result == ConfigFile::kReadUnreadable ? u" could not be read." : u" could not be found.");
    Debug log(u"Framework");
    // An unreadable file is logged at -1, a missing one at 0.
    log.DebugVar2(result == ConfigFile::kReadUnreadable ? -1 : 0, u"%ls%ls", what.c_str(), consequence.c_str());
    Debug::TellUser(what + consequence);
}

// Keeps copies of the arguments, so it has to run before the application object is made, as main
// does. A second call replaces the first list.
void Framework::SetCommandLine(int argc, char** argv)
{
    _processArgs.clear();
    for (int i = 0; i < argc && argv && argv[i]; ++i) {
        _processArgs.emplace_back(argv[i]);
    }
}

// Fills the fixed argument array, keeping at most kMaxCmdLineArgs entries and dropping the rest.
// It runs from the constructor and again from OnInit, so unused slots are emptied to leave nothing
// over from the earlier call.
void Framework::SplitCommandLine(int argc, char** argv)
{
    _cmdLineNumArgs = std::min(argc, static_cast<int>(kMaxCmdLineArgs));
    for (int i = 0; i < kMaxCmdLineArgs; ++i) {
        _cmdLineArgList[i] = i < _cmdLineNumArgs && argv[i] ? File::FromNative(argv[i]) : wstring16();
    }
}

// Finds a saved game among the stored arguments and, if there is one, makes the executable's
// folder current. It returns true even when the folder could not be changed; that failure is only
// logged.
bool Framework::WasLaunchedFromSaveGame()
{
    std::vector<char*> argv;
    for (std::string& arg : _processArgs) {
        // The pointers lead into the strings of _processArgs, which stay in place while argv is in
        // use.
        argv.push_back(&arg[0]);
    }
    SplitCommandLine(static_cast<int>(argv.size()), argv.data());
    _saveGameToLaunch.clear();
    for (int i = 1; i < _cmdLineNumArgs; ++i) {
        const wstring16 arg = Lower(_cmdLineArgList[i]);
        if (arg == u"-mcl") {
            continue;
        }
        if (arg == u"-op") {
            // Steps over the option's value too, which would otherwise be taken for the saved
            // game. For "-mcl -op 5 Slot.sav" the loop skips three arguments and keeps "Slot.sav".
            ++i;
            continue;
        }
        // Taken from the list and not from the lower-case copy, since file names can be
        // case-sensitive.
        _saveGameToLaunch = _cmdLineArgList[i];
        break;
    }
    if (_saveGameToLaunch.empty()) {
        return false;
    }
    // A saved game opened from the file manager starts the program in the
    // saved game's folder: the data tree is beside the executable.
    const std::filesystem::path folder = std::filesystem::path(PlatformFiles::ExecutablePath()).parent_path();
    std::error_code error;
    // The form with an error code is used so that a failure is logged instead of thrown out of the
    // constructor.
    std::filesystem::current_path(folder, error);
    if (error) {
        DebugVar2(-1, u"Could not make %ls the current folder: %s", File::FromNative(folder.string()).c_str(),
                  error.message().c_str());
    } else {
        DebugVar2(1, u"Set CWD %ls", File::FromNative(folder.string()).c_str());
    }
    return true;
}

// True only if the device opened and the channels were allocated. Channels are asked for even when
// the device failed to open, and a count below 1 in the settings falls back to
// GetNumAudioChannels.
bool Framework::InitAudioSystem()
{
    bool opened = Audio::Open(GetAudioBufferSize(), kAudioFrequency, kAudioFormat, kAudioOutputChannels);
    if (!opened) {
        if (GetDebugFlag()) {
            DebugVar2(-1, u"Failed to Open Audio");
        }
        Music::MusicOff();
    }
    int channels = _settings ? _settings->GetAudioChannels() : 0;
    if (channels < 1) {
        channels = GetNumAudioChannels();
    }
    if (!Channel::Allocate(channels)) {
        if (GetDebugFlag()) {
            DebugVar2(-1, u"Could not Allocate all requested sound channels. Some may have initialized");
        }
        return false;
    }
    return opened;
}

// A font system that already runs counts as success and is not started a second time; the
// constructor normally has started it.
bool Framework::InitFontsSystem()
{
    if (TTF_WasInit() || TTF_Init() == 0) {
        return true;
    }
    if (GetDebugFlag()) {
        DebugVar2(-1, u"Could not initialize TTF system");
    }
    return false;
}

void Framework::ParseOPParams(int)
{
}

bool Framework::OnInit(int argc, char** argv)
{
    // Splits the arguments again, this time from the argc and argv given to this call. The loop
    // below looks only at the options; the saved game was picked out in the constructor.
    SplitCommandLine(argc, argv);
    for (int i = 1; i < _cmdLineNumArgs; ++i) {
        const wstring16 arg = Lower(_cmdLineArgList[i]);
        if (arg == u"-mcl") {
            _launchedFromMediaCenter = true;
        } else if (arg == u"-op") {
            ParseOPParams(i + 1);
            ++i;
        }
    }
    if (!EventHandler::OnInit(argc, argv)) {
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);

    // Has to precede the distributor test: a list of configurations cut short made the constructor
    // return before it built a distributor, and that test would replace this quit code with -6.
    if (_quit && _quitCode == DamagedData::kQuitCode) {
        // A damaged file found before the screen opened: no window is
        // shown, and the exit tells which file to mend.
        return false;
    }
    if (!_distributor || _distributor->GetVendorName().empty() || !_settings) {
        _quit = true;
        // ExitChecks answers this code with _distributorProblem when that is filled, and otherwise
        // with the general text of QuitMessage.
        _quitCode = -6;
        return false;
    }
    if (InitFlashPlayer()) {
        DumpFlashVersion();
    } else {
        DebugRaw(u"Note: Flash player wasn't initialized.");
    }

    // A multiplayer game opens in a window whatever the settings say.
    _animationManager = CreateAnimationManager(MultiplayerGame() ? false : _settings->GetFullScreen());
    if (!_animationManager) {
        // Every frame needs the primary manager: the run cannot go on.
        return false;
    }
    // Marks the manager as one to delete here. Both the destructor and SetAnimationManager look at
    // this flag before they delete.
    _ownsAnimationManager = true;
    // Input stays off until a screen script turns it on.
    _animationManager->SetMasterInput(false);
    Canvas::SetDefaultPixelFormat(GetSWPixelFormat());
    // Modifier keys held while the program started do not count as pressed in the game.
    SDL_SetModState(KMOD_NONE);
    return true;
}

// Opens the display and returns a new primary manager for it, owned by the caller, or null if no
// screen could be opened. It does not store the manager; OnInit does that.
AnimationManager* Framework::CreateAnimationManager(bool fullScreen)
{
    _screen = OpenScreen(fullScreen);
    if (!_screen) {
        return nullptr;
    }
    if (SDL_VideoWrapper::IsWideScreen() && _cursor) {
        // The game's picture sits between borders: the pointer stays on it.
        SDL_Rect area = {0, 0, static_cast<Uint16>(GetAppWidth()), static_cast<Uint16>(GetAppHeight())};
        _cursor->SetCursorRect(&area);
    }
    // Full screen is read from the surface that was obtained, not from the request, because the
    // two may differ.
    return new AnimationManager(this, _screen, (_screen->flags & SDL_FULLSCREEN) != 0, true);
}

// Opens the screen at 32 bits per pixel, and a second time at 16 if the settings ask for that. The
// surface returned is the display's own and is not to be freed by the caller.
SDL_Surface* Framework::OpenScreen(bool fullScreen)
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    LogVideoInfo(info);
    const bool hardware = info && info->hw_available;
    if (!hardware && _settings) {
        // Has to come before the flags are put together: AllowDoubleBufferMode reads this setting,
        // so without hardware surfaces SDL_DOUBLEBUF is not requested.
        _settings->SetAllowDoubleBuffered(false, true);
    }
    Uint32 flags = 0;
    if (fullScreen) {
        flags = SDL_FULLSCREEN;
        if (hardware) {
            flags |= SDL_HWSURFACE;
        }
        if (AllowDoubleBufferMode()) {
            flags |= SDL_DOUBLEBUF;
        }
    } else {
        // Only a window needs a place on the desktop, and the request has to be made before the
        // window is created.
        PlatformWindow::CentreNextWindow();
    }
    SDL_Surface* surface = SDL_VideoWrapper::SDL_SetVideoModeWrapper(fullScreen, GetAppWidth(), GetAppHeight(), 32, flags);
    if (surface) {
        Canvas::SetDefaultPixelFormat(surface->format);
    }
    // The value is a bit depth in spite of the method's name: it comes from GetBitsPerPixel, or is
    // 32 without settings. If the second mode cannot be set, the null result is handled below as a
    // failure.
    if (surface && GetAppBytesPerPixel() == 16) {
        surface = SDL_VideoWrapper::SDL_SetVideoModeWrapper(fullScreen, GetAppWidth(), GetAppHeight(), 16, flags);
    }
    if (!surface) {
        DebugRaw(u"Could not create primary Video Surface.");
        DebugFlush();
        return nullptr;
    }
    // Dirty rectangles outside these bounds are dropped; until they are
    // known every rectangle counts as off screen and nothing is presented.
    Rectangle::SetScreenWH(GetAppWidth(), GetAppHeight());
    LogScreenFormat(surface);
    return surface;
}

// Writes zeros where SDL gave no information, so a null info is allowed here.
void Framework::LogVideoInfo(const SDL_VideoInfo* info)
{
    auto line = [this](const char16* text, long value) {
        DebugRaw(TextFormat::Format(u"%ls%ld", text, value));
    };
    line(u"Hardware Surfaces available: ", info ? static_cast<long>(info->hw_available) : 0);
    line(u"Video memory available: ", info ? static_cast<long>(info->video_mem) : 0);
    line(u"Best supported Display Mode: BitsPP: ",
         info && info->vfmt ? static_cast<long>(info->vfmt->BitsPerPixel) : 0);
    if (_settings && _settings->GetBetaTracker()) {
        line(u"Session ID", _sessionId);
    }
}

// The surface has to exist, since its format is read without a test; OpenScreen calls this after
// its own null check. The video information is asked for again because the free memory may have
// changed with the new mode.
void Framework::LogScreenFormat(SDL_Surface* surface)
{
    auto line = [this](const char16* text, unsigned long value) {
        DebugRaw(TextFormat::Format(u"%ls%lu", text, value));
    };
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const SDL_PixelFormat* f = surface->format;
    line(u"Video memory available after screen surface created: ", info ? info->video_mem : 0);
    line(u"fullScreen set: ", (surface->flags & SDL_FULLSCREEN) != 0);
    line(u"doublebuf set: ", (surface->flags & SDL_DOUBLEBUF) != 0);
    line(u"hwsurface set: ", (surface->flags & SDL_HWSURFACE) != 0);
    line(u"Display format: BitsPerPixel: ", f->BitsPerPixel);
    line(u"Display format: Rmask: ", f->Rmask);
    line(u"Display format: Gmask: ", f->Gmask);
    line(u"Display format: Bmask: ", f->Bmask);
    line(u"Display format: Amask: ", f->Amask);
    line(u"Display format: Rloss: ", f->Rloss);
    line(u"Display format: Gloss: ", f->Gloss);
    line(u"Display format: Bloss: ", f->Bloss);
    line(u"Display format: Aloss: ", f->Aloss);
    line(u"Display format: Rshift: ", f->Rshift);
    line(u"Display format: Gshift: ", f->Gshift);
    line(u"Display format: Bshift: ", f->Bshift);
    line(u"Display format: Ashift: ", f->Ashift);
    DebugFlush();
}

void Framework::OnIdle(unsigned)
{
}

// ---------------------------------------------------------------------------
// Shutdown

void Framework::OnExit()
{
    // Set before the base class shuts down, so that code running during its OnExit already finds
    // the flag on.
    _exiting = true;
    EventHandler::OnExit();
}

Framework::~Framework()
{
    // The loader must be out of its loop before anything it uses goes; it
    // stops after the entry it is on. A list still moving is waited for,
    // however slow the machine; a load that never ends (a decoder spinning
    // on a damaged file) does not hold the quit: the process ends at once
    // (see LoaderQuitWatch). The game's own files were written when its
    // script went, before this.
    if (_resources) {
        _resources->Stop();
        LoaderQuitWatch watch(Resources::EntriesRead(), Resources::LoaderProcessorMs());
        while (_resources->IsExecuting()) {
            SDL_Delay(10);
            if (_resources->IsExecuting() &&
                watch.GivesUp(Resources::EntriesRead(), Resources::LoaderProcessorMs(), 10)) {
                Debug::TellUser(u"A file was still loading when the game quit; the game ended without it.");
                Debug::CloseDebugFile();
                // An exit status holds eight bits, so a quit code of -6 leaves as 250. _Exit runs
                // no destructors and no exit handlers, which is why the log is closed by hand just
                // before.
                std::_Exit(Application::GetQuitCode() & 0xff);
            }
        }
    }
    // Resources holds a pointer to the settings, so it is cleared before they are deleted.
    Resources::SetSettings(nullptr);
    delete _settings;
    _settings = nullptr;
    delete _players;
    _players = nullptr;
    RetireWebUpdater(_webUpdater, kWebUpdaterWaitMs);
    _webUpdater = nullptr;
    _generator.reset();
    // The channels are given up before the device they play on is closed.
    Channel::Allocate(0);
    Audio::Close();
    // The cursor goes before the animation manager, because it takes itself out of its cast's
    // cursor slot and needs that cast to be there still.
    AdoptCursor(nullptr);
    if (_ownsAnimationManager) {
        delete _animationManager;
    }
    _animationManager = nullptr;
    delete _distributor;
    _distributor = nullptr;
    _fpsHistory.reset();
    // Fonts have to be closed while the font library still runs, so this stands before TTF_Quit.
    // Likewise the remaining resources go before SDL_Quit.
    Resources::DestroyFonts();
    Resources::DestroyCfgs();
    Resources::DestroySounds();
    Resources::DestroyMusic();
    Resources::DestroyImageResources();
    if (TTF_WasInit()) {
        TTF_Quit();
    }
    _nestedManagers.clear();
    delete _resources;
    _resources = nullptr;
    SDL_Quit();
    FreeFlashPlayer();
    // Another application object may have taken over the pointer since, and then it is left alone.
    // The same holds for the stage host below.
    if (_theApp == this) {
        _theApp = nullptr;
    }
    if (StageHost::Get() == this) {
        StageHost::SetHost(nullptr);
    }
}

// Puts in a manager that the caller keeps owning. A previous one is deleted only if it was owned
// here; passing the current manager deletes nothing and merely hands its ownership to the caller.
void Framework::SetAnimationManager(AnimationManager* manager)
{
    if (_ownsAnimationManager && manager != _animationManager) {
        delete _animationManager;
    }
    _animationManager = manager;
    _ownsAnimationManager = false;
}

// Takes over the updater and deletes it, after giving it up to about waitMs to finish by itself.
// The caller's pointer is dead afterwards and has to be replaced. With 0 it gives up as soon as
// the tick counter has moved.
void Framework::RetireWebUpdater(WebUpdater* updater, unsigned waitMs)
{
    if (!updater) {
        return;
    }
    const unsigned start = SDL_GetTicks();
    while (updater->IsRunning()) {
        // The unsigned difference stays right when the tick counter wraps round.
        if (SDL_GetTicks() - start > waitMs) {
            if (GetDebugFlag()) {
                DebugVar2(0, u"Web Updater Did not Quit Properly! Please check the readme.rtf for information "
                             u"about disabling your personal firewall.");
            }
            break;
        }
        SDL_Delay(kWebUpdaterPollMs);
    }
    // The updater's destructor cancels whatever network wait is left and
    // returns within milliseconds; it never waits for the server.
    delete updater;
}

// Gives the general text for a quit code and an empty string for unknown ones. Where a damaged
// file or the distributor left a more exact message, ExitChecks prefers that.
const char* Framework::QuitMessage(int code)
{
    switch (code) {
    // Video is all SDL must start, and it fails only without a display it
    // can open a window on.
    case -1: return "no display: set DISPLAY or start it from an X desktop (SDL initialization failed).";
    case -2: return "Only one copy of the game can run.";
    case -3: case -5: case -10: return "Internal error.";
    case -4: return "Initialization failed.";
    case -6: return "Vendor.cfge could not be found.";
    default: return "";
    }
}

// Writes to the standard error stream, flushed at once, and to the log if there is one, so a
// failed start can be seen without a log too.
void Framework::ErrorMessage(const wstring16& text)
{
    std::fprintf(stderr, "Application: %s\n", Debug::WS2S(text).c_str());
    std::fflush(stderr);
    if (Debug::HasLog()) {
        Debug log(u"Application");
        log.DebugRaw(u"Application: " + text);
    }
}

// Runs after the application object is gone, as in main, and so works from static state alone.
// Only negative quit codes produce a message.
void Framework::ExitChecks()
{
    Resources::DeleteGlobals();
    Channel::DeleteGlobals();
    // The message goes into the log too, so it is written before the log
    // closes with its leak report.
    if (_quitCode < 0) {
        if (_quitCode == DamagedData::kQuitCode && !DamagedData::Problem().empty()) {
            ErrorMessage(DamagedData::Problem() + u" The game cannot go on.");
        } else {
            ErrorMessage(_quitCode == -6 && !_distributorProblem.empty() ? _distributorProblem
                                                                          : AsciiTo16(QuitMessage(_quitCode)));
        }
    }
    Debug::CloseDebugFile();
}

// ---------------------------------------------------------------------------
// The frame and input routing

void Framework::DoIt()
{
    // Cleared at the start of the pass, so that a true value later means the list changed during
    // this frame. It stays set until the next DoIt, and TimeToNextChange uses it to ask for that
    // frame at once.
    _nestedListChanged = false;
    if (!_animationManager) {
        // Without a screen to render, keep the loop from spinning a core.
        SDL_Delay(10);
        return;
    }
    // The nested screens copy the frame time of their host: taken first, so
    // that a change due in one of them runs in the frame the loop woke for.
    _frameStart = TickSource::Now();
    _animationManager->TakeFrameTime();
    // A manager may register or unregister others during its frame: the walk
    // stops as soon as the list changed.
    for (size_t i = 0; i < _nestedManagers.size() && !_nestedListChanged; ++i) {
        AnimationManager* nested = _nestedManagers[i];
        // Stepping needs only an owner in the current cast. Painting, further down, also needs the
        // owner to be active.
        if (InCurrentCast(nested)) {
            nested->DoIt();
        }
    }
    _animationManager->DoIt();
    for (size_t i = 0; i < _nestedManagers.size() && !_nestedListChanged; ++i) {
        AnimationManager* nested = _nestedManagers[i];
        if (AnimAllowedToRun(nested)) {
            nested->Render();
        } else if (nested->GetCast()) {
            // Not painted, but its deferred deletions still happen.
            nested->GetCast()->EndAnimationCycle();
        }
    }
    // The primary paints after the nested managers, so changes they made in this frame can appear
    // on the screen in the same frame.
    _animationManager->Render();
    // A request for one time only, carried out when the frame's stepping and painting are done.
    if (_returnFreedMemory) {
        _returnFreedMemory = false;
        PlatformMemory::ReturnFreedPagesToSystem();
    }
}

// Milliseconds from the primary's frame time until something has to happen: 0 means at once,
// NextChange::kNone that nothing is due. Held keys and connected pads force 0 because they need
// the loop to keep turning.
unsigned Framework::TimeToNextChange()
{
    if (!_animationManager || _nestedListChanged)
        return 0;
    // SDL makes a held key's repeats only while the loop reads events.
    int keys = 0;
    const Uint8* held = SDL_GetKeyState(&keys);
    for (int k = 0; held && k < keys; ++k) {
        if (held[k])
            return 0;
    }
    // Pads are read once a pass, so a connected one keeps frames coming.
    for (int pad = 0; pad < 4; ++pad) {
        if (GetJoystick(pad))
            return 0;
    }
    const unsigned now = _animationManager->GetCurTime();
    unsigned wait = _animationManager->TimeToNextChange();
    for (AnimationManager* nested : _nestedManagers) {
        if (wait == 0)
            break;
        if (!InCurrentCast(nested))
            continue;
        // A nested screen counts from the frame time it last copied from its host.
        const unsigned own = nested->TimeToNextChange();
        // kNone is a marker and must not be added to a time. With the primary at 1000 and a nested
        // manager at 990 that has 25 to go, the change is due at 1015, which is 15 from now.
        if (own != NextChange::kNone)
            wait = std::min(wait, NextChange::Until(now, static_cast<long long>(nested->GetCurTime()) + own));
    }
    return wait;
}

// Ends the pass by sleeping until the pacer's next frame time or until input arrives, whichever is
// first. It counts from _frameStart, so DoIt has to have run before it in the same pass.
void Framework::WaitForNextFrame()
{
    if (!_animationManager)
        return;
    const unsigned now = TickSource::Now();
    const unsigned wake = _pacer.NextFrame(_frameStart, now, TimeToNextChange());
    // The signed cast turns a wake time already past into a negative wait: with wake 100 and now
    // 105 it is -5, and the loop goes on without sleeping. It also holds across a wrap of the tick
    // counter.
    int wait = static_cast<int>(wake - now);
    // The window's update gives the system its millisecond here: a frame
    // that waits for the next one sleeps once, not once more after the
    // update.
    if (_animationManager->TakeYieldOwed())
        wait = std::max(wait, 1);
    if (wait > 0)
        PlatformEvents::WaitForInput(static_cast<unsigned>(wait));
}

// Adding a manager twice or removing an unknown one changes nothing and leaves the flag alone. The
// list holds bare pointers that each frame follows, so a manager has to be removed before it is
// deleted.
void Framework::RegisterSecondaryAnimationManager(AnimationManager* manager, bool add)
{
    auto it = std::find(_nestedManagers.begin(), _nestedManagers.end(), manager);
    if (add && it == _nestedManagers.end()) {
        _nestedManagers.push_back(manager);
        _nestedListChanged = true;
    } else if (!add && it != _nestedManagers.end()) {
        _nestedManagers.erase(it);
        _nestedListChanged = true;
    }
}

// True if the manager's owner lies, directly or through nested casts, in the cast that the primary
// shows now. Managers of other screens stay registered but are passed over.
bool Framework::InCurrentCast(AnimationManager* manager)
{
    if (!manager || !_animationManager) {
        return false;
    }
    CastMemberAnimationManager* owner = manager->GetOwner();
    return owner && owner->GetTopmostCast() == _animationManager->GetCast();
}

bool Framework::AnimAllowedToRun(AnimationManager* manager)
{
    return InCurrentCast(manager) && manager->GetOwner()->Active();
}

std::vector<AnimationManager*> Framework::RunnableSecondaryAnims()
{
    // A copy: a manager's handler may register or unregister managers.
    std::vector<AnimationManager*> runnable;
    for (AnimationManager* nested : _nestedManagers) {
        if (AnimAllowedToRun(nested)) {
            runnable.push_back(nested);
        }
    }
    return runnable;
}

// The one route for presses, releases and the wheel to the nested managers, with the handler
// passed in so that the dialog test is written once. A modal dialog in the primary's cast holds
// these events back here; keys and pointer moves take other ways.
void Framework::SecondaryAnimsButton(bool (AnimationManager::*handler)(int, int, int), int x, int y, int button)
{
    Cast* cast = _animationManager ? _animationManager->GetCast() : nullptr;
    if (cast && cast->IsModalDialogUp()) {
        return;
    }
    for (AnimationManager* nested : RunnableSecondaryAnims()) {
        (nested->*handler)(x, y, button);
    }
}

void Framework::SecondaryAnimsMouseDown(int x, int y, int button)
{
    SecondaryAnimsButton(&AnimationManager::MouseDown, x, y, button);
}

void Framework::SecondaryAnimsMouseUp(int x, int y, int button)
{
    SecondaryAnimsButton(&AnimationManager::MouseUp, x, y, button);
}

void Framework::SecondaryAnimsMouseWheel(int x, int y, int button)
{
    SecondaryAnimsButton(&AnimationManager::MouseWheel, x, y, button);
}

void Framework::SecondaryAnimsRepaintAll()
{
    for (AnimationManager* nested : RunnableSecondaryAnims()) {
        nested->RepaintAll(false);
    }
}

void Framework::SecondaryAnimsGameTime(bool start)
{
    for (AnimationManager* nested : RunnableSecondaryAnims()) {
        // A nested manager may have no clock of its own, so the pointer is tested first.
        if (GameTime* clock = nested->GetGameTime()) {
            start ? clock->Start() : clock->Stop();
        }
    }
}

// Repaints the nested managers that are active, then the primary. The flag reaches the primary
// alone; OnRestore is the caller here that sets it.
void Framework::RepaintEverything(bool primaryFull)
{
    SecondaryAnimsRepaintAll();
    if (_animationManager) {
        _animationManager->RepaintAll(primaryFull);
    }
}

void Framework::OnKeyDown(SDLKey key, SDLMod mod, unsigned short unicode)
{
    if (_swallowNextDelete) {
        // The Delete of Ctrl+Alt+Delete arrives when the window gets its
        // focus back; it is not the player's. Only that one is dropped.
        _swallowNextDelete = false;
        if (key == kDeleteKey) {
            return;
        }
    }
    // Handled before any screen sees the key, so no dialog or script can take Alt+F4 away from the
    // player.
    if (key == SDLK_F4 && (mod & kAltMask)) {
        Quit(0);
        return;
    }
    for (AnimationManager* nested : RunnableSecondaryAnims()) {
        nested->KeyDown(key, mod, unicode);
    }
    if (_animationManager) {
        _animationManager->KeyDown(key, mod, unicode);
    }
}

void Framework::OnKeyUp(SDLKey key, SDLMod mod, unsigned short unicode)
{
    for (AnimationManager* nested : RunnableSecondaryAnims()) {
        nested->KeyUp(key, mod, unicode);
    }
    if (_animationManager) {
        _animationManager->KeyUp(key, mod, unicode);
    }
}

void Framework::OnMouseMove(unsigned short x, unsigned short y, short xrel, short yrel, bool left, bool right,
                            bool middle, bool fromPad)
{
    int px = x;
    int py = y;
    if (fromPad) {
        // For pad motion the relative fields carry the stick's values; the
        // pointer moves from the cursor, whichever pad moved it.
        int cursorX = 0;
        int cursorY = 0;
        const bool haveCursor = CursorPointer(&cursorX, &cursorY);
        JoystickXInput::PadMotionToPointer(haveCursor, cursorX, cursorY, xrel, yrel, GetAppWidth(), GetAppHeight(),
                                           &px, &py);
        // Moves the system pointer along, so that the next real mouse motion continues from where
        // the pad left it.
        ForceMousePosition(px, py);
    }
    // The cursor moves before the managers hear of the motion, so a handler that asks for its
    // position gets the new one.
    if (_cursor) {
        _cursor->Move(px, py, false);
    }
    // Any held button makes the motion a drag, and the managers are not told which button it was.
    const bool dragging = left || right || middle;
    for (AnimationManager* nested : RunnableSecondaryAnims()) {
        dragging ? nested->MouseDrag(px, py) : nested->MouseMove(px, py);
    }
    if (_animationManager) {
        dragging ? _animationManager->MouseDrag(px, py) : _animationManager->MouseMove(px, py);
    }
}

// Sends a button or wheel event to the nested managers first and then to the primary, which gets
// it in each case, even while a modal dialog keeps it from the nested ones.
void Framework::RouteButton(unsigned short x, unsigned short y, int button, ButtonEdge edge)
{
    int px = x;
    int py = y;
    if (x == 0 && y == 0) {
        // Pad-made clicks carry no position: they happen where the cursor
        // points.
        CursorPointer(&px, &py);
    }
    switch (edge) {
    case ButtonEdge::kDown:
        SecondaryAnimsMouseDown(px, py, button);
        if (_animationManager) {
            _animationManager->MouseDown(px, py, button);
        }
        break;
    case ButtonEdge::kUp:
        SecondaryAnimsMouseUp(px, py, button);
        if (_animationManager) {
            _animationManager->MouseUp(px, py, button);
        }
        break;
    case ButtonEdge::kWheel:
        SecondaryAnimsMouseWheel(px, py, button);
        if (_animationManager) {
            _animationManager->MouseWheel(px, py, button);
        }
        break;
    }
}

// The numbers are SDL's: 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down. That is why the
// wheel's "down" handler passes 5 and its "up" handler 4.
void Framework::OnLButtonDown(unsigned short x, unsigned short y) { RouteButton(x, y, 1, ButtonEdge::kDown); }
void Framework::OnLButtonUp(unsigned short x, unsigned short y) { RouteButton(x, y, 1, ButtonEdge::kUp); }
void Framework::OnMButtonDown(unsigned short x, unsigned short y) { RouteButton(x, y, 2, ButtonEdge::kDown); }
void Framework::OnMButtonUp(unsigned short x, unsigned short y) { RouteButton(x, y, 2, ButtonEdge::kUp); }
void Framework::OnRButtonDown(unsigned short x, unsigned short y) { RouteButton(x, y, 3, ButtonEdge::kDown); }
void Framework::OnRButtonUp(unsigned short x, unsigned short y) { RouteButton(x, y, 3, ButtonEdge::kUp); }
void Framework::OnWheelButtonDown(unsigned short x, unsigned short y) { RouteButton(x, y, 5, ButtonEdge::kWheel); }
void Framework::OnWheelButtonUp(unsigned short x, unsigned short y) { RouteButton(x, y, 4, ButtonEdge::kWheel); }

// Only the primary manager gets pad events.
void Framework::OnJoystickMove(unsigned char pad, unsigned char kind, unsigned char control, short x, short y)
{
    if (_animationManager) {
        _animationManager->JoystickMove(pad, kind, control, x, y);
    }
}

void Framework::OnJoystickButtonDown(unsigned char pad, unsigned char button)
{
    if (_animationManager) {
        _animationManager->JoystickButtonDown(pad, button);
    }
}

void Framework::OnJoystickButtonUp(unsigned char pad, unsigned char button)
{
    if (_animationManager) {
        _animationManager->JoystickButtonUp(pad, button);
    }
}

void Framework::OnJoystickTrigger(unsigned char pad, unsigned char trigger, short value1, short value2)
{
    if (_animationManager) {
        _animationManager->JoystickTriggerMove(pad, trigger, value1, value2);
    }
}

// Without a cursor it returns false and leaves x and y untouched, so callers set them beforehand
// to the value they want in that case.
bool Framework::CursorPointer(int* x, int* y)
{
    if (!_cursor) {
        return false;
    }
    // The member's corner plus its hot spot: where the pointer is.
    *x = _cursor->GetX() + _cursor->GetOrigin().x;
    *y = _cursor->GetY() + _cursor->GetOrigin().y;
    return true;
}

int Framework::JoystickXToMouseX(int value)
{
    int x = 0;
    int y = 0;
    CursorPointer(&x, &y);
    // The division cuts towards zero: a stick at 32767 moves 32 pixels, and values between -999
    // and 999 move none.
    return x + value / 1000;
}

int Framework::JoystickYToMouseY(int value)
{
    // Stick up is positive; screen y grows downwards.
    int x = 0;
    int y = 0;
    CursorPointer(&x, &y);
    return y - value / 1000;
}

// Puts the system pointer at (x, y) and tells the managers that it jumped. The nested ones are
// told whether active or not, from a copy of the list, so that a handler may register or
// unregister managers.
void Framework::ForceMousePosition(int x, int y)
{
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
    for (AnimationManager* nested : std::vector<AnimationManager*>(_nestedManagers)) {
        nested->MouseWarped(x, y);
    }
    if (_animationManager) {
        _animationManager->MouseWarped(x, y);
    }
}

// Undoes OnInputBlur: clocks and sound run on and the screens are painted again.
void Framework::OnInputFocus()
{
    _inputFocus = true;
    if (_animationManager) {
        SecondaryAnimsGameTime(true);
        _animationManager->GetGameTime()->Start();
        RepaintEverything(false);
    }
    AudioFocus(true);
    // Releases that happen while another window has the focus do not arrive here. Without this
    // reset the Alt of an Alt+Tab would still count as held.
    SDL_SetModState(KMOD_NONE);
}

void Framework::OnInputBlur()
{
    _inputFocus = false;
    // Set on each loss of focus, since the cause is not known here. The next key pressed clears
    // it, and is dropped only if it is Delete.
    _swallowNextDelete = true;
    if (_animationManager) {
        // Game time stands still without the focus, so nothing timed by it runs out while the
        // player is in another window.
        SecondaryAnimsGameTime(false);
        SecondaryAnimsRepaintAll();
        _animationManager->GetGameTime()->Stop();
        _animationManager->RepaintAll(false);
    }
    AudioFocus(false);
}

void Framework::OnMouseFocus()
{
    // _cursorVisible records what the game wants. OnMouseBlur hides the cursor without changing
    // it, so a cursor hidden by HideCursor stays hidden when the pointer comes back.
    if (CursorVisible() && _cursor) {
        _cursor->Show();
    }
    if (_animationManager) {
        RepaintEverything(false);
    }
}

void Framework::OnMouseBlur()
{
    if (_cursor) {
        _cursor->Hide();
    }
}

void Framework::OnMinimize()
{
    SecondaryAnimsGameTime(false);
    if (_animationManager && _animationManager->GetScript()) {
        _animationManager->GetGameTime()->Stop();
    }
}

void Framework::OnRestore()
{
    if (_animationManager) {
        SecondaryAnimsGameTime(true);
        _animationManager->GetGameTime()->Start();
        // Coming back from the minimized state is the case that asks the primary for a full
        // repaint.
        RepaintEverything(true);
    }
}

void Framework::OnExpose()
{
    RepaintEverything(false);
    OnMouseFocus();
}

void Framework::ResetScreenMode()
{
    if (_animationManager) {
        _animationManager->ResetScreenMode();
    }
}

// Silences or revives music and sounds together. Both the focus handlers and the game's pause use
// it, and each call acts on its own, with no count kept of how many reasons there are for silence.
void Framework::AudioFocus(bool on)
{
    if (on) {
        if (Music::IsPaused()) {
            Music::Resume();
        }
        Sound::Resume();
    } else {
        if (Music::IsPlaying()) {
            Music::Pause();
        }
        Sound::Pause();
    }
}

void Framework::ShowCursor()
{
    // The wish is recorded even while there is no cursor, so that OnMouseFocus can act on it once
    // one has been adopted.
    _cursorVisible = true;
    if (!_cursor) {
        return;
    }
    Cast* cast = _animationManager ? _animationManager->GetCast() : nullptr;
    if (cast && cast->GetCursor() != _cursor) {
        // The cursor shows in the cast's cursor slot; the cast it leaves must
        // not keep pointing at it.
        Cast* previous = _cursor->GetCast();
        if (previous && previous->GetCursor() == _cursor) {
            previous->SetCursor(nullptr);
        }
        // Moves the cursor into the cast now shown, which is needed after a change of screen,
        // because it would otherwise remain with the cast it was made in.
        _cursor->SetCast(cast);
    }
    _cursor->Show();
}

void Framework::HideCursor()
{
    _cursorVisible = false;
    if (_cursor) {
        _cursor->Hide();
    }
}

CastMember* Framework::GetCursor() const
{
    return _cursor;
}

// Takes ownership of the cursor and deletes the one it replaces; null just deletes, as the
// destructor does. Passing the current cursor is allowed and changes nothing.
void Framework::AdoptCursor(CastMemberCursor* cursor)
{
    if (cursor != _cursor) {
        // The cursor leaves its cast's cursor slot as it goes.
        delete _cursor;
        _cursor = cursor;
    }
}

namespace {

// One picture of the cursor configuration: its sheet of frames in one row,
// which the image deletes with it, and its loop and hot spot.
constexpr int kLongestCursorTime = 60000;   // ms of a frame or of the pause between loops
// Limits the hot spot to 0 to 256 and the shadow's offset to -256 to 256 on each axis.
constexpr int kLargestCursorSide = 256;

struct CursorLook {
    Image* image = nullptr;
    Pt hot = Pt(0, 0);
    // Milliseconds each frame is shown; delay, below, is the pause between two loops.
    int speed = 32;
    int delay = 32;
};

// Builds one cursor picture from its section. Times and hot spot are held to fixed ranges while
// they are read, and a frame count below 1 is logged and replaced by 1.
CursorLook ReadCursorLook(ConfigFile* cfg, const wstring16& section, bool perPixel)
{
    CursorLook look;
    const wstring16 file = static_cast<wstring16>(cfg->Value(section, u"img", u"NoDefault"));
    int frames = static_cast<int>(static_cast<double>(cfg->Value(section, u"frames", 0)));
    if (frames < 1) {
        Debug log(u"Framework");
        log.DebugVar2(-1, u"%ls [%ls] frames is %d: the cursor sheet is read as one frame.",
                      cfg->GetFileName().c_str(), section.c_str(), frames);
        frames = 1;
    }
    auto* sheet = new ImageResource(file, frames, 1, perPixel ? Canvas::FileFormat() : nullptr, true, false);
    // Hands the sheet over to the image made on the next line, so nothing here deletes it.
    sheet->AllowImageDelete(true);
    look.image = new Image(sheet, 0, 0, false, false);
    look.speed = cfg->ValueInRange(section, u"loopspeed", 32, 0, kLongestCursorTime);
    look.delay = cfg->ValueInRange(section, u"loopdelay", 32, 0, kLongestCursorTime);
    // The hot spot lies within the cursor's picture.
    look.hot = cfg->PointInRange(section, u"hotspot", Pt(0, 0), 0, kLargestCursorSide);
    return look;
}

}  // namespace

// Makes the game's cursor from three required looks, arrow, hand and wait, and up to three flipped
// ones, and replaces the cursor in use. Without a configuration the present cursor stays.
void Framework::CreateCursors(ConfigFile* cfg, Cast* cast)
{
    if (!cfg) {
        DebugVar2(-1, u"No cursor configuration: the game keeps its cursor as it is.");
        return;
    }
    const bool perPixel = cfg->ValueAsBool(u"background", u"cursorsuseperpixelalpha", false);
    const CursorLook arrow = ReadCursorLook(cfg, u"arrowcursor", perPixel);
    const CursorLook hand = ReadCursorLook(cfg, u"handcursor", perPixel);
    const CursorLook wait = ReadCursorLook(cfg, u"waitcursor", perPixel);
    // The constructor takes the three delays first and the three speeds after them. All six are
    // plain numbers, so a swapped order would go unnoticed.
    auto* cursor = new CastMemberCursor(cast, arrow.image, arrow.hot, hand.image, hand.hot, wait.image, wait.hot,
                                        arrow.delay, hand.delay, wait.delay, arrow.speed, hand.speed, wait.speed);
    // From here on the framework owns the new cursor, and the former one is gone. The settings
    // below are applied to the adopted object.
    AdoptCursor(cursor);
    const struct {
        int kind;
        const char16* section;
    } flips[] = {{CastMemberCursor::kArrow, u"arrowflipcursor"},
                 {CastMemberCursor::kHand, u"handflipcursor"},
                 {CastMemberCursor::kWait, u"waitflipcursor"}};
    for (const auto& flip : flips) {
        // A flipped look is optional. Without this test ReadCursorLook would take its default text
        // as the name of a picture file.
        if (cfg->ValueExists(flip.section, u"img")) {
            const CursorLook look = ReadCursorLook(cfg, flip.section, perPixel);
            cursor->InitFlippedCursor(flip.kind, look.image, look.hot, look.delay, look.speed);
        }
    }
    cursor->UseTransparentBackground();
    cursor->SetName(u"cursor");
    // The drawn shadow is left out for sheets with their own alpha. Otherwise it is black at 48 of
    // 255, offset by (4, 4) unless configured.
    if (!perPixel) {
        const Pt shadow = cfg->PointInRange(u"background", u"cursorshadow", Pt(4, 4), -kLargestCursorSide, kLargestCursorSide);
        cursor->SetDropShadow(shadow.x, shadow.y, Color(0, 0, 0, 255), 48);
    }
    cursor->Loop(32, -1, 0, arrow.delay);
}

void Framework::PauseGame(bool audio, bool byButton)
{
    SetScreensPaused(true, audio, byButton);
}

void Framework::UnPauseGame(bool audio)
{
    SetScreensPaused(false, audio, false);
}

// Pauses or resumes the active nested managers and then the primary. Sound is switched only on
// request, by the same route as a change of focus, so pausing with audio silences the game like
// losing the focus does.
void Framework::SetScreensPaused(bool on, bool audio, bool byButton)
{
    for (AnimationManager* nested : RunnableSecondaryAnims()) {
        nested->PauseMode(on, byButton);
    }
    if (_animationManager) {
        _animationManager->PauseMode(on, byButton);
    }
    if (audio) {
        AudioFocus(!on);
    }
}

void Framework::SetFPS(int fps)
{
    ++_measurementCount;
    _fps = fps;
    if (!_fpsHistory) {
        return;
    }
    // Drops the oldest value by moving the others one place forward. std::copy allows this overlap
    // because the target starts before the source.
    std::copy(_fpsHistory.get() + 1, _fpsHistory.get() + kFpsHistory, _fpsHistory.get());
    _fpsHistory[kFpsHistory - 1] = fps;
    long sum = 0;
    for (int i = 0; i < kFpsHistory; ++i) {
        sum += _fpsHistory[i];
    }
    _movingAverageFps = static_cast<int>(sum / kFpsHistory);
}

// Reports 0 until kFpsHistory values have come in, because the history starts out as zeros and
// would drag an earlier average down.
int Framework::GetMovingAverageFPS()
{
    return _measurementCount >= kFpsHistory ? _movingAverageFps : 0;
}

void Framework::IconifyWindow()
{
    SDL_WM_IconifyWindow();
}

// ---------------------------------------------------------------------------
// Services

ConfigFile* Framework::GetThemeConfig()
{
    return Resources::GetCfg(u"CFG_SKIN");
}

// Sets the window's caption and, if a file is named, its icon. A null title counts as empty, and
// an icon that cannot be loaded is logged and reported to the player while the caption stays set.
void Framework::SetTitle(const char16* title, const char16* iconFile)
{
    // Without a video system (no display) there is no window to name.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    const std::string caption = Debug::WS2S(title ? title : u"");
    const std::string icon = Debug::WS2S(iconFile ? iconFile : u"");
    SDL_WM_SetCaption(caption.c_str(), icon.c_str());
    if (icon.empty()) {
        return;
    }
    const wstring16 iconPath = AsciiTo16(icon);
    const wstring16 found = File::ReadPath(iconPath);
    SDL_Surface* image = IMG_Load(File::Native(found).c_str());
    if (!image) {
        // Logged whatever this object's own debug flag says: a file of the
        // game is missing or damaged.
        const wstring16 what = iconPath + (File::Present(found) ? u" could not be read: " + AsciiTo16(IMG_GetError())
                                                                : wstring16(u" could not be found."));
        Debug log(u"Framework");
        log.DebugVar2(-1, u"The window icon %ls", what.c_str());
        Debug::TellUser(what);
        return;
    }
    SDL_WM_SetIcon(image, nullptr);
    // The window keeps its own version of the icon, so the loaded picture can go at once.
    SDL_FreeSurface(image);
}

// Falls back to SDL's current display surface while _screen is not set, and gives null if there is
// none either. The format belongs to the surface and lasts only as long as it does.
SDL_PixelFormat* Framework::GetSWPixelFormat()
{
    // The primary manager paints in the screen's own format.
    SDL_Surface* screen = _screen ? _screen : SDL_GetVideoSurface();
    return screen ? screen->format : nullptr;
}

// Returns the former setting so that a caller can put it back later. The repaint happens only on a
// real change.
bool Framework::ToggleDropShadows(bool on)
{
    const bool previous = _allowDropShadows;
    if (on != previous) {
        _allowDropShadows = on;
        RepaintEverything(false);
    }
    return previous;
}

int Framework::SetVolumeSounds(int volume)
{
    Sound::SetSystemVolume(volume);
    // Stands before the test for an open device, so Flash gets the new volume even when the game's
    // own audio is closed.
    if (IsFlashAvailable()) {
        FlashPlayerControl::PutAudioVolume(int(volume * 655.35));
    }
    if (!Audio::IsOpen()) {
        return 0;
    }
    // Channel -1 addresses all of the mixer's channels at once.
    return Mix_Volume(-1, volume);
}

int Framework::SetVolumeMusic(int volume)
{
    if (!Audio::IsOpen()) {
        return 0;
    }
    return Mix_VolumeMusic(volume);
}

// Finds the first range that holds the rating, lower bound included and upper bound not, and steps
// offset places from there. With the ranges (0, 100) and (100, 200), rating 100 gives index 1, and
// with offset 1 it gives -1, as no range follows.
int Framework::GetTitleIndexWithRating(int rating, int offset)
{
    int found = -1;
    for (size_t i = 0; i < _titleRanges.size(); ++i) {
        if (_titleRanges[i].x <= rating && rating < _titleRanges[i].y) {
            found = static_cast<int>(i);
            break;
        }
    }
    const int index = found + offset;
    if (found < 0 || index < 0 || index > static_cast<int>(_titleRanges.size()) - 1) {
        return -1;
    }
    return index;
}

wstring16 Framework::GetPlayerTitle(int rating, int offset)
{
    const int index = GetTitleIndexWithRating(rating, offset);
    // Titles and ranges are separate lists, so the index is tested against this one as well. No
    // match gives an empty title.
    if (index < 0 || index >= static_cast<int>(_titles.size())) {
        return wstring16();
    }
    return _titles[static_cast<size_t>(index)];
}

void Framework::SetPlayerTitle(int rating, const wstring16& title)
{
    const int index = GetTitleIndexWithRating(rating, 0);
    if (index >= 0 && index < static_cast<int>(_titles.size())) {
        _titles[static_cast<size_t>(index)] = title;
    }
}

Pt Framework::GetPlayerTitleRange(int rating, int offset)
{
    const int index = GetTitleIndexWithRating(rating, offset);
    return index < 0 ? Pt(-1, -1) : _titleRanges[static_cast<size_t>(index)];
}

// Takes an index into the list, unlike SetPlayerTitle, which looks the entry up by rating. An
// index outside the list is ignored.
void Framework::SetPlayerTitleRange(int index, const Pt& range)
{
    if (index >= 0 && index < static_cast<int>(_titleRanges.size())) {
        _titleRanges[static_cast<size_t>(index)] = range;
    }
}

// Adds to both lists together, which keeps a title and its range at the same index. An offset of 1
// means the next higher title only if titles are added in rising order.
void Framework::AddPlayerTitle(const wstring16& title, const Pt& range)
{
    _titles.push_back(title);
    _titleRanges.push_back(range);
}

bool Framework::AllowDoubleBufferMode()
{
    return _settings ? _settings->GetAllowDoubleBuffered() : false;
}

// This getter and the ones around it give a fixed value while there are no settings, as after a
// constructor that stopped early or late in the destructor.
int Framework::GetAppWidth()
{
    return _settings ? _settings->GetAppWidth() : 800;
}

int Framework::GetAppHeight()
{
    return _settings ? _settings->GetAppHeight() : 600;
}

int Framework::GetAppBytesPerPixel()
{
    return _settings ? _settings->GetBitsPerPixel() : 32;
}

int Framework::GetAudioBufferSize()
{
    return _settings ? _settings->GetAudioBufferSize() : 2048;
}

int Framework::GetCPUThreshold()
{
    return _settings ? _settings->GetCpuThreshold() : 800;
}

// The former updater is deleted before the new one is made, so this object holds at most one at a
// time.
void Framework::CreateNewWebUpdater(int mode, const wstring16& first, const wstring16& second)
{
    // A request still under way is cancelled, never waited for: the main
    // thread does not wait on the network.
    RetireWebUpdater(_webUpdater, 0);
    _webUpdater = new WebUpdater(this, mode, first, second);
}

// Gives 0 while no list of players is loaded.
int Framework::GetCurrentPlayerId()
{
    return _players ? _players->GetCurrentPlayerId() : 0;
}

SDL_Surface* Framework::LoadURIAsSDLSurface(const wstring16&)
{
    return nullptr;
}

// Looks only for the separator after a scheme, anywhere in the text; which scheme it is, and
// whether the address exists, is not tested.
bool Framework::IsValidForLoadURI(const wstring16& uri)
{
    return uri.find(u"://") != wstring16::npos;
}

void Framework::DoCPUCheck()
{
    ProcessorClock clock;
    DoCPUCheck(clock);
}

// The clock is passed in, so the check can be run with another source of time than the
// processor's, which the overload above supplies.
void Framework::DoCPUCheck(ProcessorClock& clock)
{
    if (!_settings) {
        return;
    }
    GameSettingsCpuCheck settings(*_settings);
    const CpuCheck::Outcome outcome = CpuCheck().Run(clock, &settings);
    // A check that did not run leaves the level of detail as it was.
    if (outcome.ran) {
        SetHighDetail(outcome.highDetail);
    }
}

bool Framework::IsGameIconic()
{
    return PlatformWindow::IsIconic();
}

void Framework::SetTitleBarOnly(const char16* text)
{
    PlatformWindow::SetTitleText(text ? text : u"");
}

// ---------------------------------------------------------------------------
// Start checks and saved games

bool Framework::OkToRun(int osCheck, const wstring16& gdfPath, bool singleInstance)
{
    return StartChecks::OkToRun(osCheck, gdfPath, singleInstance);
}

wstring16 Framework::CreateExclusionName(const wstring16& name, int kind)
{
    return ExclusionName::Create(name, kind);
}

int Framework::DetermineOSVersion()
{
    return StartChecks::DetermineOSVersion();
}

int Framework::GetOSVersion()
{
    return StartChecks::GetOSVersion();
}

int Framework::GetSavedGamesPath(char16* buffer, int size, const wstring16& gameFolder)
{
    return RichSavedGame().GetSavedGamesPath(buffer, size, gameFolder);
}

int Framework::WriteRichSavedGame(const wstring16& fileName, const wstring16& extension,
                                  const wstring16& gameFolder, int thumbnailOffset,
                                  const wstring16& gameId, const wstring16& thumbnailFile)
{
    // The game's title is its product name; what the application writes
    // after the header is its own business.
    const RichSavedGame::AppDataWriter appData = [](void* file) {
        // The method is static, so the application is looked up when the writer is called. Without
        // one, nothing is added after the header.
        if (_theApp) {
            _theApp->WriteRichSavedGameAppData(file);
        }
    };
    return RichSavedGame().Write(fileName, extension, gameFolder, thumbnailOffset, gameId,
                                 thumbnailFile, Debug::GetProductName(), appData) ? 1 : 0;
}

bool Framework::IsFlashAvailable()
{
    return FlashPlayerControl::IsAvailable();
}

bool Framework::InitFlashPlayer()
{
    // Without the kit (always, here) nothing is registered and no player
    // file is opened.
    if (!LoadFlashPlayerControl()) {
        return false;
    }
    return FlashPlayerControl::RegisterWindowClass();
}

void Framework::DumpFlashVersion()
{
    if (!IsFlashAvailable()) {
        return;
    }
    // The four parts of the version are packed one to a byte, the highest first: 0x0A010203 is
    // logged as 10.1.2.3.
    unsigned v = FlashPlayerControl::GetUsingFlashVersion();
    DebugVar2(0, u"Initialized flash version: %d.%d.%d.%d", int((v >> 24) & 0xFF), int((v >> 16) & 0xFF),
              int((v >> 8) & 0xFF), int(v & 0xFF));
}

void Framework::FreeFlashPlayer()
{
    if (IsFlashAvailable()) {
        // The window class is unregistered before the control behind it is unloaded.
        FlashPlayerControl::UnregisterWindowClass();
        UnloadFlashPlayerControl();
    }
}

// The engine's application class: builds every service of the run in a fixed
// order before any window exists (configurations, distributor, settings,
// players, globals, audio, fonts, the generators), parses the command line,
// opens the screen, runs each frame and routes input, answers the services
// the screens ask for, and tears everything down in the reverse order. It
// owns the settings, player list, distributor file, the current web request
// and the primary screen; the game's application class derives it. The
// random services and the start and saved-game checks are static.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/EventHandler.h"
#include "core/Text.h"
#include "core/TrackerHost.h"
#include "core/Pt.h"

class AnimationManager;
class Cast;
class CastMember;
class CastMemberCursor;
class ConfigFile;
class ConfigFileGame;
class ConfigFilePlayers;
class ConfigFileVendor;
class ProcessorClock;
class MT19937;
class Resources;
class Script;
class WebUpdater;

class Framework : public EventHandler, public TrackerHost {
public:
    static constexpr int kMaxCmdLineArgs = 10;
    static constexpr int kFpsHistory = 20;
    static constexpr unsigned kWebUpdaterWaitMs = 5000;
    static constexpr unsigned kWebUpdaterPollMs = 20;

    Framework();
    ~Framework() override;
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;

    // The program's arguments as main received them, kept before the
    // application object is made (the constructor looks for a saved game
    // among them). Without a call the run has no arguments.
    static void SetCommandLine(int argc, char** argv);

    // Start-up and shutdown.
    bool OnInit(int argc, char** argv) override;
    void OnIdle(unsigned idleMs) override;
    void OnExit() override;
    virtual bool InitAudioSystem();
    virtual bool InitFontsSystem();
    // Opens the screen and the primary manager over it; null when no video
    // surface could be had.
    virtual AnimationManager* CreateAnimationManager(bool fullScreen);
    // The arguments that follow "-op"; this program takes none.
    virtual void ParseOPParams(int index);
    virtual bool WasLaunchedFromSaveGame();
    // Whether the Flash kit was loaded; never on this platform.
    virtual bool IsFlashAvailable();
    virtual int GetNumAudioChannels() { return 16; }

    // The frame and input routing.
    void DoIt() override;
    void OnKeyDown(SDLKey key, SDLMod mod, unsigned short unicode) override;
    void OnKeyUp(SDLKey key, SDLMod mod, unsigned short unicode) override;
    void OnMouseMove(unsigned short x, unsigned short y, short xrel, short yrel, bool left, bool right,
                     bool middle, bool fromPad) override;
    void OnLButtonDown(unsigned short x, unsigned short y) override;
    void OnLButtonUp(unsigned short x, unsigned short y) override;
    void OnRButtonDown(unsigned short x, unsigned short y) override;
    void OnRButtonUp(unsigned short x, unsigned short y) override;
    void OnMButtonDown(unsigned short x, unsigned short y) override;
    void OnMButtonUp(unsigned short x, unsigned short y) override;
    void OnWheelButtonDown(unsigned short x, unsigned short y) override;
    void OnWheelButtonUp(unsigned short x, unsigned short y) override;
    void OnJoystickMove(unsigned char pad, unsigned char kind, unsigned char control, short x,
                        short y) override;
    void OnJoystickButtonDown(unsigned char pad, unsigned char button) override;
    void OnJoystickButtonUp(unsigned char pad, unsigned char button) override;
    void OnJoystickTrigger(unsigned char pad, unsigned char trigger, short value1, short value2) override;
    void OnInputFocus() override;
    void OnInputBlur() override;
    void OnMouseFocus() override;
    void OnMouseBlur() override;
    void OnMinimize() override;
    void OnRestore() override;
    void OnExpose() override;
    void ResetScreenMode() override;

    virtual int JoystickXToMouseX(int value);
    virtual int JoystickYToMouseY(int value);
    virtual void AudioFocus(bool on);
    // Builds the mouse cursor from a cursor configuration (sections
    // background, arrowcursor, handcursor, waitcursor and their optional
    // mirrored variants) into the cast; the framework owns it.
    virtual void CreateCursors(ConfigFile* cfg, Cast* cast);
    virtual void ShowCursor();
    virtual void HideCursor();
    virtual bool CursorVisible() { return _cursorVisible; }
    virtual void PauseGame(bool audio, bool byButton);
    virtual void UnPauseGame(bool audio);
    virtual bool HasInputFocus() { return _inputFocus; }
    virtual void ShowFPS(bool on) { _showFps = on; }
    virtual bool ShowFPS() { return _showFps; }
    virtual void SetFPS(int fps);
    virtual int GetFPS() { return _fps; }
    virtual int GetMovingAverageFPS();
    virtual void ForceMousePosition(int x, int y);
    virtual void IconifyWindow();
    virtual void RegisterSecondaryAnimationManager(AnimationManager* manager, bool add);
    virtual bool AnimAllowedToRun(AnimationManager* manager);
    // Unless a modal dialog is up in the primary manager's cast, the nested
    // managers allowed to run get the button or wheel event.
    virtual void SecondaryAnimsMouseDown(int x, int y, int button);
    virtual void SecondaryAnimsMouseUp(int x, int y, int button);
    virtual void SecondaryAnimsMouseWheel(int x, int y, int button);
    virtual void SecondaryAnimsRepaintAll();
    virtual void SecondaryAnimsGameTime(bool start);
    size_t SecondaryAnimationManagerCount() const { return _nestedManagers.size(); }

    // Services.
    virtual ConfigFile* GetThemeConfig();
    virtual wstring16 GetGameName() { return u"None"; }
    virtual void SetTitle(const char16* title, const char16* iconFile);
    virtual SDL_PixelFormat* GetSWPixelFormat();
    virtual bool ToggleDropShadows(bool on);
    virtual int SetVolumeSounds(int volume);
    virtual int SetVolumeMusic(int volume);
    virtual void SetHighDetail(bool on) { _highDetail = on; }
    virtual bool GetHighDetail() { return _highDetail; }
    virtual wstring16 GetPlayerFileName() { return _playerFileName; }
    virtual wstring16 GetPlayerName() { return _playerName; }
    virtual wstring16 GetPlayerNameOnly() { return _playerNameOnly; }
    virtual wstring16 GetPlayerLocation() { return _playerLocation; }
    virtual void SetPlayerLocation(const wstring16& location) { _playerLocation = location; }
    virtual int GetPlayerRating() { return _playerRating; }
    virtual void SetPlayerRating(int rating) { _playerRating = rating; }
    virtual int GetTitleIndexWithRating(int rating, int offset);
    virtual wstring16 GetPlayerTitle(int rating, int offset);
    virtual void SetPlayerTitle(int rating, const wstring16& title);
    virtual Pt GetPlayerTitleRange(int rating, int offset);
    virtual void SetPlayerTitleRange(int index, const Pt& range);
    virtual void SetScript(Script* script) { _script = script; }
    virtual Script* GetScript() { return _script; }
    virtual bool AllowDoubleBufferMode();
    virtual int GetAppWidth();
    virtual int GetAppHeight();
    virtual int GetAppBytesPerPixel();
    virtual int GetAudioBufferSize();
    virtual int GetCPUThreshold();
    void CreateNewWebUpdater(int mode, const wstring16& first, const wstring16& second) override;
    int GetSessionId() override { return _sessionId; }
    int GetCurrentPlayerId() override;
    virtual SDL_Surface* LoadURIAsSDLSurface(const wstring16& uri);
    virtual bool IsValidForLoadURI(const wstring16& uri);
    virtual bool MultiplayerGame() { return false; }
    virtual wstring16 GetSupportFolder() { return wstring16(); }
    virtual bool IsEmbeddedInBrumeHost() { return false; }
    virtual bool BrumeHostOverridesCursor() { return false; }
    virtual void SendBrumeHostEvent(int, void*, void*) {}
    virtual void SetPauseOnTitleBarClick(bool on) { _pauseOnTitleBarClick = on; }
    virtual bool GetPauseOnTitleBarClick() { return _pauseOnTitleBarClick; }
    virtual bool IsGameIconic();
    virtual void SetTitleBarOnly(const char16* text);
    virtual void WriteRichSavedGameAppData(void*) {}
    // The start-up processor check: on a slow machine high detail and
    // double buffering are turned off, once per run, as game.cfg allows.
    virtual void DoCPUCheck();

    virtual AnimationManager* GetAnimationManager() { return _animationManager; }
    // Lends a primary manager made elsewhere (a test's own screen); the
    // framework never deletes a lent manager, only the one it created.
    void SetAnimationManager(AnimationManager* manager);
    ConfigFileGame* GetSettings() const { return _settings; }
    ConfigFilePlayers* GetPlayers() const { return _players; }
    ConfigFileVendor* GetDistributor() const { return _distributor; }
    WebUpdater* GetWebUpdater() const { return _webUpdater; }
    SDL_Surface* GetScreen() const { return _screen; }
    // The mouse cursor member, null until the cursors are made.
    CastMember* GetCursor() const;

    static Framework* GetApp() { return _theApp; }
    static bool EMBED_GetLowLevelQuitStatus() { return _quit; }
    static void EMBED_SetLowLevelQuitStatus(bool quit) { _quit = quit; }
    static void EMBED_SetLowLevelIdleTime(unsigned idle) { _idleTime = idle; }
    static bool WasAKeyPressed() { return _keyPressed; }
    static void AKeyWasPressed(bool pressed) { _keyPressed = pressed; }
    static bool IsExiting() { return _exiting; }
    static bool WasLaunchedFromMediaCenter() { return _launchedFromMediaCenter; }

    // The checks run by main after the application object is gone: the
    // globals of the sound layer, the log with its leak report, and for a
    // negative quit code the message of the failure.
    static void ExitChecks();
    // The message shown at exit for a quit code ("" for codes without one).
    static const char* QuitMessage(int code);
    // The warning the player sees: on standard error under the title
    // "Application", and in the log while it is open.
    static void ErrorMessage(const wstring16& text);

    // lo + trunc(r * (hi - lo + 1) / 32768) with r from 0 to 32767.
    static int RandInt(int a, int b);
    // lo + r / 32767 * (hi - lo + 0.000001), in single precision.
    static float RandFloat(float a, float b);
    static uint32_t RandInt32(uint32_t a, uint32_t b);
    static void SetSeed(uint32_t seed);

    // Replaces the generator with one seeded so.
    static void SeedGenerator(uint32_t seed);
    // The process's generator, made with the tick count on first use.
    static MT19937& GetGenerator();

    // The start checks, made before the application object exists; false
    // means another copy runs and the program ends at once with exit code 0.
    static bool OkToRun(int osCheck, const wstring16& gdfPath, bool singleInstance);
    static wstring16 CreateExclusionName(const wstring16& name, int kind);
    static int DetermineOSVersion();
    static int GetOSVersion();
    // The shell's saved-game file under the per-user "Saved Games/Tolv"
    // folder; 1 when the folder or file was made, 0 when nothing could be.
    static int GetSavedGamesPath(char16* buffer, int size, const wstring16& gameFolder);
    static int WriteRichSavedGame(const wstring16& fileName, const wstring16& extension,
                                  const wstring16& gameFolder, int thumbnailOffset,
                                  const wstring16& gameId, const wstring16& thumbnailFile);

    static Framework* _theApp;                          // not owned
    static int _cmdLineNumArgs;
    static wstring16 _cmdLineArgList[kMaxCmdLineArgs];  // arguments past the tenth are not kept
    static wstring16 _saveGameToLaunch;                 // the saved game named on the command line

protected:
    // Filled by a derived application; no engine operation appends to them.
    // There are at least as many titles as ranges.
    std::vector<wstring16> _titles;           // by index, beside the ranges
    std::vector<Pt> _titleRanges;             // x the lowest rating, y the first rating above

    // Opens the video mode and logs what the display offers; null on failure.
    SDL_Surface* OpenScreen(bool fullScreen);
    // The processor check with the clock given (tests give a fixed one).
    void DoCPUCheck(ProcessorClock& clock);
    // Makes the member the framework's cursor, which the framework owns and
    // deletes at shutdown, deleting the one before.
    void AdoptCursor(CastMemberCursor* cursor);

private:
    enum class ButtonEdge { kDown, kUp, kWheel };

    // Pauses or resumes the nested screens that may run and the main one,
    // and with audio the sound and music too.
    void SetScreensPaused(bool on, bool audio, bool byButton);
    // The Flash kit's start-up, version line and release.
    bool InitFlashPlayer();
    void DumpFlashVersion();
    void FreeFlashPlayer();

    // The nested manager's owner sits in the primary manager's current cast.
    bool InCurrentCast(AnimationManager* manager);
    // Where the cursor points; false, leaving x and y, without a cursor.
    bool CursorPointer(int* x, int* y);
    // The registered nested managers that may run now, in registration order.
    std::vector<AnimationManager*> RunnableSecondaryAnims();
    void RouteButton(unsigned short x, unsigned short y, int button, ButtonEdge edge);
    void SecondaryAnimsButton(bool (AnimationManager::*handler)(int, int, int), int x, int y, int button);
    void RepaintEverything(bool primaryFull);
    // Ends the given request: waits for it to finish by itself at most
    // waitMs, then cancels it (its network waits all end within
    // milliseconds) and deletes it.
    void RetireWebUpdater(WebUpdater* updater, unsigned waitMs);
    void LogVideoInfo(const SDL_VideoInfo* info);
    void LogScreenFormat(SDL_Surface* surface);
    static void SplitCommandLine(int argc, char** argv);

    CastMemberCursor* _cursor = nullptr;      // owned mouse cursor member
    bool _cursorVisible = true;
    AnimationManager* _animationManager = nullptr;   // the primary manager
    bool _ownsAnimationManager = false;       // made by CreateAnimationManager, not lent
    Resources* _resources = nullptr;          // owned: the registry's loader thread
    SDL_Surface* _screen = nullptr;           // the video surface; SDL owns it
    ConfigFilePlayers* _players = nullptr;    // owned
    ConfigFileGame* _settings = nullptr;      // owned
    ConfigFileVendor* _distributor = nullptr; // owned
    WebUpdater* _webUpdater = nullptr;        // owned: the current request, at most one
    wstring16 _playerFileName;
    wstring16 _playerName;
    wstring16 _playerNameOnly;
    wstring16 _playerLocation;
    int _playerRating = 1500;
    bool _inputFocus = true;
    bool _swallowNextDelete = false;          // set by a focus loss
    bool _highDetail = true;
    int _measurementCount = 0;
    int _fps = 0;
    bool _showFps = false;
    int _movingAverageFps = 0;
    std::unique_ptr<int[]> _fpsHistory;       // kFpsHistory values, oldest first
    std::vector<AnimationManager*> _nestedManagers;   // not owned, registration order
    bool _nestedListChanged = false;
    Script* _script = nullptr;                // not owned
    int _sessionId = 0;
    bool _pauseOnTitleBarClick = true;

    static bool _exiting;
    static bool _launchedFromMediaCenter;
    static bool _keyPressed;
    static std::vector<std::string> _processArgs;   // as given to SetCommandLine
    static std::unique_ptr<MT19937> _generator;
};

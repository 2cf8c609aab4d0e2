// The engine's application class: builds every service of the run in a fixed
// order before any window exists (configurations, distributor, settings,
// players, globals, audio, fonts, the generators), parses the command line,
// opens the screen, runs each frame and routes input, answers the services
// the screens ask for, and tears everything down in the reverse order. It
// owns the settings, player list, distributor file, the current web request
// and the primary screen; the game's application class derives it. It is the
// run's stage and screen host, through which the floors below reach it. The
// random services and the start and saved-game checks are static.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/EventHandler.h"
#include "core/FramePacer.h"
#include "core/Pt.h"
#include "core/RandomNumbers.h"
#include "core/Text.h"
#include "dialogs/ScreenHost.h"

class AnimationManager;
class Cast;
class CastMember;
class CastMemberCursor;
class ConfigFile;
class ConfigFileGame;
class ConfigFilePlayers;
class ConfigFileVendor;
class ProcessorClock;
class Resources;
class Script;
class WebUpdater;

class Framework : public EventHandler, public ScreenHost, public RandomNumbers {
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
    // Sleeps until the next frame is due: at the frame-rate cap while
    // anything moves, longer while nothing on the screens changes by itself
    // (up to the soonest announced change and the settings' rest wait);
    // input ends the sleep at once.
    void WaitForNextFrame() override;
    // How long after this frame's time something on the running screens
    // changes by itself, as NextChange counts it.
    unsigned TimeToNextChange();
    // A screen that has just let a big set go asks for this: at the end of
    // the frame, once the casts' deferred deletions are done, the pages the
    // allocator holds free go back to the system.
    void ReturnFreedMemoryAfterFrame() { _returnFreedMemory = true; }
    bool IsFreedMemoryReturnPending() const { return _returnFreedMemory; }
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

    int JoystickXToMouseX(int value) override;
    int JoystickYToMouseY(int value) override;
    virtual void AudioFocus(bool on);
    // Builds the mouse cursor from a cursor configuration (sections
    // background, arrowcursor, handcursor, waitcursor and their optional
    // mirrored variants) into the cast; the framework owns it.
    void CreateCursors(ConfigFile* cfg, Cast* cast) override;
    void ShowCursor() override;
    virtual void HideCursor();
    virtual bool CursorVisible() { return _cursorVisible; }
    virtual void PauseGame(bool audio, bool byButton);
    virtual void UnPauseGame(bool audio);
    bool HasInputFocus() override { return _inputFocus; }
    void ShowFPS(bool on) override { _showFps = on; }
    bool ShowFPS() override { return _showFps; }
    void SetFPS(int fps) override;
    virtual int GetFPS() { return _fps; }
    int GetMovingAverageFPS() override;
    virtual void ForceMousePosition(int x, int y);
    void IconifyWindow() override;
    void RegisterSecondaryAnimationManager(AnimationManager* manager, bool add) override;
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
    ConfigFile* GetThemeConfig() override;
    wstring16 GetSaveGameToLaunch() override { return _saveGameToLaunch; }
    void ClearSaveGameToLaunch() override { _saveGameToLaunch.clear(); }
    virtual wstring16 GetGameName() { return u"None"; }
    virtual void SetTitle(const char16* title, const char16* iconFile);
    SDL_PixelFormat* GetSWPixelFormat() override;
    virtual bool ToggleDropShadows(bool on);
    int SetVolumeSounds(int volume) override;
    int SetVolumeMusic(int volume) override;
    void SetHighDetail(bool on) override { _highDetail = on; }
    bool GetHighDetail() override { return _highDetail; }
    wstring16 GetPlayerFileName() override { return _playerFileName; }
    wstring16 GetPlayerName() override { return _playerName; }
    wstring16 GetPlayerNameOnly() override { return _playerNameOnly; }
    void SetPlayerFileName(const wstring16& name) override { _playerFileName = name; }
    void SetPlayerName(const wstring16& name) override { _playerName = name; }
    void SetPlayerNameOnly(const wstring16& name) override { _playerNameOnly = name; }
    wstring16 GetPlayerLocation() override { return _playerLocation; }
    void SetPlayerLocation(const wstring16& location) override { _playerLocation = location; }
    int GetPlayerRating() override { return _playerRating; }
    void SetPlayerRating(int rating) override { _playerRating = rating; }
    virtual int GetTitleIndexWithRating(int rating, int offset);
    virtual wstring16 GetPlayerTitle(int rating, int offset);
    virtual void SetPlayerTitle(int rating, const wstring16& title);
    virtual Pt GetPlayerTitleRange(int rating, int offset);
    virtual void SetPlayerTitleRange(int index, const Pt& range);
    void AddPlayerTitle(const wstring16& title, const Pt& range) override;
    void SetScript(Script* script) override { _script = script; }
    Script* GetScript() override { return _script; }
    bool AllowDoubleBufferMode() override;
    int GetAppWidth() override;
    int GetAppHeight() override;
    int GetAppBytesPerPixel() override;
    virtual int GetAudioBufferSize();
    virtual int GetCPUThreshold();
    void CreateNewWebUpdater(int mode, const wstring16& first, const wstring16& second) override;
    int GetSessionId() override { return _sessionId; }
    int GetCurrentPlayerId() override;
    virtual SDL_Surface* LoadURIAsSDLSurface(const wstring16& uri);
    virtual bool IsValidForLoadURI(const wstring16& uri);
    virtual bool MultiplayerGame() { return false; }
    virtual wstring16 GetSupportFolder() { return wstring16(); }
    bool IsEmbeddedInBrumeHost() override { return false; }
    bool BrumeHostOverridesCursor() override { return false; }
    virtual void SendBrumeHostEvent(int, void*, void*) {}
    virtual void SetPauseOnTitleBarClick(bool on) { _pauseOnTitleBarClick = on; }
    virtual bool GetPauseOnTitleBarClick() { return _pauseOnTitleBarClick; }
    bool IsGameIconic() override;
    virtual void SetTitleBarOnly(const char16* text);
    virtual void WriteRichSavedGameAppData(void*) {}
    // The start-up processor check: on a slow machine high detail and
    // double buffering are turned off, once per run, as game.cfg allows.
    void DoCPUCheck() override;

    AnimationManager* GetAnimationManager() override { return _animationManager; }
    // Lends a primary manager made elsewhere (a test's own screen); the
    // framework never deletes a lent manager, only the one it created.
    void SetAnimationManager(AnimationManager* manager);
    ConfigFileGame* GetSettings() const override { return _settings; }
    ConfigFilePlayers* GetPlayers() const override { return _players; }
    ConfigFileVendor* GetDistributor() const override { return _distributor; }
    WebUpdater* GetWebUpdater() const { return _webUpdater; }
    SDL_Surface* GetScreen() const { return _screen; }
    // The mouse cursor member, null until the cursors are made.
    CastMember* GetCursor() const override;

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

    // The command line as the framework split it, and the saved game it
    // named; the setter stands for a command line (the menu's tests).
    static int GetCmdLineNumArgs() { return _cmdLineNumArgs; }
    // Argument index, or empty past the ones kept.
    static wstring16 GetCmdLineArg(int index)
    {
        return index >= 0 && index < kMaxCmdLineArgs ? _cmdLineArgList[index] : wstring16();
    }
    static void SetSaveGameToLaunch(const wstring16& path) { _saveGameToLaunch = path; }

protected:
    static Framework* _theApp;                          // not owned
    static int _cmdLineNumArgs;
    static wstring16 _cmdLineArgList[kMaxCmdLineArgs];  // arguments past the tenth are not kept
    static wstring16 _saveGameToLaunch;                 // the saved game named on the command line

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
    bool _returnFreedMemory = false;          // asked for: done at the end of this frame
    Script* _script = nullptr;                // not owned
    int _sessionId = 0;
    bool _pauseOnTitleBarClick = true;
    FramePacer _pacer;                        // the frame-rate cap and rest wait, from the settings
    unsigned _frameStart = 0;                 // tick just before the primary manager's frame

    // What is wrong with the distributor file, for the exit message.
    static wstring16 DistributorProblem(const ConfigFile& distributor, const wstring16& name);
    // Tells the player and the log that a per-user file could not be read
    // (or, with missingToo, is not there either).
    static void ReportUnreadUserFile(const ConfigFile& file, const wstring16& consequence, bool missingToo);

    static bool _exiting;
    static wstring16 _distributorProblem;   // the exit message of quit code -6; empty for the plain one
    static bool _launchedFromMediaCenter;
    static bool _keyPressed;
    static std::vector<std::string> _processArgs;   // as given to SetCommandLine
};

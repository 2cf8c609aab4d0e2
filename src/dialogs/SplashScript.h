// SplashScript is the program's first screen and the base of the main menu:
// it applies the player's settings, shows the splash pages of CFG_SPLASH one
// after another while the loader thread fills the first resource groups,
// shows the loading image of CFG_LOADING while it waits, and then reaches
// state 20. It also carries the quitting states 90 to 92, a list of attached
// sub-scripts that get every frame, key and pause first, and the link
// opener. It owns the menu cast, the page image and music, the loading
// members, the tracker and every attached sub-script; the framework, the
// game cast and the configurations are only held.
#pragma once

#include <vector>

#include "core/CueListener.h"
#include "stage/Script.h"
#include "stage/Cast.h"

class CastMember;
class ConfigFile;
class ConfigFileGame;
class ConfigFilePlayers;
class ConfigFileVendor;
class ScreenHost;
class Image;
class Music;
class Tracker;

class SplashScript : public Script, public CueListener {
public:
    // The states this script gives a meaning to.
    enum : int {
        kStart = 0,
        kNextPage = 1,
        kPageFadeIn = 2,
        kPageShown = 3,
        kPageFadeOut = 4,
        kPageGone = 5,
        kWaitForLoading = 6,
        kMainMenu = 20,
        kGame = 100,
        kQuit = 90,
        kQuitFadeOut = 91,
        kQuitNow = 92,
    };
    static constexpr int kLoadingPollMs = 100;
    static constexpr int kQuitFadeMs = 500;
    static constexpr int kFullScreenFirstPageMs = 2000;
    static constexpr int kFullScreenMenuMs = 1500;
    static constexpr int kLoadingEndState = 100;   // the loading member's state once loading is done

    SplashScript(ScreenHost* framework, GameTime* clock);
    ~SplashScript() override;

    // --- Script ---
    void DoState(int state) override;
    void DoScript(unsigned now) override;
    unsigned TimeToNextChange(unsigned now) const override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric) override;
    bool KeyUp(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric) override;
    void AdjustPauseTime(unsigned ms) override;

    // --- CueListener: the screen fades report their end here ---
    using CueListener::Cue;
    void Cue(CastMember* member, int code, int value) override;

    // --- screen ---
    virtual void SetFullScreen(bool on);
    // The framework's manager's current cast.
    virtual Cast* GetCast();
    virtual Cast* GetGameCast() { return _gameCast; }
    virtual Cast* GetMenuCast() { return &_menuCast; }
    virtual void ShowLoadingImage();
    virtual void EndLoadingImage();
    // Null unless game.cfg turns the usage tracker on; made on first call.
    Tracker* GetTracker() override;
    virtual bool UsingMainMenu() { return false; }
    virtual void InitGame() {}
    virtual void DestroyGame() {}
    // Leaves full screen and opens an http or https address in the browser;
    // anything else is refused with a log line.
    virtual void ShowURL(wstring16 url);

    // --- attached sub-scripts, run in attach order; the list owns them ---
    virtual void AttachSubScript(Script* script);
    virtual void DestroySubScript(Script* script);
    virtual void DestroySubScripts();
    virtual void DetachSubScript(Script* script);
    virtual void DetachSubScripts();
    size_t SubScriptCount() const { return _subScripts.size(); }

    bool LoadingShown() const { return _loadingShown; }
    CastMember* GetMenuLoadingMember() const { return _menuLoading; }
    int GetPageCounter() const { return _pageCounter; }

protected:
    // The group's resources are registered, whether it was loaded from this
    // script's request or before it; a group that can never load (its
    // configuration does not exist) counts as loaded too.
    virtual bool GroupLoaded(const wstring16& cfgName, const wstring16& section) const;
    Cast* GetScreenCast() const { return _screenCast; }
    void SetScreenCast(Cast* cast) { _screenCast = cast; }

    ScreenHost* _framework;                 // not owned
    Cast _menuCast;
    Cast* _gameCast;                       // not owned: the manager's own cast
    Tracker* _tracker = nullptr;           // owned
    Image* _pageImage = nullptr;           // owned: background of the page on show
    wstring16 _pageImageFile;
    int _pageDisplayTime = 2000;           // ms
    int _pageFadeTime = 700;               // ms
    wstring16 _pageMusicFile;
    Music* _pageMusic = nullptr;           // owned
    CastMember* _menuLoading = nullptr;    // owned through the menu cast
    CastMember* _gameLoading = nullptr;    // owned through the game cast
    bool _loadingShown = false;
    ConfigFilePlayers* _players;           // not owned
    ConfigFileVendor* _distributor;        // not owned
    ConfigFileGame* _settings;             // not owned
    std::vector<Script*> _subScripts;      // owned
    int _pageCounter = 1;                  // number of the last page read
    Cast* _screenCast;                     // not owned: where the screen builds its members

private:
    void StartProgram();
    void ReadPage();
    void ShowPage();
    void WaitForLoading();
    void QueueGroup(ResourceType type, const wstring16& cfgName, const wstring16& section);
    // The refused fade never cues: go on to the next state at once.
    void FadeRefused(const char16* what, int next);
    CastMember* StartLoadingMember(CastMember* member, ConfigFile* cfg, Cast* cast);
    bool FullScreenSetting() const;

    std::vector<wstring16> _refusedGroups;   // "config/section" of groups that can never load
    int _lastLoggedState = -1;
};

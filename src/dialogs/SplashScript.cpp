/*
 * Runs the program's start as a chain of timed states up to state 20, where a subclass may take
 * over. StartProgram applies the settings and queues the first resource groups; states 1 to 5 then
 * repeat for each splash page, until a page without an image sends the script to state 6 to poll
 * the loading. A started fade moves the script on through Cue when it ends, a refused one through
 * FadeRefused. Frames, keys and pauses go to the attached sub-scripts before the base class gets
 * them.
 */
#include "dialogs/SplashScript.h"

#include <algorithm>

#include "core/Application.h"
#include "core/FrameWatch.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "dialogs/ScreenHost.h"
#include "core/Music.h"
#include "stage/Resources.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "core/Tracker.h"
#include "platform/UrlOpener.h"
#include "stage/AnimationManager.h"
#include "stage/CastMember.h"
#include "stage/CastMemberImage.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Image.h"

namespace {

const char16* const kSplashCfg = u"CFG_SPLASH";
const char16* const kLoadingCfg = u"CFG_LOADING";
const char16* const kPagesSection = u"splashpages";

struct FirstGroup {
    ResourceType type;
    const char16* cfg;
    const char16* section;
};

// Queued at start, in this order. The splash waits for the first four; the
// last is not waited for.
const FirstGroup kFirstGroups[] = {
    {RESOURCE_FONTS, u"CFG_FONTS", u"Fonts"},
    {RESOURCE_SOUNDS, u"CFG_AUDIO", u"MenuSounds"},
    {RESOURCE_MUSIC, u"CFG_AUDIO", u"Music"},
    {RESOURCE_IMAGES, u"CFG_IMAGES", u"mainmenuimages"},
    {RESOURCE_IMAGES, u"CFG_IMAGES", u"fbc_images"},
};
// Counts from the top of the table, so the order of its rows matters: rows 0 to 3 are waited for,
// and row 0 must stay the fonts, which WaitForLoading checks before it shows the loading image.
constexpr size_t kWaitedGroups = 4;
// Their queue records are cleared once the splash is done; the main menu
// clears the images' own.
constexpr size_t kClearedGroups = 3;

// Lets the rest of the script run without a framework or a manager: callers test the result for
// null and skip what needs it.
AnimationManager* ManagerOf(ScreenHost* framework)
{
    return framework ? framework->GetAnimationManager() : nullptr;
}

}  // namespace

// The manager's present cast is saved as the game cast in the initializer list, before the body
// hands the manager the menu cast; read afterwards, it could be the menu cast itself.
SplashScript::SplashScript(ScreenHost* framework, GameTime* clock)
    : Script(clock),
      _framework(framework),
      _menuCast(ManagerOf(framework), ManagerOf(framework) ? ManagerOf(framework)->GetFadeCanvas() : nullptr),
      _gameCast(ManagerOf(framework) ? ManagerOf(framework)->GetCast() : nullptr),
      _players(framework ? framework->GetPlayers() : nullptr),
      _distributor(framework ? framework->GetDistributor() : nullptr),
      _settings(framework ? framework->GetSettings() : nullptr),
      _screenCast(&_menuCast)
{
    SetName(u"SplashScript");
    _menuCast.SetName(u"MenuCast");
    if (AnimationManager* manager = ManagerOf(framework)) {
        // Installed at the manager's next frame, before this script first runs.
        manager->SetCast(&_menuCast);
    }
}

SplashScript::~SplashScript()
{
    // The sub-scripts go first, while the casts, music and tracker of this script still exist.
    DestroySubScripts();
    delete _pageMusic;
    _pageMusic = nullptr;
    delete _tracker;
    _tracker = nullptr;
    if (_menuLoading) {
        _menuCast.SafeDelete(_menuLoading);
        _menuLoading = nullptr;
    }
    if (_gameCast && _gameLoading) {
        _gameCast->SafeDelete(_gameLoading);
        _gameLoading = nullptr;
    }
    // The last page stays the menu's background until the menu replaces it;
    // if it still is, it goes with the script.
    if (_pageImage && _menuCast.GetBackground() == _pageImage) {
        // Taken off the cast before the delete, so that the cast is not left with a pointer to a
        // deleted image. If another background has replaced the page, the pointer is only dropped.
        _menuCast.SetBackground(nullptr);
        delete _pageImage;
    }
    _pageImage = nullptr;
    // The framework owns the cursor made into the menu cast and deletes it
    // after this cast is gone: it must not keep pointing here.
    CastMember* cursor = _framework ? _framework->GetCursor() : nullptr;
    if (cursor && cursor->GetCast() == &_menuCast) {
        cursor->SetCast(nullptr);
    }
    if (_menuCast.GetCursor() == cursor) {
        _menuCast.SetCursor(nullptr);
    }
    AnimationManager* manager = ManagerOf(_framework);
    // Unregisters only itself: a script that has already taken its place with the manager or the
    // framework stays installed.
    if (manager && manager->GetScript() == this) {
        manager->SetScript(nullptr);
    }
    if (_framework && _framework->GetScript() == this) {
        _framework->SetScript(nullptr);
    }
}

// ---------------------------------------------------------------------------
// the states

void SplashScript::DoState(int state)
{
    // One line per state entered, written out at once so the log shows how
    // far the start got even when the run is cut short; the poll of state 6
    // repeats silently.
    if (state != _lastLoggedState) {
        DebugVar2(0, u"Splash state %d", state);
        Debug::DebugFlush();
        _lastLoggedState = state;
    }
    FrameWatch::SetScreenState(state);
    AnimationManager* manager = ManagerOf(_framework);
    switch (state) {
    case kStart:
        StartProgram();
        // Full screen waits 2000 ms before the first page, a window 1 ms.
        ChangeState(kNextPage, FullScreenSetting() ? kFullScreenFirstPageMs : 1);
        break;
    case kNextPage:
        ReadPage();
        // The first number without an image ends the pages: with splash1img, splash2img and
        // splash4img set, pages 1 and 2 are shown, the third read finds nothing, and page 4 is
        // never reached.
        ChangeState(_pageImageFile.empty() ? kWaitForLoading : kPageFadeIn);
        break;
    case kPageFadeIn:
        ShowPage();
        // A fade that starts leaves the script in this state until Cue gets code 7. A negative
        // configured time is raised to 0 before the cast, which would otherwise turn it into a
        // huge unsigned number.
        if (!manager || !manager->FadeIn(unsigned(std::max(_pageFadeTime, 0)), this, false)) {
            FadeRefused(u"page fade-in", kPageShown);
        }
        break;
    case kPageShown:
        ChangeState(kPageFadeOut, _pageDisplayTime);
        break;
    case kPageFadeOut:
        if (_pageMusic) {
            Music::FadeOut(_pageFadeTime);
        }
        // The same pattern as the fade-in, but the end comes as code 8.
        if (!manager || !manager->FadeOut(unsigned(std::max(_pageFadeTime, 0)), this, false)) {
            FadeRefused(u"page fade-out", kPageGone);
        }
        break;
    case kPageGone:
        ChangeState(kNextPage);
        break;
    case kWaitForLoading:
        WaitForLoading();
        break;
    case kMainMenu:
        // UsingMainMenu is false in this class, so the script goes straight on to state 100, which
        // has no case here; a subclass that answers true stays in state 20.
        if (!UsingMainMenu()) {
            ChangeState(kGame);
        }
        break;
    case kQuit:
        ChangeState(kQuitFadeOut);
        break;
    case kQuitFadeOut:
        if (!manager || !manager->FadeOut(kQuitFadeMs, this, false)) {
            FadeRefused(u"quit fade-out", kQuitNow);
        }
        break;
    case kQuitNow:
        Application::Quit(0);
        break;
    default:
        break;
    }
}

// Works with any of framework, manager and settings absent, skipping the steps that need them. The
// groups are queued either way, since WaitForLoading depends on them.
void SplashScript::StartProgram()
{
    AnimationManager* manager = ManagerOf(_framework);
    if (_framework) {
        _framework->SetScript(this);
        _framework->DoCPUCheck();
    }
    Application::AllowDialogDropShadows(true);
    if (_framework && _settings) {
        _framework->SetHighDetail(_settings->GetHighDetail());
    }
    if (manager && _settings) {
        manager->SetMinimumVideoMemory(unsigned(std::max(_settings->GetVideoMemThreshold(), 0)));
    }
    if (_framework && _settings) {
        _framework->SetVolumeMusic(_settings->GetMusicVolume());
        _framework->SetVolumeSounds(_settings->GetSoundsVolume());
    }
    if (manager) {
        manager->SetMasterAlpha(0);
        manager->SetFadePriority(-2);
    }
    // ReadPage counts up before it reads, so 0 makes the first page number 1.
    _pageCounter = 0;
    if (_framework) {
        _framework->ShowFPS(_settings && _settings->GetShowFps());
        ConfigFile* cursors = Resources::GetCfg(kSplashCfg);
        if (cursors) {
            _framework->CreateCursors(cursors, _screenCast);
        } else {
            DebugVar2(-1, u"No %ls registered: no splash pages and no cursors", kSplashCfg);
        }
    }
    for (const FirstGroup& group : kFirstGroups) {
        QueueGroup(group.type, group.cfg, group.section);
    }
}

void SplashScript::QueueGroup(ResourceType type, const wstring16& cfgName, const wstring16& section)
{
    if (Resources::Queue(type, cfgName, section, nullptr, 0) == Resources::kRefused) {
        // Nothing will ever load it; waiting for it would keep the splash up
        // for ever.
        DebugVar2(-1, u"Resource group %ls [%ls] cannot be loaded: its configuration is not registered",
                  cfgName.c_str(), section.c_str());
        // The key, such as "CFG_AUDIO/Music", must be built exactly as in GroupLoaded, which looks
        // it up there.
        _refusedGroups.push_back(cfgName + u"/" + section);
    }
}

void SplashScript::ReadPage()
{
    ++_pageCounter;
    // Cleared before the configuration is looked up, so that without one the image name is empty
    // and DoState leaves the page loop instead of showing the previous page again.
    _pageImageFile.clear();
    _pageMusicFile.clear();
    ConfigFile* cfg = Resources::GetCfg(kSplashCfg);
    if (!cfg) {
        return;
    }
    const int n = _pageCounter;
    _pageImageFile = StringUtils::Trim(cfg->Value(kPagesSection, TextFormat::Format(u"splash%dimg", n), u""));
    // Fractions are cut off: 1500.7 gives 1500 ms. A page without its own times is shown for 2000
    // ms and fades in 700 ms.
    _pageDisplayTime = int(double(cfg->Value(kPagesSection, TextFormat::Format(u"splash%ddisplaytime", n), 2000)));
    _pageFadeTime = int(double(cfg->Value(kPagesSection, TextFormat::Format(u"splash%dfadetime", n), 700)));
    _pageMusicFile = StringUtils::Trim(cfg->Value(kPagesSection, TextFormat::Format(u"splash%dmusic", n), u""));
}

void SplashScript::ShowPage()
{
    delete _pageMusic;
    _pageMusic = _pageMusicFile.empty() ? nullptr : Music::LoadMusic(_pageMusicFile);
    // Also stops the previous page's music when this page has none.
    Music::FadeIn(_pageMusic, _pageFadeTime, -1, 0.0);

    // The previous page goes before the next one is decoded, so that two
    // pages are never held at once; the screen is faded out between them.
    Cast* cast = GetCast();
    // The current cast and the menu cast can differ, as the manager installs a new cast only at
    // its next frame; both must let go of the image before it is deleted.
    if (_pageImage) {
        if (cast && cast->GetBackground() == _pageImage) cast->SetBackground(nullptr);
        if (_menuCast.GetBackground() == _pageImage) _menuCast.SetBackground(nullptr);
        delete _pageImage;
        _pageImage = nullptr;
    }
    _pageImage = new Image(_pageImageFile, nullptr);
    if (cast) {
        cast->SetBackground(_pageImage);
    }
}

// Stands in for the cue that will not come; without it the script would stay in the fade state for
// good. A refused page fade-in goes to state 3, so the page still gets its display time. A missing
// manager ends up here too.
void SplashScript::FadeRefused(const char16* what, int next)
{
    DebugVar2(1, u"The %ls was refused (a screen transition runs); going on at once", what);
    ChangeState(next);
}

void SplashScript::WaitForLoading()
{
    bool all = true;
    // Stops at the first group that is not loaded yet.
    for (size_t i = 0; i < kWaitedGroups && all; ++i) {
        all = GroupLoaded(kFirstGroups[i].cfg, kFirstGroups[i].section);
    }
    if (!all) {
        // The loading image may be a text, so it waits for the fonts. Later polls call this again,
        // and ShowLoadingImage ignores them once the image is up.
        if (GroupLoaded(kFirstGroups[0].cfg, kFirstGroups[0].section)) {
            ShowLoadingImage();
        }
        SameState(kLoadingPollMs);
        return;
    }
    EndLoadingImage();
    for (size_t i = 0; i < kClearedGroups; ++i) {
        Resources::ClearQueuedResource(kFirstGroups[i].cfg, kFirstGroups[i].section);
    }
    if (AnimationManager* manager = ManagerOf(_framework)) {
        // The player's screen mode is applied only now, after the pages and the loading; the
        // longer delay below applies to full screen.
        manager->SetScreenMode(FullScreenSetting());
    }
    ChangeState(kMainMenu, FullScreenSetting() ? kFullScreenMenuMs : 1);
}

bool SplashScript::GroupLoaded(const wstring16& cfgName, const wstring16& section) const
{
    // A group loaded before it was queued here is never queued again; it
    // counts as loaded all the same.
    if (Resources::IsGroupLoaded(cfgName, section)) {
        return true;
    }
    // A refused group counts as done, so the poll can end without it.
    return std::find(_refusedGroups.begin(), _refusedGroups.end(), cfgName + u"/" + section) !=
           _refusedGroups.end();
}

bool SplashScript::FullScreenSetting() const
{
    // Without settings the program counts as full screen, which also selects the longer delays.
    return _settings ? _settings->GetFullScreen() : true;
}

void SplashScript::Cue(CastMember*, int code, int)
{
    const int state = GetState();
    // Code 7 ends a fade-in and code 8 a fade-out. The state is checked as well because code 8
    // serves both the page and the quit fade, and a cue arriving in any other state must not move
    // the script.
    if (code == 7 && state == kPageFadeIn) {
        ChangeState(kPageShown);
    } else if (code == 8 && state == kPageFadeOut) {
        ChangeState(kPageGone);
    } else if (code == 8 && state == kQuitFadeOut) {
        ChangeState(kQuitNow);
    }
}

// ---------------------------------------------------------------------------
// the frame and the sub-scripts

void SplashScript::DoScript(unsigned now)
{
    // By index over the live list: a sub-script may destroy another while it
    // runs, and a destroyed script must never run again.
    for (size_t i = 0; i < _subScripts.size(); ++i) {
        // When a script leaves the list during the loop, the later ones move down: if the first of
        // A, B and C detaches itself, B takes index 0 and misses this frame, while C still runs.
        _subScripts[i]->DoScript(now);
    }
    Script::DoScript(now);
}

unsigned SplashScript::TimeToNextChange(unsigned now) const
{
    // The earliest change of all scripts counts: with 500 ms for this script and 200 and 800 ms
    // for two sub-scripts, the result is 200.
    unsigned wait = Script::TimeToNextChange(now);
    for (const Script* sub : _subScripts) {
        wait = std::min(wait, sub->TimeToNextChange(now));
    }
    return wait;
}

bool SplashScript::KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    for (size_t i = 0; i < _subScripts.size(); ++i) {
        // The answers are ignored: each sub-script gets the key even if an earlier one used it,
        // and the caller is always told false.
        _subScripts[i]->KeyDown(key, mod, character, alphanumeric);
    }
    Script::KeyDown(key, mod, character, alphanumeric);
    return false;
}

bool SplashScript::KeyUp(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    for (size_t i = 0; i < _subScripts.size(); ++i) {
        _subScripts[i]->KeyUp(key, mod, character, alphanumeric);
    }
    Script::KeyUp(key, mod, character, alphanumeric);
    return false;
}

void SplashScript::AdjustPauseTime(unsigned ms)
{
    for (size_t i = 0; i < _subScripts.size(); ++i) {
        // Sub-scripts time their own changes, so each has to be told of the pause.
        _subScripts[i]->AdjustPauseTime(ms);
    }
    Script::AdjustPauseTime(ms);
}

// From here on the list owns the script and will delete it. Duplicates are not filtered: a script
// attached twice runs twice a frame.
void SplashScript::AttachSubScript(Script* script)
{
    if (script) {
        _subScripts.push_back(script);
    }
}

void SplashScript::DestroySubScript(Script* script)
{
    auto it = std::find(_subScripts.begin(), _subScripts.end(), script);
    // A script that is not in the list is not deleted, so a second call with the same pointer does
    // nothing.
    if (it == _subScripts.end()) {
        return;
    }
    _subScripts.erase(it);
    // Attached twice, it stays listed once more; it must not run once deleted.
    _subScripts.erase(std::remove(_subScripts.begin(), _subScripts.end(), script), _subScripts.end());
    // Deleted only after it has left the list, so nothing its destructor calls can find it there.
    delete script;
}

void SplashScript::DestroySubScripts()
{
    // Takes the front entry afresh each time instead of iterating, because a script's destructor
    // may itself change the list.
    while (!_subScripts.empty()) {
        DestroySubScript(_subScripts.front());
    }
}

// Hands the script back to the caller, who must delete it from now on. Only the first entry goes,
// so one attached twice stays listed.
void SplashScript::DetachSubScript(Script* script)
{
    auto it = std::find(_subScripts.begin(), _subScripts.end(), script);
    if (it != _subScripts.end()) {
        _subScripts.erase(it);
    }
}

void SplashScript::DetachSubScripts()
{
    // Nothing is deleted: whoever calls this must hold the scripts by other means.
    _subScripts.clear();
}

// ---------------------------------------------------------------------------
// screen services

void SplashScript::SetFullScreen(bool on)
{
    if (AnimationManager* manager = ManagerOf(_framework)) {
        manager->SetScreenMode(on);
    }
}

Cast* SplashScript::GetCast()
{
    AnimationManager* manager = ManagerOf(_framework);
    return manager ? manager->GetCast() : nullptr;
}

void SplashScript::ShowLoadingImage()
{
    ConfigFile* cfg = Resources::GetCfg(kLoadingCfg);
    // The flag keeps the polls, one every 100 ms, from restarting the animation.
    if (!cfg || _loadingShown) {
        return;
    }
    Cast* current = GetCast();
    if (current == &_menuCast) {
        _menuLoading = StartLoadingMember(_menuLoading, cfg, &_menuCast);
    } else if (current) {
        _gameLoading = StartLoadingMember(_gameLoading, cfg, current);
    } else {
        // With no cast the flag stays false, so the next poll tries again.
        return;
    }
    _loadingShown = true;
}

// Creates the member on the first call and reuses it afterwards, putting it back into the cast if
// it has left. The downcast relies on the member having been made here, as one of the two image
// classes.
CastMember* SplashScript::StartLoadingMember(CastMember* member, ConfigFile* cfg, Cast* cast)
{
    auto* image = static_cast<CastMemberImage*>(member);
    if (!image) {
        // Without an image file the loading image is a text ("Loading...")
        // or a named sheet, which the text image member shows too.
        const wstring16 file = cfg->Value(u"Init", u"ImageFile", u"");
        if (file.empty()) {
            image = new CastMemberTextImage(u"", cfg, nullptr, nullptr);
        } else {
            image = new CastMemberImage(u"", cfg, nullptr, nullptr);
        }
    }
    if (!cast->Contains(image)) {
        image->SetCast(cast);
    }
    image->StartAnimation(0, false);
    return image;
}

void SplashScript::EndLoadingImage()
{
    if (GetCast() == &_menuCast && _menuLoading && _menuCast.Contains(_menuLoading)) {
        // This 100 is a state of the loading member, not this script's kGame, which has the same
        // number.
        _menuLoading->ChangeState(kLoadingEndState);
    } else if (_gameCast && _gameLoading && _gameCast->Contains(_gameLoading)) {
        _gameLoading->ChangeState(kLoadingEndState);
    }
    _loadingShown = false;
}

Tracker* SplashScript::GetTracker()
{
    // Checked on each call: with the setting off the answer is null even if a tracker was made
    // earlier, and that one is kept until the destructor.
    if (!_settings || !_settings->GetBetaTracker()) {
        return nullptr;
    }
    if (!_tracker && _framework) {
        _tracker = new Tracker(_framework);
    }
    return _tracker;
}

void SplashScript::ShowURL(wstring16 url)
{
    // Comes before the address is tried, so a refused address leaves full screen too.
    SetFullScreen(false);
    const std::string address = Debug::WS2S(StringUtils::Trim(url));
    if (!UrlOpener::Open(address)) {
        DebugVar2(-1, u"Link not opened (only http and https addresses are): %ls", S2WS(address).c_str());
    }
}

// The living screen around the boards and the tree: the music scheduler
// that alternates the tree music, the generation's music and its ambience
// with long fades; the dimming of a waiting screen and its brightening; the
// generation's ambient animations that react to the board's events; the
// random background effect for an idle player; and the tree's automatic
// scrolls at the screen's great moments.
#include <algorithm>

#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/GameTime.h"
#include "core/Music.h"
#include "core/RandomNumbers.h"
#include "core/Sound.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeSlider.h"
#include "flow/AmbientAnimationImage.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"
#include "stage/Resources.h"

namespace {

// The scheduler's fades and waits.
constexpr int kMusicFadeMs = 15000;
constexpr int kMissingTrackWaitMs = 120000;
constexpr int kNothingWaitMs = 210000;
constexpr int kPlayWaitLowMs = 120000;
constexpr int kPlayWaitHighMs = 210000;
constexpr int kAmbienceWaitLowMs = 220000;
constexpr int kAmbienceWaitHighMs = 280000;
constexpr int kLatestStartSecond = 60;

// The screen's dimming.
constexpr int kLongestDimMs = 2500;
constexpr int kLongestEffectWaitMs = 3600000;   // the background effect's waits
constexpr int kMostAmbientAnimations = 32;
constexpr int kDimmestAlpha = 92;
constexpr int kMenuDimAlpha = 92;
constexpr unsigned kBrightenMs = 300;
constexpr unsigned kBrightenBoardMs = 2000;

// The ambience.
constexpr int kAmbientStateStep = 100;
constexpr int kEffectSetsBackground = 300;
constexpr int kEffectEnded = 310;
constexpr int kScrollCursor = 3;
constexpr int kShortestEventScrollMs = 6000;
constexpr int kLongestScrollMs = FamilyTreeHost::kLongestAutoScrollMs;

int ScrollTime(ConfigFile* settings, const char16* key, int def)
{
    return settings ? settings->ValueInRange(u"generationStrip", key, def, 0, kLongestScrollMs) : def;
}

}  // namespace

// ---------------------------------------------------------------------------
// the music scheduler

bool GameScript::StartMusic(Music* music, int fadeInMs, double position)
{
    return Music::FadeIn(music, fadeInMs, -1, position);
}

void GameScript::FadeOutMusic(int ms)
{
    Music::FadeOut(ms);
}

void GameScript::SetMusicVolume(int volume)
{
    Music::SetVolume(volume);
}

void GameScript::ResetMusicState()
{
    _musicPlaying = kMusicNone;
    _musicNext = kMusicNone;
    _musicNextChange = 0;
    _musicFadedOut = false;
    _musicChangeRequested = false;
}

void GameScript::ControlMusic(int kind, int fadeInMs, int fadeOutMs, float volume)
{
    AnimationManager* manager = _game ? _game->GetAnimationManager() : nullptr;
    switch (kind) {
    case kMusicNone:
        _musicPlaying = kMusicNone;
        _musicNext = kMusicNone;
        FadeOutMusic(fadeOutMs);
        return;
    case kMusicTree:
        if (_musicPlaying == kMusicTree) {
            return;
        }
        [[fallthrough]];
    case kMusicGeneration:
    case kMusicAmbience:
    case kMusicBumper:
        _musicPlaying = kind;
        _musicNext = kind;
        _musicChangeRequested = true;
        _musicVolume = volume;
        _musicFadeIn = fadeInMs;
        _musicNextChange = manager ? manager->GetCurTime() : 0;
        return;
    default:
        return;
    }
}

void GameScript::UpdateMusic()
{
    AnimationManager* manager = _game ? _game->GetAnimationManager() : nullptr;
    if (!manager) {
        return;
    }
    const unsigned now = manager->GetCurTime();
    if (now < _musicNextChange) {
        return;
    }
    if (!_musicFadedOut && !_musicChangeRequested) {
        // A next track waits: what plays fades out first. The wait applies
        // whether or not a track plays, so that a missing track (nothing
        // plays) does not hold the scheduler for ever.
        if (_musicNext != kMusicNone) {
            if (_musicPlaying != kMusicNone) {
                FadeOutMusic(kMusicFadeMs);
                _musicPlaying = kMusicNone;
            }
            _musicFadedOut = true;
            _musicNextChange = now + kMusicFadeMs;
        }
        return;
    }
    _musicFadedOut = false;
    _musicChangeRequested = false;
    const int base = _settings ? _settings->GetMusicVolume() : 64;
    SetMusicVolume(int(double(base) * _musicVolume));

    Music* track = nullptr;
    double position = 0;
    int wait = kNothingWaitMs;
    int next = kMusicNone;
    int missingWait = kMissingTrackWaitMs;
    const int type = _musicNext;
    switch (type) {
    case kMusicTree:
        track = _treeMusic;
        position = RandomNumbers::RandInt(1, kLatestStartSecond);
        wait = RandomNumbers::RandInt(kPlayWaitLowMs, kPlayWaitHighMs);
        break;
    case kMusicGeneration:
        track = _generationMusic;
        position = RandomNumbers::RandInt(1, kLatestStartSecond);
        wait = RandomNumbers::RandInt(kPlayWaitLowMs, kPlayWaitHighMs);
        next = kMusicAmbience;
        break;
    case kMusicAmbience:
        track = _ambienceMusic;
        wait = RandomNumbers::RandInt(kAmbienceWaitLowMs, kAmbienceWaitHighMs);
        next = kMusicGeneration;
        missingWait = 0;
        break;
    case kMusicBumper:
        track = _bumperMusic;
        wait = RandomNumbers::RandInt(kPlayWaitLowMs, kPlayWaitHighMs);
        if (track) {
            Sound::Play(u"AU_STORY_DIALOG_OPEN", nullptr, -1, 1);
        }
        break;
    default:
        _musicPlaying = kMusicNone;
        break;
    }
    if (type >= kMusicTree && type <= kMusicBumper) {
        if (track) {
            if (!StartMusic(track, _musicFadeIn, position)) {
                DebugVar2(1, u"Music of type %d did not start", type);
            }
            _musicPlaying = type;
            _musicFadeIn = kMusicFadeMs;
        } else {
            _musicPlaying = kMusicNone;
            wait = missingWait;
        }
    }
    _musicNextChange = now + unsigned(wait);
    _musicNext = next;
}

// ---------------------------------------------------------------------------
// dimming

void GameScript::DimScreenByTime(int ms)
{
    AnimationManager* manager = _game ? _game->GetAnimationManager() : nullptr;
    if (!manager || ms > kLongestDimMs) {
        return;
    }
    int alpha = std::max(kDimmestAlpha, 255 - ms * 100 / 800);
    if (_menuOpen) {
        manager->CancelFades();
        alpha = kMenuDimAlpha;
    }
    manager->SetMasterAlpha(alpha);
}

void GameScript::RestoreScreenBrightness(int)
{
    if (!_menuOpen) {
        return;
    }
    _menuOpen = false;
    AnimationManager* manager = _game ? _game->GetAnimationManager() : nullptr;
    if (!manager) {
        return;
    }
    if (GetState() == kBoardImagesLoading) {
        // The board's screen waits for this fade to go on.
        manager->FadeIn(kBrightenBoardMs, this, true);
        return;
    }
    // The menu's own darkening may still run when it is closed at once: it
    // gives way, or the screen would stay dark.
    if (manager->FadingOut() && manager->GetFadeTargetAlpha() == kMenuDimAlpha) {
        manager->CancelFades();
    }
    if (!manager->FadingIn() && !manager->FadingOut()) {
        manager->FadeTo(255, kBrightenMs, nullptr, false);
    }
}

// ---------------------------------------------------------------------------
// the ambient animations and the random background effect

void GameScript::CreateAmbientAnimations()
{
    DeleteAmbientAnimations();
    Cast* cast = MainMenuScript::GetGameCast();
    const wstring16 name = _familyTree ? _familyTree->GetGenerationAmbientAnimation() : wstring16();
    ConfigFile* cfg = name.empty() ? nullptr : Resources::GetCfg(name);
    if (!cast || !cfg) {
        if (!name.empty()) {
            DebugVar2(0, u"The ambient animation %ls is not registered", name.c_str());
        }
        return;
    }
    // A few at most: each is a member of its own, made here in one frame.
    const int count = cfg->ValueInRange(u"Defines", u"ANIM_COUNT", 0, 0, kMostAmbientAnimations);
    for (int k = 1; k <= count; ++k) {
        auto* animation = new AmbientAnimationImage(cfg, kAmbientStateStep * k);
        animation->SetCast(cast);
        animation->Init();
        // The screen deletes its ambient animations itself.
        animation->SetAnimDeleteOnDone(false);
        _ambientAnimations.push_back(animation);
    }
}

void GameScript::DeleteAmbientAnimations()
{
    for (AmbientAnimationImage* animation : _ambientAnimations) {
        Cast::SafeDelete(animation->GetCast(), animation);
    }
    _ambientAnimations.clear();
}

void GameScript::SendAmbientEvent(int event)
{
    for (AmbientAnimationImage* animation : _ambientAnimations) {
        animation->OnEvent(event);
    }
}

void GameScript::CreateAmbientEffect()
{
    Cast* cast = MainMenuScript::GetGameCast();
    const wstring16 name = _familyTree ? _familyTree->GetGenerationAmbientBackgroundAnimation() : wstring16();
    ConfigFile* cfg = name.empty() ? nullptr : Resources::GetCfg(name);
    if (!cast || !cfg) {
        if (!name.empty()) {
            DebugVar2(0, u"The ambient background animation %ls is not registered", name.c_str());
        }
        return;
    }
    UpdateRandomEffects(cfg);
    DebugVar2(1, u"The background effect %ls comes after %d ms without a move, %d ms apart", name.c_str(),
              _effectIdleTime, _effectInterval);
    _ambientEffect = new CastMemberImage(u"", cfg, this, nullptr);
    _ambientEffect->SetName(u"AmbientEffect");
    _ambientEffect->SetCast(cast);
    // Nothing shows until the effect first plays.
    _ambientEffect->Hide();
}

void GameScript::UpdateRandomEffects(ConfigFile* cfg)
{
    _ambientEffectConfig = cfg;
    if (cfg) {
        // Times of an hour at most, so the sums below never overflow.
        _effectIntervalLow = cfg->ValueInRange(u"Defines", u"RANDOM_EFFECT_INTERVAL_LOW", 15000, 0, kLongestEffectWaitMs);
        _effectIntervalHigh =
            cfg->ValueInRange(u"Defines", u"RANDOM_EFFECT_INTERVAL_HIGH", 40000, 0, kLongestEffectWaitMs);
        const int low = std::min(_effectIntervalLow, _effectIntervalHigh);
        const int high = std::max(_effectIntervalLow, _effectIntervalHigh);
        _effectInterval = low + int(double(RandomNumbers::RandInt(0, 32767)) * (high - low + 1) / 32768);
        _effectIdleTime = cfg->ValueInRange(u"Defines", u"START_EFFECT_AFTER_USER_IDLE", 10000, 0, kLongestEffectWaitMs);
        _effectLastTime = 0;
        _effectRunning = false;
    }
    if (_ambientEffect) {
        Cast::SafeDelete(_ambientEffect->GetCast(), _ambientEffect);
        _ambientEffect = nullptr;
    }
}

void GameScript::TriggerRandomEffect(unsigned now)
{
    if (!_ambientEffect || !_ambientEffectConfig || _effectRunning) {
        return;
    }
    const std::vector<OrbelBoard*> inPlay = BoardsInPlay();
    if (inPlay.empty() || !inPlay.front()->IsInPlay()) {
        return;
    }
    if (_effectLastTime == 0) {
        _effectLastTime = now;
        return;
    }
    // The player's last move on the board: the swap, or the end of the
    // turn it started, both on the game clock (which stands still while
    // the game waits), not on the screen's.
    const OrbelBoard* board = inPlay.front();
    const unsigned lastInput = std::max(board->GetSwapTime(), board->GetTurnEndTime());
    GameTime* clock = GetGameTime();
    const unsigned gameNow = clock ? unsigned(clock->Time()) : now;
    const unsigned idle = gameNow > lastInput ? gameNow - lastInput : 0;
    if (idle < unsigned(_effectIdleTime) || now - _effectLastTime < unsigned(_effectInterval)) {
        return;
    }
    DebugVar2(1, u"The background effect starts after %u ms without a move", idle);
    _effectInterval = RandomNumbers::RandInt(_effectIntervalLow, _effectIntervalHigh);
    _effectLastTime = now;
    _effectRunning = true;
    _ambientEffect->StartNewAnimation(_ambientEffectConfig, this, 0);
}

bool GameScript::AmbientEffectCuePoint(CastMember* member, int point)
{
    if (!member || member != _ambientEffect) {
        return false;
    }
    if (point == kEffectSetsBackground && _ambientEffectConfig) {
        const wstring16 background(_ambientEffectConfig->Value(u"Defines", u"BACKGROUND_IMAGE", u""));
        Cast* cast = MainMenuScript::GetGameCast();
        if (cast && !background.empty()) {
            cast->SetBackground(background);
        }
        return true;
    }
    if (point == kEffectEnded) {
        _effectRunning = false;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// the tree's automatic scrolls

void GameScript::ScrollTreeForEvent()
{
    SetCursorMode(kScrollCursor);
    ControlMusic(kMusicNone, 0, 1000, 1.0f);
    if (!_familyTree) {
        return;
    }
    ConfigFile* settings = _familyTree->GetConfig();
    const int pace = ScrollTime(settings, u"eventScrollTime", 9000);
    FamilyTreeSlider* slider = _familyTree->GetSlider();
    const float percent = slider ? slider->GetPercent() : 100.0f - _familyTree->GetScrollPercent();
    const int ms = std::max(kShortestEventScrollMs, int(float(pace) * percent / 100.0f));
    _familyTree->AllowInput(false);
    if (_menuButton) {
        _menuButton->Show();
    }
    UseFlippedCursor(false);
    _eventScrolling = true;
    _familyTree->AutoScrollToGeneration(0, _familyTree, ms);
    AwaitTreeScroll();
}

void GameScript::AutoScrollGenerationStrip()
{
    SetCursorMode(kScrollCursor);
    if (!_familyTree) {
        AutoScrollEnded();
        return;
    }
    _familyTree->AllowInput(false);
    _familyTree->AllowGenerationButtonsInput(false);
    ConfigFile* settings = _familyTree->GetConfig();
    const int ms = ScrollTime(settings, u"timeAutoScroll", 15000);
    // The tree hears the end of its own scroll and hands it back here.
    _familyTree->AutoScrollToGeneration(12, _familyTree, ms);
    AwaitTreeScroll();
}

void GameScript::ScrollTreeAfterAnnouncement()
{
    if (!_bigTextShowing || !_familyTree) {
        return;
    }
    _familyTree->AllowInput(false);
    _familyTree->AllowGenerationButtonsInput(false);
    ConfigFile* settings = _familyTree->GetConfig();
    const int ms = ScrollTime(settings, u"eventScrollTime", 9000);
    _familyTree->AutoScrollToGeneration(12, _familyTree, ms);
    AwaitTreeScroll();
}

void GameScript::AwaitTreeScroll()
{
    // The tree takes no input while it scrolls by itself: a scroll whose
    // end never came is stopped where it is.
    AwaitCue(u"the end of the tree's scroll", [this] {
        if (_familyTree) {
            _familyTree->StopAutoScroll();
        }
        AutoScrollEnded();
    }, kLongestTreeScrollWaitMs);
}

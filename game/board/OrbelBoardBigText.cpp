// The big texts of a play: ready, go, board complete, times up, no more
// moves, no more swaps and new high score. Each is one image member, made
// at its first showing and kept, centred over the screen (on the game
// cast) or over the board, and bounced by the animation configuration
// "CFG_BIGTEXT_BOUNCE", whose cue points move the play script on. Before
// the ready and complete texts the board hands that configuration the name
// of their sound, in memory only.

#include "board/BigTextShadow.h"
#include "board/BonusImage.h"
#include "board/OrbelGame.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "core/ConfigFile.h"
#include "core/TextFormat.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/Resources.h"

const char16* const OrbelBoard::kBigTextBounce = u"CFG_BIGTEXT_BOUNCE";
const char16* const OrbelBoard::kItemDust = u"CFG_DUST";
const char16* const OrbelBoard::kSpaceAnimations = u"CFG_SPACEANIMATIONS";

namespace {

constexpr int kFirstKind = 2;
constexpr int kLastKind = 8;

const char16* ImageOf(int kind)
{
    switch (kind) {
    case 2: return u"img_bigtext_complete";
    case 3: return u"img_bigtext_go";
    case 4: return u"img_bigtext_nomoremoves";
    case 5: return u"img_bigtext_nomoreswaps";
    case 7: return u"img_bigtext_timesup";
    case 8: return u"img_bigtext_newhighscore";
    default: return u"img_bigtext_ready";
    }
}

// The Ready text and its sound: the board's mode's own for the limited
// orbels and the swaps boards.
struct ReadyText {
    const char16* image;
    const char16* sound;
};

ReadyText ReadyTextOf(const wstring16& boardType)
{
    if (boardType == u"boardtype_limitedorbels") return {u"img_bigtext_limitedorbelsmode", u"AU_READYLIMITED"};
    if (boardType == u"boardtype_swaps") return {u"img_bigtext_swapsmode", u"AU_READYSWAPS"};
    return {ImageOf(6), u"AU_READY"};
}

// The sound of the win, one for each backing set.
wstring16 WinSound(int backingSet)
{
    return TextFormat::Format(u"AU_WIN%d", backingSet);
}

}  // namespace

CastMemberImage* OrbelBoard::GetBigText(int kind) const
{
    return kind >= kFirstKind && kind <= kLastKind ? _bigTexts[kind] : nullptr;
}

void OrbelBoard::RemoveBigText(int kind)
{
    CastMemberImage* text = GetBigText(kind);
    if (!text) return;
    _bigTexts[kind] = nullptr;
    text->Hide();
    text->CancelAllCues();
    Cast::SafeDelete(text->GetCast(), text);
}

void OrbelBoard::AskEndingResources()
{
    if (_headless) return;
    // The first gold space's flash comes with the first runs: the picture
    // its animation names.
    wstring16 flash;
    if (Resources::IsCreated(RESOURCE_CONFIGS, kSpaceAnimations))
        if (ConfigFile* animations = Resources::GetCfg(kSpaceAnimations))
            flash = wstring16(animations->Value(u"Init", u"Image", u""));
    _endingAhead.Ask(RESOURCE_IMAGES,
                     {ImageOf(static_cast<int>(BigText::Complete)), GetDefinitionValue(u"bonusBigTextBonusImg"),
                      GetDefinitionValue(u"bonusBigTextNumsImg"), _game ? _game->GetGoldSpaceImage2Name() : wstring16(),
                      flash});
    _endingAhead.Ask(RESOURCE_SOUNDS, {kLastGoldSound, WinSound(_backingSet), BonusImage::kSummarySound});
}

void OrbelBoard::AskStartResources()
{
    if (_headless) return;
    const ReadyText ready = ReadyTextOf(_boardType);
    _startAhead.Ask(RESOURCE_CONFIGS, {kBigTextBounce, kItemDust, kSpaceAnimations});
    _startAhead.Ask(RESOURCE_IMAGES, {ready.image, ImageOf(static_cast<int>(BigText::Go))});
    _startAhead.Ask(RESOURCE_SOUNDS, {ready.sound});
}

void OrbelBoard::ShowBigText(int kind)
{
    if (kind < kFirstKind || kind > kLastKind) return;
    Cast* cast = _useBigTextOnGameCast ? GetGameCast() : _memberCast;
    const int areaW = _useBigTextOnGameCast ? 800 : GetW();
    const int areaH = _useBigTextOnGameCast ? 600 : GetH();
    // A damaged animation is skipped as a missing one: its cue points could
    // never come.
    ConfigFile* bounce = Resources::GetCfg(kBigTextBounce);
    if (bounce && !bounce->IsWhole()) bounce = nullptr;
    wstring16 image = ImageOf(kind);
    wstring16 sound;
    switch (kind) {
    case 2: sound = WinSound(_backingSet); break;
    case 3:
        if (_owner) _owner->SaveBoardSeed(this);
        break;
    case 6: {
        const ReadyText ready = ReadyTextOf(_boardType);
        sound = ready.sound;
        image = ready.image;
        break;
    }
    case 7: _timesUpShown = true; break;
    default: break;
    }
    if (!bounce) {
        DebugVar2(-1,
                  u"Board %ls: the big texts' animation CFG_BIGTEXT_BOUNCE is not registered or damaged; text %d "
                  u"skipped",
                  _boardName.c_str(), kind);
    } else if (!sound.empty()) {
        // A run-time value: it must never reach the shipped file.
        bounce->AllowFlushes(false);
        bounce->Write(u"Defines", u"SOUND_VALUE", sound);
    }
    CastMemberImage*& text = _bigTexts[kind];
    if (!text && cast && bounce && !_headless) {
        text = new CastMemberImage(cast, image, 0, 0, 4, false);
        if (text->GetW() <= 0 || text->GetH() <= 0) {
            DebugVar2(-1, u"Board %ls: big text picture %ls not found", _boardName.c_str(), image.c_str());
            Cast::SafeDelete(cast, text);
            text = nullptr;
        }
    }
    if (!text) {
        // The text cannot run: the play goes on as its cue point would
        // have moved it.
        if (_script) _script->CuePoint(nullptr, 0, kind);
        return;
    }
    const int x = areaW / 2 - text->GetW() / 2;
    const int y = areaH / 2 - text->GetH() / 2;
    text->UseSmoothing(true);
    text->UseTransparency(true);
    text->SetDropShadow(BigTextShadow::kDistance, BigTextShadow::kDistance, Color(0, 0, 0, 255), BigTextShadow::kAlpha);
    text->Move(x, y, true);
    text->FadeStop();
    text->Hide();
    text->SetPriority(7, false);
    text->SetPriority(7, false);
    text->ContinueAnimation(bounce, _script, kind, 1);
    // The text's cue point moves the play on; should it never come, the
    // play goes on as it would have.
    if (OrbelBoardScript* script = _script) {
        script->AwaitCue(u"the big text " + image, [script, kind] { script->CuePoint(nullptr, 0, kind); },
                         Script::kTransitionCueWaitMs);
    }
    // Written out at once: tools that play a board as a player does wait
    // for the turning points of its play.
    // Where it comes to rest on the screen.
    const int screenX = x + (_useBigTextOnGameCast ? 0 : GetX());
    const int screenY = y + (_useBigTextOnGameCast ? 0 : GetY());
    DebugVar2(0, u"Board %ls shows the big text %ls at %d, %d (%d x %d)", _boardName.c_str(), image.c_str(), screenX,
              screenY, text->GetW(), text->GetH());
    Debug::DebugFlush();
}

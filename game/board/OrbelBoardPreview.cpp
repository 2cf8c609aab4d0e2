// The preview form of a board: the small board the family tree shows on a
// zoomed member's card. It takes no play input; it has its titles and score
// texts (in its own cast, hidden until a viewing animation shows them), up
// to three buttons, a drop shadow or a highlight frame, a hover, a lock for
// a board that may not be played yet and two check marks. The check marks,
// the lock and the highlight stand in the cast that holds the board and
// follow it as it moves and scales.

#include "board/CastMemberCheckmark.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardScript.h"
#include "core/ButtonListener.h"
#include "core/TextFormat.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Resources.h"

namespace {

const char16* const kViewingAnimation = u"CFG_PREVIEWVIEWING";
const char16* const kHighlightAnimation = u"CFG_HIGHLIGHT_PREVIEW";
constexpr int kViewingOnState = 10;
constexpr int kViewingOffState = 20;
constexpr int kHoverOnState = 0;
constexpr int kHoverOffState = 10;
constexpr int kTextPriority = 15;
constexpr int kCheckMarkPriority = 10;
constexpr int kHighlightPriority = 108;
constexpr int kHighlightFadeMs = 500;
// The new check mark slides this far left to be drawn, and back to go.
constexpr int kCheckMarkSlide = 30;
constexpr unsigned kCheckMarkDrawMs = 600;
constexpr unsigned kCheckMarkTakeMs = 200;
constexpr int kRestingShadowAlpha = 128;
const Color kShadowColour(0, 0, 0, 255);

// A member of the board's screen leaves its cast (or is deleted when it is
// in none); the pointer is cleared.
template <class Member>
void Dispose(Member*& member)
{
    if (!member) return;
    if (Cast* cast = member->GetCast())
        Cast::SafeDelete(cast, member);
    else
        delete member;
    member = nullptr;
}

void Continue(CastMemberImage* member, ConfigFile* cfg, int state)
{
    if (member && cfg) member->ContinueAnimation(cfg, nullptr, state, 1);
}

}  // namespace

std::vector<wstring16> OrbelBoard::PreviewAnimationNames() { return {kViewingAnimation, kHighlightAnimation}; }

// --- scores and titles ------------------------------------------------------------------------

wstring16 OrbelBoard::ScoreText(const wstring16& label, int score, const wstring16& separator)
{
    if (score <= 0) return wstring16();
    wstring16 text;
    if (score < 1000)
        text = TextFormat::Format(u"%ls%d", label.c_str(), score);
    else if (score < 1000000)
        text = TextFormat::Format(u"%ls%d%ls%03d", label.c_str(), score / 1000, separator.c_str(), score % 1000);
    else
        text = TextFormat::Format(u"%ls%d%ls%03d%ls%03d", label.c_str(), score / 1000000, separator.c_str(),
                                  (score / 1000) % 1000, separator.c_str(), score % 1000);
    // The score texts are short; a label that would make one long is cut.
    return text.substr(0, 64);
}

wstring16 OrbelBoard::GetHighScoreText() const
{
    return ScoreText(Resources::GetString(u"HighScore"), _highScore, Resources::GetString(u"PreviewScoreComma"));
}

wstring16 OrbelBoard::GetYourBestText() const
{
    return ScoreText(Resources::GetString(u"YourBest"), _yourBest, Resources::GetString(u"PreviewScoreComma"));
}

wstring16 OrbelBoard::GetHighScoreByText() const
{
    if (_highScore < 1) return wstring16();
    return Resources::GetString(u"HighScoreBy") + _highScoreHolder;
}

void OrbelBoard::SetHighScore(int score, const wstring16& holder)
{
    _highScore = score;
    _highScoreHolder = holder;
}

void OrbelBoard::SetSpecialReveal(int flag, const Pt& position, const Pt& center, const Pt& pieceOffset)
{
    _specialRevealFlag = flag;
    _specialRevealPosition = position;
    _specialRevealCenter = center;
    _puzzlePieceOffset = pieceOffset;
}

// --- preview mode -------------------------------------------------------------------------------

CastMemberButton* OrbelBoard::GetPreviewButton(int id) const
{
    switch (id) {
    case kPreviewCloseButtonId: return _previewCloseButton;
    case kPreviewPlayButtonId: return _previewPlayButton;
    case kPreviewViewButtonId: return _previewViewButton;
    default: return nullptr;
    }
}

CastMemberTextImage* OrbelBoard::GetPreviewText(int index) const
{
    CastMemberTextImage* const texts[] = {_previewName1Text, _previewName2Text, _previewHighScoreText,
                                          _previewHighScoreByText, _previewYourBestText};
    return index >= 0 && index < 5 ? texts[index] : nullptr;
}

void OrbelBoard::SetPreviewMode(ButtonListener* listener, bool on)
{
    _previewMode = on;
    if (!on) {
        HidePreviewControls();
        SetDropShadow(0, 0, kShadowColour, kRestingShadowAlpha);
        ShowHighlightEffect(false);
        return;
    }
    Cast* nested = _memberCast;
    if (!nested) return;
    struct ButtonSlot {
        CastMemberButton*& button;
        const char16* image;
        const char16* position;
        int id;
        int priority;
    };
    ButtonSlot buttons[] = {
        {_previewCloseButton, u"previewCloseButtonImg", u"previewCloseButtonPos", kPreviewCloseButtonId, 12},
        {_previewPlayButton, u"previewPlayButtonImg", u"previewPlayButtonPos", kPreviewPlayButtonId, 11},
        {_previewViewButton, u"previewViewButtonImg", u"previewViewButtonPos", kPreviewViewButtonId, 12},
    };
    for (ButtonSlot& slot : buttons) {
        const wstring16 image = GetDefinitionValue(slot.image);
        if (!slot.button && !image.empty()) {
            const Pt at = GetDefinitionPoint(slot.position);
            slot.button = new CastMemberButton(nested, image, slot.id, at.x, at.y, slot.priority);
        }
        if (slot.button) slot.button->SetButtonListener(listener);
    }
    // The texts are made once; a score that arrives later makes its text
    // the next time preview mode is switched on.
    auto makeText = [&](CastMemberTextImage*& text, const wstring16& value, const char16* font, const char16* colour) {
        if (text) return;
        Font* f = Resources::GetFont(GetDefinitionValue(font));
        if (!f) {
            DebugVar2(-1, u"Board %ls: the preview font %ls (%ls) is not registered", _boardName.c_str(), font,
                      GetDefinitionValue(font).c_str());
            return;
        }
        text = new CastMemberTextImage(nested, value, f, GetDefinitionColor(colour), 0, 0, kTextPriority, 0, 0);
    };
    makeText(_previewName1Text, _name1, u"previewTextBoardName1Font", u"previewTextBoardName1Color");
    makeText(_previewName2Text, _name2, u"previewTextBoardName2Font", u"previewTextBoardName2Color");
    if (_highScore > 0) {
        makeText(_previewHighScoreText, GetHighScoreText(), u"previewTextBoardHighFont", u"previewTextBoardHighColor");
        makeText(_previewHighScoreByText, GetHighScoreByText(), u"previewTextBoardHighByFont",
                 u"previewTextBoardHighByColor");
    }
    if (_yourBest > 0)
        makeText(_previewYourBestText, GetYourBestText(), u"previewTextBoardYourBestFont",
                 u"previewTextBoardYourBestColor");
    HidePreviewControls();
    const int dx = int(GetDefinitionNumber(u"previewDropShadowX"));
    const int dy = int(GetDefinitionNumber(u"previewDropShadowY"));
    SetDropShadow(dx, dy, kShadowColour, int(GetDefinitionNumber(u"previewDropShadowAlpha")));
    if (dx == 0 && dy == 0) ShowHighlightEffect(true);
}

void OrbelBoard::HidePreviewControls()
{
    _previewViewing = false;
    for (CastMemberButton* button : {_previewCloseButton, _previewPlayButton, _previewViewButton}) {
        if (!button) continue;
        button->Hide();
        button->SetAlpha(0);
    }
    for (int i = 0; i < 5; ++i) {
        if (CastMemberTextImage* text = GetPreviewText(i)) {
            text->Hide();
            text->SetAlpha(0);
        }
    }
    if (AnimationManager* nested = GetSecondaryAnim()) nested->RepaintAll();
}

void OrbelBoard::SetPreviewViewing(bool on)
{
    _previewViewing = on;
    ConfigFile* viewing = Resources::GetCfg(kViewingAnimation);
    if (!viewing) return;
    const int state = on ? kViewingOnState : kViewingOffState;
    for (CastMemberButton* button : {_previewCloseButton, _previewPlayButton}) {
        if (!button) continue;
        button->AllowInput(!on);
        Continue(button, viewing, state);
    }
    for (int i = 0; i < 5; ++i) Continue(GetPreviewText(i), viewing, state);
}

// --- hover and highlight ---------------------------------------------------------------------

void OrbelBoard::OnMouseOver(int /*x*/, int /*y*/, bool over)
{
    ConfigFile* hover = Resources::GetCfg(kHighlightAnimation);
    if (_previewMode && over && AllowInput() && !IsLocked()) {
        if (!GetCast()) return;
        if (!_highlightEffect) {
            ShowHighlightEffect(true);
            if (!_highlightEffect) return;
        }
        PlayBoardSound(u"AU_PREVIEW_BOARD_MOUSE_OVER");
        Continue(_highlightEffect, hover, kHoverOnState);
        // The preview dips a little under the pointer; its script runs it.
        if (_script) {
            // A dip cut short by the tree's own scaling never reported its end.
            if (_hoverBumped && !IsScaling()) _hoverPending = _hoverBumped = false;
            if (!_hoverPending) {
                _hoverPending = true;
                _script->Cue(this, 4, 0);
            }
        }
    } else if (_highlightEffect) {
        Continue(_highlightEffect, hover, kHoverOffState);
    }
}

void OrbelBoard::ShowHighlightEffect(bool on)
{
    if (!_highlightEffect) {
        Cast* cast = GetCast();
        if (!on || !cast) return;
        const wstring16 image = GetDefinitionValue(u"highlightImg");
        if (!Resources::GetImageResource(image)) {
            DebugVar2(-1, u"Board %ls: the highlight image %ls is not registered", _boardName.c_str(), image.c_str());
            return;
        }
        _highlightEffect = new CastMemberImage(cast, image, GetScaledX(), GetScaledY(), kHighlightPriority, false);
        _highlightEffect->SetName(u"OrbelBoards's HighlightEffect");
        _highlightEffect->SetScale(float(GetDefinitionNumber(u"highlightScaleX")),
                                   float(GetDefinitionNumber(u"highlightScaleY")));
        _highlightEffect->AllowMouseMoves(false);
        _highlightEffect->AllowClicks(false);
    }
    PlaceHighlightEffect();
    if (on) {
        _highlightEffect->SetFrame(0, 0);
        _highlightEffect->FadeShow(255, kHighlightFadeMs, nullptr);
    } else {
        _highlightEffect->FadeHide(kHighlightFadeMs, nullptr);
    }
}

void OrbelBoard::PlaceHighlightEffect()
{
    if (!_highlightEffect) return;
    const Pt at = GetDefinitionPoint(u"highlightPos");
    const int x = GetScaledX() + at.x + int(GetDefinitionNumber(u"highlightOffsetX")) -
                  (_highlightEffect->GetW() - GetScaledWidth()) / 2;
    const int y = GetScaledY() + at.y + int(GetDefinitionNumber(u"highlightOffsetY")) -
                  (_highlightEffect->GetH() - GetScaledHeight()) / 2;
    _highlightEffect->Move(x, y, false);
}

// --- check marks and lock ------------------------------------------------------------------------

void OrbelBoard::ShowCheckMark()
{
    const wstring16 image = GetDefinitionValue(u"checkMarkImg");
    if (!_checkMark && !image.empty() && _memberCast) {
        const Pt at = GetDefinitionPoint(u"checkMarkPos");
        _checkMark = new CastMemberImage(_memberCast, image, at.x, at.y, kCheckMarkPriority, false);
        _checkMark->SetName(u"OrbelBoard's CheckMark");
        _checkMark->AllowMouseMoves(false);
        OnScale();
    }
    if (_checkMark) _checkMark->Show();
}

void OrbelBoard::ShowNewCheckMark(bool show, bool gold)
{
    const Pt offset = GetDefinitionPoint(u"newCheckMarkPos");
    if (show) {
        Cast* cast = GetCast();
        if (!cast) return;
        const wstring16 image = GetDefinitionValue(gold ? u"newCheckMarkGoldImg" : u"newCheckMarkGreenImg");
        // A second showing replaces the first mark.
        Dispose(_newCheckMark);
        _newCheckMark = new CastMemberCheckmark(cast, image, GetScaledX() + offset.x, GetScaledY() + offset.y);
        _newCheckMark->SetName(u"OrbelBoard's New CheckMark");
        _newCheckMark->AllowMouseMoves(false);
        _newCheckMark->AllowClicks(false);
        _newCheckMark->SetHighestPriorityOnDrag(false);
        _newCheckMark->SetRevealLimit(GetScaledX() + GetScaledWidth() / 2);
        // Over the board it marks, as the lock is: at its own priority it
        // would stand under a resting preview.
        _newCheckMark->SetPriority(GetPriority() - 1, false);
    }
    if (!_newCheckMark) return;
    const Pt target(GetScaledX() + offset.x, GetScaledY() + offset.y);
    if (show) {
        _newCheckMark->Move(target.x, target.y, false);
        _newCheckMark->Show();
        _newCheckMark->MoveTo(target.x - kCheckMarkSlide, target.y, kCheckMarkDrawMs, 0, 1.0f, 100);
    } else {
        _newCheckMark->SetCueListener(_script);
        if (_script) _newCheckMark->SetMoveCue();
        _newCheckMark->Move(target.x - kCheckMarkSlide, target.y, false);
        _newCheckMark->MoveTo(target.x + kCheckMarkSlide, target.y, kCheckMarkTakeMs, 0, 1.0f, 100);
    }
}

void OrbelBoard::CreateLockImage()
{
    Cast* cast = GetCast();
    if (_lockImage || !cast) return;
    const wstring16 image = GetDefinitionValue(u"previewLockImg");
    _lockImage = new CastMemberImage(cast, image, 1000, 1000, GetPriority() - 1, false);
    _lockImage->SetName(image);
    _lockImage->Hide();
    _lockImage->SetAlpha(0);
    _lockImage->Move(GetX() + GetW() / 2 - _lockImage->GetW() / 2, GetY() + GetH() / 2 - _lockImage->GetH() / 2, false);
}

void OrbelBoard::DeleteBoardImages()
{
    Dispose(_highlightEffect);
    Dispose(_newCheckMark);
    Dispose(_lockImage);
}

// --- the board as one with its attached members -------------------------------------------------

bool OrbelBoard::Clicked(Receiver* /*receiver*/, int /*button*/)
{
    if (GetDebugFlag()) DebugVar2(3, u"Clicked");
    // The preview tells its own number among its member's boards: a number
    // read from the board's name would tie every board's name to its place
    // in one member's list.
    if (ButtonListener* listener = GetButtonListener()) listener->ButtonClicked(GetID(), _boardIndex);
    if (_highlightEffect && _highlightEffect->IsVisible()) _highlightEffect->FadeHide(200, nullptr);
    ShowNewCheckMark(false, false);
    return false;
}

void OrbelBoard::OnMove(int x, int y, bool /*byAnimation*/)
{
    if (_previewMode) {
        const int dx = x - _lastPosition.x;
        const int dy = y - _lastPosition.y;
        // The still check mark stands on the board's own surface and so
        // moves with it by itself.
        if (_newCheckMark) _newCheckMark->MoveRel(dx, dy);
        if (_lockImage) _lockImage->MoveRel(dx, dy);
        if (_newCheckMark) _newCheckMark->SetRevealLimit(GetScaledX() + GetScaledWidth());
        // Two moves in one frame carry the members by the two distances.
        _lastPosition = Pt(x, y);
    }
    PlaceHighlightEffect();
}

void OrbelBoard::OnScale()
{
    if (!_previewMode || !_checkMark) return;
    const float s = GetScale();
    const float k = s >= 0.3f ? 1.3f - s : 1.0f;
    _checkMark->SetScale(k, 0.0f);
    const Pt at = GetDefinitionPoint(u"checkMarkPos");
    const int w = _checkMark->GetW();
    const int h = _checkMark->GetH();
    _checkMark->Move(at.x + int(k * float(w) * 0.5f - float(w / 2)), at.y + int(k * float(h) * 0.5f - float(h / 2)),
                     true);
}

// The board's side of its special awards: the free-gold button with its
// award layer, label and reflection, the charges it holds, the first coin
// match that earns one, the help-again button of the lessons and the
// silver-coin counter's bump.

#include <algorithm>

#include "board/FreeGoldButton.h"
#include "board/HelpAgainButton.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelMarker.h"
#include "stage/Cast.h"
#include "board/CastMemberNumber.h"
#include "stage/AnimationManager.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/CastMemberImageEcho.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/Resources.h"
#include "stage/StageHost.h"

namespace {

// Builds the board's award widgets on demand and keeps them in step with the board's counters.
// Gaining or using a charge changes the count first and then runs the one routine that both
// creates the button and refreshes it, so a caller need not know whether the button exists yet.
// Positions, texts and most pictures come from the board's definitions, and a missing font or help
// picture is logged and skipped. The first-match award and the silver counter each check their own
// state, so repeated calls do nothing further.
constexpr int kSpecialPriority = 77;
constexpr int kSpecialLayerPriority = 78;
constexpr unsigned kHelpAgainFadeMs = 1500;

}  // namespace

// Safe to call after every change of charge: the large block runs only while there is no button,
// and the lines after it refresh count and enabled state each time.
void OrbelBoard::CreateSpecialButtons()
{
    const Pt base = GetDefinitionPoint(u"specialCoinAnimDestPos");
    // A zero in either coordinate counts as no position, so a button can't be anchored on column 0
    // or row 0.
    if (!_specialButton && _specialButtonEnabled && base.x != 0 && base.y != 0 && !_headless && _memberCast) {
        Cast* cast = _memberCast;
        int priority = kSpecialPriority;
        // Only the label uses this priority; the award layer and the button keep
        // kSpecialLayerPriority on either cast.
        if (_specialPlaceToPanel && GetPanelCast()) {
            cast = GetPanelCast();
            priority = PanelTextPriority();
        }
        const Pt offset = GetDefinitionPoint(u"specialButtonOffset");
        const Pt at(base.x + offset.x, base.y + offset.y);
        if (!_specialAwardLayer) {
            // The layer reaches from the cast's corner past the button by
            // one frame of the award, so the award plays over it unclipped.
            int w = at.x + 100, h = at.y + 100;
            if (Resources::GetImageResource(u"img_specialaward1")) {
                Image award(u"img_specialaward1", false);
                // The same divisor serves width and height, so the sheet is taken as a square
                // grid. With 8 frames, an 800x800 sheet and the button at (500, 40), the layer
                // becomes 600x140.
                const int perRow = std::max(1, award.GetNumFrames());
                w = at.x + award.GetSurfaceW() / perRow;
                h = at.y + award.GetSurfaceH() / perRow;
            }
            _specialAwardLayer = new CastMemberAnimationManager(StageHost::Get(), cast, Dimension(std::max(1, w), std::max(1, h)),
                                                                0, 0, kSpecialLayerPriority, true);
            _specialAwardLayer->Show();
        }
        // The button joins the layer's own cast when it has one, while the label stays on the
        // board or panel cast.
        Cast* layerCast = _specialAwardLayer->GetSecondaryAnim() ? _specialAwardLayer->GetSecondaryAnim()->GetCast() : cast;
        _specialButton = new FreeGoldButton(this, layerCast, u"img_btn_special", u"img_specialnums", u"img_btn_silver",
                                            u"img_silvernums", GetDefinitionPoint(u"specialButtonNumsOffset"), layerCast,
                                            base, kSpecialButtonId, at.x, at.y, kSpecialLayerPriority);
        _specialButton->SetButtonListener(_script);
        const Pt hot = GetDefinitionPoint(u"specialHotRectXY");
        const Pt hotSize = GetDefinitionPoint(u"specialHotRectWH");
        // Without a positive width and height the button keeps the hot area it was built with.
        if (hotSize.x > 0 && hotSize.y > 0) _specialButton->SetHotRect(hot.x, hot.y, hotSize.x, hotSize.y);
        if (_orbelBoardPanelEnabled)
            MirrorUnder(_specialEcho, _specialAwardLayer, GetDefinitionPoint(u"specialEchoOffsetPos"),
                        static_cast<int>(GetDefinitionNumber(u"specialEchoOffsetPriority")), MirrorAlpha());
        // A missing font costs only the label. It isn't tried again on later calls, because the
        // button then exists and this block is skipped.
        if (Font* font = Resources::GetFont(GetDefinitionValue(u"specialLabelRegisteredFont"))) {
            const Pt labelOffset = GetDefinitionPoint(u"specialLabelOffset");
            _specialLabel = new CastMemberTextImage(cast, GetDefinitionValue(u"specialLabelText"), font,
                                                    GetDefinitionColor(u"specialLabelCol"), base.x + labelOffset.x,
                                                    base.y + labelOffset.y, priority,
                                                    static_cast<int>(GetDefinitionNumber(u"specialLabelWidth")), 0);
            const Pt shadow = GetDefinitionPoint(u"specialLabelShadow");
            _specialLabel->SetDropShadow(shadow.x, shadow.y, Color(0, 0, 0, 255), 255);
            _specialLabel->AllowMouseMoves(false);
            _specialLabel->Justify(1, true);
            _specialLabel->Show();
        } else {
            DebugVar2(1, u"Board %ls: no font %ls for the free-gold label", _boardName.c_str(),
                      GetDefinitionValue(u"specialLabelRegisteredFont").c_str());
        }
    }
    if (!_specialButton) return;
    _specialButton->SetCount(_specials);
    // A charge alone isn't enough: with 2 charges but the board not in play, the button shows 2
    // and stays disabled.
    _specialButton->SetEnabled(_inPlay && _specials > 0 && _specialsUsable);
    if (_owner) _owner->SetCursorMode(1);
}

void OrbelBoard::GainSpecial()
{
    _awardPending = true;
    // At kMaxCount a further charge is lost, though the award is still marked pending.
    _specials = std::min(FreeGoldButton::kMaxCount, _specials + 1);
    CreateSpecialButtons();
}

void OrbelBoard::UseSpecial()
{
    // The count stops at zero. Spending the last charge makes the refresh below disable the
    // button.
    _specials = std::max(0, _specials - 1);
    _freeGoldUsed = true;
    CreateSpecialButtons();
    // Input closes after the refresh, and nothing in this method opens it again.
    _inputAccepted = false;
    SetSpaceHum(nullptr);
    if (_marker) _marker->Park();
}

void OrbelBoard::OfferFirstMatchAward()
{
    // The flag is set only once all the checks pass, so a match made while the button is hidden
    // doesn't use up the offer.
    if (_specialFlashed || !_specialButton || !_specialButton->IsVisible()) return;
    if (!_hasBonusCoins && !_hasSilverCoins) return;
    if (_extraGoal == 6) return;
    _specialFlashed = true;
    // This plays the award on the button; the charge count isn't touched here.
    _specialButton->PlayAward();
}

void OrbelBoard::BumpSilverCoinCounter()
{
    // The coins were counted when they were matched (CollectSilverCoins):
    // the goal never waits on a flight, and one flight may stand for a
    // whole run of coins. A coin reaching the counter shows the count with
    // the counter's bump; a flight that brings no change (a bonus coin's,
    // whose flight looks the same) leaves it alone.
    if (_silverCoinsShown == _silverCoinCount) return;
    ShowSilverCoinCount(true);
    PlayBoardSound(u"AU_SILVER_NUMBER_BUMPED");
}

void OrbelBoard::CreateHelpAgainButton()
{
    if ((_owner && _owner->GetGameMode() == 2) || _helpAgainWanted == 0 || _headless) return;
    if (_helpAgainButton) {
        // An existing button is faded in again rather than rebuilt, so its reflection isn't remade
        // either.
        _helpAgainButton->FadeShow(255, kHelpAgainFadeMs, nullptr);
        return;
    }
    Cast* cast = _memberCast;
    Pt at = GetDefinitionPoint(u"helpAgainButtonPos");
    // Cast and position change together, since the panel has its own definition for the place.
    if (_orbelBoardPanelEnabled && GetPanelCast()) {
        cast = GetPanelCast();
        at = GetDefinitionPoint(u"helpAgainButtonPosForPanel");
    }
    const wstring16 image = GetDefinitionValue(u"helpAgainButtonImg");
    // Returning here leaves the button unset, so a later call tries the whole creation again.
    if (!cast || image.empty() || !Resources::GetImageResource(image)) {
        DebugVar2(1, u"Board %ls: no help-again button picture \"%ls\"", _boardName.c_str(), image.c_str());
        return;
    }
    _helpAgainButton = new HelpAgainButton(at.x, at.y, image, this, cast);
    _helpAgainButton->Hide();
    // Starting hidden and at alpha 0 lets the fade climb from nothing to 255 over 1500 ms instead
    // of the button appearing at once.
    _helpAgainButton->SetAlpha(0);
    _helpAgainButton->FadeShow(255, kHelpAgainFadeMs, nullptr);
    if (_orbelBoardPanelEnabled)
        MirrorUnder(_helpAgainEcho, _helpAgainButton, GetDefinitionPoint(u"helpAgainButtonEchoOffsetPos"),
                    static_cast<int>(GetDefinitionNumber(u"helpAgainButtonEchoOffsetPriority")), MirrorAlpha());
}

// The board's counters: the score (a label and a number), the swaps left on
// a board limited by swaps and the silver coins, each placed on the board's
// own screen or, when its definition says so, on the side panel; the
// swaps' granting and counting; the alpha the board's attached members
// follow; the end-of-board tally (the bonus image) aimed at the score.

#include <algorithm>

#include "board/BonusImage.h"
#include "board/CastMemberNumber.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelTimer.h"
#include "core/StringUtils.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberImageEcho.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Font.h"
#include "stage/Resources.h"
#include "stage/StageHost.h"

namespace {

constexpr int kScorePriority = 82;
constexpr int kSwapsNumberPriority = 78;
constexpr int kSwapsLabelPriority = 200;
constexpr int kMiniBackSlotPriority = 201;
constexpr int kSilverCoinPriority = 83;
constexpr unsigned kCounterFadeMs = 1000;

}  // namespace

// --- the side panel ---------------------------------------------------------------

OrbelBoardPanel* OrbelBoard::GetPanel() const { return _owner && !_headless ? _owner->GetBoardPanel() : nullptr; }

// Null when headless, without an owner or without a panel, so callers must be ready to fall back
// to the board's own cast.
Cast* OrbelBoard::GetPanelCast() const
{
    OrbelBoardPanel* panel = GetPanel();
    return panel ? panel->GetPanelCast() : nullptr;
}

// One step below the panel's front image, read afresh at each call so that it follows that image's
// priority. Without a panel or a front image it is 0.
int OrbelBoard::PanelTextPriority() const
{
    OrbelBoardPanel* panel = GetPanel();
    CastMemberImage* front = panel ? panel->GetFrontImage() : nullptr;
    return front ? front->GetPriority() - 1 : 0;
}

// CreateBonusImage adds this to a counter's place on the panel to get a screen point; without a
// panel it adds nothing.
Pt OrbelBoard::PanelPosition() const
{
    OrbelBoardPanel* panel = GetPanel();
    return panel ? Pt(panel->GetX(), panel->GetY()) : Pt(0, 0);
}

namespace {

// A text member of the counters: font, colour, place and width from the
// keys named by prefix and the suffixes given, its drop shadow from the
// shadow key, and no hover.
CastMemberTextImage* CounterText(OrbelBoard& board, Cast* cast, const wstring16& text, const wstring16& fontKey,
                                 const wstring16& colourKey, const wstring16& posKey, const wstring16& widthKey,
                                 const wstring16& shadowKey, int priority, int justify, bool mouseMoves)
{
    // Without a cast or a font no member is made. The callers keep the null pointer, so their next
    // call tries again.
    Font* font = Resources::GetFont(board.GetDefinitionValue(fontKey));
    if (!cast || !font) {
        board.DebugVar2(-1, u"Board %ls: no font %ls for a counter (%ls)", board.GetBoardName().c_str(),
                        board.GetDefinitionValue(fontKey).c_str(), fontKey.c_str());
        return nullptr;
    }
    const Pt pos = board.GetDefinitionPoint(posKey);
    auto* member = new CastMemberTextImage(cast, text, font, board.GetDefinitionColor(colourKey), pos.x, pos.y,
                                           priority, static_cast<int>(board.GetDefinitionNumber(widthKey)), 0);
    const Pt shadow = board.GetDefinitionPoint(shadowKey);
    member->SetDropShadow(shadow.x, shadow.y, Color(0, 0, 0, 255), 255);
    // Of the counters made here, just the silver coin count on the board passes true and skips
    // this call.
    if (!mouseMoves) member->AllowMouseMoves(false);
    member->AllowInput(false);
    member->Justify(justify, true);
    return member;
}

// The reflection of a counter on the side panel: made once, then pointed
// at the counter's member of the moment.
void Reflect(CastMemberImageEcho*& echo, CastMemberImage* source, const Pt& offset, int mirrorAlpha)
{
    if (!source) return;
    // The vertical offset is counted from the source's bottom edge: a source 40 high with an
    // offset of 5 puts the reflection 45 below the source's top.
    OrbelBoard::MirrorUnder(echo, source, Pt(offset.x, source->GetH() + offset.y), 0, mirrorAlpha);
}

}  // namespace

// --- the score --------------------------------------------------------------------------

void OrbelBoard::CreateScoreDisplay()
{
    // Can be called again for a new play: label and number are made where missing and otherwise
    // just shown. The number starts at "0" and gets the real score from ShowScore.
    if (!_scoresEnabled || _headless) return;
    Cast* cast = _scoresPlaceToPanel ? GetPanelCast() : _memberCast;
    const int priority = _scoresPlaceToPanel ? PanelTextPriority() : kScorePriority;
    // A score meant for the panel goes to the board's own cast when there is no panel cast.
    if (!cast) cast = _memberCast;
    if (!_scoreLabel)
        _scoreLabel = CounterText(*this, cast, GetDefinitionValue(u"scoreText"), u"scoreRegisteredFont", u"scoreCol",
                                  u"scoreLablePos", u"scoreLableWidth", u"scoreShadow", priority, 3, false);
    if (_scoreLabel) _scoreLabel->Show();
    if (!_scoreNumber)
        _scoreNumber = CounterText(*this, cast, u"0", u"scoreRegisteredFont", u"scoreCol", u"scorePos", u"scoreWidth",
                                   u"scoreShadow", priority, 1, false);
    if (_scoreNumber) _scoreNumber->Show();
    ArrangeScoreDisplay();
}

// Writes the current score and clears the stale mark. The new text may be wider or narrower than
// the last one, so the line has to be arranged again each time.
void OrbelBoard::ShowScore()
{
    if (!_scoreNumber) return;
    ++_scoreShows;
    _scoreDisplayStale = false;
    _scoreNumber->SetTextNumber(_score, true);
    ArrangeScoreDisplay();
}

void OrbelBoard::ArrangeScoreDisplay()
{
    if (!_scoresEnabled || !_scoreLabel || !_scoreNumber) return;
    // This is not a point: x is the left edge of the area and y is its width. A -1 in either one
    // turns the centring off, and both texts go to their own fixed places.
    const Pt area = GetDefinitionPoint(u"scoreAlighByPosAndSize");
    const Pt labelPos = GetDefinitionPoint(u"scoreLablePos");
    const Pt numberPos = GetDefinitionPoint(u"scorePos");
    if (area.x == -1 || area.y == -1) {
        _scoreLabel->Move(labelPos.x, labelPos.y, true);
        _scoreNumber->Move(numberPos.x, numberPos.y, true);
        return;
    }
    // Label, one space and number stand centred as one line in the area.
    _scoreLabel->Justify(1, true);
    _scoreNumber->Justify(1, true);
    Font* registered = Resources::GetFont(GetDefinitionValue(u"scoreRegisteredFont"));
    TTF_Font* font = registered ? registered->GetRawFont() : nullptr;
    // The drawn text is measured, not the members' boxes, whose widths come from the definition
    // and say nothing about the words inside.
    const int label = StringUtils::TextDim(_scoreLabel->GetText(), font).w;
    const int number = StringUtils::TextDim(_scoreNumber->GetText(), font).w;
    const int space = StringUtils::TextDim(u" ", font).w;
    // With an area of 100, 200, a label 60 wide, a space of 5 and a number 35 wide, the line is
    // 100 wide: x is 100 + 100 - 50 = 150, and the number starts at 150 + 5 + 60 = 215.
    const int x = area.x + area.y / 2 - (number + space + label) / 2;
    _scoreLabel->Move(x, labelPos.y, true);
    _scoreNumber->Move(x + space + label, numberPos.y, true);
}

// --- the swaps ------------------------------------------------------------------------------

void OrbelBoard::CreateMiniBackSlots()
{
    // Builds the whole swaps counter, number, label and reflection, and then grants the starting
    // swaps. The tallies are also kept when headless or without a cast; just the members are left
    // out then.
    if (!_swapsEnabled) return;
    // Both the board's definition and the panel switch must agree, or the counter takes its board
    // layout with pictures instead of a text label.
    const bool onPanel = GetDefinitionNumber(u"swapsPlaceToPanel") != 0 && _orbelBoardPanelEnabled;
    Cast* cast = onPanel ? GetPanelCast() : _memberCast;
    if (!cast) cast = _memberCast;
    // BumpSwaps at the end adds to these tallies, so without the reset the swaps left from an
    // earlier play would be carried into this one.
    _swapsLeft = _swapsAdded = _swapsUsed = 0;
    if (!_swapsNumber && cast && !_headless) {
        const Pt offset = GetDefinitionPoint(u"boardSwapsNumOffset");
        const Pt dim = GetDefinitionPoint(u"boardSwapsNumDim");
        // On the board the number's box is the panel's size grown by the
        // key's; without a panel the key's size alone.
        OrbelBoardPanel* panel = GetPanel();
        Dimension size(dim.x, dim.y);
        // A panel of 200 x 100 with a key of -20, 10 gives a box of 180 x 110.
        if (!onPanel && panel) size = Dimension(panel->GetW() + dim.x, panel->GetH() + dim.y);
        // Keeps the box at least one pixel each way when the key is zero, or negative enough to
        // use up the panel's size.
        size = Dimension(std::max(1, size.w), std::max(1, size.h));
        _swapsNumber = new CastMemberNumber(StageHost::Get(), cast, GetDefinitionValue(u"boardSwapsNumsImgName"), size,
                                            offset.x, offset.y, kSwapsNumberPriority, onPanel);
    }
    // Runs for a number kept from an earlier call as well, so its settings, label and reflection
    // are brought back each time.
    if (_swapsNumber) {
        _swapsNumber->SetNumber(0);
        _swapsNumber->SetJustify(CastMemberNumber::kCentred);
        _swapsNumber->Show();
        _swapsNumber->SetFixed(-1, -1);
        if (_orbelBoardPanelEnabled)
            Reflect(_swapsEcho, _swapsNumber, GetDefinitionPoint(u"swapsRemainingImageEchoOffsetPos"), MirrorAlpha());
        if (!onPanel) {
            // An empty picture name means that the board has no swaps label; the small back slot
            // is shown all the same.
            const wstring16 labelImage = GetDefinitionValue(u"boardSwapsLabelImgName");
            if (!_swapsLabelImage && !labelImage.empty()) {
                const Pt at = GetDefinitionPoint(u"boardSwapsOffset");
                _swapsLabelImage = new CastMemberImage(cast, labelImage, at.x, at.y, kSwapsLabelPriority, false);
                _swapsLabelImage->UseTransparency(true);
            }
            if (_swapsLabelImage) _swapsLabelImage->Show();
            if (!_miniBackSlot) {
                _miniBackSlot = new CastMemberImage(cast, u"img_minibackslot", 78, 5, kMiniBackSlotPriority, false);
                _miniBackSlot->UseTransparency(true);
            }
            _miniBackSlot->Show();
        } else {
            if (!_swapsLabelText)
                _swapsLabelText = CounterText(*this, cast, GetDefinitionValue(u"swapsLabelText"), u"swapsLabelRegisteredFont",
                                              u"swapsLabelCol", u"swapsLabelPos", u"swapsLabelWidth",
                                              u"swapsLabelShadow", PanelTextPriority(), 1, false);
            if (_swapsLabelText) _swapsLabelText->Show();
        }
    }
    int swaps = _swapsCount;
    // Help raises the grant outside game mode 2. With a count of 20, level 1 gives 20 + 5 * 2 = 30
    // and level 4 gives 20 + 5 * 5 = 45; from level 5 on it is a flat 500, whatever the count.
    if (_gameMode != 2 && _helpRequested && _helpLevel >= 1) swaps = _helpLevel >= 5 ? 500 : _swapsCount + 5 * (_helpLevel + 1);
    BumpSwaps(swaps);
}

// Grants swaps, or takes them back when the count is negative, stopping at 0. The tallies change
// before the display is looked at, so a board without a number still counts correctly; sound and
// animation need the number.
void OrbelBoard::BumpSwaps(int count)
{
    if (!_swapsEnabled) return;
    _swapsLeft = std::max(0, _swapsLeft + count);
    _swapsAdded = std::max(0, _swapsAdded + count);
    if (!_swapsNumber) return;
    _swapsNumber->SetNumber(_swapsLeft);
    PlayBoardSound(u"AU_SWAPS_BUMPED");
    _swapsNumber->ContinueAnimation(Resources::GetCfg(u"CFG_SWAPSBUMPED"), nullptr, 3, 1);
}

// Spends swaps and, when asked, closes swapping once none are left while spaces still wait to turn
// gold. The count used is not capped by what was left: using 3 with 1 left gives 0 left and 3 more
// used.
void OrbelBoard::UseSwaps(int count, bool checkEnd)
{
    if (!_swapsEnabled) return;
    _swapsUsed += count;
    _swapsLeft = std::max(0, _swapsLeft - count);
    _swapsAdded = std::max(0, _swapsAdded - count);
    if (_swapsNumber) {
        _swapsNumber->SetNumber(_swapsLeft);
        _swapsNumber->ContinueAnimation(Resources::GetCfg(u"CFG_SWAPSBUMPED"), nullptr, 3, 1);
    }
    // The swap just made was the last: no more until the board is done.
    if (checkEnd && _swapsLeft == 0 && CountSpacesToTurnGold() != 0 && _script) _script->AllowSwaps(false);
}

// The path for a swap made in play: spending the last one may stop further swaps through the
// script.
void OrbelBoard::CountSwapUsed() { UseSwaps(1, true); }

void OrbelBoard::DeleteSwapsCounter()
{
    // Names the members of both layouts, panel text and board pictures, so it need not know which
    // one CreateMiniBackSlots built.
    if (!_swapsEnabled) return;
    DropMember(_miniBackSlot);
    DropMember(_swapsLabelText);
    DropMember(_swapsEcho);
    DropMember(_swapsLabelImage);
    DropMember(_swapsNumber);
}

// --- the silver coins ------------------------------------------------------------------------

void OrbelBoard::CreateSilverCoinCounter()
{
    // Fills one of two displays: a picture number with a reflection on the panel, or a plain text
    // on the board. Members that already exist are reused and faded back in if hidden.
    if (!_silverCoinsEnabled || _headless) return;
    // The panel's cast is part of the condition, so a board that asks for the panel but has none
    // falls back to the text display.
    const bool onPanel = _silverCoinsPlaceToPanel && _orbelBoardPanelEnabled && GetPanelCast();
    Cast* cast = onPanel ? GetPanelCast() : _memberCast;
    const int priority = onPanel ? PanelTextPriority() : kSilverCoinPriority;
    if (!cast) return;
    if (!_silverCoinLabel) {
        _silverCoinLabel = CounterText(*this, cast, GetDefinitionValue(u"silverCoinsText"), u"silverCoinsFont",
                                       u"silverCoinsCol", u"silverCoinsLablePos", u"silverCoinsLableWidth",
                                       u"silverCoinsShadow", priority, 2, false);
    } else if (!_silverCoinLabel->IsVisible()) {
        // A label hidden by FadeOutSilverCoinCounter comes back this way at the next play; one
        // still visible is left alone, so it does not flash.
        _silverCoinLabel->FadeShow(255, kCounterFadeMs, nullptr);
    }
    if (onPanel) {
        if (!_silverCoinNumber) {
            const Pt dim = GetDefinitionPoint(u"boardSilverCoinsNumDim");
            const Pt at = GetDefinitionPoint(u"boardSilverCoinsNumOffset");
            // The box is kept at least one pixel each way, as for the swaps number.
            _silverCoinNumber = new CastMemberNumber(StageHost::Get(), cast, GetDefinitionValue(u"boardSilverCoinsNumsImgName"),
                                                     Dimension(std::max(1, dim.x), std::max(1, dim.y)), at.x, at.y,
                                                     kSilverCoinPriority, true);
        }
        _silverCoinNumber->SetNumber(_silverCoinCount);
        // Records what the display now says, which can differ from the real count until
        // ShowSilverCoinCount catches up.
        _silverCoinsShown = _silverCoinCount;
        _silverCoinNumber->SetJustify(CastMemberNumber::kCentred);
        _silverCoinNumber->SetFixed(-1, -1);
        if (!_silverCoinNumber->IsVisible()) _silverCoinNumber->FadeShow(255, kCounterFadeMs, nullptr);
        // The reflection is made on the first call and afterwards just pointed at the number
        // again.
        Reflect(_silverCoinEcho, _silverCoinNumber, GetDefinitionPoint(u"numSilverCoinsImageEchoOffsetPos"), MirrorAlpha());
        return;
    }
    if (!_silverCoinText) {
        _silverCoinText = CounterText(*this, cast, u"0", u"silverCoinsFont", u"silverCoinsCol", u"silverCoinsPos",
                                      u"silverCoinsWidth", u"silverCoinsShadow", priority, 2, true);
        if (!_silverCoinText) return;
    }
    // Each fill shows the count it starts from, also on a text made by an
    // earlier attempt, which the last play's goal locks may have faded out.
    _silverCoinText->SetTextNumber(_silverCoinCount, false);
    // Same record as for the panel's number, so both displays start with shown and real count
    // equal.
    _silverCoinsShown = _silverCoinCount;
    if (!_silverCoinText->IsVisible()) _silverCoinText->FadeShow(255, kCounterFadeMs, nullptr);
}

// Brings whichever display exists up to the real count. With neither there is nothing on show, so
// the shown count stays as it was. The bump plays just on a visible panel number with its
// animation registered; the text changes without one.
void OrbelBoard::ShowSilverCoinCount(bool bump)
{
    if (_silverCoinNumber) {
        _silverCoinNumber->SetNumber(_silverCoinCount);
        if (bump && _silverCoinNumber->IsVisible())
            if (ConfigFile* pop = Resources::GetCfg(u"CFG_SILVERCOINSBUMPED"))
                _silverCoinNumber->ContinueAnimation(pop, nullptr, 3, 1);
    } else if (_silverCoinText) {
        _silverCoinText->SetTextNumber(_silverCoinCount, false);
    } else {
        return;
    }
    _silverCoinsShown = _silverCoinCount;
}

void OrbelBoard::DeleteSilverCoinCounter()
{
    // Drops panel and board members alike, whichever of them the last fill made.
    if (!_silverCoinsEnabled) return;
    DropMember(_silverCoinNumber);
    DropMember(_silverCoinEcho);
    DropMember(_silverCoinText);
    DropMember(_silverCoinLabel);
}

// The members are hidden, not deleted, so CreateSilverCoinCounter can fade the same ones in again.
void OrbelBoard::FadeOutSilverCoinCounter()
{
    constexpr unsigned kFadeMs = 1000;
    if (_silverCoinLabel) _silverCoinLabel->FadeHide(kFadeMs, nullptr);
    // The two counters are of different classes, so both are cast to their common base to share
    // one fade call.
    CastMember* counter = _silverCoinsPlaceToPanel && _orbelBoardPanelEnabled
                              ? static_cast<CastMember*>(_silverCoinNumber)
                              : static_cast<CastMember*>(_silverCoinText);
    if (counter) counter->FadeHide(kFadeMs, nullptr);
}

void OrbelBoard::MirrorUnder(CastMemberImageEcho*& echo, CastMemberImage* source, const Pt& offset, int priority,
                             int mirrorAlpha)
{
    if (!source) return;
    // An existing reflection is just given its new source. Offset, priority and alpha count at
    // creation alone, so passing other values later changes nothing.
    if (echo) {
        echo->SetOriginal(source);
        return;
    }
    echo = new CastMemberImageEcho(source);
    if (source->GetCast()) echo->SetCast(source->GetCast());
    echo->SetOffsetPosition(offset);
    echo->SetOffsetPriority(priority);
    // The alpha is stored as a difference from full: a mirror alpha of 100 becomes -155, which
    // brings a source at 255 down to 100.
    echo->SetOffsetAlpha(mirrorAlpha - 255);
    echo->SetOffsetTransform(3, -180.0f, -1);
    echo->MirrorY(true);
    echo->SetClipY(140);
}

// Without a panel this is 0, which MirrorUnder turns into an offset of -255.
int OrbelBoard::MirrorAlpha() const
{
    OrbelBoardPanel* panel = GetPanel();
    return panel ? panel->GetMirrorAlpha() : 0;
}

// --- the attached members -----------------------------------------------------------------------

void OrbelBoard::SetAttachedAlpha(int alpha)
{
    // Big texts are made at their first showing, so slots may still be empty; a text made after
    // this call does not get this alpha.
    for (CastMemberImage* text : _bigTexts)
        if (text) text->SetAlpha(alpha);
    if (_bonusImage) _bonusImage->SetAlphaAll(alpha);
}

// --- the end-of-board tally ----------------------------------------------------------------

void OrbelBoard::CreateBonusImage()
{
    // The game's cast is used just when the board asks for it and it exists; otherwise the tally
    // runs on the board's own cast.
    Cast* cast = _useBigTextOnGameCast && GetGameCast() ? GetGameCast() : _memberCast;
    if (!cast || _headless) {
        // Nothing to show it on: the tally counts straight into the score.
        if (_timerEnabled && _orbelTimer) _timeBonusSteps = _orbelTimer->GetValue();
        // The script would otherwise wait for a tally that has nothing to run on, so it is sent to
        // the time bonus at once.
        if (_script) _script->ChangeState(OrbelBoardScript::kTimeBonus);
        return;
    }
    // A tally left from an earlier play goes first, so that the board holds one at most.
    DropBonusImage();
    ComputePlayArea();
    // Written through at once: tools watching the log wait for the tally.
    DebugVar2(0, u"Board %ls: the bonus tally starts", _boardName.c_str());
    Debug::DebugFlush();
    _bonusImage = new BonusImage(cast, GetDefinitionValue(u"bonusBigTextBonusImg"),
                                 GetDefinitionValue(u"bonusBigTextNumsImg"), this);
    const Pt offset = GetDefinitionPoint(u"bonusDigitToScorePosOffset");
    Pt target;
    if (_scoreNumber) {
        target = Pt(offset.x + _scoreNumber->GetX(), offset.y + _scoreNumber->GetY());
        // A number on the panel has a place relative to it. With the number at 30, 10, an offset
        // of 5, 5 and the panel at 600, 100, the target is 635, 115.
        if (_scoresPlaceToPanel) {
            const Pt panel = PanelPosition();
            target = Pt(target.x + panel.x, target.y + panel.y);
        }
    } else {
        // With no score to fly to, the digits head for the midpoint of the first two, plus the
        // offset: digits at x 100 and 140 give 120.
        CastMemberImage* a = _bonusImage->GetDigit(0);
        CastMemberImage* b = _bonusImage->GetDigit(1);
        target = Pt(offset.x + (a->GetX() + b->GetX()) / 2, offset.y + (a->GetY() + b->GetY()) / 2);
    }
    // The target is a screen point; on the board's own cast the digits fly
    // in the board's coordinates.
    if (cast == _memberCast && _scoreNumber) target = Pt(target.x - GetX(), target.y - GetY());
    _bonusImage->SetTarget(target.x, target.y);
}

void OrbelBoard::DropBonusImage()
{
    if (!_bonusImage) return;
    // The tally was handed this board when it was made, so that tie is cut before the member goes.
    _bonusImage->ForgetBoard();
    DropMember(_bonusImage);
}

// While a tally is on show it takes the points, even 0, after the explanation if there is one.
// Without a tally the points go straight into the score and the explanation is dropped.
void OrbelBoard::AddBonus(int points, const wstring16& what)
{
    if (_bonusImage && !what.empty())
        _bonusImage->Explain(what);
    if (_bonusImage)
        _bonusImage->AddBonus(points);
    else if (points != 0)
        AddToScore(points);
}

// Without a tally there is no summary to wait for, so the script moves to the tally's end
// directly.
void OrbelBoard::ShowBonusSummary()
{
    if (_bonusImage)
        _bonusImage->ShowSummary();
    else if (_script)
        _script->ChangeState(OrbelBoardScript::kTallyEnd);
}

// Ends the tally. With an image the digits set off and this returns without marking the board
// finished; without one the board is finished here and the script is sent to the result.
void OrbelBoard::FinishBonusImage()
{
    if (_bonusImage) {
        _bonusImage->StartFlight();
        return;
    }
    _finished = true;
    if (_script) _script->ChangeState(OrbelBoardScript::kResult, 1000);
}

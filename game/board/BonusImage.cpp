/*
 * Runs the end-of-board tally as a chain of numbered states in DoState: a state names the next one
 * with a delay, or starts a scaling of the word whose cue moves the chain on. The constructor lays
 * out word, digits and caption and starts state 0; after the pop and wobble control goes to the
 * play script. The tally then waits for calls: AddBonus and Explain while points are counted,
 * ShowSummary for the blinking, StartFlight for the exit. The flight ends by paying the total into
 * the score and leaving the cast, which deletes the tally.
 */
#include "board/BonusImage.h"
#include "board/BigTextShadow.h"

#include <algorithm>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelTimer.h"
#include "core/Color.h"
#include "core/RuntimeRandom.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "stage/Cast.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Resources.h"

bool BonusImage::_addBonusSounded = false;
const char16* const BonusImage::kSummarySound = u"AU_HAND_SUMMARY_TALLY2";

namespace {

void Play(const char16* sound) { Sound::Play(sound, nullptr, -1, 1); }

}  // namespace

BonusImage::BonusImage(Cast* cast, const wstring16& wordImage, const wstring16& digitImage, OrbelBoard* board)
    : CastMemberImage(cast, wordImage, 0, 0, 7, false), _board(board)
{
    SetName(u"BonusImage");
    const Rectangle area = board ? board->GetPlayArea() : Rectangle();
    // On the board's own cast the play area is taken from the board's corner.
    const Pt origin = board && cast && cast == board->GetMemberCast() ? Pt(board->GetX(), board->GetY()) : Pt(0, 0);
    const int ax = area.x - origin.x, ay = area.y - origin.y;
    // The word's bottom edge lies on the middle line of the play area and the digits are centred
    // half a word height below it. With an area 400 high and a word 60 high, the word covers 140
    // to 200 and the first digit is centred on 230.
    Move(ax + area.w / 2 - GetW() / 2, ay + area.h / 2 - 2 * (GetH() / 2), true);
    _total = board ? static_cast<int>(board->GetDefinitionNumber(u"bonusPointsMin")) : 0;
    _maximum = board ? static_cast<int>(board->GetDefinitionNumber(u"bonusPointsMax")) : 0;
    UseTransparency(true);
    SetDropShadow(BigTextShadow::kDistance, BigTextShadow::kDistance, Color(0, 0, 0, 255), BigTextShadow::kAlpha);
    const int spacing = board ? static_cast<int>(board->GetDefinitionNumber(u"bonusSpaceBetweenDigits")) : 0;
    const int textOffset = board ? static_cast<int>(board->GetDefinitionNumber(u"bonusTextOffset")) : 0;
    for (int i = 0; i < kDigits; ++i) {
        auto* digit = new CastMemberImage(cast, digitImage, 0, 0, 7 + i, false);
        // The tens digit (i = 2) stands in the middle, shifted by the text offset: thousands are
        // two spacings to its left, ones one spacing to its right. Each digit also sits 3 px
        // higher than the one before.
        digit->Move(ax + area.w / 2 - digit->GetW() / 2 + textOffset - spacing * (2 - i),
                    ay + area.h / 2 + GetH() / 2 - digit->GetH() / 2 - 3 * i, true);
        digit->UseSmoothing(true);
        digit->RefactorDropShadow();
        digit->DeleteOnRemovedFromCast(true);
        digit->Hide();
        digit->SetName(TextFormat::Format(u"BonusDigit%d", i));
        digit->UseTransparency(true);
        digit->SetDropShadow(BigTextShadow::kDigitDistance, BigTextShadow::kDigitDistance, Color(0, 0, 0, 255),
                             BigTextShadow::kAlpha);
        _digits[i] = digit;
    }
    // The caption under the counter, hidden until the counting starts.
    Font* captionFont = board ? Resources::GetFont(board->GetDefinitionValue(u"bonusCaptionFont")) : nullptr;
    if (captionFont && cast) {
        const Pt offset = board->GetDefinitionPoint(u"bonusCaptionOffset");
        const Pt shadow = board->GetDefinitionPoint(u"bonusCaptionShadow");
        CastMemberImage* ones = _digits[kDigits - 1];
        _captionCentre = ax + area.w / 2 + offset.x;
        const int top = ones ? ones->GetY() + ones->GetH() : ay + area.h / 2 + GetH() / 2;
        // The x of 0 is provisional: ShowCaption centres the caption once it has a text and
        // therefore a width.
        _caption = new CastMemberTextImage(cast, u" ", captionFont, board->GetDefinitionColor(u"bonusCaptionCol"), 0,
                                           top + offset.y, 7 + kDigits, 0, 0);
        _caption->SetName(u"BonusCaption");
        _caption->AllowInput(false);
        _caption->DeleteOnRemovedFromCast(true);
        if (shadow.x != 0 || shadow.y != 0)
            _caption->SetDropShadow(shadow.x, shadow.y, Color(0, 0, 0, 255), BigTextShadow::kAlpha);
        _caption->Hide();
    }
    // Without its picture the tally still counts and adds its total, but
    // shows nothing and waits for no animation.
    _drawn = GetImage() && GetW() > 0 && GetH() > 0;
    if (!_drawn) DebugVar2(1, u"BonusImage: no picture %ls; the tally is counted unseen", wordImage.c_str());
    DeleteOnRemovedFromCast(true);
    _addBonusSounded = false;
    ChangeState(0, 1);
}

BonusImage::~BonusImage()
{
    // The board's pointer is cleared only if it still names this tally, so that of another tally
    // survives. After RemovedFromCast _board is null and nothing happens here.
    if (_board && _board->GetBonusImage() == this) _board->ForgetBonusImage();
}

void BonusImage::SetCast(Cast* cast)
{
    CastMemberImage::SetCast(cast);
    for (CastMemberImage* digit : _digits)
        if (digit) digit->SetCast(cast);
    if (_caption) _caption->SetCast(cast);
}

void BonusImage::SetAlphaAll(int alpha)
{
    // The qualified base call is needed: SetAlpha is overridden to come back here, so a plain call
    // would recurse without end.
    CastMemberImage::SetAlpha(alpha);
    for (CastMemberImage* digit : _digits)
        if (digit) digit->SetAlpha(alpha);
    if (_caption) _caption->SetAlpha(alpha);
}

void BonusImage::SetAlpha(int alpha) { SetAlphaAll(alpha); }

void BonusImage::FadeIn(int target, unsigned ms, CueListener* listener)
{
    // Only the word reports to the listener; the digits and the caption get none, so one fade is
    // not reported several times.
    CastMemberImage::FadeIn(target, ms, listener);
    for (CastMemberImage* digit : _digits)
        if (digit) digit->FadeIn(target, ms, nullptr);
    if (_caption) _caption->FadeIn(target, ms, nullptr);
}

void BonusImage::FadeOut(int target, unsigned ms, CueListener* listener)
{
    CastMemberImage::FadeOut(target, ms, listener);
    for (CastMemberImage* digit : _digits)
        if (digit) digit->FadeOut(target, ms, nullptr);
    if (_caption) _caption->FadeOut(target, ms, nullptr);
}

void BonusImage::RemovedFromCast()
{
    if (_board && _board->GetBonusImage() == this) _board->ForgetBonusImage();
    _board = nullptr;
    // The digits left the cast with it or before it (they delete
    // themselves): they are only forgotten here.
    for (CastMemberImage*& digit : _digits) digit = nullptr;
    _caption = nullptr;
    CastMemberImage::RemovedFromCast();
}

// A finished animation means the next number, whichever member sent the cue. The states that wait
// for a scaling must therefore be directly followed by their successor: 9 by kWobbleEnd, 27 by
// kFlightEnd.
void BonusImage::Cue(CastMember*, int, int) { ChangeState(GetState() + 1, 10); }

void BonusImage::AddBonus(int points)
{
    _total = std::min(_total + points, _maximum);
    const int frames[kDigits] = {_total / 1000, (_total % 1000) / 100, (_total % 100) / 10, _total % 10};
    // Leading zeros are not shown, inner ones are: a total of 75 shows 7 and 5, while 1005 shows
    // all four digits. The thousands frame is total / 1000, so it is a single digit only up to
    // 9999.
    const bool due[kDigits] = {_total > 999, _total >= 100, _total >= 10, true};
    for (int i = 0; i < kDigits; ++i) {
        if (!_digits[i] || !due[i]) continue;
        _digits[i]->SetFrame(frames[i], 0);
        _digits[i]->Show();
    }
    Play(u"AU_BONUS");
}

void BonusImage::Explain(const wstring16& what) { ShowCaption(u"BonusCaption_" + what); }

void BonusImage::ShowCaption(const wstring16& key)
{
    if (!_caption || key == _captionKey) return;
    const wstring16 text = Resources::GetString(key);
    // The key is remembered only after a text was found, so a missing text is looked up again at
    // the next call.
    if (text.empty()) return;
    _captionKey = key;
    _caption->SetText(text, true);
    _caption->Move(_captionCentre - _caption->GetW() / 2, _caption->GetY(), true);
    if (_drawn) _caption->Show();
}

void BonusImage::ShowSummary()
{
    Explain(u"total");
    _blinksWanted = 3;
    _blinkDelay = 150;
    _blinksDone = 0;
    // Starting with visible digits, kBlink runs six times, hiding and showing in turn. Only a
    // showing pass counts, so the third one ends the blinking with the total in view.
    ChangeState(kBlink, 200);
    Play(kSummarySound);
}

void BonusImage::StartFlight()
{
    _addBonusSounded = false;
    // With random values from 0 to 32767 the flight starts after a delay of 1 to 200, and the
    // shrinking steps are 40 to 50 apart.
    ChangeState(kFlight, 1 + RuntimeRandom::Next() * 200 / 32768);
    _stepDelay = 40 + RuntimeRandom::Next() * 11 / 32768;
}

void BonusImage::DoState(int state)
{
    // The swings around full size get smaller and slower, and the last entry brings the word back
    // to exactly 1.0. State 3 uses entry 0 and state 9 entry 6, so table and case labels must
    // change together.
    static const struct {
        float scale;
        int ms;
    } kWobble[] = {{0.97f, 20}, {1.03f, 23}, {0.98f, 26}, {1.02f, 29}, {0.99f, 32}, {1.01f, 35}, {1.0f, 38}};
    OrbelBoardScript* script = _board ? _board->GetScript() : nullptr;
    switch (state) {
    case 0:
        Hide();
        SetAlphaAll(255);
        SetScale(0.1f, 0.0f);
        ChangeState(1, 10);
        break;
    case 1:
        // Without a picture no scaling is started, so no cue would come; the state moves on by
        // itself.
        if (!_drawn) {
            ChangeState(kWobbleEnd, 10);
            break;
        }
        Play(u"AU_BONUS");
        Show();
        ScaleTo(1.2f, 200, this, 2, 1.0f, 0.0f);
        break;
    case 2: ChangeState(3, 30); break;
    case 3: case 4: case 5: case 6: case 7: case 8: case 9:
        ScaleTo(kWobble[state - 3].scale, kWobble[state - 3].ms, this, 0.0f);
        break;
    case kWobbleEnd:
        ShowCaption(u"BonusCaption");
        if (_board && _board->IsTimerEnabled() && _board->GetOrbelTimer())
            _board->SetTimeBonusSteps(_board->GetOrbelTimer()->GetValue());
        // The tally names no further state of its own here. It rests until ShowSummary or
        // StartFlight is called.
        if (script) script->ChangeState(OrbelBoardScript::kTimeBonus, 600);
        break;
    case kFlight:
        if (!_drawn) {
            ChangeState(kFlightEnd, 10);
            break;
        }
        if (!_addBonusSounded) {
            Play(u"AU_ADDBONUS");
            _addBonusSounded = true;
        }
        if (_caption) _caption->Hide();
        for (CastMemberImage* digit : _digits) {
            if (!digit) continue;
            digit->MoveTo(_target.x, _target.y, 500, 0, 1.0f, 100);
            digit->SetScale(0.9f, 0.0f);
        }
        ChangeState(21, _stepDelay);
        break;
    case 21: case 22: case 23: case 24:
        // The digits shrink by a tenth per step: 0.9 in kFlight, 0.8 to 0.5 in states 21 to 24,
        // then 0.4 in state 25.
        for (CastMemberImage* digit : _digits)
            if (digit) digit->SetScale(0.8f - 0.1f * (state - 21), 0.0f);
        ChangeState(state + 1, _stepDelay);
        break;
    case 25:
        for (CastMemberImage* digit : _digits)
            if (digit) digit->SetScale(0.4f, 0.0f);
        ScaleTo(1.2f, 250, this, 2, 1.0f, 0.0f);
        ChangeState(26, 200);
        break;
    case 26:
        for (CastMemberImage* digit : _digits)
            if (digit) digit->Hide();
        ChangeState(27, 30);
        break;
    case 27:
        // The base fade is called directly because the digits are already hidden and just the word
        // has to go. It has no listener: the cue of the scaling below leads to kFlightEnd.
        CastMemberImage::FadeOut(0, 200, nullptr);
        ScaleTo(0.1f, 200, this, 1, 1.0f, 0.0f);
        break;
    case kFlightEnd:
        DropDigits();
        Hide();
        if (_board) {
            // The total reaches the score here and nowhere earlier in the tally. Board and script
            // must be told before Finish, which can delete this object.
            _board->AddToScore(_total);
            _board->ShowScore();
            _board->SetFinished(true);
            if (script) script->ChangeState(OrbelBoardScript::kResult, 2000);
        }
        Finish();
        break;
    case kBlink: {
        CastMemberImage* ones = _digits[kDigits - 1];
        if (ones && ones->IsVisible()) {
            for (CastMemberImage* digit : _digits)
                if (digit) digit->Hide();
        } else {
            // The leading digit is the first with a frame above 0. For 75 that is the tens digit;
            // for 0 none is found and the ones digit alone blinks.
            int first = kDigits - 1;
            for (int i = 0; i < kDigits - 1; ++i)
                if (_digits[i] && _digits[i]->GetFrame() > 0) {
                    first = i;
                    break;
                }
            for (int i = first; i < kDigits; ++i)
                if (_digits[i]) _digits[i]->Show();
            ++_blinksDone;
        }
        ChangeState(_blinksDone >= _blinksWanted ? kBlinkEnd : kBlink, _blinkDelay);
        break;
    }
    case kBlinkEnd:
        if (script) script->ChangeState(OrbelBoardScript::kTallyEnd, 600);
        break;
    default:
        break;
    }
}

void BonusImage::DropDigits()
{
    for (CastMemberImage*& digit : _digits) {
        if (!digit) continue;
        // Leaving the cast makes a digit delete itself, so its pointer is dropped at once. A
        // second call, as from Finish after kFlightEnd, finds only nulls and does nothing.
        if (digit->GetCast()) digit->SetCast(nullptr);
        digit = nullptr;
    }
    if (_caption && _caption->GetCast()) _caption->SetCast(nullptr);
    _caption = nullptr;
}

void BonusImage::Finish()
{
    DropDigits();
    // DoState has no case for 99, so the script stops here.
    ChangeState(99);
    // This must stay the last statement: the tally deletes itself on leaving its cast, and no
    // member may be touched afterwards.
    if (GetCast()) SetCast(nullptr);
}

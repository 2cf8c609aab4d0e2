// Scrolling the family tree: the range of the scroll position, the step that
// moves everything of the tree together, the jumps to a percentage, the
// mouse wheel and the eased automatic scrolls with their looping sound.
//
// Percentages of the tree run from 0 at the bottom (the minimum position)
// to 100 at the top (the maximum); the slider's knob runs the other way, so
// the two are turned into each other by the slider.
#include "familytree/FamilyTree.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/GameTime.h"
#include "core/NextChange.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeButton.h"
#include "familytree/FamilyTreeGenerationStrip.h"
#include "familytree/FamilyTreeGenerationStripReveal.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "familytree/FamilyTreeSlider.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"

namespace {

const char16* const kScrollLoopSound = u"AU_SCROLLING_LOOP";
constexpr int kScrollLoopFadeInMs = 1000;
constexpr int kScrollLoopLoops = 15;
constexpr int kScrollLoopFadeOutMs = 500;
constexpr int kMinAutoScrollMs = 500;
constexpr int kDefaultAutoScrollMs = 1000;
constexpr int kLongestAutoScrollMs = FamilyTreeHost::kLongestAutoScrollMs;
constexpr double kLargestScrollOffset = 10000;   // past any tree's height

// The height of the screen a member is drawn on; 600 without one.
int ScreenHeightOf(const CastMember* member)
{
    AnimationManager* screen = member ? member->GetAnimationManager() : nullptr;
    return screen ? screen->GetH() : 600;
}

// To the nearest whole percent, halves up, and never past the top.
float RoundTarget(double target)
{
    return float(std::min(std::floor(target + 0.5), 100.0));
}

}  // namespace

// ---------------------------------------------------------------- the range

int FamilyTree::GetScrollMax() const
{
    if (_backing)
        return 0;
    const CastMember* first = _nodes.empty() ? nullptr : _nodes.front();
    return ScreenHeightOf(first) - 3 * _nodesTopHeight - _layout.screenBorderHeight;
}

int FamilyTree::GetScrollMin() const
{
    if (_backing)
        return ScreenHeightOf(_backing) - _backing->GetH();
    return 2 * _nodesBottomHeight + _layout.screenBorderHeight - _treeHeight;
}

float FamilyTree::GetScrollPercent() const
{
    const int min = GetScrollMin();
    const int range = GetScrollMax() - min;
    // A tree no taller than the screen shows all of itself: it is at its
    // top, and there is nothing to divide.
    if (range <= 0)
        return 100.0f;
    return float((_treeTop - min) * 100 / range);
}

float FamilyTree::GetPositionPercent() const
{
    const int min = GetScrollMin();
    const int range = GetScrollMax() - min;
    if (range <= 0)
        return 100.0f;
    // Half a pixel away from zero, the side the jump to a percentage
    // truncates from, so that the jump lands on this very position.
    const double at = double(_treeTop) + (_treeTop > 0 ? 0.5 : _treeTop < 0 ? -0.5 : 0.0);
    return float(std::clamp((at - min) * 100.0 / range, 0.0, 100.0));
}

bool FamilyTree::CanScrollBy(int dy) const
{
    const int position = _treeTop + dy;
    return position >= GetScrollMin() && position <= GetScrollMax();
}

// ---------------------------------------------------------------- moving everything

void FamilyTree::ScrollBy(int dx, int dy, CastMember* except)
{
    if (!_selectedNode || except != _selectedNode) {
        _treeLeft += dx;
        _treeTop += dy;
        for (FamilyTreeNode* card : _nodes) {
            if (card != except)
                card->MoveRel(dx, dy);
        }
        // The picture and the strips stand still sideways.
        auto vertical = [&](CastMember* member) {
            if (member && member != except)
                member->MoveRel(0, dy);
        };
        for (FamilyTreeGenerationStrip* strip : _generationStrips)
            vertical(strip);
        for (FamilyTreeGenerationStripReveal* reveal : _stripReveals)
            vertical(reveal);
        for (FamilyTreeButton* button : _generationButtons)
            vertical(button);
        // The copy of the part on the screen stands still: the backing is
        // whole again before it moves.
        if (_backing && _backing->GetVisiblePart())
            _backing->Unpack();
        vertical(_backing);
        if (_slider && _slider->GetKnob())
            _slider->SetKnobPercent(GetScrollPercent());
        MoveLeavesBy(dx, dy, except);
    }
    if (_selectedNode && _gameScript) {
        // The zoomed card's board previews go wherever the card goes.
        for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
            const wstring16 name = _selectedNode->GetBoardName(n);
            if (name.empty())
                break;
            CastMember* board = _gameScript->FindBoardMember(name);
            if (board && board != except)
                board->MoveRel(dx, dy);
        }
        _chosenBoardHomeX += dx;
        _chosenBoardHomeY += dy;
    }
}

void FamilyTree::ScrollToPercent(float percent)
{
    const int min = GetScrollMin();
    const int target = int(double(GetScrollMax() - min) * percent / 100.0 + min);
    if (target != _treeTop)
        ScrollBy(0, target - _treeTop, nullptr);
}

void FamilyTree::ScrollSliderBy(float delta)
{
    if ((_backing && !_backing->AllowInput()) || _shuttingDown || delta == 0.0f || !_slider)
        return;
    const float old = _slider->GetPercent();
    float c = std::clamp(old + delta, 0.0f, 100.0f);
    _slider->ScrollToPercent(c);
    // A notch always shows: while the knob has not moved, one percent more,
    // up to the end of the track.
    const float step = delta > 0.0f ? 1.0f : -1.0f;
    while (_slider->GetPercent() == old) {
        c += step;
        const bool last = c > 100.0f || c < 0.0f;
        c = std::clamp(c, 0.0f, 100.0f);
        _slider->ScrollToPercent(c);
        if (last)
            break;
    }
}

// ---------------------------------------------------------------- automatic scrolls

TTValue* FamilyTree::AutoScrollToGeneration(int generation, CueListener* listener, int durationMs)
{
    if (!_cfg)
        return nullptr;
    const Pt strip = PlaceInBacking(u"generationStrip", TextFormat::Format(u"pos%d", generation), Pt(0, 0));
    // Within the tree's height, so the scroll's target is a place on it.
    const double offset = _cfg->RealInRange(u"generationStrip", u"offsetAutoScroll", 0, -kLargestScrollOffset,
                                            kLargestScrollOffset);
    const int y = FamilyMemberConfig::NumberToInt(strip.y - offset);
    // The strip's y less the offset at the top of the screen, as a share of
    // the range below a top of 0. A tree that cannot scroll stays at its top.
    const int below = -GetScrollMin();
    const double target = below > 0 ? 100.0 - 100.0 * y / below : 100.0;
    StartAutoScroll(RoundTarget(target), durationMs, listener);
    return &_autoScroll;
}

void FamilyTree::AutoScrollToPercent(float knobPercent)
{
    if (!_cfg)
        return;
    StartAutoScroll(RoundTarget(100.0 - knobPercent), 0, nullptr);
}

void FamilyTree::StartAutoScroll(float target, int durationMs, CueListener* listener)
{
    // From where the tree stands: the knob's whole percent is up to a
    // percent off, and a first step there would jump the tree against the
    // scroll's own direction.
    const float from = GetPositionPercent();
    int duration = durationMs;
    if (duration < 1) {
        // Half a minute at most: the tree takes no input while it scrolls.
        // A target far past the tree's end (a strip or an offset far off)
        // is paced as a scroll many times the tree's length: it too is held
        // to that, as the screen's wait for its end counts on.
        const int base =
            _cfg->ValueInRange(u"generationStrip", u"timeAutoScroll", kDefaultAutoScrollMs, 0, kLongestAutoScrollMs);
        const double share = std::fabs(double(target) - from) * base / 100.0;
        duration = std::clamp(FamilyMemberConfig::NumberToInt(share), kMinAutoScrollMs, kLongestAutoScrollMs);
    }
    if (_scrollLoopChannel < 0)
        _scrollLoopChannel = Sound::FadeIn(kScrollLoopSound, kScrollLoopFadeInMs, kScrollLoopLoops, nullptr, -1, 1);
    // Close to an end is the end.
    if (target <= 1.0f)
        target = 0.0f;
    else if (target >= 99.0f)
        target = 100.0f;
    _autoScroll.Start(ScrollClock(), from, target, unsigned(duration), listener, 1.0f);
}

void FamilyTree::UpdateAutoScroll()
{
    if (_autoScroll.IsRunning()) {
        const float v = std::clamp(_autoScroll.Update(ScrollClock()), 0.0f, 100.0f);
        ScrollToPercent(v);
    } else {
        FadeOutScrollLoop();
    }
}

void FamilyTree::StopAutoScroll()
{
    CueListener* listener = _autoScroll.IsRunning() ? _autoScroll.GetListener() : nullptr;
    _autoScroll.Stop();
    FadeOutScrollLoop();
    // Heard last, as the end of the scroll is: the listener may start the
    // next scroll at once.
    if (listener)
        listener->Cue(&_autoScroll, CUE_MOVE_ENDED, _autoScroll.GetID());
}

bool FamilyTree::IsAutoScrolling() const
{
    return _autoScroll.IsRunning();
}

unsigned FamilyTree::TimeToNextChange() const
{
    const bool unpacking = IsBackingUnpacking() || IsBackingPacking();
    return _autoScroll.IsRunning() || _scrollLoopChannel >= 0 || unpacking || _cardScreensWaking
               ? 0
               : NextChange::kNone;
}

bool FamilyTree::IsBackingPacking() const
{
    return _backing && _backing->IsPackingLater();
}

bool FamilyTree::IsBackingUnpacking() const
{
    return _backing && _backing->IsUnpackingLater();
}

void FamilyTree::UpdateBacking()
{
    if (_backing) {
        _backing->PackStep();
        _backing->UnpackStep();
    }
    if (!_cardScreensWaking)
        return;
    // A card shown scaled shows its scaled picture meanwhile, and one shown
    // at its own size paints its screen again as it is painted: this only
    // spreads the rest over frames, a screen a frame.
    for (FamilyTreeNode* card : _nodes) {
        CastMemberAnimationManager* screens[] = {card, card->GetBack()};
        for (CastMemberAnimationManager* screen : screens) {
            if (screen && screen->ScreenMayRest()) {
                screen->SetScreenMayRest(false);
                return;
            }
        }
    }
    _cardScreensWaking = false;
}

void FamilyTree::FadeOutScrollLoop()
{
    if (_scrollLoopChannel < 0)
        return;
    Channel::FadeOutChannel(_scrollLoopChannel, kScrollLoopFadeOutMs);
    // The mixer will not fade a sound whose fade-in has not yet raised its
    // volume above 0 (a scroll stopped as soon as it started); it would go on
    // looping unheard-of, so it is stopped, which nobody can hear either.
    Channel* channel = Channel::GetChannel(_scrollLoopChannel);
    if (channel && channel->IsPlaying() && !channel->IsFadingOut())
        Channel::StopChannel(_scrollLoopChannel);
    _scrollLoopChannel = -1;
}

unsigned FamilyTree::ScrollClock() const
{
    Cast* cast = _gameScript ? _gameScript->GetGameCast() : nullptr;
    AnimationManager* screen = cast ? cast->GetAnimationManager() : nullptr;
    GameTime* clock = screen ? screen->GetGameTime() : nullptr;
    return clock ? clock->Time() : 0;
}

// ---------------------------------------------------------------- dropping

bool FamilyTree::CardDragTarget(CastMember* member, int& x, int& y) const
{
    if (SameScale(member->GetScale(), _layout.selectedScale)) {
        const int bw = _layout.selectedScreenBorderWidth;
        const int bh = _layout.selectedScreenBorderHeight;
        AnimationManager* screen = member->GetAnimationManager();
        const int screenW = screen ? screen->GetW() : 800;
        x = std::min(std::max(x, bw), screenW - bw - member->GetScaledWidth());
        y = std::min(std::max(y, bh), ScreenHeightOf(member) - bh - member->GetScaledHeight());
        return true;
    }
    // A card on the tree only scrolls the tree up and down.
    if (!CanScrollBy(y - member->GetY()))
        return false;
    x = member->GetX();
    return true;
}

bool FamilyTree::TakeDrop(CastMember* member, Receiver* receiver)
{
    if (member->GetDebugFlag())
        member->DebugVar2(3, u"Dragged");
    member->SetReceiver(receiver);
    member->Repaint();
    return true;
}

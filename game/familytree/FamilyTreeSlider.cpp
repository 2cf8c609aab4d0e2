/*
 * Builds a scroll control for the family tree from a track, two buttons and a knob, and translates
 * between the knob's place on its range and the tree's scroll percent. Positions, priorities and
 * the images of track and knob come from the tree's configuration; the track and knob are left out
 * when their image is empty. The knob's travel reaches the tree through ScrollToPercent, and the
 * tree's own scroll comes back through SetKnobPercent. Clicks arrive in ButtonClicked, which halts
 * automatic scrolling first.
 */
#include "familytree/FamilyTreeSlider.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/Pt.h"
#include "core/Sound.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeSliderButton.h"
#include "familytree/FamilyTreeSliderKnob.h"
#include "stage/CastMemberImage.h"

namespace {

const char16* const kSection = u"slider";
const char16* const kDownButtonImage = u"img_familyTreeSliderBtnDown";
const char16* const kUpButtonImage = u"img_familyTreeSliderBtnUp";
const char16* const kClickSound = u"AU_FAMILYTREE_SLIDER_CLICK";
// A configured position whose x is this counts as not configured.
constexpr int kUnset = -1234;
constexpr int kFadeOutMs = 1000;

int Int(ConfigFile* cfg, const char16* key, int def)
{
    return FamilyMemberConfig::NumberToInt(static_cast<double>(cfg->Value(kSection, key, def)));
}

}  // namespace

// Without a tree, its configuration or its game script no part is made. The track comes first
// because the buttons and the knob take their places from its position and size.
FamilyTreeSlider::FamilyTreeSlider(FamilyTree* tree) : Debug(u"FamilyTreeSlider"), _tree(tree)
{
    if (!_tree || !_tree->GetConfig() || !_tree->GetGameScript())
        return;
    CreateTrack();
    CreateButtons();
    CreateKnob();
}

// The track and buttons drop their listener before disposal, so that none of them calls back into
// a slider that is being destroyed.
FamilyTreeSlider::~FamilyTreeSlider()
{
    if (_track)
        _track->SetButtonListener(nullptr);
    for (FamilyTreeSliderButton* button : {_downButton, _upButton}) {
        if (button)
            button->SetButtonListener(nullptr);
    }
    for (CastMember* part : GetParts())
        FamilyTree::Dispose(part, _shuttingDown);
    _track = nullptr;
    _downButton = _upButton = nullptr;
    _knob = nullptr;
}

void FamilyTreeSlider::CreateTrack()
{
    ConfigFile* cfg = _tree->GetConfig();
    const wstring16 image = cfg->Value(kSection, u"img", u"");
    if (image.empty())
        return;
    const Pt pos = cfg->ValueAsPoint(kSection, u"pos", Pt(0, 0));
    _track = new CastMemberImage(_tree->GetGameScript()->GetGameCast(), image, pos.x, pos.y,
                                 Int(cfg, u"priority", 118), false);
    _track->SetName(u"FamilyTreeSliderTrack");
    _track->SetID(kTrackId);
    _track->SetButtonListener(this);
    _track->AllowClicks(true);
    _track->AllowDragging(false);
    _track->AllowInput(true);
}

void FamilyTreeSlider::CreateButtons()
{
    // A configured button position is an offset from the track's corner: with the track at (10,
    // 20), the default (6, 570) puts the down button at (16, 590). With no track the offsets are
    // screen positions.
    ConfigFile* cfg = _tree->GetConfig();
    // Placed relative to the track when there is one.
    const Pt origin = _track ? Pt(_track->GetX(), _track->GetY()) : Pt(0, 0);
    auto make = [&](const char16* image, int id, const char16* posKey, Pt def, const char16* priorityKey) {
        const Pt pos = cfg->ValueAsPoint(kSection, posKey, def);
        auto* button = new FamilyTreeSliderButton(_tree->GetGameScript()->GetGameCast(), image, id,
                                                  origin.x + pos.x, origin.y + pos.y,
                                                  Int(cfg, priorityKey, 117), this);
        button->SetButtonListener(this);
        button->UsePerPixelAccuracy(true);
        button->Show();
        return button;
    };
    _downButton = make(kDownButtonImage, kDownButtonId, u"downBtnPos", Pt(6, 570), u"downBtnPriority");
    _upButton = make(kUpButtonImage, kUpButtonId, u"upBtnPos", Pt(6, 12), u"upBtnPriority");
}

void FamilyTreeSlider::CreateKnob()
{
    ConfigFile* cfg = _tree->GetConfig();
    const wstring16 image = cfg->Value(kSection, u"knobImg", u"");
    if (image.empty())
        return;
    _knob = new FamilyTreeSliderKnob(_tree->GetGameScript()->GetGameCast(), image, Int(cfg, u"knobPriority", 117),
                                     this);
    _knob->AllowClicks(true);
    _knob->AllowDragging(true);
    _knob->AllowInput(true);
    if (!_track)
        return;
    // The knob's top edge runs the length of the track, unless a narrower
    // range is configured.
    int top = _track->GetY();
    // The range holds the knob's top edge, so its height comes off the end: a track at y 10, 600
    // high, with a knob 40 high gives 10 to 570.
    int bottom = _track->GetY() + _track->GetH() - _knob->GetH();
    const Pt range = cfg->ValueAsPoint(kSection, u"knobRangeY", Pt(kUnset, -5678));
    if (range.x != kUnset || range.y != -5678) {
        // A configured range can narrow the travel but not extend it past the track: 50 to 700
        // against 10 to 570 becomes 50 to 570.
        top = std::max(range.x, top);
        bottom = std::min(range.y, bottom);
    }
    _knob->SetRange(top, bottom);
    Pt pos = cfg->ValueAsPoint(kSection, u"knobPos", Pt(kUnset, -5678));
    if (pos.x == kUnset) {
        pos = Pt(_track->GetX() + _track->GetW() / 2 - _knob->GetW() / 2,
                 _track->GetY() + _track->GetH() / 2 - _knob->GetH() / 2);
    }
    // The adjustment shifts a configured position and the centred default alike.
    const Pt adjustment = cfg->ValueAsPoint(kSection, u"knobPosAdjustment", Pt(0, 0));
    _knob->Move(pos.x + adjustment.x, pos.y + adjustment.y, true);
    SetKnobPercent(_tree->GetScrollPercent());
}

// An entry is null when its part was not made, so test it before calling a method on it.
std::array<CastMember*, 4> FamilyTreeSlider::GetParts() const
{
    return {_track, _upButton, _downButton, _knob};
}

// When inverted, the two scales run opposite ways: knob 30 asks the tree for 70, and
// SetKnobPercent turns 70 back into 30.
void FamilyTreeSlider::ScrollToPercent(float knobPercent)
{
    if (_tree)
        _tree->ScrollToPercent(_inverted ? 100.0f - knobPercent : knobPercent);
}

void FamilyTreeSlider::SetKnobPercent(float treePercent)
{
    if (_knob)
        _knob->SetPercent(_inverted ? 100.0f - treePercent : treePercent);
}

float FamilyTreeSlider::GetPercent() const
{
    if (!_knob)
        return 0.0f;
    const int top = _knob->GetRangeTop();
    // The division is done in integers, so the result is a whole percent with the fraction cut
    // off: y 121 on a range of 20 to 420 gives 25, not 25.25.
    return float((_knob->GetY() - top) * 100 / (_knob->GetRangeBottom() - top));
}

void FamilyTreeSlider::AutoScrollTo(float knobPercent)
{
    if (_tree && knobPercent != GetPercent())
        _tree->AutoScrollToPercent(knobPercent);
}

void FamilyTreeSlider::AllowInput(bool on)
{
    for (CastMember* part : GetParts()) {
        if (part)
            part->AllowInput(on);
    }
}

void FamilyTreeSlider::FadeIn(int ms)
{
    // Hidden parts are shown at alpha 0 first, so they don't flash up at full strength; parts
    // already visible keep the alpha they have.
    for (CastMember* part : GetParts()) {
        if (part && !part->IsVisible()) {
            part->SetAlpha(0);
            part->Show();
        }
    }
    for (CastMember* part : GetParts()) {
        if (part)
            part->FadeIn(255, unsigned(std::max(ms, 0)), nullptr);
    }
}

void FamilyTreeSlider::FadeOut()
{
    for (CastMember* part : GetParts()) {
        if (part && part->IsVisible())
            part->FadeHide(kFadeOutMs, nullptr);
    }
}

void FamilyTreeSlider::Hide()
{
    for (CastMember* part : GetParts()) {
        if (part)
            part->Hide();
    }
}

void FamilyTreeSlider::ButtonClicked(int id, int /*mouseButton*/)
{
    // A click on any part reported here, the buttons included, ends an automatic scroll; what
    // follows is for the track alone.
    if (_tree)
        _tree->StopAutoScroll();
    if (id != kTrackId || !_track || !_knob)
        return;
    // The knob centres on the click, held to its range, and the tree follows.
    _knob->SetMovedByTrack(true);
    // Half the knob's height is taken off the click: at 300 with a knob 40 high, the top edge is
    // sent to 280.
    _knob->Move(_knob->GetX(), _track->GetMouseDownY() - _knob->GetH() / 2, true);
    Sound::Play(kClickSound, nullptr, -1, 1);
}

/*
 * Slides a side panel between a closed and an open position read from configuration, and puts a
 * front image into the panel's own cast. Construction runs Init, which clamps the configured
 * values and moves the panel to its closed place. Opening and closing then share the two
 * positions, the scaled slide times and a closing flag. That flag lets the cue at the end of a
 * move tell a finished closing, which hides the panel, from other cues.
 */
#include "board/OrbelBoardPanel.h"

#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "core/CueTypes.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace {

const char16 kSection[] = u"panel";
constexpr int kLargestPlace = OrbelBoard::kLargestBoardOffset;
constexpr int kLongestSlide = 60000;   // ms
const char16 kBackingImage[] = u"img_orbelboardpanelbacking";
const char16 kFrontImage[] = u"img_orbelboardpanelfront";

}  // namespace

OrbelBoardPanel::OrbelBoardPanel(StageHost* framework, Cast* cast)
    : CastMemberAnimationManager(framework, cast, OrbelBoard::ScreenImage(kBackingImage, Dimension(190, 480)),
                                 0, 0, kPriority, true),
      _config(Resources::GetCfg(u"CFG_ORBELBOARDPANEL"))
{
    SetName(u"OrbelBoardPanel");
    SetCueListener(this);
    AllowDragging(false);
    AllowClicks(false);
    AllowInput(false);
    // Needs _config, which the initializer list has already set. Called from a constructor, this
    // virtual call runs this class's Init, not an override in a derived class.
    Init();
}

// Must name the pictures that the constructor and Init load; one left out would not be made ahead.
std::vector<wstring16> OrbelBoardPanel::PictureNames() { return {kBackingImage, kFrontImage}; }

Cast* OrbelBoardPanel::GetPanelCast() const { return GetSecondaryAnim() ? GetSecondaryAnim()->GetCast() : nullptr; }

void OrbelBoardPanel::Init()
{
    _restingAt = Pt(GetX(), GetY());
    if (!_config) {
        DebugVar2(-1, u"The side panel has no configuration CFG_ORBELBOARDPANEL; it stays where it is");
        return;
    }
    if (AnimationManager* nested = GetSecondaryAnim()) nested->EnableOffscreenDirtyRects(true);
    // The panel slides about the screen in a second or so: places and
    // times far beyond are held.
    _closed = _config->PointInRange(kSection, u"posClosed", Pt(0, 0), -kLargestPlace, kLargestPlace);
    _open = _config->PointInRange(kSection, u"posOpen", Pt(0, 0), -kLargestPlace, kLargestPlace);
    _priority = _config->ValueInRange(kSection, u"priority", 99, -kLargestPlace, kLargestPlace);
    // The lower bound of 0 matters because the slide times are later cast to unsigned, where a
    // negative one would turn into a huge duration.
    _timeToClose = _config->ValueInRange(kSection, u"timeToClose", 1000, 0, kLongestSlide);
    _timeToOpen = _config->ValueInRange(kSection, u"timeToOpen", 1000, 0, kLongestSlide);
    _mirrorAlpha = _config->ValueInRange(kSection, u"mirrorAlpha", 0, 0, 255);
    if (_closed.y == _open.y)
        DebugVar2(-1, u"CFG_ORBELBOARDPANEL [panel] posClosed and posOpen stand at one height: the panel jumps");
    Move(_closed.x, _closed.y, true);
    _restingAt = _closed;
    SetPriority(_priority, true);
    const Pt frontPos = _config->PointInRange(kSection, u"frontPos", Pt(0, 0), -kLargestPlace, kLargestPlace);
    const int frontPriority = _config->ValueInRange(kSection, u"frontPriority", 10, -kLargestPlace, kLargestPlace);
    if (Cast* own = GetPanelCast()) {
        _front = new CastMemberImage(own, kFrontImage, frontPos.x, frontPos.y, frontPriority, false);
        _front->UseTransparency(true);
        _front->Show();
    }
}

// The sign of the span cancels out, so it works whichever rest is higher. With closed y 600 and
// open y 100, a panel at 225 has 125/500 = 0.25 still to open, so 1000 ms becomes 250; closing
// from there takes 0.75. Clamping covers a panel outside the two rests.
float OrbelBoardPanel::Fraction(int from, int to) const
{
    const int span = _closed.y - _open.y;
    if (span == 0) return 0.0f;
    const float f = static_cast<float>(from - to) / static_cast<float>(span);
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

int OrbelBoardPanel::OpenTime() const { return static_cast<int>(_timeToOpen * Fraction(GetY(), _open.y)); }

int OrbelBoardPanel::CloseTime() const { return static_cast<int>(_timeToClose * Fraction(_closed.y, GetY())); }

void OrbelBoardPanel::OpenPanel(OrbelBoard* board)
{
    _board = board;
    _closing = false;
    // Set before the slide starts, so GetRestingPosition gives the destination at once.
    _restingAt = _open;
    MoveTo(_open.x, _open.y, static_cast<unsigned>(OpenTime()), 2, 1.0f, 100);
    Show();
}

void OrbelBoardPanel::ClosePanel()
{
    _closing = true;
    _restingAt = _closed;
    MoveTo(_closed.x, _closed.y, static_cast<unsigned>(CloseTime()), 1, 1.0f, 100);
    SetMoveCue();
}

void OrbelBoardPanel::Cue(CastMember* /*member*/, int code, int /*value*/)
{
    ChangeState(GetState() + 1);
    // An opening that took over a closing slide keeps its move cue: only
    // the end of a closing hides the panel.
    if (code == CUE_MOVE_ENDED && _closing) {
        _closing = false;
        Hide();
    }
}

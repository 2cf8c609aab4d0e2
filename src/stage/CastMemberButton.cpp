#include "stage/CastMemberButton.h"

#include "core/ButtonListener.h"
#include "stage/ImageResource.h"

namespace {

constexpr int kLookDelay = 10;   // ms before a super button's look state
constexpr int kBlinkTime = 100;  // ms each of the two blink looks lasts

}  // namespace

CastMemberButton::CastMemberButton()
{
    Init();
}

CastMemberButton::CastMemberButton(Cast* cast, Image* image, int id, int x, int y, int priority)
    : CastMemberImage(cast, image, x, y, priority, false)
{
    Init();
    SetID(id);
}

CastMemberButton::CastMemberButton(Cast* cast, const wstring16& key, int id, int x, int y, int priority)
    : CastMemberImage(cast, key, x, y, priority, false)
{
    Init();
    SetID(id);
}

CastMemberButton::CastMemberButton(Cast* cast, int id, int x, int y, int priority, ImageResource* sheet,
                                   bool ownsSheet)
    : CastMemberImage(cast, x, y, priority, sheet, 0, 0)
{
    Init();
    SetID(id);
    _sheet = sheet;
    _ownsSheet = ownsSheet;
}

CastMemberButton::CastMemberButton(const wstring16& name, ConfigFile* cfg, CueListener* listener,
                                   RemoveListener* removeListener)
    : CastMemberImage(name, cfg, listener, removeListener)
{
    Init();
}

CastMemberButton::~CastMemberButton()
{
    // A sheet the button was only lent (a registered or shared one) must
    // outlive it; only an owned one is handed to its images to delete.
    if (_sheet && _ownsSheet)
        _sheet->AllowImageDelete(true);
}

void CastMemberButton::Init()
{
    SetName(u"CastMemberButton");
    AllowInput(true);
    AllowClicks(true);
    // Hit tests use the normal look's shape, whatever look is shown.
    SetUseFirstFrameAsHotSpot(true);
    _buttonListener = nullptr;
    _over = false;
    _superButton = false;
    SetBlinkRate(kBlinkTime);
    _enabled = true;
}

void CastMemberButton::SetEnabled(bool enabled)
{
    _enabled = enabled;
    SetFrame(enabled ? kNormalFrame : kDisabledFrame, 0);
}

void CastMemberButton::SetSuperButton(const wstring16& configName)
{
    _superButton = true;
    ContinueAnimation(configName, this, 0, 1);
}

void CastMemberButton::ShowLook(int frame, int state)
{
    SetFrame(frame, 0);
    if (_superButton)
        ChangeState(state, kLookDelay);
}

bool CastMemberButton::Clicked(Receiver* /*receiver*/, int button)
{
    if (!_enabled)
        return false;
    if (_buttonListener)
        _buttonListener->ButtonClicked(GetID(), button);
    // The clicked state runs at once, after the listener heard the click.
    if (_superButton)
        DoState(kClickedState);
    return false;
}

void CastMemberButton::OnMouseDown(int /*x*/, int /*y*/, int /*button*/)
{
    if (_enabled)
        ShowLook(kPressedFrame, kPressedState);
}

void CastMemberButton::OnMouseUp(int /*x*/, int /*y*/, int /*button*/)
{
    if (!_enabled)
        return;
    ShowLook(kNormalFrame, kNormalState);
    if (_buttonListener)
        _buttonListener->OnMouseUp(GetID());
}

void CastMemberButton::OnMouseEnter(int /*x*/, int /*y*/)
{
    if (_enabled)
        ShowLook(kPressedFrame, kPressedState);
}

void CastMemberButton::OnMouseExit(int /*x*/, int /*y*/)
{
    if (_enabled)
        ShowLook(kNormalFrame, kNormalState);
}

void CastMemberButton::OnMouseOver(int /*x*/, int /*y*/, bool inside)
{
    if (!_enabled)
        return;
    _over = inside;
    ShowLook(inside ? kOverFrame : kNormalFrame, inside ? kOverState : kNormalState);
    if (_buttonListener)
        _buttonListener->OnButtonOver(GetID(), _over);
}

void CastMemberButton::DoBlinkState(int state)
{
    // A button blinks between its normal and pressed looks; it never hides
    // and sends no cue.
    switch (state) {
    case 1:
        _blinkCount = 0;
        ChangeBlinkState(2);
        break;
    case 2:
        SetFrame(kPressedFrame, 0);
        ChangeBlinkState(3, GetBlinkVisibleTime());
        break;
    case 3:
        SetFrame(kNormalFrame, 0);
        ++_blinkCount;
        if (GetBlinkTimes() == -1 || _blinkCount < GetBlinkTimes())
            ChangeBlinkState(2, GetBlinkVisibleTime());
        else
            ChangeBlinkState(0);
        break;
    default:
        break;
    }
}

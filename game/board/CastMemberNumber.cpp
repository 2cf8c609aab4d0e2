/*
 * Shows a small number by giving digit images a frame, a visibility and a place. The setters store
 * their value and call Layout, which works everything out again, so they can be called in any
 * order.
 */
#include "board/CastMemberNumber.h"

#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"

CastMemberNumber::CastMemberNumber(StageHost* framework, Cast* cast, const wstring16& digitImage, Dimension size,
                                   int x, int y, int priority, bool panelFlag)
    : CastMemberAnimationManager(framework, cast, size, x, y, priority, true), _panel(panelFlag)
{
    SetName(u"CastMemberNumber");
    Cast* own = GetSecondaryAnim() ? GetSecondaryAnim()->GetCast() : nullptr;
    for (int i = 0; i < _slotCount; ++i) {
        // Slot 0 holds the ones. The digits go into the nested cast, so their positions are
        // relative to the number's own box.
        _digits[i] = new CastMemberImage(own, digitImage, 0, 0, kDigitPriority, false);
        _digits[i]->UseTransparency(true);
        _digits[i]->Hide();
    }
    Layout();
}

CastMemberNumber::~CastMemberNumber()
{
    // The digits belong to the nested cast, which goes with the base.
    for (CastMemberImage*& digit : _digits) digit = nullptr;
}

void CastMemberNumber::SetJustify(int justify)
{
    _justify = justify;
    Layout();
}

void CastMemberNumber::SetNumber(int value)
{
    _value = value;
    Layout();
}

void CastMemberNumber::SetSpacing(int spacing)
{
    _spacing = spacing;
    Layout();
}

int CastMemberNumber::CountShown() const
{
    int n = 0;
    for (int k = 0; k < _slotCount; ++k)
        if (_digits[k] && _digits[k]->IsVisible()) ++n;
    return n;
}

void CastMemberNumber::Layout()
{
    // A negative count shows as its size; only the last digits fit.
    const long long magnitude = _value < 0 ? -static_cast<long long>(_value) : _value;
    int shown = 0;
    bool met = false;
    long long power = 1;
    // The power starts at the highest slot, 100 for three slots. A value of -1205 gives 2, 0 and
    // 5.
    for (int k = 1; k < _slotCount; ++k) power *= 10;
    for (int k = _slotCount - 1; k >= 0; --k, power /= 10) {
        CastMemberImage* digit = _digits[k];
        const int d = static_cast<int>(magnitude % (power * 10) / power);
        // Once a nonzero digit is met, later zeros show too; slot 0 shows even for a value of 0.
        met = met || d != 0 || k == 0;
        if (!digit) continue;
        if (met) {
            digit->SetFrame(d, 0);
            digit->Show();
            ++shown;
        } else {
            digit->Hide();
        }
    }
    if (!_digits[0]) return;
    const int w = _digits[0]->GetW();
    const int h = _digits[0]->GetH();
    // The room left over: a box 60 wide with three digits of 12 and gaps of 2 leaves 20, so
    // centred digits start at 10.
    const int box = GetW() - shown * w - (shown - 1) * _spacing;
    int x = _justify == kRight ? box : (_justify == kCentred ? box / 2 : 0);
    const int y = (GetH() - h) / 2;
    for (int k = _slotCount - 1; k >= 0; --k) {
        CastMemberImage* digit = _digits[k];
        if (!digit || !digit->IsVisible()) continue;
        digit->Move(x, y, true);
        x += w + _spacing;
    }
}

// CastMemberPopupDialog is an image dialog that pops up: shown at a small
// scale (not drawn below 0.3), it grows past its full size after a short
// delay, holds there, and settles back to full size. It fades in and out in
// 200 ms, casts a soft shadow and can be dragged.
#pragma once

#include "dialogs/CastMemberDialogImage.h"

class CastMemberPopupDialog : public CastMemberDialogImage {
public:
    static constexpr int kStateStartPopUp = 750;
    static constexpr int kStateGrow = 751;

    CastMemberPopupDialog(Cast* cast, int dialogId, DialogListener* listener);

    // Grow and settle at least 1 ms, hold at most 1000 ms, delay 1 to 500 ms.
    void InitScaleToOnShow(float start, float peak, int growMs, int holdMs, int settleMs, int delayMs);
    using CastMemberDialogImage::Show;
    void Show(int buttons, int timeout, int x, int y, bool child) override;
    void Animate(unsigned now) override;
    void Paint(Canvas* target, Rectangle* dirty) override;
    void DoState(int state) override;
    using CastMemberDialogImage::Cue;
    void Cue(CastMember* member, int code, int value) override;

    float GetStartScale() const { return _startScale; }
    float GetPeakScale() const { return _peakScale; }
    int GetGrowTime() const { return _growTime; }
    int GetHoldTime() const { return _holdTime; }
    int GetSettleTime() const { return _settleTime; }
    int GetDelay() const { return _delay; }

private:
    float _startScale = 0.1f;
    float _peakScale = 1.1f;
    int _growTime = 200;
    int _holdTime = 0;          // at the peak scale
    int _settleTime = 150;      // back to 1.0
    int _delay = 1;             // between showing and growing
    bool _startPending = false; // set by Show, consumed by Animate
};

// A small number drawn with digit images inside a box of its own: a nested
// screen of the given size holding one digit member per shown digit, left,
// centred or right aligned, with a gap between digits. It shows the last
// three decimal digits of its value without leading zeros (0 shows "0").
// The board's swaps and silver-coin counters are such numbers. The digit
// members belong to the number's own cast; the number belongs to its cast.
#pragma once

#include "core/CueListener.h"
#include "stage/CastMemberAnimationManager.h"

class CastMemberImage;

class CastMemberNumber : public CastMemberAnimationManager {
public:
    static constexpr int kClassMemberType = 9876;
    static constexpr int kSlots = 13;
    static constexpr int kDigitPriority = 10;
    enum Justify { kLeft = 1, kCentred = 2, kRight = 3 };

    // panelFlag: the number stands on the side panel (kept for its owner).
    CastMemberNumber(StageHost* framework, Cast* cast, const wstring16& digitImage, Dimension size, int x, int y,
                     int priority, bool panelFlag);
    ~CastMemberNumber() override;
    CastMemberNumber(const CastMemberNumber&) = delete;
    CastMemberNumber& operator=(const CastMemberNumber&) = delete;

    virtual void SetJustify(int justify);
    virtual void SetNumber(int value);
    virtual void Layout();
    virtual void SetSpacing(int spacing);

    int GetNumber() const { return _value; }
    int GetJustify() const { return _justify; }
    bool IsOnPanel() const { return _panel; }
    // The digit member of a slot (0 the ones), null past the made ones.
    CastMemberImage* GetDigit(int slot) const { return slot >= 0 && slot < kSlots ? _digits[slot] : nullptr; }
    // The digits shown, most significant first.
    int CountShown() const;

    int GetClassMemberType() const override { return kClassMemberType; }

private:
    int _value = 0;
    CastMemberImage* _digits[kSlots] = {};   // owned by the number's own cast
    int _slotCount = 3;
    int _justify = kCentred;
    int _spacing = 0;
    bool _panel;
};

// The end-of-board bonus tally: the word "bonus" pops up over the middle of
// the board with a four-digit counter under it. The play script counts the
// time, item, space and swap bonuses into it; it blinks the total, then the
// digits fly to the score, the total is added to it and the tally leaves.
// A caption under the counter says what is being counted (the display
// texts "BonusCaption" and "BonusCaption_<what>", in the board's
// "bonusCaptionFont"); a board without that font counts without one.
// It is its own cue listener and deletes itself (and its digits) when it
// leaves its cast, clearing the board's pointer to it.
#pragma once

#include "core/Pt.h"
#include "stage/CastMemberImage.h"

class CastMemberTextImage;
class OrbelBoard;

class BonusImage : public CastMemberImage {
public:
    static constexpr int kClassMemberType = 107;
    static constexpr int kDigits = 4;
    // The sound of the summary at the end of the tally.
    static const char16* const kSummarySound;
    // The states of its own script.
    enum : int {
        kWobbleEnd = 10,
        kFlight = 20,
        kFlightEnd = 28,
        kBlink = 50,
        kBlinkEnd = 51,
    };

    BonusImage(Cast* cast, const wstring16& wordImage, const wstring16& digitImage, OrbelBoard* board);
    ~BonusImage() override;

    // The board goes first: the tally tells it nothing more.
    void ForgetBoard() { _board = nullptr; }
    void SetTarget(int x, int y) { _target = Pt(x, y); }
    Pt GetTarget() const { return _target; }
    void SetAlphaAll(int alpha);
    // Adds points to the total, never past the board's maximum, and shows
    // the digits the total needs.
    void AddBonus(int points);
    // The caption tells what the points are for: the display text
    // "BonusCaption_" + what. A text that is empty leaves the caption as it is.
    void Explain(const wstring16& what);
    CastMemberTextImage* GetCaption() const { return _caption; }
    int GetTotal() const { return _total; }
    // Blinks the total three times, then asks the play script for the flight.
    void ShowSummary();
    void StartFlight();
    CastMemberImage* GetDigit(int i) const { return i >= 0 && i < kDigits ? _digits[i] : nullptr; }
    static bool AddBonusSounded() { return _addBonusSounded; }

    // --- CastMember, CastMemberImage, CueListener ---
    int GetClassMemberType() const override { return kClassMemberType; }
    void SetCast(Cast* cast) override;
    void DoState(int state) override;
    void SetAlpha(int alpha) override;
    void FadeIn(int target, unsigned ms, CueListener* listener) override;
    void FadeOut(int target, unsigned ms, CueListener* listener) override;
    void RemovedFromCast() override;
    using CastMemberImage::Cue;
    void Cue(CastMember* member, int code, int value) override;

private:
    void Finish();
    void DropDigits();
    void ShowCaption(const wstring16& key);

    CastMemberImage* _digits[kDigits] = {};   // owned by the cast; thousands first
    CastMemberTextImage* _caption = nullptr;  // owned by the cast; null without a caption font
    wstring16 _captionKey;
    int _captionCentre = 0;                   // the caption is centred on this x
    OrbelBoard* _board;
    int _total = 0;
    int _maximum = 0;
    int _stepDelay = 45;
    Pt _target;
    bool _drawn = true;                        // the word has a picture to animate
    int _blinksWanted = 0, _blinkDelay = 0, _blinksDone = 0;
    // Shared by every tally: the flight's sound plays once.
    static bool _addBonusSounded;
};

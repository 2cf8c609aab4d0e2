// CastMemberCursor is the software mouse pointer: an image member that
// follows the mouse and shows one of four kinds (1 arrow, 2 hand, 3 wait, 4
// a custom one), each optionally animated and each with an optional mirrored
// variant used near the right screen edge, placed so that the kind's hot spot
// lies on the pointer. A cast keeps it in its cursor slot, never among its
// members, and draws it last. The cursor owns its eight pictures (normal and
// mirrored per kind) and the copy it shows; its maker owns the cursor.
#pragma once

#include <array>
#include <memory>

#include "stage/CastMemberImage.h"

class CastMemberCursor : public CastMemberImage {
public:
    static constexpr int kArrow = 1;
    static constexpr int kHand = 2;
    static constexpr int kWait = 3;
    static constexpr int kCustom = 4;
    // The cursor's priority, whatever is asked for.
    static constexpr int kPriority = -99;

    CastMemberCursor(Cast* cast, Image* arrow, Pt arrowHot, Image* hand, Pt handHot, Image* wait, Pt waitHot,
                     int arrowDelay, int handDelay, int waitDelay, int arrowSpeed, int handSpeed, int waitSpeed);
    ~CastMemberCursor() override;

    virtual void SetCursor(int kind);
    virtual int GetCursor() const { return _kind; }
    // The last argument is accepted and unused.
    virtual void InitCustomCursor(Image* image, Pt hot, int unused);
    virtual void InitFlippedCursor(int kind, Image* image, Pt hot, int delay, int speed);
    virtual void UseFlippedCursor(bool on);
    virtual bool IsFlipped() const { return _flipped; }
    virtual void SetFlipped(bool flipped);
    virtual void SetOriginToScale(Pt hot);
    virtual Pt GetOrigin() const { return _origin; }
    // With r the pointer stays within r.x..r.w and r.y..r.h; null: anywhere.
    virtual void SetCursorRect(SDL_Rect* r);

    // --- CastMember and CastMemberImage ---
    int GetClassMemberType() const override { return 5; }
    int GetScaledX() override { return GetX() - _origin.x; }
    int GetScaledY() override { return GetY() - _origin.y; }
    // (x, y) is the pointer; the flag is accepted and unused.
    void Move(int x, int y, bool unused) override;
    void SetPriority(int priority, bool allowBelowOne = false) override;
    // The cast adds the cursor's area itself every frame.
    void SetDirtyRect() override {}
    // The cursor keeps its size.
    void SetScale(float /*x*/, float /*y*/) override {}
    void UseTransparentBackground() override;
    void Animate(unsigned now) override;

private:
    // One picture of a kind with its hot spot and frame loop.
    struct Look {
        Image* image = nullptr;   // owned
        Pt hot = Pt(0, 0);
        int delay = 0;            // pause after each loop, ms
        int speed = 0;            // ms per frame; below 1: no animation
    };
    // Index of a kind's look (kinds 1 to 4, normal or mirrored).
    static int Index(int kind, bool flipped) { return (kind - 1) * 2 + (flipped ? 1 : 0); }
    // The look the kind shows now: the mirrored one when flipped and set.
    const Look& Current() const;
    void SetLook(int kind, bool flipped, Image* image, Pt hot, int delay, int speed);

    // Where the pointer may go; right and bottom are kept in 16 bits.
    struct Clip {
        Sint16 left = 0;
        Sint16 top = 0;
        Uint16 right = 0;
        Uint16 bottom = 0;
    };

    int _kind = kArrow;
    Pt _origin = Pt(0, 0);        // the hot spot's offset from the top-left, scaled
    bool _flipped = false;
    bool _useFlipped = true;
    std::array<Look, 8> _looks;
    std::unique_ptr<Clip> _clip;
};

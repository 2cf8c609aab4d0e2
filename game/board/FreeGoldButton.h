// The free-gold button beside a board: it holds the player's free-gold
// charges (0 to 99), draws the count over its own picture with a strip of
// digit cells, and plays the award when a charge is earned; the award's
// cue point gives the board its charge. A click arms the free-gold wand
// (its button listener, the play script, does that). The strip holds
// eleven cells per button look (frames 0 to 2): the digits 0 to 9, then
// the sign drawn before the count.
#pragma once

#include <vector>

#include "core/Pt.h"
#include "stage/CastMemberButton.h"

class Image;
class OrbelBoard;

class FreeGoldButton : public CastMemberButton {
public:
    static constexpr int kMaxCount = 99;
    static constexpr int kCellsPerLook = 11;

    FreeGoldButton(OrbelBoard* board, Cast* cast, const wstring16& buttonImage, const wstring16& digitsImage,
                   const wstring16& silverButtonImage, const wstring16& silverDigitsImage, const Pt& digitsOffset,
                   Cast* awardCast, const Pt& awardPos, int id, int x, int y, int priority);
    ~FreeGoldButton() override;

    void SetCount(int count);
    int GetCount() const { return _count; }
    // The two award animations of the free-gold configuration.
    void PlayAward();

    // One cell of the count: the strip cell and where it is drawn,
    // relative to the button.
    struct Glyph {
        int cell;
        int x;
        int y;
    };
    // The cells of a count drawn in a button look, with cells cellWidth wide.
    static std::vector<Glyph> LayOut(int count, int look, int cellWidth, const Pt& offset);

    // --- CastMember, CastMemberImage, CueListener ---
    void Paint(Canvas* canvas, Rectangle* dirty) override;
    using CastMemberImage::CuePoint;
    void CuePoint(CastMember* member, int code, int point) override;

private:
    OrbelBoard* _board;
    int _count = 1;
    Image* _digits = nullptr;     // owned: an image over the registered strip
    Pt _digitsOffset;
    Cast* _awardCast;
    Pt _awardPos;
    wstring16 _buttonImage, _digitsImage, _silverButtonImage, _silverDigitsImage;
};

// The animated check mark of a preview board completed just now: an image
// whose part right of a reveal limit (an x on its cast's screen) is not
// painted, so that sliding it left across the limit draws the tick from
// left to right, and sliding it back right takes it away again. The mark
// belongs to its cast; the board that made it keeps a plain pointer.
#pragma once

#include <climits>

#include "stage/CastMemberImage.h"

class CastMemberCheckmark : public CastMemberImage {
public:
    static constexpr int kPriority = 109;

    CastMemberCheckmark(Cast* cast, const wstring16& imageName, int x, int y);
    ~CastMemberCheckmark() override = default;

    // Paints only what lies left of the reveal limit. The member's own size
    // is never cut, so the part a move brings back across the limit shows.
    void Paint(Canvas* canvas, Rectangle* dirty) override;
    virtual void SetRevealLimit(int x);
    int GetRevealLimit() const { return _revealLimit; }
    virtual wstring16 GetImageName() const { return _imageName; }

private:
    int _revealLimit = INT_MAX;
    wstring16 _imageName;
};

// The points a space earned in a turn, shown as a floating "+50" that rises
// by half its distance, then by the other half while it fades, and leaves
// its cast, which deletes it. Its look (font, colour, width, justification,
// shadow, time and distance) is the board's definition's. Owned by its cast.
#pragma once

#include "stage/CastMemberTextImage.h"

class OrbelBoard;

class OrbelScorePopup : public CastMemberTextImage {
public:
    static constexpr int kClassMemberType = 103;
    // The alpha of its black drop shadow.
    static constexpr int kShadowAlpha = 200;

    OrbelScorePopup(Cast* cast, const wstring16& text, Font* font, const Color& color, int x, int y, OrbelBoard* board);

    int GetClassMemberType() const override { return kClassMemberType; }
    void DoState(int state) override;
    void MoveEnded() override;

private:
    int _time;       // ms of the whole rise
    int _distance;   // pixels of the whole rise
};

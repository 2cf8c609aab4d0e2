/*
 * Carries a score popup from creation to removal. State 1, set with a delay of 100, starts the
 * first half of the rise. When that move ends, MoveEnded goes to state 2 for the second half and
 * the fade, and the end of that move takes the popup out of its cast.
 */
#include "board/OrbelScorePopup.h"

#include "board/OrbelBoard.h"
#include "core/Color.h"

OrbelScorePopup::OrbelScorePopup(Cast* cast, const wstring16& text, Font* font, const Color& color, int x, int y,
                                 OrbelBoard* board)
    : CastMemberTextImage(cast, text, font, color, x, y, 3, board->PopupWidth(), 0),
      _time(board->PopupTime()),
      _distance(board->PopupDistance())
{
    SetName(u"Score Popup");
    AllowInput(false);
    AllowDragging(false);
    Justify(board->PopupJustify(), true);
    // A dark shadow: the pale points must read over a gold square as well
    // as over the dark ones.
    SetDropShadow(board->PopupShadow().x, board->PopupShadow().y, Color(0, 0, 0, 255), kShadowAlpha);
    DeleteOnRemovedFromCast(true);
    Show();
    ChangeState(1, 100);
    SetPriority(64);
}

void OrbelScorePopup::DoState(int state)
{
    if (state != 1) return;
    SetCueListener(nullptr);
    // Integer halves: a distance of 25 rises 12 and 12, so 24 in all. A time of 1 halves to 0 and
    // is raised to 1.
    MoveTo(GetX(), GetY() - _distance / 2, static_cast<unsigned>(std::max(1, _time / 2)), 0, 1.0f, 100);
}

void OrbelScorePopup::MoveEnded()
{
    CastMemberTextImage::MoveEnded();
    if (GetState() == 1) {
        SetState(2);
        MoveTo(GetX(), GetY() - _distance / 2, static_cast<unsigned>(std::max(1, _time / 2)), 0, 1.0f, 100);
        FadeOut(0, static_cast<unsigned>(std::max(1, _time / 2)), nullptr);
    } else if (GetState() == 2 && GetCast()) {
        SetCast(nullptr);
    }
}

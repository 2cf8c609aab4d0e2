/*
 * Passes a click on itself to the board's lesson hint.
 */
#include "board/HelpAgainButton.h"

#include "board/OrbelBoard.h"

HelpAgainButton::HelpAgainButton(int x, int y, const wstring16& image, OrbelBoard* board, Cast* cast)
    : CastMemberButton(cast, image, kId, x, y, kPriority), _board(board)
{
    SetName(u"HelpAgainButton");
    SetButtonListener(this);
}

void HelpAgainButton::ButtonClicked(int id, int)
{
    // Another id or a null board does nothing.
    if (id == kId && _board) _board->DecideStartHint();
}

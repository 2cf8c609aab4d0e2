// What the play script and the spaces ask of the board's controls, awards
// and end of a board. Until the lose dialog exists a lost board is played
// again, as if its restart had been chosen; a board leaves with a plain
// fade; the free gold turns its space gold as a match would.

#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelItem.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"

void OrbelBoard::SetControlsState(bool on)
{
    if (_owner) _owner->SetMenuButtonEnabled(on);
}

void OrbelBoard::UseSpecial()
{
    _specials = std::max(0, _specials - 1);
    _inputAccepted = false;
    SetSpaceHum(nullptr);
    if (_marker) _marker->Park();
}

void OrbelBoard::ApplyFreeGold(int column, int row)
{
    OrbelSpace* s = GetSpace(column, row);
    if (!s) return;
    ClearMatchMarks();
    ClearTurnMarks();
    _specialSpace = s;
    s->_matchMark = 1;
    TurnSpace(column, row, false, false);
}

void OrbelBoard::ShowLoseChoices()
{
    _loseDialogShown = true;
    _restartChosen = true;
    GiveUp();
}

void OrbelBoard::FadeOutForExit() { FadeOutWithAttached(1000, nullptr); }

void OrbelBoard::ExitBoard()
{
    EnableHelpAgain(false);
    _exiting = true;
    _active = false;
    FadeOutForExit();
    if (_owner) _owner->OnBoardExit(this);
}

void OrbelBoard::MeltIce()
{
    bool any = false;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->_kind != KindIce || !s->_item) continue;
            s->_item->StartIceMelt();
            any = true;
        }
    if (any) PlayBoardSound(u"AU_ICEMELTED");
}

bool OrbelBoard::IceMelting() const
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->_item && s->_item->IsMelting()) return true;
    return false;
}

void OrbelBoard::RevealTabletPiece()
{
    if (_script) _script->ChangeState(OrbelBoardScript::kAfterCutScene);
}

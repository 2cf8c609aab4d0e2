// What the play script asks of the board's timer, counters, bonus tally and
// big texts. The board's own side of these is small here: a big text hands
// its cue point straight back, so the play moves on at once; the swaps are
// counted; the tally adds its bonuses to the score. The pictures of the
// timer, the counters, the bonus image and the big texts, and their timings,
// are the later board screens'.

#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelItem.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"

namespace {

// The cue point each big text's animation sends when it has had its say.
int CuePointOf(OrbelBoard::BigText text)
{
    switch (text) {
    case OrbelBoard::BigText::Ready: return 6;
    case OrbelBoard::BigText::Go: return 3;
    case OrbelBoard::BigText::Complete: return 2;
    case OrbelBoard::BigText::TimesUp: return 7;
    case OrbelBoard::BigText::NoMoreMoves: return 4;
    case OrbelBoard::BigText::NoMoreSwaps: return 5;
    case OrbelBoard::BigText::NewHighScore: return 8;
    }
    return 0;
}

}  // namespace

void OrbelBoard::ShowBigText(BigText text)
{
    if (text == BigText::Go && _owner) _owner->SaveBoardSeed(this);
    if (text == BigText::TimesUp) _timesUpShown = true;
    if (_script) _script->CuePoint(nullptr, 0, CuePointOf(text));
}

void OrbelBoard::ShowTimer()
{
    // The timer member's own cue would move the play on once its display is ready.
    if (_script) _script->ChangeState(OrbelBoardScript::kReady, 500);
}

void OrbelBoard::CountSwapUsed()
{
    if (_swapsEnabled && _swapsLeft > 0) --_swapsLeft;
}

void OrbelBoard::UseSwaps(int count, bool /*show*/)
{
    _swapsLeft = std::max(0, _swapsLeft - std::max(0, count));
}

void OrbelBoard::CreateBonusImage()
{
    if (_script) _script->ChangeState(OrbelBoardScript::kTimeBonus);
}

void OrbelBoard::AddBonus(int points)
{
    if (points != 0) AddToScore(points);
}

void OrbelBoard::ShowBonusSummary()
{
    if (_script) _script->ChangeState(OrbelBoardScript::kTallyEnd);
}

void OrbelBoard::FinishBonusImage()
{
    _finished = true;
    if (_script) _script->ChangeState(OrbelBoardScript::kResult, 1000);
}

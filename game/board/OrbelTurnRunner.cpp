#include "board/OrbelTurnRunner.h"

#include "board/OrbelBoard.h"

namespace {
// A cascade that never ends is a broken board; stop and let the caller see it.
constexpr int kMaxCascades = 500;
}  // namespace

int OrbelTurnRunner::Swap(int column1, int row1, int column2, int row2)
{
    int before1 = _board->GetItemType(column1, row1);
    int before2 = _board->GetItemType(column2, row2);
    int result = _board->TrySwap(column1, row1, column2, row2);
    _lastKept = result > 0 || (result == 0 && (!_board->MatchedSwapsOnly() || before1 == 0 || before2 == 0));
    _lastCascades = 0;
    if (!_lastKept) return result;
    _board->ExchangeItemMembers(column1, row1, column2, row2);
    if (_board->RemoveItem() == 0)
        _board->Settle();
    else
        _board->EndPendingAnimations();
    RunCascades();
    return result;
}

bool OrbelTurnRunner::IsComplete() const { return _board->GoalReached(); }

void OrbelTurnRunner::RunCascades()
{
    for (int i = 0; i < kMaxCascades; ++i) {
        if (_board->HasPendingAnimations()) _board->EndPendingAnimations();
        // The falls have ended; runs made by them resolve now. A quiet board
        // lists its moves again, for the hints and the no-move test.
        // A key that came to rest in a padlock keeps the cascade going, as
        // the play script's cascade step does: it opens at the next removal.
        bool fell = _board->TakeFallRequest();
        if (!fell || _board->ResolveMatches() + _board->CountKeysReadyInPadlocks() == 0 ||
            !_board->AllowChainReactions()) {
            _noMoveLeft = !IsComplete() && !_board->FindValidMovesToTheEnd();
            return;
        }
        ++_lastCascades;
        if (_board->RemoveItem() == 0)
            _board->ItemLanded(nullptr);
        else
            _board->EndPendingAnimations();
    }
    _board->DebugVar2(-1, u"Board %ls: cascades did not end", _board->GetBoardName().c_str());
}

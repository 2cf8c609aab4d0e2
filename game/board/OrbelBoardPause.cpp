// The board's pause and the fades of its items: a pause nests (the menu
// and the lost focus may both hold the board), and only the first pause
// and the last resume act. The items fade out for the menu and the paused
// text, and come back with the resume.

#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/Timer.h"
#include "stage/Cast.h"

namespace {

constexpr unsigned kItemFadeMs = 250;

}  // namespace

void OrbelBoard::Pause()
{
    if (!_pauseAllowed) return;
    if (++_pauseCount != 1) return;
    if (_owner && _owner->IsMenuDialogOpen()) FadeOutItems(0);
    SetAttachedAlpha(0);
    if (_countdown) _countdown->Pause();
}

void OrbelBoard::Resume()
{
    if (!_pauseAllowed) return;
    _pauseCount = _pauseCount > 0 ? _pauseCount - 1 : 0;
    if (_pauseCount != 0) return;
    FadeInItems();
    SetAttachedAlpha(255);
    if (_countdown) _countdown->Unpause();
    _hintClock = 0;
}

namespace {

// Calls f for every item on a space, in the board's cast and in the game's.
template <typename F>
void ForEachItemOnASpace(Cast* nested, Cast* game, F f)
{
    for (Cast* cast : {nested, game}) {
        if (!cast) continue;
        // A copy: a fade that ends may take a member out.
        const auto members = cast->GetCastMembers();
        for (CastMember* m : members) {
            if (m->GetClassMemberType() != OrbelItem::kClassMemberType) continue;
            auto* item = static_cast<OrbelItem*>(m);
            if (item->Space() && item->Space()->Item() == item) f(item);
        }
        if (game == nested) break;
    }
}

}  // namespace

void OrbelBoard::FadeOutItems(int alpha)
{
    if (_marker) _marker->Hide();
    ForEachItemOnASpace(_memberCast, GetGameCast(), [alpha](OrbelItem* item) {
        if (!item->IsVisible()) return;
        if (alpha > 0 && alpha < item->GetAlpha()) {
            item->FadeStop();
            item->SetAlpha(alpha);
        } else {
            item->FadeHide(kItemFadeMs, nullptr);
        }
    });
    _itemsFadedOut = true;
}

void OrbelBoard::FadeInItems()
{
    _itemsFadedOut = false;
    if (_marker) {
        if (!_marker->IsVisible()) {
            _marker->SetAlpha(0);
            _marker->Show();
        }
        _marker->FadeIn(256, kItemFadeMs, nullptr);
    }
    ForEachItemOnASpace(_memberCast, GetGameCast(), [](OrbelItem* item) {
        // A monkey in its trap stays hidden there.
        if (item->Type() == ItemMonkey && item->Space()->HasClosedTrap()) return;
        item->FadeShow(item->Space()->Kind() == KindPreview ? 100 : 256, kItemFadeMs, nullptr);
    });
}

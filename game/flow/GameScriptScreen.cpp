// The game screen's chrome: its own buttons and label, the thin borders
// around the screen, the inventory button's hover, and the dialogs the menu
// buttons open over the game. Each stays quiet until its members exist.
#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "core/Sound.h"
#include "familytree/FamilyTree.h"
#include "flow/GameConfigFile.h"
#include "flow/GameOptionsDialog.h"
#include "flow/GameRulesDialog.h"
#include "flow/GameScript.h"
#include "inventory/Inventory.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"
#include "stage/Resources.h"

// The game screen's own members over the tree and the boards, made once
// per game: the menu button, the inventory button and the expert label,
// all hidden, the menu button also disabled until the screen allows it.
void GameScript::CreateScreenButtons()
{
    Cast* cast = GetCast();
    if (_screenButtonsCreated || !cast) {
        return;
    }
    _screenButtonsCreated = true;
    const wstring16 menuImage = _gameConfig ? _gameConfig->GetMenuButtonImage() : wstring16(u"NoDefault");
    const Pt menuPos = _gameConfig ? _gameConfig->GetMenuButtonPos() : Pt(0, 0);
    _menuButton = new CastMemberButton(cast, menuImage, kMenuButtonId, menuPos.x, menuPos.y, 100);
    _menuButton->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
    _menuButton->SetButtonListener(this);
    if (_gameConfig) {
        const Pt hot = _gameConfig->GetMenuButtonHotRect();
        const Dimension size = _gameConfig->GetMenuButtonHotRectDim();
        _menuButton->SetHotRect(hot.x, hot.y, size.w, size.h);
    }
    _menuButton->SetEnabled(false);
    _menuButton->Hide();

    _inventoryButton = new CastMemberButton(cast, u"img_inventoryshow", kInventoryButtonId, 14, 546, 100);
    _inventoryButton->AllowClicks(false);
    _inventoryButton->AllowInput(false);
    _inventoryButton->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
    _inventoryButton->SetMouseClickSound(u"");
    _inventoryButton->SetButtonListener(this);
    _inventoryButton->SetHotRect(0, 0, _inventoryButton->GetW(), _inventoryButton->GetH());
    _inventoryButton->Hide();

    _expertLabel = new CastMemberImage(cast, u"img_expertmodelabel", 57, 563, 100, false);
    _expertLabel->SetName(u"ExpertModeLabel");
    _expertLabel->Hide();
}

namespace {

constexpr int kBorderPriority = -7;
constexpr unsigned kBorderFadeMs = 1000;

// A thin frame around the screen, over everything but the dialogs.
CastMemberImage* NewBorder(Cast* cast, const char16* image, const char16* name, Pt pos)
{
    auto* border = new CastMemberImage(cast, image, pos.x, pos.y, kBorderPriority, false);
    border->SetName(name);
    border->SetPrevPri(kBorderPriority);
    border->AllowInput(false);
    border->AllowDragging(false);
    border->AllowClicks(false);
    border->AllowMouseMoves(false);
    border->SetHighestPriorityOnDrag(false);
    return border;
}

}  // namespace

void GameScript::CreateScreenBorders(Cast* cast)
{
    if (!cast) {
        return;
    }
    if (!_borderTop) {
        auto point = [this](const char16* key) {
            return _gameConfig ? _gameConfig->ValueAsPoint(u"border", key, Pt(0, 0)) : Pt(0, 0);
        };
        _borderTop = NewBorder(cast, u"img_border_top", u"Top Border", point(u"toppos"));
        _borderLeft = NewBorder(cast, u"img_border_left", u"Left Border", point(u"leftpos"));
        _borderBottom = NewBorder(cast, u"img_border_bottom", u"Bottom Border", point(u"bottompos"));
        _borderRight = NewBorder(cast, u"img_border_right", u"Right Border", point(u"rightpos"));
    }
    // Every entry of the tree screen fades the frame in again.
    for (CastMemberImage* border : {_borderTop, _borderLeft, _borderBottom, _borderRight}) {
        border->Hide();
    }
    for (CastMemberImage* border : {_borderTop, _borderLeft, _borderBottom, _borderRight}) {
        if (!border->IsVisible()) {
            border->SetAlpha(0);
            border->Show();
        }
        border->FadeIn(255, kBorderFadeMs, nullptr);
    }
}

void GameScript::HideScreenBorders()
{
    for (CastMemberImage* border : {_borderTop, _borderLeft, _borderBottom, _borderRight}) {
        if (border && border->IsVisible()) {
            border->FadeHide(kBorderFadeMs, nullptr);
        }
    }
}

int GameScript::GetBottomBorderHeight()
{
    return _borderBottom ? _borderBottom->GetH() : 0;
}

CastMemberImage* GameScript::GetBorder(int side) const
{
    CastMemberImage* const borders[] = {_borderTop, _borderLeft, _borderBottom, _borderRight};
    return side >= 0 && side < 4 ? borders[side] : nullptr;
}

// The inventory button opens the bar while the pointer rests on it, unless
// the bar is held open for the piece-use hint. The bar stays open while the
// pointer goes on from the button onto the bar, and closes once it has left
// both.
void GameScript::OnButtonOver(int id, bool over)
{
    if (id != kInventoryButtonId || !_familyTree || !_inventory) {
        return;
    }
    if (over) {
        _inventoryHoverHeld = false;
        if (_pieceUseMarked && !_inventoryByHover) {
            return;
        }
        _inventory->Appear(true, true, -1);
        _inventory->SetItemsInput(false);
        _inventoryByHover = true;
    } else if (_inventoryByHover) {
        if (PointerOverOpenInventory()) {
            _inventoryHoverHeld = true;
            return;
        }
        CloseHoveredInventory();
    }
}

bool GameScript::PointerOverOpenInventory()
{
    if (!_inventory) {
        return false;
    }
    // Where the bar stands once open, whether or not it got there yet.
    const Pt open = _inventory->GetPosOpen();
    const Pt p = GetCursorPos();
    return p.x >= open.x && p.x < open.x + _inventory->GetW() && p.y >= open.y && p.y < open.y + _inventory->GetH();
}

void GameScript::CloseHoveredInventory()
{
    _inventoryByHover = false;
    _inventoryHoverHeld = false;
    if (_inventory) {
        _inventory->Disappear(true, false, -1);
    }
}

void GameScript::FollowHoveredInventory()
{
    if (_inventoryHoverHeld && _inventoryByHover && !PointerOverOpenInventory()) {
        CloseHoveredInventory();
    }
}

// Until the game's own options and rules dialogs are built, the menu's
// buttons open the engine's.
void GameScript::ShowOptions()
{
    SetOptionsDialog(nullptr);
    ConfigFile* options = Resources::GetCfg(u"CFG_OPTIONS");
    if (!options) {
        DebugVar2(-1, u"The options dialog needs CFG_OPTIONS; it is not registered");
        return;
    }
    auto* dialog = new GameOptionsDialog(kOptionsDialogId, GetCast(), _framework, this, _settings, options,
                                         Resources::GetCfg(u"CFG_HIGHDETAIL"), nullptr, -1, -1);
    SetOptionsDialog(dialog);
    dialog->Init(options, u"dialog");
    dialog->Show(0, 0, -1, -1, false, 200);
    Sound::Play(u"AU_MESSAGEBOX_OPEN", nullptr, -1, 1);
}

void GameScript::ShowRules()
{
    SetRulesDialog(nullptr);
    ConfigFile* rules = Resources::GetCfg(u"CFG_RULES");
    if (!rules) {
        DebugVar2(-1, u"The rules dialog needs CFG_RULES; it is not registered");
        return;
    }
    auto* dialog = new GameRulesDialog(kRulesDialogId, GetCast(), rules, nullptr, -1, -1);
    SetRulesDialog(dialog);
    dialog->Init(rules, u"dialog");
    dialog->Show(0, 0, -1, -1, false, 200);
    Sound::Play(u"AU_MESSAGEBOX_OPEN", nullptr, -1, 1);
}

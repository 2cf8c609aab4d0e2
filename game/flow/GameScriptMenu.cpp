// The in-game menu: the menu button opens it over a dimmed screen, with the
// board in play paused and the tree's hover suspended; its choices leave for
// the main menu, quit, open the options or the rules, restart the board,
// return to the family tree or resume. The screen comes back when the menu
// or the dialog a choice opened is gone.
#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "dialogs/DialogItem.h"
#include "dialogs/MenuDialog.h"
#include "familytree/FamilyTree.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

#include <algorithm>

namespace {

const char16* const kMenuConfig = u"CFG_MENUDIALOG";
// The menu's face on the board screen and on the tree screen.
const char16* const kBoardMenuSection = u"dialog";
const char16* const kTreeMenuSection = u"famelytreedialog";
constexpr int kMenuFadePriority = 5;
constexpr int kMenuDimAlpha = 92;
constexpr unsigned kMenuDimMs = 1000;
constexpr int kMenuFadeInMs = 200;
// The screen's confirmations and the dialogs the choices open.
constexpr int kRestartBoardDialogId = 105;
constexpr int kFamilyTreeDialogId = 106;
constexpr int kOptionsDialogId = 4;
constexpr int kRulesDialogId = 5;
constexpr int kQuestionIcon = 2;

// What a built menu lacks to be closed: its face, or the Resume button that
// Esc presses too; empty when it has both.
wstring16 MenuLacks(MenuDialog& menu, int resumeId)
{
    if (!menu.GetBackgroundControl()) {
        return u"in-game menu with a face (a background control)";
    }
    const std::vector<DialogItem*>& buttons = menu.GetButtons();
    const bool resumes = std::any_of(buttons.begin(), buttons.end(), [resumeId](const DialogItem* button) {
        return button->GetID() == resumeId && button->GetVisible() && button->GetW() > 0 && button->GetH() > 0;
    });
    return resumes ? wstring16() : TextFormat::Format(u"in-game menu with a Resume button (id %d)", resumeId);
}

}  // namespace

void GameScript::ShowMenuDialog()
{
    Cast* cast = GetCast();
    ConfigFile* cfg = Resources::GetCfg(kMenuConfig);
    // A damaged menu could offer no way to close it: it does not open.
    if (!cast || !cfg || !cfg->IsWhole()) {
        DebugVar2(0, u"The in-game menu cannot open: %ls is not registered or damaged", kMenuConfig);
        return;
    }
    _menuOpen = true;
    DebugVar2(0, u"The in-game menu opens");
    // Written out at once: a script driving the game waits for it.
    Debug::DebugFlush();
    _menuDialogConfig = cfg;
    SafeDeleteMember(cast, _menuDialog);
    auto* menu = new MenuDialog(cfg, cast, kMenuDialogId, this);
    _menuDialog = menu;
    const bool treeScreen = _familyTree && _familyTree->IsBackingVisible();
    menu->Init(cfg, treeScreen ? kTreeMenuSection : kBoardMenuSection);
    menu->SetName(u"MenuDialog");
    // A menu with no face or no way to close it would leave the screen
    // dimmed under it for good: it is told of and left out, now and after.
    const wstring16 lacking = MenuLacks(*menu, kMenuResume);
    if (!lacking.empty()) {
        cfg->TellLacking(lacking);
        SafeDeleteMember(cast, _menuDialog);
        _menuDialogConfig = nullptr;
        _menuOpen = false;
        return;
    }
    // A button that answers no menu choice would close the menu and leave
    // the screen dimmed: it is told of and greyed. Esc presses Resume when
    // it would press no choice.
    auto isChoice = [](const DialogItem* item) {
        return item && item->GetID() >= kMenuMainMenu && item->GetID() <= kMenuResume;
    };
    for (DialogItem* button : menu->GetButtons()) {
        if (isChoice(button)) {
            if (!isChoice(menu->GetEscKeyItem()) && button->GetID() == kMenuResume) {
                menu->SetEscKeyItem(button);
            }
            continue;
        }
        Debug::TellUser(TextFormat::Format(u"%ls: the in-game menu's button %d is no menu choice (%d to %d); it is greyed.",
                                           cfg->GetFileName().c_str(), button->GetID(), int(kMenuMainMenu),
                                           int(kMenuResume)));
        button->SetInactive(true);
    }

    cast->SetFadePriority(kMenuFadePriority);
    if (AnimationManager* manager = _game ? _game->GetAnimationManager() : nullptr) {
        manager->RepaintAll();
        if (!manager->FadingIn() && !manager->FadingOut()) {
            manager->FadeTo(kMenuDimAlpha, kMenuDimMs, nullptr, false);
        }
    }
    // The configured point is the menu's bottom-left corner when it stands
    // as a column: it hangs from there under the menu button.
    const int heightOffset = menu->GetOrientation() == 1 ? menu->GetH() : 0;
    // Held where the whole menu is on the screen: its buttons are the only
    // way out of it.
    AnimationManager* screen = _game ? _game->GetAnimationManager() : nullptr;
    const Pt screenSize = screen ? Pt(screen->GetW(), screen->GetH()) : Pt(800, 600);
    const Pt pos = cfg->PointInRange(kBoardMenuSection, u"pos", Pt(0, heightOffset), Pt(0, heightOffset),
                                     Pt(std::max(0, screenSize.x - menu->GetW()),
                                        std::max(heightOffset, screenSize.y - menu->GetH() + heightOffset)));
    menu->Show(0, 0, pos.x, pos.y - heightOffset, false, kMenuFadeInMs);
    menu->DisposeOnMouseDownOutside();
    _menuAvailable = false;

    const std::vector<OrbelBoard*> inPlay = BoardsInPlay();
    if (!inPlay.empty()) {
        inPlay.front()->Pause();
    }
    menu->SetInactive(kMenuRestartBoard, !(!inPlay.empty() && _restartBoardEnabled));
    SuspendInteraction(0, 0);
}

void GameScript::OnGameMenuChoice(int choice)
{
    switch (choice) {
    case kMenuMainMenu:
        // Before the tree screen (the opening story) nothing is lost by
        // leaving: no question is asked.
        if (_beforeTreeScreen) {
            ReturnToMainMenu(0);
            return;
        }
        SetMenuButtonEnabled(false);
        ShowMessageBox(u"returntomainmenu", kReturnToMenuDialogId, this, kQuestionIcon, -1, -1, false);
        break;
    case kMenuQuit:
        SetMenuButtonEnabled(false);
        ShowMessageBox(u"quitconfirmation", kQuitDialogId, this, kQuestionIcon, -1, -1, false);
        break;
    case kMenuOptions:
    case kMenuRules:
        SetMenuButtonEnabled(false);
        CloseActiveDialog();
        SuspendInteraction(0, 0);
        if (choice == kMenuOptions) {
            ShowOptions();
        } else {
            ShowRules();
        }
        break;
    case kMenuRestartBoard:
        SetMenuButtonEnabled(false);
        for (OrbelBoard* board : BoardsInPlay()) {
            ShowMessageBox(u"restartboard", kRestartBoardDialogId, board, kQuestionIcon, -1, -1, false);
        }
        break;
    case kMenuFamilyTree: {
        SetMenuButtonEnabled(false);
        const std::vector<OrbelBoard*> inPlay = BoardsInPlay();
        if (!inPlay.empty()) {
            ShowMessageBox(u"returntofamilytree", kFamilyTreeDialogId, inPlay.front(), kQuestionIcon, -1, -1, false);
        }
        break;
    }
    case kMenuResume:
        RestoreScreenBrightness(5);
        ResumeInteraction(true);
        break;
    default:
        break;
    }
}

void GameScript::DialogDetached(DialogMember*, int id, bool)
{
    _menuAvailable = true;
    switch (id) {
    case kOptionsDialogId:
        // Written even when nothing changed: the dialog writes only in
        // memory.
        if (_settings) {
            _settings->Flush();
        }
        if (_playerFile) {
            _playerFile->Flush();
        }
        RestoreScreenBrightness(6);
        ResumeInteraction(true);
        break;
    case kRulesDialogId:
        if (_playerFile) {
            _playerFile->Flush();
        }
        RestoreScreenBrightness(7);
        ResumeInteraction(true);
        break;
    case kReturnToMenuDialogId:
    case kQuitDialogId:
        ResumeInteraction(true);
        break;
    case kRestartBoardDialogId:
    case kFamilyTreeDialogId:
        // The board answers these and resumes itself; the screen it asked
        // through comes back here, or it would stay dimmed.
        RestoreScreenBrightness(0);
        break;
    default:
        break;
    }
}

void GameScript::ButtonClickSound(int id, int)
{
    const char16* sound = u"AU_DIALOG_SELECT";
    if (id >= kFirstStartButton && id <= kLastStartButton) {
        sound = u"AU_MENU_PLAY_BUTTON_CLICKED";
    } else if (id == kPlayerButton) {
        sound = u"AU_GUESTBOOK_OPEN";
    }
    Sound::Play(sound, nullptr, -1, 1);
}

void GameScript::ButtonClicked(int id, int mouseButton)
{
    // The menu's own buttons start games and open the menu's dialogs; the
    // game screen's buttons have ids above them and only sound here.
    if (id <= kDistLinkButton) {
        MainMenuScript::ButtonClicked(id, mouseButton);
        return;
    }
    ButtonClickSound(id, mouseButton);
    if (id == StoryPlayer::kSkipButtonId) {
        _story.SkipClicked();
    } else if (id == kMenuButtonId) {
        // A board's story cut scene asks the player to use its own buttons;
        // a dialog of the screen already up keeps the menu from opening
        // twice (the board would be paused twice and resumed once).
        if (BlinkBoardCutSceneButtons() || !_menuAvailable) {
            return;
        }
        SetCursorMode(1);
        ShowMenuDialog();
    }
}

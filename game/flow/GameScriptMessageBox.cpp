// The game screen's message boxes: every question of the screen and of its
// boards (leaving for the menu, quitting, restarting a board, leaving it,
// the lose dialog) is a box of the message-box configuration that pops in
// and shrinks away; and the wording of the lose dialog for the generation
// and the board that was lost.
#include "app/Framework.h"
#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "dialogs/DialogItem.h"
#include "familytree/FamilyTree.h"
#include "flow/AnimatedDialog.h"
#include "flow/GameScript.h"
#include "flow/LoseDialogTexts.h"
#include "stage/Resources.h"

namespace {

constexpr int kTitleItem = 21;
constexpr int kIconItem = 20;
constexpr int kButtonItems[] = {1, 2};
// A box without a place of its own answers as if its "no" had been pressed.
constexpr int kNoButton = 2;

}  // namespace

void GameScript::ShowMessageBox(wstring16 section, int dialogId, DialogListener* listener, int icon, int x, int y,
                                bool keepOthers)
{
    if (!keepOthers)
        CloseActiveDialog();
    SuspendInteraction(0, 0);
    ConfigFile* cfg = Resources::GetCfg(_messageBoxCfg);
    Cast* cast = GetCast();
    if (!cast) {
        DebugVar2(-1, u"No screen to show the message box [%ls] (dialog %d) on: it counts as answered no",
                  section.c_str(), dialogId);
        if (listener)
            listener->DialogButtonClicked(dialogId, kNoButton, 1);
        return;
    }
    // The box belongs to the cast from here; _messageBox only names it.
    auto* box = new AnimatedDialog(cfg, cast, dialogId, listener, x, y);
    _messageBox = box;
    box->Init(cfg, section);
    box->SetName(u"MessageBox");
    // A box laid out from a damaged file may have lost both its buttons
    // (its items are there under other ids): nothing could answer it, so
    // it is told of and answered no at once.
    if (cfg && !box->GetItems().empty() && !box->GetItemByID(kButtonItems[0]) && !box->GetItemByID(kButtonItems[1])) {
        cfg->TellLacking(TextFormat::Format(u"button (item %d or %d) in the box [%ls]", kButtonItems[0],
                                            kButtonItems[1], section.c_str()));
        _messageBox = nullptr;
        cast->SafeDelete(box);
        if (listener)
            listener->DialogButtonClicked(dialogId, kNoButton, 1);
        return;
    }
    if (DialogItem* title = box->GetItemByID(kTitleItem))
        title->SetText(cfg ? static_cast<wstring16>(cfg->Value(section, u"title", u"")) : wstring16());
    // The confirmations have no icon; the lose dialog shows its medal's frame.
    if (DialogItem* iconItem = box->GetItemByID(kIconItem))
        iconItem->SetFrame(std::max(icon - 1, 0), 0);
    for (int id : kButtonItems) {
        if (DialogItem* button = box->GetItemByID(id))
            button->SetHotRect(4, 4, button->GetW() - 11, button->GetH() - 11);
    }
    if (keepOthers)
        box->Show(3, 0, -1, -1, true, 200);
    else
        box->Show(0, 0, -1, -1, false, 200);
    Sound::Play(u"AU_MESSAGEBOX_OPEN", nullptr, -1, 1);
    LogMessageBox(box, section);
}

void GameScript::LogMessageBox(AnimatedDialog* box, const wstring16& section)
{
    // Where the box and its buttons stand once it has grown in, for tools
    // that answer it as a player does.
    const Pt at = AnimatedDialog::RestingPlace(*box);
    Pt button[2] = {Pt(-1, -1), Pt(-1, -1)};
    for (int i = 0; i < 2; ++i) {
        if (DialogItem* item = box->GetItemByID(kButtonItems[i]))
            button[i] = Pt(at.x + item->GetX() + item->GetW() / 2, at.y + item->GetY() + item->GetH() / 2);
    }
    DebugVar2(0, u"The message box [%ls] stands at %d, %d (%d x %d), its buttons at %d, %d and %d, %d", section.c_str(),
              at.x, at.y, box->GetW(), box->GetH(), button[0].x, button[0].y, button[1].x, button[1].y);
    Debug::DebugFlush();
}

bool GameScript::PrepareLoseDialog()
{
    if (!_familyTree)
        return false;
    ConfigFile* cfg = Resources::GetCfg(_messageBoxCfg);
    if (!cfg) {
        DebugVar2(-1, u"No message boxes (%ls): the lose dialog cannot be worded", _messageBoxCfg.c_str());
        return false;
    }
    // The wording changes the loaded boxes only, never the file.
    cfg->AllowFlushes(false);
    const int variant = LoseDialogTexts::VariantFromRandom(Framework::RandInt(0, 32767));
    LoseDialogTexts texts = LoseDialogTexts::ForGeneration(GenerationToIndex(_currentGeneration), variant);
    if (OrbelBoard* board = FindBoard(_familyTree->GetCurrentBoardName(), false))
        texts.DecideOffer(board->GetLoseCount(), board->GetGameMode() == kGameModeExpert, board->GetChosenHelpLevel(),
                          board->GetBoardType());
    texts.WriteTo(cfg);
    return true;
}

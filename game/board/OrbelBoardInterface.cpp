/*
 * Gives a board's owner its do-nothing behaviour, so a host can override just the calls it serves
 * and a board can still run against the rest. The commands have empty bodies and the queries
 * return constants. No state is kept here, so no call depends on an earlier one: SetHumChannel
 * stores nothing, and GetHumChannel goes on answering -1. Code that holds an owner must therefore
 * still test the pointers it gets back for null before using them.
 */
#include "board/OrbelBoardInterface.h"

// The defaults answer "nothing here": null, 0, false, empty text, (0, 0),
// -1 for the hum channel. The three option queries answer true so that a
// board hosted by a bare owner plays with hints, pop-up help and points on,
// and the cursor position is far off screen so no sparkle lands on the board.

void OrbelBoardInterface::SetMenuItemActive(bool) {}
int OrbelBoardInterface::GetCursorMode() { return 0; }
Pt OrbelBoardInterface::GetCursorOrigin() { return Pt(0, 0); }
Pt OrbelBoardInterface::GetCursorPos() { return Pt(-1234, -1234); }
int OrbelBoardInterface::GetHumChannel() { return -1; }
CastMember* OrbelBoardInterface::GetMenuDialog() { return nullptr; }
void OrbelBoardInterface::SetMenuButtonEnabled(bool) {}
// While this is false, HandleInput does not open the menu on the start button, and false is also
// what it returns for every code that does not reach MovePadCursor.
bool OrbelBoardInterface::IsMenuButtonEnabled() { return false; }
void OrbelBoardInterface::CloseActiveDialog() {}
void OrbelBoardInterface::ReturnToMainMenu(int) {}
void OrbelBoardInterface::StartCursorAnimation() {}
void OrbelBoardInterface::OnBoardExit(OrbelBoard*) {}
void OrbelBoardInterface::SaveBoardSeed(OrbelBoard*) {}
void OrbelBoardInterface::RecordBoardResult(OrbelBoard*) {}
void OrbelBoardInterface::SuspendInteraction(int, int) {}
void OrbelBoardInterface::SetCursorMode(int) {}
void OrbelBoardInterface::SetHumChannel(int) {}
void OrbelBoardInterface::ControlMusic(int, int, int, float) {}
void OrbelBoardInterface::ShowMenuDialog() {}
void OrbelBoardInterface::ResumeInteraction(bool) {}
bool OrbelBoardInterface::IsGamepadInput() { return false; }
void OrbelBoardInterface::ShowMessageBox(wstring16, int, DialogListener*, int, int, int, bool) {}
bool OrbelBoardInterface::GetShowHints() { return true; }
bool OrbelBoardInterface::GetShowPopupHelp() { return true; }
bool OrbelBoardInterface::GetShowPopupPoints() { return true; }
// Null makes ShowItemKindHints2 place the special-button hint from the board's own position, even
// when _specialPlaceToPanel is set.
OrbelBoardPanel* OrbelBoardInterface::GetBoardPanel() { return nullptr; }
void OrbelBoardInterface::OpenBoardPanel(OrbelBoard*) {}
void OrbelBoardInterface::CloseBoardPanel(OrbelBoard*) {}
Cast* OrbelBoardInterface::GetGameCast() { return nullptr; }
int OrbelBoardInterface::GetGameMode() { return 0; }
Inventory* OrbelBoardInterface::GetInventory() { return nullptr; }
Pt OrbelBoardInterface::GetMenuButtonPos() { return Pt(0, 0); }
wstring16 OrbelBoardInterface::GetAwardImageName(OrbelBoard*) { return wstring16(); }
int OrbelBoardInterface::GetTotalBoards() { return 0; }
int OrbelBoardInterface::GetTotalTutorials() { return 0; }
bool OrbelBoardInterface::PrepareAwardImage(OrbelBoard*) { return false; }
void OrbelBoardInterface::ShowAwardImage(Cast*, int, int) {}
// False lets the award show start at once. Since the board keeps polling while the answer is true,
// a default of true would hold the show back for good.
bool OrbelBoardInterface::AwardShowWaiting(OrbelBoard*) { return false; }
void OrbelBoardInterface::ShowPieceAwarded(OrbelBoard*) {}
bool OrbelBoardInterface::PrepareLoseDialog() { return false; }
int OrbelBoardInterface::GetCurrentGeneration() { return 0; }
bool OrbelBoardInterface::IsMenuDialogOpen() { return false; }
FamilyTree* OrbelBoardInterface::GetFamilyTree() { return nullptr; }
ConfigFile* OrbelBoardInterface::GetPlayerConfig() { return nullptr; }
bool OrbelBoardInterface::IsGameComplete() { return false; }
bool OrbelBoardInterface::AllBoardsComplete() { return false; }
// With no button HandleMenuKey returns before it reaches ButtonClicked, so an owner that does not
// override this gets no click from the menu key.
CastMember* OrbelBoardInterface::GetMenuButton() { return nullptr; }
bool OrbelBoardInterface::IsMenuAvailable() { return false; }
void OrbelBoardInterface::ButtonClicked(int, int) {}
void OrbelBoardInterface::SendAmbientEvent(int) {}
CutScene* OrbelBoardInterface::StartCutScene(const wstring16&, Script*, int, int, int) { return nullptr; }
void OrbelBoardInterface::ClearCutScene(CutScene*, bool) {}
bool OrbelBoardInterface::IsBoardCompleted(const wstring16&, const wstring16&, bool) { return false; }
int OrbelBoardInterface::GetSelectedBoardScore(int) { return 0; }

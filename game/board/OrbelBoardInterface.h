// The owner of a board: the one channel through which a board, its play
// script, its spaces and its items reach the screen that hosts them (cursor,
// menu, message boxes, music, side panel, options, family tree, awards, the
// end of a board). Every operation has a harmless default, so an owner only
// overrides what it serves. The board keeps the pointer for its whole life
// and never deletes it; the owner outlives every board it is given to.
#pragma once

#include "core/Text.h"
#include "core/Pt.h"
#include "hints/PopupHintsHost.h"

class Cast;
class CastMember;
class ConfigFile;
class CutScene;
class DialogListener;
class FamilyTree;
class Inventory;
class OrbelBoard;
class OrbelBoardPanel;
class Script;

class OrbelBoardInterface : public PopupHintsHost {
public:
    // The operations keep this declaration order: the owner's table of
    // operations is laid out in it.
    ~OrbelBoardInterface() override = default;                      // DeleteThis
    virtual void SetMenuItemActive(bool active);
    virtual int GetCursorMode();
    virtual Pt GetCursorOrigin();
    virtual Pt GetCursorPos();
    virtual int GetHumChannel();
    virtual CastMember* GetMenuDialog();
    virtual void SetMenuButtonEnabled(bool enabled);
    virtual bool IsMenuButtonEnabled();
    void CloseActiveDialog() override;
    virtual void ReturnToMainMenu(int ignored);
    virtual void StartCursorAnimation();
    virtual void OnBoardExit(OrbelBoard* board);
    virtual void SaveBoardSeed(OrbelBoard* board);
    virtual void RecordBoardResult(OrbelBoard* board);
    virtual void SuspendInteraction(int ignored1, int ignored2);
    virtual void SetCursorMode(int mode);
    virtual void SetHumChannel(int channel);
    virtual void ControlMusic(int kind, int delayMs, int fadeMs, float volume);
    virtual void ShowMenuDialog();
    virtual void ResumeInteraction(bool enableMenuButton);
    virtual bool IsGamepadInput();
    virtual void ShowMessageBox(wstring16 section, int dialogId, DialogListener* listener, int defaultButton,
                                int x, int y, bool keepOthers);
    virtual bool GetShowHints();
    virtual bool GetShowPopupHelp();
    virtual bool GetShowPopupPoints();
    virtual OrbelBoardPanel* GetBoardPanel();
    virtual void OpenBoardPanel(OrbelBoard* board);
    virtual void CloseBoardPanel(OrbelBoard* board);
    virtual Cast* GetGameCast();
    virtual int GetGameMode();
    virtual Inventory* GetInventory();
    virtual Pt GetMenuButtonPos();
    virtual wstring16 GetAwardImageName(OrbelBoard* board);
    virtual int GetTotalBoards();
    virtual int GetTotalTutorials();
    virtual bool PrepareAwardImage(OrbelBoard* board);
    virtual void ShowAwardImage(Cast* cast, int x, int y);
    // Polled by the board before its award show, once a frame while true:
    // the owner may have the show's pictures made on the loader thread
    // first, so that the frame the show starts in decodes none.
    virtual bool AwardShowWaiting(OrbelBoard* board);
    virtual void ShowPieceAwarded(OrbelBoard* board);
    virtual bool PrepareLoseDialog();
    virtual int GetCurrentGeneration();
    virtual bool IsMenuDialogOpen();
    virtual FamilyTree* GetFamilyTree();
    ConfigFile* GetPlayerConfig() override;
    virtual bool IsGameComplete();
    virtual bool AllBoardsComplete();
    virtual CastMember* GetMenuButton();
    virtual bool IsMenuAvailable();
    virtual void ButtonClicked(int id, int value);
    virtual void SendAmbientEvent(int event);

    // After the table's fifty: the board's own cut scene (the story-win
    // dialog). The cut scene belongs to the owner's floor, so the owner
    // makes it on the game cast from the named configuration, text set
    // textSet, drawn at priority; when it ends it moves listener to
    // nextState. Null when none can be shown (the default).
    virtual CutScene* StartCutScene(const wstring16& configName, Script* listener, int textSet, int nextState,
                                    int priority);
    // Takes a cut scene from StartCutScene off the screen; with notify its
    // listener still goes on to its next state, if it has not yet.
    virtual void ClearCutScene(CutScene* scene, bool notify);
    // Whether the player has won that board of that family member, in
    // expert mode or in normal mode. The owner's tree knows; a board played
    // outside the tree (the board viewer, a test) has none, and nothing
    // counts as won there (the default).
    virtual bool IsBoardCompleted(const wstring16& member, const wstring16& board, bool expert);
    // The player's best score on board n of the tree's selected member, in
    // the game mode on show; 0 without a tree or a score (the default).
    virtual int GetSelectedBoardScore(int n);
};

// FamilyTreeHost is the screen that shows the family tree, as the tree and
// its cards see it: the board owner's side (game cast, player file, game
// mode, completion, menu button) and the few services of the game screen
// that only the tree asks for. It is also the host of the inventory bar on
// that screen and answers the bar's questions about the tree from the tree
// it shows. Every operation has a harmless default, so a test or a tool
// hosts a tree by overriding only what it serves. The tree and its cards
// keep the pointer for their whole life and never delete it.
#pragma once

#include "board/OrbelBoardInterface.h"
#include "inventory/InventoryHost.h"

class ConfigFilePlayers;
class Framework;
class OrbelBoard;
class OrbelGame;

class FamilyTreeHost : public OrbelBoardInterface, public InventoryHost {
public:
    ~FamilyTreeHost() override = default;

    // The tree's own scrolls take half a minute at most, whatever their
    // settings: the tree takes no input meanwhile.
    static constexpr int kLongestAutoScrollMs = 30000;

    // Asks the tree the host shows; nothing counts as won without one.
    bool IsBoardCompleted(const wstring16& member, const wstring16& board, bool expert) override;
    // The selected card's score on its board n, from the tree the host shows.
    int GetSelectedBoardScore(int n) override;

    // The application object; the running framework by default.
    Framework* GetApplication() override;
    // The cast the screen shows now, on which a card builds its nested
    // screen; the game cast by default.
    Cast* GetCurrentCast() override;
    // The players list with the all-players best scores; the framework's.
    virtual ConfigFilePlayers* GetPlayersConfig();
    // The screen's dark overlay: brought up while the tree takes no input,
    // faded away when it takes input again.
    virtual void ShowDimOverlay() {}
    virtual void HideDimOverlay() {}
    // Told after the tree's input was switched on or off.
    virtual void OnTreeInputAllowed(bool /*on*/) {}

    // --- the screen's states, as the tree moves them on ---
    enum ScreenState : int {
        kTreeIdle = 113,               // the idle tree waits for a card click
        kGenerationStory = 114,        // a generation's story plays
        kGenerationStoryEnded = 115,
        kGenerationOpening = 118,      // a newly opened generation is revealed
        kCardRaising = 122,            // a clicked card is raised
        kCardZoomingIn = 123,
        kGenerationStoryChosen = 116,  // a story button's generation story plays
        kGenerationStoryReplayed = 117,
        kBoardPreviews = 124,          // the zoomed card's board previews are made
        kPreviewsMoving = 126,         // the previews fly to their places
        kPreviewsInPlace = 127,
        kCardZoomed = 128,             // the zoomed card waits
        kCardTurning = 130,            // the zoomed card turns to its back
        kCardZoomingOut = 132,
        kBoardChosen = 134,            // a board is chosen: its start is prepared
        kBoardStarting = 136,
        kCardCompleted = 149,          // a card whose boards are all won shows it
    };
    // The state the screen is in; none (0) by default.
    virtual int GetScreenState() { return 0; }
    // Moves the screen on to a state, after delayMs.
    void ChangeScreenState(int /*state*/, int /*delayMs*/ = 0) override {}
    // The developer switch that opens every generation and board.
    virtual bool IsEverythingUnlocked() { return false; }
    // Deletes the boards on the screen; with previews, the board previews too.
    virtual void DeleteBoards(bool /*previews*/) {}
    // The member that shows the board of that name on the screen, a board
    // preview included; null when there is none. The tree moves it with
    // every scroll step while its card is zoomed. By default the board that
    // FindBoard finds.
    virtual CastMember* FindBoardMember(const wstring16& boardName);
    // --- the boards on the screen, as the zoomed card's previews use them ---
    // The first board of that name, the tree's previews skipped unless
    // asked for; none by default.
    virtual OrbelBoard* FindBoard(const wstring16& /*name*/, bool /*includePreviews*/) { return nullptr; }
    // Takes a board preview the tree made into the screen's list of boards,
    // which owns it from then on. Without a list (the default) the board
    // stays with its cast, which deletes it with itself.
    virtual void AddBoard(OrbelBoard* /*board*/) {}
    // The image sets every board shares; none by default.
    virtual OrbelGame* GetBoardImageSets() { return nullptr; }
    // Shows or hides every board on the screen, and the previews' new check
    // marks, around the fade-out to play a board.
    virtual void ShowBoards(bool /*show*/) {}
    virtual void UpdateBoardPreviews(bool /*flag*/) {}
    // The game mode changes (normal 1, expert 2) when the player ticks the
    // preview dialog's expert box, or closes it once the game is complete.
    virtual void SetGameMode(int /*mode*/) {}
    // The tree's own automatic scroll has ended (or was stopped): the
    // screen takes the tree back to its idle state.
    virtual void AutoScrollEnded() {}
    // --- the story buttons ---
    virtual void PlayOpeningStory() {}
    virtual void PlayClosingStory() {}
    virtual void SetStoryReplay(bool /*on*/) {}
    virtual void SetStoryPlaying(bool /*on*/) {}
    // Whether the player has seen a story (story_opening, ...).
    virtual bool WasCutSceneSeen(const wstring16& /*name*/) { return false; }
    // The last board of the game won: the emperor's boards are announced
    // and the tree scrolls along its whole height.
    virtual void ShowIxtovalBoardsUnlockedText() {}
    virtual void ScrollTreeForEvent() {}
    // Plays the story of a generation; the screen then goes to returnState.
    virtual void PlayGenerationStory(int /*generation*/, int /*returnState*/) {}
    // The state the screen goes to once a newly opened generation is shown.
    virtual void SetStateAfterGenerationOpen(int /*state*/) {}
    // The game is won: the closing story plays as the game's end, not as a
    // replay.
    virtual void StartClosingStory() {}
    // Slides the inventory bar open for the zoomed card, or closed again;
    // nothing while the screen has no bar.
    virtual void OpenInventory() {}
    virtual void CloseInventory() {}

    // --- what the inventory bar on the screen asks of it ---
    // The height of the screen's bottom border, which the bar stands on; 0
    // without borders.
    int GetBottomBorderHeight() override { return 0; }
    // The family score and how much of the whole game is done, in per cent,
    // that the bar shows.
    int GetTotalScore() override { return 0; }
    int GetCompletionPercent() override { return 0; }
    // Told when the bar has finished opening, and closing.
    void ShowPieceUseHint() override {}
    // A piece has been placed on a card: the hint on using pieces is done.
    virtual void MarkPieceUseHintShown() {}
    // The puzzle of a card of that generation is complete: whether the card
    // closes so that the generation's story is told (else it turns over).
    virtual bool TellsStoryOnPuzzleComplete(int /*generation*/) { return false; }
    void ResetHintTriggers() override {}
    // The bar's questions that the board owner answers too: one answer
    // for both, the board owner's.
    Cast* GetGameCast() override { return OrbelBoardInterface::GetGameCast(); }
    ConfigFile* GetPlayerConfig() override { return OrbelBoardInterface::GetPlayerConfig(); }
    Pt GetCursorPos() override { return OrbelBoardInterface::GetCursorPos(); }
    int GetGameMode() override { return OrbelBoardInterface::GetGameMode(); }
    // The bar's questions about the tree, asked of GetFamilyTree's.
    wstring16 GetSelectedMemberName() override;
    void SetCardCloseButtonsEnabled(bool on) override;
    std::optional<std::vector<wstring16>> GetAwardedPieceKeys() override;
};

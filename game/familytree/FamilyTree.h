// FamilyTree is the object behind the family tree screen, the map on which
// every family member is a card. It is not a cast member itself: it makes
// and places the members of the screen on the game cast of the screen that
// hosts it (the tree backing, one card per member, the generation strips
// and their story buttons, the falling leaves, the slider) and owns them
// until it is deleted; then each leaves its cast (left to the cast to
// delete while the whole game screen is going). It reads its settings,
// "CFG_FAMILYTREE", when it is built; without them it builds nothing and
// every operation that needs them does nothing. Members are looked up by
// member name, compared exactly. The host is not owned and outlives the
// tree.
#pragma once

#include <memory>
#include <vector>

#include "core/ButtonListener.h"
#include "core/CueListener.h"
#include "core/Debug.h"
#include "dialogs/DialogListener.h"
#include "familytree/FamilyTreeLayout.h"
#include "familytree/TTValue.h"
#include "stage/SizedFonts.h"
#include "stage/ResourcesAhead.h"
#include "core/Pt.h"

class CastMember;
class CastMemberImage;
class ConfigFile;
class FamilyMemberConfig;
class FamilyTreeBacking;
class FamilyTreeButton;
class FamilyTreeGenerationStrip;
class FamilyTreeGenerationStripReveal;
class FamilyTreeHost;
class FamilyTreeNode;
class FamilyTreeSlider;
class Framework;
class OrbelBoard;
class OrbelBoardPreviewDialog;
class Receiver;

class FamilyTree : public Debug, public CueListener, public ButtonListener, public DialogListener {
public:
    // The priority of a card resting on the tree.
    static constexpr int kCardPriority = 120;
    // The dark overlay's priority while the tree takes no input.
    static constexpr int kDimOverlayPriority = 115;
    static constexpr int kOpeningStoryButton = 14;

    // The picture behind the cards, and the one a card is drawn on unless
    // its member names another.
    static constexpr const char16* kBackingImage = u"img_backingfull";
    static constexpr const char16* kDefaultCardImage = u"img_nodebacking";

    // Built whole at once, or, in steps, with only its settings read: each
    // BuildStep then makes the next part, so that the set-up can be spread
    // over frames.
    explicit FamilyTree(FamilyTreeHost* gameScript, bool inSteps = false);
    ~FamilyTree() override;
    FamilyTree(const FamilyTree&) = delete;
    FamilyTree& operator=(const FamilyTree&) = delete;

    // --- settings ---
    ConfigFile* GetConfig() const { return _cfg; }
    const FamilyTreeLayout& GetLayout() const { return _layout; }
    // The cards' faces at the sizes their lines are shown at, shared by all
    // cards; a card keeps them as long as it lives, the tree or not.
    std::shared_ptr<SizedFonts> GetSizedFonts() const { return _sizedFonts; }
    FamilyTreeHost* GetGameScript() const { return _gameScript; }
    Framework* GetGame() const { return _game; }
    // Reads the layout values; the constructor calls it once.
    void ReadLayout();
    // An animation configuration whose "Defines" the tree or a card writes
    // at run time: its flushing is switched off first, so the shipped file
    // is never written back. Null when none is registered under the name,
    // or the file is damaged or lacks one of the states or cue points named
    // (those its caller starts and waits for): its callers go on without
    // it.
    static ConfigFile* GetAnimationConfig(const wstring16& name, const std::vector<int>& states = {},
                                          const std::vector<int>& cuePoints = {});
    // The click animation: the cards' zooms and turns, the previews'
    // flights.
    static ConfigFile* GetClickAnimation();
    // Deletes a member of the tree screen: one in a cast leaves it and is
    // deleted at the end of the frame, or, while the whole game screen is
    // going, is left to its cast to delete; one in no cast is deleted now.
    static void Dispose(CastMember* member, bool shuttingDown);
    // Whether two scales are the same as the stage keeps them: both within
    // the stage's bounds, then equal within a small tolerance, so that a
    // configured scale the stage had to change, or one reached by a timed
    // scale, still counts as reached.
    static bool SameScale(float a, float b);

    // --- building ---
    // Makes the next part of a tree built in steps: first the loader thread
    // is asked for the pictures of the backing and those every card shows,
    // and the steps wait (a while at most) until it has made them, making
    // nothing meanwhile (the registry makes one picture at a time); then the
    // leaves, the backing, the root card, each further card one a step, the
    // story buttons and the slider, the lines. True while a part remains;
    // false once the tree is whole.
    bool BuildStep();
    bool IsBuilt() const { return _buildStep == BuildStage::kBuilt; }
    // The registered names of the configurations of every member the tree
    // lists, whether he gets a card or not.
    static std::vector<wstring16> MemberConfigNames();
    // The kind a member is reached by: the root itself, else one of the
    // relation kinds of the member configurations (FamilyMemberConfig).
    static constexpr int kRootKind = 0;
    // The backing (once) and every card not yet made: from the root through
    // the relations ("createFromRoot"), or from the numbered list.
    void CreateNodes();
    // Makes the root card, or refreshes the root position when it exists.
    void CreateRootNode();
    // Makes and places the card of a member reached as relation kind of
    // the reference card, then walks that member's relations depth first;
    // the first path that reaches a member places it.
    void LayoutNodesFromRoot(const wstring16& name, int kind, FamilyTreeNode* reference);
    // Where a new card stands when reached as relation kind of the reference
    // card: beside, above or below it by the rule of the relation.
    Pt PlaceByRelation(FamilyTreeNode* card, int kind, FamilyTreeNode* reference);
    // The picture a member's card is built on.
    wstring16 GetMemberCardImage(const wstring16& name) const;
    wstring16 GetRootNodeName() const;
    // The tree settings list the member under "startingNodes": its
    // generation is open from the start.
    bool IsStartingMember(const wstring16& name) const;
    // While held, new cards are made hidden, without input, and listed as
    // new until they are revealed.
    void SetHoldNewNodes(bool on) { _holdNewNodes = on; }
    const std::vector<FamilyTreeNode*>& GetNewNodes() const { return _newNodes; }
    void CreateSlider();
    // Paints the lines joining a generation's cards into the backing.
    void DrawGenerationLines(int generation);

    // --- strips, story buttons and the cards' effects (FamilyTreeStrips.cpp,
    // FamilyTreeCardEffects.cpp) ---
    // The strip of the card's generation, once per strip picture, with its
    // story button; while a generation opens, hidden behind its reveal.
    void CreateGenerationStrip(FamilyTreeNode* card);
    // One story button per id (0 closing story, 14 opening story, else the
    // generation), placed on its strip or where the settings say; hidden,
    // and faded in when its story is offered.
    void CreateGenerationButton(FamilyTreeNode* card, int id, FamilyTreeGenerationStrip* strip);
    bool HasGenerationButton(int id) const;
    bool HasGenerationStrip(const wstring16& image) const;
    // Starts every waiting strip reveal; answers how long they take (1 when
    // none waits).
    int StartGenerationStripReveal();
    // Fades in the story button of the zoomed member's generation.
    void ShowSelectedGenerationButton();
    // The strip whose rectangle holds the point (game cast coordinates),
    // painted into the backing or not; null for none.
    FamilyTreeGenerationStrip* GetStripAt(int x, int y) const;
    // The label shown while the pointer rests on a strip: the tooltip
    // configuration named by "stripTooltip" when the point is on a strip,
    // else null.
    ConfigFile* GetStripTooltipAt(int x, int y);
    // A click on the tree at the point: on a strip it is heard, and the
    // strip's story button, when it is shown, blinks.
    void OnStripClicked(int x, int y);
    // Reveals the next hidden new card with its effect; answers how long the
    // effect takes, 0 when no card waits.
    int PlayNodeAppearEffect();
    // The burst and the sparkles around the zoomed card whose picture puzzle
    // has just been completed; the burst's cues go to the listener.
    void PlayPuzzleCompleteEffect(CueListener* listener);
    const std::vector<FamilyTreeGenerationStrip*>& GetGenerationStrips() const { return _generationStrips; }
    const std::vector<FamilyTreeButton*>& GetGenerationButtons() const { return _generationButtons; }
    const std::vector<FamilyTreeGenerationStripReveal*>& GetStripReveals() const { return _stripReveals; }
    CastMemberImage* GetPuzzleCompleteEffect() const { return _puzzleCompleteEffect; }
    // --- the falling leaves ---
    void CreateLeaves();
    // Every frame: may start a parked leaf falling; parks a leaf that has
    // fallen below the backing.
    void UpdateLeaves();
    // Moves every falling leaf but except with the tree.
    void MoveLeavesBy(int dx, int dy, CastMember* except);
    const std::vector<CastMemberImage*>& GetLeaves() const { return _leaves; }
    // Where a leaf waits, out of sight, until it may fall.
    static constexpr int kLeafParkX = 1000;
    static constexpr int kLeafParkY = 1000;
    static constexpr int kLeafPriority = 118;

    // --- selecting a card ---
    // A card reports a click (or the screen asks with none for the card
    // whose selection waited): selects it on the idle tree, closes it when
    // it is the zoomed card.
    void OnNodeClicked(FamilyTreeNode* card);
    // The clicked card is raised over the others.
    void BeginNodeSelect();
    // Once a frame: a selected card whose zoom ends on its back makes the
    // back as soon as the loader thread has made the back's pictures (asked
    // for on the click), and its texts on the frame after, so that neither
    // the click's frame nor one of the zoom's decodes the pictures or holds
    // all of the making; halfway through the zoom, where the back takes
    // over, what is still missing is made at once.
    void UpdateSelectedBack();
    bool IsSelectedBackAhead() const { return _backPicturesAsked; }
    // Once a frame while a card zooms or is zoomed, and as a zoom ends:
    // closes the cards' faces at the sizes no card line shows any more. A
    // zoom opens one for each size it passes through, and they would stay
    // until the tree went out of sight.
    void CloseUnshownFonts();
    // The raised card zooms to the middle of the screen.
    void AnimateNodeSelect();
    // The zoomed card goes back to its place on the tree.
    void AnimateNodeDeselect();
    // The zoom under way (in or out) ends at once where it was to end, as
    // its animation's end would have: for a screen whose wait for it ran
    // out.
    void EndZoomAtOnce();
    // Copies the selected member's name, generation and generation assets.
    void UpdateSelectedNodeInfo();
    // Every frame: the hover test of every card that takes input.
    void UpdateNodesMouseOver();
    FamilyTreeNode* GetDeselectingNode() const { return _deselectingNode; }
    FamilyTreeNode* GetDeferredNode() const { return _deferredNode; }
    // A card closed so that its generation's story is told after the zoom.
    void SetDeferredNode(FamilyTreeNode* card) { _deferredNode = card; }
    int GetSelectedGeneration() const { return _selectedGeneration; }
    int GetSelectedNodeHomeX() const { return _selectedNodeHomeX; }
    int GetSelectedNodeHomeY() const { return _selectedNodeHomeY; }
    int GetSelectedNodeHomeScaledX() const { return _selectedNodeHomeScaledX; }
    int GetSelectedNodeHomeScaledY() const { return _selectedNodeHomeScaledY; }
    int GetStateAfterFade() const { return _stateAfterFade; }
    // The priority of a card while it is zoomed.
    static constexpr int kSelectedPriority = 110;

    // --- CueListener: the cue points the moving cards send back ---
    enum TreeCuePoint : int {
        kCueBackInPlace = 1,     // the card's back takes the card's place
        kCueRaisePreviews = 2,   // the zoomed card's board previews come to the front
        kCueDeleteBack = 3,      // the card that zoomed out may let its back go
        kCueZoomedIn = 4,        // the zoom to the middle has ended
        kCueHalfway = 5,         // halfway: the back takes over and finishes the zoom
        kCuePreviewSettled = 6,  // a board preview has reached its place
        kCueTurnedFront = 7,     // the card has turned its front up again
        kCueZoomedOut = 8,       // the zoom back to the tree has ended
    };
    void CuePoint(CastMember* sender, int code, int point) override;

    // --- the zoomed card's board previews and the preview dialog
    // (FamilyTreePreviews.cpp). A preview is a board in preview mode that
    // the screen's list of boards owns; the tree finds them by board name.
    static constexpr int kPreviewDialogId = 108;
    // The preview dialog's items.
    enum PreviewDialogItem : int {
        kTitleLine1Item = 10,
        kTitleLine2Item = 11,
        kHighScoreItem = 13,
        kHighScoreHolderItem = 14,
        kYourBestItem = 15,
        kTotalScoreItem = 16,
        // What the board is: its kind, its limits, its goal and the coins
        // its locked squares want.
        kKindItem = 12,
        kLimitsItem = 17,
        kGoalItem = 18,
        kExtraGoalItem = 19,
        kCloseItem = 107,
        kPlayItem = 108,
        kExpertBoxItem = 109,
    };
    // The ids reported to the tree's ButtonClicked: a preview clicked (the
    // value is its number), a preview's viewing toggled, a story button.
    static constexpr int kGenerationButtonClicked = 111;
    // A locked preview's lock clicked: this plus the preview's number.
    static constexpr int kLockedPreviewClicked = 200;
    // Makes the missing previews of the zoomed member's boards, hidden on
    // the card's centre at their start scale; nothing for a card whose front
    // puzzle is not complete (unless everything is unlocked). True when the
    // card shows previews: at least one of its boards has one; false when
    // the card shows none, or none could be made.
    bool CreateBoardPreviews();
    // The same, making at most most (> 0) of them; true when some are still
    // to be made.
    bool MakeBoardPreviews(int most);
    // Before the previews are made: asks the loader thread for the pictures
    // they are made of (each board's backing and space sheet) and for the
    // preview dialog's; true while it makes them (a poll a frame, for at
    // most a few seconds of frames). A picture it has not made by then is
    // made where it is first needed.
    bool WaitForPreviewPictures();
    // Starts the fly-in of the hidden previews, stacked down the card's
    // left edge; true when at least one flies. Each reports its arrival.
    bool MoveBoardPreviewsIntoPlace();
    // Before the screen lets the card's previews go for a board: the
    // chosen one is known by its name. After the board,
    // RestoreBoardPreviews makes them again and puts them where they were
    // (the chosen one on the card, to fly home), a lock on those still
    // locked; with most > 0 at most that many at a call, true while some
    // are still to be made.
    void LetBoardPreviewsGo();
    bool RestoreBoardPreviews(int most = 0);
    // The previews made again over frames, one at a call with a call
    // between two that only waits: a new nested screen paints in the frame
    // after the one it was made in, and then a resting preview lets its
    // backing go, so no two backings are read at once; before each, a call
    // a frame waits while the loader thread makes its backing and space
    // sheet. True while some are still to be made.
    bool RestoreBoardPreviewsStep();
    // Locked previews get their lock image, unlocked ones lose it.
    void UpdateLockedBoardPreviews();
    void AddCheckmarksToBoardPreviews();
    // A locked preview never takes input.
    void AllowBoardPreviewsInput(bool on);
    // The click's share of the preview dialog: made and laid out (its size
    // places the preview's flight), still to be filled and shown.
    void ShowBoardPreviewDialog();
    // The rest of the dialog a click made, a share a frame while it would
    // wait off the screen anyway: the frame after the click's its texts,
    // the next its showing, its entrance shortened by the time they took so
    // it comes when it would have. Called each frame; true while a share
    // is left.
    bool MakePreviewDialogStep();
    // The board's title and scores as the zoomed card gives them.
    void ShowBoardTitle(OrbelBoard* board);
    void ShowPreviewScores();
    // The chosen preview is built again for the game mode now in force.
    void RefreshChosenBoard();
    // After a board's result: the chosen preview flies back to its place;
    // hold keeps the previews' and the card's input off when it is back.
    void CloseBoardPreviewDialog(bool hold);
    // Back from its board, the chosen preview rests at its place on the
    // zoomed card (taking no input) instead of over the card's middle,
    // while the board's result is shown; CloseBoardPreviewDialog then ends
    // its stay there.
    void RestChosenPreviewAtHome();
    // The chosen preview, back home, shows its new check mark.
    void ShowBoardCheckmarks();
    // The sound of a card's last board completed, asked of the loader as
    // that board is won: read as the check mark showed, a busy disk held
    // that frame for a second and more.
    void AskAllBoardsCompletedSound(int gameMode);
    static const char16* const kAllBoardsCompletedSound;
    void AddBoardCheckmark(OrbelBoard* preview, bool show);
    void OnGenerationButtonClicked(int id);
    // The preview of board n of the zoomed member, or null.
    OrbelBoard* GetBoardPreview(int n) const;
    // "<member's full name><BoardNameSeperator><BoardTitle><number>", the
    // number being the board's number in its generation when the member
    // gives one, else n.
    static wstring16 GetBoardTitle(const FamilyMemberConfig& member, int n);
    OrbelBoard* GetChosenBoard() const { return _chosenBoard; }
    OrbelBoardPreviewDialog* GetPreviewDialog() const { return _previewDialog; }
    int GetChosenBoardIndex() const { return _chosenBoardIndex; }
    int GetSpecialRevealFlag() const { return _specialRevealFlag; }
    int GetPreviewsMoving() const { return _previewsMoving; }
    bool WasPreviewBoardClicked() const { return _previewBoardClicked; }
    bool IsBoardJustCompleted() const { return _boardJustCompleted; }

    // --- ButtonListener and DialogListener: the previews and their dialog ---
    void ButtonClicked(int id, int value) override;
    void DialogButtonClicked(int dialogId, int itemId, int how) override;
    using DialogListener::DialogItemSet;
    void DialogItemSet(int dialogId, int itemId, int subId, bool state) override;
    // The preview dialog has left: it goes, and its face with it.
    void DialogDetached(int dialogId) override;

    // --- CueListener: the ends of the motions the tree started ---
    using CueListener::Cue;
    void Cue(CastMember* sender, int code, int id) override;

    // --- input switches; each leaves everything else untouched ---
    void AllowInput(bool on);
    bool IsInputAllowed() const { return _inputAllowed; }
    void AllowWidgetsInput(bool on);
    void AllowGenerationButtonsInput(bool on);
    void AllowNodesInput(bool on);
    void AllowBackingInput(bool on);
    void SetSelectedNodeInputState(bool controls, bool input);

    // --- the whole screen ---
    void ShowAll();
    void HideAll();
    void HideLeaves();

    // --- lookup ---
    // The first card made for the name; on a hit it becomes the found card.
    bool FindNode(const wstring16& name);
    FamilyTreeNode* GetNode(const wstring16& name);
    FamilyTreeNode* GetFoundNode() const { return _foundNode; }
    const std::vector<FamilyTreeNode*>& GetNodes() const { return _nodes; }
    FamilyTreeNode* GetSelectedNode() const { return _selectedNode; }
    FamilyTreeBacking* GetBacking() const { return _backing; }
    FamilyTreeSlider* GetSlider() const { return _slider; }
    wstring16 GetCurrentBoardName() const { return _currentBoardName; }
    wstring16 GetSelectedNodeName() const { return _selectedNodeName; }
    wstring16 GetGenerationAmbientAnimation() const { return _generationAmbientAnimation; }
    wstring16 GetGenerationAmbientBackgroundAnimation() const { return _generationAmbientBackgroundAnimation; }
    wstring16 GetGenerationAmbientMusic() const { return _generationAmbientMusic; }
    wstring16 GetGenerationBackgroundImg() const { return _generationBackgroundImg; }
    wstring16 GetGenerationMusic() const { return _generationMusic; }
    wstring16 GetCurrentPuzzlePieceImage() const { return _currentPuzzlePieceImage; }
    Pt GetSpecialRevealPosition() const { return _specialRevealPosition; }
    Pt GetSpecialRevealCenter() const { return _specialRevealCenter; }
    Pt GetPuzzlePieceOffset() const { return _puzzlePieceOffset; }
    bool IsBackingVisible() const;
    bool IsSliderKnobInputAllowed() const;
    int GetRootNodeX() const { return _rootNodeX; }
    int GetRootNodeY() const { return _rootNodeY; }
    int GetNodeWidth() const { return _nodeWidth; }
    int GetNodeHeight() const { return _nodeHeight; }

    // --- progress (FamilyTreeProgress.cpp): the player file's records ---
    bool IsGenerationOpen(int generation) const;
    // The board's key is in the member's section of the player file (with
    // "Expert" in expert mode); false without a player file.
    bool IsBoardCompleted(const wstring16& member, const wstring16& board, bool expert) const;
    // Every board of the card's member is completed; false without a card.
    bool AreAllBoardsCompleted(const FamilyTreeNode* card, bool expert) const;
    bool AreMemberBoardsCompleted(const wstring16& member, bool expert);
    // The zoomed card's front puzzle, and its back puzzle when it has one,
    // are complete.
    bool IsSelectedNodeComplete() const;
    bool IsEmperorNodeSelected() const;
    // Whether the story button of that id is offered.
    bool ShowsGenerationCutScene(int id) const;
    // The result of _currentBoardName of the zoomed member: a better score
    // (or a first win, whatever its score) is stored with the running
    // totals; a best of every player goes to the players list. Both files
    // are flushed.
    void SaveBoardScore(int score, int gameMode, bool tutorial);
    // The seed _currentBoardName was started with, flushed at once.
    void SaveBoardSeed(int seed, int gameMode);
    // Marks a generation open (flushed) and pending until it is revealed;
    // 0 or less, an open one, or the pending one again does nothing.
    void OpenGeneration(int generation);
    int GetPendingGeneration() const { return _pendingGeneration; }
    // The piece picture and the hint setting of _currentBoardName.
    void PrepareCurrentPuzzlePiece();
    int GetCurrentBoardHints() const { return _currentBoardHints; }
    // The last member's congratulation hands the game to the closing story.
    void StartClosingStory();
    // The Enter key on the zoomed card: clicks the first preview not yet won
    // in the game mode (lessons count as won in expert mode), else a random
    // one; only previews that take input.
    void PlayNextBoardOfSelectedNode();
    // A card's frame has shown that every board of the game is done: the
    // announcement and the scroll along the tree, once.
    void AnnounceAllBoardsComplete();
    // The first entry of the tree shows the generation being played.
    void ScrollToCurrentGeneration();
    // The revealing of a newly opened generation: the scroll to it (false
    // when none is pending), then its cards made (false when none was).
    bool ScrollToPendingGeneration();
    bool FinishGenerationOpening();

    // --- queries (FamilyTreeQueries.cpp) ---
    // "story_opening" (14), "story_closing" (0), else "story_generations"
    // with 14 less the generation; empty without a screen.
    wstring16 GetStoryName(int id) const;
    wstring16 GetTutorialMemberName() const;
    // The picture of the piece board n of the zoomed member awards.
    wstring16 GetPuzzlePieceImage(int n) const;
    // Picture n of the zoomed member's front (or back) puzzle.
    wstring16 GetSelectedPuzzlePieceImage(int n, bool back) const;

    // --- scrolling (FamilyTreeScrolling.cpp) ---
    // The scroll position is the y of the backing (without one, of the tree's
    // top); it lies between the minimum (the bottom of the tree on screen)
    // and the maximum (its top).
    int GetScrollMax() const;
    int GetScrollMin() const;
    // Where the position lies in the range: 0 at the minimum (the bottom of
    // the tree), 100 at the maximum (its top); 100 for a tree that cannot
    // scroll at all.
    float GetScrollPercent() const;
    // The percent of the range where the tree stands, to the pixel: a
    // ScrollToPercent of it keeps the tree where it is.
    float GetPositionPercent() const;
    // The position moved by dy stays within the range.
    bool CanScrollBy(int dy) const;
    // Moves everything of the tree by the step, but the member being dragged
    // (except, or null). The backing, strips and their buttons move only up
    // and down; while a card is zoomed its board previews go with the step.
    void ScrollBy(int dx, int dy, CastMember* except);
    // Jumps to a percentage of the range.
    void ScrollToPercent(float percent);
    // The mouse wheel: moves the slider's knob by delta percent, at least far
    // enough for the knob to move when the tree can still go that way.
    void ScrollSliderBy(float delta);
    // An eased scroll that brings a generation's strip near the top of the
    // screen, with the scrolling sound; durationMs 0 takes the configured
    // pace. The listener hears code 1 with the tween as sender at the end,
    // or at once when the scroll is stopped. Answers the tween.
    TTValue* AutoScrollToGeneration(int generation, CueListener* listener, int durationMs);
    // An eased scroll to where the knob would stand at that percentage.
    void AutoScrollToPercent(float knobPercent);
    // Once a frame: steps a running scroll, and fades the scrolling sound out
    // once the scroll has ended.
    void UpdateAutoScroll();
    // Ends a running scroll at once (its listener hears the end now) and
    // fades the scrolling sound out.
    void StopAutoScroll();
    TTValue* GetAutoScroll() { return &_autoScroll; }
    bool IsAutoScrolling() const;
    // For the screen's frame wait: 0 while a scroll runs or its sound still
    // has to be faded out by the next update, or while the backing is
    // packed or comes back over frames or its cards' screens are painted
    // again, else nothing pending.
    unsigned TimeToNextChange() const;
    // Once a frame: the next share of a backing packed or coming back over
    // frames, and the next card screen (a card's or its back's) that let its
    // pixels go while the tree was out of sight painted again.
    void UpdateBacking();
    // The tree's picture is still being packed behind the zoomed card (it
    // goes once packed).
    bool IsBackingPacking() const;
    // The tree's picture, or the copy of its part on the screen, is still
    // coming back a share a frame.
    bool IsBackingUnpacking() const;
    int GetScrollLoopChannel() const { return _scrollLoopChannel; }
    int GetTreeTop() const { return _treeTop; }
    int GetTreeLeft() const { return _treeLeft; }
    int GetChosenBoardHomeX() const { return _chosenBoardHomeX; }
    int GetChosenBoardHomeY() const { return _chosenBoardHomeY; }
    // What a member of the tree screen does when it is dropped after a
    // drag: it takes whatever received it and stays where it was dropped.
    static bool TakeDrop(CastMember* member, Receiver* receiver);
    // Where a dragged card, or its back, goes when dragged to (x, y): at the
    // zoomed size within the screen's margins; at any other size straight
    // up or down, and only while the tree can scroll that far. False when it
    // stays where it is.
    bool CardDragTarget(CastMember* member, int& x, int& y) const;

    // --- teardown ---
    // Set by the host right before it deletes the tree when the whole game
    // screen is going: members are then left to their casts.
    void SetShuttingDown(bool on) { _shuttingDown = on; }
    bool IsShuttingDown() const { return _shuttingDown; }

private:
    // The backing and space sheet of each of the zoomed card's previews not
    // made yet, of the first most of them (all with most 0).
    std::vector<wstring16> UnmadePreviewPictures(int most) const;
    void Dispose(CastMember* member) { Dispose(member, _shuttingDown); }
    void DisposeNode(FamilyTreeNode* card);
    FamilyTreeNode* NewCard(const wstring16& name);
    void ShowSlider(bool show);
    // The tooltip configuration that key of section "generationStrip"
    // names; null when the key is empty or names none (logged).
    // A locked preview's lock: its label (the tooltip configuration that
    // "lockedPreviewTooltip", or in the expert game "finalSetPreviewTooltip",
    // of section "node" names) and its clicks, which reach the tree.
    void LabelLock(OrbelBoard* board, CastMemberImage* lock);
    // The lock of preview n was clicked: it is heard and blinks.
    void OnLockClicked(int n);
    ConfigFile* TooltipSetting(const wstring16& key);
    // Strips: the painted copy in the backing, the end of a reveal.
    void PaintStripIntoBacking(FamilyTreeGenerationStrip* strip);
    void OnStripRevealEnded(CastMember* sender);
    int ScreenWidth() const;
    // A place in the tree's picture read from the configuration: one far
    // off is held to the picture (told), so the picture's scroll added to it
    // stays a number. The default passes as it is.
    Pt PlaceInBacking(const wstring16& section, const wstring16& key, const Pt& def) const;
    void RecordLayout(FamilyTreeNode* card, int x, int y);
    void FollowExtentsWithoutBacking();
    ConfigFile* PlayerFile() const;
    // Building: the numbered list, and a placed card's last steps.
    void CreateListedNodes();
    bool CreatesFromRoot() const;
    int ListedNodeCount() const;
    // Makes the card of the numbered list's member n when he gets one: true
    // when a card was made.
    bool CreateListedNode(int n);
    // Whether the numbered list's member n gets a card, with his name and
    // the card's place (opening his generation when he starts it).
    bool PlaceListedNode(int n, wstring16& name, Pt& at);
    // A tree built in steps: the cards the list places, and the loader
    // asked for their pictures.
    void PlanListedNodes();
    // The first step of a tree built in steps: true (a step owed) until
    // the loader has made the pictures asked of it, or has had its while.
    bool WaitForSheets();
    void CreateBacking();
    void CreateNodesFromRoot();
    // Once the cards are made: a tree without any ends the game; the tree's
    // extent is the backing's.
    void FinishNodes();
    // The first card that can be opened when none of those offers a board
    // CFG_BOARDS describes (the player would have nothing to play); null
    // when one does, or nothing can be told.
    const FamilyTreeNode* OpenCardWithoutBoards() const;
    void FinishPlacedNode(FamilyTreeNode* card, int x, int y);
    // A member's offset from the root's place (x, y), held where its card
    // stands wholly inside the tree's area (the backing): a card off it
    // could never be reached.
    Pt RootOffsetInArea(const FamilyMemberConfig& member, int x, int y) const;
    // The card a relative already has, for the placement rules.
    FamilyTreeNode* PlacedCard(const wstring16& name);
    // Selection: the screen state and the steps the cue points start.
    int ScreenState() const;
    void ChangeScreenState(int state);
    void SetSelectedDropShadow(CastMember* member) const;
    void OnZoomHalfway(int point);
    void OnZoomInEnded(CastMember* sender);
    void OnZoomOutEnded(CastMember* sender);
    void OnBackOfDeselectedCardDone();
    void OnCardTurnedFront();
    // Without the click animation a card jumps to where its zoom ends.
    void ZoomWithoutAnimation(FamilyTreeNode* card, int x, int y, float scale, int endPoint);
    // The board previews of the zoomed card; they come with the previews.
    void RaiseBoardPreviews();
    void ReturnBoardPreviews(ConfigFile* click);
    void FadeOutToPlayBoard();
    static bool PuzzlesComplete(FamilyTreeNode* card);
    // Previews: a preview's arrival (cue point 6), the chosen preview's
    // arrival at the end of a scale, the end of the fade-out to play, the
    // zoomed card taking its input back once the chosen preview is home.
    void OnPreviewSettled(CastMember* sender);
    // A preview at rest beside the zoomed card: its input and priority, its
    // place with runY the height of the previews above it, the next runY.
    void SetUpRestingPreview(OrbelBoard* board);
    Pt PreviewRestingPlace(const OrbelBoard* board, int runY) const;
    int NextPreviewRun(const OrbelBoard* board, int runY) const;
    // A preview made again after a board, at its place without a flight;
    // the chosen one where the way to its board left it.
    void PutPreviewAtRest(OrbelBoard* board, const Pt& place);
    void PutChosenPreviewOnCard(OrbelBoard* board);
    Pt ChosenPreviewOnCard(const OrbelBoard* board) const;
    void OnChosenPreviewArrived();
    // The chosen preview's flight to a scale and place; its arrival ends it.
    void FlyChosenPreview(float scale, int x, int y, unsigned ms, int transform);
    void OnFadedOutToPlay();
    void GiveZoomedCardInputBack();
    void StartChosenBoard();
    void DisposePreviewDialog();
    int GameMode() const;
    // Writes and flushes a generation open, when it is not yet.
    void MarkGenerationOpen(int generation);
    // The end of one of the tree's automatic scrolls.
    void OnAutoScrollEnded(CastMember* sender);
    // Scrolling: the clock automatic scrolls are timed by, the scroll's
    // common start, the end of the scrolling sound.
    unsigned ScrollClock() const;
    void StartAutoScroll(float target, int durationMs, CueListener* listener);
    void FadeOutScrollLoop();

    Framework* _game = nullptr;              // the application object
    FamilyTreeHost* _gameScript;             // the host; not owned
    ConfigFile* _cfg = nullptr;              // the registry's; null when not registered
    FamilyTreeLayout _layout;
    std::shared_ptr<SizedFonts> _sizedFonts = std::make_shared<SizedFonts>();
    CastMemberImage* _puzzleCompleteEffect = nullptr;
    FamilyTreeNode* _deselectingNode = nullptr;
    FamilyTreeNode* _selectedNode = nullptr;
    FamilyTreeNode* _deferredNode = nullptr;
    wstring16 _generationAmbientAnimation;
    wstring16 _generationAmbientBackgroundAnimation;
    wstring16 _generationAmbientMusic;
    wstring16 _generationBackgroundImg;
    wstring16 _currentBoardName;
    wstring16 _generationMusic;
    wstring16 _selectedNodeName;
    wstring16 _currentPuzzlePieceImage;
    Pt _specialRevealPosition = Pt(0, 0);
    Pt _specialRevealCenter = Pt(0, 0);
    Pt _puzzlePieceOffset = Pt(0, 0);
    FamilyTreeBacking* _backing = nullptr;
    bool _cardScreensWaking = false;          // shown again: card screens that rested come back one a frame
    FamilyTreeSlider* _slider = nullptr;     // owned
    std::vector<CastMemberImage*> _leaves;
    std::vector<FamilyTreeButton*> _generationButtons;
    std::vector<FamilyTreeGenerationStrip*> _generationStrips;
    std::vector<FamilyTreeNode*> _nodes;     // every card, in the order of creation
    std::vector<FamilyTreeNode*> _newNodes;  // not owning: also in _nodes
    bool _holdNewNodes = false;              // new cards are hidden and listed in _newNodes
    enum class BuildStage { kSheets, kLeaves, kBacking, kRootCard, kListedCards, kButtons, kLines, kBuilt };
    BuildStage _buildStep = BuildStage::kBuilt;
    struct PlannedNode {
        wstring16 name;
        Pt at;
    };
    std::vector<PlannedNode> _plannedNodes;  // the listed cards still to make while built in steps
    int _nextListedNode = 0;                 // the next of them
    ResourcesAhead _sheets;                  // the pictures the steps ask of the loader first
    bool _sheetsAsked = false;
    ResourcesAhead _previewPictures;         // the previews' and their dialog's, asked of the loader
    ResourcesAhead _previewAnimations;       // the previews' hover, view and click animations, not waited for
    ResourcesAhead _checkmarkSound;          // a card's last board's check-mark sound, asked of the loader
    bool _previewPicturesAsked = false;      // for the zoomed card, until its previews are made
    ResourcesAhead _nextPreviewPictures;     // the next preview's made again on the way back
    bool _nextPreviewAsked = false;
    ResourcesAhead _backPictures;            // the selected card's back's, asked of the loader on the click
    bool _backPicturesAsked = false;         // until that back is made
    std::vector<FamilyTreeGenerationStripReveal*> _stripReveals;
    FamilyTreeNode* _foundNode = nullptr;
    bool _inputAllowed = false;
    bool _shuttingDown = false;
    int _stateAfterFade = -1;                // the screen's state once the fade-out to play ends
    int _numLeaves = 0;
    unsigned _nextLeafTime = 0;              // game time (ms) at which the next leaf may fall
    int _currentBoardHints = 0;
    int _selectedGeneration = -1;
    int _pendingGeneration = -1;             // a generation opened and still being revealed
    int _selectedNodeHomeX = -10000;         // where the zoomed card stood before it zoomed
    int _selectedNodeHomeY = -10000;
    int _selectedNodeHomeScaledX = -10000;
    int _selectedNodeHomeScaledY = -10000;
    // Where the zoom under way ends: place, scale and its end's cue point.
    // Where a card shows on the tree inside its place (its scale's origin
    // is its middle): from the root card.
    Pt _nodeInset;
    struct ZoomEnd {
        int x = 0;
        int y = 0;
        float scale = 1.0f;
        int endPoint = 0;   // 0: no zoom under way
    } _zoomEnd;
    int _treeHeight = 0;
    int _nodeHeight = -1;                    // scaled size of the root card on the tree
    int _nodeWidth = -1;
    int _rootNodeX = -10000;
    int _rootNodeY = -10000;
    int _rootNodeStartX = -10000;
    int _rootNodeStartY = -10000;
    int _rootGeneration = -1;
    int _treeWidth = 0;
    int _treeLeft = -10000;
    int _nodesRight = -10000;
    int _nodesRightWidth = 0;
    int _nodesLeft = 10000;
    int _nodesLeftWidth = 0;
    int _treeTop = -10000;                   // the scroll position
    int _nodesBottom = -10000;
    int _nodesBottomHeight = 0;
    int _nodesTop = 10000;
    int _nodesTopHeight = 0;
    OrbelBoardPreviewDialog* _previewDialog = nullptr;   // owned; in the game cast while open
    int _previewDialogShare = 0;                         // the dialog's next share (0: it is whole)
    unsigned _previewDialogMadeAt = 0;                   // clock time of its click
    OrbelBoard* _chosenBoard = nullptr;      // the preview clicked; owned by the screen's list
    int _chosenBoardIndex = -1;              // its number among the zoomed member's boards
    int _specialRevealFlag = 0;              // copied from the chosen preview
    int _previewsMoving = 0;                 // previews still flying to their place
    bool _previewsBuilt = false;             // previews were built at least once
    bool _previewMadeLastStep = false;       // RestoreBoardPreviewsStep waits a frame
    bool _allBoardsCompleteAtPreviewClick = false;
    bool _boardJustCompleted = false;        // the next check-mark show is a new one
    bool _holdPreviewInput = false;          // the chosen preview comes home for a result show
    wstring16 _chosenPreviewName;            // the chosen preview's board while the previews are gone
    bool _previewBoardClicked = false;       // a preview was clicked on this tree
    bool _hideBoardsAfterFade = false;       // the fade-out to play hides the boards at its end
    int _chosenBoardHomeX = -10000;          // where the chosen board preview goes back to
    int _chosenBoardHomeY = -10000;
    TTValue _autoScroll;                     // the automatic scroll's tween
    int _scrollLoopChannel = -1;             // the scrolling sound's channel; -1 while none plays
};

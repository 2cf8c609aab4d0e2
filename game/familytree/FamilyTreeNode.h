// FamilyTreeNode is one family member's card on the tree screen: a nested
// screen whose picture is the card face and whose own cast holds what is
// drawn on it (the portrait or the puzzle's background, the name, maiden
// and life-span lines, the generation band, the close button and the silver
// and gold frames). It answers every question about its member from the
// member's configuration (its FamilyMemberConfig base) and the player file,
// lays its front out once when it is built, and follows the tree's
// scrolling and zooming. The tree creates, places, zooms and deletes cards;
// a card owns what its cast holds, and its glow and its back, which live in
// the tree's cast. The configuration belongs to the resource registry.
#pragma once

#include <memory>
#include <vector>

#include "core/ButtonListener.h"
#include "core/Receiver.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTreeNodeLine.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/DraggingListener.h"

class CastMemberButton;
class CastMemberTextImage;
class ConfigFile;
class FamilyTree;
class FamilyTreeNodeBack;
class SizedFonts;
class FamilyTreeHost;
class Font;
class InventoryItem;

class FamilyTreeNode : public CastMemberAnimationManager,
                       public Receiver,
                       public DraggingListener,
                       public ButtonListener,
                       public FamilyMemberConfig {
public:
    static constexpr int kClassMemberType = 114;
    static constexpr int kCloseButtonId = 112;
    // Priorities on the card face (a lower number is drawn over a higher).
    static constexpr int kPortraitPriority = 90;
    // A placed piece of the front puzzle lies at this priority plus its own
    // offset.
    static constexpr int kPlacedPiecePriority = 80;
    static constexpr int kTextPriority = 90;
    static constexpr int kBandPriority = 95;
    static constexpr int kSilverFramePriority = 50;
    static constexpr int kGoldFramePriority = 49;
    // The pictures every card is drawn with: its two frames and, unless the
    // member names another, its close button.
    static constexpr const char16* kSilverFrameImage = u"img_charcardsilverframe";
    static constexpr const char16* kGoldFrameImage = u"img_charcardgoldframe";
    static constexpr const char16* kCloseButtonImage = u"img_node_btn_close";
    static constexpr int kFrameX = 8;
    static constexpr int kFrameY = 8;
    // The cue points the card hears: from the change to the portrait (1,
    // 5) and from the frames' animation (2, 3).
    enum CardCuePoint : int {
        kCuePiecesGone = 1,         // the pieces are gone: turn over, or close for the story
        kCueFrameShown = 2,         // a frame has come in
        kCueAllBoardsComplete = 3,  // as 2, after the board that completed the set
        kCuePiecesDeleted = 5,      // the pieces are gone
    };
    // The frame a member has earned.
    enum class Frame { kNone, kSilver, kGold };

    FamilyTreeNode(FamilyTree* tree, int priority, const wstring16& name, const wstring16& cardImage);
    ~FamilyTreeNode() override;

    // --- the card's answers that need more than the member's file ---
    // The tree settings list the member under "startingNodes".
    bool IsStartingNode() const;
    // The member's generation is open in the player file.
    bool IsGenerationOpen() const;
    // The player's best score on board n in the present game mode, 0 for
    // none; the best of all players and that player's name.
    int GetBoardScore(int n) const;
    int GetBoardHighScore(int n) const;
    wstring16 GetBoardHighScoreName(int n) const;
    // Every piece of the front puzzle is placed (or there is no puzzle).
    bool IsPuzzleComplete() const;
    static bool IsPuzzleComplete(const FamilyMemberConfig& member, ConfigFile* player);
    // The registry names of the pictures a new card of that member makes on
    // its face, and the tree beside it (its generation's band, strip and
    // story button), with the player file given: a set-up asks the loader
    // thread for them ahead.
    static std::vector<wstring16> FacePictureNames(const FamilyMemberConfig& member, ConfigFile* player);
    // Board completion for the frames, in normal and in expert mode.
    bool IsCompleteNormal(bool checkTablets) const;
    bool IsCompleteExpert(bool checkTablets) const;
    Frame EarnedFrame() const;
    // Shows the earned frame: at once for delay 0, animated otherwise.
    void UpdateFrame(int delay);
    void UpdateCompletionFlags();
    bool IsCompleteForMode() const { return _completeForMode; }
    bool AllBoardsCompleteNormal() const { return _allBoardsCompleteNormal; }
    bool AllBoardsCompleteExpert() const { return _allBoardsCompleteExpert; }

    // --- the tree's handles on the card ---
    FamilyTree* GetFamilyTree() const { return _familyTree; }
    int GetHomePriority() const { return _homePriority; }
    void SetHomePriority(int priority) { _homePriority = priority; }
    // The card's scaled size and place as the tree's layout recorded them.
    void SetHomeRect(int h, int w, int x, int y);
    int GetHomeX() const { return _homeX; }
    int GetHomeY() const { return _homeY; }
    int GetHomeWidth() const { return _homeWidth; }
    int GetHomeHeight() const { return _homeHeight; }
    bool IsFrontShowing() const { return _frontShowing; }
    void SetFrontShowing(bool on) { _frontShowing = on; }
    // Set when the tree deletes its cards while the whole game screen goes:
    // the glow is then left to its cast instead of being deleted here.
    void SetCastOwnsMembers(bool on) { _castOwnsMembers = on; }
    void DeleteGlow();
    // The close buttons of the front and of the back take input, or not.
    void AllowCloseButtonInput(bool on);
    // --- the front puzzle (FamilyTreeNodePuzzle.cpp) ---
    // Placed pieces take input and report their drags to the card while on
    // and the puzzle is incomplete; the back's share follows.
    void AllowPuzzlePieceDragging(bool on);
    // Rebuilds the placed pieces (and the mask over them) from the player
    // file.
    void CreatePuzzlePieces();
    // The front puzzle's own piece n ("img%d"), its place ("pos%dOffset")
    // and priority offset ("priority%dOffset").
    Pt GetPuzzlePiecePos(int n) const;
    int GetPuzzlePiecePriority(int n) const;
    // The index of the piece of that image in the front puzzle; -1 none.
    int FindPuzzlePieceIndex(const wstring16& image) const;
    // Where the pieces' places are measured from, in the card.
    Pt GetPuzzleOrigin();
    // Both puzzles of the card are complete.
    bool IsFullyComplete() const;
    // Every placed piece goes with its cast.
    void DeletePuzzlePieces();
    // The placed pieces turn into the portrait.
    void PlayPuzzleToPicture();
    const std::vector<InventoryItem*>& GetPuzzlePieces() const { return _puzzlePieces; }
    CastMemberImage* GetPuzzleMask() const { return _puzzleMask; }
    // --- the back (FamilyTreeNodeBackSide.cpp) ---
    // Makes the back (once) from the member's "back"/"background" picture,
    // gives it the card's input switches and takes its picture for the turn
    // (the card's back image).
    void CreateBack();
    // Makes the back (once) and gives it the card's input switches, without
    // the picture for the turn: a zoom that ends on the back never shows
    // that picture, and a turn takes it as it starts. With textsLater a
    // back made now leaves its texts to the next call without it.
    void PrepareBack(bool textsLater = false);
    // Puts the back in the card's place, at the card's size, just over the
    // card (made first when there is none); false when there is none.
    bool ShowBack();
    // The back leaves the screen (far off and hidden) until it is shown.
    void MoveBackAway();
    FamilyTreeNodeBack* GetBack() const { return _back; }
    void SetBackDropShadow(int x, int y, const Color& color, int alpha);
    // The back and its picture for the turn go.
    void DeleteBack();
    // The back puzzle is complete, or the member has none (the card asks a
    // back it has, else the member's configuration).
    bool IsBackPuzzleComplete() const;
    // Turns the zoomed card over to its back.
    void FlipOver();
    // What the card does once it has turned its front up again: nothing.
    void AfterFlip() {}
    // The zoomed card takes the pieces dropped from the inventory bar: the
    // card itself while its front shows, else its back (when it is in a
    // cast); each registered once.
    void AddPuzzleReceiver();
    void RemovePuzzleReceiver();
    // The glow follows the card's scaled place.
    void MoveGlow();
    // The glow under the pointer fades in (made first) or out.
    void CreateGlow(bool show);
    // The pointer is over the card or not: a card on the tree glows.
    void OnMouseOver(int x, int y, bool over) override;
    // Esc and Enter on the zoomed card (the back answers while it is
    // there); whether the key was used.
    bool OnKeyDown(int key);
    // A press outside the zoomed card makes its close button blink; whether
    // the press was used.
    bool OnClickOutside(int x, int y);

    // --- what the front shows ---
    CastMemberImage* GetPortrait() const { return _portrait; }
    FamilyTreeNodeLine* GetFirstNameText() const { return _firstNameText; }
    FamilyTreeNodeLine* GetLastNameText() const { return _lastNameText; }
    FamilyTreeNodeLine* GetMaidenNameText() const { return _maidenNameText; }
    FamilyTreeNodeLine* GetLifeSpanText() const { return _lifeSpanText; }
    CastMemberImage* GetBand() const { return _band; }
    // The generation's words on the band; null without a text or a font.
    FamilyTreeNodeLine* GetBandText() const { return _bandText; }
    CastMemberImage* GetSilverFrame() const { return _silverFrame; }
    CastMemberImage* GetGoldFrame() const { return _goldFrame; }
    CastMemberButton* GetCloseButton() const { return _closeButton; }
    CastMemberImage* GetGlow() const { return _glow; }
    const wstring16& GetLifeSpan() const { return _lifeSpan; }

    // The life-span line: the two dates around the hyphen text, the
    // shorter one padded so that the hyphen stays in the middle.
    static wstring16 BuildLifeSpan(const wstring16& birth, const wstring16& death, const wstring16& hyphen,
                                   const wstring16& pad);
    // Where a line of the given width starts when centred in the width the
    // face's built-in side shadows leave.
    static int CentredX(int cardWidth, int leftShadow, int rightShadow, int lineWidth);

    // --- CastMember and its subclasses ---
    int GetClassMemberType() const override { return kClassMemberType; }
    bool Dragged(Receiver* receiver) override;
    // A press on a card first ends the tree's automatic scroll, so the card
    // holds still under the pointer.
    bool MouseDown(int x, int y, int button) override;
    bool Clicked(Receiver* receiver, int button) override;
    void Hide() override;
    using CastMemberAnimationManager::Show;
    // The card's input switches; its back follows them.
    using CastMemberAnimationManager::AllowInput;
    using CastMemberAnimationManager::AllowClicks;
    void AllowInput(bool on) override;
    void AllowClicks(bool on) override;
    void Move(int x, int y, bool notify) override;
    // The face's picture, then its text lines over it at the size shown.
    void Paint(Canvas* canvas, Rectangle* dirty) override;
    // The lines' renderings at the size shown go, with the sized fonts
    // they used; the next painting makes them again.
    void ReleaseShownLines();
    // Adds the fonts the lines' renderings hold to fonts.
    void AddShownFonts(std::vector<const Font*>& fonts) const;
    using CastMemberImage::Init;
    // Builds the front; runs once, from the constructor.
    virtual void Init();
    // The hover test: whether (x, y), in the coordinates of the cast that
    // holds the card, lies on the card as it is drawn.
    virtual void CheckMouseOver(int x, int y);
    // Fades the card (and its glow) out and hides it at the end.
    virtual void FadeHideWithGlow(int ms, CueListener* listener);
    // Shows a hidden card at alpha 0 and fades it in.
    virtual void FadeShowCard(int alpha, int ms, CueListener* listener);

    // --- ButtonListener: the close button sends the zoomed card back ---
    void ButtonClicked(int id, int mouseButton) override;

    // --- DraggingListener ---
    void EndDragging(CastMember* member, bool notAccepted) override;
    void OnDrag(CastMember* member) override;

    // --- Receiver: pieces dropped from the inventory bar ---
    bool ReceiverContains(int x, int y) override;
    bool ReceiverAccepts(CastMember* member, bool dropped) override;

    // --- CueListener: a taken piece's glide, the frames and the change
    // to the portrait ---
    using CastMemberAnimationManager::Cue;
    using CastMemberAnimationManager::CuePoint;
    void Cue(CastMember* member, int code, int n) override;
    void CuePoint(CastMember* member, int code, int point) override;

    // The registered picture of the name as a card face (or back) is drawn
    // on; a plain one of the card's size when none is registered.
    static Image* FaceImage(const wstring16& cardImage);

private:
    // The front puzzle's pieces, in order; whether the player placed one.
    static std::vector<wstring16> PuzzlePieceImages(const FamilyMemberConfig& member);
    static bool IsPiecePlaced(const FamilyMemberConfig& member, ConfigFile* player, const wstring16& piece);
    FamilyTreeNodeLine* AddLine(const wstring16& text, Font* font, const Color& color, int y);
    // Where the maiden line's top stands under the name lines ending at runningY.
    int MaidenLineTop(int runningY) const;
    void CentreLine(CastMemberTextImage* line);
    int BuildPortrait();
    int BuildNameLines(int runningY, int memberNameAdjustment);
    int BuildMaidenLine(int runningY);
    void BuildLifeSpanLine(int runningY, bool afterLine);
    void BuildCloseButtonAndBand();
    void BuildBandText(ConfigFile* settings);
    void BuildFrames();
    bool BoardWon(int n, bool expert) const;
    // The number a configuration keeps for board n of the member in the
    // present game mode; 0 without one.
    int BoardRecord(ConfigFile* cfg, int n) const;
    bool TabletsPlaced(bool expert) const;
    // Player file: the piece is placed (1) or taken off (0); "Expert" is
    // appended in expert mode.
    void RecordPiece(const wstring16& image, int value);
    ConfigFile* PlayerFile() const;
    Cast* FaceCast() const;

    FamilyTree* _familyTree;                 // owner: layout values, selection, scrolling
    FamilyTreeNodeBack* _back = nullptr;     // owned; made when the card first turns
    FamilyTreeHost* _gameScript;             // the screen the tree is on
    CastMemberButton* _closeButton = nullptr;
    bool _glowShown = false;                 // the glow is shown or fading in
    bool _frontShowing = true;               // false while the back is turned up
    bool _castOwnsMembers = false;
    bool _completeForMode = false;
    bool _allBoardsCompleteNormal = false;
    bool _allBoardsCompleteExpert = false;
    int _lastX = 0;                          // position after the last Move; drags are measured from it
    int _lastY = 0;
    int _homePriority;                       // the resting priority, restored after every drag
    int _homeHeight = 0;
    int _homeWidth = 0;
    int _homeX = 9999;
    int _homeY = 9999;
    CastMemberImage* _glow = nullptr;        // in the tree's cast
    CastMemberImage* _portrait = nullptr;    // the portrait, or the puzzle's background while incomplete
    FamilyTreeNodeLine* _firstNameText = nullptr;
    FamilyTreeNodeLine* _lastNameText = nullptr;
    FamilyTreeNodeLine* _lifeSpanText = nullptr;
    FamilyTreeNodeLine* _maidenNameText = nullptr;
    std::shared_ptr<SizedFonts> _sizedFonts;       // the tree's, shared: the lines' faces at their shown sizes
    CastMemberImage* _band = nullptr;
    FamilyTreeNodeLine* _bandText = nullptr;
    CastMemberImage* _goldFrame = nullptr;
    CastMemberImage* _silverFrame = nullptr;
    CastMemberImage* _puzzleMask = nullptr;
    std::vector<InventoryItem*> _puzzlePieces;   // placed on the front, in the card's cast
    bool _puzzleOffsetFromTop = false;
    wstring16 _birthDate;
    wstring16 _deathDate;
    wstring16 _firstName;
    wstring16 _frontLine1;                   // the first and second front lines' texts
    wstring16 _frontLine2;
    wstring16 _lastName;
    wstring16 _lifeSpan;
    wstring16 _maidenName;
    wstring16 _middleName;
};

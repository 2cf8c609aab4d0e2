// FamilyTreeNodeBack is the back of a member's card: a nested screen of its
// own that lies over the zoomed card when the card has turned, with the
// back's page, the member's portrait in its frame, a close button and the
// member's texts (full name, life span, dates, place, spouse, marriage,
// biography) in the styles of the tree's "nodeback" settings. It takes the
// keys and the presses outside it while it shows, and when dragged moves
// within the screen's margins and takes its card along. It may carry a
// second picture puzzle, the back puzzle, whose pieces are dropped on it
// from the inventory bar; the last member's back puzzle is the sunstone
// tablet, and completing it plays the congratulation that ends the game.
// The card makes, places and deletes it; the back's own cast owns what it
// draws there. What it lends the game cast during the congratulation (the
// big text, the coronas, the OK button, the tablet) it takes back when it
// goes.
#pragma once

#include "core/ButtonListener.h"
#include "core/Pt.h"
#include "core/Rectangle.h"
#include "core/Receiver.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/DraggingListener.h"

#include <functional>
#include <vector>

class CastMemberButton;
class CastMemberTextImage;
class ConfigFile;
class FamilyMemberConfig;
class FamilyTree;
class FamilyTreeHost;
class FamilyTreeNode;
class FamilyTreeNodePortrait;
class Font;
class InventoryItem;
struct FamilyTreeTextStyle;

class FamilyTreeNodeBack : public CastMemberAnimationManager,
                           public Receiver,
                           public DraggingListener,
                           public ButtonListener {
public:
    // A close or OK button that is there, shown and not fading out.
    static bool Usable(CastMemberButton* button);
    static constexpr int kClassMemberType = 115;
    static constexpr int kCloseButtonId = 112;
    static constexpr int kOkButtonId = 114;
    // The member whose back puzzle ends the game.
    static constexpr const char16* kEmperor = u"EmperorIxtovalII";
    // The back picture's name for a puzzle without a picture.
    static constexpr const char16* kNullImage = u"null_image";
    // The back's page picture when the member names none.
    static constexpr const char16* kPageImage = u"img_nodebackingback";
    // The coronas round the tablet, A (warm, high detail only) then B.
    enum Corona { kABottom, kALeft, kARight, kATop, kBBottom, kBLeft, kBRight, kBTop, kCoronaCount };
    // The back's texts, by what they show.
    enum TextMember {
        kBio,
        kBirthDate,
        kBirthPlace,
        kDeathDate,
        kLifeSpan,
        kMarriageDate,
        kFullName,
        kFullName2,
        kSpouse,
        kSpouse2,
        kBioTitle,
        kBirthDateTitle,
        kBirthPlaceTitle,
        kDeathDateTitle,
        kMarriageDateTitle,
        kSpouseTitle,
        kTextMemberCount
    };
    // The width of a text in a font, in pixels.
    using Measure = std::function<int(const wstring16& text, Font* font)>;

    // Built far off screen on the card's cast with the back's page picture;
    // the card places it. With textsLater its texts wait for MakeTexts, so
    // that a back made ahead spreads its making over two frames.
    FamilyTreeNodeBack(FamilyTreeNode* card, const wstring16& backingImage, int priority, bool textsLater = false);
    ~FamilyTreeNodeBack() override;

    // The pictures (registry names) a back made now for the card would
    // draw: its page, portrait and frame, close button and back puzzle, so
    // that they can be asked of the loader before the back is made.
    static std::vector<wstring16> PictureNames(FamilyTreeNode* card);

    FamilyTreeNode* GetCard() const { return _node; }
    FamilyTree* GetTree() const { return _tree; }
    ConfigFile* GetMemberConfig() const { return _memberCfg; }
    int GetBasePriority() const { return _basePriority; }
    void SetBasePriority(int priority) { _basePriority = priority; }
    FamilyTreeNodePortrait* GetPortrait() const { return _portrait; }
    bool IsPortraitCardImage() const { return _portraitIsCardImage; }
    CastMemberImage* GetOverlay() const { return _overlay; }
    CastMemberButton* GetCloseButton() const { return _closeButton; }
    CastMemberButton* GetOkButton() const { return _okButton; }
    CastMemberTextImage* GetText(TextMember which) const { return _texts[which]; }
    CastMemberImage* GetBackPicture() const { return _backPicture; }
    CastMemberImage* GetMask() const { return _mask; }
    CastMemberImage* GetCongratulationsText() const { return _congratulationsText; }
    // Where each of the texts shown stands on the screen, for what must not
    // be covered while the player reads the card.
    std::vector<Rectangle> TextScreenRects() const;
    CastMemberImage* GetCorona(Corona which) const { return _coronas[which]; }
    const std::vector<InventoryItem*>& GetPlacedPieces() const { return _placedPieces; }
    int GetTriumphChannel() const { return _triumphChannel; }
    bool IsCongratulating() const { return _congratulating; }
    float GetBackScale() const { return _backScale; }
    float GetPieceScale() const { return _pieceScale; }
    Pt GetTabletHomePos() const { return _tabletHomePos; }

    // Makes the texts a back made with textsLater left out; nothing once
    // they are made.
    void MakeTexts();
    // Makes the next share of those texts: all but the biography first,
    // the biography after. Answers whether any are still to make.
    bool MakeTextsStep();
    bool AreTextsPending() const { return _textsPending; }

    // The tree's selection and the back puzzle switch the back's share of
    // input: the close button fades in (or out), placed pieces follow.
    void AllowPuzzlePieceDragging(bool allow);
    // The back puzzle is complete, or the member has none: every piece of
    // its list is placed in the player file (the expert keys once the game
    // is complete).
    bool IsBackPuzzleComplete() const;
    static bool BackPuzzleComplete(const FamilyMemberConfig& member, FamilyTreeHost* host);

    // --- the back puzzle (FamilyTreeNodeBackPuzzle.cpp) ---
    // Makes the placed pieces the player file lists, and the mask.
    void CreateBackPuzzlePieces();
    // The n (1 to 10) of the piece with that image; -1 when none.
    int FindBackPieceIndex(const wstring16& image) const;
    Pt GetBackPieceOffset(int n) const;
    int GetBackPiecePriority(int n) const;
    // The picture under the incomplete puzzle; empty: no back puzzle.
    wstring16 GetBackImageName() const;
    Pt ReadBackPos();
    Pt GetBackPos() const { return _backPos; }
    // The completed puzzle turns into its picture, or (tablet) into the
    // tablet of the congratulation.
    void PlayPuzzleToTablet(bool tablet);

    // --- the congratulation (FamilyTreeNodeBackTablet.cpp) ---
    // Counts the completed game, stops the tree, plays the triumph and
    // brings the big text in; its cue points drive the rest.
    void StartCongratulation();
    void ShowCongratulationsText();
    // The game screen's cue: the emperor's tablet fades away and hides.
    void FadeHideEmperorOverlay(CueListener* listener);
    // What the back lent the game cast leaves it, so that nothing there
    // goes on reporting to the back; the card calls it before the back
    // goes (not while the whole screen goes: the cast deletes them then).
    void ReleaseGameCastMembers();
    // A key while the back shows; true when it was used.
    bool OnBackKeyDown(int key);
    // A press outside the zoomed card while the back shows; true when used.
    bool OnBackClickOutside(int x, int y);

    // --- composing the texts (FamilyTreeNodeBackTexts.cpp) ---
    // Adds a part of the full name to the line in the style's width: when
    // the line with the part would be too wide, the font shrinks (normal,
    // small, smallest; never back) while the part alone is too wide, and a
    // line break (the at sign) ends the line when it still does not fit;
    // answers whether it broke the line. Only the line's last row is
    // measured. A style without a width never breaks.
    static bool FitFullNamePart(Font*& font, wstring16& line, const wstring16& part, int width, int spacing,
                                Font* smallFont, Font* smallestFont, const Measure& measure);
    // The life span of the back: empty without dates, else the dates round
    // the hyphen with the shorter one padded.
    static wstring16 BackLifeSpan(const wstring16& birth, const wstring16& death, const wstring16& hyphen,
                                  const wstring16& pad);

    // --- CastMember and its subclasses ---
    int GetClassMemberType() const override { return kClassMemberType; }
    bool Dragged(Receiver* receiver) override;
    // Dragged at the zoomed size the back stays within the screen's margins;
    // at any other size it only moves up and down while the tree can scroll.
    void Move(int x, int y, bool notify) override;
    // The back answers every hit test of the cast that holds it.
    bool Contains(int x, int y) override;

    // --- Receiver: the back's own rectangle; pieces come with the puzzle ---
    bool ReceiverContains(int x, int y) override;
    // A back-puzzle piece dropped near its place is taken and glides in.
    bool ReceiverAccepts(CastMember* member, bool dropped) override;

    // --- CueListener: a piece arrived; the congratulation's cue points ---
    void Cue(CastMember* member, int code, int value) override;
    using CastMemberImage::Cue;
    void CuePoint(CastMember* member, int code, int point) override;
    using CastMemberImage::CuePoint;

    // --- DraggingListener ---
    void EndDragging(CastMember* member, bool notAccepted) override;
    // The back's own drag scrolls the tree and takes the card along; a
    // placed piece dragged goes back to the inventory bar.
    void OnDrag(CastMember* member) override;

    // --- ButtonListener: the close button sends the zoomed card back; the
    // tablet's OK button ends the congratulation ---
    void ButtonClicked(int id, int mouseButton) override;
    void OnButtonOver(int id, bool over) override;

private:
    using CastMemberImage::Init;
    // Builds the back's content; runs once, from the constructor.
    virtual void Init();
    void BuildPortrait();
    void BuildCloseButton();
    // FamilyTreeNodeBackTexts.cpp
    // The texts above the biography, then the biography's.
    void BuildTextsAboveBio();
    void BuildBioTexts();
    CastMemberTextImage* AddText(TextMember which, const FamilyTreeTextStyle& style, const wstring16& text, int x,
                                 int y, bool wrapped, Font* font = nullptr);
    wstring16 ComposeFullName(const FamilyTreeTextStyle& style, Font*& font) const;
    wstring16 SpouseName(wstring16& first, wstring16& last) const;
    // A title and its value after it on the same line; answers where the
    // value stands (made only when not empty).
    Pt LayOutTitledPair(TextMember title, TextMember value, const char16* titleText, const wstring16& text, int shift);
    // The settings' style of a title; its value's follows it.
    static int TitleStyle(TextMember title);
    wstring16 Personal(const char16* key) const;
    Cast* BackCast() const;
    bool IsDraggedMember() const;
    // FamilyTreeNodeBackPuzzle.cpp
    void BuildBackPuzzle();
    wstring16 BackPuzzleText(const char16* key) const;
    // The player file's key of a piece: its image, "Expert" appended once
    // the game is complete.
    wstring16 PieceKey(const wstring16& image) const;
    static wstring16 PieceKey(const wstring16& image, FamilyTreeHost* host);
    // The n (1 to 10) of the back-puzzle pieces the player file lists as
    // placed, with their images.
    static std::vector<std::pair<int, wstring16>> PlacedPieces(const FamilyMemberConfig& member,
                                                               FamilyTreeHost* host);
    void WritePiece(const wstring16& image, int value);
    void OnPieceArrived(InventoryItem* piece);
    void TakePieceOff(InventoryItem* piece);
    // The card shows the back as it stands now when it turns.
    void CopyImageToCard();
    // FamilyTreeNodeBackTablet.cpp
    void PrepareTablet();
    void PlaceCoronas(int first, int state);
    void NextCoronaCycle();
    void ReturnTablet();
    void MakeOkButton();
    // The OK button plays its way out; its animation ends the tablet.
    void PressOkButton();
    void EndCongratulation(CastMember* sender);
    Cast* GameCast() const;

    FamilyTree* _tree;                           // copied from the card
    FamilyTreeNode* _node;                       // the card whose back this is
    FamilyTreeHost* _gameScript;                 // the screen, copied from the card
    ConfigFile* _memberCfg;                      // the member's configuration; may be null
    CastMemberButton* _closeButton = nullptr;    // id 112; null when the member names no picture
    int _lastX = 0;                              // position after the last move; drags are measured from it
    int _lastY = 0;
    int _basePriority;                           // the card's priority minus 1; restored after every drag
    bool _portraitIsCardImage = false;           // the portrait is the card's front picture
    FamilyTreeNodePortrait* _portrait = nullptr;
    CastMemberButton* _okButton = nullptr;       // the tablet's OK button (id 114); comes with the tablet
    CastMemberImage* _overlay = nullptr;         // the frame round the portrait
    CastMemberTextImage* _texts[kTextMemberCount] = {};
    std::vector<InventoryItem*> _placedPieces;   // pieces on the back, members of the back's cast; not owned
    int _triumphChannel = -1;                    // the looped triumph, until it fades
    float _backScale = 1.0f;                     // of the back picture and the completed one
    float _pieceScale = 1.0f;                    // of each placed piece
    Pt _tabletHomePos = Pt(0, 0);                // where the tablet returns on the back
    Pt _backPos = Pt(0, 0);                      // the puzzle's origin on the back
    Cast* _tabletCast = nullptr;                 // the back's cast, where the tablet returns
    CastMemberImage* _congratulationsText = nullptr;   // in the game cast
    CastMemberImage* _backPicture = nullptr;     // under the pieces; later the completed picture or tablet
    CastMemberImage* _coronas[kCoronaCount] = {};       // in the game cast
    CastMemberImage* _mask = nullptr;            // over the incomplete puzzle
    CastMemberButton* _pressedOkButton = nullptr;       // the OK button on its way out, until it goes
    bool _congratulating = false;                // the congratulation has begun
    bool _textsLater = false;                    // Init leaves the texts to MakeTexts
    bool _textsPending = false;                  // until MakeTexts makes them
    bool _upperTextsMade = false;                // the share of the texts made first
    int _bioShift = 0;                           // how far the texts above move the biography down
};

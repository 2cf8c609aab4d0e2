// The front puzzle of a member's card: the pieces the boards award wait in
// the inventory bar until the player drops them onto the zoomed card; a
// piece dropped near its place glides into it and is recorded in the player
// file, and a placed piece can be dragged back into the bar while the
// puzzle is incomplete. The last piece turns the pieces into the portrait,
// after which the card turns to its back (or closes so that the
// generation's story is told).
#include "familytree/FamilyTreeNode.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/CueTypes.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "familytree/FamilyTreePieceDrop.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/Resources.h"

namespace {

// Looked up through FamilyTree::GetAnimationConfig; when it is not registered, PlayPuzzleToPicture
// swaps the pictures without any animation.
const char16* const kToPicture = u"CFG_PUZZLE_TO_PICTURE";
// The states of the change to the portrait: the new portrait, the puzzle's
// background and the pieces.
constexpr int kNewPortraitState = 10;
constexpr int kOldPortraitState = 20;
constexpr int kPiecesState = 30;
// The close button fades out over this long when the puzzle completes.
constexpr unsigned kCloseFadeOutMs = 400;
// Default coordinate for a piece whose position is not configured. It lies far from the card's
// corner, where a default of 0, 0 would pass for a real place.
constexpr int kUnplaced = -1000;

}  // namespace

// For n = 3 this reads pos3Offset. The result is relative to GetPuzzleOrigin(), which callers add
// themselves.
Pt FamilyTreeNode::GetPuzzlePiecePos(int n) const
{
    return Point(u"puzzle", TextFormat::Format(u"pos%dOffset", n), Pt(kUnplaced, kUnplaced));
}

int FamilyTreeNode::GetPuzzlePiecePriority(int n) const
{
    return Number(u"puzzle", TextFormat::Format(u"priority%dOffset", n), 0);
}

// Piece numbers start at 1, so every result of the search that is not positive becomes -1, which
// ReceiverAccepts tests for.
int FamilyTreeNode::FindPuzzlePieceIndex(const wstring16& image) const
{
    const int n = FindInList(u"puzzle", u"img%d", image);
    return n > 0 ? n : -1;
}

// The origin is in the card's own coordinates: the card's corner when the configuration asks for
// it or there is no portrait, otherwise the portrait's corner. The flag is read again on each
// call.
Pt FamilyTreeNode::GetPuzzleOrigin()
{
    _puzzleOffsetFromTop = Number(u"puzzle", u"puzzleOffsetIsFromTopOfNode", 0) != 0;
    if (_puzzleOffsetFromTop || !_portrait)
        return Pt(0, 0);
    return Pt(_portrait->GetX(), _portrait->GetY());
}

// A card without a back is judged by its front alone.
bool FamilyTreeNode::IsFullyComplete() const
{
    return IsPuzzleComplete() && (!_back || _back->IsBackPuzzleComplete());
}

// Rebuilds the placed pieces from the player file. It appends to _puzzlePieces without clearing
// it, so the list has to be empty beforehand or the pieces would stand there twice.
void FamilyTreeNode::CreatePuzzlePieces()
{
    if (!HasConfig())
        return;
    const Pt origin = GetPuzzleOrigin();
    ConfigFile* player = PlayerFile();
    // ReceiverAccepts compares a piece's mode with the game's, so the mode set here counts again
    // once the piece has been dragged off the card.
    const int mode = _gameScript && _gameScript->IsGameComplete() ? 2 : 1;
    for (int n = 1; n <= kSeriesLength; ++n) {
        const wstring16 image = GetPuzzlePieceImage(n, false);
        // The first empty name ends the series, so the images must be numbered without gaps: with
        // 1, 2 and 4 configured, piece 4 is not created.
        if (image.empty())
            break;
        if (!IsPiecePlaced(*this, player, image))
            continue;
        const Pt pos = GetPuzzlePiecePos(n);
        // With an offset of 40, 60 and an origin of 10, 20 the piece stands at 50, 80 on the face.
        auto* piece = new InventoryItem(pos.x + origin.x, pos.y + origin.y, nullptr, FaceCast(), image,
                                        kPlacedPiecePriority + GetPuzzlePiecePriority(n));
        piece->SetMode(mode);
        // Pieces start locked; AllowPuzzlePieceDragging unlocks them while the puzzle is
        // incomplete.
        piece->AllowInput(false);
        _puzzlePieces.push_back(piece);
    }
    const wstring16 mask = Text(u"puzzle", u"imgMask");
    if (!mask.empty()) {
        Pt at = Point(u"puzzle", u"posMaskOffset", Pt(0, 0));
        // The mask follows the portrait whenever there is one, even if the pieces are measured
        // from the card's top.
        if (_portrait)
            at = Pt(at.x + _portrait->GetX(), at.y + _portrait->GetY());
        _puzzleMask = new CastMemberImage(FaceCast(), mask, at.x, at.y,
                                          kPlacedPiecePriority + Number(u"puzzle", u"priorityMaskOffset", 0),
                                          false);
    }
}

void FamilyTreeNode::DeletePuzzlePieces()
{
    for (InventoryItem* piece : _puzzlePieces)
        Cast::SafeDelete(piece->GetCast(), piece);
    _puzzlePieces.clear();
}

// A complete front stays locked whatever is asked. The back gets the caller's wish unchanged,
// because a complete front says nothing about the back's puzzle.
void FamilyTreeNode::AllowPuzzlePieceDragging(bool on)
{
    const bool allow = on && !IsPuzzleComplete();
    for (InventoryItem* piece : _puzzlePieces) {
        piece->AllowInput(allow);
        piece->SetDraggingListener(allow ? this : nullptr);
    }
    if (_back)
        _back->AllowPuzzlePieceDragging(on);
}

// Expert mode appends "Expert" to the key, so the two modes keep separate progress for the same
// piece. A value of 1 means placed, 0 taken off again.
void FamilyTreeNode::RecordPiece(const wstring16& image, int value)
{
    const bool expert = _gameScript && _gameScript->GetGameMode() == 2;
    FamilyTreePieceDrop::Record(PlayerFile(), u"familytree_" + GetMemberName(), expert ? image + u"Expert" : image,
                                value);
}

// The right and bottom edges are outside: a card at x = 100 with a width of 50 covers 100 to 149.
bool FamilyTreeNode::ReceiverContains(int x, int y)
{
    return x >= GetX() && x < GetX() + GetW() && y >= GetY() && y < GetY() + GetH();
}

// Members that are no candidates for this card are refused silently; a matching piece dropped in
// the wrong place is refused with a sound. Acceptance only starts the glide, and Cue finishes the
// placing.
bool FamilyTreeNode::ReceiverAccepts(CastMember* member, bool)
{
    if (!member || member->GetClassMemberType() != InventoryItem::kClassMemberType || !_familyTree ||
        _familyTree->GetSelectedNode() != this || !AllowInput() || !_gameScript)
        return false;
    auto* piece = static_cast<InventoryItem*>(member);
    if (piece->GetMode() != _gameScript->GetGameMode())
        return false;
    const int index = FindPuzzlePieceIndex(piece->GetItemName());
    const Pt origin = GetPuzzleOrigin();
    const Pt pos = GetPuzzlePiecePos(index);
    const Pt place(pos.x + origin.x, pos.y + origin.y);
    // The place is relative to the card while the dropped piece is not, so the card's position is
    // added: place 50, 80 on a card at 300, 100 is compared as 350, 180. An index of -1 is refused
    // here, before its position is used.
    if (index < 1 || !FamilyTreePieceDrop::Near(piece->GetX(), piece->GetY(), place.x + GetX(), place.y + GetY(),
                                                _familyTree->GetLayout().puzzlePieceAcceptableDelta)) {
        Sound::Play(u"AU_PUZZLE_PIECE_MOVE_BACK", nullptr, -1, 1);
        DebugVar2(0, u"The card sends the piece %ls back: dropped at %d, %d, its place is %d, %d",
                  piece->GetItemName().c_str(), piece->GetX(), piece->GetY(), place.x + GetX(), place.y + GetY());
        // Written out at once, as the screen's states are: a tool that drops
        // pieces as a player does waits for it.
        Debug::DebugFlush();
        return false;
    }
    DebugVar2(0, u"The card takes the piece %ls at its place %d, %d", piece->GetItemName().c_str(), place.x + GetX(),
              place.y + GetY());
    Debug::DebugFlush();
    // The piece joins the list before its glide starts, since Cue ignores the end of a move by a
    // member it cannot find there.
    _puzzlePieces.push_back(piece);
    FamilyTreePieceDrop::Take(piece, FaceCast(), Pt(GetX(), GetY()), place, this);
    RecordPiece(piece->GetItemName(), 1);
    Sound::Play(u"AU_PUZZLE_PIECE_PLACED", nullptr, -1, 1);
    return true;
}

void FamilyTreeNode::Cue(CastMember* member, int code, int n)
{
    CastMemberAnimationManager::Cue(member, code, n);
    if (code != CUE_MOVE_ENDED || !member)
        return;
    const auto found = std::find(_puzzlePieces.begin(), _puzzlePieces.end(), member);
    if (found == _puzzlePieces.end())
        return;
    InventoryItem* piece = *found;
    // Detached so that a later move of this piece does not run the landing steps again.
    piece->SetCueListener(nullptr);
    piece->SetPriority(kPlacedPiecePriority + GetPuzzlePiecePriority(FindPuzzlePieceIndex(piece->GetItemName())),
                       false);
    piece->SetScale(1.0f, 0.0f);
    // Completion is tested on landing, not on the drop, so the last piece reaches its place before
    // the pieces change. Input is then locked so that nothing disturbs the change.
    if (IsPuzzleComplete()) {
        if (Inventory* bar = _gameScript ? _gameScript->GetInventory() : nullptr)
            bar->Disappear(true, false, -1);
        if (_gameScript)
            _gameScript->SetMenuButtonEnabled(false);
        if (_closeButton)
            _closeButton->FadeHide(kCloseFadeOutMs, nullptr);
        AllowInput(false);
        AllowCloseButtonInput(false);
        AllowPuzzlePieceDragging(false);
        PlayPuzzleToPicture();
    } else {
        // OnDrag disables the close button when a piece is lifted off; a landed piece enables it
        // again.
        if (_closeButton)
            _closeButton->SetEnabled(true);
        piece->AllowInput(true);
        piece->SetDraggingListener(this);
    }
    if (_gameScript)
        _gameScript->MarkPieceUseHintShown();
}

void FamilyTreeNode::PlayPuzzleToPicture()
{
    RemovePuzzleReceiver();
    if (_closeButton)
        _closeButton->SetEnabled(false);
    ConfigFile* change = FamilyTree::GetAnimationConfig(kToPicture);
    if (!change) {
        // Without its animation the change could never end: the portrait
        // takes the pieces' place at once.
        DebugVar2(-1, u"%ls is not registered: the puzzle turns into the portrait at once", kToPicture);
    }
    // Only the first piece reports to the card. With a listener on every piece, CuePoint would run
    // its ending once for each of them.
    bool first = true;
    for (InventoryItem* piece : _puzzlePieces) {
        piece->AllowInput(false);
        if (change)
            piece->ContinueAnimation(change, first ? this : nullptr, kPiecesState, 1);
        first = false;
    }
    // The old picture is kept locally because _portrait is about to name the new one, which takes
    // over its position.
    CastMemberImage* background = _portrait;
    _portrait = nullptr;
    if (background && change)
        background->ContinueAnimation(change, nullptr, kOldPortraitState, 1);
    else if (background)
        background->Hide();
    const wstring16 img = Text(u"personal", u"img");
    if (!img.empty()) {
        const Pt at = background ? Pt(background->GetX(), background->GetY()) : Pt(0, 0);
        _portrait = new CastMemberImage(FaceCast(), img, at.x, at.y, kPortraitPriority, false);
        if (change)
            _portrait->ContinueAnimation(change, nullptr, kNewPortraitState, 1);
    }
    if (_familyTree)
        _familyTree->PlayPuzzleCompleteEffect(nullptr);
    if (GetSecondaryAnim())
        GetSecondaryAnim()->RepaintAll();
    // With no animation or no piece to carry it, the cue would not come, so it is given directly.
    // This stays last, as it deletes the pieces and moves the card on.
    if (!change || _puzzlePieces.empty())
        CuePoint(this, 0, kCuePiecesGone);
}

void FamilyTreeNode::CuePoint(CastMember* member, int code, int point)
{
    switch (point) {
    case kCuePiecesGone:
        DeletePuzzlePieces();
        if (_gameScript && _familyTree && _gameScript->TellsStoryOnPuzzleComplete(GetGeneration())) {
            _familyTree->OnNodeClicked(this);
            _familyTree->SetDeferredNode(this);
        } else if (_gameScript && _gameScript->GetScreenState() == FamilyTreeHost::kCardZoomed) {
            // The screen turns its zoomed card over and shows the story
            // button of the card's generation with it.
            _gameScript->ChangeScreenState(FamilyTreeHost::kCardTurning, 0);
        } else {
            // Turns the card directly when the screen is not in its zoomed state or there is no
            // game script.
            FlipOver();
        }
        break;
    case kCueFrameShown:
    case kCueAllBoardsComplete:
        if (_gameScript)
            _gameScript->SetMenuButtonEnabled(true);
        // The silver frame goes only when the gold one sent the cue; other senders leave it
        // standing.
        if (member == _goldFrame && _silverFrame)
            _silverFrame->Hide();
        if (point == kCueAllBoardsComplete && _familyTree)
            _familyTree->AnnounceAllBoardsComplete();
        break;
    case kCuePiecesDeleted:
        DeletePuzzlePieces();
        break;
    default:
        CastMemberAnimationManager::CuePoint(member, code, point);
        break;
    }
}

void FamilyTreeNode::OnDrag(CastMember* member)
{
    if (member == this) {
        // Only the card actually held scrolls the tree, by the distance since the last call: from
        // x = 100 to 112 scrolls by 12.
        Cast* cast = GetCast();
        if (cast && cast->GetDragObj() == this && _familyTree)
            _familyTree->ScrollBy(GetX() - _lastX, GetY() - _lastY, this);
        // Updated even when nothing scrolled, so the next drag does not begin with a jump.
        _lastX = GetX();
        _lastY = GetY();
        return;
    }
    const auto found = std::find(_puzzlePieces.begin(), _puzzlePieces.end(), member);
    Inventory* bar = _gameScript ? _gameScript->GetInventory() : nullptr;
    if (found == _puzzlePieces.end() || !bar)
        return;
    InventoryItem* piece = *found;
    if (_closeButton)
        _closeButton->SetEnabled(false);
    // The piece leaves the list before it is handed over, so DeletePuzzlePieces can no longer
    // delete what the bar now holds. The pointer was copied first because erasing invalidates the
    // iterator.
    _puzzlePieces.erase(found);
    RecordPiece(piece->GetItemName(), 0);
    FamilyTreePieceDrop::HandBack(bar, piece, FaceCast(), Pt(GetX(), GetY()));
}

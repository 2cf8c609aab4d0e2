// The back puzzle of a card's back: the picture under it and the mask over
// it, the pieces the player file lists as placed, a dropped piece taken and
// recorded, a placed one dragged back to the inventory bar, and the
// completed puzzle turning into its picture (or, for the last member, the
// start of the congratulation).
#include "familytree/FamilyTreeNodeBack.h"

#include "core/ConfigFile.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreePieceDrop.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/Image.h"

#include <algorithm>

namespace {

// Section of the member's configuration from which all the back puzzle's keys in this file are
// read.
constexpr const char16* kSection = u"backpuzzle";
// Added to the priority offsets of the pieces and the mask. A lower priority is drawn in front, so
// a piece with offset 3 gets 83 and lies over the picture at 90.
constexpr int kPiecePriorityBase = 80;
constexpr int kPicturePriority = 90;
constexpr int kPictureState = 10;
constexpr int kOldPictureState = 20;
// In the change to the tablet the piece's n is added to this state, so piece 4 starts at 34; in
// the change to the picture all the pieces share state 30.
constexpr int kPiecesState = 30;
// Stands for a piece without a configured offset: its place falls 1000 pixels left of and above
// the puzzle's origin.
const Pt kNoPiecePos(-1000, -1000);
// An unlikely position that marks a missing key. Its x must equal kNotSet, the one value that is
// compared.
const Pt kMaskPosNotSet(-1234, -5678);
constexpr int kNotSet = -1234;

// The exact comparison works because the default 1.0 passes from double to float unchanged.
bool IsUnscaled(float scale)
{
    return scale == 1.0f;
}

}  // namespace

wstring16 FamilyTreeNodeBack::BackPuzzleText(const char16* key) const
{
    // Without a configuration every key reads as empty, which the callers take as no picture.
    return _memberCfg ? static_cast<wstring16>(_memberCfg->Value(kSection, key, u"")) : wstring16();
}

wstring16 FamilyTreeNodeBack::GetBackImageName() const
{
    return BackPuzzleText(u"back");
}

Pt FamilyTreeNodeBack::ReadBackPos()
{
    // The result is kept in _backPos, from which pieces, mask and pictures are placed, so this has
    // to run before any of them is made.
    _backPos = _memberCfg ? FamilyMemberConfig(wstring16(), _memberCfg).Point(kSection, u"backPos", Pt(0, 0))
                          : Pt(0, 0);
    return _backPos;
}

int FamilyTreeNodeBack::FindBackPieceIndex(const wstring16& image) const
{
    // An empty name is turned away before the search, so it cannot be matched with an unused entry
    // of the list.
    if (!_memberCfg || image.empty())
        return -1;
    return FamilyMemberConfig(wstring16(), _memberCfg).FindInList(kSection, u"img%d", image);
}

Pt FamilyTreeNodeBack::GetBackPieceOffset(int n) const
{
    if (!_memberCfg)
        return kNoPiecePos;
    return FamilyMemberConfig(wstring16(), _memberCfg).Point(kSection, TextFormat::Format(u"pos%dOffset", n), kNoPiecePos);
}

int FamilyTreeNodeBack::GetBackPiecePriority(int n) const
{
    if (!_memberCfg)
        return 0;
    return FamilyMemberConfig::NumberToInt(double(_memberCfg->Value(kSection, TextFormat::Format(u"priority%dOffset", n), 0)));
}

wstring16 FamilyTreeNodeBack::PieceKey(const wstring16& image) const
{
    return PieceKey(image, _gameScript);
}

wstring16 FamilyTreeNodeBack::PieceKey(const wstring16& image, FamilyTreeHost* host)
{
    // The first game and the expert game keep separate records in one section: a piece img_a is
    // stored under img_a, and under img_aExpert once the game is complete.
    return host && host->IsGameComplete() ? image + u"Expert" : image;
}

std::vector<std::pair<int, wstring16>> FamilyTreeNodeBack::PlacedPieces(const FamilyMemberConfig& member,
                                                                        FamilyTreeHost* host)
{
    std::vector<std::pair<int, wstring16>> placed;
    ConfigFile* player = host ? host->GetPlayerConfig() : nullptr;
    const wstring16 section = u"familytree_" + member.GetMemberName();
    // The list ends at its first empty entry, so the images must be numbered from 1 without a gap.
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        const wstring16 image = member.Entry(kSection, u"img%d", n);
        if (image.empty())
            break;
        // Without a player file each piece reads as 0, not placed.
        const double value = player ? double(player->Value(section, PieceKey(image, host), 0)) : 0.0;
        // The number is kept beside the image because the placed pieces need not be consecutive:
        // with img1 and img3 placed, the result holds 1 and 3, and these select the offsets and
        // priorities.
        if (FamilyMemberConfig::NumberToInt(value) == 1)
            placed.emplace_back(n, image);
    }
    return placed;
}

void FamilyTreeNodeBack::WritePiece(const wstring16& image, int value)
{
    // Section and key are composed as in PlacedPieces, which reads these values back; both places
    // must change together.
    FamilyTreePieceDrop::Record(_gameScript ? _gameScript->GetPlayerConfig() : nullptr,
                                u"familytree_" + (_node ? _node->GetMemberName() : wstring16()), PieceKey(image),
                                value);
}

// ---------------------------------------------------------------- building

void FamilyTreeNodeBack::BuildBackPuzzle()
{
    // Needs a member configuration: _memberCfg is used from here on without a test.
    const FamilyMemberConfig member(wstring16(), _memberCfg);
    _backScale = float(double(_memberCfg->Value(kSection, u"backScale", 1.0)));
    _pieceScale = float(double(_memberCfg->Value(kSection, u"pieceScale", 1.0)));
    const bool complete = IsBackPuzzleComplete();
    // A complete puzzle shows its finished picture, an incomplete one the picture that lies under
    // the pieces.
    const wstring16 picture = complete ? BackPuzzleText(u"img") : GetBackImageName();
    ReadBackPos();
    // The null image name still marks a puzzle that takes pieces, but no cast member is made for
    // it.
    if (!picture.empty() && picture != kNullImage)
        _backPicture = new CastMemberImage(BackCast(), picture, _backPos.x, _backPos.y, kPicturePriority, false);
    if (_backPicture && !IsUnscaled(_backScale))
        _backPicture->SetScale(_backScale, 0.0f);
    // The finished picture stands for the whole puzzle, so neither loose pieces nor a mask are
    // made with it.
    if (!complete)
        CreateBackPuzzlePieces();
}

void FamilyTreeNodeBack::CreateBackPuzzlePieces()
{
    if (!_memberCfg)
        return;
    const FamilyMemberConfig member(_node ? _node->GetMemberName() : wstring16(), _memberCfg);
    // The mode follows the same condition as the Expert suffix of the player file's keys.
    const int mode = _gameScript && _gameScript->IsGameComplete() ? 2 : 1;
    for (const auto& [n, image] : PlacedPieces(member, _gameScript)) {
        const Pt offset = GetBackPieceOffset(n);
        // Positions are relative to the back, not the screen: origin (20, 30) and offset (5, 7)
        // put the piece at (25, 37) in the back's cast.
        auto* piece = new InventoryItem(_backPos.x + offset.x, _backPos.y + offset.y, nullptr, BackCast(), image,
                                        GetBackPiecePriority(n) + kPiecePriorityBase);
        piece->SetMode(mode);
        // Restored pieces start locked; AllowPuzzlePieceDragging switches their input later.
        piece->AllowInput(false);
        if (!IsUnscaled(_pieceScale))
            piece->SetScale(_pieceScale, 0.0f);
        _placedPieces.push_back(piece);
    }
    const wstring16 mask = member.Text(kSection, u"imgMask");
    if (mask.empty())
        return;
    // A fixed mask position wins over an offset from the puzzle's origin, which is read when the
    // fixed one is missing.
    Pt pos = member.Point(kSection, u"posMaskPos", kMaskPosNotSet);
    if (pos.x == kNotSet) {
        const Pt offset = member.Point(kSection, u"posMaskOffset", Pt(0, 0));
        pos = Pt(_backPos.x + offset.x, _backPos.y + offset.y);
    }
    _mask = new CastMemberImage(BackCast(), mask, pos.x, pos.y,
                                member.Number(kSection, u"priorityMaskOffset", 0) + kPiecePriorityBase, false);
}

// ---------------------------------------------------------------- a piece dropped

bool FamilyTreeNodeBack::ReceiverAccepts(CastMember* member, bool)
{
    // The type is tested first because the cast below is unchecked.
    if (!member || member->GetClassMemberType() != InventoryItem::kClassMemberType)
        return false;
    auto* piece = static_cast<InventoryItem*>(member);
    // A locked back takes nothing, which also keeps drops out after OnPieceArrived has found the
    // puzzle complete.
    if (!_tree || !_node || _tree->GetSelectedNode() != _node || !AllowInput())
        return false;
    // A member without a back puzzle takes no piece, also when it shows a
    // completed picture of its own.
    const wstring16 under = GetBackImageName();
    // A missing back picture is accepted just when the configuration names the null image.
    if (under.empty() || (!_backPicture && under != kNullImage))
        return false;
    // A piece of one game mode must not fill a place in the other, whose record has a different
    // key.
    if (!_gameScript || piece->GetMode() != _gameScript->GetGameMode())
        return false;
    const int n = FindBackPieceIndex(piece->GetItemName());
    if (n < 1) {
        Sound::Play(u"AU_PUZZLE_PIECE_MOVE_BACK", nullptr, -1, 1);
        return false;
    }
    const Pt offset = GetBackPieceOffset(n);
    const Pt place(_backPos.x + offset.x, _backPos.y + offset.y);
    // The dropped piece has screen coordinates, its place those of the back. With the back at
    // (100, 50) and the place at (25, 37), the distance is measured from (125, 87).
    if (!FamilyTreePieceDrop::Near(piece->GetX(), piece->GetY(), GetX() + place.x, GetY() + place.y,
                                   _tree->GetLayout().puzzlePieceAcceptableDelta)) {
        Sound::Play(u"AU_PUZZLE_PIECE_MOVE_BACK", nullptr, -1, 1);
        return false;
    }
    // Listed before the glide starts, because Cue recognises an arriving piece by finding it in
    // this list.
    _placedPieces.push_back(piece);
    FamilyTreePieceDrop::Take(piece, BackCast(), Pt(GetX(), GetY()), place, this);
    // Recorded at the drop and not at the arrival, so that OnPieceArrived already counts this
    // piece when it asks whether the puzzle is complete.
    WritePiece(piece->GetItemName(), 1);
    Sound::Play(u"AU_PUZZLE_PIECE_PLACED", nullptr, -1, 1);
    return true;
}

void FamilyTreeNodeBack::Cue(CastMember* member, int code, int value)
{
    // Every cue moves the back's own animation on by one state; its own
    // cues as its animation states read them.
    if (member == this) {
        CastMemberAnimationManager::Cue(member, code, value);
        return;
    }
    ChangeState(GetState() + 1);
    // Code 1 from a listed piece means that it has arrived; the same code from another member ends
    // here or at the search below.
    if (code != 1 || !member)
        return;
    auto it = std::find(_placedPieces.begin(), _placedPieces.end(), member);
    if (it != _placedPieces.end())
        OnPieceArrived(*it);
}

void FamilyTreeNodeBack::OnPieceArrived(InventoryItem* piece)
{
    // The glide is over; later animations of the piece must not be taken for another arrival.
    piece->SetCueListener(nullptr);
    piece->SetPriority(GetBackPiecePriority(FindBackPieceIndex(piece->GetItemName())) + kPiecePriorityBase, true);
    // Set even when the scale is 1, so that it replaces whatever scale the piece arrived with.
    piece->SetScale(_pieceScale, 0.0f);
    if (IsBackPuzzleComplete()) {
        if (Inventory* bar = _gameScript ? _gameScript->GetInventory() : nullptr)
            bar->Disappear(true, false, -1);
        // From here the finished puzzle plays by itself, so the back, its close button and its
        // pieces are locked before the animation starts.
        AllowInput(false);
        if (_closeButton)
            _closeButton->AllowInput(false);
        AllowPuzzlePieceDragging(false);
        if (_gameScript)
            _gameScript->SetMenuButtonEnabled(false);
        if (_node && _node->GetMemberName() == kEmperor)
            StartCongratulation();
        else
            PlayPuzzleToTablet(false);
    } else {
        // Undoes the disabling in TakePieceOff.
        if (_closeButton)
            _closeButton->SetEnabled(true);
        piece->AllowInput(true);
        piece->SetDraggingListener(this);
    }
    // Keeps the card's picture of its back current, or the next turn would show the puzzle without
    // this change.
    CopyImageToCard();
}

void FamilyTreeNodeBack::CopyImageToCard()
{
    Image* card = _node ? _node->GetBackImage() : nullptr;
    Image* current = GetImage();
    if (!card || !current)
        return;
    // The back's screen is drawn anew first, since the copy takes whatever was rendered last.
    if (AnimationManager* screen = GetSecondaryAnim()) {
        screen->RepaintAll();
        screen->Render();
    }
    current->Blit(card->GetCanvas(), 0, 0);
}

// ---------------------------------------------------------------- a piece taken off

void FamilyTreeNodeBack::TakePieceOff(InventoryItem* piece)
{
    Inventory* bar = _gameScript ? _gameScript->GetInventory() : nullptr;
    auto it = std::find(_placedPieces.begin(), _placedPieces.end(), piece);
    // A complete puzzle keeps its pieces, and without a bar a piece would have nowhere to go.
    if (IsBackPuzzleComplete() || it == _placedPieces.end() || !bar)
        return;
    if (_closeButton)
        _closeButton->SetEnabled(false);
    _placedPieces.erase(it);
    // Clears the record that ReceiverAccepts wrote, so a back made later does not restore the
    // piece.
    WritePiece(piece->GetItemName(), 0);
    FamilyTreePieceDrop::HandBack(bar, piece, BackCast(), Pt(GetX(), GetY()));
}

// ---------------------------------------------------------------- completed

void FamilyTreeNodeBack::PlayPuzzleToTablet(bool tablet)
{
    // No further piece may be dropped while the puzzle changes.
    if (_node)
        _node->RemovePuzzleReceiver();
    const wstring16 animation = tablet ? u"CFG_PUZZLE_TO_TABLET" : u"CFG_PUZZLE_TO_PICTURE";
    ConfigFile* cfg = FamilyTree::GetAnimationConfig(animation);
    Cast* game = GameCast();
    bool first = true;
    for (InventoryItem* piece : _placedPieces) {
        const int n = FindBackPieceIndex(piece->GetItemName());
        piece->AllowInput(false);
        // One piece reports for all of them, so the back hears each cue once and not once for
        // every piece.
        CueListener* listener = first ? static_cast<CueListener*>(this) : nullptr;
        first = false;
        if (!tablet) {
            piece->ContinueAnimation(cfg, listener, kPiecesState, 1);
            continue;
        }
        // Read before the change of cast, while the piece's position is still relative to the
        // back. A piece at (25, 37) on a back at (100, 50) goes to (125, 87) and so keeps its
        // place on the screen.
        const int x = GetX() + piece->GetX();
        const int y = GetY() + piece->GetY();
        if (game) {
            piece->SetCast(game);
            piece->Move(x, y, true);
        }
        piece->ContinueAnimation(cfg, listener, n + kPiecesState, 1);
        Sound::Init(u"AU_BOARD_SPACE_STONE_CRACKS");
        Sound::Play(u"AU_BOARD_SPACE_STONE_ON_STONE", nullptr, -1, 1);
    }
    // The old picture plays its way out on its own; the field is freed for the finished picture
    // made below.
    if (_backPicture) {
        _backPicture->ContinueAnimation(cfg, nullptr, kOldPictureState, 1);
        _backPicture = nullptr;
    }
    const wstring16 picture = BackPuzzleText(u"img");
    // Without a finished picture _backPicture stays null, and the later steps of the
    // congratulation that need it do nothing.
    if (picture.empty())
        return;
    // One step in front of the mask, so that the mask does not cover the finished picture: a mask
    // at 85 gives 84.
    _backPicture = new CastMemberImage(BackCast(), picture, _backPos.x, _backPos.y,
                                       _mask ? _mask->GetPriority() - 1 : kPicturePriority, false);
    if (!tablet) {
        if (!IsUnscaled(_backScale))
            _backPicture->SetScale(_backScale, 0.0f);
        _backPicture->ContinueAnimation(cfg, nullptr, kPictureState, 1);
        return;
    }
    // The tablet plays in the game cast like its pieces; ReturnTablet brings it back to the back's
    // cast.
    if (game)
        _backPicture->SetCast(game);
    _backPicture->Hide();
    _backPicture->ContinueAnimation(cfg, nullptr, kPictureState, 1);
}

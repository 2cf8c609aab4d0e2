// The award show of the game screen: when a won board awards a piece the
// member's puzzle still lacks, the piece is shown large with a shine,
// fireworks and sparkles and a bouncing "piece found" text over the board;
// back on the tree it flies into the inventory bar. The three big
// announcements (expert mode unlocked, the emperor's boards open, you win)
// share the same way of showing. All motion is data: the code writes the
// places the animations need into their "Defines" and starts each member
// at its state; the cue points come back to the screen's CuePoint.
#include "board/BigTextShadow.h"
#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "flow/GameScript.h"
#include "inventory/Inventory.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/Resources.h"

namespace {

const char16* const kPieceShow = u"CFG_PUZZLEPIECEAWARDED";
const char16* const kTabletShow = u"CFG_TABLETPIECEAWARDED";
const char16* const kPieceText = u"CFG_PIECEFOUNDTEXT";
const char16* const kTabletText = u"CFG_TABLETFOUNDTEXT";
const char16* const kBigText = u"CFG_BIGTEXT_BOUNCE";
const char16* const kDefines = u"Defines";

// The states of the show's configurations (named apart from the screen's
// own states, which a member function would find first).
enum ShowState : int {
    kShowPiece = 102,
    kShowShine = 104,
    kShowPieceFlight = 109,
    kShowShineFlight = 112,
    kShowFirstFireworks = 113,
    kShowSecondFireworks = 114,
    kShowSparkles = 115,
    kShowTextBounce = 505,
};
// Drawing priorities: lower is drawn over higher, all over the fade (-2).
enum : int {
    kShinePriority = -3,
    kFireworksPriority = -4,
    kPiecePriority = -5,
    kSparklesPriority = -6,
    kTextPriority = -7,
};
// The show's pictures beside the piece.
const char16* const kShineImage = u"img_shine_loop";
const char16* const kFireworksImage = u"img_fireworks_small";
const char16* const kSparklesImage = u"img_sparkles_big";
const char16* const kPieceFoundImage = u"img_piecefound";
const char16* const kTabletFoundImage = u"img_tabletfound";

// A piece is laid out this high in the bar.
constexpr int kPanelHeight = 50;

// The show's states the screen starts, and the cue points it moves on at:
// the end of the show over the board, the piece's landing in the bar.
ConfigFile* Show(const char16* name)
{
    return FamilyTree::GetAnimationConfig(
        name, {kShowPiece, kShowShine, kShowPieceFlight, kShowShineFlight, kShowFirstFireworks, kShowSecondFireworks,
               kShowSparkles},
        {kShowPiece, kShowPieceFlight});
}

int Define(ConfigFile* cfg, const char16* key)
{
    return cfg ? FamilyMemberConfig::NumberToInt(static_cast<double>(cfg->Value(kDefines, key, u"NoDefault"))) : 0;
}

}  // namespace

bool GameScript::PrepareAwardImage(OrbelBoard* board)
{
    // In expert mode only the emperor's boards award anything.
    if (GetGameMode() == kGameModeExpert && !(_familyTree && _familyTree->IsEmperorNodeSelected())) {
        return false;
    }
    _awardImageName = GetAwardImageName(board);
    if (!_awardImageName.empty() && CanReceivePiece(_awardImageName)) {
        return true;
    }
    _awardImageName.clear();
    return false;
}

wstring16 GameScript::GetAwardImageName(OrbelBoard* board)
{
    if (!board || !_familyTree || _familyTree->GetCurrentBoardName() != board->GetBoardName()) {
        return wstring16();
    }
    return _familyTree->GetCurrentPuzzlePieceImage();
}

void GameScript::ShowAwardImage(Cast* cast, int x, int y)
{
    if (!_awardImage && cast) {
        _awardImage = new CastMemberImage(cast, _awardImageName, -1000, -1000, 92, false);
        _awardImage->UseTransparency(true);
        if (x != 0 || y != 0) {
            _awardImage->CenterAt(x, y, true);
        }
        // The landing adds the piece this show is for, whatever a later
        // result does to the name being prepared.
        _awardShowPieceName = _awardImageName;
    }
    if (_awardImage) {
        _awardImage->SetScale(0.5f, 0.0f);
    }
}

CastMemberImage* GameScript::NewShowMember(const wstring16& image, int priority)
{
    auto* member = new CastMemberImage(GetCast(), image, -1000, -1000, 1, false);
    member->AllowNegativePriority(true);
    member->SetPriority(priority, true);
    return member;
}

bool GameScript::AwardShowWaiting(OrbelBoard* board)
{
    // The piece and the show's pictures are made on the loader thread
    // while the board waits a few frames: made here, they held the show's
    // first frame for tens of milliseconds. Nothing is asked for when no
    // piece is shown.
    if (!_awardPictures.IsAsking()) {
        if (!PrepareAwardImage(board)) {
            return false;
        }
        const bool tablet = _familyTree && _familyTree->GetSpecialRevealFlag() != 0;
        _awardPictures.Ask(RESOURCE_IMAGES, {_awardImageName, kShineImage, kFireworksImage, kSparklesImage,
                                             tablet ? kTabletFoundImage : kPieceFoundImage});
    }
    return _awardPictures.Waiting();
}

void GameScript::ShowPieceAwarded(OrbelBoard* board)
{
    const bool tablet = _familyTree && _familyTree->GetSpecialRevealFlag() != 0;
    if (!PrepareAwardImage(board)) {
        ChangeState(kBoardScreenFadeOut, 300);
        return;
    }
    Cast* cast = GetCast();
    ShowAwardImage(cast, 0, 0);
    if (!_awardImage || !cast) {
        ChangeState(kBoardScreenFadeOut, 300);
        return;
    }
    if (_awardImage->GetCast() != cast) {
        _awardImage->SetCast(cast);
    }
    ConfigFile* show = Show(tablet ? kTabletShow : kPieceShow);
    if (!show) {
        // Without its animation the show could never end: the screen goes
        // on, and the piece is put in the bar on the way back without its
        // flight.
        DebugVar2(-1, u"%ls is not registered or damaged: the awarded piece is not shown",
                  tablet ? kTabletShow : kPieceShow);
        _awardImage->Hide();
        ChangeState(kBoardScreenFadeOut, 300);
        return;
    }
    show->AllowFlushes(false);
    if (tablet && board) {
        // The tablet rises from the middle of the block the board revealed.
        board->WriteCenterDefines(show, _awardImage);
    }
    const Pt offset = _familyTree ? _familyTree->GetPuzzlePieceOffset() : Pt(0, 0);
    show->Write(kDefines, u"CENTER_X_OFFSET", offset.x);
    show->Write(kDefines, u"CENTER_Y_OFFSET", offset.y);

    _awardImage->ContinueAnimation(show, this, kShowPiece, 1);
    _awardImage->Show();
    _awardImage->AllowNegativePriority(true);
    _awardImage->SetPriority(kPiecePriority, true);
    _awardImage->MoveRel(offset.x, offset.y);

    _awardShine = NewShowMember(kShineImage, kShinePriority);
    _awardShine->SetScale(2.0f, 0.0f);
    _awardShine->Loop(30);
    _awardShine->ContinueAnimation(show, nullptr, kShowShine, 1);
    _awardFireworks1 = NewShowMember(kFireworksImage, kFireworksPriority);
    _awardFireworks1->SetScale(2.0f, 0.0f);
    _awardFireworks1->ContinueAnimation(show, nullptr, kShowFirstFireworks, 1);
    _awardFireworks2 = NewShowMember(kFireworksImage, kFireworksPriority);
    _awardFireworks2->ContinueAnimation(show, nullptr, kShowSecondFireworks, 1);
    _awardSparkles = NewShowMember(kSparklesImage, kSparklesPriority);
    _awardSparkles->ContinueAnimation(show, nullptr, kShowSparkles, 1);

    _awardText = NewShowMember(tablet ? kTabletFoundImage : kPieceFoundImage, kTextPriority);
    _awardText->Move(0, 0, true);
    _awardText->UseSmoothing(true);
    _awardText->UseTransparency(true);
    _awardText->SetDropShadow(BigTextShadow::kDistance, BigTextShadow::kDistance, Color(0, 0, 0, 255),
                              BigTextShadow::kAlpha);
    int x = 0;
    if (tablet) {
        x = Define(show, u"CENTER_X");
        CloseBoardPanel(board);
    } else {
        x = Define(show, u"CENTER_BIGTEXT_X");
    }
    _awardText->CenterAt(x, Define(show, u"CENTER_BIGTEXT_Y"), true);
    _awardText->FadeStop();
    _awardText->Hide();
    _awardText->ContinueAnimation(FamilyTree::GetAnimationConfig(tablet ? kTabletText : kPieceText), this,
                                  kShowTextBounce, 1);
    // The show's bounces, fireworks and sparkles run a few seconds.
    AwaitCue(u"the award show's end", kBoardScreenFadeOut, 3 * kTransitionCueWaitMs);
}

void GameScript::FlyPieceToInventory()
{
    if (!_inventory || !_awardImage) {
        return;
    }
    const Pt panel = _inventory->GetPanelPos();
    const int barX = _inventory->GetX() + panel.x;
    const int barY = _inventory->GetY() + panel.y;
    const int w = _awardImage->GetW();
    const int h = _awardImage->GetH();
    // A piece without a picture has no height to scale it by: it keeps its
    // size and lands where a piece of its width would.
    const int sw = h > 0 ? w * kPanelHeight / h : w;
    const int xOff = _inventory->GetScrollOffset() + w / 2 - (w - sw) / 2 + 10;
    const int yOff = h / 2 - (h - kPanelHeight) / 2 + kPanelHeight;
    // The flight continues the show the piece runs (a tablet's too).
    ConfigFile* show = _awardImage->AnimConfig() ? _awardImage->AnimConfig() : Show(kPieceShow);
    if (!show || !show->IsWhole()) {
        // Without its flight the piece could never land: it is put in the
        // bar at once, as if it had flown there.
        DebugVar2(-1, u"%ls is not registered or damaged: the awarded piece is put in the bar without its flight",
                  kPieceShow);
        LandAwardedPiece();
        return;
    }
    show->AllowFlushes(false);
    show->Write(kDefines, u"PIECE_MOVE_TO_FINAL_SCALE", h > 0 ? double(kPanelHeight) / double(h) : 1.0);
    show->Write(kDefines, u"PIECE_MOVE_TO_FINAL_X2", barX + xOff);
    show->Write(kDefines, u"PIECE_MOVE_TO_FINAL_Y2", barY + yOff);
    show->Write(kDefines, u"SHINE_MOVE_TO_FINAL_X2", barX + xOff);
    show->Write(kDefines, u"SHINE_MOVE_TO_FINAL_Y2", barY + yOff);
    _awardImage->ContinueAnimation(show, this, kShowPieceFlight, 1);
    if (_awardShine) {
        _awardShine->ContinueAnimation(show, nullptr, kShowShineFlight, 1);
    }
    _inventory->SetItemsInput(false);
    _inventory->SetScrollEasing(0);
    _inventory->SetFlyInWidth(sw);
    _inventory->ChangeState(Inventory::kScrollLeft);
    AwaitCue(u"the awarded piece's flight to the bar", [this] { LandAwardedPiece(); }, kTransitionCueWaitMs);
}

void GameScript::LandAwardedPiece()
{
    ForgetCueWait();
    const Pt at = _awardImage ? Pt(_awardImage->GetX(), _awardImage->GetY()) : Pt(0, 0);
    DeleteAwardMembers();
    const wstring16 piece = _awardShowPieceName;
    _awardShowPieceName.clear();
    AddAwardedPieceToInventory(piece, at.x, at.y);
    if (_generationToOpen > 0 && _familyTree) {
        _familyTree->OpenGeneration(_generationToOpen);
        _generationToOpen = -1;
    }
    // The bar closes (and the screen goes on at 146) unless the hint about
    // the awarded piece holds it open.
    if (!ShowPieceAwardedHint(piece)) {
        CloseInventoryAfterAward();
    }
    if (_inventory) {
        _inventory->SetItemsInput(false);
        _inventory->ResetScroll();
    }
}

void GameScript::DeleteAwardMembers()
{
    Cast* cast = GetCast();
    SafeDeleteMember(cast, _awardImage);
    SafeDeleteMember(cast, _awardShine);
    SafeDeleteMember(cast, _awardFireworks1);
    SafeDeleteMember(cast, _awardFireworks2);
    SafeDeleteMember(cast, _awardSparkles);
    SafeDeleteMember(cast, _awardText);
}

void GameScript::DropFinishedAwardMembers()
{
    Cast* cast = GetCast();
    for (CastMemberImage** member : {&_awardFireworks1, &_awardFireworks2, &_awardSparkles}) {
        if (!*member || (*member)->IsVisible()) {
            continue;
        }
        const wstring16 sheet = (*member)->GetImageResourceKey();
        SafeDeleteMember(cast, *member);
        // Out of the registry now, and gone with the last picture over it
        // at the frame's end; the next show reads it again.
        if (!sheet.empty() && Resources::CanRemakeImageResource(sheet)) {
            Resources::PurgeImageResource(sheet);
        }
    }
}

// ---------------------------------------------------------------------------
// the announcements

void GameScript::ShowBigText(const wstring16& image, CastMemberImage*& field, int state, bool holdsTree)
{
    ConfigFile* bounce = FamilyTree::GetAnimationConfig(kBigText);
    if (!bounce || !GetCast()) {
        // Shown without its animation, it would hold the tree for good.
        DebugVar2(-1, u"%ls is not registered: the announcement %ls is not shown", kBigText, image.c_str());
        return;
    }
    // The last announcement of this kind leaves by its own animation; a new
    // one takes its place.
    field = NewShowMember(image, kTextPriority);
    field->Move(0, 0, true);
    field->UseSmoothing(true);
    field->UseTransparency(true);
    field->SetDropShadow(BigTextShadow::kDistance, BigTextShadow::kDistance, Color(0, 0, 0, 255), BigTextShadow::kAlpha);
    field->CenterAt(Define(bounce, u"CENTER_BIGTEXT_X"), Define(bounce, u"CENTER_BIGTEXT_Y"), true);
    field->FadeStop();
    field->Hide();
    field->ContinueAnimation(bounce, this, state, 1);
    if (holdsTree) {
        _bigTextShowing = true;
    }
}

void GameScript::ShowExpertModeUnlockedText()
{
    ShowBigText(u"img_bigtext_expertmodeunlocked", _expertModeUnlockedText, 900, true);
}

void GameScript::ShowIxtovalBoardsUnlockedText()
{
    ShowBigText(u"img_bigtext_ixtovalsboardsunlocked", _ixtovalBoardsUnlockedText, 901, false);
}

void GameScript::ShowYouWinText()
{
    ShowBigText(u"img_bigtext_youwin", _youWinText, 902, true);
}

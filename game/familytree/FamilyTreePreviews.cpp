// The zoomed card's board previews and the preview dialog. A card whose
// front puzzle is complete shows its member's boards as small boards in
// preview mode, stacked down its left edge. A click on one lifts it into
// the preview dialog (title, scores, the expert box once the game is
// complete, Close and Play); Close sends it home, Play shrinks it onto the
// card, fades the screen out and hands over to the screen, which starts the
// board. After the board the chosen preview flies home and earns its check
// mark. The motions are the animation configurations "CFG_FAMILYTREE_CLICK"
// (the fly-in, states 200 + n) and "CFG_BOARDPREVIEW_CLICK" (to the dialog);
// the tree writes their targets into the "Defines".
#include "familytree/FamilyTree.h"

#include <algorithm>
#include <cmath>
#include <locale>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardPreviewDialog.h"
#include "board/OrbelBoardSummary.h"
#include "core/ConfigFile.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "core/TickSource.h"
#include "core/TextFormat.h"
#include "dialogs/DialogItem.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeSlider.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace {

const char16* const kClickAnimation = u"CFG_FAMILYTREE_CLICK";
const char16* const kPreviewClickAnimation = u"CFG_BOARDPREVIEW_CLICK";
const char16* const kPreviewDialogConfig = u"CFG_PREVIEWDIALOG";
// The shares of the preview dialog's making, in order.
enum : int {
    kPreviewDialogWhole = 0,
    kPreviewDialogClickShare,
    kPreviewDialogTextsShare,
    kPreviewDialogShowShare,
};
const char16* const kEmperor = u"EmperorIxtovalII";

constexpr int kFlyInState = 200;          // + the preview's number
constexpr int kFlyBackState = 700;        // + 10 times the preview's number
constexpr int kRaisedPreviewPriority = 115;
constexpr int kToDialogState = 0;
constexpr int kRestingPreviewPriority = 105;
constexpr int kChosenPreviewPriority = 98;
constexpr int kLeavingPreviewPriority = 102;
constexpr int kDialogPriority = 100;
constexpr int kDialogFadeMs = 200;
constexpr unsigned kHomeFlightMs = 600;
constexpr unsigned kPlayFlightMs = 1400;
constexpr int kPlayFadeMs = 1000;
constexpr int kLockFadeMs = 1000;
const char16* const kLockClickSound = u"AU_LOCK_CLICK";
constexpr int kLockClickBlinks = 3;
// A preview counts as at its resting size within this much of it.
constexpr float kRestingScaleTolerance = 0.06f;
constexpr int kExpertMode = 2;

}  // namespace

int FamilyTree::GameMode() const
{
    return _gameScript ? _gameScript->GetGameMode() : 1;
}

OrbelBoard* FamilyTree::GetBoardPreview(int n) const
{
    if (!_selectedNode || !_gameScript)
        return nullptr;
    const wstring16 name = _selectedNode->GetBoardName(n);
    return name.empty() ? nullptr : _gameScript->FindBoard(name, true);
}

wstring16 FamilyTree::GetBoardTitle(const FamilyMemberConfig& member, int n)
{
    const int inGeneration = member.GetBoardGenerationNumber(n);
    return member.GetFullName() + Resources::GetString(u"BoardNameSeperator") + Resources::GetString(u"BoardTitle") +
           TextFormat::Format(u"%d", inGeneration > 0 ? inGeneration : n);
}

// ---------------------------------------------------------------- building and flying in

bool FamilyTree::CreateBoardPreviews()
{
    MakeBoardPreviews(0);
    if (!_selectedNode || !_gameScript)
        return false;
    if (!_selectedNode->IsPuzzleComplete() && !_gameScript->IsEverythingUnlocked())
        return false;
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        if (GetBoardPreview(n))
            return true;
    }
    return false;
}

namespace {

// The backing a board's preview is made on: its own, else the one of its
// art set and size.
wstring16 PreviewBackingName(ConfigFile* boards, const wstring16& board, int art)
{
    const int size = FamilyMemberConfig::NumberToInt(boards->Value(board, u"backingSize", 1));
    return static_cast<wstring16>(
        boards->Value(board, u"backingImg", TextFormat::Format(u"img_boardbacking%d_%d", art, size)));
}

}  // namespace

std::vector<wstring16> FamilyTree::UnmadePreviewPictures(int most) const
{
    std::vector<wstring16> names;
    FamilyTreeNode* card = _selectedNode;
    ConfigFile* boards = Resources::GetCfg(u"CFG_BOARDS");
    if (!card || !_gameScript || !boards)
        return names;
    const int art = 14 - card->GetGeneration();
    int boardsNamed = 0;
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength && (most <= 0 || boardsNamed < most); ++n) {
        const wstring16 name = card->GetBoardName(n);
        if (name.empty())
            break;
        if (_gameScript->FindBoard(name, true) || boards->GetKeysInSection(name).empty())
            continue;
        ++boardsNamed;
        names.push_back(PreviewBackingName(boards, name, art));
        names.push_back(boards->Value(name, u"spacesImg", TextFormat::Format(u"img_boardspaces%d", art)));
    }
    return names;
}

bool FamilyTree::WaitForPreviewPictures()
{
    if (!_previewPicturesAsked) {
        _previewPicturesAsked = true;
        if (!_selectedNode || !_gameScript || !Resources::GetCfg(u"CFG_BOARDS"))
            return false;
        std::vector<wstring16> names = UnmadePreviewPictures(0);
        // What each preview shows beside them: made in the frame that made
        // the first preview, they were read from the disk there.
        ConfigFile* boards = Resources::GetCfg(u"CFG_BOARDS");
        for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
            const wstring16 board = _selectedNode->GetBoardName(n);
            if (board.empty())
                break;
            for (const wstring16& name : OrbelBoard::PreviewPictureNames(boards, board, GameMode()))
                names.push_back(name);
        }
        // The dialog a click on a preview opens, not to stop that frame on
        // its pictures.
        for (const wstring16& name : CastMemberDialogResizable::PictureNames(Resources::GetCfg(kPreviewDialogConfig),
                                                                              u"dialog"))
            names.push_back(name);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        _previewPictures.Ask(RESOURCE_IMAGES, names);
    }
    return _previewPictures.Waiting();
}

bool FamilyTree::MakeBoardPreviews(int most)
{
    _previewsBuilt = true;
    // The animations the previews play as they are hovered, viewed and
    // clicked, later than they are made: asked as the first is made, not
    // waited for. Read in the frame that first played them, a busy disk
    // held it.
    if (!_previewAnimations.IsAsking()) {
        std::vector<wstring16> animations = OrbelBoard::PreviewAnimationNames();
        animations.push_back(kPreviewClickAnimation);
        _previewAnimations.Ask(RESOURCE_CONFIGS, animations);
    }
    FamilyTreeNode* card = _selectedNode;
    if (!card || !_gameScript)
        return false;
    if (!card->IsPuzzleComplete() && !_gameScript->IsEverythingUnlocked())
        return false;
    ConfigFile* boards = Resources::GetCfg(u"CFG_BOARDS");
    // The previews stand beside the zoomed card, in the cast it stands in.
    Cast* cast = _gameScript->GetCurrentCast();
    const int art = 14 - card->GetGeneration();
    int made = 0;
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        const wstring16 name = card->GetBoardName(n);
        // A card on the tree without a single board (its file cut short)
        // leaves the player nothing to play on it: said whatever the log
        // says.
        if (name.empty() && n == 1 && card->GetConfig())
            Debug::TellUser(card->GetConfig()->GetFileName() + u" gives " + _selectedNodeName +
                            u"'s card no board to play ([orbelboards] boardName1).");
        if (name.empty())
            break;
        if (_gameScript->FindBoard(name, true))
            continue;
        // A board the boards configuration does not describe would be an
        // empty frame the player could choose.
        if (!boards || boards->GetKeysInSection(name).empty()) {
            const wstring16 text = TextFormat::Format(
                u"%ls [orbelboards] boardName%d=%ls is not a board of CFG_BOARDS (%ls): no preview is made.",
                card->GetConfig() ? card->GetConfig()->GetFileName().c_str() : _selectedNodeName.c_str(), n,
                name.c_str(), boards ? boards->GetFileName().c_str() : u"not loaded");
            DebugVar2(-1, u"%ls", text.c_str());
            Debug::TellUser(text);
            continue;
        }
        if (most > 0 && made == most)
            return true;
        ++made;
        const wstring16 backing = PreviewBackingName(boards, name, art);
        auto* board = new OrbelBoard(_game, _gameScript->GetBoardImageSets(), nullptr, cast, name, art, backing,
                                     _gameScript, 0, this, _selectedNodeName, n, card->GetPriority() + 1);
        board->AllowInput(false);
        board->SetID(OrbelBoard::kPreviewClickId);
        _gameScript->AddBoard(board);
        board->Hide();
        ShowBoardTitle(board);
        board->AllowInput(false);
        if (IsBoardCompleted(_selectedNodeName, name, board->GetGameMode() == kExpertMode))
            board->ShowCheckMark();
        board->SetScale(_layout.orbelBoardPreviewStartScale, 0.0f);
        board->Move(card->GetX() + card->GetW() / 2 - board->GetW() / 2,
                    card->GetY() + card->GetH() / 2 - board->GetH() / 2, true);
        board->Hide();
        // Its backing goes once the first scene is painted: the fly-in only
        // moves and scales that picture.
        board->SetBackingMayRest(true);
    }
    return false;
}

bool FamilyTree::MoveBoardPreviewsIntoPlace()
{
    _previewsMoving = 0;
    FamilyTreeNode* card = _selectedNode;
    if (!card)
        return false;
    ConfigFile* click = GetClickAnimation();
    const float s = _layout.orbelBoardPreviewScale;
    int runY = 0;
    bool moved = false;
    std::vector<OrbelBoard*> placed;
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        if (card->GetBoardName(n).empty())
            break;
        OrbelBoard* board = GetBoardPreview(n);
        if (!board)
            continue;
        if (!board->IsVisible()) {
            SetUpRestingPreview(board);
            const Pt place = PreviewRestingPlace(board, runY);
            const int x = place.x;
            const int y = place.y;
            ++_previewsMoving;
            moved = true;
            if (click) {
                click->Write(u"Defines", TextFormat::Format(u"ORBELBOARD_PREVIEW_MOVE_POSX%d", n), x);
                click->Write(u"Defines", TextFormat::Format(u"ORBELBOARD_PREVIEW_MOVE_POSY%d", n), y);
                click->Write(u"Defines", u"ORBELBOARD_PREVIEW_SCALE", double(s));
                board->ContinueAnimation(click, this, kFlyInState + n, 1);
            } else {
                // Without its animation the preview is put where it settles.
                board->SetScale(s, 0.0f);
                board->Move(x, y, true);
                board->Show();
                placed.push_back(board);
            }
        }
        runY = NextPreviewRun(board, runY);
    }
    if (!click && !placed.empty()) {
        DebugVar2(-1, u"%ls is not registered: the board previews are placed without their flight", kClickAnimation);
        for (OrbelBoard* board : placed)
            OnPreviewSettled(board);
    }
    return moved;
}

void FamilyTree::SetUpRestingPreview(OrbelBoard* board)
{
    board->SetPreviewMode(this, true);
    board->AllowClicks(true);
    board->AllowDragging(false);
    board->SetButtonListener(this);
    board->AllowInput(false);
    board->SetPriority(kRestingPreviewPriority, false);
}

Pt FamilyTree::PreviewRestingPlace(const OrbelBoard* board, int runY) const
{
    const FamilyTreeNode* card = _selectedNode;
    const float s = _layout.orbelBoardPreviewScale;
    const int w = board->GetW();
    const int h = board->GetH();
    const int dx = int(float(w) * s * 0.5f - float(w / 2));
    const int dy = int(float(h) * s * 0.5f - float(h / 2));
    const int x = int(float(card->GetX()) - float(w) * s + float(dx) + float(_layout.orbelBoardPreviewOverlap));
    return Pt(x, card->GetY() + dy + runY);
}

int FamilyTree::NextPreviewRun(const OrbelBoard* board, int runY) const
{
    return int(float(runY) + float(board->GetH()) * _layout.orbelBoardPreviewScale +
               float(_layout.orbelBoardPreviewVerticalSpacing));
}

void FamilyTree::LetBoardPreviewsGo()
{
    // The chosen one is known by its name until it is made again; the
    // dialog that carried it no longer points at it.
    _chosenPreviewName = _chosenBoard ? _chosenBoard->GetBoardName() : wstring16();
    _chosenBoard = nullptr;
    if (_previewDialog)
        _previewDialog->SetPreviewBoard(nullptr);
}

bool FamilyTree::RestoreBoardPreviews(int most)
{
    FamilyTreeNode* card = _selectedNode;
    if (!card || !_gameScript)
        return false;
    std::vector<OrbelBoard*> kept;
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        if (OrbelBoard* board = GetBoardPreview(n))
            kept.push_back(board);
    }
    const bool more = MakeBoardPreviews(most);
    // The previews made again stand where they were when the board
    // started, as they would look had they been kept: the others at rest
    // with their glow and a lock on those still locked (no flight in), the
    // chosen one small on the middle of the card, ready to fly home.
    int runY = 0;
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength && !card->GetBoardName(n).empty(); ++n) {
        OrbelBoard* board = GetBoardPreview(n);
        if (!board)
            continue;
        const bool made = std::find(kept.begin(), kept.end(), board) == kept.end();
        if (made && !_chosenPreviewName.empty() && board->GetBoardName() == _chosenPreviewName)
            PutChosenPreviewOnCard(board);
        else if (made)
            PutPreviewAtRest(board, PreviewRestingPlace(board, runY));
        runY = NextPreviewRun(board, runY);
    }
    if (!more)
        _chosenPreviewName.clear();
    return more;
}

bool FamilyTree::RestoreBoardPreviewsStep()
{
    if (_previewMadeLastStep) {
        _previewMadeLastStep = false;
        return true;
    }
    // The next preview's backing and space sheet are made on the loader
    // thread first, one preview's at a time as the previews are made: the
    // frame that makes it decodes neither.
    if (!_nextPreviewAsked) {
        _nextPreviewAsked = true;
        _nextPreviewPictures.Ask(RESOURCE_IMAGES, UnmadePreviewPictures(1));
    }
    if (_nextPreviewPictures.Waiting())
        return true;
    _nextPreviewAsked = false;
    _previewMadeLastStep = RestoreBoardPreviews(1);
    return _previewMadeLastStep;
}

void FamilyTree::PutChosenPreviewOnCard(OrbelBoard* board)
{
    SetUpRestingPreview(board);
    board->SetPriority(kChosenPreviewPriority, false);
    const Pt place = ChosenPreviewOnCard(board);
    board->SetScale(_layout.orbelBoardPreviewDialogScale, 0.0f);
    board->Move(place.x, place.y, true);
    board->Show();
    _chosenBoard = board;
    if (_previewDialog)
        _previewDialog->SetPreviewBoard(board);
}

void FamilyTree::PutPreviewAtRest(OrbelBoard* board, const Pt& place)
{
    SetUpRestingPreview(board);
    board->SetScale(_layout.orbelBoardPreviewScale, 0.0f);
    board->Move(place.x, place.y, true);
    board->Show();
    board->ShowHighlightEffect(true);
    board->SetBackingMayRest(true);
    // A preview the board opened shows no lock, as one kept would not.
    if (!board->IsLocked())
        return;
    board->CreateLockImage();
    if (CastMemberImage* lock = board->GetLockImage()) {
        LabelLock(board, lock);
        lock->SetAlpha(255);
        lock->Show();
    }
}

void FamilyTree::LabelLock(OrbelBoard* board, CastMemberImage* lock)
{
    // The lock answers for the preview, which takes no input while it is
    // locked: the pointer resting on it shows why it is locked, a click on
    // it is heard and makes it blink.
    const wstring16 key = board->GetGameMode() == kExpertMode ? u"finalSetPreviewTooltip" : u"lockedPreviewTooltip";
    const wstring16 name = _cfg ? static_cast<wstring16>(_cfg->Value(u"node", key, u"")) : wstring16();
    ConfigFile* label = name.empty() ? nullptr : Resources::GetCfg(name);
    if (!name.empty() && !label)
        DebugVar2(-1, u"The tooltip \"%ls\" (\"%ls\" of node) is not registered: the lock has no label", name.c_str(),
                  key.c_str());
    lock->SetTooltipCfg(label);
    lock->SetID(kLockedPreviewClicked + board->GetBoardIndex());
    lock->SetButtonListener(this);
    lock->AllowClicks(true);
    lock->AllowInput(true);
}

void FamilyTree::OnPreviewSettled(CastMember* sender)
{
    OrbelBoard* settled = nullptr;
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength && !settled; ++n) {
        OrbelBoard* board = GetBoardPreview(n);
        if (board && board == sender)
            settled = board;
    }
    if (!settled || _previewsMoving <= 0)
        return;
    settled->ShowHighlightEffect(true);
    settled->SetBackingMayRest(true);
    if (--_previewsMoving == 0)
        _gameScript->ChangeScreenState(_previewsBuilt ? FamilyTreeHost::kPreviewsInPlace : FamilyTreeHost::kPreviewsMoving,
                                       200);
}

void FamilyTree::OnLockClicked(int n)
{
    OrbelBoard* board = GetBoardPreview(n);
    CastMemberImage* lock = board ? board->GetLockImage() : nullptr;
    if (!lock || !board->IsLocked())
        return;
    Sound::Play(kLockClickSound, nullptr, -1, 1);
    lock->Blink(kLockClickBlinks);
}

void FamilyTree::UpdateLockedBoardPreviews()
{
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        OrbelBoard* board = GetBoardPreview(n);
        if (!board)
            continue;
        if (board->IsLocked()) {
            board->CreateLockImage();
            if (CastMemberImage* lock = board->GetLockImage()) {
                LabelLock(board, lock);
                lock->FadeShow(255, kLockFadeMs, nullptr);
            }
        } else if (CastMemberImage* lock = board->GetLockImage()) {
            if (lock->IsVisible())
                lock->FadeHide(kLockFadeMs, nullptr);
        }
    }
}

void FamilyTree::AddCheckmarksToBoardPreviews()
{
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        OrbelBoard* board = GetBoardPreview(n);
        if (board && board->IsVisible())
            AddBoardCheckmark(board, true);
    }
}

void FamilyTree::AllowBoardPreviewsInput(bool on)
{
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        if (OrbelBoard* board = GetBoardPreview(n))
            board->AllowInput(on && !board->IsLocked());
    }
}

void FamilyTree::AddBoardCheckmark(OrbelBoard* preview, bool show)
{
    if (!preview)
        return;
    bool on = false;
    bool gold = false;
    if (show && std::fabs(preview->GetScale() - _layout.orbelBoardPreviewScale) < kRestingScaleTolerance) {
        const wstring16& name = preview->GetBoardName();
        const wstring16 member = _selectedNodeName.empty() ? preview->GetMemberName() : _selectedNodeName;
        const bool gameComplete = _gameScript && _gameScript->IsGameComplete();
        if (gameComplete) {
            on = gold = preview->IsTutorialBoard() || IsBoardCompleted(member, name, true);
        } else {
            on = IsBoardCompleted(member, name, false);
        }
    }
    preview->ShowNewCheckMark(on, gold);
}

// ---------------------------------------------------------------- a preview clicked

namespace {

// A length scaled as the engine's zoom scales a picture: rounded to the
// nearest pixel, at least one.
int ScaledLength(int length, float scale)
{
    return std::max(1, int(std::floor(double(length) * double(scale) + 0.5)));
}

}  // namespace

void FamilyTree::ButtonClicked(int id, int value)
{
    switch (id) {
    case OrbelBoard::kPreviewClickId: {
        FamilyTreeNode* card = _selectedNode;
        if (!card || ScreenState() != FamilyTreeHost::kCardZoomed)
            return;
        const wstring16 name = card->GetBoardName(value);
        if (name.empty())
            return;
        _previewBoardClicked = true;
        _currentBoardName = name;
        _chosenBoardIndex = card->FindBoardIndex(name);
        _chosenBoard = _gameScript->FindBoard(name, true);
        _chosenBoardHomeX = _chosenBoardHomeY = -10000;
        if (OrbelBoard* board = _chosenBoard) {
            // The chosen one shows its buttons and texts in the dialog.
            board->SetBackingMayRest(false);
            _allBoardsCompleteAtPreviewClick = _gameScript->AllBoardsComplete();
            ShowBoardPreviewDialog();
            _specialRevealFlag = board->GetSpecialRevealFlag();
            _specialRevealPosition = board->GetSpecialRevealPosition();
            _specialRevealCenter = board->GetSpecialRevealCenter();
            _puzzlePieceOffset = board->GetPuzzlePieceOffset();
            AllowBoardPreviewsInput(false);
            SetSelectedNodeInputState(false, false);
            board->SetPriority(kChosenPreviewPriority, false);
            _chosenBoardHomeX = board->GetX();
            _chosenBoardHomeY = board->GetY();
            // Where the preview stands in the dialog's window, at the
            // dialog's resting place in the middle of the screen.
            const float sS = _layout.orbelBoardPreviewSelectedScale;
            const int w = board->GetW();
            const int h = board->GetH();
            const int dialogW = _previewDialog ? _previewDialog->GetW() : _layout.orbelBoardPreviewDim.w;
            const int dialogH = _previewDialog ? _previewDialog->GetH() : _layout.orbelBoardPreviewDim.h;
            const int dialogX = OrbelBoardPreviewDialog::kScreenCentreX - dialogW / 2;
            const int dialogY = OrbelBoardPreviewDialog::kScreenCentreY - dialogH / 2;
            // The board is drawn scaled round its middle, at the size the
            // engine's zoom rounds it to: placed in whole pixels from that
            // size it stands centred in the window's width and at its top
            // at any scale (reckoned in fractions it came a pixel off at
            // scales whose half-size was not whole).
            const int sw = ScaledLength(w, sS);
            const int sh = ScaledLength(h, sS);
            const int x = dialogX + _layout.orbelBoardPreviewPos.x + (_layout.orbelBoardPreviewDim.w - sw) / 2 -
                          (w - sw) / 2;
            const int y = dialogY + _layout.orbelBoardPreviewPos.y - (h - sh) / 2;
            if (_previewDialog)
                _previewDialog->SetPreviewBoard(board);
            // Without its dialog the player could neither play nor go back:
            // the chosen board is played at once, and its preview does not
            // fly to a dialog that is not there.
            if (!_previewDialog) {
                StartChosenBoard();
            } else if (ConfigFile* toDialog = GetAnimationConfig(kPreviewClickAnimation)) {
                toDialog->Write(u"Defines", u"SELECT_MOVETO_POSX", x);
                toDialog->Write(u"Defines", u"SELECT_MOVETO_POSY", y);
                toDialog->Write(u"Defines", u"PREVIEW_SCALE", double(sS));
                toDialog->Write(u"Defines", u"PREVIEW_SCALE1", double(sS + 0.02f));
                board->ContinueAnimation(toDialog, this, kToDialogState, 1);
            } else {
                DebugVar2(-1, u"%ls is not registered: the board preview is put into its dialog at once",
                          kPreviewClickAnimation);
                board->SetScale(sS, 0.0f);
                board->Move(x, y, true);
            }
        }
        PrepareCurrentPuzzlePiece();
        break;
    }
    case OrbelBoard::kPreviewViewButtonId:
        if (_chosenBoard)
            _chosenBoard->SetPreviewViewing(!_chosenBoard->IsPreviewViewing());
        break;
    case kGenerationButtonClicked:
        OnGenerationButtonClicked(value);
        break;
    default:
        // The lock of preview n reports as kLockedPreviewClicked + n.
        if (id > kLockedPreviewClicked && id <= kLockedPreviewClicked + FamilyMemberConfig::kSeriesLength)
            OnLockClicked(id - kLockedPreviewClicked);
        break;
    }
}

void FamilyTree::OnGenerationButtonClicked(int id)
{
    if (!_gameScript || ScreenState() != FamilyTreeHost::kTreeIdle)
        return;
    if (id == kOpeningStoryButton || id == 0) {
        if (id == kOpeningStoryButton)
            _gameScript->PlayOpeningStory();
        else
            _gameScript->PlayClosingStory();
        _gameScript->SetStoryReplay(true);
        _gameScript->SetStoryPlaying(true);
        _gameScript->SetMenuButtonEnabled(false);
        AllowInput(false);
        return;
    }
    _gameScript->PlayGenerationStory(id, FamilyTreeHost::kGenerationStoryReplayed);
    _gameScript->ChangeScreenState(FamilyTreeHost::kGenerationStoryChosen, 0);
}

// ---------------------------------------------------------------- the dialog

void FamilyTree::DisposePreviewDialog()
{
    // Forgotten first: leaving its slot below tells the tree it has left.
    OrbelBoardPreviewDialog* dialog = _previewDialog;
    _previewDialog = nullptr;
    _previewDialogShare = kPreviewDialogWhole;
    if (!dialog)
        return;
    // Out of its cast's dialog slot first, so the cast keeps no pointer to
    // a dialog that goes.
    Cast* cast = dialog->GetCast();
    if (cast && cast->GetDialog() == dialog)
        cast->AttachDialog(nullptr, false, false);
    if (!cast && _gameScript && _gameScript->GetCurrentCast()) {
        // A dialog whose closing fade ended has left its cast, which may
        // still hold it for release at the frame's end: the cast deletes it
        // then (or now, if it holds it no longer).
        Cast::SafeDelete(_gameScript->GetCurrentCast(), dialog);
    } else {
        Dispose(dialog);
    }
}

void FamilyTree::DialogDetached(int dialogId)
{
    // The dialog's face is as large as the dialog: it is let go as soon as
    // the dialog has left, not kept through the board that follows. The
    // dialog still finishes its leaving after this call, so only a dialog
    // still in its cast is handed to it, which deletes it at the end of the
    // frame; any other waits for DisposePreviewDialog.
    if (dialogId != kPreviewDialogId || !_previewDialog || !_previewDialog->GetCast())
        return;
    OrbelBoardPreviewDialog* dialog = _previewDialog;
    _previewDialog = nullptr;
    dialog->GetCast()->SafeDelete(dialog);
}

void FamilyTree::ShowBoardPreviewDialog()
{
    DisposePreviewDialog();
    Sound::Play(u"AU_PREVIEW_BOARD_SELECTED", nullptr, -1, 1);
    ConfigFile* cfg = Resources::GetCfg(kPreviewDialogConfig);
    Cast* cast = _gameScript ? _gameScript->GetCurrentCast() : nullptr;
    if (!cfg || !cfg->IsWhole() || !cast) {
        // A damaged dialog could offer no Play: the board is played at once
        // (by the caller).
        DebugVar2(-1, u"%ls is not registered or damaged: the board preview dialog cannot be shown",
                  kPreviewDialogConfig);
        return;
    }
    _previewDialog = new OrbelBoardPreviewDialog(cfg, cast, kPreviewDialogId, this, -1, -1);
    _previewDialog->Init(cfg, u"dialog");
    // A dialog cut short still reads cleanly: without its Play and Close
    // buttons the player could neither play nor go back.
    for (const int item : {kPlayItem, kCloseItem}) {
        if (!_previewDialog->GetItemByID(item)) {
            cfg->TellLacking(TextFormat::Format(u"%ls button (item %d)", item == kPlayItem ? u"Play" : u"Close", item));
            DisposePreviewDialog();
            return;
        }
    }
    ShowBoardTitle(_chosenBoard);
    _previewDialog->SetPriority(kDialogPriority, false);
    _previewDialogShare = kPreviewDialogClickShare;
    _previewDialogMadeAt = TickSource::Now();
}

bool FamilyTree::MakePreviewDialogStep()
{
    if (!_previewDialog)
        _previewDialogShare = kPreviewDialogWhole;
    switch (_previewDialogShare) {
    case kPreviewDialogClickShare:
        // The click's own frame has had its share.
        _previewDialogShare = kPreviewDialogTextsShare;
        return true;
    case kPreviewDialogTextsShare:
        ShowPreviewScores();
        _previewDialogShare = kPreviewDialogShowShare;
        return true;
    case kPreviewDialogShowShare: {
        _previewDialogShare = kPreviewDialogWhole;
        const int spent = int(TickSource::Now() - _previewDialogMadeAt);
        _previewDialog->SetEntranceWait(OrbelBoardPreviewDialog::kEntranceWaitMs - spent);
        _previewDialog->Show(0, 0, -1, -1, false, kDialogFadeMs);
        // Written out at once: the log tells how far a run got when it is
        // cut short, and a driver of the game waits for the dialog by it.
        DebugVar2(0, u"Board preview dialog shown for \"%ls\"",
                  _chosenBoard ? _chosenBoard->GetBoardName().c_str() : u"");
        Debug::DebugFlush();
        return false;
    }
    default:
        return false;
    }
}

void FamilyTree::ShowBoardTitle(OrbelBoard* board)
{
    FamilyTreeNode* card = _selectedNode;
    if (!card || !board)
        return;
    const int n = board->GetBoardIndex();
    board->SetName1(GetBoardTitle(*card, n));
    board->SetSpecialReveal(card->GetSpecialRevealFlag(n), card->GetSpecialRevealPosition(n),
                            card->GetSpecialRevealCenter(n), card->GetPuzzlePieceOffset(n));
    board->SetYourBest(card->GetBoardScore(n));
    board->SetHighScore(card->GetBoardHighScore(n), card->GetBoardHighScoreName(n));
}

void FamilyTree::ShowPreviewScores()
{
    if (!_previewDialog || !_chosenBoard)
        return;
    const int total = _gameScript ? _gameScript->GetTotalScore() : 0;
    const OrbelBoardSummary summary(*_chosenBoard);
    const struct {
        int item;
        wstring16 text;
    } lines[] = {
        {kTitleLine1Item, _chosenBoard->GetName1()},
        {kTitleLine2Item, _chosenBoard->GetName2()},
        {kHighScoreItem, _chosenBoard->GetHighScoreText()},
        {kHighScoreHolderItem, _chosenBoard->GetHighScoreByText()},
        {kYourBestItem, _chosenBoard->GetYourBestText()},
        {kTotalScoreItem, Resources::GetString(u"PreviewTotalScore") + StringUtils::FormatNum(total, std::locale())},
        {kKindItem, summary.Kind()},
        {kLimitsItem, summary.Limits()},
        {kGoalItem, summary.Goal()},
        {kExtraGoalItem, summary.ExtraGoal()},
    };
    for (const auto& line : lines) {
        DialogItem* item = _previewDialog->GetItemByID(line.item);
        if (!item)
            continue;
        if (line.text.empty()) {
            item->SetVisible(false);
        } else {
            item->SetVisible(true);
            item->SetText(line.text);
        }
    }
    if (DialogItem* box = _previewDialog->GetItemByID(kExpertBoxItem)) {
        const bool complete = _gameScript && _gameScript->IsGameComplete();
        // The emperor's boards are played in expert mode only once every
        // other board is done.
        const bool offered = complete && !(_selectedNodeName == kEmperor && !_gameScript->AllBoardsComplete());
        box->SetVisible(offered);
        if (offered)
            _previewDialog->SetCheckBox(kExpertBoxItem, GameMode() == kExpertMode);
    }
}

void FamilyTree::DialogButtonClicked(int dialogId, int itemId, int /*how*/)
{
    if (dialogId != kPreviewDialogId)
        return;
    OrbelBoard* board = _chosenBoard;
    if (itemId == kCloseItem) {
        // Once the game is complete, the boards are played in expert mode.
        if (_gameScript && _gameScript->IsGameComplete() && GameMode() != kExpertMode) {
            _gameScript->SetGameMode(kExpertMode);
            RefreshChosenBoard();
        }
        _currentBoardName.clear();
        if (!board)
            return;
        SetSelectedNodeInputState(false, false);
        FlyChosenPreview(_layout.orbelBoardPreviewScale, _chosenBoardHomeX, _chosenBoardHomeY, kHomeFlightMs, 0);
    } else if (itemId == kPlayItem && board) {
        StartChosenBoard();
    }
}

void FamilyTree::StartChosenBoard()
{
    OrbelBoard* board = _chosenBoard;
    FamilyTreeNode* card = _selectedNode;
    if (!board || !card)
        return;
    SetSelectedNodeInputState(false, false);
    if (_gameScript)
        _gameScript->SetMenuButtonEnabled(false);
    // The preview shrinks onto the middle of the zoomed card, a picture
    // again: nothing on it changes until the board is played.
    board->SetBackingMayRest(true);
    const Pt onCard = ChosenPreviewOnCard(board);
    FlyChosenPreview(_layout.orbelBoardPreviewDialogScale, onCard.x, onCard.y, kPlayFlightMs, 3);
}

Pt FamilyTree::ChosenPreviewOnCard(const OrbelBoard* board) const
{
    const FamilyTreeNode* card = _selectedNode;
    const float sD = _layout.orbelBoardPreviewDialogScale;
    const int w = board->GetW();
    const int h = board->GetH();
    const int x = int(float(int(float(card->GetX()) + float(card->GetW() / 2) * _layout.selectedScale)) -
                      float(w / 2) * sD + float(int(float(w) * sD * 0.5f - float(w / 2))));
    const int y = int(float(int(float(card->GetY()) + float(card->GetH() / 2) * _layout.selectedScale)) -
                      float(h / 2) * sD + float(int(float(h) * sD * 0.5f - float(h / 2))));
    return Pt(x, y);
}

void FamilyTree::FlyChosenPreview(float scale, int x, int y, unsigned ms, int transform)
{
    OrbelBoard* board = _chosenBoard;
    if (!board)
        return;
    if (board->IsVisible() && board->GetW() > 0) {
        // The end of the scale is the preview's arrival (Cue).
        board->ScaleTo(scale, int(ms), this, transform, 1.0f, 0.0f);
        board->MoveTo(x, y, ms, transform, 1.0f, 100);
        return;
    }
    // A preview that is not drawn (hidden, or without its picture) would
    // never end its flight: it is where it flies to at once.
    board->SetScale(scale, 0.0f);
    board->Move(x, y, true);
    OnChosenPreviewArrived();
}

void FamilyTree::DialogItemSet(int dialogId, int itemId, int /*subId*/, bool /*state*/)
{
    if (dialogId != kPreviewDialogId || itemId != kExpertBoxItem || !_previewDialog || !_gameScript)
        return;
    const int mode = _previewDialog->GetCheckBox(kExpertBoxItem) ? kExpertMode : 1;
    if (mode == GameMode())
        return;
    _gameScript->SetGameMode(mode);
    RefreshChosenBoard();
    ShowPreviewScores();
}

void FamilyTree::RefreshChosenBoard()
{
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        OrbelBoard* board = GetBoardPreview(n);
        if (!board || board != _chosenBoard)
            continue;
        board->DeleteAttachedMembers(true);
        board->Init(true);
        if (AnimationManager* nested = board->GetSecondaryAnim())
            nested->RepaintAll();
        ShowBoardTitle(board);
    }
}

// ---------------------------------------------------------------- the chosen preview arrives

void FamilyTree::OnChosenPreviewArrived()
{
    OrbelBoard* board = _chosenBoard;
    FamilyTreeNode* card = _selectedNode;
    if (!board)
        return;
    const float scale = board->GetScale();
    if (SameScale(scale, _layout.orbelBoardPreviewSelectedScale)) {
        // In the dialog.
        if (card) {
            card->AllowClicks(false);
            SetSelectedNodeInputState(false, false);
        }
    } else if (SameScale(scale, _layout.orbelBoardPreviewScale)) {
        // Back home.
        if (ScreenState() != FamilyTreeHost::kCardCompleted)
            ChangeScreenState(FamilyTreeHost::kCardZoomed);
        if (!_currentBoardName.empty()) {
            if (card)
                board->SetPriority(kLeavingPreviewPriority, false);
            AnimateNodeDeselect();
        } else {
            GiveZoomedCardInputBack();
            board->SetPriority(kRestingPreviewPriority, false);
            // Its glow went when it flew off; it rests as its neighbours do.
            board->ShowHighlightEffect(true);
        }
        board->HidePreviewControls();
        board->SetBackingMayRest(true);
        UpdateLockedBoardPreviews();
        ShowBoardCheckmarks();
        _holdPreviewInput = false;
        _chosenBoard = nullptr;
    } else if (SameScale(scale, _layout.orbelBoardPreviewDialogScale) && !_currentBoardName.empty()) {
        // On the card, to be played.
        _hideBoardsAfterFade = true;
        _stateAfterFade = FamilyTreeHost::kBoardChosen;
        // The dialog Play closed has left by now: it goes before the fade
        // rather than after it (one still leaving goes at the fade's end).
        if (_previewDialog && !_previewDialog->IsShown())
            DisposePreviewDialog();
        FadeOutToPlayBoard();
    }
}

void FamilyTree::GiveZoomedCardInputBack()
{
    FamilyTreeNode* card = _selectedNode;
    if (!_holdPreviewInput)
        AllowBoardPreviewsInput(true);
    if (!card)
        return;
    card->AllowClicks(false);
    if (!_holdPreviewInput)
        SetSelectedNodeInputState(true, false);
    if (!PuzzlesComplete(card) && _gameScript && _gameScript->GetInventory()) {
        _gameScript->OpenInventory();
        if (!_holdPreviewInput) {
            SetSelectedNodeInputState(true, true);
            card->AddPuzzleReceiver();
        }
    }
}

const char16* const FamilyTree::kAllBoardsCompletedSound = u"AU_ALL_CHARACTER_BOARDS_COMPLETED";

void FamilyTree::AskAllBoardsCompletedSound(int gameMode)
{
    FamilyTreeNode* card = GetNode(_selectedNodeName);
    if (card && AreAllBoardsCompleted(card, gameMode == kExpertMode)) {
        _checkmarkSound.Drop();
        _checkmarkSound.Ask(RESOURCE_SOUNDS, {kAllBoardsCompletedSound});
    }
}

void FamilyTree::ShowBoardCheckmarks()
{
    OrbelBoard* board = _chosenBoard;
    if (!board)
        return;
    const wstring16& name = board->GetBoardName();
    const bool expert = GameMode() == kExpertMode;
    const bool completed = IsBoardCompleted(_selectedNodeName, name, expert);
    if (completed && _boardJustCompleted) {
        FamilyTreeNode* card = GetNode(_selectedNodeName);
        const bool all = card && AreAllBoardsCompleted(card, expert);
        Sound::Play(all ? kAllBoardsCompletedSound : u"AU_CHECKMARK_APPEARS", nullptr, -1, 1);
    }
    if (expert)
        board->ShowNewCheckMark(completed || board->IsTutorialBoard(), true);
    else
        board->ShowNewCheckMark(completed, false);
    _boardJustCompleted = false;
}

void FamilyTree::RestChosenPreviewAtHome()
{
    OrbelBoard* board = _chosenBoard;
    if (!board || _chosenBoardHomeX == -10000)
        return;
    board->SetScale(_layout.orbelBoardPreviewScale, 0.0f);
    board->Move(_chosenBoardHomeX, _chosenBoardHomeY, true);
    board->SetPriority(kRestingPreviewPriority, false);
}

void FamilyTree::CloseBoardPreviewDialog(bool hold)
{
    _holdPreviewInput = hold;
    _currentBoardName.clear();
    if (!_chosenBoard) {
        // A board played without a preview (none could be made): the card
        // takes its input back as it would once the preview were home.
        GiveZoomedCardInputBack();
        _holdPreviewInput = false;
        return;
    }
    SetSelectedNodeInputState(false, false);
    if (_gameScript && _gameScript->IsGameComplete() && GameMode() != kExpertMode) {
        _gameScript->SetGameMode(kExpertMode);
        RefreshChosenBoard();
    }
    Sound::Play(u"AU_PREVIEW_BOARD_DESELECTED", nullptr, -1, 1);
    FlyChosenPreview(_layout.orbelBoardPreviewScale, _chosenBoardHomeX, _chosenBoardHomeY, kHomeFlightMs, 3);
}

// ---------------------------------------------------------------- the zoom's share

void FamilyTree::RaiseBoardPreviews()
{
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        if (OrbelBoard* board = GetBoardPreview(n))
            board->SetPriority(kRaisedPreviewPriority, false);
    }
}

void FamilyTree::ReturnBoardPreviews(ConfigFile* click)
{
    FamilyTreeNode* card = _selectedNode;
    if (!card)
        return;
    const int cardW = card->GetW();
    const int cardH = card->GetH();
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        if (card->GetBoardName(n).empty())
            break;
        OrbelBoard* board = GetBoardPreview(n);
        if (!board)
            continue;
        board->ShowNewCheckMark(false, false);
        // The listener first: setting one lets the member take input again.
        board->SetButtonListener(nullptr);
        board->AllowInput(false);
        board->AllowDragging(false);
        board->AllowClicks(false);
        board->SetPreviewMode(nullptr, false);
        const int x = _selectedNodeHomeX - board->GetW() / 2 + cardW / 2;
        const int y = cardH / 2 - board->GetH() / 2 + _selectedNodeHomeY;
        if (CastMemberImage* lock = board->GetLockImage()) {
            if (lock->IsVisible())
                lock->FadeHide(300, nullptr);
        }
        if (click) {
            click->Write(u"Defines", u"FAMILYTREE_BOARD_DESELECT_SCALEUP", double(board->GetScale() + 0.01f));
            click->Write(u"Defines", TextFormat::Format(u"FAMILYTREE_BOARD_DESELECT_MOVETO_POSX%d", n), x);
            click->Write(u"Defines", TextFormat::Format(u"FAMILYTREE_BOARD_DESELECT_MOVETO_POSY%d", n), y);
            board->ContinueAnimation(click, nullptr, kFlyBackState + 10 * n, 1);
        } else {
            board->Hide();
        }
    }
}

// ---------------------------------------------------------------- the fade-out to play

void FamilyTree::FadeOutToPlayBoard()
{
    Cast* cast = _gameScript ? _gameScript->GetGameCast() : nullptr;
    AnimationManager* screen = cast ? cast->GetAnimationManager() : nullptr;
    if (!screen) {
        OnFadedOutToPlay();
        return;
    }
    screen->SetMasterInput(false);
    screen->SetFadePriority(-2);
    if (_slider)
        _slider->FadeOut();
    // A fade that cannot start would never end: its end is taken now.
    if (!screen->FadeOut(kPlayFadeMs, this, true))
        OnFadedOutToPlay();
}

void FamilyTree::OnFadedOutToPlay()
{
    if (_hideBoardsAfterFade && _gameScript) {
        _gameScript->ShowBoards(false);
        _gameScript->UpdateBoardPreviews(false);
    }
    _hideBoardsAfterFade = false;
    HideAll();
    // Out of sight until the board is over: the biggest picture of the
    // screen waits packed (a quarter of its size) instead of whole, the
    // copy of the part on the screen packed over the next frames, and the
    // preview dialog, closed by its Play, goes (the next choice makes one).
    if (_backing)
        _backing->PackAwayLater();
    DisposePreviewDialog();
    if (_stateAfterFade >= 0 && _gameScript)
        _gameScript->ChangeScreenState(_stateAfterFade, 0);
    _stateAfterFade = -1;
}

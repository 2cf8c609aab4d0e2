/*
 * Runs one card of the tree: its face, the glow behind pointer hovering, its stored board records
 * and its answers to mouse and keys. The card decides little itself: clicks, the close button,
 * drops and dragged moves go to the tree, which the card reaches through a pointer that may be
 * null. Hovering ends in CreateGlow, which fades a separate cast member in or out; moving, hiding
 * and fading the card must carry that member along. While a back exists, key presses and presses
 * outside the card are handed to it first.
 */
#include "familytree/FamilyTreeNode.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "app/Framework.h"
#include "core/ConfigFilePlayers.h"
#include "core/Sound.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "stage/Resources.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/Image.h"

namespace {

// A card without its face picture keeps the face's size, so its front is
// laid out as usual.
constexpr int kFallbackFaceW = 360;
constexpr int kFallbackFaceH = 500;

// These helpers take the tree as an argument because the constructor needs them for its base
// class, which is built before _gameScript is set. A null tree or host yields null all the way
// through.
FamilyTreeHost* HostOf(FamilyTree* tree)
{
    return tree ? tree->GetGameScript() : nullptr;
}

Framework* ApplicationOf(FamilyTree* tree)
{
    FamilyTreeHost* host = HostOf(tree);
    return host ? host->GetApplication() : nullptr;
}

Cast* CastOf(FamilyTree* tree)
{
    FamilyTreeHost* host = HostOf(tree);
    return host ? host->GetCurrentCast() : nullptr;
}

}  // namespace

FamilyTreeNode::FamilyTreeNode(FamilyTree* tree, int priority, const wstring16& name, const wstring16& cardImage)
    : CastMemberAnimationManager(ApplicationOf(tree), CastOf(tree), FaceImage(cardImage), 0, 0, priority, true),
      FamilyMemberConfig(name, Resources::GetCfg(ConfigName(name))),
      _familyTree(tree),
      _gameScript(HostOf(tree)),
      _homePriority(priority)
{
    SetName(u"FamilyTreeNode");
    // The face is already built by now, on the plain fallback if need be, so a missing picture is
    // only logged and the card stays usable.
    if (!Resources::GetImageResource(cardImage))
        DebugVar2(-1, u"The card of %ls is drawn on %ls, which is not a registered picture", name.c_str(),
                  cardImage.c_str());
    SetDraggingListener(this);
    AllowClicks(false);
    AllowDragging(false);
    AllowInput(true);
    MoveBackOnNoReceiver(false);
    SetHighestPriorityOnDrag(false);
    Init();
    Show();
}

FamilyTreeNode::~FamilyTreeNode()
{
    // The cast and the close button both hold pointers to this card, so they are cut loose before
    // the glow and the back are deleted.
    if (GetCast())
        GetCast()->RemoveReceiver(this);
    if (_closeButton)
        _closeButton->SetButtonListener(nullptr);
    DeleteGlow();
    DeleteBack();
}

Image* FamilyTreeNode::FaceImage(const wstring16& cardImage)
{
    return BackgroundOrPlain(cardImage, Dimension(kFallbackFaceW, kFallbackFaceH), Color(255, 255, 255, 255));
}

Cast* FamilyTreeNode::FaceCast() const
{
    AnimationManager* face = GetSecondaryAnim();
    return face ? face->GetCast() : nullptr;
}

ConfigFile* FamilyTreeNode::PlayerFile() const
{
    return _gameScript ? _gameScript->GetPlayerConfig() : nullptr;
}

// The order is height, width, x, y, so swapped arguments would compile unnoticed.
void FamilyTreeNode::SetHomeRect(int h, int w, int x, int y)
{
    _homeHeight = h;
    _homeWidth = w;
    _homeX = x;
    _homeY = y;
}

// ---------------------------------------------------------------- queries

bool FamilyTreeNode::IsStartingNode() const
{
    return _familyTree && _familyTree->IsStartingMember(GetMemberName());
}

bool FamilyTreeNode::IsGenerationOpen() const
{
    return _familyTree && _familyTree->IsGenerationOpen(GetGeneration());
}

namespace {

// The key of a board's record: its name, with "Expert" in expert mode.
wstring16 BoardKey(const wstring16& board, int mode)
{
    // In mode 2 a board "Oak" is kept under "OakExpert", in any other mode under "Oak"; the name
    // of the record's holder adds "By" to that, giving "OakExpertBy".
    return mode == 2 ? board + u"Expert" : board;
}

}  // namespace

int FamilyTreeNode::BoardRecord(ConfigFile* cfg, int n) const
{
    // This test also guards _gameScript below: both callers get the file through it, so a file
    // that is not null means a host that is not null. No file counts as a score of 0.
    if (!cfg)
        return 0;
    const wstring16 key = BoardKey(GetBoardName(n), _gameScript->GetGameMode());
    return NumberToInt(static_cast<double>(cfg->Value(u"familytree_" + GetMemberName(), key, 0)));
}

int FamilyTreeNode::GetBoardScore(int n) const
{
    return BoardRecord(PlayerFile(), n);
}

int FamilyTreeNode::GetBoardHighScore(int n) const
{
    return BoardRecord(_gameScript ? _gameScript->GetPlayersConfig() : nullptr, n);
}

wstring16 FamilyTreeNode::GetBoardHighScoreName(int n) const
{
    ConfigFilePlayers* players = _gameScript ? _gameScript->GetPlayersConfig() : nullptr;
    if (!players)
        return wstring16();
    // A player's name is shown as typed: read as stored, a name holding a
    // display-text, define or random-number form would be rewritten.
    const wstring16 key = BoardKey(GetBoardName(n), _gameScript->GetGameMode()) + u"By";
    return players->StoredValue(u"familytree_" + GetMemberName(), key, wstring16()).Text();
}

// ---------------------------------------------------------------- input and motion

bool FamilyTreeNode::Dragged(Receiver* receiver)
{
    return FamilyTree::TakeDrop(this, receiver);
}

bool FamilyTreeNode::MouseDown(int x, int y, int button)
{
    // A press takes over from a scroll in progress, which is stopped before the base class handles
    // the press.
    if (_familyTree && _familyTree->IsAutoScrolling())
        _familyTree->StopAutoScroll();
    return CastMemberAnimationManager::MouseDown(x, y, button);
}

bool FamilyTreeNode::Clicked(Receiver* receiver, int button)
{
    if (GetDebugFlag())
        DebugVar2(3, u"Clicked");
    CastMemberAnimationManager::Clicked(receiver, button);
    // The zoomed card closes by its close button, not by a click on it.
    if (!_familyTree || FamilyTree::SameScale(GetScale(), _familyTree->GetLayout().selectedScale))
        return false;
    if (_glow) {
        _glow->FadeHide(unsigned(std::max(_familyTree->GetLayout().glowClickFadeOutTime, 0)), nullptr);
        // Cleared along with the fade, so that OnMouseOver finds a glow already on its way out and
        // doesn't restart it with the ordinary fade time.
        _glowShown = false;
    }
    _familyTree->OnNodeClicked(this);
    return false;
}

void FamilyTreeNode::ButtonClicked(int id, int)
{
    // Closing uses the same call as a click on a small card; it is the tree that tells the two
    // apart.
    if (id == kCloseButtonId && _familyTree)
        _familyTree->OnNodeClicked(this);
}

void FamilyTreeNode::CheckMouseOver(int x, int y)
{
    const int left = GetScaledX();
    const int top = GetScaledY();
    // The right and bottom edges are outside: a card at 100 with a scaled width of 90 covers 100
    // to 189, and 190 is already off it.
    const bool inside = left <= x && x < left + GetScaledWidth() && top <= y && y < top + GetScaledHeight();
    OnMouseOver(x, y, inside);
}

void FamilyTreeNode::Hide()
{
    CastMemberAnimationManager::Hide();
    if (_glow)
        _glow->Hide();
    // Left set, the flag would make the next OnMouseOver return early, and the card would show no
    // glow after coming back.
    _glowShown = false;
}

void FamilyTreeNode::Move(int x, int y, bool notify)
{
    Cast* cast = GetCast();
    // While the cast is dragging this card, the tree must agree to the move, and without a tree
    // the card stays put. Other moves go straight through.
    if (!cast || cast->GetDragObj() != this || (_familyTree && _familyTree->CardDragTarget(this, x, y)))
        CastMemberAnimationManager::Move(x, y, notify);
    // Read back from the card, not taken from the arguments, so a refused move records where the
    // card really stands.
    _lastX = GetX();
    _lastY = GetY();
    MoveGlow();
}

void FamilyTreeNode::MoveGlow()
{
    if (!_glow || !_familyTree)
        return;
    const Pt adjust = _familyTree->GetLayout().glowPosAdjustment;
    _glow->Move(GetScaledX() + adjust.x, GetScaledY() + adjust.y, true);
}


void FamilyTreeNode::FadeHideWithGlow(int ms, CueListener* listener)
{
    // A hidden card returns before the listener is passed on, so a caller must not wait for a cue
    // in that case.
    if (!IsVisible())
        return;
    // A negative time is raised to 0 first, since -1 turned into unsigned would be a fade of over
    // four billion milliseconds. Only the card's fade carries the listener, so the glow adds no
    // second cue.
    FadeHide(unsigned(std::max(ms, 0)), listener);
    if (_glow && _glow->IsVisible()) {
        _glow->FadeHide(unsigned(std::max(ms, 0)), nullptr);
        _glowShown = false;
    }
}

void FamilyTreeNode::FadeShowCard(int alpha, int ms, CueListener* listener)
{
    FadeShow(alpha, unsigned(std::max(ms, 0)), listener);
}

void FamilyTreeNode::EndDragging(CastMember* member, bool)
{
    if (member == this && GetPriority() != _homePriority)
        SetPriority(_homePriority, false);
}

void FamilyTreeNode::DeleteGlow()
{
    // The pointer is cleared after disposal, so calling this again is harmless and CreateGlow can
    // make a new glow later.
    FamilyTree::Dispose(_glow, _castOwnsMembers);
    _glow = nullptr;
    _glowShown = false;
}

// ---------------------------------------------------------------- the glow

void FamilyTreeNode::CreateGlow(bool show)
{
    if (!_familyTree)
        return;
    // The glow is made at the first hover and then reused; a request to hide one that was never
    // made does nothing. It starts hidden at alpha 0 so the first fade rises from nothing, and
    // takes no input itself.
    if (!_glow && show) {
        _glow = new CastMemberImage(GetCast(), u"img_nodeglow", 0, 0, GetPriority() - 2, false);
        _glow->SetName(u"FamilyTreeNode's GlowEffect");
        _glow->AllowMouseMoves(false);
        _glow->AllowClicks(false);
        _glow->AllowInput(false);
        _glow->SetAlpha(0);
        _glow->Hide();
    }
    if (!_glow)
        return;
    MoveGlow();
    _glowShown = show;
    const FamilyTreeLayout& layout = _familyTree->GetLayout();
    if (show)
        _glow->FadeShow(255, unsigned(std::max(layout.glowFadeInTime, 0)), nullptr);
    else
        _glow->FadeHide(unsigned(std::max(layout.glowFadeOutTime, 0)), nullptr);
}

void FamilyTreeNode::OnMouseOver(int, int, bool over)
{
    if (!_familyTree)
        return;
    if (over && AllowInput() && FamilyTree::SameScale(GetScale(), _familyTree->GetLayout().unselectedScale)) {
        if (_glowShown)
            return;
        // Read before CreateGlow starts the new fade. A pointer that slips off and returns while
        // the glow is still at least half opaque brings it back without repeating the sound.
        const bool quiet = _glow && _glow->GetAlpha() >= 128;
        CreateGlow(true);
        if (!quiet)
            Sound::Play(u"AU_CHAR_CARD_MOUSE_OVER", nullptr, -1, 1);
    } else if (_glow && (_glowShown || (_glow->IsVisible() && !_glow->FadingToHide()))) {
        // The idle tree asks every frame; a glow already fading out keeps its
        // fade: started again each frame it would never reach nothing.
        CreateGlow(false);
    }
}

// ---------------------------------------------------------------- keys and presses on the zoomed card

namespace {

constexpr int kEscKey = 27;
constexpr int kEnterKey = 13;
constexpr int kCloseBlinks = 3;

}  // namespace

bool FamilyTreeNode::OnKeyDown(int key)
{
    if (_back)
        return _back->OnBackKeyDown(key);
    if (!FamilyTreeNodeBack::Usable(_closeButton) || !_closeButton->GetEnabled())
        return false;
    if (key == kEscKey) {
        ButtonClicked(kCloseButtonId, 0);
        return true;
    }
    if (key == kEnterKey) {
        // Enter starts the next board only if the card's first board is found; otherwise it closes
        // the card just as Escape does.
        if (_gameScript && _familyTree && _gameScript->FindBoardMember(GetBoardName(1)))
            _familyTree->PlayNextBoardOfSelectedNode();
        else
            ButtonClicked(kCloseButtonId, 0);
        return true;
    }
    return false;
}

bool FamilyTreeNode::OnClickOutside(int x, int y)
{
    if (CastMemberAnimationManager::Contains(x, y))
        return false;
    if (_back)
        return _back->OnBackClickOutside(x, y);
    if (!_closeButton || !_closeButton->IsVisible() || _closeButton->FadingOut())
        return false;
    // A press beside the card doesn't close it but draws the eye to the close button, and only
    // while that button is visible and not fading out.
    _closeButton->Blink(kCloseBlinks);
    return true;
}

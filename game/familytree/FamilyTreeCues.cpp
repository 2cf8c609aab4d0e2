// The cues the tree hears from what moves on its screen: the ends of the
// motions it started (Cue) and the cue points its animations send
// (CuePoint). Each goes to the step that started the motion.
#include "familytree/FamilyTree.h"

#include "board/OrbelBoard.h"
#include "core/CueTypes.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Cast.h"

namespace {

// The tree's music after a scroll: 15 s to fade in, 2 s to fade the last out.
constexpr int kTreeMusic = 1;
constexpr int kTreeMusicFadeInMs = 15000;
constexpr int kTreeMusicFadeOutMs = 2000;

}  // namespace

void FamilyTree::Cue(CastMember* sender, int code, int /*id*/)
{
    switch (code) {
    case CUE_SCALE_ENDED:
        // Only the chosen preview's flights end with the tree as listener.
        if (sender && sender == _chosenBoard)
            OnChosenPreviewArrived();
        break;
    case CUE_SCREEN_FADED_OUT:
        OnFadedOutToPlay();
        break;
    case CUE_CYCLE_ENDED:
        OnStripRevealEnded(sender);
        break;
    case CUE_MOVE_ENDED:
        OnAutoScrollEnded(sender);
        break;
    default:
        break;
    }
}

void FamilyTree::OnAutoScrollEnded(CastMember* sender)
{
    if (!_gameScript)
        return;
    // Every scroll that names the tree ends with the tree's music; the end
    // of the tree's own scroll takes the screen back to the idle tree.
    _gameScript->ControlMusic(kTreeMusic, kTreeMusicFadeInMs, kTreeMusicFadeOutMs, 1.0f);
    if (sender == &_autoScroll)
        _gameScript->AutoScrollEnded();
}

void FamilyTree::CuePoint(CastMember* sender, int /*code*/, int point)
{
    switch (point) {
    case kCueBackInPlace:
    case kCueHalfway:
        OnZoomHalfway(point);
        // A zoomed card that turned over in place ends its turn as a zoom
        // to the back ends.
        if (point == kCueBackInPlace && _selectedNode && sender == _selectedNode &&
            ScreenState() == FamilyTreeHost::kCardZoomed)
            OnZoomInEnded(_selectedNode);
        break;
    case kCueRaisePreviews:
        if (_selectedNode &&
            (_selectedNode->IsPuzzleComplete() || (_gameScript && _gameScript->IsEverythingUnlocked())))
            RaiseBoardPreviews();
        break;
    case kCueDeleteBack:
        OnBackOfDeselectedCardDone();
        break;
    case kCueZoomedIn:
        OnZoomInEnded(sender);
        break;
    case kCuePreviewSettled:
        OnPreviewSettled(sender);
        break;
    case kCueTurnedFront:
        OnCardTurnedFront();
        break;
    case kCueZoomedOut:
        OnZoomOutEnded(sender);
        break;
    default:
        break;
    }
}

// The cue points the tree hears from what moves on its screen: each goes to
// the step that started the motion. The points of the board previews come
// with the previews.
#include "familytree/FamilyTree.h"

#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"

void FamilyTree::CuePoint(CastMember* sender, int /*code*/, int point)
{
    switch (point) {
    case kCueBackInPlace:
    case kCueHalfway:
        OnZoomHalfway(point);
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

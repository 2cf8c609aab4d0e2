// The two effects the tree plays on its cards: the swirl that brings in,
// one by one, the cards of a newly opened generation, and the golden burst
// with its sparkles around the zoomed card whose picture puzzle has just
// been completed. Both are animations of their configurations; the tree
// makes the effect images and writes where they stand into the
// configurations' "Defines".
#include "familytree/FamilyTree.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"

namespace {

const char16* const kAppearAnimation = u"CFG_CHARCARDAPPEAR";
const char16* const kPuzzleCompleteAnimation = u"CFG_PUZZLE_COMPLETE";
const char16* const kSparklesAnimation = u"CFG_PUZZLE_COMPLETE_SPARKLIES";
constexpr int kDefaultAppearMs = 1000;
// How far the swirl's numbers may reach: a few screens of adjustment, a
// minute of time and a scale from a twentieth to eight times.
constexpr int kLargestAdjustment = 10000;
constexpr int kLongestAppearMs = 60000;
constexpr double kSmallestScale = 0.05;
constexpr double kLargestScale = 8.0;
// Where an effect waits until its animation places it.
constexpr int kOffScreen = 1000;
constexpr int kSparkles = 20;
// Below the zoomed card: the burst 10 numbers, its sparkles 11 (drawn over it).
constexpr int kBurstPriorityStep = 10;
constexpr int kSparklePriorityStep = 11;

// A number of the animation's "Defines", held to [low, high] (told when it
// is not), so the places and times worked out from it cannot overflow.
int DefineInt(ConfigFile* cfg, const char16* key, int def, int low, int high)
{
    return cfg ? cfg->ValueInRange(u"Defines", key, def, low, high) : def;
}

}  // namespace

int FamilyTree::PlayNodeAppearEffect()
{
    if (_newNodes.empty())
        return 0;
    ConfigFile* appear = GetAnimationConfig(kAppearAnimation);
    const auto next = std::find_if(_newNodes.begin(), _newNodes.end(), [](FamilyTreeNode* c) { return c != nullptr; });
    if (next == _newNodes.end())
        return 0;
    FamilyTreeNode* card = *next;
    const int ms = DefineInt(appear, u"ANIMATION_TIME", kDefaultAppearMs, 0, kLongestAppearMs);
    if (appear && _gameScript) {
        int ax = DefineInt(appear, u"POS_X_ADJUSTMENT", 0, -kLargestAdjustment, kLargestAdjustment);
        int ay = DefineInt(appear, u"POS_Y_ADJUSTMENT", 0, -kLargestAdjustment, kLargestAdjustment);
        const float scale = float(appear->RealInRange(u"Defines", u"SCALE", 1.0, kSmallestScale, kLargestScale));
        const int priority = card->GetPriority() - 1;
        auto* effect = new CastMemberImage(_gameScript->GetGameCast(), u"img_nodeappear", kOffScreen, kOffScreen,
                                           priority, false);
        effect->SetName(u"FamilyTree's Node Appear Effect");
        effect->SetScale(scale, 0.0f);
        // The adjustments are meant for the effect at its full size; a scaled
        // effect stands where its scaled picture is drawn.
        ax -= (effect->GetW() - effect->GetScaledWidth()) / 2;
        ay -= (effect->GetH() - effect->GetScaledHeight()) / 2;
        appear->Write(u"Defines", u"POS_X", card->GetScaledX() + ax);
        appear->Write(u"Defines", u"POS_Y", card->GetScaledY() + ay);
        appear->Write(u"Defines", u"PRIORITY", priority);
        effect->SetAnimDeleteOnDone(true);
        effect->ContinueAnimation(appear, nullptr, 0, 1);
    } else if (!appear) {
        // The card still comes in; only its swirl is missing.
        DebugVar2(-1, u"%ls is not registered: a new card fades in without its effect", kAppearAnimation);
    }
    _newNodes.erase(next);
    card->SetAlpha(0);
    card->FadeShow(255, unsigned(std::max(ms, 0)), nullptr);
    return ms;
}

void FamilyTree::PlayPuzzleCompleteEffect(CueListener* listener)
{
    if (!_selectedNode || !_gameScript)
        return;
    Cast* cast = _gameScript->GetGameCast();
    const int cardPriority = _selectedNode->GetPriority();
    if (!_puzzleCompleteEffect && cast) {
        _puzzleCompleteEffect = new CastMemberImage(cast, u"img_nodepuzzlecomplete", kOffScreen, kOffScreen,
                                                    cardPriority - kBurstPriorityStep, false);
        _puzzleCompleteEffect->SetName(u"FamilyTree's Node Puzzle Complete Effect");
    }
    if (_puzzleCompleteEffect) {
        if (ConfigFile* burst = GetAnimationConfig(kPuzzleCompleteAnimation)) {
            burst->Write(u"Defines", u"PRIORITY", cardPriority - kBurstPriorityStep);
            _puzzleCompleteEffect->ContinueAnimation(burst, listener, 0, 1);
        }
    }
    ConfigFile* sparkles = GetAnimationConfig(kSparklesAnimation);
    if (!sparkles || !cast)
        return;
    sparkles->Write(u"Defines", u"PRIORITY", cardPriority - kSparklePriorityStep);
    // The sparkles live as their configuration says and go by themselves.
    for (int n = 0; n < kSparkles; ++n) {
        auto* sparkle = new CastMemberImage(u"", sparkles, nullptr, nullptr);
        sparkle->SetCast(cast);
        sparkle->StartAnimation(0, false);
    }
}

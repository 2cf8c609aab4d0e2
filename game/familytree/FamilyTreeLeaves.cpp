// The falling leaves of the tree screen: a few leaf images that wait out of
// sight (parked) until one of them may start falling from a place in the
// tree's foliage, and are parked again once they have fallen below the
// backing. Where they start, how often and how they fall is the animation
// configuration "CFG_LEAVES"; leaf n falls from its state n x 100.
#include "familytree/FamilyTree.h"

#include "app/Framework.h"
#include "core/ConfigFile.h"
#include "core/GameTime.h"
#include "core/TextFormat.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeHost.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"

namespace {

// The most leaves the tree makes, whatever its configuration asks.
constexpr int kMaxLeaves = 32;
// Whatever the number of leaves, one of the first four is picked to fall.
constexpr int kPickedLeaves = 4;
constexpr int kLeafStateStep = 100;

bool IsParked(const CastMember* leaf)
{
    return leaf->GetX() == FamilyTree::kLeafParkX && leaf->GetY() == FamilyTree::kLeafParkY;
}

void Park(CastMemberImage* leaf)
{
    leaf->StopAnimation();
    // The fall ends here: a move left running would put the leaf back on
    // its line below the backing each frame, to be parked again, and so ask
    // for every frame until its time ran out.
    leaf->ResetVelocity();
    leaf->Move(FamilyTree::kLeafParkX, FamilyTree::kLeafParkY, true);
    leaf->Hide();
}

int DefineInt(ConfigFile* cfg, const wstring16& key, int def)
{
    return FamilyMemberConfig::NumberToInt(static_cast<double>(cfg->Value(u"Defines", key, def)));
}

}  // namespace

void FamilyTree::CreateLeaves()
{
    if (!_cfg || !_leaves.empty())
        return;
    // Each leaf is a member drawn every frame it falls: a few dozen at most.
    _numLeaves = _cfg->ValueInRange(u"tree", u"numLeaves", 4, 0, kMaxLeaves);
    if (_numLeaves < 1)
        return;
    Cast* cast = _gameScript->GetGameCast();
    for (int n = 1; n <= _numLeaves; ++n) {
        const wstring16 name = TextFormat::Format(u"img_leaf%d", n);
        auto* leaf = new CastMemberImage(cast, name, kLeafParkX, kLeafParkY, kLeafPriority, false);
        leaf->SetName(name);
        // A leaf drifts at about 75 px a second and fades in and out: on
        // the beat it changes 25 times a second, with its tumble's frames,
        // where its own pixels would ask for every frame the loop gives.
        leaf->SetPacedOnBeat(true);
        leaf->Hide();
        _leaves.push_back(leaf);
    }
}

void FamilyTree::UpdateLeaves()
{
    Cast* cast = _gameScript ? _gameScript->GetGameCast() : nullptr;
    AnimationManager* screen = cast ? cast->GetAnimationManager() : nullptr;
    if (_leaves.empty() || !_backing || !screen)
        return;
    const int pick = Framework::RandInt(1, kPickedLeaves);
    GameTime* clock = screen->GetGameTime();
    const unsigned now = clock ? clock->Time() : 0;
    const bool due = now >= _nextLeafTime;
    const int bottom = _backing->GetY() + _backing->GetH();
    for (size_t i = 0; i < _leaves.size(); ++i) {
        CastMemberImage* leaf = _leaves[i];
        const int number = int(i) + 1;
        if (due && number == pick && IsParked(leaf)) {
            ConfigFile* leaves = GetAnimationConfig(u"CFG_LEAVES");
            if (!leaves)
                continue;
            const int areas = DefineInt(leaves, u"NUM_START_AREAS", 0);
            int x = 0;
            int y = 0;
            if (areas < 1) {
                x = Framework::RandInt(120, 670);
                y = Framework::RandInt(250, 400);
            } else {
                const int k = Framework::RandInt(1, areas);
                const Pt centre =
                    leaves->ValueAsPoint(u"Defines", TextFormat::Format(u"START_AREA%d", k), Pt(250, 250));
                const int h = DefineInt(leaves, u"START_AREA_HEIGHT", 40);
                const int w = DefineInt(leaves, u"START_AREA_WIDTH", 80);
                x = Framework::RandInt(centre.x - w / 2, centre.x + w / 2);
                y = Framework::RandInt(centre.y - h / 2, centre.y + h / 2);
            }
            leaf->Move(_backing->GetX() + x, _backing->GetY() + y, true);
            // Parking stopped its last fall and locked it at the end state;
            // a new fall starts over even before that end has been reached.
            leaf->ChangeStateLock(false);
            leaf->ContinueAnimation(leaves, nullptr, number * kLeafStateStep, 1);
            const int wait = Framework::RandInt(DefineInt(leaves, u"NEXT_LEAF_TIME_MIN", 100),
                                                DefineInt(leaves, u"NEXT_LEAF_TIME_MAX", 10000));
            _nextLeafTime = now + unsigned(wait);
        } else if (!IsParked(leaf) && leaf->GetY() > bottom) {
            Park(leaf);
        }
    }
}

void FamilyTree::HideLeaves()
{
    for (CastMemberImage* leaf : _leaves)
        Park(leaf);
}

void FamilyTree::MoveLeavesBy(int dx, int dy, CastMember* except)
{
    for (CastMemberImage* leaf : _leaves) {
        // A parked leaf waits off the tree: moved with it, it would no longer
        // be parked and could never fall again.
        if (leaf != except && !IsParked(leaf))
            leaf->MoveRel(dx, dy);
    }
}

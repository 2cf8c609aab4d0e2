// Building the tree from its root through the members' relations: every
// relative is placed beside, above or below the card it was reached from,
// so that couples stand side by side, children hang centred under their
// parents and siblings line up to the left. Relatives are visited depth
// first (fathers, mothers, brothers, sisters, daughters, sons, husbands,
// wives), and the first path that reaches a member places it; a member
// already on the tree is skipped, so cycles in the relations end.
#include "familytree/FamilyTree.h"

#include "core/ConfigFile.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTreeNode.h"

void FamilyTree::LayoutNodesFromRoot(const wstring16& name, int kind, FamilyTreeNode* reference)
{
    if (!_cfg || name.empty() || FindNode(name))
        return;
    FamilyTreeNode* card = nullptr;
    if (kind == kRootKind) {
        CreateRootNode();
        card = PlacedCard(name);
        if (!card)
            return;
    } else {
        if (!reference)
            return;
        card = NewCard(name);
        const Pt at = PlaceByRelation(card, kind, reference);
        FinishPlacedNode(card, at.x, at.y);
    }
    for (int k = FamilyMemberConfig::kFather; k <= FamilyMemberConfig::kWife; ++k) {
        for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
            const wstring16 relative = card->ReadRelations(k, n);
            if (relative.empty())
                break;
            LayoutNodesFromRoot(relative, k, card);
        }
    }
}

FamilyTreeNode* FamilyTree::PlacedCard(const wstring16& name)
{
    return FindNode(name) ? _foundNode : nullptr;
}

Pt FamilyTree::PlaceByRelation(FamilyTreeNode* card, int kind, FamilyTreeNode* r)
{
    const int w = card->GetScaledWidth();
    const int h = card->GetScaledHeight();
    const int bw = _layout.betweenWidth;
    const int bh = _layout.betweenHeight;
    const wstring16& name = card->GetMemberName();

    const Pt offset = RootOffsetInArea(*card, _rootNodeX, _rootNodeY);
    const bool rootOffsets =
        FamilyMemberConfig::NumberToInt(static_cast<double>(_cfg->Value(u"tree", u"enableRootOffsets", 1))) != 0;
    if (rootOffsets && offset.x != FamilyMemberConfig::kNoOffset && offset.y != FamilyMemberConfig::kNoOffset) {
        // Measured from where the root card stands now (the build refreshes
        // it first), so a card added after a scroll lines up with the cards
        // and lines already on the tree.
        return Pt(_rootNodeX + offset.x, _rootNodeY + offset.y);
    }

    const int rw = r->GetScaledWidth();
    const int rh = r->GetScaledHeight();
    // A child stands under its reference parent, moved half a card towards
    // the middle of the couple when both its parents are known.
    auto underParents = [&]() {
        Pt at(r->GetX(), r->GetY() + rh + bh);
        if (card->HasMother() && card->HasFather()) {
            const int shift = rw / 2 + bw / 2;
            at.x += r->IsMale() && r->HasChild(name) ? shift : -shift;
        }
        return at;
    };
    // A sibling stands left of a brother or sister that already has a card,
    // further left past that sibling's husband and past the new card's wife.
    auto leftOfSibling = [&](FamilyTreeNode* sibling, bool byOwnWife) {
        Pt at(sibling->GetX() - 2 * bw - w, sibling->GetY());
        if (sibling->IsFemale() && sibling->HasSibling(name) && sibling->HasHusband())
            at.x -= w + bw;
        if (byOwnWife && card->IsMale() && card->HasWife())
            at.x -= w + bw;
        return at;
    };
    // The first child of r in the series (other than the new card) that
    // already has a card.
    auto placedChild = [&](int series) -> FamilyTreeNode* {
        const int count = r->CountRelations(series);
        for (int n = 1; n <= count; ++n) {
            const wstring16 child = r->ReadRelations(series, n);
            if (child == name)
                continue;
            if (FamilyTreeNode* placed = PlacedCard(child))
                return placed;
        }
        return nullptr;
    };

    switch (kind) {
    case FamilyMemberConfig::kFather: {
        Pt at(r->GetX(), r->GetY() - bh - h);
        if (r->HasMother())
            at.x = at.x - w / 2 - bw / 2;
        if (r->HasHusband())
            at.x += w + 2 * bw;
        return at;
    }
    case FamilyMemberConfig::kMother: {
        Pt at(r->GetX(), r->GetY() - bh - h);
        if (r->HasFather() && (r->IsMale() || (r->IsFemale() && !r->HasSister())))
            at.x += w / 2 + bw / 2;
        if (r->HasHusband())
            at.x += w + 2 * bw;
        if (card->HasHusband() && !r->HasSister()) {
            // She stands right of the first of her husbands on the tree.
            const int husbands = card->CountRelations(FamilyMemberConfig::kHusband);
            for (int n = 1; n <= husbands; ++n) {
                if (FamilyTreeNode* husband = PlacedCard(card->GetHusband(n))) {
                    at = Pt(husband->GetX() + husband->GetScaledWidth() + bw, husband->GetY());
                    break;
                }
            }
        }
        return at;
    }
    case FamilyMemberConfig::kBrother:
    case FamilyMemberConfig::kSister: {
        Pt at(r->GetX() - 2 * bw - w, r->GetY());
        if (r->IsFemale() && r->HasSibling(name) && r->HasHusband())
            at.x -= w + bw;
        if (kind == FamilyMemberConfig::kBrother && card->IsMale() && card->HasWife())
            at.x -= w + bw;
        return at;
    }
    case FamilyMemberConfig::kDaughter:
        if (r->GetDaughter(2) == name) {
            // A second daughter stands right, past the first one's family.
            Pt at = underParents();
            at.x += 3 * bw + 4 * rw;
            return at;
        }
        [[fallthrough]];
    case FamilyMemberConfig::kSon:
        if (card->HasBrother()) {
            if (FamilyTreeNode* son = placedChild(FamilyMemberConfig::kSon))
                return leftOfSibling(son, true);
        }
        if (kind == FamilyMemberConfig::kSon && card->HasSister()) {
            if (FamilyTreeNode* daughter = placedChild(FamilyMemberConfig::kDaughter))
                return Pt(daughter->GetX() - 2 * bw - w, daughter->GetY());
        }
        return underParents();
    case FamilyMemberConfig::kHusband:
        return Pt(r->GetX() - bw - w, r->GetY());
    case FamilyMemberConfig::kWife: {
        if (r->CountRelations(FamilyMemberConfig::kWife) < 2)
            return Pt(r->GetX() + rw + bw, r->GetY());
        // Several wives: the first stands well to the left, the second to
        // the right, the others further right in turn.
        const int m = r->FindWifeIndex(name);
        if (m == 1)
            return Pt(r->GetX() - 3 * (w + 2 * bw), r->GetY());
        if (m == 2)
            return Pt(r->GetX() + rw + bw, r->GetY());
        return Pt(r->GetX() + 3 * rw + 5 * bw + (rw + 2 * bw) * (m - 2), r->GetY());
    }
    default:
        return Pt(0, 0);
    }
}

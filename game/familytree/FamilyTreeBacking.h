// FamilyTreeBacking is the big picture behind the family tree's cards, on
// the game cast at the back of the tree screen (priority 150). What the tree
// paints into it (the lines of the open generations) stays with this tree and
// never reaches a picture the registry hands out: the backing takes its
// sheet out of the registry (which reads it again from its file for the next
// tree), or, for a sheet the registry could not make again, shows a private
// copy.
// While the tree is out of sight (a board is up) the backing can pack its
// pixels away: the member keeps its place and size, hidden, and unpacks
// them, exactly as they were, before it is shown or painted into again.
// While a card is zoomed only the part on the screen shows, under the dark
// overlay: the backing can pack its pixels away behind a screen-sized copy
// of that part, shown in its place at its priority, and has them back (and
// is shown again, the copy gone) before it scrolls or is painted into.
// Packed away from behind such a copy (the zoomed card's board starts), the
// copy is packed too, so the way back to that card shows the copy again
// without the whole picture.
// Dragging the backing scrolls the whole tree up and down (and ends a
// running automatic scroll). The strips painted into it are pointed at and
// clicked through it. The tree owns it and removes it from its cast
// when the tree goes.
#pragma once

#include "familytree/FamilyTreeScrollDrag.h"
#include "stage/CastMemberImage.h"
#include "stage/PackedPixels.h"

class FamilyTree;

class FamilyTreeBacking : public FamilyTreeScrollDrag<CastMemberImage> {
public:
    static constexpr int kClassMemberType = 112;
    static constexpr int kPriority = 150;

    FamilyTreeBacking(const wstring16& imageName, FamilyTree* tree, Cast* cast);
    ~FamilyTreeBacking() override;

    const wstring16& GetImageName() const { return _imageName; }
    // Packs the picture's pixels and lets the picture go; hides the member.
    // Nothing happens without a picture or when it cannot be packed. A copy
    // of the part on the screen shown in its place is packed and goes.
    void PackAway();
    // The same with the copy of the part on the screen hidden at once and
    // packed over the next frames (PackStep), after a packing of the
    // picture not yet over: no frame deflates a screenful. Without such a
    // copy it is PackAway.
    void PackAwayLater();
    // Shows the packed copy of the part on the screen again, in its place,
    // the picture staying packed and the member hidden: true when the copy
    // shows (already shown or unpacked now), false when none was packed.
    // One being unpacked over frames is finished at once.
    bool ShowPackedVisiblePart();
    // The same with the copy unpacked over the next frames, a share each
    // (UnpackStep), and shown once whole: no frame inflates a screenful.
    // True when the copy shows or will, false when none was packed.
    bool ShowPackedVisiblePartLater();
    // Gives a packed picture its pixels back; nothing happens otherwise.
    // An unpacking spread over frames (UnpackLater) is finished at once.
    void Unpack();
    // With the part on the screen shown in its place, the picture comes
    // back over the next frames, a share each (UnpackStep), and then takes
    // the part's place: no frame inflates the whole of it.
    void UnpackLater();
    // One frame's share of the unpacking asked for (of the picture, or of
    // the copy of the part on the screen); true while that unpacking still
    // has frames to go (the screen owes it a frame).
    bool UnpackStep();
    // A share's bytes: inflating them costs about as much as the frame's
    // own painting, so the frame that also ends the card's zoom-out keeps
    // well inside its time on a busy machine.
    static constexpr int kUnpackBytesPerFrame = 768 * 1024;
    bool IsUnpackingLater() const { return _unpackLater || _packedPart.IsUnpacking(); }
    // One frame's share of the packing PackBehindVisiblePart or
    // PackAwayLater began; true while it still has frames to go. Once over
    // the picture goes (or, not packed after all, shows again), and the
    // copy of the part once that is packed.
    bool PackStep();
    bool IsPackingLater() const { return _packed.IsPacking() || _packedPart.IsPacking(); }
    bool IsPacked() const { return !_packed.IsEmpty(); }
    // Packs the pixels away as PackAway does, with a copy of the part on the
    // screen shown in the backing's place at once and the packing spread
    // over the next frames (PackStep); Unpack shows the backing again and
    // drops the copy (a packing not yet over is let go), PackAway finishes
    // the packing, drops the copy and leaves the backing hidden.
    void PackBehindVisiblePart();
    CastMemberImage* GetVisiblePart() const { return _visiblePart; }

    int GetClassMemberType() const override { return kClassMemberType; }
    // The strips painted into the picture answer here for themselves: the
    // pointer resting on one shows the strip's label, a click on one is the
    // strip's click (the tree's).
    void OnMouseHover(int x, int y) override;
    bool Clicked(Receiver* receiver, int button) override;

private:
    Image* _privateImage = nullptr;     // owned, with its own sheet; null unless the sheet is copied
    wstring16 _imageName;
    PackedPixels _packed;               // the picture's pixels while it is packed away
    CastMemberImage* _visiblePart = nullptr;  // in the cast; the part on the screen while packed behind it
    PackedPixels _packedPart;           // that part's pixels while it is packed away too
    Pt _packedPartAt;                   // where that part stood
    bool _unpackLater = false;          // the picture comes back over the next frames

    void DropVisiblePart();
    // The picture goes once its pixels are packed.
    void DropPicture();
    // A packing spread over frames is over: the picture goes, or shows
    // again when it could not be packed.
    void EndPackingLater();
    // The copy of the part packed later is packed (or could not be): it
    // goes.
    void EndPartPacking();
    // A packing of the copy of the part not yet over is let go and the copy
    // shows again.
    void KeepVisiblePart();
    // A member of the backing's cast shows the part (deleted here; its copy
    // in the member holds the sheet) at x, top as the part on the screen.
    void ShowVisiblePart(Image* part, int x, int top);
};

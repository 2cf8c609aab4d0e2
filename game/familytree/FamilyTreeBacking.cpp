#include "familytree/FamilyTreeBacking.h"

#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeGenerationStrip.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberTooltip.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

#include <algorithm>
#include <limits>

FamilyTreeBacking::FamilyTreeBacking(const wstring16& imageName, FamilyTree* tree, Cast* cast)
    : FamilyTreeScrollDrag<CastMemberImage>(tree, true, cast, imageName, 0, 0, kPriority, false),
      _imageName(imageName)
{
    SetName(u"FamilyTreeBacking");
    AllowClicks(true);
    AllowInput(true);
    AllowDragging(true);
    UseTransparency(false);
    DeleteOnRemovedFromCast(false);
    // The private copy: a one-frame sheet of the picture's size that the
    // image over it deletes, with the loaded picture copied in.
    Image* loaded = GetImage();
    if (!loaded || loaded->GetW() < 1 || loaded->GetH() < 1)
        return;
    if (GetDebugFlag())
        DebugVar2(3, u"GetImage");
    // A sheet the registry can make again from its file is taken out of it
    // instead: this tree's image keeps it and paints into it, the next
    // tree gets a fresh one, and the sheet goes with the last image over
    // it. No copy is made, so the biggest picture of the screen is never
    // held twice, not even while the tree is built.
    if (Resources::CanRemakeImageResource(imageName)) {
        Resources::PurgeImageResource(imageName);
        return;
    }
    // A sheet only code registered is shared and cannot be made again:
    // the tree paints into a private copy.
    auto* sheet = new ImageResource(1, 1, loaded->GetW(), loaded->GetH(), nullptr, false);
    sheet->AllowImageDelete(true);
    _privateImage = new Image(sheet, 0, 0, true, false);
    loaded->Blit(_privateImage->GetCanvas(), 0, 0);
    SetImage(_privateImage);
}

void FamilyTreeBacking::PackAway()
{
    _unpackLater = false;
    // A copy of the part still being unpacked is let go: read half-way, its
    // bytes are gone, and the way back shows the whole picture instead.
    if (_packedPart.IsUnpacking())
        _packedPart.Clear();
    // A packing spread over frames is finished at once.
    if (_packed.IsPacking()) {
        Image* picture = GetImage();
        Canvas* canvas = picture ? picture->GetCanvas() : nullptr;
        if (canvas)
            _packed.PackRows(*canvas, std::numeric_limits<int>::max());
        EndPackingLater();
    }
    if (_visiblePart && IsPacked()) {
        Image* part = _visiblePart->GetImage();
        Canvas* partCanvas = part ? part->GetCanvas() : nullptr;
        if (partCanvas && _packedPart.Pack(*partCanvas))
            _packedPartAt = Pt(_visiblePart->GetX(), _visiblePart->GetY());
    }
    DropVisiblePart();
    Image* picture = GetImage();
    Canvas* canvas = picture ? picture->GetCanvas() : nullptr;
    if (IsPacked() || !canvas || !_packed.Pack(*canvas))
        return;
    DropPicture();
    Hide();
}

void FamilyTreeBacking::DropPicture()
{
    DebugVar2(0, u"The family tree's picture is packed away: %d KB", int(_packed.GetPackedBytes() / 1024));
    // The member's image and the private one are the last over the sheet:
    // the sheet goes with them.
    SetImage(nullptr);
    delete _privateImage;
    _privateImage = nullptr;
}

void FamilyTreeBacking::EndPackingLater()
{
    if (IsPacked()) {
        DropPicture();
        return;
    }
    // Not packed after all: the picture shows itself again.
    _packed.Clear();
    Show();
    DropVisiblePart();
}

void FamilyTreeBacking::PackAwayLater()
{
    // The picture still packing, or no copy of the part to pack: at once.
    if (!_visiblePart || _packed.IsPacking() || !IsPacked()) {
        PackAway();
        return;
    }
    Image* part = _visiblePart->GetImage();
    Canvas* partCanvas = part ? part->GetCanvas() : nullptr;
    _unpackLater = false;
    _packedPartAt = Pt(_visiblePart->GetX(), _visiblePart->GetY());
    _visiblePart->Hide();
    if (!partCanvas || _packedPart.PackRows(*partCanvas, 0))
        EndPartPacking();
}

void FamilyTreeBacking::EndPartPacking()
{
    // Packed or not, the copy goes: without its packed pixels the way back
    // shows the whole picture.
    DropVisiblePart();
}

void FamilyTreeBacking::KeepVisiblePart()
{
    if (!_visiblePart || !_packedPart.IsPacking())
        return;
    _packedPart.Clear();
    _visiblePart->Show();
}

bool FamilyTreeBacking::PackStep()
{
    // A quarter of a megabyte a frame: a few milliseconds of deflating,
    // beside the frame's own painting, on a machine that is also busy.
    constexpr int kBytesPerFrame = 256 * 1024;
    if (_packed.IsPacking()) {
        const int rows = std::max(1, kBytesPerFrame / std::max(1, GetW() * 4));
        Image* picture = GetImage();
        Canvas* canvas = picture ? picture->GetCanvas() : nullptr;
        if (canvas && !_packed.PackRows(*canvas, rows))
            return true;
        EndPackingLater();
        return false;
    }
    if (!_packedPart.IsPacking())
        return false;
    Image* part = _visiblePart ? _visiblePart->GetImage() : nullptr;
    Canvas* partCanvas = part ? part->GetCanvas() : nullptr;
    const int rows = std::max(1, kBytesPerFrame / std::max(1, (part ? part->GetW() : 1) * 4));
    if (partCanvas && !_packedPart.PackRows(*partCanvas, rows))
        return true;
    EndPartPacking();
    return false;
}

void FamilyTreeBacking::PackBehindVisiblePart()
{
    Image* picture = GetImage();
    Cast* cast = GetCast();
    AnimationManager* screen = GetAnimationManager();
    if (IsPacked() || !picture || !cast || !screen || !IsVisible())
        return;
    const int top = std::max(GetY(), 0);
    const int h = std::min(GetY() + GetH(), screen->GetH()) - top;
    if (h < 1 || GetW() < 1)
        return;
    auto* sheet = new ImageResource(1, 1, GetW(), h, nullptr, false);
    sheet->AllowImageDelete(true);
    auto* part = new Image(sheet, 0, 0, true, false);
    picture->Blit(part->GetCanvas(), 0, GetY() - top);
    // The part stands in the picture's place at once; the picture is packed
    // over the next frames, a share each (PackStep), and goes once it is.
    _unpackLater = false;
    DropVisiblePart();
    Canvas* canvas = picture->GetCanvas();
    if (!canvas || _packed.PackRows(*canvas, 0)) {
        delete part;
        return;
    }
    const int x = GetX();
    Hide();
    ShowVisiblePart(part, x, top);
}

void FamilyTreeBacking::ShowVisiblePart(Image* part, int x, int top)
{
    auto* member = new CastMemberImage(GetCast(), part, x, top, kPriority, false);
    // The member's copy of the image holds the sheet from now on.
    delete part;
    member->SetName(u"FamilyTreeBackingVisiblePart");
    member->UseTransparency(false);
    member->DeleteOnRemovedFromCast(true);
    member->Show();
    _visiblePart = member;
}

bool FamilyTreeBacking::ShowPackedVisiblePartLater()
{
    if (_visiblePart || !IsPacked() || _packedPart.IsEmpty())
        return ShowPackedVisiblePart();
    // Begun here, a share is inflated a frame by UnpackStep; the copy shows
    // once whole.
    if (!_packedPart.UnpackRows(0))
        return true;
    return ShowPackedVisiblePart();
}

bool FamilyTreeBacking::ShowPackedVisiblePart()
{
    // A copy still being packed is shown as it is, its packing let go.
    if (_visiblePart) {
        KeepVisiblePart();
        return true;
    }
    if (!IsPacked() || _packedPart.IsEmpty())
        return false;
    ImageResource* sheet = _packedPart.Unpack();
    if (!sheet || !GetCast()) {
        delete sheet;
        return false;
    }
    sheet->AllowImageDelete(true);
    ShowVisiblePart(new Image(sheet, 0, 0, true, false), _packedPartAt.x, _packedPartAt.y);
    return true;
}

void FamilyTreeBacking::DropVisiblePart()
{
    if (!_visiblePart)
        return;
    // A packing of the copy not yet over cannot read it any longer.
    if (_packedPart.IsPacking())
        _packedPart.Clear();
    Cast::SafeDelete(_visiblePart->GetCast(), _visiblePart);
    _visiblePart = nullptr;
}

void FamilyTreeBacking::Unpack()
{
    // A packing not yet over is let go: the picture is still whole.
    if (_packed.IsPacking()) {
        _packed.Clear();
        _packedPart.Clear();
        Show();
        DropVisiblePart();
        return;
    }
    // A copy of the part still being unpacked was to show: the picture
    // shows in its place.
    const bool wasShown = (_visiblePart && _visiblePart->IsVisible()) || _packedPart.IsUnpacking();
    _unpackLater = false;
    // What was on the screen may change once the whole picture is back.
    _packedPart.Clear();
    if (!IsPacked())
        return;
    ImageResource* sheet = _packed.Unpack();
    if (!sheet) {
        DebugVar2(-1, u"The family tree's picture %ls could not be unpacked: the tree shows without it",
                  _imageName.c_str());
        DropVisiblePart();
        return;
    }
    sheet->AllowImageDelete(true);
    _privateImage = new Image(sheet, 0, 0, true, false);
    SetImage(_privateImage);
    UseTransparency(false);
    if (wasShown)
        Show();
    DropVisiblePart();
}

void FamilyTreeBacking::UnpackLater()
{
    // Without the part in its place the picture is wanted now; a packing
    // not yet over ends at once, the picture being whole.
    KeepVisiblePart();
    if (!_visiblePart || _packed.IsPacking()) {
        Unpack();
        return;
    }
    _unpackLater = IsPacked();
}

bool FamilyTreeBacking::UnpackStep()
{
    if (_packedPart.IsUnpacking()) {
        // Half a megabyte a frame: a screenful in four frames of a few
        // milliseconds each, beside the way back's own work.
        constexpr int kPartBytesPerFrame = 512 * 1024;
        const int rows = std::max(1, kPartBytesPerFrame / std::max(1, GetW() * 4));
        if (!_packedPart.UnpackRows(rows))
            return true;
        // A copy whose bytes did not inflate leaves the whole picture to
        // show in its place.
        if (!ShowPackedVisiblePart()) {
            DebugVar2(-1, u"The copy of the family tree's part on the screen could not be unpacked: "
                          u"the whole picture shows");
            Unpack();
            Show();
        }
        return false;
    }
    if (!_unpackLater)
        return false;
    // The frame that asks for the picture back also ends the card's zoom
    // and paints the tree again: it only readies the unpacking, and the
    // inflating starts in the next frame.
    const int rows = _packed.IsUnpacking() ? std::max(1, kUnpackBytesPerFrame / std::max(1, GetW() * 4)) : 0;
    if (!_packed.UnpackRows(rows))
        return true;
    Unpack();
    return false;
}

FamilyTreeBacking::~FamilyTreeBacking()
{
    // The private sheet goes with the last image over it: this one or the
    // member's own copy, which the base deletes.
    DropVisiblePart();
    delete _privateImage;
    _privateImage = nullptr;
}

void FamilyTreeBacking::OnMouseHover(int x, int y)
{
    // The label of the strip under the pointer, or none off the strips.
    FamilyTree* tree = GetTree();
    ConfigFile* label = tree ? tree->GetStripTooltipAt(x, y) : nullptr;
    if (label != GetTooltipCfg())
        SetTooltipCfg(label);
    CastMemberImage::OnMouseHover(x, y);
    // The pointer rests on the strip, so the label put beside it covered
    // the strip's own lettering: it stands clear above the strip, by its
    // pointer offset, or below the strip where there is no room above.
    FamilyTreeGenerationStrip* strip = label && tree ? tree->GetStripAt(x, y) : nullptr;
    CastMemberTooltip* tip = strip ? GetTooltip() : nullptr;
    if (!tip)
        return;
    const int gap = std::max(-tip->GetCursorOffset().y, 0);
    int top = strip->GetY() - gap - tip->GetH();
    if (top < 0)
        top = strip->GetY() + strip->GetH() + gap;
    tip->Move(tip->GetX(), top, true);
}

bool FamilyTreeBacking::Clicked(Receiver* receiver, int button)
{
    const bool used = FamilyTreeScrollDrag<CastMemberImage>::Clicked(receiver, button);
    if (FamilyTree* tree = GetTree())
        tree->OnStripClicked(GetMouseDownX(), GetMouseDownY());
    return used;
}

// The image sets every board shares: by item type the item, removal, extra,
// fall and buried images, the looks of silver, gold and exclusive spaces, the
// markers, and the length of each type's hover animation. Built once by the
// screen controller and handed to every board; boards, spaces and items only
// point to the images. The object owns every image it made and deletes them
// with itself; nothing changes after construction, so readers on the game
// thread need no lock although it may be built on a loading thread.
// An image the resources do not hold stays an empty entry: a type without a
// buried image is never placed on a buried space.
#pragma once

#include <functional>

#include "board/OrbelItemType.h"
#include "core/Debug.h"
#include "core/Text.h"
#include "stage/InputCatcher.h"

class Image;
class OrbelBoardConfig;
class OrbelBoardInterface;

class OrbelGame : public Debug, public InputCatcher {
public:
    // Answers whether the resources hold an image of that name. Headless
    // users (the rules tests, the soak, the solver) pass a table.
    using ImageLookup = std::function<bool(const wstring16& name)>;

    static constexpr int kGoldSpaceImages = 14;   // entry 0 empty, 1..13 by backing set
    static constexpr int kTunnelImages = 3;

    // The game's sets: every image made from the resource registry, the
    // hover lengths read from "CFG_ORBEL". owner: the screen controller
    // that built it, through which boards reach it for music and the menu.
    explicit OrbelGame(OrbelBoardInterface* owner);
    // Headless sets: which images exist comes from the lookup and no image
    // is made. orbelConfig (may be null) gives the hover lengths.
    OrbelGame(OrbelBoardInterface* owner, OrbelBoardConfig* orbelConfig, const ImageLookup& hasImage);
    ~OrbelGame() override;
    OrbelGame(const OrbelGame&) = delete;
    OrbelGame& operator=(const OrbelGame&) = delete;

    // An image lookup that holds every name: the headless default.
    static ImageLookup AllImages();
    // The game's lookup: the sheets the resource registry can make.
    static ImageLookup RegisteredImages();

    OrbelBoardInterface* GetOwner() const { return _owner; }
    bool HasItemImage(int type) const { return InRange(type) && _hasItem[type]; }
    bool HasBuriedImage(int type) const { return type >= 0 && type < kItemTypeSlots && _hasBuried[type]; }
    bool HasCreatureImage(int type) const { return InRange(type) && _hasExtra1[type]; }
    bool HasGoldSpaceImage(int backingSet) const
    {
        return backingSet >= 1 && backingSet < kGoldSpaceImages && _hasGold[backingSet];
    }
    int GetMouseOverLastFrame(int type) const { return InRange(type) ? _mouseOverLastFrame[type] : 3; }

    // The images themselves; null for an empty entry and in headless sets.
    Image* GetItemImage(int type) const { return InRange(type) ? _itemImages[type] : nullptr; }
    Image* GetExplodeImage(int type) const { return InRange(type) ? _explodeImages[type] : nullptr; }
    Image* GetExtraImage1(int type) const { return InRange(type) ? _extraImages1[type] : nullptr; }
    Image* GetExtraImage2(int type) const { return InRange(type) ? _extraImages2[type] : nullptr; }
    Image* GetFallImage(int type) const { return InRange(type) ? _fallImages[type] : nullptr; }
    Image* GetFallImage1(int type) const { return InRange(type) ? _fallImages1[type] : nullptr; }
    Image* GetBuriedImage(int type) const { return type >= 0 && type < kItemTypeSlots ? _buriedImages[type] : nullptr; }
    Image* GetSilverSpaceImage() const { return _silverSpaceImage; }
    Image* GetSilverSpaceImage2() const { return _silverSpaceImage2; }
    Image* GetGoldSpaceImage(int backingSet) const
    {
        return backingSet >= 1 && backingSet < kGoldSpaceImages ? _goldSpaceImages[backingSet] : nullptr;
    }
    Image* GetGoldSpaceImage2() const { return _goldSpaceImage2; }
    Image* GetExclusiveSpaceImage() const { return _exclusiveSpaceImage; }
    Image* GetTunnelImage(int index) const { return index >= 0 && index < kTunnelImages ? _tunnelImages[index] : nullptr; }
    Image* GetMarkerMoveImage() const { return _markerMoveImage; }
    Image* GetMarkerSelectImage() const { return _markerSelectImage; }

private:
    static bool InRange(int type) { return type >= 1 && type < kItemTypeSlots; }
    void ReadHoverLengths(OrbelBoardConfig* orbelConfig);
    // Fills every entry through make (which may give null) and notes which
    // names exist through has.
    void Build(const std::function<Image*(const wstring16&)>& make, const ImageLookup& has);

    OrbelBoardInterface* _owner;   // the screen controller that built it; not owned
    int _mouseOverLastFrame[kItemTypeSlots] = {};
    // Owned images by type; entry 0 unused except for the buried set.
    Image* _itemImages[kItemTypeSlots] = {};      // "img_item%d"
    Image* _explodeImages[kItemTypeSlots] = {};   // "img_item%dm"
    Image* _extraImages1[kItemTypeSlots] = {};    // "img_item%dm1"
    Image* _extraImages2[kItemTypeSlots] = {};    // "img_item%dm2"
    Image* _fallImages[kItemTypeSlots] = {};      // "img_item%dfall"
    Image* _fallImages1[kItemTypeSlots] = {};     // "img_item%dfall1"
    Image* _buriedImages[kItemTypeSlots] = {};    // "img_buried%d"; entry 0 the deepest burial
    Image* _silverSpaceImage = nullptr;
    Image* _silverSpaceImage2 = nullptr;
    Image* _goldSpaceImages[kGoldSpaceImages] = {};
    Image* _goldSpaceImage2 = nullptr;
    Image* _exclusiveSpaceImage = nullptr;
    Image* _tunnelImages[kTunnelImages] = {};     // never loaded: no resource names them
    Image* _markerMoveImage = nullptr;
    Image* _markerSelectImage = nullptr;
    // Which names exist; the rules read these (headless sets have no images).
    bool _hasItem[kItemTypeSlots] = {};
    bool _hasExtra1[kItemTypeSlots] = {};
    bool _hasBuried[kItemTypeSlots] = {};
    bool _hasGold[kGoldSpaceImages] = {};
};

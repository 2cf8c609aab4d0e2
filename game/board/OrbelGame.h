// The image sets every board shares: by item type the item, removal, extra,
// fall and buried images, the looks of silver, gold and exclusive spaces, the
// markers, and the length of each type's hover animation. Built once by the
// screen controller and handed to every board; boards, spaces and items only
// point to the images. The object owns every image it made and deletes them
// with itself. Which names exist is settled at construction (which may run on
// a loading thread); each image itself is made the first time the game thread
// asks for it, so a board holds the sheets of its own item types only.
// An image the resources do not hold stays an empty entry: a type without a
// buried image is never placed on a buried space.
#pragma once

#include <functional>
#include <vector>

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

    // The images themselves, made on first use; null for an empty entry and
    // in headless sets. Only the game thread asks.
    Image* GetItemImage(int type) const { return InRange(type) ? Made(_itemImages[type]) : nullptr; }
    Image* GetExplodeImage(int type) const { return InRange(type) ? Made(_explodeImages[type]) : nullptr; }
    Image* GetExtraImage1(int type) const { return InRange(type) ? Made(_extraImages1[type]) : nullptr; }
    Image* GetExtraImage2(int type) const { return InRange(type) ? Made(_extraImages2[type]) : nullptr; }
    Image* GetFallImage(int type) const { return InRange(type) ? Made(_fallImages[type]) : nullptr; }
    Image* GetFallImage1(int type) const { return InRange(type) ? Made(_fallImages1[type]) : nullptr; }
    Image* GetBuriedImage(int type) const
    {
        return type >= 0 && type < kItemTypeSlots ? Made(_buriedImages[type]) : nullptr;
    }
    Image* GetSilverSpaceImage() const { return Made(_silverSpaceImage); }
    Image* GetSilverSpaceImage2() const { return Made(_silverSpaceImage2); }
    Image* GetGoldSpaceImage(int backingSet) const
    {
        return backingSet >= 1 && backingSet < kGoldSpaceImages ? Made(_goldSpaceImages[backingSet]) : nullptr;
    }
    Image* GetGoldSpaceImage2() const { return Made(_goldSpaceImage2); }
    const wstring16& GetGoldSpaceImage2Name() const { return _goldSpaceImage2.name; }
    Image* GetExclusiveSpaceImage() const { return Made(_exclusiveSpaceImage); }
    Image* GetTunnelImage(int index) const
    {
        return index >= 0 && index < kTunnelImages ? Made(_tunnelImages[index]) : nullptr;
    }
    Image* GetMarkerMoveImage() const { return Made(_markerMoveImage); }
    Image* GetMarkerSelectImage() const { return Made(_markerSelectImage); }
    // The images made so far, without making any.
    std::vector<Image*> GetMadeImages() const;
    // Makes one not yet made image of those an item of the type shows when
    // it is placed (its picture, its removal, a creature's look); false
    // when each is made or cannot be.
    bool MakeNextItemImage(int type);

private:
    static bool InRange(int type) { return type >= 1 && type < kItemTypeSlots; }
    void ReadHoverLengths(OrbelBoardConfig* orbelConfig);
    // Names every entry and notes which names exist through has.
    void Build(const ImageLookup& has);


    // One entry: its resource name, and the image once made (owned).
    struct Entry {
        wstring16 name;
        Image* image = nullptr;
        bool tried = false;      // made, or found missing: never asked again
    };
    Image* Made(Entry& entry) const;
    // Every entry, for the walks over all of them.
    std::vector<Entry*> AllEntries() const;

    OrbelBoardInterface* _owner;   // the screen controller that built it; not owned
    bool _makesImages = false;     // the game's sets; headless ones make none
    int _mouseOverLastFrame[kItemTypeSlots] = {};
    // By type; entry 0 unused except for the buried set. Mutable: made on use.
    mutable Entry _itemImages[kItemTypeSlots];      // "img_item%d"
    mutable Entry _explodeImages[kItemTypeSlots];   // "img_item%dm"
    mutable Entry _extraImages1[kItemTypeSlots];    // "img_item%dm1"
    mutable Entry _extraImages2[kItemTypeSlots];    // "img_item%dm2"
    mutable Entry _fallImages[kItemTypeSlots];      // "img_item%dfall"
    mutable Entry _fallImages1[kItemTypeSlots];     // "img_item%dfall1"
    mutable Entry _buriedImages[kItemTypeSlots];    // "img_buried%d"; entry 0 the deepest burial
    mutable Entry _silverSpaceImage;
    mutable Entry _silverSpaceImage2;
    mutable Entry _goldSpaceImages[kGoldSpaceImages];
    mutable Entry _goldSpaceImage2;
    mutable Entry _exclusiveSpaceImage;
    mutable Entry _tunnelImages[kTunnelImages];     // never named: no resource holds them
    mutable Entry _markerMoveImage;
    mutable Entry _markerSelectImage;
    // Which names exist; the rules read these (headless sets have no images).
    bool _hasItem[kItemTypeSlots] = {};
    bool _hasExtra1[kItemTypeSlots] = {};
    bool _hasBuried[kItemTypeSlots] = {};
    bool _hasGold[kGoldSpaceImages] = {};
};

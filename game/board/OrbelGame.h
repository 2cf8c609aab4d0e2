// The image sets every board shares: by item type the item, removal, extra,
// fall and buried images, the looks of silver, gold and exclusive spaces, the
// markers, and the length of each type's hover animation. Built once by the
// screen controller and handed to every board; boards only point to it.
// An image the resources do not hold stays an empty entry: a type without a
// buried image is never placed on a buried space.
#pragma once

#include <functional>

#include "board/OrbelItemType.h"
#include "core/Debug.h"
#include "core/Text.h"

class OrbelBoardConfig;
class OrbelBoardInterface;

class OrbelGame : public Debug {
public:
    // Answers whether the resources hold an image of that name. The screen
    // build asks the resource registry; headless builds pass a table.
    using ImageLookup = std::function<bool(const wstring16& name)>;

    // orbelConfig: the item configuration ("CFG_ORBEL"), may be null.
    OrbelGame(OrbelBoardInterface* owner, OrbelBoardConfig* orbelConfig, const ImageLookup& hasImage);
    OrbelGame(const OrbelGame&) = delete;
    OrbelGame& operator=(const OrbelGame&) = delete;

    // An image lookup that holds every name: the headless default.
    static ImageLookup AllImages();
    // The game's lookup: the sheets the resource registry can make.
    static ImageLookup RegisteredImages();

    OrbelBoardInterface* GetOwner() const { return _owner; }
    bool HasItemImage(int type) const { return InRange(type) && _itemImages[type]; }
    bool HasBuriedImage(int type) const { return type >= 0 && type < kItemTypeSlots && _buriedImages[type]; }
    bool HasCreatureImage(int type) const { return InRange(type) && _extraImages1[type]; }
    bool HasGoldSpaceImage(int backingSet) const { return backingSet >= 1 && backingSet <= 13 && _goldSpaceImages[backingSet]; }
    int GetMouseOverLastFrame(int type) const { return InRange(type) ? _mouseOverLastFrame[type] : 3; }

private:
    static bool InRange(int type) { return type >= 1 && type < kItemTypeSlots; }

    OrbelBoardInterface* _owner;   // the screen controller that built it; not owned
    int _mouseOverLastFrame[kItemTypeSlots] = {};
    bool _itemImages[kItemTypeSlots] = {};      // "img_item%d"
    bool _explodeImages[kItemTypeSlots] = {};   // "img_item%dm"
    bool _extraImages1[kItemTypeSlots] = {};    // "img_item%dm1"
    bool _extraImages2[kItemTypeSlots] = {};    // "img_item%dm2"
    bool _fallImages[kItemTypeSlots] = {};      // "img_item%dfall"
    bool _fallImages1[kItemTypeSlots] = {};     // "img_item%dfall1"
    bool _buriedImages[kItemTypeSlots] = {};    // "img_buried%d"; entry 0 the deepest burial
    bool _silverSpaceImage = false;
    bool _silverSpaceImage2 = false;
    bool _goldSpaceImages[14] = {};             // entry 0 empty
    bool _goldSpaceImage2 = false;
    bool _exclusiveSpaceImage = false;
    bool _markerMoveImage = false;
    bool _markerSelectImage = false;
};

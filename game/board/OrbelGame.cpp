/*
 * Turns item types and space kinds into resource names, and those names into images on demand.
 * Both constructors read the hover lengths and then run Build, which names the entries and stores
 * the lookup's answers in the has-flags that the rules query. Images come later: a getter passes
 * its entry to Made, which asks the resources at most once. The destructor and GetMadeImages both
 * walk AllEntries, so ownership depends on that list being complete.
 */
#include "board/OrbelGame.h"

#include "board/OrbelBoardConfig.h"
#include "board/OrbelBoardConfigFile.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"
#include "stage/Image.h"

OrbelGame::OrbelGame(OrbelBoardInterface* owner) : _owner(owner), _makesImages(true)
{
    SetName(u"OrbelGame");
    OrbelBoardConfigFile orbel(Resources::GetCfg(u"CFG_ORBEL"));
    // The wrapper is a local, so ReadHoverLengths may use the pointer only during the call;
    // without the config it gets null and every type keeps length 3.
    ReadHoverLengths(Resources::GetCfg(u"CFG_ORBEL") ? &orbel : nullptr);
    // A name the registry can make (a file it knows, or a sheet it holds).
    Build([](const wstring16& name) {
        return Resources::IsCreated(RESOURCE_IMAGES, name) || Resources::CanRemakeImageResource(name);
    });
}

// _makesImages keeps its default of false here, so Made returns null for every entry while the
// has-flags still follow the lookup.
OrbelGame::OrbelGame(OrbelBoardInterface* owner, OrbelBoardConfig* orbelConfig, const ImageLookup& hasImage)
    : _owner(owner)
{
    SetName(u"OrbelGame");
    ReadHoverLengths(orbelConfig);
    Build(hasImage);
}

OrbelGame::~OrbelGame()
{
    // Pointers handed out by the getters are invalid after this.
    for (Entry* entry : AllEntries()) {
        delete entry->image;
        entry->image = nullptr;
    }
}

std::vector<OrbelGame::Entry*> OrbelGame::AllEntries() const
{
    // An entry left out of this list would leak its image and be missed by GetMadeImages. The
    // entries are mutable members, which lets a const method hand out writable pointers.
    std::vector<Entry*> all;
    for (Entry* set : {_itemImages, _explodeImages, _extraImages1, _extraImages2, _fallImages, _fallImages1,
                       _buriedImages})
        for (int t = 0; t < kItemTypeSlots; ++t) all.push_back(&set[t]);
    for (Entry& entry : _goldSpaceImages) all.push_back(&entry);
    for (Entry& entry : _tunnelImages) all.push_back(&entry);
    for (Entry* entry : {&_silverSpaceImage, &_silverSpaceImage2, &_goldSpaceImage2, &_exclusiveSpaceImage,
                         &_markerMoveImage, &_markerSelectImage})
        all.push_back(entry);
    return all;
}

Image* OrbelGame::Made(Entry& entry) const
{
    if (!entry.tried && _makesImages && !entry.name.empty()) {
        // Set before the request, so a name that yields null is not asked for again.
        entry.tried = true;
        entry.image = Resources::NewImage(entry.name);
    }
    return entry.image;
}

bool OrbelGame::MakeNextItemImage(int type)
{
    if (!InRange(type) || !_makesImages) return false;
    // A type that is no creature puts null in the third place, so it gets at most two true answers
    // before false.
    for (Entry* entry : {&_itemImages[type], &_explodeImages[type], IsCreatureType(type) ? &_extraImages1[type] : nullptr})
        if (entry && !entry->tried && !entry->name.empty()) {
            Made(*entry);
            // True means one attempt was spent, even if it gave no image.
            return true;
        }
    return false;
}

std::vector<Image*> OrbelGame::GetMadeImages() const
{
    std::vector<Image*> made;
    for (Entry* entry : AllEntries())
        if (entry->image) made.push_back(entry->image);
    return made;
}

void OrbelGame::ReadHoverLengths(OrbelBoardConfig* orbelConfig)
{
    for (int t = 1; t < kItemTypeSlots; ++t) {
        _mouseOverLastFrame[t] = 3;
        if (!orbelConfig) continue;
        wstring16 key = TextFormat::Format(u"item%dmouseoverlastframe", t);
        _mouseOverLastFrame[t] = static_cast<int>(
            OrbelBoardConfig::ToNumber(orbelConfig->Value(u"spacesitems", key, OrbelBoardConfig::FormatNumber(3.0))));
    }
}

void OrbelGame::Build(const ImageLookup& has)
{
    // One name, one entry: its presence from the lookup.
    auto name = [&](const wstring16& text, Entry& entry) {
        // The name is kept even when the lookup denies it, so Made may still try it.
        entry.name = text;
        return has && has(text);
    };
    for (int t = 1; t < kItemTypeSlots; ++t) {
        _hasItem[t] = name(TextFormat::Format(u"img_item%d", t), _itemImages[t]);
        name(TextFormat::Format(u"img_item%dm", t), _explodeImages[t]);
        _hasExtra1[t] = name(TextFormat::Format(u"img_item%dm1", t), _extraImages1[t]);
        name(TextFormat::Format(u"img_item%dm2", t), _extraImages2[t]);
        name(TextFormat::Format(u"img_item%dfall", t), _fallImages[t]);
        name(TextFormat::Format(u"img_item%dfall1", t), _fallImages1[t]);
        _hasBuried[t] = name(TextFormat::Format(u"img_buried%d", t), _buriedImages[t]);
    }
    // Only the buried set uses slot 0, which the loop above skips.
    _hasBuried[0] = name(u"img_buried0", _buriedImages[0]);
    name(u"img_silverspace", _silverSpaceImage);
    for (int i = 1; i < kGoldSpaceImages; ++i)
        _hasGold[i] = name(TextFormat::Format(u"img_goldspace_%d", i), _goldSpaceImages[i]);
    name(u"img_silverspace2", _silverSpaceImage2);
    name(u"img_goldspace2", _goldSpaceImage2);
    name(u"img_goldspace3", _exclusiveSpaceImage);
    name(u"img_markermove", _markerMoveImage);
    name(u"img_markerselect", _markerSelectImage);
}

OrbelGame::ImageLookup OrbelGame::AllImages()
{
    return [](const wstring16&) { return true; };
}

OrbelGame::ImageLookup OrbelGame::RegisteredImages()
{
    return [](const wstring16& name) { return Resources::GetImageResource(name) != nullptr; };
}

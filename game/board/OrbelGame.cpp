#include "board/OrbelGame.h"

#include "board/OrbelBoardConfig.h"
#include "board/OrbelBoardConfigFile.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"
#include "stage/Image.h"

OrbelGame::OrbelGame(OrbelBoardInterface* owner) : _owner(owner)
{
    SetName(u"OrbelGame");
    OrbelBoardConfigFile orbel(Resources::GetCfg(u"CFG_ORBEL"));
    ReadHoverLengths(Resources::GetCfg(u"CFG_ORBEL") ? &orbel : nullptr);
    Build([](const wstring16& name) { return Resources::NewImage(name); }, ImageLookup());
}

OrbelGame::OrbelGame(OrbelBoardInterface* owner, OrbelBoardConfig* orbelConfig, const ImageLookup& hasImage)
    : _owner(owner)
{
    SetName(u"OrbelGame");
    ReadHoverLengths(orbelConfig);
    Build([](const wstring16&) { return nullptr; }, hasImage);
}

OrbelGame::~OrbelGame()
{
    for (Image** set : {_itemImages, _explodeImages, _extraImages1, _extraImages2, _fallImages, _fallImages1,
                        _buriedImages})
        for (int t = 0; t < kItemTypeSlots; ++t) {
            delete set[t];
            set[t] = nullptr;
        }
    for (Image*& image : _goldSpaceImages) {
        delete image;
        image = nullptr;
    }
    for (Image*& image : _tunnelImages) {
        delete image;
        image = nullptr;
    }
    for (Image** image : {&_silverSpaceImage, &_silverSpaceImage2, &_goldSpaceImage2, &_exclusiveSpaceImage,
                          &_markerMoveImage, &_markerSelectImage}) {
        delete *image;
        *image = nullptr;
    }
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

void OrbelGame::Build(const std::function<Image*(const wstring16&)>& make, const ImageLookup& has)
{
    // One name, one entry: the image when make gives one, and its presence
    // from the lookup, or from the image when there is no lookup.
    auto load = [&](const wstring16& name, Image*& image) {
        image = make(name);
        return has ? has(name) : image != nullptr;
    };
    for (int t = 1; t < kItemTypeSlots; ++t) {
        _hasItem[t] = load(TextFormat::Format(u"img_item%d", t), _itemImages[t]);
        load(TextFormat::Format(u"img_item%dm", t), _explodeImages[t]);
        _hasExtra1[t] = load(TextFormat::Format(u"img_item%dm1", t), _extraImages1[t]);
        load(TextFormat::Format(u"img_item%dm2", t), _extraImages2[t]);
        load(TextFormat::Format(u"img_item%dfall", t), _fallImages[t]);
        load(TextFormat::Format(u"img_item%dfall1", t), _fallImages1[t]);
        _hasBuried[t] = load(TextFormat::Format(u"img_buried%d", t), _buriedImages[t]);
    }
    _hasBuried[0] = load(u"img_buried0", _buriedImages[0]);
    load(u"img_silverspace", _silverSpaceImage);
    for (int i = 1; i < kGoldSpaceImages; ++i) _hasGold[i] = load(TextFormat::Format(u"img_goldspace_%d", i), _goldSpaceImages[i]);
    load(u"img_silverspace2", _silverSpaceImage2);
    load(u"img_goldspace2", _goldSpaceImage2);
    load(u"img_goldspace3", _exclusiveSpaceImage);
    load(u"img_markermove", _markerMoveImage);
    load(u"img_markerselect", _markerSelectImage);
}

OrbelGame::ImageLookup OrbelGame::AllImages()
{
    return [](const wstring16&) { return true; };
}

OrbelGame::ImageLookup OrbelGame::RegisteredImages()
{
    return [](const wstring16& name) { return Resources::GetImageResource(name) != nullptr; };
}

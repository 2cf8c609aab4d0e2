#include "board/OrbelGame.h"

#include "board/OrbelBoardConfig.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"

OrbelGame::OrbelGame(OrbelBoardInterface* owner, OrbelBoardConfig* orbelConfig, const ImageLookup& hasImage)
    : _owner(owner)
{
    SetName(u"OrbelGame");
    for (int t = 1; t < kItemTypeSlots; ++t) {
        _mouseOverLastFrame[t] = 3;
        if (orbelConfig) {
            wstring16 key = TextFormat::Format(u"item%dmouseoverlastframe", t);
            _mouseOverLastFrame[t] = static_cast<int>(
                OrbelBoardConfig::ToNumber(orbelConfig->Value(u"spacesitems", key, OrbelBoardConfig::FormatNumber(3.0))));
        }
        _itemImages[t] = hasImage(TextFormat::Format(u"img_item%d", t));
        _explodeImages[t] = hasImage(TextFormat::Format(u"img_item%dm", t));
        _extraImages1[t] = hasImage(TextFormat::Format(u"img_item%dm1", t));
        _extraImages2[t] = hasImage(TextFormat::Format(u"img_item%dm2", t));
        _fallImages[t] = hasImage(TextFormat::Format(u"img_item%dfall", t));
        _fallImages1[t] = hasImage(TextFormat::Format(u"img_item%dfall1", t));
        _buriedImages[t] = hasImage(TextFormat::Format(u"img_buried%d", t));
    }
    _buriedImages[0] = hasImage(u"img_buried0");
    _silverSpaceImage = hasImage(u"img_silverspace");
    for (int i = 1; i <= 13; ++i) _goldSpaceImages[i] = hasImage(TextFormat::Format(u"img_goldspace_%d", i));
    _silverSpaceImage2 = hasImage(u"img_silverspace2");
    _goldSpaceImage2 = hasImage(u"img_goldspace2");
    _exclusiveSpaceImage = hasImage(u"img_goldspace3");
    _markerMoveImage = hasImage(u"img_markermove");
    _markerSelectImage = hasImage(u"img_markerselect");
}

OrbelGame::ImageLookup OrbelGame::AllImages()
{
    return [](const wstring16&) { return true; };
}

OrbelGame::ImageLookup OrbelGame::RegisteredImages()
{
    return [](const wstring16& name) { return Resources::GetImageResource(name) != nullptr; };
}

#include "hints/PopupHintPictures.h"

#include "core/DataTreePath.h"
#include "core/Debug.h"
#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace {

std::map<wstring16, std::weak_ptr<PopupHintPictures>>& Alive()
{
    static std::map<wstring16, std::weak_ptr<PopupHintPictures>> alive;
    return alive;
}

}  // namespace

std::shared_ptr<PopupHintPictures> PopupHintPictures::For(const wstring16& configName)
{
    std::weak_ptr<PopupHintPictures>& slot = Alive()[configName];
    std::shared_ptr<PopupHintPictures> pictures = slot.lock();
    if (!pictures) {
        pictures = std::make_shared<PopupHintPictures>(configName);
        slot = pictures;
    }
    return pictures;
}

PopupHintPictures::PopupHintPictures(const wstring16& configName) : _configName(configName) {}

PopupHintPictures::~PopupHintPictures()
{
    auto found = Alive().find(_configName);
    if (found != Alive().end() && found->second.expired())
        Alive().erase(found);
}

Image* PopupHintPictures::Get(const wstring16& path, int frames)
{
    const auto key = std::make_pair(path, frames);
    auto found = _images.find(key);
    if (found == _images.end())
        found = _images.emplace(key, std::unique_ptr<Image>(Load(path, frames))).first;
    return found->second.get();
}

Image* PopupHintPictures::Load(const wstring16& path, int frames) const
{
    Debug log(u"PopupHintPictures");
    if (!DataTreePath::IsInside(path)) {
        log.DebugVar2(-1, u"Hint image \"%ls\" of %ls is not a file of the data tree", path.c_str(),
                      _configName.c_str());
        return nullptr;
    }
    // The balloons and the button have soft edges: the file's own alpha is
    // kept (a sheet in the screen's format would keep only a colour key).
    auto* sheet = new ImageResource(path, frames, 1, Canvas::FileFormat(), true, false);
    if (!sheet->IsValid()) {
        log.DebugVar2(-1, u"Hint image \"%ls\" of %ls did not load", path.c_str(), _configName.c_str());
        delete sheet;
        return nullptr;
    }
    // The image is the sheet's only user and deletes it with itself; it
    // draws the sheet's own pixels rather than a copy of its one frame.
    auto* image = new Image(sheet, 0, 0, true, false);
    image->ShareSheetPixels();
    return image;
}

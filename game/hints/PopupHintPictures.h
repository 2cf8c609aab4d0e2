// PopupHintPictures holds the balloon and button pictures of one hints
// configuration, each loaded once: every hints manager made on the same
// configuration while another is alive shares its set (the game screen's
// and the board's managers show the same balloons), and the set goes with
// the last manager holding it. The pictures keep the file's own alpha.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "core/Text.h"

class Image;

class PopupHintPictures {
public:
    // The set of the configuration: the one alive, or a new empty one.
    static std::shared_ptr<PopupHintPictures> For(const wstring16& configName);

    explicit PopupHintPictures(const wstring16& configName);
    ~PopupHintPictures();
    PopupHintPictures(const PopupHintPictures&) = delete;
    PopupHintPictures& operator=(const PopupHintPictures&) = delete;

    // The picture at the path split into frames, loaded at its first call;
    // null (logged once) when it is outside the data tree or does not load.
    Image* Get(const wstring16& path, int frames);
    // How many pictures were asked for by path and frames; tests read it.
    size_t Count() const { return _images.size(); }

private:
    Image* Load(const wstring16& path, int frames) const;

    wstring16 _configName;
    // Null where the file did not load, so it is not tried again.
    std::map<std::pair<wstring16, int>, std::unique_ptr<Image>> _images;
};

// SizedFonts opens the faces of given fonts again at other point sizes, so
// a text shown smaller or larger than it was laid out can be rendered at
// the size it is shown instead of being scaled as a picture. Each face and
// size is opened once and kept until it is closed: a zoom passes through a
// size a frame, and the sizes no text shows any more are closed by the
// owner (CloseAllBut), so a face at every size a zoom passed through does
// not stay in memory.
//
// Ownership: the fonts it opened are its own and close with it; the base
// fonts are not owned.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "core/Text.h"

class Font;

class SizedFonts {
public:
    SizedFonts();
    ~SizedFonts();
    SizedFonts(const SizedFonts&) = delete;
    SizedFonts& operator=(const SizedFonts&) = delete;

    // The base font's face at size (the base itself at its own size); the
    // base font when its face cannot be opened again, so a text still shows.
    Font* Get(Font* base, int size);
    size_t OpenCount() const { return _fonts.size(); }
    // Closes every font it opened; what was got from it must not be used
    // again. The next Get opens its size again.
    void Clear();
    // Closes every font it opened but those held (fonts got from it that a
    // text still shows); answers how many it closed. The next Get of a
    // closed size opens it again.
    size_t CloseAllBut(const std::vector<const Font*>& held);

private:
    std::map<std::tuple<wstring16, int, int>, std::unique_ptr<Font>> _fonts;
};

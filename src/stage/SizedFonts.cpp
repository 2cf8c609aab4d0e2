/*
 * Keeps a cache of fonts keyed by file, point size and opened style, filled on demand by Get. Base
 * fonts that share all three share one entry.
 */
#include "stage/SizedFonts.h"

#include <algorithm>

#include "stage/Font.h"

SizedFonts::SizedFonts() = default;
SizedFonts::~SizedFonts() = default;

void SizedFonts::Clear()
{
    _fonts.clear();
}

size_t SizedFonts::CloseAllBut(const std::vector<const Font*>& held)
{
    size_t closed = 0;
    for (auto it = _fonts.begin(); it != _fonts.end();) {
        if (std::find(held.begin(), held.end(), it->second.get()) == held.end()) {
            // erase answers the next entry, so the iterator is advanced only in the other branch.
            it = _fonts.erase(it);
            ++closed;
        } else {
            ++it;
        }
    }
    return closed;
}

Font* SizedFonts::Get(Font* base, int size)
{
    if (!base || size <= 0 || size == base->GetSize() || base->GetFile().empty())
        return base;
    const auto key = std::make_tuple(base->GetFile(), size, base->GetOpenedStyle());
    auto found = _fonts.find(key);
    if (found == _fonts.end()) {
        auto font = std::make_unique<Font>(base->GetFile(), size, base->GetOpenedStyle());
        found = _fonts.emplace(key, std::move(font)).first;
    }
    // A font that failed to open keeps its entry, so the file is not tried again until that entry
    // is closed.
    return found->second->GetRawFont() ? found->second.get() : base;
}

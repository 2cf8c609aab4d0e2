// The files that configurations name for the game to read (pictures, voices
// and movies of the stories) must lie inside the game's data tree, which is
// the game folder with the per-user copies over it. A relative path of plain
// names passes; an absolute path, a drive or home prefix, or a ".." step is
// refused, so that no data file can make the game open anything outside it.
#pragma once

#include "core/Text.h"

class DataTreePath {
public:
    static bool IsInside(const wstring16& path);
    // An inside path whose file, or its scrambled companion (the path with
    // "e" appended), can be read from the per-user copy or the game folder.
    static bool Exists(const wstring16& path);
};

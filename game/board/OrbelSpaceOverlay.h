// What the three overlays of a space share: a monkey trap, a goal lock or
// a padlock is an image member over its space that knows the space, keys
// its picture's background and deletes itself when it leaves its cast. A
// press reaches it only on a board in play, never on a preview, so that a
// preview's presses fall through to what lies below.
// The overlay belongs to its cast; the space keeps a plain pointer and
// removes it with Cast::SafeDelete.
#pragma once

#include "stage/CastMemberImage.h"

class OrbelSpace;

class OrbelSpaceOverlay : public CastMemberImage {
public:
    OrbelSpaceOverlay(int x, int y, OrbelSpace* space, Cast* cast, const wstring16& image, int priority,
                      const char16* name);

    OrbelSpace* GetSpace() const { return _space; }

    // --- CastMember ---
    bool MouseDown(int x, int y, int button) override;
    // Overlays never take the pointer's moves: the hover belongs to the
    // items and the spaces below.
    bool MouseMove(int /*x*/, int /*y*/, bool /*inside*/) override { return false; }

protected:
    OrbelSpace* _space;   // not owned
};

// The top image of a catcher column: a plain image member that knows its
// space and takes pointer input only on a board in play. Owned by its cast;
// the space removes it with Cast::SafeDelete.
#pragma once

#include "stage/CastMemberImage.h"

class OrbelSpace;

class OrbelCatcher : public CastMemberImage {
public:
    static constexpr int kClassMemberType = 105;

    OrbelCatcher(Cast* cast, const wstring16& image, int x, int y, int priority, OrbelSpace* space);

    OrbelSpace* GetSpace() const { return _space; }
    int GetClassMemberType() const override { return kClassMemberType; }
    bool MouseDown(int x, int y, int button) override;
    bool MouseMove(int x, int y, bool inside) override;

private:
    OrbelSpace* _space;   // not owned
};

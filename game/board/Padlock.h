// The padlock over a padlock space, which only a key opens. A click on it
// is a click on its space, and it shakes (its shake picture, a hidden image
// just behind it, cycles once). Its opening picture runs the padlock
// animation's state 35, whose cue point 35 ends the opening. The padlock
// owns nothing: it and its shake image belong to their cast, and the shake
// image leaves with the padlock.
#pragma once

#include "board/OrbelSpaceOverlay.h"

class Padlock : public OrbelSpaceOverlay {
public:
    static constexpr int kClassMemberType = 117;
    static constexpr int kStateOpening = 35;

    Padlock(int x, int y, OrbelSpace* space, Cast* cast, const wstring16& image, int priority);

    // The shake picture, made once the padlock shows.
    void CreateShake(const wstring16& image);
    CastMemberImage* GetShake() const { return _shake; }

    // --- CastMember, CastMemberImage, CueListener ---
    int GetClassMemberType() const override { return kClassMemberType; }
    void SetCast(Cast* cast) override;
    void OnMouseDown(int x, int y, int button) override;
    using CastMemberImage::Cue;
    void Cue(CastMember* member, int code, int value) override;

private:
    CastMemberImage* _shake = nullptr;   // owned by its cast
};

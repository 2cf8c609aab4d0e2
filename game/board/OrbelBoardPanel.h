// The side panel that slides in beside a board when play is about to
// begin and out again at its end: a nested screen over its backing image,
// whose own cast holds what a board places on it (score, timer, counters,
// buttons) under a front frame image. The game screen makes one panel and
// keeps it for all boards; boards reach it through their owner. A slide
// takes the share of its full time that the distance still to go asks for.
// The panel belongs to the cast it stands in; its front image and whatever
// boards placed on it belong to its own cast.
#pragma once

#include <vector>

#include "core/CueListener.h"
#include "core/Pt.h"
#include "stage/CastMemberAnimationManager.h"

class ConfigFile;
class OrbelBoard;

class OrbelBoardPanel : public CastMemberAnimationManager {
public:
    static constexpr int kClassMemberType = 116;
    static constexpr int kPriority = 99;

    // cast: the screen's cast the panel stands in. Reads "CFG_ORBELBOARDPANEL".
    OrbelBoardPanel(StageHost* framework, Cast* cast);

    // The registry names of the pictures a new panel makes, so that a
    // set-up can have them made ahead on the loader thread.
    static std::vector<wstring16> PictureNames();

    // Places the panel at its closed position and makes its front image;
    // without the configuration it does nothing.
    virtual void Init();
    virtual void OpenPanel(OrbelBoard* board);
    virtual void ClosePanel();
    virtual CastMemberImage* GetFrontImage() const { return _front; }

    // The cast boards place their members on; null without a nested screen.
    Cast* GetPanelCast() const;
    OrbelBoard* GetBoard() const { return _board; }
    Pt GetClosedPosition() const { return _closed; }
    Pt GetOpenPosition() const { return _open; }
    // Where the panel stands once its slide under way has ended: what is
    // placed beside its members while it still slides goes by that place.
    Pt GetRestingPosition() const { return _restingAt; }
    // The alpha of the reflections boards make of their members on it.
    int GetMirrorAlpha() const { return _mirrorAlpha; }
    // The time of a slide from the present position, ms.
    int OpenTime() const;
    int CloseTime() const;

    // --- CastMember, CueListener ---
    int GetClassMemberType() const override { return kClassMemberType; }
    using CastMemberImage::Cue;
    void Cue(CastMember* member, int code, int value) override;

private:
    // The share of the way from one rest to the other still to go; 0 when
    // the two rests are at one height.
    float Fraction(int from, int to) const;

    ConfigFile* _config;                // registered, not owned
    OrbelBoard* _board = nullptr;       // the board it was last opened for; not owned
    CastMemberImage* _front = nullptr;  // owned by the panel's own cast
    Pt _closed, _open;
    Pt _restingAt;                      // the end of the slide under way, else where it stands
    int _priority = kPriority;
    int _timeToClose = 1000;
    int _timeToOpen = 1000;
    int _mirrorAlpha = 0;
    bool _closing = false;              // a closing slide is under way
};

// One object of a cut scene as its configuration section describes it: what
// kind of thing it is, the animation states it enters and leaves each scene
// with, where its per-scene file is found, and the member that shows it. A
// plain record owned by its CutScene; the member belongs to its cast.
#pragma once

#include "core/Text.h"

class CastMember;

struct CutSceneObject {
    // The kinds of object, by their "Type" value.
    enum Type : int {
        kNone = -1,
        kText = 0,
        kButton = 1,
        kImage = 2,
        kNestedScreen = 3,
        kCutSceneItself = 4,
        kVoiceOver = 5,
        kFlashMovie = 6,
    };

    virtual ~CutSceneObject() = default;

    wstring16 section;           // the object's section in the configuration
    int type = kNone;
    int inState = 0;             // 0 in the file: index x 100
    int outState = 0;            // 0 in the file: index x 100 + 50
    int constant = 0;            // stays over the scenes
    int perPixel = 0;            // images: 0 turns the colour key on
    int imgPerPixelAccuracy = 1; // buttons: hit test by pixel
    int size = 700;              // text: wrap width
    int dragable = 0;            // images and nested screens: dragged, take input
    int manager = 0;             // non-zero: lives in the nested screen of that value
    int loop = 0;                // image loop: times (0 none)
    int loopSpeed = 50;          // image loop: ms a frame
    int endTime = -1;            // Flash: ms after which the scene goes out
    wstring16 path;              // per-scene file: path/base<scene>.ext
    wstring16 defaultBase;       // per-scene file when that one is missing
    wstring16 ext;
    wstring16 imgName;           // a picture or sheet built at load
    CastMember* member = nullptr;// null until created; belongs to its cast
    int index = 0;               // n of its key Obj<n>, from 1
    int extraStops = 0;          // the talking figure of the voice stop points
    wstring16 name = u"Name";    // its key in the text-set section, or itself
    bool enter = false;          // buttons: pressed by Enter
    bool esc = false;            // buttons: pressed by Esc
};

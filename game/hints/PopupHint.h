// PopupHint is one pop-up hint as the hints configuration defines it: the
// balloon pictures for its four shapes, where the balloon comes from and
// goes to, its text and how the text is set, the done button, its sound,
// priority, shadow, time-out and the rules for dismissing it, and whether it
// is shown once per player. A record starts as a copy of the definition of
// section "default". A record names its pictures by path: the hints manager
// loads them when a balloon is first to be shown, and records copied from
// one another share them.
#pragma once

#include "core/Color.h"
#include "core/Pt.h"
#include "core/Text.h"

class Font;

struct PopupHint {
    // The four balloon shapes, by where the balloon's tail sits: down-left,
    // down-right, up-left, up-right. Down shapes stand above their target,
    // up shapes below it; left shapes serve a target in the screen's left half.
    enum Balloon { kDownLeft = 0, kDownRight = 1, kUpLeft = 2, kUpRight = 3, kBalloons = 4 };
    // Which side of what it names a balloon placed clear of it tries first
    // ("placement"): the side the screen's half gives, above, or below; or
    // beside it, for balloons whose tail leaves sideways.
    enum Side { kSideNear = 0, kSideAbove = 1, kSideBelow = 2, kSideBeside = 3 };

    bool shown = false;                 // shown (or marked) since the manager was made or its flags were cleared
    bool onScreen = false;              // a balloon of this hint is up (until its closing animation has ended)
    wstring16 name = u"default";        // the section name
    int balloonIndex = 0;               // the hint's own balloon shape
    wstring16 balloons[kBalloons];      // the pictures' paths; empty: the shape has none
    wstring16 button;                   // the done button's four looks
    Pt balloonOffsets[kBalloons];       // added to an anchor point, per shape
    Pt controlsOffsets[kBalloons];      // added to the text and button places, per shape
    Pt startPos;                        // where the balloon comes into view
    Pt endPos;                          // where it slides to
    Pt buttonPos;                       // the done button inside the balloon
    wstring16 text = u"Text is empty";  // what is shown; may be replaced while the game runs
    wstring16 configuredText = u"Text is empty";
    int textWidth = 0;                  // line width for wrapping, in pixels
    Font* font = nullptr;               // the registry's
    Color textColor = Color(255, 255, 255, 255);
    int justification = 2;
    Pt textPos;                         // the first line's top left inside the balloon
    wstring16 sound = u"AU_POPUPHINT";  // played when the balloon comes into view
    int priority = 10;
    bool exitOnAnyClick = false;        // any click on or off the balloon dismisses it
    bool disposeOutside = false;        // a click outside the balloon dismisses it
    Pt shadowDistance = Pt(5, 5);
    Color shadowColor = Color(0, 0, 0, 255);
    int shadowAlpha = 64;
    bool allowDragging = false;
    int timeout = 0;                    // the balloon's dialog time-out; 0 stays until dismissed
    // Milliseconds after the balloon stands at its full size in which a
    // click does not close it ("clickguard", read in section "default"):
    // the second click of a double click on the balloon before it, whose
    // button stood at the same place, would close this one unread.
    int clickGuardMs = 400;
    bool onceOnly = false;              // shown once per player ("showfirsttime")
    bool playerMark = false;            // a once-only hint the player file records as shown
    // Placed clear of what it names: the room kept free around it
    // ("targetmargin", pixels), the side tried first ("placement"), the
    // room kept from the screen's edges ("screenmargin"), the room kept
    // round what the player reads meanwhile ("clearmargin"), and the room
    // kept round the screen's own buttons, such as Menu ("chromemargin").
    int targetMargin = 0;
    int placement = kSideNear;
    int screenMargin = 0;
    int clearMargin = 0;
    int chromeMargin = 0;
    // A paragraph's last line narrower than this many pixels takes words
    // from the line above it ("shortestlastline"; 0: never), so that no
    // balloon ends on a lone short word.
    int shortestLastLine = 0;
    // A balloon placed beside what it names has its tail leaving its side
    // near the top: the tail's columns ("tailwidth", pixels), which lie
    // over the edge of what it names while the body stands off it. The up
    // shapes carry such a balloon: an up-right one stands to the left of
    // the target (its tail at its right), an up-left one to the right.
    int tailWidth = 0;

    // The done button stands beside the text, not under it (a low balloon):
    // the balloon keeps its drawn height, as nothing stands under the text
    // to be fitted to it.
    bool ButtonBesideText() const { return buttonPos.x >= textPos.x + textWidth; }
};

// The family tree's slider at the right edge of the tree screen: a carved
// walnut rail with a groove, a brass knob with grip lines, and the up and
// down arrow buttons in their four looks (normal, pressed, pointer over,
// disabled), 24 pixels square each. The layout in the tree settings puts the
// buttons over the two ends of the rail and keeps the knob between them.
#include <string>

#include "Drawing.h"

namespace {

constexpr int kWidth = 24;
constexpr int kTrackHeight = 560;
constexpr int kKnobHeight = 40;
constexpr int kButtonSize = 24;

Tone Shade(Tone c, double f)
{
    return Mix(c, f < 1.0 ? kInk : kParchment, f < 1.0 ? 1.0 - f : f - 1.0);
}

Picture Track()
{
    Picture p(kWidth, kTrackHeight, 0x00000000);
    RoundedPlate(p, 2, 1, kWidth - 4, kTrackHeight - 2, 9, Shade(kWalnut, 1.12), Shade(kWalnut, 0.85),
                 Shade(kWalnut, 0.55), 1.6);
    // The groove the knob runs in, with a lit lower lip.
    RoundedPlate(p, 9, 26, 6, kTrackHeight - 52, 3, Shade(kWalnut, 0.5), Shade(kWalnut, 0.62),
                 Shade(kWalnut, 0.45), 1.0);
    Stroke(p, 15.5, 30, 15.5, kTrackHeight - 30, 0.45, Shade(kWalnut, 1.25));
    // Carved rings between the generations' rows.
    for (int y = 70; y < kTrackHeight - 40; y += 40) {
        Stroke(p, 4.5, y, 8, y, 0.6, Shade(kWalnut, 0.6));
        Stroke(p, 16, y, 19.5, y, 0.6, Shade(kWalnut, 0.6));
    }
    return p;
}

Picture Knob()
{
    Picture p(kWidth, kKnobHeight, 0x00000000);
    RoundedPlate(p, 1, 1, kWidth - 2, kKnobHeight - 2, 7, kSunstoneLight, kSunstoneDeep,
                 Mix(kSunstoneDeep, kInk, 0.45), 1.5);
    // A sheen on the left, grip lines across the middle.
    Stroke(p, 5, 8, 5, kKnobHeight - 9, 1.0, Mix(kSunstoneLight, kParchment, 0.6));
    for (int i = -1; i <= 1; ++i) {
        const double y = kKnobHeight / 2.0 + i * 5;
        Stroke(p, 8, y, 17, y, 0.8, Mix(kSunstoneDeep, kInk, 0.35));
        Stroke(p, 8, y + 1.3, 17, y + 1.3, 0.5, kSunstoneLight);
    }
    return p;
}

// Four looks side by side; the arrow points up or down.
Picture ArrowButton(bool up)
{
    struct Look {
        Tone top;
        Tone bottom;
        Tone arrow;
        double drop;
    };
    const Tone grey{0x8C, 0x82, 0x78};
    const Look looks[4] = {
        {Shade(kWalnut, 1.2), Shade(kWalnut, 0.8), kParchment, 0},                       // normal
        {Shade(kWalnut, 0.8), Shade(kWalnut, 0.95), kParchmentShade, 1},                 // pressed
        {Mix(kWalnut, kSunstoneDeep, 0.4), Shade(kWalnut, 0.85), kSunstoneLight, 0},     // pointer over
        {Mix(grey, kParchment, 0.2), grey, Mix(grey, kParchment, 0.55), 0},              // disabled
    };
    Picture p(4 * kButtonSize, kButtonSize, 0x00000000);
    for (int f = 0; f < 4; ++f) {
        const Look& look = looks[f];
        const double x0 = f * kButtonSize;
        RoundedPlate(p, x0 + 1, 1, kButtonSize - 2, kButtonSize - 2, 6, look.top, look.bottom,
                     Shade(kWalnut, 0.5), 1.4);
        const double cx = x0 + kButtonSize / 2.0;
        const double cy = kButtonSize / 2.0 + look.drop;
        const double tip = up ? cy - 5 : cy + 5;
        const double base = up ? cy + 4 : cy - 4;
        FillPolygon(p, {{cx - 6.5, base}, {cx + 6.5, base}, {cx, tip}}, look.arrow);
    }
    return p;
}

}  // namespace

ASSET_GENERATOR(FamilyTreeSlider)
{
    const std::string dir = gameDir + "images/familytree/";
    bool ok = WritePng(dir + "slidertrack.png", Track());
    ok = WritePng(dir + "sliderknob.png", Knob()) && ok;
    ok = WritePng(dir + "sliderbtnup.png", ArrowButton(true)) && ok;
    ok = WritePng(dir + "sliderbtndown.png", ArrowButton(false)) && ok;
    return ok;
}

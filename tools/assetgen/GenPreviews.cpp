// The board previews on a family member's card and their dialog: the soft
// sunstone glow about a preview under the pointer, the hand-drawn ticks of
// a completed board (moss green, and sunstone for expert mode), the padlock
// tag over a board that may not be played yet, the recessed window the
// chosen preview stands in inside its dialog, and the dialog's Close and
// Play buttons.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Assets.h"
#include "Drawing.h"
#include "FastHypot.h"

namespace {

constexpr Tone kMoss{94, 140, 58};
constexpr Tone kMossDeep{52, 86, 30};

// A preview at its resting scale is 112 x 96; the glow reaches 10 pixels
// beyond it on every side.
constexpr int kPreviewW = 112;
constexpr int kPreviewH = 96;
constexpr int kGlowReach = 10;

double Smooth(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The glow: brightest on the preview's outline, fading outwards and a
// little inwards, see-through in the middle.
Picture Highlight()
{
    const int w = kPreviewW + 2 * kGlowReach;
    const int h = kPreviewH + 2 * kGlowReach;
    Picture p(w, h, 0x00000000);
    const double left = kGlowReach, top = kGlowReach;
    const double right = left + kPreviewW, bottom = top + kPreviewH;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Distance outside the preview's rectangle (negative inside).
            const double dx = std::max(left - px, px - right);
            const double dy = std::max(top - py, py - bottom);
            const double outside = std::max(dx, dy) > 0 ? Hypot(std::max(dx, 0.0), std::max(dy, 0.0))
                                                        : std::max(dx, dy);
            // A soft halo that dies away towards the picture's edge, and a
            // thin bright rim just inside the preview.
            double a = 0;
            if (outside >= 0)
                a = std::exp(-outside / 4.0) * (1.0 - Smooth(kGlowReach - 3, kGlowReach, outside));
            else
                a = 1.0 - Smooth(0, 3, -outside);
            const Tone c = Mix(kSunstoneLight, kSunstone, std::clamp(std::fabs(outside) / kGlowReach, 0.0, 1.0));
            p.Set(x, y, c.r, c.g, c.b, static_cast<uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 230)));
        }
    }
    return p;
}

// A tick drawn with a pen: a short down stroke and a long up stroke that
// thins towards its end, over a darker outline.
Picture Tick(Tone ink, Tone outline)
{
    Picture p(48, 48, 0x00000000);
    const std::pair<double, double> a{9, 26}, b{19, 38}, c{41, 9};
    auto pen = [&](double grow, Tone t) {
        Stroke(p, a.first, a.second, b.first, b.second, 4.6 + grow, t);
        // The up stroke, in short pieces that narrow as the pen lifts.
        const int steps = 12;
        for (int i = 0; i < steps; ++i) {
            const double t0 = double(i) / steps, t1 = double(i + 1) / steps;
            const double half = 4.6 - 2.4 * t1 + grow;
            Stroke(p, b.first + (c.first - b.first) * t0, b.second + (c.second - b.second) * t0,
                   b.first + (c.first - b.first) * t1, b.second + (c.second - b.second) * t1, half, t);
        }
    };
    pen(1.6, outline);
    pen(0.0, ink);
    // A glint along the long stroke.
    Stroke(p, 22, 32, 36, 15, 0.9, Mix(ink, kParchment, 0.55));
    return p;
}

// A padlock hanging on a parchment tag.
Picture Lock()
{
    Picture p(64, 64, 0x00000000);
    RoundedPlate(p, 6, 10, 52, 48, 8, kParchment, kParchmentShade, kWalnut, 2);
    // The shackle, then the body with its keyhole.
    for (int i = 0; i <= 24; ++i) {
        const double t0 = 3.14159265358979 * i / 24, t1 = 3.14159265358979 * (i + 1) / 24;
        Stroke(p, 32 - 9 * std::cos(t0), 30 - 11 * std::sin(t0), 32 - 9 * std::cos(t1), 30 - 11 * std::sin(t1), 2.6,
               kSilverDeep);
    }
    Stroke(p, 23, 30, 23, 33, 2.6, kSilverDeep);
    Stroke(p, 41, 30, 41, 33, 2.6, kSilverDeep);
    RoundedPlate(p, 18, 31, 28, 21, 4, kSunstoneLight, kSunstoneDeep, kInk, 1.5);
    p.FillCircle(32, 39, 3, kInk.r, kInk.g, kInk.b);
    FillPolygon(p, {{30.5, 40}, {33.5, 40}, {34.5, 47}, {29.5, 47}}, kInk);
    return p;
}

// The recess of the dialog: a walnut rim about a darker inset the board's
// own picture covers, with a soft shade along its top and left. The inset
// is the board at the dialog's scale, 5/8 of its 560 x 480.
Picture Window()
{
    constexpr int kRim = 6;
    const int w = 350 + 2 * kRim, h = 300 + 2 * kRim;
    Picture p(w, h, 0x00000000);
    // Square corners: the preview's drop shadow falls past them onto the
    // parchment, and a rounded corner would show there as a pale notch.
    RoundedPlate(p, 0, 0, w, h, 0.5, Mix(kWalnut, kParchmentShade, 0.2), Mix(kWalnut, kInk, 0.3), kInk, 1.5);
    for (int y = kRim; y < h - kRim; ++y) {
        for (int x = kRim; x < w - kRim; ++x) {
            const double shade = std::min(1.0, std::min(x - kRim, y - kRim) / 10.0);
            const Tone c = Mix(Mix(kInk, kWalnut, 0.4), Mix(kWalnut, kParchmentShade, 0.35), shade);
            p.Set(x, y, c.r, c.g, c.b, 255);
        }
    }
    return p;
}

}  // namespace

ASSET_GENERATOR(BoardPreviews)
{
    const std::string board = gameDir + "images/board/";
    const std::string dialogs = gameDir + "images/dialogs/";
    const ButtonStyle play{kSunstoneLight, kSunstone, kSunstoneDeep, kInk, 20};
    return WritePng(board + "preview_highlight.png", Highlight()) &&
           WritePng(board + "previewboard_checkmark_green.png", Tick(kMoss, kMossDeep)) &&
           WritePng(board + "previewboard_checkmark_gold.png", Tick(kSunstone, kSunstoneDeep)) &&
           WritePng(board + "previewboard_lock.png", Lock()) &&
           WritePng(dialogs + "previewdialog_window.png", Window()) &&
           ButtonSheet(dialogs + "btn_preview_close.png", 120, 44, "Close", kParchmentButton) &&
           ButtonSheet(dialogs + "btn_preview_play.png", 120, 44, "Play", play);
}

// The splash pages, the loading compass and the three cursors: the studio
// mark (a lighthouse with a quill over "TOLV"), the title page with the
// game's name in drawn lettering, and the short sting of the first page.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Assets.h"
#include "Drawing.h"
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The studio's lighthouse: a striped tower on a rock, its lamp throwing two
// beams, with a quill laid across the foot.
void Lighthouse(Picture& p, double cx, double base)
{
    // Beams first, under the tower: light that widens away from the lamp,
    // soft along its edges and fading into the night.
    const double lampX = cx, lampY = base - 263;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const double dx = std::fabs(x + 0.5 - lampX), dy = y + 0.5 - lampY;
            if (dx < 30) continue;
            const double d = Hypot(dx, dy);
            const double slope = std::atan2(-dy, dx);
            const double spread = 0.2;
            const double edge = std::clamp((spread - std::fabs(slope - 0.02)) / 0.06, 0.0, 1.0);
            const double fade = std::clamp(1.0 - d / 420, 0.0, 1.0);
            const double a = 0.42 * edge * fade * fade * std::clamp((dx - 30) / 30, 0.0, 1.0);
            if (a > 0) p.Blend(x, y, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b, a);
        }
    }
    FillPolygon(p, {{cx - 150, base + 20}, {cx + 160, base + 20}, {cx + 110, base - 18}, {cx - 100, base - 24}},
                kWalnut);
    const double top = base - 240;
    for (int band = 0; band < 6; ++band) {
        const double y0 = top + band * 40;
        const double y1 = y0 + 40;
        auto halfWidth = [&](double y) { return 30 + (y - top) / 240 * 24; };
        FillPolygon(p, {{cx - halfWidth(y0), y0}, {cx + halfWidth(y0), y0}, {cx + halfWidth(y1), y1},
                        {cx - halfWidth(y1), y1}},
                    band % 2 == 0 ? kParchment : kBrick);
    }
    p.FillRect(int(cx - 40), int(top - 6), 80, 8, kInk.r, kInk.g, kInk.b);
    p.FillRect(int(cx - 26), int(top - 40), 52, 34, kSunstone.r, kSunstone.g, kSunstone.b);
    p.FillCircle(cx, top - 23, 12, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b);
    FillPolygon(p, {{cx - 34, top - 40}, {cx + 34, top - 40}, {cx, top - 70}}, kInk);
    // The quill: a long feather vane with its shaft and a dark nib.
    const double qx0 = cx - 170, qy0 = base + 4, qx1 = cx + 190, qy1 = base - 70;
    FillPolygon(p, {{qx1, qy1}, {qx1 - 200, qy1 + 20}, {qx0 + 60, qy0 - 4}, {qx1 - 150, qy1 + 50}},
                kParchmentShade);
    Stroke(p, qx0, qy0, qx1, qy1, 2.0, kWalnut);
    Stroke(p, qx0 - 26, qy0 + 6, qx0, qy0, 3.0, kInk);
}

// The sheet with every frame mirrored left to right in its own cell: the
// cursor pictures used near the right screen edge, pointing left.
Picture MirrorFrames(const Picture& sheet, int frameW)
{
    Picture out(sheet.width, sheet.height, 0x00000000);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            const int from = x - x % frameW + frameW - 1 - x % frameW;
            const uint8_t* px = &sheet.rgba[size_t((y * sheet.width + from) * 4)];
            out.Set(x, y, px[0], px[1], px[2], px[3]);
        }
    return out;
}

}  // namespace

ASSET_GENERATOR(SplashStudioPage)
{
    Picture page(800, 600);
    Backdrop(page, Mix(kDusk, kInk, 0.4), kDusk);
    for (int i = 0; i < 40; ++i) {
        const double x = (i * 197) % 800;
        const double y = (i * 89) % 300;
        page.FillCircle(x, y, 1.2 + (i % 3) * 0.5, kSilver.r, kSilver.g, kSilver.b);
    }
    // The sea under the rock.
    for (int y = 470; y < 600; ++y) {
        const Tone sea = Mix(kTeal, kDusk, (y - 470) / 130.0);
        for (int x = 0; x < 800; ++x) {
            page.Blend(x, y, sea.r, sea.g, sea.b, 0.85);
        }
    }
    Lighthouse(page, 400, 470);
    const LettersLook mark{"DejaVuSerif-Bold.ttf", kParchment, kParchmentShade, {255, 252, 240}, kInk, 4};
    return Letters(page, "TOLV", 80, 400, 535, 400, mark) && WritePng(gameDir + "images/splash/splash1.png", page);
}

ASSET_GENERATOR(SplashTitlePage)
{
    Picture page(800, 600);
    Backdrop(page, kParchment, kParchmentShade);
    // A walnut frame with a sunstone inner line.
    for (int i = 0; i < 14; ++i) {
        const Tone edge = Mix(kWalnut, kInk, i / 14.0);
        page.FillRect(i, i, 800 - 2 * i, 1, edge.r, edge.g, edge.b);
        page.FillRect(i, 599 - i, 800 - 2 * i, 1, edge.r, edge.g, edge.b);
        page.FillRect(i, i, 1, 600 - 2 * i, edge.r, edge.g, edge.b);
        page.FillRect(799 - i, i, 1, 600 - 2 * i, edge.r, edge.g, edge.b);
    }
    page.FillRect(24, 24, 752, 2, kSunstoneDeep.r, kSunstoneDeep.g, kSunstoneDeep.b);
    page.FillRect(24, 574, 752, 2, kSunstoneDeep.r, kSunstoneDeep.g, kSunstoneDeep.b);
    // Three orbs over the name, the middle one gold.
    const Tone orbs[] = {kTeal, kSunstone, kBrick};
    for (int i = 0; i < 3; ++i) {
        const double x = 330 + i * 70;
        const double r = i == 1 ? 30 : 22;
        page.FillCircle(x + 3, 150 + 3, r, kParchmentShade.r, kParchmentShade.g, kParchmentShade.b);
        page.FillCircle(x, 150, r, orbs[i].r, orbs[i].g, orbs[i].b);
        page.FillCircle(x - r / 3, 150 - r / 3, r / 3, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b);
    }
    // The title in the big words' look: Sunstone letters ringed in Walnut;
    // the second word in Walnut under a gold rule.
    bool lettered = Letters(page, "ORBEL VANE", 100, 400, 265, 720, kBigWordsLook);
    const double dashY = 340;
    Stroke(page, 250, dashY, 550, dashY, 1.5, kSunstoneDeep);
    const LettersLook place{"DejaVuSerif-Bold.ttf", Mix(kWalnut, kSunstoneDeep, 0.3), kWalnut, kParchment, kInk, 2};
    lettered = Letters(page, "ELDERFOLD", 56, 400, 392, 500, place) && lettered;
    for (int i = 0; i < 5; ++i) {
        Sparkle(page, 200 + i * 100, 480 + (i % 2) * 14, 7, kSunstone);
    }
    return lettered && WritePng(gameDir + "images/splash/splash2.png", page);
}

// Eight frames of a compass whose needle turns a full circle.
ASSET_GENERATOR(LoadingCompass)
{
    constexpr int kFrame = 60;
    Picture sheet(kFrame * 8, kFrame, 0x00000000);
    for (int f = 0; f < 8; ++f) {
        const double cx = f * kFrame + kFrame / 2.0;
        const double cy = kFrame / 2.0;
        sheet.FillCircle(cx, cy, 27, kWalnut.r, kWalnut.g, kWalnut.b);
        sheet.FillCircle(cx, cy, 23, kParchment.r, kParchment.g, kParchment.b);
        for (int t = 0; t < 8; ++t) {
            const double a = t * kPi / 4;
            const double len = t % 2 == 0 ? 5 : 3;
            Stroke(sheet, cx + std::cos(a) * 22, cy + std::sin(a) * 22, cx + std::cos(a) * (22 - len),
                   cy + std::sin(a) * (22 - len), 0.8, kInk);
        }
        const double a = f * kPi / 4 - kPi / 2;
        const double dx = std::cos(a), dy = std::sin(a);
        FillPolygon(sheet, {{cx + dx * 18, cy + dy * 18}, {cx - dy * 4, cy + dx * 4}, {cx + dy * 4, cy - dx * 4}},
                    kBrick);
        FillPolygon(sheet, {{cx - dx * 18, cy - dy * 18}, {cx - dy * 4, cy + dx * 4}, {cx + dy * 4, cy - dx * 4}},
                    kSilverDeep);
        sheet.FillCircle(cx, cy, 2.5, kSunstone.r, kSunstone.g, kSunstone.b);
    }
    return WritePng(gameDir + "images/splash/loading.png", sheet);
}

// The arrow: a quill tip pointing up-left; its nib glints in turn.
ASSET_GENERATOR(ArrowCursor)
{
    Picture sheet(128, 32, 0x00000000);
    for (int f = 0; f < 4; ++f) {
        const double x = f * 32;
        FillPolygon(sheet, {{x + 2, 2}, {x + 22, 12}, {x + 13, 14}, {x + 12, 22}}, kInk);
        FillPolygon(sheet, {{x + 5, 5}, {x + 18, 12}, {x + 12, 13}, {x + 11, 18}}, kParchment);
        Stroke(sheet, x + 12, 14, x + 27, 29, 2.2, kWalnut);
        const Tone glint = f == 1 ? kSunstoneLight : (f == 2 ? kSunstone : kParchmentShade);
        sheet.FillCircle(x + 7, 7, 1.6, glint.r, glint.g, glint.b);
    }
    return WritePng(gameDir + "images/cursors/arrow.png", sheet) &&
           WritePng(gameDir + "images/cursors/arrowflip.png", MirrorFrames(sheet, 32));
}

// The hand: the gold wand with a sparkling tip.
ASSET_GENERATOR(HandCursor)
{
    Picture sheet(320, 40, 0x00000000);
    for (int f = 0; f < 8; ++f) {
        const double x = f * 40;
        Stroke(sheet, x + 9, 9, x + 34, 34, 3.2, kSunstoneDeep);
        Stroke(sheet, x + 9, 9, x + 34, 34, 1.8, kSunstone);
        const double r = 3 + 2.5 * (0.5 + 0.5 * std::sin(f * kPi / 4));
        Sparkle(sheet, x + 6, 6, r, kSunstoneLight);
    }
    return WritePng(gameDir + "images/cursors/hand.png", sheet) &&
           WritePng(gameDir + "images/cursors/handflip.png", MirrorFrames(sheet, 40));
}

// The wait cursor: an hourglass turning over in eight steps.
ASSET_GENERATOR(WaitCursor)
{
    Picture sheet(256, 32, 0x00000000);
    for (int f = 0; f < 8; ++f) {
        const double cx = f * 32 + 16, cy = 16;
        const double a = f * kPi / 8;
        auto at = [&](double u, double v) {
            return std::make_pair(cx + u * std::cos(a) - v * std::sin(a), cy + u * std::sin(a) + v * std::cos(a));
        };
        FillPolygon(sheet, {at(-9, -13), at(9, -13), at(1.5, 0), at(9, 13), at(-9, 13), at(-1.5, 0)}, kWalnut);
        FillPolygon(sheet, {at(-7, -11), at(7, -11), at(1, -1), at(-1, -1)}, kParchment);
        FillPolygon(sheet, {at(-1, 1), at(1, 1), at(7, 11), at(-7, 11)}, kParchment);
        const double sand = 1.0 - f / 8.0;
        FillPolygon(sheet, {at(-7 * sand, -1 - 10 * sand), at(7 * sand, -1 - 10 * sand), at(1, -1), at(-1, -1)},
                    kSunstone);
        FillPolygon(sheet, {at(-7, 11 - 10 * (1 - sand)), at(7, 11 - 10 * (1 - sand)), at(7, 11), at(-7, 11)},
                    kSunstone);
    }
    return WritePng(gameDir + "images/cursors/wait.png", sheet);
}

// The first page's sting: a rising bell arpeggio over a soft chord, three
// seconds, then silence to the end of the page so the loop does not restart
// audibly before the fade-out.
ASSET_GENERATOR(SplashSting)
{
    constexpr int kRate = 44100;
    std::vector<float> samples(static_cast<size_t>(kRate * 4), 0.0f);
    const double notes[] = {392.0, 493.9, 587.3, 784.0};
    for (int n = 0; n < 4; ++n) {
        const size_t start = static_cast<size_t>(n * 0.28 * kRate);
        for (size_t i = start; i < static_cast<size_t>(3 * kRate); ++i) {
            const double t = double(i - start) / kRate;
            const double envelope = std::min(1.0, t * 200) * std::exp(-t * 1.6);
            const double bell = std::sin(2 * kPi * notes[n] * t) + 0.3 * std::sin(2 * kPi * notes[n] * 2.76 * t);
            samples[i] += static_cast<float>(0.16 * envelope * bell);
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(3 * kRate); ++i) {
        const double t = double(i) / kRate;
        const double swell = std::sin(kPi * t / 3.0);
        samples[i] += static_cast<float>(0.06 * swell * (std::sin(2 * kPi * 196.0 * t) + std::sin(2 * kPi * 293.7 * t)));
    }
    return WriteWav(gameDir + "music/splash1.wav", samples, 1, kRate);
}

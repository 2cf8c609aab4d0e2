// The award show of a won board and the game's big announcements: the
// rotating Sunstone shine behind an awarded piece, small fireworks bursts in
// the palette's colours, a twinkling ring of sparkles, the "found" texts
// and the three announcements, all with their own alpha.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Assets.h"
#include "Drawing.h"
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One frame of rays turning about the centre: they repeat every 30 degrees,
// so the eight frames of one 30-degree step loop without a seam.
void ShineFrame(Picture& sheet, int frame, int size)
{
    constexpr int kRays = 12;
    const double cx = frame * size + size / 2.0;
    const double cy = size / 2.0;
    const double turn = frame * (2 * kPi / kRays) / 8;
    const double outer = size / 2.0 - 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = frame * size + x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double r = Hypot(dx, dy);
            if (r > outer)
                continue;
            double a = std::atan2(dy, dx) - turn;
            // The angle's distance to the nearest ray's middle, as a share
            // of half the ray spacing.
            const double step = 2 * kPi / kRays;
            a = std::fmod(std::fmod(a, step) + step, step);
            const double off = std::fabs(a - step / 2) / (step / 2);
            const double ray = std::clamp((off - 0.45) / 0.55, 0.0, 1.0);
            const double fall = std::pow(1.0 - r / outer, 1.4);
            const double glow = std::exp(-r / (outer * 0.22));
            const double coverage = std::clamp(ray * fall * 0.85 + glow * 0.6, 0.0, 1.0);
            const Tone c = Mix(kSunstoneLight, kSunstone, std::clamp(r / outer, 0.0, 1.0));
            sheet.Blend(frame * size + x, y, c.r, c.g, c.b, coverage);
        }
    }
}

// A burst expanding and fading: sparks on two rings with short trails,
// each head with a soft glow; late in the burst the heads twinkle. The
// palette's lighter colours, so the sparks read on a dark board.
void BurstFrame(Picture& sheet, int frame, int frames, int size)
{
    const Tone foam{191, 230, 224};
    const Tone colours[] = {kSunstoneLight, foam, Mix(kBrick, kSunstoneLight, 0.35), kSilver,
                            Mix(Tone{94, 140, 58}, kSunstoneLight, 0.35)};
    const double t = double(frame + 1) / frames;
    const double cx = frame * size + size / 2.0;
    const double cy = size / 2.0;
    const double reach = size / 2.0 - 8;
    const double spread = 1.0 - std::pow(1.0 - t, 2.2);
    const double fade = t < 0.55 ? 1.0 : std::clamp(1.0 - (t - 0.55) / 0.45, 0.0, 1.0);
    for (int ring = 0; ring < 2; ++ring) {
        const int sparks = ring == 0 ? 14 : 9;
        const double r = reach * spread * (ring == 0 ? 1.0 : 0.6);
        for (int i = 0; i < sparks; ++i) {
            const double a = 2 * kPi * i / sparks + ring * 0.3;
            const double x = cx + std::cos(a) * r;
            const double y = cy + std::sin(a) * r + 6 * t * t;
            const Tone c = colours[(i + ring * 2) % 5];
            const double trail = 10 * (1.0 - t) + 3;
            const Tone tail = Mix(c, kSunstoneDeep, 0.4);
            // The glow about the head.
            const double glow = 7 * (ring == 0 ? 1.0 : 0.8);
            for (int j = int(y - glow - 1); j <= int(y + glow + 1); ++j)
                for (int i2 = int(x - glow - 1); i2 <= int(x + glow + 1); ++i2) {
                    const double d = Hypot(i2 + 0.5 - x, j + 0.5 - y);
                    if (i2 >= frame * size && i2 < (frame + 1) * size && d < glow)
                        sheet.Blend(i2, j, c.r, c.g, c.b, 0.3 * fade * std::pow(1 - d / glow, 2));
                }
            if (t > 0.5 && (i + frame) % 3 == 0) Sparkle(sheet, x, y, 5.5 * fade, c);
            for (int k = 0; k < 6; ++k) {
                const double f = k / 6.0;
                const double px = x - std::cos(a) * trail * f;
                const double py = y - std::sin(a) * trail * f;
                const double rad = (3.2 - 2.2 * f) * (ring == 0 ? 1.0 : 0.8);
                for (int j = int(py - rad - 1); j <= int(py + rad + 1); ++j) {
                    for (int i2 = int(px - rad - 1); i2 <= int(px + rad + 1); ++i2) {
                        const double d = Hypot(i2 + 0.5 - px, j + 0.5 - py);
                        const double cover = std::clamp(rad + 0.5 - d, 0.0, 1.0) * fade * (1.0 - 0.7 * f);
                        if (i2 >= frame * size && i2 < (frame + 1) * size)
                            sheet.Blend(i2, j, k == 0 ? c.r : tail.r, k == 0 ? c.g : tail.g, k == 0 ? c.b : tail.b,
                                        cover);
                    }
                }
            }
        }
    }
    // The flash at the start.
    if (frame < 2) {
        const double rad = frame == 0 ? 9 : 6;
        for (int j = int(cy - rad - 1); j <= int(cy + rad + 1); ++j) {
            for (int i = int(cx - rad - 1); i <= int(cx + rad + 1); ++i) {
                const double d = Hypot(i + 0.5 - cx, j + 0.5 - cy);
                sheet.Blend(i, j, kParchment.r, kParchment.g, kParchment.b, std::clamp(1.0 - d / rad, 0.0, 1.0));
            }
        }
    }
}

// A ring of four-pointed sparkles, each twinkling on its own phase.
void SparkleRingFrame(Picture& sheet, int frame, int frames, int size)
{
    constexpr int kSparkles = 16;
    const double cx = frame * size + size / 2.0;
    const double cy = size / 2.0;
    const double ring = size / 2.0 - 34;
    for (int i = 0; i < kSparkles; ++i) {
        const double phase = std::fmod(i * 0.37, 1.0);
        const double bright = 0.5 + 0.5 * std::sin(2 * kPi * (double(frame) / frames + phase));
        if (bright < 0.12)
            continue;
        const double a = 2 * kPi * i / kSparkles + 0.2 * std::sin(i * 1.7);
        const double r = ring + 12 * std::sin(i * 2.3);
        const double x = cx + std::cos(a) * r;
        const double y = cy + std::sin(a) * r;
        const double arm = (7 + 9 * bright) * (i % 3 == 0 ? 1.3 : 1.0);
        const Tone c = i % 4 == 0 ? kSilver : kSunstoneLight;
        // The arms taper from the centre; a soft halo under them.
        for (int j = int(y - arm - 2); j <= int(y + arm + 2); ++j) {
            for (int k = int(x - arm - 2); k <= int(x + arm + 2); ++k) {
                const double dx = std::fabs(k + 0.5 - x);
                const double dy = std::fabs(j + 0.5 - y);
                const double star = std::max(std::clamp(1.0 - dx / arm, 0.0, 1.0) * std::clamp(1.6 - dy, 0.0, 1.0),
                                             std::clamp(1.0 - dy / arm, 0.0, 1.0) * std::clamp(1.6 - dx, 0.0, 1.0));
                const double halo = std::exp(-Hypot(dx, dy) / (arm * 0.25)) * 0.6;
                if (k >= frame * size && k < (frame + 1) * size)
                    sheet.Blend(k, j, c.r, c.g, c.b, std::clamp((star + halo) * bright, 0.0, 1.0));
            }
        }
    }
}

bool WriteSheet(const std::string& path, int frames, int size, void (*draw)(Picture&, int, int, int))
{
    Picture sheet(frames * size, size, 0x00000000);
    for (int f = 0; f < frames; ++f)
        draw(sheet, f, frames, size);
    return WritePng(path, sheet);
}

bool Words(const std::string& path, int w, int h, const std::string& text, int size)
{
    Picture p(w, h, 0x00000000);
    return BigWords(p, text, size) && WritePng(path, p);
}

}  // namespace

ASSET_GENERATOR(AwardShow)
{
    const std::string dir = gameDir + "images/game/";
    Picture shine(8 * 240, 240, 0x00000000);
    for (int f = 0; f < 8; ++f)
        ShineFrame(shine, f, 240);
    return WritePng(dir + "shine_loop.png", shine) && WriteSheet(dir + "fireworks_small.png", 12, 160, BurstFrame) &&
           WriteSheet(dir + "sparkles_big.png", 10, 300, SparkleRingFrame) &&
           Words(dir + "piecefound.png", 400, 90, "You found a puzzle piece!", 34) &&
           Words(dir + "tabletfound.png", 400, 90, "A piece of the tablet!", 34);
}

ASSET_GENERATOR(Announcements)
{
    const std::string dir = gameDir + "images/game/";
    return Words(dir + "bigtext_expertmodeunlocked.png", 500, 110, "Expert mode unlocked!", 44) &&
           Words(dir + "bigtext_ixtovalsboardsunlocked.png", 500, 110, "The Emperor's boards are open!", 44) &&
           Words(dir + "bigtext_youwin.png", 500, 110, "You did it!", 52);
}

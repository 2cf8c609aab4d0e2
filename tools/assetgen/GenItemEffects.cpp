// The items' moving pictures, built from each item's resting picture: the
// removal (img_item<t>m: the orbel bursts into six petals; coins spin, flash
// and shrink; creatures scamper off in a dust puff), the fall out of the
// board (img_item<t>fall, img_item<t>fall1), the extra images of special
// items (img_item<t>m1, img_item27m2), and the board's small effects: the
// landing dust and the ice. Each frame is centred so that the item's cell
// sits where the item's state machine shifts the picture to. The item's own
// images are colour-keyed like the item sheets; the dust, ice and glow keep
// their alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Assets.h"
#include "ItemPictures.h"
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Tint {
    uint8_t r, g, b;
};

// Draws src (40 x 40, its centre at 20, 20) into the frame of dst that
// starts at (fx, fy) and is fw x fh, centred at (cx, cy) of the frame,
// scaled, turned by angle degrees and with its alpha multiplied. Only the
// source pixels whose direction from the centre lies in [from, to)
// (radians) are taken, so a picture can be cut into wedges.
void Stamp(Picture& dst, int fx, int fy, int fw, int fh, const Picture& src, double cx, double cy, double sx,
           double sy, double angle, double alpha, double from = -10, double to = 10)
{
    if (sx <= 0.01 || sy <= 0.01 || alpha <= 0) return;
    const double a = angle * kPi / 180, ca = std::cos(a), sa = std::sin(a);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // Into the source: undo the turn, then the scale.
            const double ux = (dx * ca + dy * sa) / sx, uy = (-dx * sa + dy * ca) / sy;
            const int px = static_cast<int>(std::floor(ux + 20)), py = static_cast<int>(std::floor(uy + 20));
            if (px < 0 || py < 0 || px >= src.width || py >= src.height) continue;
            if (from > -10) {
                double d = std::atan2(uy, ux);
                if (d < 0) d += 2 * kPi;
                if (d < from || d >= to) continue;
            }
            const uint8_t* s = &src.rgba[static_cast<size_t>((py * src.width + px) * 4)];
            dst.Blend(fx + x, fy + y, s[0], s[1], s[2], s[3] / 255.0 * alpha);
        }
}

// A soft disc with alpha, for puffs, glows and steam.
void Puff(Picture& p, double cx, double cy, double radius, Tint c, double alpha)
{
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            const double d = Hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            if (d < 1) p.Blend(x, y, c.r, c.g, c.b, alpha * (1 - d * d));
        }
}

void RingAt(Picture& p, double cx, double cy, double radius, double width, Tint c, double alpha)
{
    for (int y = static_cast<int>(cy - radius - width - 1); y <= static_cast<int>(cy + radius + width + 1); ++y)
        for (int x = static_cast<int>(cx - radius - width - 1); x <= static_cast<int>(cx + radius + width + 1); ++x) {
            const double d = std::fabs(Hypot(x + 0.5 - cx, y + 0.5 - cy) - radius);
            if (d < width) p.Blend(x, y, c.r, c.g, c.b, alpha * (1 - d / width));
        }
}

bool Save(const std::string& path, Picture sheet, bool keyed)
{
    if (keyed) FlattenToKey(sheet);
    return WritePng(path, sheet);
}

const Tint kSand = {0xD9, 0xC0, 0x8C};
const Tint kSunLight = {0xFF, 0xE0, 0x8A};
const Tint kFlame = {0xF0, 0x8A, 0x2A};

// --- the removal ------------------------------------------------------------

// Petals: the picture cut into six wedges that spin out and shrink.
void Burst(Picture& sheet, const Picture& item, int size, int frames, double reach)
{
    const double c = size / 2.0;
    Stamp(sheet, 0, 0, size, size, item, c, c, 1, 1, 0, 1);
    for (int f = 1; f < frames - 1; ++f) {
        const double t = f / double(frames - 2);
        for (int w = 0; w < 6; ++w) {
            const double from = w * kPi / 3, mid = from + kPi / 6;
            const double d = reach * t;
            const double scale = 1.0 - 0.55 * t;
            Stamp(sheet, f * size, 0, size, size, item, c + std::cos(mid) * d, c + std::sin(mid) * d, scale, scale,
                  40 * t, 1, from, from + kPi / 3);
        }
    }
}

// Coins: spin, flash at frame 7, shrink away.
void CoinSpin(Picture& sheet, const Picture& item, int size)
{
    const double c = size / 2.0;
    for (int f = 0; f < 12; ++f) {
        const int x0 = f * size;
        if (f < 7) {
            const double squeeze = std::max(0.15, std::fabs(std::cos(f * kPi / 6)));
            Stamp(sheet, x0, 0, size, size, item, c, c, squeeze * 1.4, 1.4, 0, 1);
        } else if (f == 7) {
            Stamp(sheet, x0, 0, size, size, item, c, c, 1.4, 1.4, 0, 1);
            RingAt(sheet, x0 + c, c, 30, 5, kSunLight, 0.9);
            for (int ray = 0; ray < 8; ++ray) {
                const double a = ray * kPi / 4;
                for (int k = 0; k < 10; ++k) Puff(sheet, x0 + c + std::cos(a) * (34 + k * 2), c + std::sin(a) * (34 + k * 2), 2.2, kSunLight, 0.8);
            }
        } else {
            const double s = 1.4 * (1 - (f - 7) / 5.0);
            Stamp(sheet, x0, 0, size, size, item, c, c, s, s, 0, 1);
        }
    }
}

// Creatures scamper off up and to the side in a puff of dust.
void Scamper(Picture& sheet, const Picture& item, int size, int frames)
{
    const double c = size / 2.0;
    for (int f = 0; f < frames; ++f) {
        const double t = f / double(frames - 1);
        const int x0 = f * size;
        for (int k = 0; k < 4; ++k)
            if (f > 0) Puff(sheet, x0 + c - 10 + k * 7, c + 12 - 3 * t, 3 + 6 * t, kSand, 0.85 * (1 - t));
        Stamp(sheet, x0, 0, size, size, item, c + 14 * t, c - 18 * t, 1 - 0.5 * t, 1 - 0.5 * t, 10 * t, 1 - t);
    }
}

// Rays that flare out from the item and fade.
void Flare(Picture& sheet, const Picture& item, int size, int frames, Tint rays)
{
    const double c = size / 2.0;
    for (int f = 0; f < frames; ++f) {
        const double t = f / double(frames - 1);
        const int x0 = f * size;
        for (int ray = 0; ray < 8; ++ray) {
            const double a = ray * kPi / 4 + t;
            for (int k = 0; k < 8; ++k) {
                const double r = 12 + k * (2 + 3 * t);
                Puff(sheet, x0 + c + std::cos(a) * r, c + std::sin(a) * r, 2.4, rays, 0.9 * (1 - t * 0.7));
            }
        }
        Stamp(sheet, x0, 0, size, size, item, c, c, 1 - 0.6 * t, 1 - 0.6 * t, 0, 1);
    }
}

// The warming orbel bursts in a flame ring (106 x 156 frames, the item's
// cell 33 in and 58 down).
void FlameRing(Picture& sheet, const Picture& item, int frames)
{
    const int w = 106, h = 156;
    const double cx = 53, cy = 78;
    for (int f = 0; f < frames; ++f) {
        const double t = f / double(frames - 1);
        const int x0 = f * w;
        Stamp(sheet, x0, 0, w, h, item, cx, cy, 1 - 0.8 * t, 1 - 0.8 * t, 0, 1);
        if (f > 0) {
            RingAt(sheet, x0 + cx, cy, 10 + 34 * t, 6, kFlame, 1 - t * 0.8);
            for (int k = 0; k < 5; ++k) Puff(sheet, x0 + cx - 16 + k * 8, cy - 20 - 50 * t, 5 + 5 * t, {0xFF, 0xC8, 0x60}, 0.7 * (1 - t));
        }
    }
}

// The key turns and fades (40 x 40 frames: it stays in its cell).
void KeyTurn(Picture& sheet, const Picture& item, int frames)
{
    for (int f = 0; f < frames; ++f) {
        const double t = f / double(frames - 1);
        Stamp(sheet, f * 40, 0, 40, 40, item, 20, 20, 1 - 0.6 * t, 1 - 0.6 * t, 90 * t, 1 - 0.5 * t);
    }
}

Picture Explode(int type, const Picture& item, int& size)
{
    switch (type) {
    case 1:
    case 19:
    case 20: {
        size = 120;
        Picture sheet(size * 12, size, 0x00000000);
        CoinSpin(sheet, item, size);
        return sheet;
    }
    case 7:
    case 18: {
        size = 60;
        Picture sheet(size * 8, size, 0x00000000);
        Scamper(sheet, item, size, 8);
        return sheet;
    }
    case 21: {
        size = 106;
        Picture sheet(106 * 8, 156, 0x00000000);
        FlameRing(sheet, item, 8);
        return sheet;
    }
    case 27: {
        size = 76;
        Picture sheet(size * 8, size, 0x00000000);
        Flare(sheet, item, size, 8, kSunLight);
        return sheet;
    }
    case 31: {
        size = 40;
        Picture sheet(40 * 8, 40, 0x00000000);
        KeyTurn(sheet, item, 8);
        return sheet;
    }
    default: {
        size = type == 9 ? 100 : (type == 24 ? 90 : 60);
        Picture sheet(size * 8, size, 0x00000000);
        Burst(sheet, item, size, 8, size / 2.0 - 12);
        return sheet;
    }
    }
}

// --- the fall out of the board ----------------------------------------------------

struct FallFrame {
    int w, h;          // frame size
    int itemX, itemY;  // where the item's cell stands in the frame
};

FallFrame FallSizeOf(int type)
{
    switch (type) {
    case 22: return {60, 74, 10, 17};
    case 24: return {90, 90, 25, 25};
    case 25: return {60, 60, 10, 10};
    case 28: return {140, 140, 50, 50};
    case 30: return {142, 204, 51, 82};
    case 31: return {50, 44, 6, 2};
    default: return {50, 44, 5, 2};
    }
}

// The item drops out of the bottom of the board, shrinking and fading.
Picture Fall(const Picture& item, const FallFrame& frame, bool rolling)
{
    Picture sheet(frame.w * 6, frame.h, 0x00000000);
    for (int f = 0; f < 6; ++f) {
        const double t = f / 5.0;
        const double cx = frame.itemX + 20 + (rolling ? 16 * t : 0);
        const double cy = frame.itemY + 20 + (rolling ? 0 : 6 * t);
        const double s = 1 - 0.45 * t;
        Stamp(sheet, f * frame.w, 0, frame.w, frame.h, item, cx, cy, s, s, rolling ? 120 * t : 0, 1);
    }
    return sheet;
}

// --- extra images -------------------------------------------------------------------

// A creature leaping onto its square for the curse (6 x 60 x 60).
Picture Leap(const Picture& item)
{
    Picture sheet(360, 60, 0x00000000);
    for (int f = 0; f < 6; ++f) {
        const double t = f / 5.0;
        const double hop = std::sin(t * kPi) * 12;
        Stamp(sheet, f * 60, 0, 60, 60, item, 30, 30 - hop, 1.2 - 0.2 * t, 1.2 - 0.2 * t, 0, 1);
        if (f == 5)
            for (int k = 0; k < 6; ++k) Puff(sheet, f * 60 + 14 + k * 6, 50, 4, {0x60, 0x30, 0x50}, 0.9);
    }
    return sheet;
}

// Steam rising from the warming orbel as it melts the ice (8 x 116).
Picture Steam(const Picture& item)
{
    Picture sheet(116 * 8, 116, 0x00000000);
    for (int f = 0; f < 8; ++f) {
        const double t = f / 7.0;
        const int x0 = f * 116;
        Stamp(sheet, x0, 0, 116, 116, item, 58, 58, 1 - 0.7 * t, 1 - 0.7 * t, 0, 1);
        RingAt(sheet, x0 + 58, 58, 14 + 36 * t, 7, {0xE8, 0xF4, 0xFF}, 0.8 * (1 - t));
    }
    return sheet;
}

// Frames of the item turned a quarter each (the flying hourglass), 4 x 40.
Picture Turning(const Picture& item)
{
    Picture sheet(160, 40, 0x00000000);
    for (int f = 0; f < 4; ++f) Stamp(sheet, f * 40, 0, 40, 40, item, 20, 20, 0.8, 0.8, f * 90, 1);
    return sheet;
}

// A small travelling sparkle, 4 x 20.
Picture Sparkle()
{
    Picture sheet(80, 20, 0x00000000);
    for (int f = 0; f < 4; ++f) {
        const double r = 3 + f % 2 * 2;
        for (int ray = 0; ray < 4; ++ray) {
            const double a = ray * kPi / 2 + f * kPi / 8;
            for (int k = 0; k < 6; ++k) Puff(sheet, f * 20 + 10 + std::cos(a) * k * 1.4, 10 + std::sin(a) * k * 1.4, 1.4, kSunLight, 1);
        }
        Puff(sheet, f * 20 + 10, 10, r, {255, 255, 255}, 1);
    }
    return sheet;
}

// The boulder hopping back to its square, 8 x 80.
Picture Hop(const Picture& item)
{
    Picture sheet(640, 80, 0x00000000);
    for (int f = 0; f < 8; ++f) {
        const double hop = std::fabs(std::sin(f * kPi / 4)) * 14;
        Stamp(sheet, f * 80, 0, 80, 80, item, 40, 40 - hop, 1, 1, f * 8, 1);
    }
    return sheet;
}

// The golden halo of a sunstone orbel, 8 x 90, with alpha.
Picture Halo()
{
    Picture sheet(720, 90, 0x00000000);
    for (int f = 0; f < 8; ++f) {
        const double pulse = 0.5 + 0.5 * std::sin(f * kPi / 4);
        Puff(sheet, f * 90 + 45, 45, 30 + 8 * pulse, {0xFF, 0xD0, 0x50}, 0.35 + 0.25 * pulse);
        RingAt(sheet, f * 90 + 45, 45, 26 + 6 * pulse, 3, kSunLight, 0.6);
    }
    return sheet;
}

// --- board effects ---------------------------------------------------------------------

// A small puff of sand-coloured dust growing and fading, 6 x 48 x 24.
Picture Dust()
{
    Picture sheet(288, 24, 0x00000000);
    for (int f = 0; f < 6; ++f) {
        const double t = f / 5.0;
        for (int k = 0; k < 5; ++k)
            Puff(sheet, f * 48 + 8 + k * 8 + (k - 2) * 2 * t, 16 - 3 * t, 3 + 4 * t, kSand, 0.8 * (1 - t));
    }
    return sheet;
}

// The ice over a frozen item: the block behind it (bottom) and the
// highlights in front of it (top), 6 x 64 x 60; the cell stands at 12, 10.
// Frames 1 to 5 crack it and send the shards flying.
Picture Ice(bool top)
{
    Picture sheet(384, 60, 0x00000000);
    for (int f = 0; f < 6; ++f) {
        const int x0 = f * 64;
        const double spread = f <= 2 ? 0 : (f - 2) * 6.0;
        const double fade = f <= 2 ? 1 : 1 - (f - 2) / 4.0;
        // Four quarters of the block that part as it shatters.
        for (int q = 0; q < 4; ++q) {
            const int qx = q % 2, qy = q / 2;
            const double ox = (qx ? 1 : -1) * spread, oy = (qy ? 1 : -1) * spread;
            for (int y = 0; y < 21; ++y)
                for (int x = 0; x < 21; ++x) {
                    const int px = x0 + 11 + qx * 21 + x + static_cast<int>(ox);
                    const int py = 9 + qy * 21 + y + static_cast<int>(oy);
                    const bool edge = x == 0 || y == 0 || x == 20 || y == 20;
                    if (!top) {
                        const double a = (edge ? 0.85 : 0.45) * fade;
                        sheet.Blend(px, py, 0xBF, 0xE6, 0xF5, a);
                    } else if ((x + y) % 9 == 0 && x > 2 && y > 2 && x + y < 28) {
                        sheet.Blend(px, py, 255, 255, 255, 0.8 * fade);
                    }
                }
        }
        if (top && f >= 1 && f <= 2) {
            // The cracks, before the block parts.
            for (int k = 0; k < 20; ++k) {
                sheet.Blend(x0 + 32 + k * (f == 1 ? 1 : -1) / 2, 10 + k * 2, 255, 255, 255, 0.9);
                sheet.Blend(x0 + 14 + k * 2, 30 + (k % 3) - 1, 255, 255, 255, 0.9);
            }
        }
    }
    return sheet;
}

}  // namespace

ASSET_GENERATOR(ItemEffectSheets)
{
    const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 30, 31};
    const std::string dir = gameDir + "images/items/";
    bool ok = true;
    for (int type : types) {
        const Picture item = ItemRestPicture(type);
        const std::string t = std::to_string(type);
        int size = 0;
        ok = Save(dir + "item" + t + "m.png", Explode(type, item, size), true) && ok;
        ok = Save(dir + "item" + t + "fall.png", Fall(item, FallSizeOf(type), false), true) && ok;
        if (type == 22 || type == 30) ok = Save(dir + "item" + t + "fall1.png", Fall(item, {50, 44, 5, 2}, true), true) && ok;
    }
    ok = Save(dir + "item7m1.png", Leap(ItemRestPicture(7)), true) && ok;
    ok = Save(dir + "item18m1.png", Leap(ItemRestPicture(18)), true) && ok;
    ok = Save(dir + "item21m1.png", Steam(ItemRestPicture(21)), true) && ok;
    ok = Save(dir + "item23m1.png", Turning(ItemRestPicture(23)), true) && ok;
    ok = Save(dir + "item27m1.png", Sparkle(), true) && ok;
    ok = Save(dir + "item28m1.png", Hop(ItemRestPicture(28)), true) && ok;
    ok = Save(dir + "item27m2.png", Halo(), false) && ok;
    ok = Save(gameDir + "images/board/dust.png", Dust(), false) && ok;
    ok = Save(gameDir + "images/board/icebottom.png", Ice(false), false) && ok;
    ok = Save(gameDir + "images/board/icetop.png", Ice(true), false) && ok;
    return ok;
}

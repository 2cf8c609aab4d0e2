// The space overlays and the space effects of the board: the wicker monkey
// trap with its door, the bronze goal-lock plate whose sun keyhole turns
// and its opening, the brass padlock with its shake and its opening; the
// sparkle flashes of spaces turning gold, silver or rose for the exclusive
// orbel, the curse's smoke puff and the free gold's burst. Overlays are
// colour-keyed 40 x 40 frames; the effects keep their alpha.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Assets.h"
#include "Drawing.h"
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCell = 40;

void Disc(Picture& p, double cx, double cy, double r, Tone c, double opacity = 1.0)
{
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
            p.Blend(x, y, c.r, c.g, c.b, std::clamp(r + 0.5 - Hypot(x + 0.5 - cx, y + 0.5 - cy), 0.0, 1.0) * opacity);
}

void Ring(Picture& p, double cx, double cy, double r, double half, Tone c, double opacity = 1.0)
{
    for (int y = int(cy - r - half - 1); y <= int(cy + r + half + 1); ++y)
        for (int x = int(cx - r - half - 1); x <= int(cx + r + half + 1); ++x) {
            const double d = std::fabs(Hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
            p.Blend(x, y, c.r, c.g, c.b, std::clamp(half + 0.5 - d, 0.0, 1.0) * opacity);
        }
}

std::vector<std::pair<double, double>> Star(double cx, double cy, double outer, double inner, int points, double turn)
{
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + i * kPi / points - kPi / 2;
        const double r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// --- the monkey trap: a wicker cage whose door drops shut -------------------------

// door: 0 up (open) to 1 shut; rattle: a sideways shift of the cage.
void Cage(Picture& p, int x0, double door, double rattle)
{
    const Tone wicker = Mix(kWalnut, kSunstone, 0.35);
    const Tone dark = Mix(kWalnut, kInk, 0.4);
    const double cx = x0 + 20 + rattle;
    // The dome and the floor.
    for (int k = 0; k <= 4; ++k) {
        const double x = cx - 16 + k * 8;
        const double top = 8 + std::pow(std::fabs(x - cx) / 16.0, 2) * 6;
        Stroke(p, x, top, x, 36, 1.3, k % 2 ? wicker : Mix(wicker, kParchment, 0.25));
    }
    for (int a = 0; a <= 16; ++a) {
        const double t0 = kPi + a * kPi / 16, t1 = kPi + (a + 1) * kPi / 16;
        Stroke(p, cx + 16 * std::cos(t0), 14 + 8 * std::sin(t0), cx + 16 * std::cos(t1), 14 + 8 * std::sin(t1), 1.6, dark);
    }
    Stroke(p, cx - 17, 36, cx + 17, 36, 1.8, dark);
    Stroke(p, cx - 16, 25, cx + 16, 25, 0.9, wicker);
    // The door: a wicker panel in front that slides down.
    const double doorTop = 8 - (1 - door) * 26;
    if (door > 0.02) {
        for (int k = 0; k < 4; ++k) {
            const double x = cx - 9 + k * 6;
            Stroke(p, x, std::max(2.0, doorTop), x, std::min(36.0, doorTop + 28), 1.2, Mix(wicker, kSunstoneLight, 0.3));
        }
        Stroke(p, cx - 11, std::min(36.0, doorTop + 28), cx + 11, std::min(36.0, doorTop + 28), 1.2, dark);
    }
    // The latch ring on top.
    Ring(p, cx, 4.5, 2.5, 0.8, dark);
}

bool MonkeyTrap(const std::string& gameDir)
{
    // 0 open, 1 half shut, 2 shut, 3 and 4 rattling, 5 springing open.
    Picture sheet(6 * kCell, kCell, 0x00000000);
    const double doors[] = {0.0, 0.55, 1.0, 1.0, 1.0, 0.3};
    const double rattles[] = {0, 0, 0, -1.5, 1.5, 0};
    for (int f = 0; f < 6; ++f) Cage(sheet, f * kCell, doors[f], rattles[f]);
    FlattenToKey(sheet);
    return WritePng(gameDir + "images/board/space3_trap.png", sheet);
}

// --- the goal lock: a bronze plate with a sun keyhole ------------------------------

const Tone kBronze{176, 122, 58};
const Tone kBronzeDeep{110, 70, 30};

// turn: the sun's rays turned by that many radians; open: 0 closed to 1
// the two halves of the plate slid apart.
void LockPlate(Picture& p, int x0, double turn, double open)
{
    const double gap = open * 14;
    for (int side = -1; side <= 1; side += 2) {
        Picture half(kCell, kCell, 0x00000000);
        RoundedPlate(half, 3, 3, 34, 34, 17, Mix(kBronze, kSunstoneLight, 0.35), kBronzeDeep, kInk, 1.5);
        // The plate's engraved ring.
        Ring(half, 20, 20, 12.5, 0.7, Mix(kBronzeDeep, kInk, 0.3));
        FillPolygon(half, Star(20, 20, 9, 4, 8, turn), kSunstone);
        Disc(half, 20, 20, 3.2, kInk);
        FillPolygon(half, {{18.6, 21}, {21.4, 21}, {22.4, 27}, {17.6, 27}}, kInk);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const bool mine = side < 0 ? x < 20 : x >= 20;
                const uint8_t* s = &half.rgba[size_t((y * kCell + x) * 4)];
                if (!mine || s[3] == 0) continue;
                const int dx = int(std::lround(side * gap));
                // Each frame keeps to its own cell.
                if (x + dx < 0 || x + dx >= kCell) continue;
                p.Blend(x0 + x + dx, y, s[0], s[1], s[2], s[3] / 255.0 * (1 - open * 0.6));
            }
    }
}

bool GoalLocks(const std::string& gameDir)
{
    // The idle loop: the sun turns by one ray across the eight frames.
    Picture plate(8 * kCell, kCell, 0x00000000);
    for (int f = 0; f < 8; ++f) LockPlate(plate, f * kCell, f * (kPi / 8) / 8, 0.0);
    FlattenToKey(plate);
    bool ok = WritePng(gameDir + "images/board/space5_goallock.png", plate);
    // The opening: the halves slide apart and fade.
    Picture opening(6 * kCell, kCell, 0x00000000);
    for (int f = 0; f < 6; ++f) LockPlate(opening, f * kCell, f * 0.3, f / 5.0);
    FlattenToKey(opening);
    return WritePng(gameDir + "images/board/space5_unlocked.png", opening) && ok;
}

// --- the padlock ------------------------------------------------------------------

// lift: the shackle raised by that many pixels; tilt: the lock turned.
void PadlockPicture(Picture& p, int x0, double lift, double tilt)
{
    const Tone brass = Mix(kSunstone, kWalnut, 0.25);
    const Tone brassDeep = Mix(kSunstoneDeep, kInk, 0.2);
    const double cx = x0 + 20 + tilt * 2;
    // The shackle: an arch over the body, its right leg free when lifted.
    const double top = 7 - lift;
    for (int a = 0; a <= 18; ++a) {
        const double t0 = kPi + a * kPi / 18, t1 = kPi + (a + 1) * kPi / 18;
        Stroke(p, cx + 8 * std::cos(t0), top + 8 + 8 * std::sin(t0), cx + 8 * std::cos(t1), top + 8 + 8 * std::sin(t1), 2.0,
               Mix(kSilver, kSilverDeep, 0.3));
    }
    Stroke(p, cx - 8, top + 8, cx - 8, 21, 2.0, Mix(kSilver, kSilverDeep, 0.3));
    Stroke(p, cx + 8, top + 8, cx + 8, std::min(21.0, top + 14), 2.0, Mix(kSilver, kSilverDeep, 0.3));
    // The body.
    RoundedPlate(p, cx - 12, 18 + tilt * 0.5, 24, 18, 4, Mix(brass, kSunstoneLight, 0.4), brassDeep, kInk, 1.4);
    Disc(p, cx, 25 + tilt * 0.5, 2.4, kInk);
    FillPolygon(p, {{cx - 1.2, 26 + tilt * 0.5}, {cx + 1.2, 26 + tilt * 0.5}, {cx + 1.8, 31}, {cx - 1.8, 31}}, kInk);
}

bool Padlocks(const std::string& gameDir)
{
    Picture closed(6 * kCell, kCell, 0x00000000);
    for (int f = 0; f < 6; ++f) PadlockPicture(closed, f * kCell, f * 1.2, 0);
    FlattenToKey(closed);
    bool ok = WritePng(gameDir + "images/board/space9_padlock.png", closed);
    // The opening: the shackle springs up, then the lock drops away.
    Picture opening(6 * kCell, kCell, 0x00000000);
    const double lifts[] = {2, 5, 7, 7, 7, 7};
    for (int f = 0; f < 6; ++f) {
        Picture frame(kCell, kCell, 0x00000000);
        PadlockPicture(frame, 0, lifts[f], 0);
        const int drop = f < 3 ? 0 : (f - 2) * 4;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const uint8_t* s = &frame.rgba[size_t((y * kCell + x) * 4)];
                if (s[3]) opening.Blend(f * kCell + x, y + drop, s[0], s[1], s[2], s[3] / 255.0 * (f < 3 ? 1.0 : 1.0 - (f - 2) * 0.25));
            }
    }
    FlattenToKey(opening);
    ok = WritePng(gameDir + "images/board/space9_unlocked.png", opening) && ok;
    Picture shake(4 * kCell, kCell, 0x00000000);
    const double tilts[] = {-1.5, 1.5, -1.0, 0.5};
    for (int f = 0; f < 4; ++f) PadlockPicture(shake, f * kCell, 0, tilts[f]);
    FlattenToKey(shake);
    return WritePng(gameDir + "images/board/space9_shake.png", shake) && ok;
}

// --- the space effects -------------------------------------------------------------

// A burst of sparkles about a cell, growing and fading over the frames.
void Burst(Picture& p, int x0, int w, int h, int frame, int frames, Tone light, Tone deep)
{
    const double t = double(frame + 1) / frames;
    const double cx = x0 + w / 2.0, cy = h / 2.0;
    const double fade = frame < frames / 2 ? 1.0 : 1.0 - (t - 0.5) * 1.6;
    Ring(p, cx, cy, 8 + t * (std::min(w, h) / 2.0 - 12), 1.5 + (1 - t) * 2, light, 0.85 * fade);
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 + 0.3;
        const double r = 10 + t * (std::min(w, h) / 2.0 - 14);
        const double sx = cx + r * std::cos(a) * (double(w) / h > 1.5 ? 1.6 : 1.0), sy = cy + r * std::sin(a);
        const double size = 4 + 3 * std::sin(t * kPi);
        for (int i = 0; i < 2; ++i) {
            Stroke(p, sx - size, sy, sx + size, sy, 0.9, i ? light : deep);
            Stroke(p, sx, sy - size, sx, sy + size, 0.9, i ? light : deep);
        }
        Disc(p, sx, sy, 1.6, kParchment, fade);
    }
    for (int y = 0; y < h; ++y)
        for (int x = x0; x < x0 + w; ++x) p.rgba[size_t((y * p.width + x) * 4 + 3)] = uint8_t(p.rgba[size_t((y * p.width + x) * 4 + 3)] * std::max(0.0, fade));
}

bool SpaceEffects(const std::string& gameDir)
{
    bool ok = true;
    struct Flash {
        const char* file;
        Tone light, deep;
    } flashes[] = {
        {"spaceflash_gold.png", kSunstoneLight, kSunstone},
        {"spaceflash_silver.png", kParchment, kSilver},
        {"spaceflash_rose.png", {255, 214, 196}, {230, 140, 110}},
    };
    for (const Flash& f : flashes) {
        Picture sheet(6 * 80, 80, 0x00000000);
        for (int k = 0; k < 6; ++k) Burst(sheet, k * 80, 80, 80, k, 6, f.light, f.deep);
        ok = WritePng(gameDir + "images/board/" + f.file, sheet) && ok;
    }
    // The curse: a puff of dark smoke rising off the space.
    Picture curse(6 * 48, 48, 0x00000000);
    const Tone smoke{78, 52, 96};
    for (int k = 0; k < 6; ++k) {
        const double t = (k + 1) / 6.0;
        for (int b = 0; b < 5; ++b) {
            const double a = b * 2 * kPi / 5 + k * 0.2;
            Disc(curse, k * 48 + 24 + (6 + 10 * t) * std::cos(a), 26 - t * 8 + (4 + 6 * t) * std::sin(a), 6 + 5 * t,
                 Mix(smoke, kInk, 0.3 * (b % 2)), 0.9 * (1.0 - t * 0.7));
        }
    }
    ok = WritePng(gameDir + "images/board/cursepuff.png", curse) && ok;
    // The free gold: a wide golden burst about the space.
    Picture award(5 * 200, 100, 0x00000000);
    for (int k = 0; k < 5; ++k) Burst(award, k * 200, 200, 100, k, 5, kSunstoneLight, kSunstoneDeep);
    return WritePng(gameDir + "images/board/freegoldaward.png", award) && ok;
}

}  // namespace

ASSET_GENERATOR(BoardOverlays)
{
    bool ok = MonkeyTrap(gameDir);
    ok = GoalLocks(gameDir) && ok;
    ok = Padlocks(gameDir) && ok;
    return SpaceEffects(gameDir) && ok;
}

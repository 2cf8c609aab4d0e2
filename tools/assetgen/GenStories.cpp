// The pictures of the stories: the story screen's starry background, its two
// scroll edges and its skip button, the six slides each of the opening and
// the closing stories, and the frame and the three scene pictures of each
// generation's story (with the default scenes that stand in for a missing
// one). The scenes follow the story texts: the places, the people's things
// and the clues that lead from one generation to the one before.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Assets.h"
#include "StoryArt.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using Scene = std::function<void(Picture&)>;

// The generation accent colours, by story number (14 minus the generation).
Tone Accent(int story)
{
    static const Tone accents[14] = {
        kSunstone,       kSunstone,       {47, 127, 134}, {181, 137, 59}, {78, 125, 91},  {63, 127, 184}, {127, 178, 74},
        {217, 210, 195}, {201, 168, 106}, {217, 178, 76}, {108, 122, 137}, {183, 135, 63}, {123, 108, 168}, kSunstone,
    };
    return accents[story >= 0 && story < 14 ? story : 0];
}

const Tone kDaySky{120, 170, 210};
const Tone kDayHaze{226, 232, 224};
const Tone kDuskSky{36, 44, 80};
const Tone kDuskGlow{230, 140, 90};
const Tone kDawnSky{90, 120, 170};
const Tone kDawnGlow{250, 200, 150};

// --- the opening story's slides, and the scenes they share with the first
// generation's story ---

void HarbourAtDusk(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, kDuskSky, kDuskGlow, h * 0.6);
    Stars(p, 40, h * 0.35, 2);
    Sun(p, w * 0.72, h * 0.58, h * 0.05, Tone{250, 170, 100});
    Hills(p, h * 0.58, h * 0.05, w * 0.18, 1.0, Mix(kTeal, kInk, 0.55));
    Town(p, w * 0.05, w * 0.62, h * 0.6, h / 340.0, true);
    Lighthouse(p, w * 0.86, h * 0.6, h * 0.3, true);
    Sea(p, h * 0.6, Mix(kTeal, kInk, 0.45), Mix(kDuskGlow, kTeal, 0.5));
    Boat(p, w * 0.3, h * 0.78, h / 340.0, kParchment, false);
    Boat(p, w * 0.62, h * 0.72, h / 500.0, kParchmentShade, false);
    Quay(p, h * 0.88, 0, w);
    for (int i = 0; i < 4; ++i) {
        Stroke(p, w * (0.12 + 0.25 * i), h * 0.88, w * (0.12 + 0.25 * i), h * 0.74, 1.5, kInk);
        Lantern(p, w * (0.12 + 0.25 * i), h * 0.72, h / 340.0);
    }
}

void MusicBoxWithMap(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Room(p, Mix(kParchmentShade, kWalnut, 0.45), h * 0.66);
    Glow(p, w * 0.5, h * 0.5, w * 0.5, kSunstoneLight, 0.25);
    MusicBox(p, w * 0.42, h * 0.84, h / 300.0);
    FoldedMap(p, w * 0.72, h * 0.8, w * 0.3, h * 0.2, -0.12);
    Candle(p, w * 0.12, h * 0.82, h * 0.18, kParchment);
}

void GirlOnTheQuayAtDawn(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, kDawnSky, kDawnGlow, h * 0.62);
    Sun(p, w * 0.3, h * 0.62, h * 0.06, Tone{255, 214, 150});
    Cloud(p, w * 0.7, h * 0.2, h / 300.0, Tone{250, 226, 214}, 0.7);
    Sea(p, h * 0.62, Mix(kTeal, kInk, 0.2), Mix(kDawnGlow, kTeal, 0.4));
    Gulls(p, w * 0.55, h * 0.25, 4, kInk);
    Quay(p, h * 0.82, 0, w);
    Person(p, w * 0.62, h * 0.82, h * 0.42, kTeal, Tone{120, 70, 40});
    Lantern(p, w * 0.68, h * 0.6, h / 420.0);
    Box(p, w * 0.5, h * 0.76, w * 0.07, h * 0.06, kWalnut);   // her rolled charts
    Box(p, w * 0.5, h * 0.75, w * 0.07, h * 0.015, kParchment);
}

void ChartTable(Picture& p, bool writing)
{
    const double w = p.width;
    const double h = p.height;
    Room(p, Mix(kTeal, kParchmentShade, 0.55), h * 0.7);
    // The window with the harbour beyond it.
    Box(p, w * 0.62, h * 0.12, w * 0.28, h * 0.4, kWalnut);
    Box(p, w * 0.64, h * 0.15, w * 0.24, h * 0.34, Mix(kDuskGlow, kDawnSky, 0.4));
    Stroke(p, w * 0.76, h * 0.15, w * 0.76, h * 0.49, 2, kWalnut);
    Person(p, w * 0.32, h * 0.78, h * 0.55, kTeal, Tone{120, 70, 40});
    FoldedMap(p, w * 0.58, h * 0.82, w * 0.42, h * 0.18, 0.05);
    if (writing) {
        Stroke(p, w * 0.5, h * 0.8, w * 0.56, h * 0.68, 1.2, kInk);   // a quill
        Oval(p, w * 0.57, h * 0.66, 3, 8, kParchment);
    }
    Candle(p, w * 0.9, h * 0.8, h * 0.16, kParchment);
}

void RiddleRoundTheSun(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Room(p, Mix(kWalnut, kInk, 0.3), h * 0.95);
    RoundedPlate(p, w * 0.1, h * 0.08, w * 0.8, h * 0.84, 10, kParchment, kParchmentShade, kSunstoneDeep, 3);
    const double cx = w / 2;
    const double cy = h / 2;
    Sun(p, cx, cy, h * 0.12, kSunstone);
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        Stroke(p, cx + h * 0.14 * std::cos(a), cy + h * 0.14 * std::sin(a), cx + h * 0.2 * std::cos(a),
               cy + h * 0.2 * std::sin(a), 1.6, kSunstoneDeep);
    }
    // The riddle's words: a ring of little strokes of writing.
    for (int i = 0; i < 64; ++i) {
        const double a = 2 * kPi * i / 64;
        const double r = h * 0.3;
        const double x = cx + r * std::cos(a) * 1.3;
        const double y = cy + r * std::sin(a);
        Stroke(p, x - 3 * std::sin(a), y + 3 * std::cos(a), x + 3 * std::sin(a), y - 3 * std::cos(a), 0.8, kInk);
    }
}

void FamilyTreeSilhouette(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, kDuskSky, Mix(kTeal, kSunstone, 0.35), h * 0.9);
    Stars(p, 30, h * 0.4, 5);
    Hills(p, h * 0.92, h * 0.03, w * 0.3, 0.3, Mix(kInk, kTeal, 0.3));
    FamilySilhouette(p, w / 2, h * 0.92, h * 0.86);
}

// --- the closing story's slides ---

void PiecesLiftFromTheMosaic(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, Mix(kSunstoneDeep, kInk, 0.4), Mix(kSunstone, kParchment, 0.3), h);
    SunburstFloor(p, w / 2, h * 0.78, w * 0.46, h * 0.18, true);
    for (int k = 0; k < 5; ++k) {
        const double x = w * (0.22 + 0.14 * k);
        const double y = h * (0.34 + 0.06 * std::sin(k * 1.7));
        Glow(p, x, y, h * 0.12, kSunstoneLight, 0.6);
        FillPolygon(p, {{x - 14, y - 10}, {x + 16, y - 13}, {x + 12, y + 11}, {x - 15, y + 9}}, kSunstone);
        Stroke(p, x, y + 14, x, h * 0.66, 0.8, kSunstoneLight);
    }
}

void TabletGlowing(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, Mix(kDusk, kInk, 0.3), Mix(kDusk, kSunstoneDeep, 0.4), h);
    Tablet(p, w / 2, h / 2, w * 0.5, h * 0.46, true, true);
    for (int i = 0; i < 7; ++i) {
        Sparkle(p, w * (0.15 + 0.12 * i), h * (0.15 + 0.7 * ((i * 37) % 10) / 10.0), 5, kSunstoneLight);
    }
}

void LibraryDoorsOpen(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, kDaySky, kDayHaze, h * 0.7);
    Cloud(p, w * 0.2, h * 0.18, h / 320.0, Tone{250, 250, 250});
    Ground(p, h * 0.82, Tone{170, 160, 140});
    // The old harbour library, its doors wide open and lit inside.
    Box(p, w * 0.22, h * 0.24, w * 0.56, h * 0.58, Tone{214, 198, 170});
    FillPolygon(p, {{w * 0.18, h * 0.24}, {w * 0.5, h * 0.08}, {w * 0.82, h * 0.24}}, kBrick);
    Box(p, w * 0.42, h * 0.46, w * 0.16, h * 0.36, kSunstoneLight);
    Glow(p, w * 0.5, h * 0.66, w * 0.2, kSunstoneLight, 0.45);
    FillPolygon(p, {{w * 0.42, h * 0.46}, {w * 0.36, h * 0.5}, {w * 0.36, h * 0.84}, {w * 0.42, h * 0.82}}, kWalnut);
    FillPolygon(p, {{w * 0.58, h * 0.46}, {w * 0.64, h * 0.5}, {w * 0.64, h * 0.84}, {w * 0.58, h * 0.82}}, kWalnut);
    const Tone coats[] = {kBrick, kTeal, Tone{120, 90, 150}, kSunstoneDeep, Tone{80, 120, 70}};
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.12 + 0.19 * i);
        if (i == 2) {
            continue;
        }
        Person(p, x, h * 0.96, h * (0.3 + 0.04 * (i % 2)), coats[i], i % 2 ? kInk : Tone{150, 100, 60});
    }
}

void FamilyAtTheHarbourClock(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, kDaySky, Mix(kDayHaze, kSunstoneLight, 0.3), h * 0.65);
    Sea(p, h * 0.66, Mix(kTeal, kInk, 0.2), Lighter(kTeal, 0.35));
    ClockTower(p, w * 0.5, h * 0.72, w * 0.12, h * 0.5);
    Quay(p, h * 0.72, 0, w);
    Person(p, w * 0.24, h * 0.97, h * 0.36, kBrick, Tone{90, 90, 90});          // Tobren
    Person(p, w * 0.36, h * 0.97, h * 0.33, Tone{200, 160, 60}, Tone{150, 90, 50}); // Idra
    Person(p, w * 0.66, h * 0.97, h * 0.34, kTeal, Tone{120, 70, 40});           // Sorelle
    Gulls(p, w * 0.7, h * 0.2, 3, kInk);
    Loaf(p, w * 0.8, h * 0.92, h / 600.0);
}

void VisitorsBook(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Room(p, Mix(kWalnut, kParchmentShade, 0.4), h * 0.55);
    OpenBook(p, w * 0.5, h * 0.74, w * 0.66, h * 0.4);
    Stroke(p, w * 0.64, h * 0.72, w * 0.78, h * 0.46, 1.4, kInk);   // the quill
    Oval(p, w * 0.79, h * 0.43, 4, 12, kParchment);
    Candle(p, w * 0.1, h * 0.7, h * 0.2, kParchment);
}

// --- the generation stories' scenes, by story number and scene ---

std::vector<Scene> GenerationScenes(int story)
{
    const Tone accent = Accent(story);
    switch (story) {
    case 2:   // Marrowby Harbour
        return {HarbourAtDusk, MusicBoxWithMap, GirlOnTheQuayAtDawn};
    case 3:   // Quellbridge Clock Tower
        return {
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.6);
                Cloud(p, w * 0.75, h * 0.2, 1.0, Tone{250, 250, 250});
                Hills(p, h * 0.64, h * 0.05, w * 0.2, 2.0, Tone{110, 150, 90});
                Town(p, w * 0.05, w * 0.35, h * 0.66, 0.8, false);
                ClockTower(p, w * 0.52, h * 0.66, w * 0.1, h * 0.46);
                Sea(p, h * 0.66, Tone{80, 120, 130}, Tone{150, 190, 200});
                // The bridge over the river.
                FillPolygon(p, {{0, h * 0.72}, {w, h * 0.72}, {w, h * 0.78}, {0, h * 0.78}}, Tone{168, 160, 150});
                for (int i = 0; i < 5; ++i) {
                    Oval(p, w * (0.1 + 0.2 * i), h * 0.8, w * 0.07, h * 0.06, Tone{80, 120, 130});
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{90, 70, 40}, Tone{181, 137, 59}, h);
                ClockFace(p, w / 2, h / 2, h * 0.4, true);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{181, 137, 59}, 0.4), h * 0.62);
                Letters(p, w * 0.4, h * 0.8, h / 260.0, Tone{60, 110, 190});
                Jar(p, w * 0.75, h * 0.92, h / 300.0, Tone{233, 170, 60});
            },
        };
    case 4:   // The Quell Canal Locks
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.5);
                Hills(p, h * 0.5, h * 0.06, w * 0.25, 0.5, Mix(accent, kInk, 0.2));
                Ground(p, h * 0.55, Tone{110, 150, 80});
                Box(p, 0, h * 0.66, w, h * 0.34, Tone{70, 110, 110});
                LockGate(p, w * 0.56, h * 0.92, w * 0.08, h * 0.32);
                Boat(p, w * 0.28, h * 0.86, 1.4, kParchment, true);
                Box(p, 0, h * 0.62, w, h * 0.04, Tone{160, 150, 130});
            },
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.7);
                Cloud(p, w * 0.25, h * 0.3, 1.1, Tone{250, 250, 250});
                Kite(p, w * 0.62, h * 0.28, 1.4, kBrick);
                Ground(p, h * 0.74, Mix(accent, kParchment, 0.3));
                Box(p, 0, h * 0.82, w, h * 0.1, Tone{70, 110, 110});
                Stroke(p, w * 0.62, h * 0.38, w * 0.34, h * 0.78, 0.8, kInk);
                LockGate(p, w * 0.3, h * 0.84, w * 0.08, h * 0.14);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{78, 125, 91}, 0.4), h * 0.5);
                OpenBook(p, w * 0.5, h * 0.72, w * 0.64, h * 0.42);
                Gem(p, w * 0.62, h * 0.7, h * 0.05, Tone{40, 120, 200});
            },
        };
    case 5:   // The Glasswater Kilns
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDuskSky, Mix(kDuskGlow, accent, 0.4), h * 0.6);
                Stars(p, 30, h * 0.3, 9);
                Sea(p, h * 0.64, Mix(accent, kInk, 0.5), Mix(accent, kDuskGlow, 0.4));
                Ground(p, h * 0.64, Tone{70, 60, 60});
                Box(p, 0, h * 0.74, w, h * 0.26, Mix(accent, kInk, 0.5));
                Kiln(p, w * 0.3, h * 0.64, 0.9);
                Kiln(p, w * 0.62, h * 0.64, 0.7);
            },
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{90, 70, 110}, Tone{250, 160, 100}, h * 0.58);
                Sun(p, w * 0.5, h * 0.58, h * 0.08, Tone{255, 180, 100});
                Hills(p, h * 0.58, h * 0.03, w * 0.3, 1.0, Tone{90, 70, 90});
                Sea(p, h * 0.58, Mix(accent, kInk, 0.35), Tone{240, 160, 110});
                Boat(p, w * 0.44, h * 0.8, 1.5, kParchment, false);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{14, 20, 44}, kDuskSky, h);
                Stars(p, 90, h * 0.8, 13);
                Moon(p, w * 0.82, h * 0.2, h * 0.06);
                Hills(p, h * 0.86, h * 0.03, w * 0.2, 0.2, kInk);
                Telescope(p, w * 0.4, h * 0.86, h / 220.0);
            },
        };
    case 6:   // The Thimble Hills
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.6);
                Cloud(p, w * 0.3, h * 0.2, 1.0, Tone{250, 250, 250});
                Hills(p, h * 0.6, h * 0.1, w * 0.12, 0.3, Mix(accent, kInk, 0.15));
                Windmill(p, w * 0.3, h * 0.56, 1.0, 0.4);
                Windmill(p, w * 0.72, h * 0.5, 0.7, 1.1);
                Hills(p, h * 0.84, h * 0.06, w * 0.16, 1.9, accent);
                for (int i = 0; i < 6; ++i) {
                    Oval(p, w * (0.12 + 0.13 * i), h * (0.88 + 0.03 * (i % 2)), 10, 7, Tone{245, 242, 232});
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{127, 178, 74}, 0.3), h * 0.86);
                Box(p, w * 0.2, h * 0.12, w * 0.6, h * 0.74, kWalnut);
                Blanket(p, w * 0.24, h * 0.18, w * 0.52, h * 0.58);
                for (int i = 0; i < 14; ++i) {
                    Stroke(p, w * (0.25 + 0.036 * i), h * 0.14, w * (0.25 + 0.036 * i), h * 0.84, 0.5, kParchment);
                }
            },
            [](Picture& p) { Blanket(p, 0, 0, p.width, p.height); },
        };
    case 7:   // The Saltmere Pans
        return {
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, Tone{240, 236, 226}, h * 0.45);
                Cloud(p, w * 0.7, h * 0.16, 1.2, Tone{252, 252, 252});
                SaltPans(p, h * 0.46, h, kDaySky);
                Person(p, w * 0.7, h * 0.9, h * 0.34, Tone{217, 138, 60}, kInk);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{14, 20, 44}, kDuskSky, h * 0.5);
                Stars(p, 70, h * 0.45, 17);
                SaltPans(p, h * 0.5, h, kDuskSky);
                for (int i = 0; i < 7; ++i) {
                    Candle(p, w * (0.08 + 0.14 * i), h * (0.64 + 0.05 * (i % 3)), 18 + 6 * (i % 2), kParchment);
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{217, 138, 60}, 0.3), h * 0.62);
                Jar(p, w * 0.36, h * 0.92, h / 260.0, Tone{200, 196, 186});
                RoundedPlate(p, w * 0.56, h * 0.6, w * 0.26, h * 0.3, 4, kParchment, kParchmentShade, kSunstoneDeep, 2);
                Bell(p, w * 0.69, h * 0.64, h / 600.0, kSunstoneDeep);
            },
        };
    case 8:   // Ashgrove Abbey Library
        return {
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Tone{120, 96, 70}, h * 0.9);
                Shelves(p, w * 0.04, h * 0.06, w * 0.36, h * 0.82);
                Shelves(p, w * 0.6, h * 0.06, w * 0.36, h * 0.82);
                FillPolygon(p, {{w * 0.44, 0}, {w * 0.56, 0}, {w * 0.7, h}, {w * 0.3, h}}, kSunstoneLight, 0.3);
            },
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.7);
                Ground(p, h * 0.86, Tone{110, 140, 80});
                Box(p, w * 0.42, h * 0.2, w * 0.16, h * 0.66, Mix(accent, kParchment, 0.4));
                FillPolygon(p, {{w * 0.4, h * 0.2}, {w * 0.5, h * 0.04}, {w * 0.6, h * 0.2}}, Tone{90, 70, 60});
                Box(p, w * 0.455, h * 0.26, w * 0.09, h * 0.16, kInk);
                Bell(p, w * 0.5, h * 0.27, h / 450.0, Tone{200, 150, 60});
                Box(p, w * 0.1, h * 0.5, w * 0.32, h * 0.36, Mix(accent, kParchment, 0.55));
                Box(p, w * 0.58, h * 0.5, w * 0.32, h * 0.36, Mix(accent, kParchment, 0.55));
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{140, 106, 59}, 0.4), h * 0.5);
                OpenBook(p, w * 0.5, h * 0.74, w * 0.6, h * 0.4);
                Token(p, w * 0.5, h * 0.6, h * 0.09);
            },
        };
    case 9:   // Pellam Mills
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.6);
                Hills(p, h * 0.6, h * 0.05, w * 0.2, 0.8, Mix(accent, kInk, 0.1));
                Box(p, w * 0.46, h * 0.26, w * 0.34, h * 0.42, Tone{214, 196, 160});
                FillPolygon(p, {{w * 0.43, h * 0.26}, {w * 0.63, h * 0.1}, {w * 0.83, h * 0.26}}, kBrick);
                WaterWheel(p, w * 0.38, h * 0.58, h * 0.2);
                Sea(p, h * 0.74, Tone{60, 100, 110}, Tone{120, 170, 180});
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{217, 178, 76}, 0.4), h * 0.58);
                for (int i = 0; i < 6; ++i) {
                    Loaf(p, w * (0.16 + 0.17 * (i % 3) + 0.08 * (i / 3)), h * (0.7 + 0.14 * (i / 3)), h / 320.0);
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{90, 84, 78}, Tone{150, 140, 128}, h);
                Millstone(p, w / 2, h / 2, h * 0.42, true);
            },
        };
    case 10:   // Orrick Isle Lighthouse
        return {
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{50, 58, 70}, Tone{108, 122, 137}, h * 0.6);
                Cloud(p, w * 0.2, h * 0.12, 1.6, Tone{80, 88, 100});
                Cloud(p, w * 0.68, h * 0.2, 1.3, Tone{90, 98, 110});
                for (int i = 0; i < 30; ++i) {
                    Stroke(p, w * (0.03 * i), h * 0.3, w * (0.03 * i - 0.04), h * 0.62, 0.5, Tone{170, 180, 190});
                }
                Sea(p, h * 0.68, Tone{40, 60, 70}, Tone{108, 122, 137});
                FillPolygon(p, {{w * 0.46, h * 0.7}, {w * 0.56, h * 0.56}, {w * 0.74, h * 0.56}, {w * 0.84, h * 0.7}}, kInk);
                Lighthouse(p, w * 0.65, h * 0.58, h * 0.36, true);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{120, 140, 160}, Tone{210, 214, 210}, h * 0.5);
                Lighthouse(p, w * 0.85, h * 0.5, h * 0.2, false);
                Sea(p, h * 0.5, Tone{50, 90, 110}, Tone{140, 170, 180});
                Boat(p, w * 0.42, h * 0.8, 2.0, kParchment, true);
                Person(p, w * 0.5, h * 0.74, h * 0.24, Tone{90, 110, 80}, Tone{120, 80, 40});
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{30, 40, 60}, Tone{80, 100, 120}, h);
                Glow(p, w * 0.5, h * 0.5, w * 0.45, Tone{242, 211, 91}, 0.35);
                CompassRose(p, w * 0.5, h * 0.5, h * 0.36);
                for (int i = 1; i < 4; ++i) {
                    Stroke(p, w * 0.25 * i, 0, w * 0.25 * i, h, 2.5, Tone{60, 60, 70});
                }
            },
        };
    case 11:   // Port Dunmore
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.55);
                Sea(p, h * 0.62, Tone{46, 78, 126}, Tone{140, 170, 190});
                Town(p, w * 0.02, w * 0.5, h * 0.62, 1.0, false);
                House(p, w * 0.58, h * 0.62, w * 0.2, h * 0.3, Mix(accent, kParchment, 0.4), Tone{46, 78, 126}, false);
                CompassRose(p, w * 0.68, h * 0.42, h * 0.06);
                Boat(p, w * 0.85, h * 0.8, 1.0, kParchment, false);
                Quay(p, h * 0.86, 0, w * 0.7);
            },
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, accent, 0.35), h * 0.66);
                Oval(p, w * 0.36, h * 0.86, w * 0.2, h * 0.06, Tone{120, 110, 100});
                Pot(p, w * 0.36, h * 0.84, h / 200.0, kBrick);
                Box(p, w * 0.7, h * 0.3, w * 0.04, h * 0.36, kWalnut);
                Bird(p, w * 0.72, h * 0.26, 4.0, kInk);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{46, 78, 126}, 0.3), h * 0.45);
                Letters(p, w * 0.5, h * 0.72, h / 200.0, kBrick);
            },
        };
    case 12:   // Highcairn Pass
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Mix(accent, kInk, 0.3), Lighter(accent, 0.5), h * 0.8);
                Mountains(p, {{w * 0.2, h * 0.3}, {w * 0.55, h * 0.12}, {w * 0.9, h * 0.28}}, h * 0.8, Mix(accent, kInk, 0.25),
                          Tone{245, 245, 250});
                Monastery(p, w * 0.55, h * 0.42, 0.9);
                for (int i = 0; i < 5; ++i) {
                    Cloud(p, w * (0.1 + 0.2 * i), h * (0.7 + 0.05 * (i % 2)), 1.5, Tone{248, 248, 252}, 0.95);
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{250, 200, 120}, Tone{255, 236, 180}, h * 0.55);
                Sun(p, w * 0.2, h * 0.45, h * 0.08, kSunstone);
                Columns(p, w * 0.04, w * 0.3, h * 0.6, h * 0.2, 4);
                Sea(p, h * 0.6, Tone{50, 90, 130}, Tone{240, 200, 120});
                Ship(p, w * 0.62, h * 0.8, 1.1);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kWalnut, kInk, 0.2), h * 0.92);
                RoundedPlate(p, w * 0.08, h * 0.08, w * 0.84, h * 0.82, 8, kParchment, kParchmentShade, kWalnut, 2);
                SunburstFloor(p, w / 2, h * 0.5, w * 0.34, h * 0.3, false);
            },
        };
    default:   // 13, The Sunstone Court
        return {
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{250, 224, 150}, Tone{255, 244, 220}, h);
                Ground(p, h * 0.78, Tone{236, 226, 204});
                SunburstFloor(p, w / 2, h * 0.9, w * 0.44, h * 0.1, false);
                Columns(p, w * 0.08, w * 0.92, h * 0.78, h * 0.56, 6);
                for (int i = 0; i < 3; ++i) {
                    FillPolygon(p, {{w * (0.2 + 0.25 * i), 0}, {w * (0.28 + 0.25 * i), 0}, {w * (0.36 + 0.25 * i), h * 0.8},
                                    {w * (0.24 + 0.25 * i), h * 0.8}},
                                kSunstoneLight, 0.3);
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Tone{236, 220, 180}, h * 0.8);
                Columns(p, w * 0.06, w * 0.94, h * 0.8, h * 0.6, 5);
                Person(p, w * 0.34, h * 0.96, h * 0.62, Tone{120, 40, 60}, Tone{200, 200, 200});
                Crown(p, w * 0.34, h * 0.96 - h * 0.62 * 0.86, h * 0.62 * 0.2);
                Tablet(p, w * 0.64, h * 0.6, w * 0.26, h * 0.34, true, false);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{180, 140, 70}, Tone{236, 220, 180}, h);
                SunburstFloor(p, w / 2, h / 2, w * 0.46, h * 0.42, true);
            },
        };
    }
}

// A scene picture: the scene drawn inside the story frame.
bool WriteScene(const std::string& path, int w, int h, const Scene& scene)
{
    Picture p(w, h, 0xFF000000);
    scene(p);
    StoryFrame(p);
    return WritePng(path, p);
}

}  // namespace

ASSET_GENERATOR(StoryScreen)
{
    const std::string dir = gameDir + "images/stories/";
    // The background: deep dusk with faint stars, lighter to the middle.
    Picture back(800, 600);
    Sky(back, Mix(kDusk, kInk, 0.5), kDusk, 600);
    Glow(back, 400, 280, 420, Mix(kDusk, kTeal, 0.5), 0.5);
    Stars(back, 120, 600, 31);

    // The top edge: a rolled parchment scroll.
    Picture top(800, 90);
    Sky(top, Mix(kDusk, kInk, 0.5), Mix(kDusk, kInk, 0.5), 90);
    RoundedPlate(top, -20, 8, 840, 56, 20, kParchment, kParchmentShade, kWalnut, 2.5);
    RoundedPlate(top, -20, 54, 840, 28, 14, kParchmentShade, Mix(kParchmentShade, kWalnut, 0.5), kWalnut, 2);
    Stroke(top, 0, 30, 800, 30, 0.8, Mix(kParchmentShade, kWalnut, 0.3));
    for (int i = 0; i < 3; ++i) {
        Sparkle(top, 200 + 200 * i, 30, 5, kSunstoneDeep);
    }

    // The bottom band: a dark panel that carries the lines and the button,
    // under a rolled edge.
    Picture bottom(800, 150);
    Sky(bottom, Mix(kDusk, kInk, 0.55), Mix(kDusk, kInk, 0.7), 150);
    RoundedPlate(bottom, -20, 0, 840, 22, 10, kParchmentShade, Mix(kParchmentShade, kWalnut, 0.5), kWalnut, 2);
    Stroke(bottom, 30, 144, 770, 144, 0.8, kSunstoneDeep);

    const ButtonStyle skip{kParchment, kParchmentShade, kWalnut, kWalnut, 18};
    return WritePng(dir + "movie_background.png", back) && WritePng(dir + "storyframe_top.png", top) &&
           WritePng(dir + "storyframe_bottom.png", bottom) && ButtonSheet(dir + "btn_skip.png", 100, 40, "Skip", skip);
}

ASSET_GENERATOR(StorySlides)
{
    const std::string dir = gameDir + "images/stories/";
    const std::vector<Scene> intro = {HarbourAtDusk,      [](Picture& p) { ChartTable(p, false); },
                                      MusicBoxWithMap,    RiddleRoundTheSun,
                                      FamilyTreeSilhouette, GirlOnTheQuayAtDawn};
    const std::vector<Scene> outro = {PiecesLiftFromTheMosaic, TabletGlowing,           [](Picture& p) { ChartTable(p, true); },
                                      LibraryDoorsOpen,        FamilyAtTheHarbourClock, VisitorsBook};
    for (size_t i = 0; i < intro.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        if (!WriteScene(dir + "slide_intro" + n + ".png", 464, 348, intro[i]) ||
            !WriteScene(dir + "slide_outro" + n + ".png", 464, 348, outro[i])) {
            return false;
        }
    }
    return true;
}

ASSET_GENERATOR(GenerationStoryScenes)
{
    const std::string dir = gameDir + "images/stories/";
    for (int story = 2; story <= 13; ++story) {
        const std::vector<Scene> scenes = GenerationScenes(story);
        for (size_t s = 0; s < scenes.size(); ++s) {
            const std::string file = "locationscene" + std::to_string(story) + "story" + std::to_string(s + 1) + ".png";
            if (!WriteScene(dir + file, 560, 340, scenes[s])) {
                return false;
            }
        }
    }
    // The default scenes: the family's tree under the evening sky.
    for (int s = 1; s <= 3; ++s) {
        if (!WriteScene(dir + "locationscene_default" + std::to_string(s) + ".png", 560, 340, FamilyTreeSilhouette)) {
            return false;
        }
    }

    // The frame of the generation stories: a dark board over the whole
    // screen with a window for the scene's picture (560 x 340 at 120, 60)
    // and a band below it for the text.
    Picture frame(800, 600, 0xFF000000);
    Sky(frame, Mix(kWalnut, kInk, 0.55), Mix(kWalnut, kInk, 0.75), 600);
    for (int y = 60; y < 400; ++y) {
        for (int x = 120; x < 680; ++x) {
            frame.Set(x, y, 0, 0, 0, 0);
        }
    }
    RoundedPlate(frame, 110, 50, 580, 10, 3, kSunstoneDeep, kSunstoneDeep, kInk, 1);
    RoundedPlate(frame, 110, 400, 580, 10, 3, kSunstoneDeep, kSunstoneDeep, kInk, 1);
    RoundedPlate(frame, 110, 50, 10, 360, 3, kSunstoneDeep, kSunstoneDeep, kInk, 1);
    RoundedPlate(frame, 680, 50, 10, 360, 3, kSunstoneDeep, kSunstoneDeep, kInk, 1);
    RoundedPlate(frame, 70, 420, 660, 116, 12, Mix(kDusk, kInk, 0.4), Mix(kDusk, kInk, 0.6), kSunstoneDeep, 2);
    for (int i = 0; i < 4; ++i) {
        Sparkle(frame, i % 2 ? 690 : 110, i / 2 ? 410 : 50, 7, kSunstoneLight);
    }
    return WritePng(dir + "storyframe_cut.png", frame);
}

// The background of a generation's boards (img_genbg<g>): the first scene
// of the generation's story over the whole screen, dimmed so that the board
// stands out, and calmer still in the right 220 px where the board's side
// panel slides open.
ASSET_GENERATOR(GenerationBackgrounds)
{
    const std::string dir = gameDir + "images/generations/";
    for (int generation = 1; generation <= 12; ++generation) {
        const int story = 14 - generation;
        Picture p(800, 600, 0xFF000000);
        GenerationScenes(story).front()(p);
        const Tone shade = Mix(Accent(story), kInk, 0.7);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const double dim = x >= 580 ? 0.72 : 0.5;
                p.Blend(x, y, shade.r, shade.g, shade.b, dim);
            }
        }
        if (!WritePng(dir + "genbg" + std::to_string(generation) + ".png", p)) {
            return false;
        }
    }
    return true;
}

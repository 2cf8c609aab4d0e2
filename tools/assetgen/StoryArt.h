// The storybook scenery the story pictures are composed of: skies, lights,
// land and water, buildings, boats and the objects of the family's story,
// each a few flat shapes in the palette with soft edges. Positions are in
// pixels of the picture drawn into; sizes scale from a unit given by s.
#pragma once

#include <utility>
#include <vector>

#include "Drawing.h"

using Pts = std::vector<std::pair<double, double>>;

// --- basic shapes ---
void Disc(Picture& p, double cx, double cy, double r, Tone c, double opacity = 1.0);
void Oval(Picture& p, double cx, double cy, double rx, double ry, Tone c, double opacity = 1.0);
void Box(Picture& p, double x, double y, double w, double h, Tone c, double opacity = 1.0);
// A soft round light that fades out to its radius.
void Glow(Picture& p, double cx, double cy, double r, Tone c, double strength);
Tone Darker(Tone c, double f);
Tone Lighter(Tone c, double f);
// A walnut border with a thin sunstone line inside it.
void StoryFrame(Picture& p);

// --- sky, land and water ---
void Sky(Picture& p, Tone top, Tone horizon, double horizonY);
void Stars(Picture& p, int count, double maxY, unsigned seed);
void Sun(Picture& p, double cx, double cy, double r, Tone c);
void Moon(Picture& p, double cx, double cy, double r);
void Cloud(Picture& p, double cx, double cy, double s, Tone c, double opacity = 0.9);
void Sea(Picture& p, double top, Tone near, Tone far);
// The shimmer of a light (a low sun, a lamp) on water below it: broken
// strokes widening towards the viewer.
void Reflection(Picture& p, double x, double top, double width, Tone c);
void Hills(Picture& p, double base, double amp, double wave, double phase, Tone c);
void Mountains(Picture& p, const Pts& peaks, double base, Tone c, Tone snow);
void Ground(Picture& p, double top, Tone c);
void Gulls(Picture& p, double x, double y, int count, Tone c);
void Bird(Picture& p, double x, double y, double s, Tone c);

// --- buildings and boats ---
void House(Picture& p, double x, double base, double w, double h, Tone wall, Tone roof, bool lit);
void Town(Picture& p, double x0, double x1, double base, double scale, bool lit);
void Lighthouse(Picture& p, double x, double base, double h, bool beam);
void ClockTower(Picture& p, double x, double base, double w, double h);
void ClockFace(Picture& p, double cx, double cy, double r, bool door);
void Windmill(Picture& p, double x, double base, double s, double turn);
void Boat(Picture& p, double x, double waterline, double s, Tone sail, bool cargo);
void Ship(Picture& p, double x, double waterline, double s);
void Quay(Picture& p, double top, double x0, double x1);
void LockGate(Picture& p, double x, double base, double w, double h);
void Kiln(Picture& p, double x, double base, double s);
void Monastery(Picture& p, double x, double base, double s);
void Columns(Picture& p, double x0, double x1, double base, double h, int count);
void WaterWheel(Picture& p, double cx, double cy, double r);

// --- indoors ---
void Room(Picture& p, Tone wall, double tableTop);
void Shelves(Picture& p, double x, double y, double w, double h);

// --- things ---
void Lantern(Picture& p, double x, double y, double s);
void MusicBox(Picture& p, double x, double base, double s);
void FoldedMap(Picture& p, double cx, double cy, double w, double h, double tilt);
void Letters(Picture& p, double cx, double cy, double s, Tone seal);
void Jar(Picture& p, double cx, double base, double s, Tone c);
void OpenBook(Picture& p, double cx, double cy, double w, double h);
void Gem(Picture& p, double cx, double cy, double r, Tone c);
void Kite(Picture& p, double cx, double cy, double s, Tone c);
void Telescope(Picture& p, double x, double base, double s);
void Candle(Picture& p, double x, double base, double h, Tone c);
void Bell(Picture& p, double cx, double top, double s, Tone c);
void CompassRose(Picture& p, double cx, double cy, double r);
void Pot(Picture& p, double cx, double base, double s, Tone c);
void Loaf(Picture& p, double cx, double cy, double s);
void Millstone(Picture& p, double cx, double cy, double r, bool carved);
void Blanket(Picture& p, double x, double y, double w, double h);
void SaltPans(Picture& p, double top, double bottom, Tone sky);
void Tablet(Picture& p, double cx, double cy, double w, double h, bool whole, bool glowing);
void SunburstFloor(Picture& p, double cx, double cy, double rx, double ry, bool shapesGlow);
void FamilySilhouette(Picture& p, double cx, double base, double h);
// A gold token stamped with a wheel; a crown resting on bottom.
void Token(Picture& p, double cx, double cy, double r);
void Crown(Picture& p, double cx, double bottom, double w);
// A standing figure seen from the front, base at its feet.
void Person(Picture& p, double x, double base, double h, Tone coat, Tone hair);

// The finish every story picture gets once drawn: soft darker outlines
// where shapes meet, light from the top left, gently darkened corners, a
// warm paper tone and a canvas grain, so all scenes read as one painted book.
void PaintFinish(Picture& p);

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
#include "TextRender.h"

namespace {

// Used for the round shapes below. Picture rows count downward, so an angle that grows turns
// clockwise on screen, and a point above its centre needs a minus before the sine, as in the
// arches further down. The unnamed namespace keeps this constant apart from the one of the same
// name in GenSplash.cpp.
constexpr double kPi = 3.14159265358979323846;

using Scene = std::function<void(Picture&)>;

// The generation accent colours, by story number (14 minus the generation).
Tone Accent(int story)
{
    // Indexed directly by story number, so the order of the entries matters: entry 2 belongs to
    // story 2 and entry 13 to story 13. Entries 0 and 1 have no story in the loops below and hold
    // the plain sunstone tone as filler.
    static const Tone accents[14] = {
        kSunstone,       kSunstone,       {47, 127, 134}, {181, 137, 59}, {78, 125, 91},  {63, 127, 184}, {127, 178, 74},
        {217, 210, 195}, {201, 168, 106}, {217, 178, 76}, {108, 122, 137}, {183, 135, 63}, {123, 108, 168}, kSunstone,
    };
    // A number outside 0 to 13 falls back to entry 0 instead of reading past the table, so story
    // 14 or -1 gives kSunstone.
    return accents[story >= 0 && story < 14 ? story : 0];
}

// These tones are shared by scenes of different stories, so a change to one of them recolours
// several pictures at once. Tones written out inside a scene affect that scene alone.
const Tone kDaySky{120, 170, 210};
const Tone kDayHaze{226, 232, 224};
const Tone kDuskSky{36, 44, 80};
const Tone kDuskGlow{230, 140, 90};
const Tone kDawnSky{90, 120, 170};
const Tone kDawnGlow{250, 200, 150};
const Tone kWindowLight{255, 214, 120};


// Words written in a picture (a riddle, an address, a note): centred lines
// in the book face, each line shrunk to fit the width.
void Written(Picture& p, const std::vector<std::string>& lines, int size, double cx, double cy, double width, Tone ink,
             bool bold = false)
{
    const std::string font = FontFile(bold ? "DejaVuSerif-Bold.ttf" : "DejaVuSerif.ttf");
    // The line step comes from the requested size and not from the size a line ends up with, so a
    // line that had to shrink keeps its place. At size 15 the lines stand 19.5 px apart even if
    // one of them is drawn at 12.
    const double step = size * 1.3;
    for (size_t i = 0; i < lines.size(); ++i) {
        int px = size;
        // Each line shrinks on its own, a pixel at a time, until it fits, so two lines of one text
        // can end up at different sizes. The search stops at 8 px, and a line still too wide there
        // is drawn wider than asked. A text requested at 8 px, such as the flour sack's label, is
        // not shrunk at all.
        while (px > 8 && TextWidth(font, px, lines[i]) > width) {
            --px;
        }
        // Centres the block of lines on cy. One line gets offset 0; two lines at step 19.5 get
        // -9.75 and +9.75. The division by 2.0 turns the unsigned line count into a double before
        // i is reduced by it, so the first line can have a negative offset without wrapping round.
        const double y = cy + (i - (lines.size() - 1) / 2.0) * step;
        DrawCentredText(p, font, px, lines[i], int(std::lround(cx)), int(std::lround(y)), ink.r, ink.g, ink.b);
    }
}

// A sheep seen from the side: a woolly body, a dark face and legs.
void Sheep(Picture& p, double x, double base, double s, bool facingLeft)
{
    // Only the head and the bell use this sign. The rest of the body is drawn the same for both
    // directions, so turning a sheep round does not move its feet.
    const double f = facingLeft ? -1 : 1;
    for (int leg = 0; leg < 4; ++leg) {
        // The offsets come out as -8, -5, 7 and 10 times s: two pairs, three units apart within a
        // pair. The legs reach from 8 units above base down to base, and are painted first so that
        // the body covers their upper ends.
        const double lx = x + (leg < 2 ? -8 : 7) * s + (leg % 2) * 3 * s;
        Stroke(p, lx, base - 8 * s, lx, base, 1.3 * s, kInk);
    }
    const Tone wool{246, 242, 230};
    Oval(p, x, base - 13 * s, 15 * s, 9 * s, wool);
    // Five overlapping discs along the back at -12, -6, 0, 6 and 12 units, every second one 2
    // units lower, so that the outline looks woolly and not like a plain oval.
    for (int i = 0; i < 5; ++i) {
        Disc(p, x + (i - 2) * 6 * s, base - 19 * s + (i % 2) * 2 * s, 5 * s, wool);
    }
    Oval(p, x + f * 15 * s, base - 17 * s, 5 * s, 4 * s, Tone{60, 50, 46});
    Disc(p, x + f * 11 * s, base - 10 * s, 1.6 * s, kSunstone);   // the bell
}

// A falcon perched, side on, on a stand or a gloved hand.
void Falcon(Picture& p, double x, double feet, double s)
{
    const Tone back{120, 90, 60};
    const Tone breast{226, 206, 170};
    // The parameter feet is the height of the perch, not the bottom of the bird: the tail point
    // hangs 14 units below it. At the scale of h / 160 in a picture 340 px high that is about 30
    // px, which needs clear room under the perch.
    FillPolygon(p, {{x - 6 * s, feet - 30 * s}, {x + 8 * s, feet - 34 * s}, {x + 12 * s, feet - 18 * s}, {x + 6 * s, feet},
                    {x - 2 * s, feet + 14 * s}, {x - 8 * s, feet}},
                back);
    Oval(p, x + 3 * s, feet - 14 * s, 6 * s, 12 * s, breast);
    for (int i = 0; i < 4; ++i) {
        Stroke(p, x + 1 * s, feet - 20 * s + i * 5 * s, x + 5 * s, feet - 20 * s + i * 5 * s, 0.6 * s, back);
    }
    // The head goes on after the body and overlaps its top, then the eye and the beak go over the
    // head. The bird has no mirrored form: the beak points to the right, so its perch has to suit
    // that.
    Disc(p, x + 6 * s, feet - 36 * s, 7 * s, back);
    Disc(p, x + 9 * s, feet - 37 * s, 1.6 * s, kInk);
    FillPolygon(p, {{x + 12 * s, feet - 37 * s}, {x + 17 * s, feet - 34 * s}, {x + 12 * s, feet - 32 * s}}, kSunstoneDeep);
    Stroke(p, x + 2 * s, feet, x + 6 * s, feet, 1.0 * s, kSunstoneDeep);
}

// A toothed brass wheel of a clock's works.
void Gear(Picture& p, double cx, double cy, double r, int teeth, double turn, Tone c)
{
    Pts pts;
    // Four outline points make one tooth: low, high, high, low. The step between two teeth joins a
    // low point to the next low one, which gives the gap. With 14 teeth the outline has 56 points,
    // and the rise from 0.84 r to r takes a quarter of a tooth's pitch, so the flanks slope.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = turn + 2 * kPi * i / (teeth * 4);
        const double rr = (i % 4 == 1 || i % 4 == 2) ? r : r * 0.84;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    FillPolygon(p, pts, c);
    // The darker disc covers the middle of the wheel and leaves a toothed rim from 0.62 r outward.
    // The four spokes then cross it out to the same 0.62 r, so that both figures have to change
    // together or the spokes stop short of the rim.
    Disc(p, cx, cy, r * 0.62, Darker(c, 0.25));
    for (int i = 0; i < 4; ++i) {
        const double a = turn + kPi / 2 * i;
        Stroke(p, cx, cy, cx + r * 0.62 * std::cos(a), cy + r * 0.62 * std::sin(a), r * 0.09, c);
    }
    Disc(p, cx, cy, r * 0.14, Lighter(c, 0.3));
}

// A note of music rising from the box.
void Note(Picture& p, double x, double y, double s, Tone c)
{
    // The position given is the centre of the note's head. The stem stands 3.5 units to the right,
    // just inside the head's half width of 4, so the two join without a gap.
    Oval(p, x, y, 4 * s, 3 * s, c);
    Stroke(p, x + 3.5 * s, y, x + 3.5 * s, y - 14 * s, 0.8 * s, c);
    Stroke(p, x + 3.5 * s, y - 14 * s, x + 8 * s, y - 10 * s, 0.8 * s, c);
}

// --- the opening story's slides, and the scenes they share with the first
// generation's story ---

void HarbourAtDusk(Picture& p)
{
    // Positions are fractions of the picture and scales are fractions of its height, because this
    // scene is drawn at three sizes: 464 x 348 as a slide, 560 x 340 as a story scene and 800 x
    // 600 as a board background. A scale of h / 340.0 gives 1.0 in the story scene and about 1.76
    // in the background.
    const double w = p.width;
    const double h = p.height;
    // Shapes are painted from far to near, and later ones cover earlier ones. The horizon at h *
    // 0.6 is repeated in the sun, the town, the lighthouse, the sea and the sun's reflection;
    // moving it in one call alone would leave the others floating or sunk.
    Sky(p, kDuskSky, kDuskGlow, h * 0.6);
    Stars(p, 40, h * 0.35, 2);
    Cloud(p, w * 0.3, h * 0.2, h / 380.0, Mix(kDuskGlow, kDuskSky, 0.45), 0.8);
    Sun(p, w * 0.72, h * 0.6, h * 0.05, Tone{250, 170, 100});
    Hills(p, h * 0.58, h * 0.05, w * 0.18, 1.0, Mix(kTeal, kInk, 0.55));
    Town(p, w * 0.05, w * 0.62, h * 0.6, h / 340.0, true);
    Lighthouse(p, w * 0.86, h * 0.6, h * 0.3, true);
    Sea(p, h * 0.6, Mix(kTeal, kInk, 0.45), Mix(kDuskGlow, kTeal, 0.5));
    Reflection(p, w * 0.72, h * 0.6, w * 0.05, Tone{250, 190, 120});
    // The four reflections stand at 0.12, 0.37, 0.62 and 0.87 of the width. The lantern posts
    // further down use the same formula, which is what puts each reflection under its lantern, so
    // change both loops together.
    for (int i = 0; i < 4; ++i) {
        Reflection(p, w * (0.12 + 0.25 * i), h * 0.8, w * 0.012, kSunstoneLight);
    }
    Boat(p, w * 0.3, h * 0.78, h / 340.0, kParchment, false);
    Boat(p, w * 0.62, h * 0.72, h / 500.0, kParchmentShade, false);
    Quay(p, h * 0.88, 0, w);
    for (int i = 0; i < 4; ++i) {
        Stroke(p, w * (0.12 + 0.25 * i), h * 0.88, w * (0.12 + 0.25 * i), h * 0.74, 1.5, kInk);
        Lantern(p, w * (0.12 + 0.25 * i), h * 0.72, h / 340.0);
    }
    Gulls(p, w * 0.4, h * 0.3, 3, kInk);
}

// Used both as the third slide of the opening and as the second scene of story 2, at different
// sizes, so its parts are placed by fractions of the width and height.
void MusicBoxWithMap(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Room(p, Mix(kParchmentShade, kWalnut, 0.45), h * 0.66);
    Glow(p, w * 0.42, h * 0.6, w * 0.45, kSunstoneLight, 0.3);
    MusicBox(p, w * 0.42, h * 0.86, h / 300.0);
    // The map half out of the open box, and the tune rising from it.
    FoldedMap(p, w * 0.44, h * 0.56, w * 0.26, h * 0.16, -0.35);
    FoldedMap(p, w * 0.74, h * 0.82, w * 0.3, h * 0.2, -0.12);
    // The notes climb in a zigzag: the term with i % 2 lifts every second note and the term with i
    // lifts the row as a whole. The heights come out as 0.36, 0.29, 0.32, 0.25 and 0.28 of h, from
    // left to right.
    for (int i = 0; i < 5; ++i) {
        Note(p, w * (0.3 + 0.07 * i), h * (0.36 - 0.05 * (i % 2) - 0.02 * i), h / 300.0, Mix(kSunstoneDeep, kInk, 0.3));
    }
    Sparkle(p, w * 0.5, h * 0.42, 5, kSunstoneLight);
    Sparkle(p, w * 0.62, h * 0.5, 4, kSunstoneLight);
    Candle(p, w * 0.12, h * 0.82, h * 0.18, kParchment);
}

void GirlOnTheQuayAtDawn(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, kDawnSky, kDawnGlow, h * 0.62);
    Cloud(p, w * 0.7, h * 0.2, h / 300.0, Tone{250, 226, 214}, 0.8);
    Cloud(p, w * 0.16, h * 0.3, h / 460.0, Tone{250, 214, 200}, 0.7);
    Sun(p, w * 0.3, h * 0.62, h * 0.06, Tone{255, 214, 150});
    Lighthouse(p, w * 0.9, h * 0.62, h * 0.16, false);
    Sea(p, h * 0.62, Mix(kTeal, kInk, 0.2), Mix(kDawnGlow, kTeal, 0.4));
    Reflection(p, w * 0.3, h * 0.62, w * 0.07, Tone{255, 220, 170});
    Boat(p, w * 0.14, h * 0.74, h / 420.0, kParchment, false);
    Gulls(p, w * 0.5, h * 0.25, 4, kInk);
    Quay(p, h * 0.82, 0, w);
    // Bollards with a mooring rope.
    for (double x : {w * 0.1, w * 0.88}) {
        Box(p, x - 6, h * 0.8, 12, 12, kInk);
        Oval(p, x, h * 0.8, 8, 3, Mix(kInk, kSilverDeep, 0.4));
    }
    // The rope runs from the left bollard to a point at h * 0.74, the height at which the boat was
    // placed, so it has to follow if the boat is moved.
    Stroke(p, w * 0.1, h * 0.81, w * 0.16, h * 0.74, 1.0, Tone{150, 120, 80});
    const double base = h * 0.84;
    // Her size is kept in one value because the things she carries are placed by it. Their
    // sideways offsets are parts of her height and not of the picture's width, so they stay at her
    // hands in pictures of other proportions.
    const double tall = h * 0.42;
    Person(p, w * 0.58, base, tall, kTeal, Tone{120, 70, 40});
    // Her rolled charts under one arm, the lantern in the other hand.
    Box(p, w * 0.58 - tall * 0.2, base - tall * 0.55, tall * 0.16, tall * 0.05, kParchment);
    Box(p, w * 0.58 - tall * 0.22, base - tall * 0.5, tall * 0.16, tall * 0.05, kParchmentShade);
    // The lantern's position is lowered by 22 units of the lantern's own scale from the height of
    // her hand. In a picture 348 px high that scale is about 0.83 and the drop about 18 px;
    // changing one of the two scales alone would pull the lantern off her hand.
    Lantern(p, w * 0.58 + tall * 0.16, base - tall * 0.38 + 22 * (h / 420.0), h / 420.0);
}

// One room serves two slides, the second of the opening and the third of the closing story. The
// flag changes nothing but the quill: it stands over the chart when writing is true, and further
// right by the ink pot otherwise. The extra parameter means the function does not fit Scene
// directly, so StorySlides wraps it in small lambdas.
void ChartTable(Picture& p, bool writing)
{
    const double w = p.width;
    const double h = p.height;
    Room(p, Mix(kTeal, kParchmentShade, 0.55), h * 0.7);
    // The window with the harbour beyond it, and charts pinned on the wall.
    Box(p, w * 0.62, h * 0.1, w * 0.28, h * 0.4, kWalnut);
    // The view is laid inside the walnut frame: the sky first, then a strip of sea whose lower
    // edge, 0.38 + 0.09 = 0.47 of h, meets the lower edge of the sky box at 0.13 + 0.34. The
    // glazing bars come after the lighthouse so that they cross in front of it.
    Box(p, w * 0.64, h * 0.13, w * 0.24, h * 0.34, Mix(kDuskGlow, kDawnSky, 0.4));
    Box(p, w * 0.64, h * 0.38, w * 0.24, h * 0.09, Mix(kTeal, kInk, 0.2));
    Lighthouse(p, w * 0.83, h * 0.39, h * 0.12, false);
    Stroke(p, w * 0.76, h * 0.13, w * 0.76, h * 0.47, 2, kWalnut);
    Stroke(p, w * 0.64, h * 0.3, w * 0.88, h * 0.3, 2, kWalnut);
    FoldedMap(p, w * 0.42, h * 0.22, w * 0.16, h * 0.2, 0.06);
    Disc(p, w * 0.42, h * 0.13, 2.5, kBrick);
    Person(p, w * 0.26, h * 0.78, h * 0.6, kTeal, Tone{120, 70, 40});
    FoldedMap(p, w * 0.58, h * 0.82, w * 0.42, h * 0.18, 0.05);
    // Dividers and an ink pot on the chart.
    Stroke(p, w * 0.46, h * 0.86, w * 0.5, h * 0.74, 1.2, kSilverDeep);
    Stroke(p, w * 0.54, h * 0.86, w * 0.5, h * 0.74, 1.2, kSilverDeep);
    Oval(p, w * 0.8, h * 0.86, 10, 6, kInk);
    Box(p, w * 0.8 - 5, h * 0.86 - 12, 10, 8, kInk);
    if (writing) {
        Stroke(p, w * 0.62, h * 0.84, w * 0.68, h * 0.66, 1.2, kInk);   // a quill
        Oval(p, w * 0.69, h * 0.63, 3, 9, kParchment);
    } else {
        Stroke(p, w * 0.82, h * 0.85, w * 0.86, h * 0.7, 1.0, kInk);
        Oval(p, w * 0.865, h * 0.68, 3, 8, kParchment);
    }
    Candle(p, w * 0.93, h * 0.8, h * 0.16, kParchment);
}

// The fourth slide of the opening. The sun lies in the middle of the plate and the words keep to
// the space above h * 0.2 and below h * 0.8, roughly where the longest rays end.
void RiddleRoundTheSun(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Room(p, Mix(kWalnut, kInk, 0.3), h * 0.95);
    RoundedPlate(p, w * 0.08, h * 0.07, w * 0.84, h * 0.86, 10, kParchment, kParchmentShade, kSunstoneDeep, 3);
    const double cx = w / 2;
    const double cy = h * 0.5;
    Glow(p, cx, cy, h * 0.3, kSunstoneLight, 0.5);
    Sun(p, cx, cy, h * 0.1, kSunstone);
    // Sixteen rays, 22.5 degrees apart, long and short by turns: even ones end at 0.2 h, odd ones
    // at 0.17 h. They begin at 0.12 h, a little outside the sun's 0.1 h, so a thin gap stays
    // between the disc and its rays.
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        const double r1 = i % 2 ? h * 0.17 : h * 0.2;
        Stroke(p, cx + h * 0.12 * std::cos(a), cy + h * 0.12 * std::sin(a), cx + r1 * std::cos(a),
               cy + r1 * std::sin(a), 1.6, kSunstoneDeep);
    }
    // The riddle, written above and below the sun in an old hand.
    Written(p, {"Follow the family,"}, 22, cx, h * 0.18, w * 0.74, kInk);
    // Each part of the riddle is its own call because the sizes and tones differ and the sun
    // stands between them; a single call would space its lines evenly round one centre.
    Written(p, {"not the roads,"}, 22, cx, h * 0.8, w * 0.74, kInk);
    Written(p, {"and the sun will show you what was broken."}, 13, cx, h * 0.88, w * 0.76, Mix(kInk, kWalnut, 0.5));
    Sparkle(p, w * 0.16, h * 0.5, 6, kSunstoneDeep);
    Sparkle(p, w * 0.84, h * 0.5, 6, kSunstoneDeep);
}

// Besides being the fifth slide of the opening, this picture is written three times as the default
// scene, so a change here shows in both places.
void FamilyTreeSilhouette(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, kDuskSky, Mix(kTeal, kSunstone, 0.35), h * 0.9);
    Stars(p, 30, h * 0.4, 5);
    Glow(p, w / 2, h * 0.92, w * 0.5, kSunstoneLight, 0.3);
    Hills(p, h * 0.92, h * 0.03, w * 0.3, 0.3, Mix(kInk, kTeal, 0.3));
    // A great tree in silhouette against the last light: roots, a trunk,
    // boughs and a crown of leaf clusters, lit at its rim.
    const Tone dark = Mix(kInk, kDusk, 0.3);
    // The tree is built in a frame of its own: cx is the middle of the trunk, base is the ground,
    // and sizes are parts of the height. Its shape therefore stays the same in slides and story
    // scenes, whose proportions differ.
    const double cx = w / 2;
    const double base = h * 0.93;
    FillPolygon(p, {{cx - h * 0.12, base}, {cx - h * 0.04, base - h * 0.06}, {cx - h * 0.03, base - h * 0.42},
                    {cx + h * 0.03, base - h * 0.42}, {cx + h * 0.04, base - h * 0.06}, {cx + h * 0.13, base}},
                dark);
    const Tone rim = Mix(dark, kSunstone, 0.5);
    const Tone leaf = Mix(Tone{94, 140, 58}, kDusk, 0.55);
    // Position and radius of a leaf cluster as parts of the picture's height, with y counted
    // upward from the base of the tree. It is therefore subtracted when drawn, as pixel rows count
    // downward.
    struct Cluster {
        double x, y, r;
    };
    const Cluster crown[] = {{0, 0.6, 0.17},     {-0.18, 0.52, 0.13}, {0.18, 0.53, 0.14}, {-0.32, 0.44, 0.1},
                             {0.33, 0.45, 0.1},  {-0.09, 0.72, 0.13}, {0.1, 0.73, 0.13},  {0, 0.82, 0.09},
                             {-0.26, 0.6, 0.1},  {0.27, 0.62, 0.1}};
    // Each row holds the start and the end of a bough, as x and upward y in the same units as the
    // clusters. The starts lie between 0.36 and 0.42, within the trunk, whose top is at 0.42.
    const double boughs[][4] = {{0, 0.36, -0.3, 0.46}, {0, 0.38, 0.32, 0.47}, {0, 0.42, -0.12, 0.7}, {0, 0.42, 0.14, 0.72}};
    for (const auto& b : boughs) {
        Stroke(p, cx + b[0] * h, base - b[1] * h, cx + b[2] * h, base - b[3] * h, h * 0.015, dark);
    }
    // Three passes over the crown, not one pass with three discs for each cluster. With a single
    // pass the rim of a later cluster would be drawn across the leaves of an earlier one; this way
    // the rim is left along the outside of the whole crown.
    for (const Cluster& c : crown) {
        Disc(p, cx + c.x * h, base - c.y * h, c.r * h + 2, rim);
    }
    for (const Cluster& c : crown) {
        // The dark disc is 2 px smaller in radius than the rim and moved 1.5 px right and down,
        // about 2.1 px along the diagonal. That hides the rim at the lower right and leaves about
        // 4 px of it at the upper left, so the light seems to come from there.
        Disc(p, cx + c.x * h + 1.5, base - c.y * h + 1.5, c.r * h, dark);
    }
    for (const Cluster& c : crown) {
        Disc(p, cx + (c.x - c.r * 0.15) * h, base - (c.y + c.r * 0.15) * h, c.r * h * 0.72, leaf);
    }
    // Twelve rows of small lanterns, one row for each generation, the first
    // generation's at the top in gold.
    for (int row = 0; row < 12; ++row) {
        // Rows are counted from the bottom up: row 0 lies 0.38 h above the base and row 11 about
        // 0.8 h. The half width shrinks at the same time from 0.36 h to about 0.1 h, so the rows
        // follow the narrowing crown.
        const double y = base - h * (0.38 + 0.038 * row);
        const double span = h * (0.36 - 0.024 * row);
        // Whole number division lets three rows share a count: rows 0 to 2 have 5 lights, 3 to 5
        // have 4, 6 to 8 have 3, and 9 to 11 have 2.
        const int lights = 2 + (11 - row) / 3;
        for (int k = 0; k < lights; ++k) {
            // Puts each light in the middle of an equal share of the row, so that none sits at the
            // very end. Five lights stand at -0.8, -0.4, 0, 0.4 and 0.8 of the span, two lights at
            // -0.5 and 0.5.
            const double x = cx - span + 2 * span * (k + 0.5) / lights;
            Glow(p, x, y, 11, row == 11 ? kSunstone : kSunstoneLight, 1.0);
            Disc(p, x, y, 2.4, row == 11 ? kSunstoneLight : Tone{255, 246, 220});
        }
    }
}

// --- the closing story's slides ---

void PiecesLiftFromTheMosaic(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, Mix(kSunstoneDeep, kInk, 0.45), Mix(kSunstone, kParchment, 0.3), h);
    Columns(p, w * 0.06, w * 0.94, h * 0.62, h * 0.5, 5);
    SunburstFloor(p, w / 2, h * 0.8, w * 0.46, h * 0.16, false);
    // The five pieces rise from their sockets on trails of light, turning
    // as they go, towards the place where they will join.
    for (int k = 0; k < 5; ++k) {
        // The five pieces are 72 degrees apart, starting from the one at the far side of the
        // floor, since -90 degrees points up in the picture.
        const double a = 2 * kPi * k / 5 - kPi / 2;
        // The figures 0.46, 0.8 and 0.16 repeat the size and centre given to SunburstFloor above,
        // and 0.6 places the start of the trail at that share of its radius. If the floor is moved
        // or resized, these two lines have to follow or the trails start beside it.
        const double fx = w / 2 + w * 0.46 * 0.6 * std::cos(a);
        const double fy = h * 0.8 + h * 0.16 * 0.6 * std::sin(a);
        const double x = w * (0.24 + 0.13 * k);
        const double y = h * (0.3 + 0.07 * std::sin(k * 1.7));
        // Ten glows along the straight way from floor to piece, growing from 0.03 h to 0.048 h.
        // The last one is at t = 0.9 and not at the end, where the stronger glow of the piece
        // itself is added after the loop.
        for (int i = 0; i < 10; ++i) {
            const double t = i / 10.0;
            Glow(p, fx + (x - fx) * t, fy + (y - fy) * t, h * 0.03 + h * 0.02 * t, kSunstoneLight, 0.35);
        }
        Glow(p, x, y, h * 0.14, kSunstoneLight, 0.7);
        // Turns the pieces by -0.5, -0.25, 0, 0.25 and 0.5 radians from left to right, so the
        // middle one stays upright.
        const double turn = (k - 2) * 0.25;
        const double c = std::cos(turn), sn = std::sin(turn);
        // Rotates a corner given relative to the piece's middle, then moves it into place. The
        // corners are in pixels, so a piece stays the same size whatever the size of the picture.
        auto at = [&](double u, double v) { return std::make_pair(x + u * c - v * sn, y + u * sn + v * c); };
        FillPolygon(p, {at(-16, -11), at(4, -14), at(17, -6), at(13, 12), at(-6, 14), at(-17, 8)}, kSunstone);
        // The bright facet reuses three corners of the outline before and adds one inner point. If
        // the outline is changed, these three must change with it, or the facet will stick out or
        // leave a gap.
        FillPolygon(p, {at(-16, -11), at(4, -14), at(17, -6), at(0, -2)}, kSunstoneLight);
        Sparkle(p, x + 14, y - 14, 4, Tone{255, 250, 230});
    }
}

void TabletGlowing(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, Mix(kDusk, kInk, 0.3), Mix(kDusk, kSunstoneDeep, 0.4), h);
    Tablet(p, w / 2, h / 2, w * 0.56, h * 0.66, true, true);
    Written(p, {"The Open Charter"}, 19, w / 2, h * 0.22, w * 0.5, Mix(kInk, kSunstoneDeep, 0.3), true);
    for (int i = 0; i < 7; ++i) {
        // Scatters the sparkles without random numbers, so the picture comes out the same on each
        // run. For i from 0 to 6 the remainder is 0, 7, 4, 1, 8, 5 and 2; the second sparkle thus
        // stands at 0.1 + 0.8 * 0.7 = 0.66 of the height.
        Sparkle(p, w * (0.12 + 0.128 * i), h * (0.1 + 0.8 * ((i * 37) % 10) / 10.0), 5, kSunstoneLight);
    }
}

// The fourth slide of the closing story. The building is painted from its walls inward, and the
// people come near the end so that they stand in front of it.
void LibraryDoorsOpen(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, kDaySky, kDayHaze, h * 0.7);
    Cloud(p, w * 0.16, h * 0.14, h / 320.0, Tone{250, 250, 250});
    Cloud(p, w * 0.86, h * 0.1, h / 480.0, Tone{250, 250, 250});
    Sea(p, h * 0.6, Mix(kTeal, kInk, 0.1), Lighter(kTeal, 0.4));
    Ground(p, h * 0.82, Tone{170, 160, 140});
    Quay(p, h * 0.82, 0, w);
    // The old harbour library, its doors wide open and lit inside, its
    // windows full of books, a sign over the door.
    Box(p, w * 0.2, h * 0.26, w * 0.6, h * 0.56, Tone{214, 198, 170});
    Box(p, w * 0.66, h * 0.26, w * 0.14, h * 0.56, Tone{196, 180, 152});
    FillPolygon(p, {{w * 0.16, h * 0.26}, {w * 0.5, h * 0.08}, {w * 0.84, h * 0.26}}, kBrick);
    for (double x : {w * 0.25, w * 0.66}) {
        Box(p, x, h * 0.34, w * 0.09, h * 0.14, kWalnut);
        Box(p, x + 3, h * 0.34 + 3, w * 0.09 - 6, h * 0.14 - 6, kWindowLight);
        for (int i = 0; i < 5; ++i) {
            const Tone spine = i % 3 == 0 ? kBrick : i % 3 == 1 ? kTeal : kSunstoneDeep;
            // Five books share the inside of the window, with 1 px left between neighbours. In a
            // slide 464 px wide the window measures 41.8 px, which leaves 31.8 px for books: 6.4
            // px for each place and 5.4 px for each spine.
            Box(p, x + 5 + i * (w * 0.09 - 10) / 5, h * 0.4, (w * 0.09 - 10) / 5 - 1, h * 0.07, spine);
        }
    }
    RoundedPlate(p, w * 0.38, h * 0.3, w * 0.24, h * 0.1, 3, kParchment, kParchmentShade, kWalnut, 1.5);
    Written(p, {"LIBRARY"}, 15, w * 0.5, h * 0.35, w * 0.22, kWalnut, true);
    // The lit doorway comes first, then its glow, then the shelves seen inside. The two door
    // leaves follow, hinged on its sides at 0.42 and 0.58 of the width; their outer edges sit
    // lower, which makes them look swung towards the viewer.
    Box(p, w * 0.42, h * 0.46, w * 0.16, h * 0.36, kSunstoneLight);
    Glow(p, w * 0.5, h * 0.7, w * 0.24, kSunstoneLight, 0.5);
    Shelves(p, w * 0.435, h * 0.5, w * 0.13, h * 0.28);
    FillPolygon(p, {{w * 0.42, h * 0.46}, {w * 0.36, h * 0.5}, {w * 0.36, h * 0.84}, {w * 0.42, h * 0.82}}, kWalnut);
    FillPolygon(p, {{w * 0.58, h * 0.46}, {w * 0.64, h * 0.5}, {w * 0.64, h * 0.84}, {w * 0.58, h * 0.82}}, kWalnut);
    const Tone coats[] = {kBrick, kTeal, Tone{120, 90, 150}, kSunstoneDeep, Tone{80, 120, 70}, Tone{150, 110, 70}};
    // The three arrays belong together by index, one entry for each of the six people, and the
    // loop count has to match them. The positions leave the middle between 0.3 and 0.7 free, so
    // nobody stands in front of the open doors.
    const double xs[] = {0.09, 0.2, 0.3, 0.7, 0.8, 0.91};
    const double tall[] = {0.32, 0.36, 0.2, 0.34, 0.22, 0.36};
    for (int i = 0; i < 6; ++i) {
        Person(p, w * xs[i], h * 0.97, h * tall[i], coats[i], i % 2 ? kInk : Tone{150, 100, 60});
    }
    Gulls(p, w * 0.62, h * 0.12, 3, kInk);
}

// The fifth slide of the closing story. The quay's edge and the foot of the clock tower share the
// height h * 0.72, and the people stand in front of both at h * 0.97.
void FamilyAtTheHarbourClock(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Sky(p, kDaySky, Mix(kDayHaze, kSunstoneLight, 0.3), h * 0.65);
    Cloud(p, w * 0.22, h * 0.16, h / 360.0, Tone{252, 250, 246});
    Sea(p, h * 0.66, Mix(kTeal, kInk, 0.2), Lighter(kTeal, 0.35));
    Boat(p, w * 0.86, h * 0.7, h / 500.0, kParchment, false);
    ClockTower(p, w * 0.5, h * 0.72, w * 0.12, h * 0.5);
    Quay(p, h * 0.72, 0, w);
    // Tobren with the winding key at the clock, Idra with her honey cakes,
    // Sorelle, and the gulls come for the crumbs.
    Person(p, w * 0.4, h * 0.97, h * 0.36, kBrick, Tone{90, 90, 90});             // Tobren
    // The key reaches from his hand to the tower. The hand of a figure is taken here, as in other
    // scenes, at about 0.15 of its height to the side and 0.36 above its feet: 0.055 h and 0.13 h
    // for a height of 0.36 h.
    Stroke(p, w * 0.4 + h * 0.055, h * 0.84, w * 0.465, h * 0.68, 1.4, kSunstoneDeep);
    Person(p, w * 0.24, h * 0.97, h * 0.33, Tone{200, 160, 60}, Tone{150, 90, 50}); // Idra
    Oval(p, w * 0.24 + h * 0.06, h * 0.84, h * 0.06, h * 0.015, kParchment);
    for (int i = 0; i < 3; ++i) {
        Disc(p, w * 0.24 + h * (0.035 + 0.025 * i), h * 0.83, h * 0.013, Tone{210, 150, 70});
    }
    Person(p, w * 0.66, h * 0.97, h * 0.34, kTeal, Tone{120, 70, 40});           // Sorelle
    Gulls(p, w * 0.7, h * 0.2, 3, kInk);
    for (int i = 0; i < 3; ++i) {
        // Each gull on the ground is built from gx and gy with offsets in pixels: body, head,
        // beak, wing and leg. gy is the ground under the foot, so the body lies above it.
        const double gx = w * (0.08 + 0.06 * i);
        const double gy = h * 0.95;
        Oval(p, gx, gy - 6, 8, 5, Tone{246, 246, 246});
        Disc(p, gx + 7, gy - 11, 3.5, Tone{246, 246, 246});
        FillPolygon(p, {{gx + 10, gy - 11}, {gx + 15, gy - 10}, {gx + 10, gy - 9}}, kSunstone);
        FillPolygon(p, {{gx - 8, gy - 8}, {gx - 2, gy - 9}, {gx - 4, gy - 4}}, kSilverDeep);
        Stroke(p, gx, gy - 2, gx, gy, 0.6, kSunstoneDeep);
    }
}

// The last slide of the closing story. The writing has to go on after OpenBook, which would
// otherwise cover it.
void VisitorsBook(Picture& p)
{
    const double w = p.width;
    const double h = p.height;
    Room(p, Mix(kWalnut, kParchmentShade, 0.4), h * 0.55);
    OpenBook(p, w * 0.5, h * 0.74, w * 0.7, h * 0.42);
    // The text is placed from the book's own middle and height, 0.74 h and 0.42 h, so these must
    // match the OpenBook call. With h = 348 the writing area begins 14 px inside the top edge, at
    // about 198, and its seven steps are about 16.9 px each.
    const double first = h * 0.74 - h * 0.21 + 14;
    const double step = (h * 0.42 - 28) / 7;
    Written(p, {"Visitors"}, 14, w * 0.33, first + step - 7, w * 0.28, Mix(kInk, kWalnut, 0.4), true);
    Written(p, {"To be continued."}, 13, w * 0.67, first + 2 * step - 6, w * 0.3, kInk);
    Stroke(p, w * 0.76, h * 0.74, w * 0.86, h * 0.5, 1.4, kInk);   // the quill
    Oval(p, w * 0.87, h * 0.47, 4, 12, kParchment);
    Oval(p, w * 0.2, h * 0.92, 12, 7, kInk);
    Candle(p, w * 0.1, h * 0.7, h * 0.2, kParchment);
}

// --- the generation stories' scenes, by story number and scene ---

std::vector<Scene> GenerationScenes(int story)
{
    // Taken by value here and captured by value in the lambdas below. The scenes are called after
    // this function has returned, so a capture by reference would refer to a variable that no
    // longer exists.
    const Tone accent = Accent(story);
    // Gives three scenes for each story, in the order of their file numbers. The first is also
    // drawn at 800 x 600 as a board background, so it must hold up at that size and must not be
    // missing. A number without a case of its own gets the scenes of story 13.
    switch (story) {
    case 2:   // Marrowby Harbour
        return {HarbourAtDusk, MusicBoxWithMap, GirlOnTheQuayAtDawn};
    case 3:   // Quellbridge Clock Tower
        return {
            [](Picture& p) {
                // A scale written as a plain number, such as 0.8 for the town, does not grow with
                // the picture, while positions do. Since this scene is also drawn at 800 x 600,
                // its town and clouds take up a smaller part of the picture there.
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.6);
                Cloud(p, w * 0.75, h * 0.2, 1.0, Tone{250, 250, 250});
                Cloud(p, w * 0.18, h * 0.14, 0.7, Tone{250, 250, 250});
                Hills(p, h * 0.6, h * 0.06, w * 0.2, 2.0, Tone{130, 165, 100});
                Hills(p, h * 0.66, h * 0.04, w * 0.14, 0.6, Tone{110, 150, 90});
                Town(p, w * 0.03, w * 0.4, h * 0.68, 0.8, false);
                Town(p, w * 0.66, w * 0.98, h * 0.68, 0.7, false);
                ClockTower(p, w * 0.52, h * 0.68, w * 0.1, h * 0.5);
                Sea(p, h * 0.68, Tone{70, 110, 120}, Tone{150, 190, 200});
                // The tower's image in the river, broken by ripples.
                Reflection(p, w * 0.52, h * 0.68, w * 0.05, Tone{190, 184, 176});
                // The stone bridge: a deck on round arches.
                Box(p, 0, h * 0.72, w, h * 0.05, Tone{176, 166, 150});
                Box(p, 0, h * 0.72, w, 2, Tone{210, 202, 190});
                for (int i = 0; i < 6; ++i) {
                    // Six piers, 0.196 of the width apart and 0.06 wide; the first is centred at
                    // 0.02 and the last at 1.0, so the outer ones run off the picture at both
                    // sides.
                    const double x = w * (0.02 + 0.196 * i);
                    Box(p, x - w * 0.03, h * 0.77, w * 0.06, h * 0.12, Tone{160, 150, 136});
                }
                for (int i = 0; i < 5; ++i) {
                    Pts arch;
                    // An arch is centred midway between two piers: 0.02 + 0.196 / 2 = 0.118. Its
                    // half width follows from the same figures, 0.098 less half a pier, 0.03,
                    // which leaves 0.068. A change to the piers has to be carried over to both
                    // numbers.
                    const double cx = w * (0.118 + 0.196 * i);
                    for (int k = 0; k <= 12; ++k) {
                        const double a = kPi * k / 12;
                        arch.push_back({cx + w * 0.068 * std::cos(a), h * 0.79 - h * 0.03 * std::sin(a)});
                    }
                    // Closes the outline along the underside of the deck, so what gets filled is
                    // the stone in the corners above the arch and not its opening. The crown of
                    // the curve rises to 0.76 h, into the deck, but has the deck's own colour and
                    // does not show.
                    arch.push_back({cx - w * 0.068, h * 0.77});
                    arch.push_back({cx + w * 0.068, h * 0.77});
                    FillPolygon(p, arch, Tone{176, 166, 150});
                }
                Person(p, w * 0.3, h * 0.73, h * 0.13, kBrick, Tone{90, 90, 90});
                Person(p, w * 0.34, h * 0.73, h * 0.11, kTeal, Tone{120, 70, 40});
                Boat(p, w * 0.8, h * 0.95, 0.8, kParchment, false);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{70, 54, 32}, Tone{150, 112, 52}, h);
                // The works behind the face.
                Gear(p, w * 0.16, h * 0.3, h * 0.2, 14, 0.1, kSunstoneDeep);
                // The four wheels differ in size, number of teeth and turn so that they do not
                // look like copies. They are painted before the clock face, which covers the parts
                // of them that reach behind it.
                Gear(p, w * 0.84, h * 0.68, h * 0.24, 16, 0.3, kSunstoneDeep);
                Gear(p, w * 0.86, h * 0.2, h * 0.12, 10, 0.0, Mix(kSunstoneDeep, kInk, 0.2));
                Gear(p, w * 0.12, h * 0.78, h * 0.13, 10, 0.2, Mix(kSunstoneDeep, kInk, 0.2));
                ClockFace(p, w / 2, h / 2, h * 0.4, true);
                // The bundle glimpsed inside the little door.
                Box(p, w / 2 - h * 0.05, h / 2 - h * 0.26, h * 0.1, h * 0.06, kParchment);
                Disc(p, w / 2, h / 2 - h * 0.23, 3, Tone{60, 110, 190});
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{181, 137, 59}, 0.4), h * 0.62);
                // A window on the river, and a honeycomb on a plate.
                Box(p, w * 0.08, h * 0.1, w * 0.22, h * 0.32, kWalnut);
                Box(p, w * 0.095, h * 0.125, w * 0.19, h * 0.27, Mix(kDaySky, kDayHaze, 0.5));
                Box(p, w * 0.095, h * 0.31, w * 0.19, h * 0.085, Tone{110, 150, 90});
                Stroke(p, w * 0.19, h * 0.125, w * 0.19, h * 0.395, 1.5, kWalnut);
                Letters(p, w * 0.4, h * 0.82, h / 240.0, Tone{60, 110, 190});
                Jar(p, w * 0.72, h * 0.92, h / 280.0, Tone{233, 170, 60});
                // The label's height is measured from the foot of the jar in units of the jar's
                // scale: 32 units at h / 280, about 39 px in a picture 340 px high. If the jar's
                // scale or place changes, the same change is needed here.
                Written(p, {"Honey"}, 10, w * 0.72, h * 0.92 - 32 * h / 280.0, w * 0.1, kInk);
                Oval(p, w * 0.88, h * 0.86, w * 0.07, h * 0.03, kParchmentShade);
                for (int i = 0; i < 5; ++i) {
                    // Three cells in the upper row and two in the lower, from the remainder and
                    // the quotient of i by 3. A cell of radius 5 is 10 px wide and about 8.7 px
                    // high, so steps of 9 and 8 px make the cells touch like a comb.
                    const double hx = w * 0.86 + (i % 3) * 9;
                    const double hy = h * 0.82 + (i / 3) * 8;
                    Pts hex;
                    for (int k = 0; k < 6; ++k) {
                        hex.push_back({hx + 5 * std::cos(kPi / 3 * k), hy + 5 * std::sin(kPi / 3 * k)});
                    }
                    FillPolygon(p, hex, Tone{240, 190, 70});
                }
                // The beeswax thread from its spool to the bundle.
                Disc(p, w * 0.58, h * 0.9, 7, Tone{236, 206, 120});
                Stroke(p, w * 0.58, h * 0.9, w * 0.48, h * 0.82, 0.7, Tone{190, 150, 70});
                Candle(p, w * 0.94, h * 0.72, h * 0.14, kParchment);
            },
        };
    case 4:   // The Quell Canal Locks
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.5);
                Cloud(p, w * 0.7, h * 0.16, 0.9, Tone{250, 250, 250});
                Hills(p, h * 0.46, h * 0.06, w * 0.25, 0.5, Mix(accent, kParchment, 0.25));
                Hills(p, h * 0.52, h * 0.04, w * 0.18, 1.5, Mix(accent, kInk, 0.1));
                Ground(p, h * 0.56, Tone{110, 150, 80});
                // The lock-keeper's cottage by the towpath.
                House(p, w * 0.72, h * 0.58, w * 0.16, h * 0.14, Tone{222, 210, 188}, kBrick, false);
                for (int i = 0; i < 5; ++i) {
                    Oval(p, w * (0.06 + 0.04 * i), h * 0.55, 12, 16, Mix(accent, kInk, 0.3));
                }
                // The canal: the upper pound to the right, lower to the left,
                // between stone walls, the gates between them.
                Box(p, 0, h * 0.62, w, h * 0.04, Tone{170, 160, 140});
                // The water stands at two heights, 0.7 h on the left and 0.66 h on the right, and
                // meets at 0.56 of the width. The gate is painted after both sides and belongs at
                // this step; move one and the other has to follow.
                Box(p, 0, h * 0.7, w * 0.56, h * 0.3, Tone{62, 100, 102});
                Box(p, w * 0.56, h * 0.66, w * 0.44, h * 0.34, Tone{74, 114, 114});
                Reflection(p, w * 0.3, h * 0.7, w * 0.08, Tone{190, 210, 210});
                // Draws the courses of the wall that stays bare above the lower water, 6 px apart.
                // In a picture 340 px high the band runs from about 224 to 238 and gets three
                // lines; a larger picture gets more lines, not wider gaps.
                for (double y = h * 0.66; y < h * 0.7; y += 6) {
                    Stroke(p, 0, y, w * 0.56, y, 0.5, Tone{140, 132, 118});
                }
                LockGate(p, w * 0.52, h * 0.96, w * 0.08, h * 0.34);
                Boat(p, w * 0.26, h * 0.88, 1.6, kParchment, true);
                Boat(p, w * 0.82, h * 0.84, 1.0, kParchment, true);
                // Aldous at his gate's beam, the children watching.
                Person(p, w * 0.68, h * 0.63, h * 0.24, Mix(accent, kInk, 0.35), Tone{90, 70, 50});
                Person(p, w * 0.44, h * 0.63, h * 0.14, kBrick, Tone{150, 100, 60});
                Person(p, w * 0.4, h * 0.63, h * 0.12, kSunstoneDeep, kInk);
            },
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{110, 150, 190}, kDayHaze, h * 0.7);
                Cloud(p, w * 0.25, h * 0.3, 1.1, Tone{250, 250, 250});
                Cloud(p, w * 0.86, h * 0.14, 0.7, Tone{245, 245, 248});
                Kite(p, w * 0.62, h * 0.24, 1.4, kBrick);
                // The flooded fields: water with hedges and trees standing in it.
                Ground(p, h * 0.7, Mix(accent, kParchment, 0.3));
                Box(p, 0, h * 0.74, w, h * 0.1, Tone{120, 160, 170});
                Reflection(p, w * 0.62, h * 0.74, w * 0.05, kBrick);
                for (int i = 0; i < 6; ++i) {
                    // Each tree is a trunk from 0.66 to 0.76 h with a round crown. The flood
                    // begins at 0.74 h and is painted earlier, so the trunks end in the water
                    // instead of on the ground.
                    const double x = w * (0.08 + 0.17 * i);
                    Box(p, x - 2, h * 0.66, 4, h * 0.1, kWalnut);
                    Disc(p, x, h * 0.64, 14, Mix(accent, kInk, 0.2));
                }
                Box(p, 0, h * 0.84, w, h * 0.16, Tone{70, 110, 110});
                LockGate(p, w * 0.26, h * 0.92, w * 0.1, h * 0.16);
                // Juniper on the gate holding the string.
                Person(p, w * 0.32, h * 0.76, h * 0.2, Tone{200, 160, 60}, Tone{150, 90, 50});
                // The string ends at her hand: 0.031 h to the side and 0.08 h above her feet, for
                // a height of 0.2 h. The sideways part is measured in h because her size depends
                // on the height alone; as a part of the width it would miss the hand in another
                // format.
                Stroke(p, w * 0.62, h * 0.34, w * 0.32 + h * 0.031, h * 0.68, 0.8, kInk);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{78, 125, 91}, 0.4), h * 0.5);
                OpenBook(p, w * 0.5, h * 0.72, w * 0.7, h * 0.44);
                // The note tucked in the page, the bead lying on it.
                RoundedPlate(p, w * 0.55, h * 0.66, w * 0.27, h * 0.2, 3, Tone{250, 244, 226}, kParchment, kParchmentShade, 1.2);
                Written(p, {"From Mother's kilns", "at Glasswater."}, 12, w * 0.685, h * 0.76, w * 0.25, kInk);
                Gem(p, w * 0.64, h * 0.6, h * 0.045, Tone{40, 120, 200});
                Stroke(p, w * 0.18, h * 0.98, w * 0.3, h * 0.84, 1.2, kInk);
                Oval(p, w * 0.31, h * 0.82, 3, 9, kParchment);
            },
        };
    case 5:   // The Glasswater Kilns
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDuskSky, Mix(kDuskGlow, accent, 0.4), h * 0.6);
                Stars(p, 30, h * 0.3, 9);
                Hills(p, h * 0.6, h * 0.05, w * 0.3, 0.4, Mix(accent, kInk, 0.6));
                Ground(p, h * 0.64, Tone{80, 66, 62});
                Sea(p, h * 0.76, Mix(accent, kInk, 0.5), Mix(accent, kDuskGlow, 0.4));
                Reflection(p, w * 0.3, h * 0.76, w * 0.08, Tone{255, 160, 80});
                Reflection(p, w * 0.62, h * 0.76, w * 0.06, Tone{255, 160, 80});
                Kiln(p, w * 0.3, h * 0.68, 0.9);
                Kiln(p, w * 0.62, h * 0.68, 0.7);
                // Hester with her blowpipe, and glass floats on the bank.
                Person(p, w * 0.84, h * 0.72, h * 0.26, Mix(accent, kInk, 0.3), Tone{150, 90, 50});
                // The pipe ends at 0.72 of the width and 0.6 of the height, exactly where the
                // glowing glass is placed next, so the two positions have to stay equal.
                Stroke(p, w * 0.84 - h * 0.04, h * 0.62, w * 0.72, h * 0.6, 1.2, kInk);
                Gem(p, w * 0.72, h * 0.6, 5, Tone{255, 170, 80});
                for (int i = 0; i < 4; ++i) {
                    Gem(p, w * (0.06 + 0.05 * i), h * 0.7, 7, i % 2 ? Tone{90, 160, 210} : Tone{120, 200, 170});
                }
            },
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{90, 70, 110}, Tone{250, 160, 100}, h * 0.58);
                Cloud(p, w * 0.2, h * 0.2, 1.0, Tone{240, 170, 150}, 0.7);
                Sun(p, w * 0.5, h * 0.58, h * 0.08, Tone{255, 180, 100});
                Hills(p, h * 0.58, h * 0.03, w * 0.3, 1.0, Tone{90, 70, 90});
                Sea(p, h * 0.58, Mix(accent, kInk, 0.35), Tone{240, 160, 110});
                Reflection(p, w * 0.5, h * 0.58, w * 0.1, Tone{255, 200, 130});
                // The ferry landings on either shore.
                Box(p, 0, h * 0.76, w * 0.16, h * 0.05, kWalnut);
                Box(p, w * 0.86, h * 0.66, w * 0.14, h * 0.04, kWalnut);
                // The boat goes before the two people and the oar after them, so that they appear
                // to sit in it with the oar in front.
                Boat(p, w * 0.44, h * 0.82, 1.6, kParchment, false);
                Person(p, w * 0.38, h * 0.79, h * 0.16, kBrick, Tone{90, 70, 50});          // Rowan
                Person(p, w * 0.5, h * 0.79, h * 0.15, Mix(accent, kInk, 0.2), Tone{150, 90, 50}); // Hester
                Stroke(p, w * 0.5, h * 0.74, w * 0.58, h * 0.86, 1.2, kWalnut);   // her oar
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{14, 20, 44}, kDuskSky, h);
                Stars(p, 90, h * 0.8, 13);
                // A little constellation named for a niece.
                const Pts star = {{w * 0.62, h * 0.16}, {w * 0.68, h * 0.1}, {w * 0.74, h * 0.18}, {w * 0.7, h * 0.28}, {w * 0.78, h * 0.32}};
                // Joins the five points with four lines and leaves the figure open. Writing the
                // test as i + 1 < size avoids subtracting from an unsigned size. The sparkles come
                // after the lines and cover their joints.
                for (size_t i = 0; i + 1 < star.size(); ++i) {
                    Stroke(p, star[i].first, star[i].second, star[i + 1].first, star[i + 1].second, 0.5, Tone{160, 180, 220});
                }
                for (const auto& s : star) {
                    Sparkle(p, s.first, s.second, 5, kSunstoneLight);
                }
                Moon(p, w * 0.88, h * 0.18, h * 0.06);
                Hills(p, h * 0.86, h * 0.03, w * 0.2, 0.2, Mix(kInk, kDusk, 0.3));
                Telescope(p, w * 0.4, h * 0.86, h / 220.0);
                Person(p, w * 0.24, h * 0.92, h * 0.36, Tone{90, 80, 120}, Tone{200, 200, 200});   // Ambrose
            },
        };
    case 6:   // The Thimble Hills
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.6);
                Cloud(p, w * 0.3, h * 0.2, 1.0, Tone{250, 250, 250});
                Cloud(p, w * 0.8, h * 0.12, 0.7, Tone{250, 250, 250});
                Hills(p, h * 0.5, h * 0.06, w * 0.1, 0.3, Mix(accent, kParchment, 0.35));
                // Hills and mills are painted by turns, from far to near. The ridge that follows a
                // mill can thus cover its foot, so keep each mill between the hills it stands on
                // and the next ones.
                Windmill(p, w * 0.86, h * 0.46, 0.5, 0.9);
                Hills(p, h * 0.6, h * 0.1, w * 0.12, 0.3, Mix(accent, kInk, 0.15));
                Windmill(p, w * 0.3, h * 0.56, 1.0, 0.4);
                Windmill(p, w * 0.62, h * 0.5, 1.4, 1.1);   // Ferris's tallest mill
                Hills(p, h * 0.84, h * 0.06, w * 0.16, 1.9, accent);
                for (int i = 0; i < 6; ++i) {
                    // The six sheep vary by remainders: their feet are at 0.9 or 0.94 h, their
                    // scales run 1.0, 1.2, 1.4 and repeat, and neighbours face opposite ways.
                    Sheep(p, w * (0.1 + 0.15 * i), h * (0.9 + 0.04 * (i % 2)), 1.0 + 0.2 * (i % 3), i % 2 == 0);
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{127, 178, 74}, 0.3), h * 0.86);
                // The loom's frame, its warp threads and the cloth on it.
                Box(p, w * 0.3, h * 0.1, w * 0.52, h * 0.76, kWalnut);
                Box(p, w * 0.33, h * 0.14, w * 0.46, h * 0.66, Mix(kWalnut, kInk, 0.3));
                Blanket(p, w * 0.34, h * 0.44, w * 0.44, h * 0.34);
                for (int i = 0; i < 24; ++i) {
                    // The 24 threads run from 0.345 to 0.759 of the width, inside the cloth's 0.34
                    // to 0.78. They end at 0.44 h, where the cloth begins, so that they seem to be
                    // woven into it; the bar painted next hides the join.
                    const double x = w * (0.345 + 0.018 * i);
                    Stroke(p, x, h * 0.14, x, h * 0.44, 0.4, kParchment);
                }
                Box(p, w * 0.3, h * 0.42, w * 0.52, h * 0.025, Darker(kWalnut, 0.2));
                // Tamsin at the loom, baskets of bright wool beside her.
                Person(p, w * 0.18, h * 0.94, h * 0.62, Tone{140, 90, 160}, Tone{160, 90, 40});
                const Tone wool[] = {{200, 80, 90}, {80, 150, 160}, {233, 185, 73}, {120, 170, 90}};
                for (int i = 0; i < 4; ++i) {
                    // Stacks the four balls two by two: the remainder picks the column and the
                    // quotient the row, the second row being 0.06 h higher. The stroke across a
                    // ball repeats the same expressions, so both must be changed together.
                    Disc(p, w * (0.86 + 0.04 * (i % 2)), h * (0.8 - 0.06 * (i / 2)), 11, wool[i]);
                    Stroke(p, w * (0.86 + 0.04 * (i % 2)) - 8, h * (0.8 - 0.06 * (i / 2)), w * (0.86 + 0.04 * (i % 2)) + 8,
                           h * (0.8 - 0.06 * (i / 2)) + 3, 0.5, Darker(wool[i], 0.3));
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                // The blanket's border close up: woven stripes, a band of
                // salt crystals and the words in white thread.
                Blanket(p, 0, 0, w, h * 0.56);
                Box(p, 0, h * 0.56, w, h * 0.44, Tone{60, 80, 120});
                // Thin dark lines down and faint light lines across, 4 px apart, give the cloth
                // its weave. They are drawn before the crystals and the words, which would
                // otherwise be crossed by them.
                for (double x = 0; x < w; x += 4) {
                    Stroke(p, x, 0, x, h, 0.4, Tone{0, 0, 0});
                }
                for (double y = 0; y < h; y += 4) {
                    Box(p, 0, y, w, 1, Tone{255, 255, 255}, 0.06);
                }
                // Crystals 24 px wide, 40 px apart, leave gaps of 16 px. At a width of 560 the
                // centres run from 24 to 544, which makes 14 crystals, and the last one still fits
                // inside the edge.
                for (double cx = 24; cx < w; cx += 40) {
                    const double cy = h * 0.64;
                    FillPolygon(p, {{cx, cy - 14}, {cx + 12, cy}, {cx, cy + 14}, {cx - 12, cy}}, Tone{248, 248, 244});
                    Stroke(p, cx - 6, cy, cx + 6, cy, 0.6, Tone{170, 190, 210});
                }
                Written(p, {"Salt keeps secrets."}, 34, w / 2, h * 0.82, w * 0.8, Tone{248, 246, 238}, true);
                Box(p, 0, h * 0.95, w, h * 0.05, Tone{233, 185, 73});
            },
        };
    case 7:   // The Saltmere Pans
        return {
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, Tone{240, 236, 226}, h * 0.45);
                Cloud(p, w * 0.7, h * 0.16, 1.2, Tone{252, 252, 252});
                Cloud(p, w * 0.2, h * 0.24, 0.8, Tone{252, 252, 252});
                Gulls(p, w * 0.4, h * 0.12, 3, kInk);
                SaltPans(p, h * 0.46, h, kDaySky);
                // Barnaby with his rake, and a heap of raked salt.
                FillPolygon(p, {{w * 0.46, h * 0.9}, {w * 0.54, h * 0.78}, {w * 0.62, h * 0.9}}, Tone{252, 250, 246});
                Person(p, w * 0.7, h * 0.9, h * 0.34, Tone{120, 120, 90}, kInk);
                Stroke(p, w * 0.7 - h * 0.05, h * 0.78, w * 0.58, h * 0.96, 1.2, kWalnut);
                // The head of the rake, from 0.55 to 0.61 of the width, centred on the lower end
                // of the handle at 0.58.
                Stroke(p, w * 0.55, h * 0.96, w * 0.61, h * 0.96, 1.5, kWalnut);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{14, 20, 44}, kDuskSky, h * 0.5);
                Stars(p, 70, h * 0.45, 17);
                Moon(p, w * 0.14, h * 0.16, h * 0.05);
                SaltPans(p, h * 0.5, h, kDuskSky);
                for (int i = 0; i < 7; ++i) {
                    // The candles stand at three heights, 0.64, 0.69 and 0.74 h, repeated along
                    // the row, and are 18 or 24 px tall by turns, which makes them look set out
                    // across the pans and not lined up.
                    Candle(p, w * (0.08 + 0.14 * i), h * (0.64 + 0.05 * (i % 3)), 18 + 6 * (i % 2), kParchment);
                }
                // Rakers at work by the light, Clemence with her candle.
                Person(p, w * 0.3, h * 0.92, h * 0.26, Tone{90, 90, 80}, kInk);
                Person(p, w * 0.72, h * 0.94, h * 0.28, Tone{217, 138, 60}, Tone{150, 90, 50});
                Candle(p, w * 0.72 + h * 0.045, h * 0.84, 10, kParchment);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{217, 138, 60}, 0.3), h * 0.62);
                // The jar's scale is h / 240, and the string of the tag starts 66 such units above
                // the jar's foot, about 94 px at a height of 340. The string has to be adjusted if
                // the jar is moved or scaled.
                Jar(p, w * 0.32, h * 0.92, h / 240.0, Tone{200, 196, 186});
                // The jar's paper tag, tied at its neck.
                Stroke(p, w * 0.3, h * 0.92 - 66 * h / 240.0, w * 0.14, h * 0.5, 0.7, Tone{150, 120, 80});
                RoundedPlate(p, w * 0.04, h * 0.46, w * 0.18, h * 0.1, 3, kParchment, kParchmentShade, kWalnut, 1.2);
                Written(p, {"Clemence, 1663"}, 12, w * 0.13, h * 0.51, w * 0.16, kInk);
                // The bookplate: the abbey's arch and its name.
                RoundedPlate(p, w * 0.52, h * 0.5, w * 0.3, h * 0.4, 4, kParchment, kParchmentShade, kSunstoneDeep, 2);
                // Here the arch itself is the filled shape: a half round from right to left, then
                // the two lower corners. These lie at 0.67 - 0.05 and 0.67 + 0.05 of the width,
                // under the ends of the curve, so that the sides are upright.
                Pts arch;
                for (int k = 0; k <= 12; ++k) {
                    const double a = kPi * k / 12;
                    arch.push_back({w * 0.67 + w * 0.05 * std::cos(a), h * 0.64 - h * 0.06 * std::sin(a)});
                }
                arch.push_back({w * 0.62, h * 0.74});
                arch.push_back({w * 0.72, h * 0.74});
                FillPolygon(p, arch, Mix(kWalnut, kParchment, 0.3));
                Box(p, w * 0.655, h * 0.66, w * 0.03, h * 0.08, kParchment);
                Written(p, {"Ex libris", "Ashgrove Abbey"}, 11, w * 0.67, h * 0.82, w * 0.26, kInk);
                Stroke(p, w * 0.14, h * 0.96, w * 0.2, h * 0.66, 1.0, Tone{150, 120, 80});   // a candle's wick of twine
                Candle(p, w * 0.9, h * 0.72, h * 0.16, kParchment);
            },
        };
    case 8:   // Ashgrove Abbey Library
        return {
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Tone{120, 96, 70}, h * 0.9);
                // A tall arched window between the shelves, its beams on the floor.
                Box(p, w * 0.42, h * 0.06, w * 0.16, h * 0.4, Tone{250, 236, 190});
                // The disc's radius is half the width of the window box, 0.08 of 0.16, so the
                // round top runs into the straight sides without a step.
                Disc(p, w * 0.5, h * 0.08, w * 0.08, Tone{250, 236, 190});
                Stroke(p, w * 0.5, h * 0.02, w * 0.5, h * 0.46, 1.5, kWalnut);
                Shelves(p, w * 0.02, h * 0.04, w * 0.36, h * 0.84);
                Shelves(p, w * 0.62, h * 0.04, w * 0.36, h * 0.84);
                // The beam is laid over the shelves at an opacity of 0.28, so they stay visible
                // through it. Painted before them it would be hidden where it spreads out over the
                // right hand shelf.
                FillPolygon(p, {{w * 0.42, h * 0.1}, {w * 0.58, h * 0.1}, {w * 0.76, h}, {w * 0.34, h}}, kSunstoneLight, 0.28);
                // Specks spread by taking the fraction of i * 0.618 and i * 0.377. Neighbouring
                // values fall far apart, 0, 0.618, 0.236, 0.854 and so on, which looks random and
                // yet gives the same picture each time.
                for (int i = 0; i < 14; ++i) {
                    Disc(p, w * (0.42 + 0.2 * std::fmod(i * 0.618, 1.0)), h * (0.3 + 0.6 * std::fmod(i * 0.377, 1.0)), 1.2,
                         kSunstoneLight, 0.8);
                }
                // A ladder and Odile with a book.
                Stroke(p, w * 0.3, h * 0.9, w * 0.36, h * 0.2, 1.4, kWalnut);
                Stroke(p, w * 0.36, h * 0.9, w * 0.42, h * 0.2, 1.4, kWalnut);
                for (int i = 1; i < 8; ++i) {
                    // The rungs follow both slanting rails by the same share t of their length. At
                    // t = 0.5 a rung goes from 0.33 to 0.39 of the width at 0.55 h. Starting at 1
                    // and stopping before 8 leaves the ends of the rails free.
                    const double t = i / 8.0;
                    Stroke(p, w * (0.3 + 0.06 * t), h * (0.9 - 0.7 * t), w * (0.36 + 0.06 * t), h * (0.9 - 0.7 * t), 0.9, kWalnut);
                }
                Person(p, w * 0.52, h * 0.96, h * 0.4, Tone{110, 60, 90}, Tone{60, 40, 30});
                Box(p, w * 0.52 - h * 0.17, h * 0.96 - h * 0.42, h * 0.06, h * 0.05, kBrick);
            },
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.7);
                Cloud(p, w * 0.18, h * 0.18, 0.9, Tone{250, 250, 250});
                Hills(p, h * 0.76, h * 0.04, w * 0.2, 0.9, Tone{130, 160, 100});
                Ground(p, h * 0.86, Tone{110, 140, 80});
                const Tone stone = Mix(accent, kParchment, 0.4);
                // The abbey's halls with their arched windows, the bell tower
                // between them, its bells hung in the open belfry.
                for (double x0 : {w * 0.08, w * 0.6}) {
                    Box(p, x0, h * 0.5, w * 0.32, h * 0.36, Mix(accent, kParchment, 0.55));
                    FillPolygon(p, {{x0 - 6, h * 0.5}, {x0 + w * 0.16, h * 0.4}, {x0 + w * 0.32 + 6, h * 0.5}}, Tone{110, 80, 70});
                    for (int i = 0; i < 4; ++i) {
                        // Four windows per hall, 0.075 of the width apart; the last ends at 0.295,
                        // inside the hall's 0.32. The disc on top has half the window's width as
                        // its radius, which gives a round arch.
                        const double wx = x0 + w * (0.04 + 0.075 * i);
                        Box(p, wx, h * 0.6, w * 0.03, h * 0.14, kInk);
                        Disc(p, wx + w * 0.015, h * 0.6, w * 0.015, kInk);
                    }
                }
                // The tower is painted after the halls and covers their inner ends. A darker strip
                // on its right side gives it depth, and the tip of the roof lies above the
                // picture's edge and is therefore cut off.
                Box(p, w * 0.42, h * 0.14, w * 0.16, h * 0.72, stone);
                Box(p, w * 0.53, h * 0.14, w * 0.05, h * 0.72, Darker(stone, 0.15));
                FillPolygon(p, {{w * 0.4, h * 0.14}, {w * 0.5, -h * 0.02}, {w * 0.6, h * 0.14}}, Tone{90, 70, 60});
                Box(p, w * 0.445, h * 0.2, w * 0.11, h * 0.2, kInk);
                Bell(p, w * 0.475, h * 0.22, h / 700.0, Tone{210, 160, 60});
                Bell(p, w * 0.528, h * 0.26, h / 900.0, Tone{190, 140, 50});
                Box(p, w * 0.47, h * 0.72, w * 0.06, h * 0.14, kWalnut);
                Disc(p, w * 0.5, h * 0.72, w * 0.03, kWalnut);
                Person(p, w * 0.7, h * 0.96, h * 0.22, Tone{100, 80, 60}, kInk);   // Anselm
                Gulls(p, w * 0.66, h * 0.16, 3, kInk);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{140, 106, 59}, 0.4), h * 0.5);
                OpenBook(p, w * 0.5, h * 0.74, w * 0.6, h * 0.4);
                // The spine split open, the token in its hollow.
                Box(p, w * 0.5 - 12, h * 0.54, 24, h * 0.4, Tone{90, 40, 40});
                // A narrower, darker strip inside the first leaves 6 px of the spine on each side,
                // so it reads as a split. The stitches painted next span 20 px, crossing the split
                // and ending within the spine's 24 px.
                Box(p, w * 0.5 - 6, h * 0.56, 12, h * 0.36, Tone{60, 30, 28});
                for (int i = 0; i < 8; ++i) {
                    Stroke(p, w * 0.5 - 10, h * (0.58 + 0.04 * i), w * 0.5 + 10, h * (0.58 + 0.04 * i), 0.5, Tone{230, 210, 170});
                }
                Token(p, w * 0.5, h * 0.44, h * 0.1);
                Candle(p, w * 0.1, h * 0.74, h * 0.18, kParchment);
            },
        };
    case 9:   // Pellam Mills
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.6);
                Cloud(p, w * 0.2, h * 0.16, 0.9, Tone{250, 250, 250});
                Hills(p, h * 0.56, h * 0.05, w * 0.2, 0.8, Mix(accent, kParchment, 0.2));
                // Fields of wheat on the far slope.
                for (int i = 0; i < 40; ++i) {
                    // Forty stalks at steps of 0.02 of the width cover the picture from side to
                    // side. They lean 2 px, and the nearer hill painted afterwards can hide their
                    // feet.
                    const double x = w * 0.02 * i + 4;
                    Stroke(p, x, h * 0.6, x + 2, h * 0.54, 0.5, Mix(accent, kSunstoneDeep, 0.4));
                }
                Hills(p, h * 0.64, h * 0.02, w * 0.3, 0.1, Tone{110, 150, 80});
                Box(p, w * 0.46, h * 0.26, w * 0.34, h * 0.42, Tone{214, 196, 160});
                // The boards are 10 px apart whatever the picture's size, so the larger background
                // shows more of them. The door and the windows are painted afterwards so that no
                // board line crosses them.
                for (double y = h * 0.3; y < h * 0.68; y += 10) {
                    Stroke(p, w * 0.46, y, w * 0.8, y, 0.4, Tone{180, 160, 130});
                }
                FillPolygon(p, {{w * 0.43, h * 0.26}, {w * 0.63, h * 0.1}, {w * 0.83, h * 0.26}}, kBrick);
                Box(p, w * 0.6, h * 0.5, w * 0.06, h * 0.18, kWalnut);
                Box(p, w * 0.7, h * 0.36, w * 0.05, h * 0.06, kWindowLight);
                Box(p, w * 0.52, h * 0.36, w * 0.05, h * 0.06, kWindowLight);
                // The mill race falling onto the wheel, the pond below.
                Box(p, w * 0.2, h * 0.36, w * 0.2, h * 0.03, kWalnut);
                Box(p, w * 0.2, h * 0.34, w * 0.2, h * 0.02, Tone{120, 170, 180});
                WaterWheel(p, w * 0.38, h * 0.58, h * 0.2);
                Sea(p, h * 0.74, Tone{60, 100, 110}, Tone{120, 170, 180});
                for (int i = 0; i < 6; ++i) {
                    // Six threads of water, spaced 0.01 of the width at the top and 0.012 at the
                    // bottom, so the fall widens slightly on its way. They go on after the pond so
                    // that they reach its surface.
                    Stroke(p, w * (0.3 + 0.01 * i), h * 0.4, w * (0.3 + 0.012 * i), h * 0.74, 0.7, Tone{210, 236, 240});
                }
                Reflection(p, w * 0.63, h * 0.74, w * 0.1, Tone{214, 196, 160});
                Person(p, w * 0.88, h * 0.74, h * 0.2, Mix(accent, kInk, 0.4), Tone{120, 80, 40});   // Lucan
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{217, 178, 76}, 0.4), h * 0.58);
                // The bread oven's glowing mouth, flour sacks, Fennie baking.
                Pts oven;
                // The points run along a half ellipse from right to left, and the straight closing
                // edge forms the oven's flat foot at 0.58 h, level with the edge given to Room.
                for (int k = 0; k <= 16; ++k) {
                    const double a = kPi * k / 16;
                    oven.push_back({w * 0.8 + w * 0.14 * std::cos(a), h * 0.58 - h * 0.3 * std::sin(a)});
                }
                FillPolygon(p, oven, Tone{170, 110, 80});
                Glow(p, w * 0.8, h * 0.5, w * 0.1, Tone{255, 160, 70}, 0.7);
                Oval(p, w * 0.8, h * 0.52, w * 0.05, h * 0.06, Tone{255, 170, 80});
                Person(p, w * 0.12, h * 0.7, h * 0.5, Tone{217, 178, 76}, Tone{150, 90, 50});
                for (int i = 0; i < 6; ++i) {
                    // Two rows of three loaves. The second row is shifted by 0.08 of the width,
                    // half the spacing, so its loaves at 0.42, 0.58 and 0.74 stand in the gaps of
                    // the first row at 0.34, 0.50 and 0.66.
                    Loaf(p, w * (0.34 + 0.16 * (i % 3) + 0.08 * (i / 3)), h * (0.7 + 0.14 * (i / 3)), h / 320.0);
                }
                Oval(p, w * 0.94, h * 0.9, w * 0.06, h * 0.08, Tone{236, 226, 204});
                Written(p, {"FLOUR"}, 8, w * 0.94, h * 0.9, w * 0.08, kWalnut, true);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{90, 84, 78}, Tone{150, 140, 128}, h);
                // The millstone on its edge: the face and the rim turned to
                // us, with the words carved along it.
                Oval(p, w / 2, h * 0.42, h * 0.5, h * 0.3, Tone{150, 144, 134});
                // The stone is a cylinder made of a box between two ellipses of the same size,
                // both h wide, with middles at 0.42 and 0.62 h. The three widths have to stay
                // equal, or the sides will show steps.
                Box(p, w / 2 - h * 0.5, h * 0.42, h, h * 0.2, Tone{136, 128, 118});
                Oval(p, w / 2, h * 0.62, h * 0.5, h * 0.3, Tone{136, 128, 118});
                // The face is painted a second time because the box has just covered its lower
                // half. The hole and the grooves have to come after this call.
                Oval(p, w / 2, h * 0.42, h * 0.5, h * 0.3, Tone{168, 160, 150});
                Oval(p, w / 2, h * 0.42, h * 0.08, h * 0.05, Tone{96, 90, 84});
                for (int i = 0; i < 10; ++i) {
                    const double a = 2 * kPi * i / 10;
                    // A groove starts at angle a near the hole and ends 0.3 radians further on
                    // near the rim, so the ten grooves slant instead of pointing straight outward.
                    // Radii of different size across and down keep them in the plane of the tilted
                    // face.
                    Stroke(p, w / 2 + h * 0.12 * std::cos(a), h * 0.42 + h * 0.07 * std::sin(a), w / 2 + h * 0.46 * std::cos(a + 0.3),
                           h * 0.42 + h * 0.28 * std::sin(a + 0.3), 1.0, Tone{120, 112, 104});
                }
                // The permitted width is a part of the height and not of the width, since the
                // stone is h wide. At 340 px that allows about 313 px, and the words shrink if
                // they need more.
                Written(p, {"My mother kept the light on Orrick Isle."}, 16, w / 2, h * 0.8, h * 0.92, Tone{70, 62, 56});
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
                    // The rain slants to the left, by 0.04 of the width on its way down. It is
                    // drawn before the sea, the rocks and the tower, so it stays behind them.
                    Stroke(p, w * (0.03 * i), h * 0.3, w * (0.03 * i - 0.04), h * 0.62, 0.5, Tone{170, 180, 190});
                }
                Sea(p, h * 0.68, Tone{40, 60, 70}, Tone{108, 122, 137});
                // Breakers on the rocks.
                for (int i = 0; i < 7; ++i) {
                    Oval(p, w * (0.44 + 0.07 * i), h * 0.69, 14, 6, Tone{220, 230, 236}, 0.8);
                }
                // The rock comes after the foam and covers most of it, so the breakers show along
                // its foot and at its sides. The tower's foot at 0.58 h lies just inside the rock,
                // whose top is at 0.56 h, so no sky shows beneath it.
                FillPolygon(p, {{w * 0.46, h * 0.7}, {w * 0.56, h * 0.56}, {w * 0.74, h * 0.56}, {w * 0.84, h * 0.7}}, kInk);
                Lighthouse(p, w * 0.65, h * 0.58, h * 0.36, true);
                Ship(p, w * 0.18, h * 0.8, 0.45);
                Reflection(p, w * 0.65, h * 0.7, w * 0.05, kSunstoneLight);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{120, 140, 160}, Tone{230, 210, 180}, h * 0.5);
                Cloud(p, w * 0.3, h * 0.18, 0.9, Tone{240, 236, 230}, 0.8);
                Lighthouse(p, w * 0.85, h * 0.5, h * 0.2, false);
                Sea(p, h * 0.5, Tone{50, 90, 110}, Tone{140, 170, 180});
                Boat(p, w * 0.42, h * 0.8, 2.0, kParchment, true);
                Person(p, w * 0.56, h * 0.74, h * 0.24, Tone{90, 110, 80}, Tone{120, 80, 40});
                Stroke(p, w * 0.5, h * 0.66, w * 0.66, h * 0.9, 1.5, kWalnut);   // an oar
                Gulls(p, w * 0.6, h * 0.2, 3, kInk);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{30, 40, 60}, Tone{80, 100, 120}, h);
                Glow(p, w * 0.5, h * 0.44, w * 0.45, Tone{242, 211, 91}, 0.35);
                CompassRose(p, w * 0.5, h * 0.42, h * 0.3);
                for (int i = 1; i < 4; ++i) {
                    // Three upright bars at a quarter, a half and three quarters of the width,
                    // over the rose like the bars of a window. The words are written last so that
                    // the bars do not run through them.
                    Stroke(p, w * 0.25 * i, 0, w * 0.25 * i, h, 2.5, Tone{60, 60, 70});
                }
                Written(p, {"Father charted the Emberdown coast", "from Port Dunmore."}, 15, w / 2, h * 0.84, w * 0.8,
                        Tone{236, 240, 244});
            },
        };
    case 11:   // Port Dunmore
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, kDaySky, kDayHaze, h * 0.55);
                Cloud(p, w * 0.4, h * 0.14, 0.8, Tone{250, 250, 250});
                Hills(p, h * 0.56, h * 0.05, w * 0.2, 0.7, Tone{120, 150, 110});
                Sea(p, h * 0.62, Tone{46, 78, 126}, Tone{140, 170, 190});
                Town(p, w * 0.02, w * 0.5, h * 0.62, 1.0, false);
                House(p, w * 0.58, h * 0.62, w * 0.2, h * 0.3, Mix(accent, kParchment, 0.4), Tone{46, 78, 126}, false);
                // The rose sits on the middle of the house front: 0.58 + 0.2 / 2 = 0.68 of the
                // width. The reflection below uses the same 0.68, so moving the house means
                // changing three places.
                CompassRose(p, w * 0.68, h * 0.42, h * 0.06);
                Reflection(p, w * 0.68, h * 0.62, w * 0.06, Mix(accent, kParchment, 0.4));
                Boat(p, w * 0.85, h * 0.8, 1.0, kParchment, false);
                Boat(p, w * 0.2, h * 0.78, 0.7, kBrick, false);
                Quay(p, h * 0.86, 0, w * 0.7);
                Person(p, w * 0.5, h * 0.86, h * 0.2, Tone{46, 78, 126}, kInk);   // Evander with a chart
                Box(p, w * 0.5 + h * 0.02, h * 0.86 - h * 0.12, h * 0.06, h * 0.045, kParchment);
                Gulls(p, w * 0.44, h * 0.1, 3, kInk);
            },
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, accent, 0.35), h * 0.66);
                // Sabeline's wheel with a pot on it, finished pots on a shelf,
                // and Wren's falcon on its perch.
                Box(p, w * 0.06, h * 0.3, w * 0.4, h * 0.03, kWalnut);
                for (int i = 0; i < 4; ++i) {
                    // The pots take the top of the shelf, 0.3 h, as their foot. The third argument
                    // is that height, and it must equal the upper edge of the shelf box.
                    Pot(p, w * (0.1 + 0.1 * i), h * 0.3, h / 600.0, i % 2 ? kBrick : Tone{190, 130, 80});
                }
                Oval(p, w * 0.36, h * 0.86, w * 0.16, h * 0.05, Tone{120, 110, 100});
                Box(p, w * 0.36 - 6, h * 0.86, 12, h * 0.12, Tone{90, 80, 70});
                Pot(p, w * 0.36, h * 0.84, h / 220.0, kBrick);
                Person(p, w * 0.16, h * 0.98, h * 0.46, Tone{150, 90, 70}, kInk);
                Box(p, w * 0.72, h * 0.34, w * 0.02, h * 0.32, kWalnut);
                Box(p, w * 0.66, h * 0.34, w * 0.14, h * 0.02, kWalnut);
                // The feet are set at 0.34 h, the upper edge of the perch's crossbar. The bird
                // goes on after the perch, so its tail hangs in front of the bar and the post.
                Falcon(p, w * 0.72, h * 0.34, h / 160.0);
                Person(p, w * 0.88, h * 0.98, h * 0.44, Tone{110, 120, 70}, Tone{150, 90, 50});   // Wren
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kParchmentShade, Tone{46, 78, 126}, 0.3), h * 0.45);
                // The letter, sealed, its address written across it.
                FillPolygon(p, {{w * 0.2, h * 0.52}, {w * 0.8, h * 0.5}, {w * 0.82, h * 0.92}, {w * 0.22, h * 0.94}}, kParchment);
                // The flap shares its two upper corners with the envelope, so they have to be
                // changed in both. The seal painted next covers the flap's point at about 0.51 of
                // the width and 0.72 h.
                FillPolygon(p, {{w * 0.2, h * 0.52}, {w * 0.51, h * 0.72}, {w * 0.8, h * 0.5}}, kParchmentShade);
                Disc(p, w * 0.51, h * 0.71, h * 0.05, kBrick);
                Disc(p, w * 0.505, h * 0.7, h * 0.02, Lighter(kBrick, 0.3));
                Written(p, {"Uncle Castor,", "Highcairn Pass"}, 17, w * 0.51, h * 0.84, w * 0.5, kInk);
                Falcon(p, w * 0.9, h * 0.5, h / 200.0);
            },
        };
    case 12:   // Highcairn Pass
        return {
            [accent](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Mix(accent, kInk, 0.3), Lighter(accent, 0.5), h * 0.8);
                Stars(p, 14, h * 0.2, 23);
                // Three peaks, each given by its tip, on a common foot at 0.8 h. The monastery's
                // foot at 0.42 h and the steps below it are set by hand against these peaks and do
                // not follow them by themselves.
                Mountains(p, {{w * 0.2, h * 0.3}, {w * 0.55, h * 0.12}, {w * 0.9, h * 0.28}}, h * 0.8, Mix(accent, kInk, 0.25),
                          Tone{245, 245, 250});
                Monastery(p, w * 0.55, h * 0.42, 0.9);
                // The steps cut up to it, and goats on the ledges.
                for (int i = 0; i < 6; ++i) {
                    Stroke(p, w * (0.5 - 0.03 * i), h * (0.44 + 0.04 * i), w * (0.54 - 0.03 * i), h * (0.44 + 0.04 * i), 1.0,
                           Tone{214, 200, 176});
                }
                Sheep(p, w * 0.32, h * 0.52, 0.7, false);
                Sheep(p, w * 0.74, h * 0.5, 0.6, true);
                for (int i = 0; i < 5; ++i) {
                    // Painted last so that the bank of clouds hides the foot of the mountains and
                    // the lower slopes. Five clouds from 0.1 to 0.9 of the width, at two heights
                    // by turns, make a closed but uneven band.
                    Cloud(p, w * (0.1 + 0.2 * i), h * (0.7 + 0.05 * (i % 2)), 1.5, Tone{248, 248, 252}, 0.95);
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{250, 200, 120}, Tone{255, 236, 180}, h * 0.55);
                Sun(p, w * 0.2, h * 0.45, h * 0.08, kSunstone);
                Columns(p, w * 0.04, w * 0.3, h * 0.6, h * 0.2, 4);
                FillPolygon(p, {{w * 0.02, h * 0.36}, {w * 0.17, h * 0.28}, {w * 0.32, h * 0.36}}, Tone{236, 200, 120});
                Sea(p, h * 0.6, Tone{50, 90, 130}, Tone{240, 200, 120});
                Reflection(p, w * 0.2, h * 0.6, w * 0.08, kSunstoneLight);
                // The ship goes on after the sea and the sun's reflection, so neither can cover
                // its hull. Its scale is a fixed 1.1, suited to the 560 x 340 scene, the one size
                // at which this picture is drawn.
                Ship(p, w * 0.62, h * 0.8, 1.1);
                Person(p, w * 0.1, h * 0.7, h * 0.12, Tone{120, 40, 60}, Tone{200, 160, 80});   // the court waving
                Gulls(p, w * 0.74, h * 0.16, 3, kInk);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Mix(kWalnut, kInk, 0.2), h * 0.92);
                RoundedPlate(p, w * 0.08, h * 0.06, w * 0.84, h * 0.86, 8, kParchment, kParchmentShade, kWalnut, 2);
                // The last argument is false here, while the third scene of story 13 passes true
                // for the same kind of floor. Check both calls when changing what it stands for.
                SunburstFloor(p, w / 2, h * 0.4, w * 0.3, h * 0.24, false);
                Written(p, {"Father hid the Charter", "where the sun touches the floor."}, 15, w / 2, h * 0.8, w * 0.7, kInk);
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
                    // Three slanting beams, each 0.25 of the width further right. They are 0.08
                    // wide at the top and 0.12 at the foot. At an opacity of 0.3 the columns show
                    // through, and the throne is painted afterwards and is not tinted.
                    FillPolygon(p, {{w * (0.2 + 0.25 * i), 0}, {w * (0.28 + 0.25 * i), 0}, {w * (0.36 + 0.25 * i), h * 0.8},
                                    {w * (0.24 + 0.25 * i), h * 0.8}},
                                kSunstoneLight, 0.3);
                }
                // Dust on the floor, and the throne at the far end.
                Box(p, w * 0.46, h * 0.5, w * 0.08, h * 0.28, Tone{200, 160, 90});
                Box(p, w * 0.44, h * 0.64, w * 0.12, h * 0.04, Tone{180, 140, 70});
                Crown(p, w * 0.5, h * 0.5, w * 0.06);
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Room(p, Tone{236, 220, 180}, h * 0.8);
                Columns(p, w * 0.06, w * 0.94, h * 0.8, h * 0.6, 5);
                // The crown, the chisel and the figure itself are all measured by this height, so
                // the king can be resized in one place. The tablet is placed separately, and the
                // chisel's far end has to keep meeting it.
                const double tall = h * 0.62;
                Person(p, w * 0.34, h * 0.96, tall, Tone{120, 40, 60}, Tone{200, 200, 200});
                Crown(p, w * 0.34, h * 0.96 - tall * 0.9, tall * 0.16);
                Tablet(p, w * 0.66, h * 0.6, w * 0.26, h * 0.36, true, false);
                // Chisel and mallet at the tablet's edge, chips of stone.
                Stroke(p, w * 0.34 + tall * 0.155, h * 0.96 - tall * 0.38, w * 0.52, h * 0.56, 1.4, kSilverDeep);
                Box(p, w * 0.5, h * 0.5, 12, 8, kWalnut);
                for (int i = 0; i < 5; ++i) {
                    Disc(p, w * (0.55 + 0.02 * i), h * (0.82 + 0.02 * (i % 2)), 2, kSunstoneDeep);
                }
            },
            [](Picture& p) {
                const double w = p.width, h = p.height;
                Sky(p, Tone{180, 140, 70}, Tone{236, 220, 180}, h);
                SunburstFloor(p, w / 2, h * 0.56, w * 0.46, h * 0.4, true);
                // The sun comes through the roof and touches the floor's heart.
                FillPolygon(p, {{w * 0.3, 0}, {w * 0.44, 0}, {w * 0.56, h * 0.56}, {w * 0.46, h * 0.56}}, kSunstoneLight, 0.35);
                Glow(p, w / 2, h * 0.56, h * 0.2, Tone{255, 250, 230}, 0.6);
                // The specks keep to the upper part of the beam, from 0.34 to 0.5 of the width and
                // 0.05 to 0.5 of the height, by the same fixed scatter as the dust in the library
                // of story 8.
                for (int i = 0; i < 16; ++i) {
                    Disc(p, w * (0.34 + 0.16 * std::fmod(i * 0.618, 1.0)), h * (0.05 + 0.45 * std::fmod(i * 0.377, 1.0)), 1.2,
                         Tone{255, 250, 230}, 0.8);
                }
            },
        };
    }
}

// A scene picture: the scene drawn inside the story frame.
bool WriteScene(const std::string& path, int w, int h, const Scene& scene)
{
    // Starts opaque black, so a spot a scene leaves unpainted comes out black and not transparent.
    // The frame goes on after PaintFinish, so the finish does not alter it, and the result tells
    // whether the file was written.
    Picture p(w, h, 0xFF000000);
    scene(p);
    PaintFinish(p);
    StoryFrame(p);
    return WritePng(path, p);
}

// A rolled scroll seen side on from x0 to x1 between y0 and y1: a parchment
// cylinder lit from above, with a walnut knob and a gold cap at each end.
void ScrollRoll(Picture& p, double x0, double x1, double y0, double y1)
{
    // One row of pixels at a time, measured at its middle. y1 must be greater than y0: with equal
    // heights the loop does not run at all, and the division by their difference is not reached.
    for (int y = int(y0); y < int(y1); ++y) {
        const double t = (y + 0.5 - y0) / (y1 - y0);
        // A sine from dark to light and back. The factor 1.1 moves the brightest row up to t =
        // 0.45 and lets the curve reach zero at about 0.91, so the last rows lie in full shade and
        // the roll looks lit from above.
        const double light = std::sin(kPi * std::clamp(t * 1.1, 0.0, 1.0));
        Tone c = Mix(Mix(kParchmentShade, kWalnut, 0.45), kParchment, light);
        // A narrow highlight above the brightest part gives the gloss. For the top roll, from 6 to
        // 34, it falls on rows 12 to 15.
        if (t > 0.2 && t < 0.34) {
            c = Mix(c, Tone{255, 250, 236}, 0.5);
        }
        Box(p, x0, y, x1 - x0, 1, c);
    }
    Stroke(p, x0, y0 + 0.5, x1, y0 + 0.5, 0.6, kWalnut);
    Stroke(p, x0, y1 - 0.5, x1, y1 - 0.5, 0.8, Mix(kWalnut, kInk, 0.4));
    // The knobs lie outside the given ends, so leave room there: from x0 a knob reaches 1.6 r plus
    // 1.5 px of outline. For the top roll r is 11.76, and the left knob reaches from 40 back to
    // about 20.
    const double r = (y1 - y0) * 0.42;
    for (double x : {x0 - r * 0.6, x1 + r * 0.6}) {
        const double cy = (y0 + y1) / 2;
        Disc(p, x, cy, r + 1.5, kInk);
        Disc(p, x, cy, r, kWalnut);
        Disc(p, x - r * 0.3, cy - r * 0.3, r * 0.45, Lighter(kWalnut, 0.3));
        Disc(p, x, cy, r * 0.35, kSunstone);
    }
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

    // The top edge: a scroll unrolled from its rod, its deckled foot with a
    // gilt rule and a small sun, over the same sky as the background so the
    // two meet without a seam.
    Picture top(800, 90);
    // Copies the first 90 rows of the finished background, so the glow and the stars must already
    // be on it. Both pictures are 800 px wide and hold four bytes a pixel, which the index relies
    // on; a change of width has to be made in both and in the index.
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 800; ++x) {
            const uint8_t* c = &back.rgba[(size_t(y) * 800 + x) * 4];
            top.Set(x, y, c[0], c[1], c[2]);
        }
    }
    Pts sheet{{40, 24}, {760, 24}};
    // Goes back along the lower edge from right to left, following on from the upper right corner,
    // so the outline does not cross itself. The 720 px divide evenly by 8, so the last point falls
    // exactly on x = 40. Two waves of different length keep the edge within 2.4 px of row 66
    // without an obvious repeat.
    for (int x = 760; x >= 40; x -= 8) {
        sheet.push_back({double(x), 66 + 1.6 * std::sin(x * 0.045) + 0.8 * std::sin(x * 0.13)});
    }
    // A copy of the sheet moved 3 px down. It has to be filled before the sheet, so that just the
    // strip below the edge stays visible as a shadow.
    Pts shadow = sheet;
    for (auto& pt : shadow) {
        pt.second += 3;
    }
    FillPolygon(top, shadow, kInk, 0.3);
    FillPolygon(top, sheet, Mix(kParchment, kParchmentShade, 0.4));
    for (int y = 36; y < 70; ++y) {
        Box(top, 40, y, 720, 1, kParchmentShade, std::clamp((y - 36) / 40.0, 0.0, 1.0) * 0.5);
    }
    // The rule is drawn in two pieces, leaving 360 to 440 free for the sun, whose rays reach from
    // 388 to 412.
    Stroke(top, 60, 56, 360, 56, 0.7, kSunstoneDeep);
    Stroke(top, 440, 56, 740, 56, 0.7, kSunstoneDeep);
    Sun(top, 400, 54, 6, kSunstone);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        Stroke(top, 400 + 8 * std::cos(a), 54 + 8 * std::sin(a), 400 + 12 * std::cos(a), 54 + 12 * std::sin(a), 0.6,
               kSunstoneDeep);
    }
    // Comes last because the roll, from 6 to 34, has to cover the straight upper edge of the sheet
    // at 24; this is what makes the sheet seem to come out from under it.
    ScrollRoll(top, 40, 760, 6, 34);

    // The bottom band: a dark panel that carries the lines and the button,
    // under the scroll's lower roll.
    Picture bottom(800, 150);
    Sky(bottom, Mix(kDusk, kInk, 0.55), Mix(kDusk, kInk, 0.7), 150);
    ScrollRoll(bottom, 36, 764, 1, 13);
    Stroke(bottom, 30, 144, 770, 144, 0.8, kSunstoneDeep);

    const ButtonStyle skip{kParchment, kParchmentShade, kWalnut, kWalnut, 18};
    // The files are written from left to right and the first failure ends the chain, so the later
    // ones are not attempted. Files written before that stay on disk.
    return WritePng(dir + "movie_background.png", back) && WritePng(dir + "storyframe_top.png", top) &&
           WritePng(dir + "storyframe_bottom.png", bottom) && ButtonSheet(dir + "btn_skip.png", 100, 40, "Skip", skip);
}

ASSET_GENERATOR(StorySlides)
{
    const std::string dir = gameDir + "images/stories/";
    // The order in the list is the order of the slides: the entry at index 0 becomes
    // slide_intro1.png. Moving an entry renumbers the pictures and so has to match the story's
    // text.
    const std::vector<Scene> intro = {HarbourAtDusk,      [](Picture& p) { ChartTable(p, false); },
                                      MusicBoxWithMap,    RiddleRoundTheSun,
                                      FamilyTreeSilhouette, GirlOnTheQuayAtDawn};
    const std::vector<Scene> outro = {PiecesLiftFromTheMosaic, TabletGlowing,           [](Picture& p) { ChartTable(p, true); },
                                      LibraryDoorsOpen,        FamilyAtTheHarbourClock, VisitorsBook};
    // One loop writes both stories and takes its length from the opening. The closing list must
    // have as many entries: a shorter one would be read past its end, and extra entries would not
    // be written.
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
    // Twelve stories with three scenes each give 36 files, from locationscene2story1.png to
    // locationscene13story3.png. The first file that cannot be written ends the whole generator,
    // so the defaults and the frame below are not made either.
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
        // The three default files hold the same picture under different numbers, so each scene
        // number of a story has a default file to match it.
        if (!WriteScene(dir + "locationscene_default" + std::to_string(s) + ".png", 560, 340, FamilyTreeSilhouette)) {
            return false;
        }
    }

    // The frame of the generation stories: a dark board over the whole
    // screen with a window for the scene's picture (560 x 340 at 120, 60)
    // and a band below it for the text.
    Picture frame(800, 600, 0xFF000000);
    Sky(frame, Mix(kWalnut, kInk, 0.55), Mix(kWalnut, kInk, 0.75), 600);
    // Cuts the window by setting its pixels fully transparent: columns 120 to 679 and rows 60 to
    // 399, the same 560 x 340 that WriteScene gets above. It must follow the Sky call, which would
    // paint the hole shut, and a change of size has to be made in both places.
    for (int y = 60; y < 400; ++y) {
        for (int x = 120; x < 680; ++x) {
            frame.Set(x, y, 0, 0, 0, 0);
        }
    }
    // Four strips 10 px wide lie directly round the window: rows 50 to 59 and 400 to 409, columns
    // 110 to 119 and 680 to 689. They touch the hole without covering it, so they have to move
    // with it.
    RoundedPlate(frame, 110, 50, 580, 10, 3, kSunstoneDeep, kSunstoneDeep, kInk, 1);
    RoundedPlate(frame, 110, 400, 580, 10, 3, kSunstoneDeep, kSunstoneDeep, kInk, 1);
    RoundedPlate(frame, 110, 50, 10, 360, 3, kSunstoneDeep, kSunstoneDeep, kInk, 1);
    RoundedPlate(frame, 680, 50, 10, 360, 3, kSunstoneDeep, kSunstoneDeep, kInk, 1);
    RoundedPlate(frame, 70, 420, 660, 116, 12, Mix(kDusk, kInk, 0.4), Mix(kDusk, kInk, 0.6), kSunstoneDeep, 2);
    for (int i = 0; i < 4; ++i) {
        // Sets a sparkle on each corner of the strips: the remainder picks left or right and the
        // quotient top or bottom, giving (110, 50), (690, 50), (110, 410) and (690, 410).
        Sparkle(frame, i % 2 ? 690 : 110, i / 2 ? 410 : 50, 7, kSunstoneLight);
    }
    return WritePng(dir + "storyframe_cut.png", frame);
}

// The background of a generation's boards (img_genbg<g>): the first scene
// of the generation's story over the whole screen, dimmed so that the board
// stands out, and calmer still in the right 220 px where the board's side
// panel slides open. The calmer part fades in over 80 px: a straight edge
// would stand as a seam down the screen whenever the panel is closed.
ASSET_GENERATOR(GenerationBackgrounds)
{
    const std::string dir = gameDir + "images/generations/";
    for (int generation = 1; generation <= 12; ++generation) {
        // Generations and stories count in opposite directions: generation 1 uses story 13, and
        // generation 12 uses story 2. The file name carries the generation and the scene and
        // accent the story, so do not mix the two.
        const int story = 14 - generation;
        Picture p(800, 600, 0xFF000000);
        // Draws the story's first scene straight onto the 800 x 600 picture. The list is a
        // temporary, but it lasts to the end of this statement, so the scene may be called from
        // it. WriteScene is not used because the background must have no story frame and still has
        // to be dimmed.
        GenerationScenes(story).front()(p);
        PaintFinish(p);
        const Tone shade = Mix(Accent(story), kInk, 0.7);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                // Zero up to x = 520 and one from x = 600 on. The side panel's 220 px begin at
                // 580, so most of the change lies to the left of its edge.
                const double t = std::clamp((x - 520) / 80.0, 0.0, 1.0);
                // The curve t * t * (3 - 2 * t) starts and ends flat, so neither end of the fade
                // shows as a line. The shade's opacity is 0.5 at the left, 0.61 at x = 560, about
                // 0.69 at 580 and 0.72 from 600 on.
                const double dim = 0.5 + 0.22 * t * t * (3 - 2 * t);
                p.Blend(x, y, shade.r, shade.g, shade.b, dim);
            }
        }
        if (!WritePng(dir + "genbg" + std::to_string(generation) + ".png", p)) {
            return false;
        }
    }
    return true;
}

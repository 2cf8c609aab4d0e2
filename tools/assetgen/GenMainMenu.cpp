// The main menu: the Marrowby harbour at dusk with the great tree on the far
// hill and the game's name over it, and the menu's buttons, each a sheet of
// four looks (normal, pressed, pointer over, disabled) with its label set
// in the game's serif.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Assets.h"
#include "Drawing.h"
#include "TextRender.h"
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHorizon = 318;

uint32_t Hash(int a, int b)
{
    uint32_t h = static_cast<uint32_t>(a) * 2654435761u ^ static_cast<uint32_t>(b) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    return h ^ (h >> 13);
}

void Sky(Picture& p)
{
    const Tone high = Mix(kDusk, kInk, 0.35);
    const Tone low = Mix(kBrick, kSunstone, 0.55);
    for (int y = 0; y < kHorizon; ++y) {
        const double t = double(y) / kHorizon;
        // Deep blue most of the way down, warming fast near the water.
        const Tone c = t < 0.55 ? Mix(high, kDusk, t / 0.55) : Mix(kDusk, low, std::pow((t - 0.55) / 0.45, 1.6));
        for (int x = 0; x < p.width; ++x) {
            const double f = 1.0 + PaperNoise(x, y) * 0.4;
            auto g = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
            p.Set(x, y, g(c.r), g(c.g), g(c.b));
        }
    }
    for (int i = 0; i < 70; ++i) {
        const double x = Hash(i, 1) % 800;
        const double y = Hash(i, 2) % 170;
        const double r = 0.7 + (Hash(i, 3) % 10) / 10.0;
        p.FillCircle(x, y, r, kSilver.r, kSilver.g, kSilver.b);
    }
}

// The low sun on the horizon and its glow.
void Sun(Picture& p, double cx)
{
    for (int y = kHorizon - 120; y < kHorizon; ++y) {
        for (int x = int(cx) - 200; x < int(cx) + 200; ++x) {
            const double d = Hypot(x - cx, (y - kHorizon) * 1.6);
            p.Blend(x, y, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b, 0.45 * std::exp(-d / 70.0));
        }
    }
    p.FillCircle(cx, kHorizon + 4, 26, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b);
}

// Rolling hills along the far shore, the right one carrying the great tree.
void Hills(Picture& p)
{
    const Tone far = Mix(kDusk, kTeal, 0.35);
    for (int x = 0; x < p.width; ++x) {
        const double top = kHorizon - 14 - 10 * std::sin(x / 70.0) - 6 * std::sin(x / 23.0 + 1.0) -
                           std::max(0.0, 48 - std::abs(x - 690.0) / 3.2);
        for (int y = int(top); y <= kHorizon; ++y) {
            p.Blend(x, y, far.r, far.g, far.b, std::clamp(y + 1.0 - top, 0.0, 1.0));
        }
    }
}

void GreatTree(Picture& p, double cx, double ground, double s)
{
    const Tone bark = Mix(kInk, kDusk, 0.4);
    const Tone shade = Mix(Mix(kDusk, kTeal, 0.2), kInk, 0.3);
    const Tone leaf = Mix(kDusk, kTeal, 0.3);
    const Tone rim = Mix(leaf, kSunstone, 0.6);
    // Roots spread on the hill, a trunk that tapers and forks into boughs.
    FillPolygon(p, {{cx - 24 * s, ground}, {cx - 9 * s, ground - 10 * s}, {cx - 6 * s, ground - 76 * s}, {cx + 6 * s, ground - 76 * s},
                    {cx + 9 * s, ground - 10 * s}, {cx + 26 * s, ground}},
                bark);
    const double boughs[][4] = {{-4, -62, -58, -100}, {4, -66, 62, -106}, {0, -74, -22, -140}, {2, -74, 30, -146},
                                {-30, -84, -86, -92}, {34, -90, 92, -98}};
    for (const auto& b : boughs) {
        Stroke(p, cx + b[0] * s, ground + b[1] * s, cx + b[2] * s, ground + b[3] * s, 2.8 * s, bark);
    }
    // The crown in clusters: the sunset's light round the left edges (the
    // sun is low to the left), a dark mass, and the leaves over it.
    const double crowns[][3] = {{0, -126, 40},  {-48, -104, 32}, {50, -108, 34}, {-24, -150, 30}, {28, -152, 30},
                                {-84, -92, 22}, {90, -96, 22},   {0, -172, 22},  {-62, -130, 22}, {64, -134, 24},
                                {-30, -112, 26}, {30, -116, 26}};
    for (const auto& c : crowns) {
        p.FillCircle(cx + (c[0] - 4) * s, ground + (c[1] + 1) * s, (c[2] + 2) * s, rim.r, rim.g, rim.b);
    }
    for (const auto& c : crowns) {
        p.FillCircle(cx + c[0] * s, ground + c[1] * s, (c[2] + 2) * s, shade.r, shade.g, shade.b);
    }
    for (const auto& c : crowns) {
        p.FillCircle(cx + (c[0] - c[2] * 0.12) * s, ground + (c[1] - c[2] * 0.12) * s, c[2] * 0.86 * s, leaf.r, leaf.g, leaf.b);
    }
    // Twelve small lanterns hung in the crown, one for each generation.
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12 + 0.3;
        const double r = (i % 2 ? 52 : 80) * s;
        const double lx = cx + r * std::cos(a);
        const double ly = ground - 124 * s + r * 0.55 * std::sin(a);
        for (int y = int(ly - 12); y <= int(ly + 12); ++y) {
            for (int x = int(lx - 12); x <= int(lx + 12); ++x) {
                const double d = Hypot(x - lx, y - ly);
                p.Blend(x, y, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b, 0.35 * std::exp(-d / 4.0));
            }
        }
        p.FillCircle(lx, ly, 1.8, 255, 244, 200);
    }
}

// The village on the left shore: roofs, a chapel tower and lit windows.
void Village(Picture& p)
{
    const Tone wall = Mix(kInk, kDusk, 0.55);
    const double houses[][3] = {{10, 34, 30}, {48, 28, 40}, {82, 36, 26}, {122, 30, 36}, {158, 26, 24}};
    for (const auto& h : houses) {
        const double x = h[0], w = h[1], tall = h[2];
        FillPolygon(p, {{x, kHorizon}, {x + w, kHorizon}, {x + w, kHorizon - tall}, {x + w / 2, kHorizon - tall - 16},
                        {x, kHorizon - tall}},
                    wall);
        const int lit = int(Hash(int(x), 7) % 2) + 1;
        for (int k = 0; k < lit; ++k) {
            p.FillRect(int(x + 6 + k * 12), int(kHorizon - tall + 8), 5, 6, kSunstoneLight.r, kSunstoneLight.g,
                       kSunstoneLight.b);
        }
    }
    FillPolygon(p, {{196, kHorizon}, {212, kHorizon}, {212, kHorizon - 70}, {204, kHorizon - 92}, {196, kHorizon - 70}},
                wall);
    p.FillRect(202, kHorizon - 58, 4, 7, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b);
}

void Sea(Picture& p, double sunX)
{
    for (int y = kHorizon; y < p.height; ++y) {
        const double t = double(y - kHorizon) / (p.height - kHorizon);
        const Tone c = Mix(Mix(kTeal, kDusk, 0.45), Mix(kDusk, kInk, 0.5), t);
        for (int x = 0; x < p.width; ++x) {
            const double f = 1.0 + PaperNoise(x, y) * 0.3;
            auto g = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
            p.Set(x, y, g(c.r), g(c.g), g(c.b));
        }
    }
    // The sun's broken road of light on the water, fading towards the shore.
    for (int i = 0; i < 110; ++i) {
        const double depth = std::pow((Hash(i, 11) % 1000) / 1000.0, 1.8);
        const double y = kHorizon + 3 + depth * 200;
        const double spread = 8 + (y - kHorizon) * 0.35;
        const double x = sunX + ((Hash(i, 12) % 2000) / 1000.0 - 1.0) * spread;
        const double len = 5 + (Hash(i, 13) % 14) * (1.0 - depth * 0.5);
        const Tone c = Mix(kSunstoneLight, Mix(kTeal, kDusk, 0.45), depth * 0.8);
        Stroke(p, x - len / 2, y, x + len / 2, y, 0.8, c);
    }
}

// A fishing boat at anchor: hull, mast and a furled sail.
void Boat(Picture& p, double x, double y, double s)
{
    FillPolygon(p, {{x - 26 * s, y}, {x + 26 * s, y}, {x + 18 * s, y + 9 * s}, {x - 20 * s, y + 9 * s}}, kInk);
    Stroke(p, x, y, x, y - 46 * s, 1.2 * s, kInk);
    FillPolygon(p, {{x + 2 * s, y - 42 * s}, {x + 2 * s, y - 6 * s}, {x + 20 * s, y - 8 * s}}, Mix(kInk, kBrick, 0.5));
}

// A wooden jetty in the foreground, lower left, with its lantern.
void Jetty(Picture& p)
{
    const Tone wood = Mix(kInk, kWalnut, 0.35);
    const Tone lit = Mix(kWalnut, kSunstone, 0.25);
    // The posts' dark images in the water, then the posts and the deck of
    // planks, their ends catching the lantern's light.
    for (int i = 0; i < 6; ++i) {
        const double x = 12 + i * 38.0;
        for (int k = 0; k < 5; ++k) {
            Stroke(p, x - 3 + (k % 2) * 2, 562 + k * 8, x + 3 - (k % 2) * 2, 562 + k * 8, 1.2, Mix(kInk, kDusk, 0.5));
        }
    }
    FillPolygon(p, {{0, 546}, {214, 532}, {214, 544}, {0, 560}}, wood);
    for (int i = 0; i < 14; ++i) {
        const double x = 4 + i * 15.0;
        const double top = 546 - x * 0.066;
        Stroke(p, x, top + 0.5, x, top + 12.5, 0.5, Mix(kInk, kWalnut, 0.1));
    }
    Stroke(p, 0, 546, 214, 532, 1.0, lit);
    for (int i = 0; i < 6; ++i) {
        const double x = 12 + i * 38.0;
        const double top = 546 - x * 0.066;
        Stroke(p, x, top - 4, x, 562, 2.6, kInk);
    }
    // A rowing boat tied to the jetty.
    FillPolygon(p, {{226, 566}, {300, 562}, {290, 576}, {236, 578}}, Mix(kInk, kBrick, 0.3));
    Stroke(p, 226, 566, 300, 562, 1.0, Mix(kWalnut, kSunstone, 0.3));
    Stroke(p, 196, 540, 232, 566, 0.7, Mix(kWalnut, kParchmentShade, 0.3));
    // The lamp post and its lantern.
    Stroke(p, 196, 537, 196, 486, 2.0, kInk);
    Stroke(p, 196, 488, 206, 484, 1.2, kInk);
    for (int y = 430; y < 530; ++y) {
        for (int x = 150; x < 250; ++x) {
            const double d = Hypot(x - 206.0, y - 478.0);
            p.Blend(x, y, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b, 0.3 * std::exp(-d / 14.0));
        }
    }
    FillPolygon(p, {{201, 473}, {211, 473}, {212, 486}, {200, 486}}, kSunstoneLight);
    FillPolygon(p, {{199, 473}, {206, 467}, {213, 473}}, kInk);
    Stroke(p, 199, 486, 213, 486, 1.0, kInk);
    p.FillCircle(206, 480, 2.2, 255, 250, 230);
}

}  // namespace

ASSET_GENERATOR(MainMenuBackground)
{
    Picture page(800, 600);
    const double sunX = 300;
    Sky(page);
    Sun(page, sunX);
    Hills(page);
    GreatTree(page, 690, kHorizon - 58, 0.72);
    Village(page);
    Sea(page, sunX);
    Boat(page, 120, 372, 1.0);
    Boat(page, 690, 352, 0.7);
    Boat(page, 560, 420, 1.2);
    Jetty(page);
    // The title in the bold serif, pale over the dusk sky, its second word
    // in Sunstone under a thin gold rule.
    const LettersLook name{"DejaVuSerif-Bold.ttf", kParchment, kParchmentShade, {255, 252, 240}, kInk, 4};
    const LettersLook place{"DejaVuSerif-Bold.ttf", kSunstoneLight, kSunstone, {255, 248, 220}, kInk, 3};
    bool lettered = Letters(page, "ORBEL VANE", 84, 400, 70, 720, name);
    Stroke(page, 270, 121, 530, 121, 1.4, kSunstone);
    lettered = Letters(page, "ELDERFOLD", 44, 400, 155, 400, place) && lettered;
    // A dark, softly edged panel where the buttons sit, so they read over
    // the water.
    RoundedPlate(page, 184, 206, 432, 274, 26, kInk, kInk, kInk, 1, 0.42);
    return lettered && WritePng(gameDir + "images/mainmenu/background.png", page);
}

ASSET_GENERATOR(MainMenuButtons)
{
    const std::string dir = gameDir + "images/mainmenu/";
    return ButtonSheet(dir + "btn_play.png", 220, 60, "Play", kSunstoneButton) &&
           ButtonSheet(dir + "btn_players.png", 180, 48, "Players", kParchmentButton) &&
           ButtonSheet(dir + "btn_options.png", 180, 48, "Options", kParchmentButton) &&
           ButtonSheet(dir + "btn_rules.png", 180, 48, "Rules", kParchmentButton) &&
           ButtonSheet(dir + "btn_quit.png", 180, 48, "Quit", kParchmentButton);
}

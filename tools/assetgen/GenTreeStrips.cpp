// The family tree's generation strips and the effects on its cards: for
// each generation a film-strip banner (sprocket holes along a walnut edge,
// the generation's numeral and its place on a panel in the generation's
// colour) and the strip unrolling from left to right in eight frames; the
// small film-reel story button in walnut and in gold, in its four looks;
// the swirl of sparkles that brings a new card in; the golden burst around
// a card whose puzzle has been completed, and the twinkle of its sparkles.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Drawing.h"
#include "TextRender.h"
#include "TreeArt.h"
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kStripW = 170;
constexpr int kStripH = 40;
constexpr int kRevealFrames = 8;
// The story button covers the strip's right end (the members' button
// offset is 128, 2); the lettering keeps to the left of it.
constexpr int kLetteringRight = 124;

// The place of each generation, as the strip names it, in two lines.
struct Place {
    const char* line1;
    const char* line2;
};
const Place kPlaces[13] = {
    {"", ""},
    {"The Sunstone", "Court"},
    {"Highcairn", "Pass"},
    {"Port", "Dunmore"},
    {"Orrick Isle", "Lighthouse"},
    {"Pellam", "Mills"},
    {"Ashgrove Abbey", "Library"},
    {"The Saltmere", "Pans"},
    {"The Thimble", "Hills"},
    {"The Glasswater", "Kilns"},
    {"The Quell", "Canal Locks"},
    {"Quellbridge", "Clock Tower"},
    {"Marrowby", "Harbour"},
};

Tone Accent(int generation)
{
    uint8_t rgb[3];
    GenerationAccentRgb(generation, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

void Put(Picture& p, int x, int y, Tone c, double coverage = 1.0)
{
    p.Blend(x, y, c.r, c.g, c.b, coverage);
}

// ---------------------------------------------------------------- strips

Picture Strip(int generation)
{
    Picture p(kStripW, kStripH, 0x00000000);
    const Tone edge = Mix(kWalnut, kInk, 0.35);
    RoundedPlate(p, 0, 0, kStripW, kStripH, 3, edge, edge, kInk, 1.0);
    // Sprocket holes along both edges.
    for (int x = 5; x + 6 < kStripW; x += 11) {
        RoundedPlate(p, x, 2, 6, 4, 1.2, kParchmentShade, kParchment, kParchmentShade, 0.5);
        RoundedPlate(p, x, kStripH - 6, 6, 4, 1.2, kParchmentShade, kParchment, kParchmentShade, 0.5);
    }
    // The frame between them: parchment tinted with the generation's colour.
    const Tone accent = Accent(generation);
    const Tone light = Mix(kParchment, accent, 0.28);
    RoundedPlate(p, 3, 8, kStripW - 6, kStripH - 16, 2, light, Mix(light, accent, 0.25), edge, 0.8);
    const std::string serifBold = FontFile("DejaVuSerif-Bold.ttf");
    const std::string numeral = RomanNumeral(generation);
    const int numeralW = TextWidth(serifBold, 14, numeral);
    DrawText(p, serifBold, 14, numeral, 8, 25, kInk.r, kInk.g, kInk.b);
    // A thin rule between the numeral and the place.
    const int rule = 8 + std::max(numeralW, 14) + 4;
    Stroke(p, rule, 11, rule, kStripH - 11, 0.5, Mix(kInk, light, 0.5));
    const Place& place = kPlaces[generation];
    const int left = rule + 4;
    // The place in bold, as large as its longer line allows: the regular
    // face at 10 px was too faint to read on the tree.
    int size = 11;
    while (size > 8 && left + std::max(TextWidth(serifBold, size, place.line1), TextWidth(serifBold, size, place.line2)) >
                           kLetteringRight)
        --size;
    DrawText(p, serifBold, size, place.line1, left, 19, kInk.r, kInk.g, kInk.b);
    DrawText(p, serifBold, size, place.line2, left, 30, kInk.r, kInk.g, kInk.b);
    return p;
}

// The strip rolled up at its left end, unrolling frame by frame: frame k
// shows the strip up to (k + 1) / 8 of its width with the roll at the edge;
// the last frame is the whole strip.
Picture StripReveal(const Picture& strip)
{
    Picture p(kStripW * kRevealFrames, kStripH, 0x00000000);
    for (int f = 0; f < kRevealFrames; ++f) {
        const int shown = kStripW * (f + 1) / kRevealFrames;
        for (int y = 0; y < kStripH; ++y)
            for (int x = 0; x < shown; ++x) {
                const uint8_t* q = &strip.rgba[size_t(y * kStripW + x) * 4];
                uint8_t* px = &p.rgba[size_t(y * p.width + f * kStripW + x) * 4];
                std::copy(q, q + 4, px);
            }
        if (f + 1 == kRevealFrames)
            continue;
        // The roll: a walnut cylinder with a highlight down its middle.
        const double cx = f * kStripW + std::min(shown + 4, kStripW - 6);
        RoundedPlate(p, cx - 6, 0, 12, kStripH, 5, Mix(kWalnut, kParchment, 0.25), Mix(kWalnut, kInk, 0.4), kInk,
                     1.0);
        Stroke(p, cx - 1.5, 4, cx - 1.5, kStripH - 4, 1.0, Mix(kWalnut, kParchment, 0.55));
    }
    return p;
}

// ---------------------------------------------------------------- the story button

// A film reel: a round plate with five round windows and a hub, in four
// looks (normal, pressed, pointer over, disabled) of 40 x 36.
Picture StoryButton(bool gold)
{
    constexpr int w = 40, h = 36;
    Picture p(4 * w, h, 0x00000000);
    const Tone grey{0x8C, 0x82, 0x78};
    struct Look {
        Tone rim, face, window;
        double drop;
    };
    const Tone face = gold ? kSunstone : kWalnut;
    const Tone rim = gold ? kSunstoneDeep : Mix(kWalnut, kInk, 0.5);
    const Look looks[4] = {
        {rim, face, kParchment, 0},
        {Mix(rim, kInk, 0.3), Mix(face, kInk, 0.25), kParchmentShade, 1},
        {rim, Mix(face, kSunstoneLight, 0.45), kSunstoneLight, 0},
        {Mix(grey, kInk, 0.3), grey, Mix(grey, kParchment, 0.5), 0},
    };
    for (int f = 0; f < 4; ++f) {
        const Look& look = looks[f];
        const double cx = f * w + w / 2.0;
        const double cy = h / 2.0 + look.drop;
        RoundedPlate(p, cx - 16, cy - 16, 32, 32, 16, look.face, Mix(look.face, kInk, 0.2), look.rim, 2.0);
        for (int k = 0; k < 5; ++k) {
            const double a = -kPi / 2 + k * 2 * kPi / 5;
            const double wx = cx + std::cos(a) * 9, wy = cy + std::sin(a) * 9;
            RoundedPlate(p, wx - 4, wy - 4, 8, 8, 4, look.window, Mix(look.window, look.face, 0.3), look.rim, 0.8);
        }
        RoundedPlate(p, cx - 3, cy - 3, 6, 6, 3, look.rim, look.rim, kInk, 0.8);
    }
    return p;
}

// ---------------------------------------------------------------- effects

// A soft four-pointed twinkle with a glow, added over what is there.
void Twinkle(Picture& p, double cx, double cy, double r, Tone c, double strength)
{
    if (strength <= 0)
        return;
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            const double dx = std::fabs(x + 0.5 - cx), dy = std::fabs(y + 0.5 - cy);
            const double d = Hypot(dx, dy) / r;
            if (d >= 1)
                continue;
            // A glow, and the two crossing rays thinning to the tips.
            const double glow = (1 - d) * (1 - d) * 0.6;
            const double ray = std::max(std::max(0.0, 1 - dy / (1.3 * (1 - dx / r) + 0.2)) * (1 - dx / r),
                                        std::max(0.0, 1 - dx / (1.3 * (1 - dy / r) + 0.2)) * (1 - dy / r));
            Put(p, x, y, c, std::min(1.0, (glow + ray) * strength));
        }
}

// Eight frames of 140 x 180 around a card of 90 x 125 in their middle:
// sparkles swirl in from outside, close round the card and fade.
Picture AppearSwirl()
{
    constexpr int w = 140, h = 180, frames = 8, count = 14;
    Picture p(w * frames, h, 0x00000000);
    for (int f = 0; f < frames; ++f) {
        const double t = double(f) / (frames - 1);
        const double fade = f < frames - 2 ? 1.0 : (frames - f) / 3.0;
        for (int k = 0; k < count; ++k) {
            const double a = k * 2 * kPi / count + t * 2.6;
            // From far out in to just round the card's edge.
            const double reach = 1.0 - 0.55 * t;
            const double x = f * w + w / 2.0 + std::cos(a) * 66 * reach;
            const double y = h / 2.0 + std::sin(a) * 86 * reach;
            const double r = 9 + 5 * std::sin(kPi * (t + k * 0.13));
            Twinkle(p, x, y, std::max(5.0, r), k % 3 ? kSunstoneLight : kParchment, std::min(1.0, 1.4 * fade));
        }
        // A light over the card that grows and goes.
        RoundedPlate(p, f * w + 25, 27, 90, 125, 8, kSunstoneLight, kSunstoneLight, kSunstoneLight, 0,
                     0.3 * std::sin(kPi * t));
    }
    return p;
}

// Half the size of the card's surroundings (the animation shows it at twice
// its size): a glowing golden frame round a card of 180 x 250 in the middle
// of 190 x 260, with rays, brightening and fading over eight frames. The
// inside stays clear, so the card's new portrait shows through.
Picture PuzzleBurst()
{
    constexpr int w = 190, h = 260, frames = 8;
    constexpr double cardX = 5, cardY = 5, cardW = 180, cardH = 250;
    Picture p(w * frames, h, 0x00000000);
    for (int f = 0; f < frames; ++f) {
        const double t = double(f + 1) / frames;
        // Up in three frames, then slowly down.
        const double strength = f < 3 ? (f + 1) / 3.0 : (frames - f) / 5.0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distance outside the card's edge (negative inside it).
                const double dx = std::max({cardX - x, 0.0, x - (cardX + cardW)});
                const double dy = std::max({cardY - y, 0.0, y - (cardY + cardH)});
                const double inside = std::min({x - cardX, cardX + cardW - x, y - cardY, cardY + cardH - y});
                const double d = (dx > 0 || dy > 0) ? Hypot(dx, dy) : -inside;
                // A bright band along the edge that spreads as the burst grows.
                const double band = std::exp(-std::pow((d - 1) / (3.0 + 6.0 * t), 2));
                const double a = std::atan2(y - h / 2.0, x - w / 2.0);
                const double rays = d > 0 ? 0.35 * std::pow(std::max(0.0, std::cos(a * 12 + f * 0.4)), 6) : 0.0;
                const double coverage = std::min(1.0, (band + rays) * strength);
                if (coverage > 0.01)
                    Put(p, f * w + x, y, Mix(kSunstoneLight, kParchment, 0.3 * band), coverage);
            }
        for (int k = 0; k < 10; ++k) {
            const double a = k * 2 * kPi / 10 + f * 0.3;
            Twinkle(p, f * w + w / 2.0 + std::cos(a) * 88, h / 2.0 + std::sin(a) * 122, 8, kParchment, strength);
        }
    }
    return p;
}

// One twinkle in eight frames of 24 x 24 that swells and shrinks.
Picture Sparkle()
{
    constexpr int n = 24, frames = 8;
    Picture p(n * frames, n, 0x00000000);
    for (int f = 0; f < frames; ++f) {
        const double s = std::sin(kPi * (f + 0.5) / frames);
        Twinkle(p, f * n + n / 2.0, n / 2.0, 4 + 7 * s, f % 2 ? kSunstoneLight : kParchment, 0.5 + 0.5 * s);
    }
    return p;
}

}  // namespace

ASSET_GENERATOR(FamilyTreeStrips)
{
    const std::string dir = gameDir + "images/familytree/";
    bool ok = true;
    for (int g = 1; g <= 12; ++g) {
        const Picture strip = Strip(g);
        ok = WritePng(dir + "strip" + std::to_string(g) + ".png", strip) && ok;
        ok = WritePng(dir + "strip" + std::to_string(g) + "_appears.png", StripReveal(strip)) && ok;
    }
    ok = WritePng(dir + "btn_show_scene.png", StoryButton(false)) && ok;
    ok = WritePng(dir + "btn_show_scene_gold.png", StoryButton(true)) && ok;
    ok = WritePng(dir + "nodeappear.png", AppearSwirl()) && ok;
    ok = WritePng(dir + "nodepuzzlecomplete.png", PuzzleBurst()) && ok;
    ok = WritePng(dir + "nodesparkle.png", Sparkle()) && ok;
    return ok;
}

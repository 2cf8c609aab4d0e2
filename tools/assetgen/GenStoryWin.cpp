// The story-win dialog's art. Its panel: a parchment card with a walnut
// edge, a thin sunstone line inside it, the storyteller's place on the left
// and a small sun over the title on the right. Its storytellers: for each
// story index n (1..13) the member on Sorelle's line in generation 14 - n,
// painted as the tree's cards paint them, in an arched walnut frame with a
// gold fillet, 160 x 200.
// The dialog names them "images/dialogs/gamestorycharacter<n>.gif", so they
// are written as GIF: a palette of the picture's own colours (index 0 the
// magenta key outside the arch, also marked transparent) and LZW codes.
// Everything is deterministic, so a build writes the same bytes each time.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Assets.h"
#include "Drawing.h"
#include "TreeArt.h"
#include "FastHypot.h"

namespace {

constexpr int kW = 160, kH = 200;
// The arch: its round top's middle, the outer radius (the frame's edge)
// and the window's radius; the straight sides run down to the sill.
constexpr double kArchX = 80, kArchY = 80;
constexpr double kOuter = 78, kWindow = 66;
constexpr double kOuterBottom = 198, kWindowBottom = 186;
// How the window takes the portrait: source pixels per picture pixel, and
// where the arch's middle falls in the 260 x 260 portrait. The window then
// stays inside the portrait's rim and shows the head with the shoulders.
constexpr double kTake = 1.2;
constexpr double kSourceX = 130, kSourceY = 95;

// The line member of each story index: Sorelle (generation 12, index 2) up
// to the emperor (generation 1, index 13). Index 1 names no generation and
// is only a fallback; it shows Sorelle, who tells the family's story.
const char* const kLine[14] = {"",      "sorelle", "sorelle", "tobren", "aldous", "hester",  "tamsin",
                               "barnaby", "odile", "lucan",   "maren",  "evander", "amarelle", "emperor"};

// Signed distance to an arch (negative inside): the round top above the
// arch's middle, the straight sides and flat bottom below it.
double ArchDistance(double x, double y, double radius, double bottom)
{
    const double dx = x - kArchX;
    if (y <= kArchY) return Hypot(dx, y - kArchY) - radius;
    const double side = std::fabs(dx) - radius;
    const double below = y - bottom;
    if (side > 0 && below > 0) return Hypot(side, below);
    return std::max(side, below);
}

// The portrait's colour at a source point, bilinear over its pixels.
Tone Sample(const Picture& p, double sx, double sy)
{
    sx -= 0.5;
    sy -= 0.5;
    const int x0 = std::clamp(int(std::floor(sx)), 0, p.width - 2), y0 = std::clamp(int(std::floor(sy)), 0, p.height - 2);
    const double fx = std::clamp(sx - x0, 0.0, 1.0), fy = std::clamp(sy - y0, 0.0, 1.0);
    double c[3] = {0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const uint8_t* q = &p.rgba[size_t((y0 + j) * p.width + x0 + i) * 4];
            for (int k = 0; k < 3; ++k) c[k] += q[k] * w;
        }
    return Tone{uint8_t(std::lround(c[0])), uint8_t(std::lround(c[1])), uint8_t(std::lround(c[2]))};
}

// The storyteller in the arch: the portrait in the window with a soft
// shadow under the frame's top, the walnut frame lit from the upper left
// with a gold fillet round the window and a dark line round its edge. The
// pixels outside the arch are the magenta key.
Picture Storyteller(const Picture& portrait)
{
    Picture p(kW, kH, 0xFFFF00FF);
    const Tone walnutLight = Mix(kWalnut, kSunstoneLight, 0.35);
    const Tone walnutDeep = Mix(kWalnut, kInk, 0.55);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double outer = ArchDistance(px, py, kOuter, kOuterBottom);
            // The key has no partial cover: the arch's outermost pixels are
            // smoothed into the parchment of the panel the picture stands on.
            const double cover = std::clamp(0.5 - outer, 0.0, 1.0);
            if (cover < 0.35) continue;
            const double window = ArchDistance(px, py, kWindow, kWindowBottom);
            Tone inside = kParchmentShade;
            if (window < 0.5) {
                if (portrait.width > 0)
                    inside = Sample(portrait, kSourceX + (px - kArchX) * kTake, kSourceY + (py - kArchY) * kTake);
                // The frame's shadow falls a little into the window at its top.
                const double shade = std::clamp(1.0 + (window + 1.0) / 6.0, 0.0, 1.0) * (py < kArchY + 30 ? 1.0 : 0.5);
                inside = Mix(inside, kInk, 0.35 * shade);
            }
            // The gold fillet round the window.
            const Tone fillet = Mix(kSunstoneLight, kSunstoneDeep, std::clamp((py - 14) / 180.0 + 0.25, 0.0, 1.0));
            // The walnut band: a rounded moulding, lit towards the upper
            // left, its outer edge a dark line.
            const double across = std::clamp((-outer) / std::max(1e-6, -outer + window), 0.0, 1.0);  // 0 edge .. 1 window
            const double lightSide = std::clamp(0.5 - ((px - kArchX) + (py - kArchY)) / 320.0, 0.0, 1.0);
            const double bulge = std::sin(across * 3.14159265);
            Tone band = Mix(walnutDeep, walnutLight, std::clamp(0.25 + 0.55 * bulge * lightSide + 0.2 * bulge, 0.0, 1.0));
            band = Mix(band, kInk, 0.7 * std::clamp(outer + 2.0, 0.0, 1.0));
            const double grain = 1.0 + 1.5 * PaperNoise(x / 3, y);
            band = Tone{uint8_t(std::clamp(band.r * grain, 0.0, 255.0)), uint8_t(std::clamp(band.g * grain, 0.0, 255.0)),
                        uint8_t(std::clamp(band.b * grain, 0.0, 255.0))};
            // Each part fades into the next over a pixel.
            Tone c = Mix(inside, fillet, std::clamp(window + 1.0, 0.0, 1.0));
            c = Mix(c, band, std::clamp(window - 1.5, 0.0, 1.0));
            c = Mix(kParchment, c, cover);
            p.Set(x, y, c.r, c.g, c.b);
        }
    return p;
}

// ---------------------------------------------------------------- GIF

struct Indexed {
    std::vector<std::array<uint8_t, 3>> palette;  // 256 entries, 0 the key
    std::vector<uint8_t> pixels;
};

// A palette of the picture's own colours: the 255 most used of its colours
// at 5 bits a channel (each the average of the pixels it stands for), then
// every pixel the nearest of them. The magenta key is entry 0.
Indexed Quantize(const Picture& p)
{
    auto isKey = [](const uint8_t* q) { return q[0] == 255 && q[1] == 0 && q[2] == 255; };
    auto bin = [](const uint8_t* q) { return (q[0] >> 3) << 10 | (q[1] >> 3) << 5 | (q[2] >> 3); };
    std::vector<long> count(32768, 0), sum(32768 * 3, 0);
    const size_t n = size_t(p.width) * size_t(p.height);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* q = &p.rgba[i * 4];
        if (isKey(q)) continue;
        const int b = bin(q);
        ++count[size_t(b)];
        for (int k = 0; k < 3; ++k) sum[size_t(b) * 3 + size_t(k)] += q[k];
    }
    std::vector<int> bins;
    for (int b = 0; b < 32768; ++b)
        if (count[size_t(b)] > 0) bins.push_back(b);
    std::stable_sort(bins.begin(), bins.end(), [&](int a, int b) { return count[size_t(a)] > count[size_t(b)]; });
    if (bins.size() > 255) bins.resize(255);
    Indexed out;
    out.palette.assign(256, {0, 0, 0});
    out.palette[0] = {255, 0, 255};
    for (size_t i = 0; i < bins.size(); ++i) {
        const size_t b = size_t(bins[i]);
        for (int k = 0; k < 3; ++k) out.palette[i + 1][size_t(k)] = uint8_t(sum[b * 3 + size_t(k)] / count[b]);
    }
    std::vector<int> nearest(32768, -1);
    out.pixels.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* q = &p.rgba[i * 4];
        if (isKey(q)) {
            out.pixels[i] = 0;
            continue;
        }
        int& best = nearest[size_t(bin(q))];
        if (best < 0) {
            long bestDistance = -1;
            for (size_t e = 1; e <= bins.size(); ++e) {
                long d = 0;
                for (int k = 0; k < 3; ++k) {
                    const long v = long(out.palette[e][size_t(k)]) - long((q[k] & 0xF8) | 4);
                    d += v * v;
                }
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = int(e);
                }
            }
        }
        out.pixels[i] = uint8_t(best);
    }
    return out;
}

// The LZW codes of 8-bit pixels as GIF packs them: variable-width codes
// from 9 to 12 bits, least significant bit first, a clear code when the
// table is full.
std::vector<uint8_t> Lzw(const std::vector<uint8_t>& pixels)
{
    constexpr int kClear = 256, kEnd = 257;
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int held = 0;
    int width = 9;
    auto put = [&](int code) {
        bits |= uint32_t(code) << held;
        held += width;
        while (held >= 8) {
            out.push_back(uint8_t(bits & 0xFF));
            bits >>= 8;
            held -= 8;
        }
    };
    std::vector<int16_t> table(4096 * 256, -1);
    int last = kEnd;  // the last code given a string
    put(kClear);
    if (pixels.empty()) {
        put(kEnd);
    } else {
        int current = pixels[0];
        for (size_t i = 1; i < pixels.size(); ++i) {
            const uint8_t next = pixels[i];
            int16_t& entry = table[size_t(current) * 256 + next];
            if (entry >= 0) {
                current = entry;
                continue;
            }
            put(current);
            entry = int16_t(++last);
            if (last >= (1 << width) && width < 12) ++width;
            if (last == 4095) {
                put(kClear);
                std::fill(table.begin(), table.end(), int16_t(-1));
                last = kEnd;
                width = 9;
            }
            current = next;
        }
        put(current);
        // A reader adds a string after the last code too, and may widen
        // its codes before it reads the end.
        if (last + 1 >= (1 << width) && width < 12) ++width;
        put(kEnd);
    }
    if (held > 0) out.push_back(uint8_t(bits & 0xFF));
    return out;
}

bool WriteGif(const std::string& path, const Picture& picture)
{
    const Indexed image = Quantize(picture);
    std::vector<uint8_t> f = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&](int v) {
        f.push_back(uint8_t(v & 0xFF));
        f.push_back(uint8_t(v >> 8));
    };
    word(picture.width);
    word(picture.height);
    f.insert(f.end(), {0xF7, 0, 0});  // a global table of 256 colours, 8 bits each
    for (const auto& c : image.palette) f.insert(f.end(), c.begin(), c.end());
    f.insert(f.end(), {0x21, 0xF9, 4, 0x01, 0, 0, 0, 0});  // entry 0 is transparent
    f.push_back(0x2C);
    word(0);
    word(0);
    word(picture.width);
    word(picture.height);
    f.push_back(0);
    f.push_back(8);  // the codes start from 8-bit pixels
    const std::vector<uint8_t> codes = Lzw(image.pixels);
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t n = std::min<size_t>(255, codes.size() - at);
        f.push_back(uint8_t(n));
        f.insert(f.end(), codes.begin() + long(at), codes.begin() + long(at + n));
    }
    f.push_back(0);
    f.push_back(0x3B);
    MakeFolders(path);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(f.data(), 1, f.size(), file) == f.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

// The panel, 600 x 280: the picture stands 24 in from the left, the texts
// share the column right of it, whose middle is 390 from the panel's left.
ASSET_GENERATOR(StoryWinPanel)
{
    constexpr int kPanelW = 600, kPanelH = 280;
    constexpr double kColumn = 390;
    constexpr double kPi = 3.14159265358979323846;
    Picture p(kPanelW, kPanelH, 0x00000000);
    RoundedPlate(p, 0.5, 0.5, kPanelW - 1, kPanelH - 1, 18, kParchment, kParchmentShade, kWalnut, 3.0);
    RoundedPlate(p, 10, 10, kPanelW - 20, kPanelH - 20, 12, kParchment, kParchmentShade, kSunstoneDeep, 1.2, 0.6);
    std::vector<std::pair<double, double>> sun;
    for (int i = 0; i < 24; ++i) {
        const double r = i % 2 == 0 ? 14 : 6;
        const double a = -kPi / 2 + i * kPi / 12;
        sun.emplace_back(kColumn + r * std::cos(a), 24 + r * std::sin(a));
    }
    FillPolygon(p, sun, kSunstone);
    p.FillCircle(kColumn, 24, 4, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b);
    Sparkle(p, kColumn - 60, 26, 5, kSunstone);
    Sparkle(p, kColumn + 60, 26, 5, kSunstone);
    return WritePng(gameDir + "images/dialogs/storywinpanel.png", p);
}

ASSET_GENERATOR(StoryTellers)
{
    bool ok = true;
    for (int n = 1; n <= 13; ++n)
        ok = WriteGif(gameDir + "images/dialogs/gamestorycharacter" + std::to_string(n) + ".gif",
                      Storyteller(MemberPortrait(kLine[n]))) &&
             ok;
    return ok;
}

#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TextRender.h"

Tone Mix(Tone a, Tone b, double t)
{
    auto lerp = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

double PaperNoise(int x, int y)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h >> 16) & 0xFF) / 255.0 * 0.08 - 0.04;
}

void Backdrop(Picture& p, Tone top, Tone bottom)
{
    for (int y = 0; y < p.height; ++y) {
        const Tone row = Mix(top, bottom, double(y) / (p.height - 1));
        for (int x = 0; x < p.width; ++x) {
            const double f = 1.0 + PaperNoise(x, y);
            auto c = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
            p.Set(x, y, c(row.r), c(row.g), c(row.b));
        }
    }
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void Stroke(Picture& p, double ax, double ay, double bx, double by, double half, Tone c)
{
    const int x0 = int(std::floor(std::min(ax, bx) - half - 1));
    const int x1 = int(std::ceil(std::max(ax, bx) + half + 1));
    const int y0 = int(std::floor(std::min(ay, by) - half - 1));
    const int y1 = int(std::ceil(std::max(ay, by) + half + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double d = SegmentDistance(x + 0.5, y + 0.5, ax, ay, bx, by);
            p.Blend(x, y, c.r, c.g, c.b, half + 0.5 - d);
        }
    }
}

void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& pts, Tone c, double opacity)
{
    p.FillPolygon(pts, c.r, c.g, c.b, opacity);
}

// Capital letters as strokes on a 4 x 6 grid, y downwards; a break in a
// letter's polyline is marked by a point at (-1, -1).
const std::vector<std::pair<double, double>>& Glyph(char letter)
{
    static const std::vector<std::pair<double, double>> kEmpty;
    static const std::vector<std::pair<char, std::vector<std::pair<double, double>>>> kGlyphs = {
        {'A', {{0, 6}, {2, 0}, {4, 6}, {-1, -1}, {0.7, 4}, {3.3, 4}}},
        {'B', {{0, 6}, {0, 0}, {2.8, 0}, {3.6, 0.6}, {3.6, 2.3}, {2.8, 2.9}, {0, 2.9}, {-1, -1},
               {2.8, 2.9}, {4, 3.6}, {4, 5.3}, {3.1, 6}, {0, 6}}},
        {'D', {{0, 0}, {0, 6}, {2.4, 6}, {3.6, 5.1}, {4, 3.6}, {4, 2.4}, {3.6, 0.9}, {2.4, 0}, {0, 0}}},
        {'E', {{4, 0}, {0, 0}, {0, 6}, {4, 6}, {-1, -1}, {0, 3}, {3, 3}}},
        {'F', {{4, 0}, {0, 0}, {0, 6}, {-1, -1}, {0, 3}, {3, 3}}},
        {'L', {{0, 0}, {0, 6}, {4, 6}}},
        {'N', {{0, 6}, {0, 0}, {4, 6}, {4, 0}}},
        {'O', {{1.2, 0}, {2.8, 0}, {3.7, 0.8}, {4, 2.2}, {4, 3.8}, {3.7, 5.2}, {2.8, 6}, {1.2, 6},
               {0.3, 5.2}, {0, 3.8}, {0, 2.2}, {0.3, 0.8}, {1.2, 0}}},
        {'R', {{0, 6}, {0, 0}, {2.9, 0}, {3.8, 0.7}, {3.8, 2.4}, {2.9, 3.1}, {0, 3.1}, {-1, -1},
               {2.2, 3.1}, {4, 6}}},
        {'T', {{0, 0}, {4, 0}, {-1, -1}, {2, 0}, {2, 6}}},
        {'V', {{0, 0}, {2, 6}, {4, 0}}},
        {'-', {{0.8, 3.2}, {3.2, 3.2}}},
    };
    for (const auto& g : kGlyphs) {
        if (g.first == letter) {
            return g.second;
        }
    }
    return kEmpty;
}

// Width of the lettering at a cell size, so it can be centred.
double LetteringWidth(const std::string& text, double cell)
{
    double w = 0;
    for (char ch : text) {
        w += (ch == ' ' ? 3.0 : 5.4) * cell;
    }
    return w - 1.4 * cell;
}

// Draws capitals with their left edge at x and top at y; cell is the size of
// one grid step in pixels.
void Lettering(Picture& p, const std::string& text, double x, double y, double cell, double half, Tone c)
{
    for (char ch : text) {
        if (ch == ' ') {
            x += 3.0 * cell;
            continue;
        }
        const auto& pts = Glyph(ch);
        for (size_t i = 1; i < pts.size(); ++i) {
            if (pts[i].first < 0 || pts[i - 1].first < 0) {
                continue;
            }
            Stroke(p, x + pts[i - 1].first * cell, y + pts[i - 1].second * cell, x + pts[i].first * cell,
                   y + pts[i].second * cell, half, c);
        }
        x += 5.4 * cell;
    }
}

void CentredLettering(Picture& p, const std::string& text, double y, double cell, double half, Tone c, Tone shade)
{
    const double x = (p.width - LetteringWidth(text, cell)) / 2;
    Lettering(p, text, x + 2, y + 2, cell, half, shade);
    Lettering(p, text, x, y, cell, half, c);
}


void Sparkle(Picture& p, double cx, double cy, double r, Tone c)
{
    Stroke(p, cx - r, cy, cx + r, cy, 1.2, c);
    Stroke(p, cx, cy - r, cx, cy + r, 1.2, c);
    p.FillCircle(cx, cy, r / 3, c.r, c.g, c.b);
}

void RoundedPlate(Picture& p, double x, double y, double w, double h, double radius, Tone top, Tone bottom,
                  Tone edge, double edgeWidth, double opacity)
{
    // Distance to the rounded outline, negative inside: the outline gives
    // the coverage, the distance the edge band.
    auto outside = [&](double px, double py) {
        const double cx = std::clamp(px, x + radius, x + w - radius);
        const double cy = std::clamp(py, y + radius, y + h - radius);
        return std::hypot(px - cx, py - cy) - radius;
    };
    for (int j = int(std::floor(y)) - 1; j <= int(std::ceil(y + h)) + 1; ++j) {
        const Tone row = Mix(top, bottom, std::clamp((j + 0.5 - y) / h, 0.0, 1.0));
        for (int i = int(std::floor(x)) - 1; i <= int(std::ceil(x + w)) + 1; ++i) {
            const double d = outside(i + 0.5, j + 0.5);
            const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            if (coverage <= 0) {
                continue;
            }
            const double inEdge = std::clamp(d + edgeWidth + 0.5, 0.0, 1.0);
            const Tone c = Mix(row, edge, inEdge);
            const double f = 1.0 + PaperNoise(i, j) * 0.5;
            auto grain = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
            p.Blend(i, j, grain(c.r), grain(c.g), grain(c.b), coverage * opacity);
        }
    }
}

bool ButtonSheet(const std::string& path, int w, int h, const std::string& label, const ButtonStyle& style)
{
    enum class Look { kNormal, kPressed, kOver, kDisabled };
    Picture sheet(w * 4, h, 0x00000000);
    const Look looks[] = {Look::kNormal, Look::kPressed, Look::kOver, Look::kDisabled};
    for (int f = 0; f < 4; ++f) {
        const Look look = looks[f];
        Tone top = style.top, bottom = style.bottom, edge = style.edge, ink = style.ink;
        double dy = 0;
        if (look == Look::kPressed) {
            top = Mix(style.top, kInk, 0.18);
            bottom = Mix(style.bottom, kInk, 0.12);
            dy = 1;
        } else if (look == Look::kOver) {
            top = Mix(style.top, kSunstoneLight, 0.45);
            edge = kSunstone;
        } else if (look == Look::kDisabled) {
            auto grey = [](Tone c) {
                const uint8_t v = uint8_t((c.r * 3 + c.g * 6 + c.b) / 10);
                return Mix(c, Tone{v, v, v}, 0.8);
            };
            top = grey(top);
            bottom = grey(bottom);
            edge = grey(edge);
            ink = Mix(grey(ink), top, 0.45);
        }
        const double x = f * w;
        RoundedPlate(sheet, x + 1, 1 + dy, w - 2, h - 3, h / 3.0, top, bottom, edge, 2.5);
        // A thin inner highlight under the top edge.
        Stroke(sheet, x + h / 3.0, 5 + dy, x + w - h / 3.0, 5 + dy, 0.6, Mix(top, kParchment, 0.6));
        if (!DrawCentredText(sheet, FontFile("DejaVuSerif-Bold.ttf"), style.fontSize, label, int(x + w / 2), int(h / 2 + dy),
                             ink.r, ink.g, ink.b)) {
            return false;
        }
    }
    return WritePng(path, sheet);
}

bool BigWords(Picture& p, const std::string& text, int pixelSize)
{
    const std::string font = FontFile("DejaVuSerif-Bold.ttf");
    constexpr int kOutline = 4;
    int size = pixelSize;
    while (size > 12 && TextWidth(font, size, text) > p.width - 2 * kOutline - 8)
        --size;
    // The letters as a coverage mask, then grown by the outline's width.
    Picture mask(p.width, p.height, 0x00000000);
    if (!DrawCentredText(mask, font, size, text, p.width / 2, p.height / 2, 255, 255, 255))
        return false;
    auto cover = [&](const Picture& m, int x, int y) {
        if (x < 0 || y < 0 || x >= m.width || y >= m.height)
            return 0.0;
        return m.rgba[size_t(y * m.width + x) * 4 + 3] / 255.0;
    };
    int top = p.height;
    int bottom = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (cover(mask, x, y) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            double ring = 0;
            for (int dy = -kOutline; dy <= kOutline; ++dy) {
                for (int dx = -kOutline; dx <= kOutline; ++dx) {
                    const double d = std::hypot(dx, dy);
                    if (d <= kOutline + 0.5)
                        ring = std::max(ring, cover(mask, x + dx, y + dy) * std::clamp(kOutline + 0.5 - d, 0.0, 1.0));
                }
            }
            if (ring > 0)
                p.Blend(x, y, kWalnut.r, kWalnut.g, kWalnut.b, ring);
            const double fill = cover(mask, x, y);
            if (fill <= 0)
                continue;
            // Light at the top of the letters, deep at their foot; the bevel
            // lightens the upper edge of each stroke.
            const double t = bottom > top ? std::clamp(double(y - top) / (bottom - top), 0.0, 1.0) : 0.5;
            Tone c = Mix(kSunstoneLight, kSunstoneDeep, t);
            if (cover(mask, x, y - 2) < 0.5)
                c = Mix(c, kParchment, 0.55);
            else if (cover(mask, x, y + 2) < 0.5)
                c = Mix(c, kWalnut, 0.35);
            p.Blend(x, y, c.r, c.g, c.b, fill);
        }
    }
    return true;
}

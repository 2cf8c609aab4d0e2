/*
 * Shapes are drawn by measuring how far each pixel centre lies from an outline and turning that
 * distance into coverage, so edges come out smooth without supersampling. Strokes and plates share
 * this scheme and differ only in their distance function. Colours pass through one linear mix, and
 * backdrops and plates also get a repeatable grain computed from pixel coordinates. Button sheets
 * stack plate, highlight and label in that order for each look, while lettered words are first
 * rendered to a separate mask, from which outline, gradient and bevel are derived.
 */
#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TextRender.h"
#include "FastHypot.h"

// Each channel is interpolated and rounded on its own: halfway from 90 to 243 is 166.5, stored as
// 167. t is not clamped here, so callers keep it within 0..1; beyond that a channel could leave
// the byte range.
Tone Mix(Tone a, Tone b, double t)
{
    auto lerp = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

double PaperNoise(int x, int y)
{
    // The casts to unsigned make negative coordinates and overflowing products wrap in a defined
    // way. The hash depends on x and y alone, so the same pixel gets the same grain on every run.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // One byte of the hash is scaled to -0.04..0.04, centred on zero so the average brightness is
    // kept.
    return ((h >> 16) & 0xFF) / 255.0 * 0.08 - 0.04;
}

void Backdrop(Picture& p, Tone top, Tone bottom)
{
    for (int y = 0; y < p.height; ++y) {
        // Dividing by height - 1 lets the last row reach the bottom tone exactly; the picture
        // needs at least two rows.
        const Tone row = Mix(top, bottom, double(y) / (p.height - 1));
        for (int x = 0; x < p.width; ++x) {
            const double f = 1.0 + PaperNoise(x, y);
            // Grain can lift 255 to about 265, which would wrap to a dark 9 in a byte without the
            // clamp.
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
    // t is the point's projection along the segment; a segment of zero length falls back to its
    // start point. Clamping t is what rounds the caps: for (0,0)-(10,0) and the point (13,4), t
    // drops from 1.3 to 1 and the distance is 5.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Hypot(px - (ax + t * dx), py - (ay + t * dy));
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
            // Coverage falls from 1 to 0 over one pixel across the edge: with half = 2, a distance
            // of 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0. Deep inside it exceeds 1 and outside it
            // is negative, so limiting it is left to Blend.
            p.Blend(x, y, c.r, c.g, c.b, half + 0.5 - d);
        }
    }
}

void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& pts, Tone c, double opacity)
{
    p.FillPolygon(pts, c.r, c.g, c.b, opacity);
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
        // The nearest point of the rectangle inset by radius serves both the straight sides and
        // the corner arcs. radius must not exceed half of w or h, or the clamp bounds cross.
        // Within that inset the result stays at -radius, so an edge band must be narrower than the
        // radius to leave the middle free.
        const double cx = std::clamp(px, x + radius, x + w - radius);
        const double cy = std::clamp(py, y + radius, y + h - radius);
        return Hypot(px - cx, py - cy) - radius;
    };
    for (int j = int(std::floor(y)) - 1; j <= int(std::ceil(y + h)) + 1; ++j) {
        const Tone row = Mix(top, bottom, std::clamp((j + 0.5 - y) / h, 0.0, 1.0));
        for (int i = int(std::floor(x)) - 1; i <= int(std::ceil(x + w)) + 1; ++i) {
            const double d = outside(i + 0.5, j + 0.5);
            const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            if (coverage <= 0) {
                continue;
            }
            // With edgeWidth 2.5 the edge tone is full at d = -2, half at -2.5 and gone at -3.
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
            // This has to follow the greying of top, because the ink fades towards the plate's new
            // colour.
            ink = Mix(grey(ink), top, 0.45);
        }
        const double x = f * w;
        // The inset keeps the smooth outline inside its own frame, and a height of h - 3 leaves
        // room for the pressed plate to move down a pixel.
        RoundedPlate(sheet, x + 1, 1 + dy, w - 2, h - 3, h / 3.0, top, bottom, edge, 2.5);
        // A thin inner highlight under the top edge; pressed, the plate is
        // sunk instead, with a shade under its top edge.
        if (look == Look::kPressed) {
            Stroke(sheet, x + h / 3.0, 5 + dy, x + w - h / 3.0, 5 + dy, 1.0, Mix(top, kInk, 0.3));
        } else {
            Stroke(sheet, x + h / 3.0, 5 + dy, x + w - h / 3.0, 5 + dy, 0.6, Mix(top, kParchment, 0.6));
        }
        if (!DrawCentredText(sheet, FontFile("DejaVuSerif-Bold.ttf"), style.fontSize, label, int(x + w / 2), int(h / 2 + dy),
                             ink.r, ink.g, ink.b)) {
            return false;
        }
    }
    return WritePng(path, sheet);
}

bool BigWords(Picture& p, const std::string& text, int pixelSize)
{
    return Letters(p, text, pixelSize, p.width / 2, p.height / 2, p.width, kBigWordsLook);
}

bool Letters(Picture& p, const std::string& text, int pixelSize, int cx, int cy, int maxWidth, const LettersLook& look)
{
    const std::string font = FontFile(look.font);
    const int outline = look.outline;
    int size = pixelSize;
    // Room is kept for the outline on both sides plus 8 pixels: a width of 400 with outline 4
    // allows 384. Shrinking stops at 12, even if the text is still wider.
    while (size > 12 && TextWidth(font, size, text) > maxWidth - 2 * outline - 8)
        --size;
    // The letters as a coverage mask, then grown by the outline's width.
    Picture mask(p.width, p.height, 0x00000000);
    // Only the mask's alpha is read later. Drawing it before touching p means a font failure
    // leaves the picture as it was.
    if (!DrawCentredText(mask, font, size, text, cx, cy, 255, 255, 255))
        return false;
    auto cover = [&](const Picture& m, int x, int y) {
        if (x < 0 || y < 0 || x >= m.width || y >= m.height)
            return 0.0;
        return m.rgba[size_t(y * m.width + x) * 4 + 3] / 255.0;
    };
    // The bounds start inverted so that the first covered pixel sets all four.
    int top = p.height;
    int bottom = 0;
    int left = p.width;
    int right = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (cover(mask, x, y) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // The outline's distances are the same around every pixel: worked out once.
    const int span = 2 * outline + 1;
    std::vector<double> distance(size_t(span * span));
    for (int dy = -outline; dy <= outline; ++dy) {
        for (int dx = -outline; dx <= outline; ++dx) {
            distance[size_t((dy + outline) * span + dx + outline)] = Hypot(dx, dy);
        }
    }
    for (int y = std::max(0, top - outline); y <= std::min(p.height - 1, bottom + outline); ++y) {
        for (int x = std::max(0, left - outline); x <= std::min(p.width - 1, right + outline); ++x) {
            double ring = 0;
            for (int dy = -outline; dy <= outline; ++dy) {
                for (int dx = -outline; dx <= outline; ++dx) {
                    const double d = distance[size_t((dy + outline) * span + dx + outline)];
                    // Taking the maximum grows the mask by a disc without adding up overlapping
                    // neighbours. With outline 4, a fully covered pixel 3.5 away gives a full ring
                    // and one 4 away gives half.
                    if (d <= outline + 0.5)
                        ring = std::max(ring, cover(mask, x + dx, y + dy) * std::clamp(outline + 0.5 - d, 0.0, 1.0));
                }
            }
            // The ring also lies beneath the letters, so their soft edges blend into the outline
            // tone; the fill must therefore come second.
            if (ring > 0)
                p.Blend(x, y, look.edge.r, look.edge.g, look.edge.b, ring);
            const double fill = cover(mask, x, y);
            if (fill <= 0)
                continue;
            // Light at the top of the letters, deep at their foot; the bevel
            // lightens the upper edge of each stroke.
            const double t = bottom > top ? std::clamp(double(y - top) / (bottom - top), 0.0, 1.0) : 0.5;
            Tone c = Mix(look.top, look.bottom, t);
            // A pixel whose neighbour two rows up is mostly uncovered counts as an upper edge.
            // This test comes first, so strokes too thin to have both edges get the light one.
            if (cover(mask, x, y - 2) < 0.5)
                c = Mix(c, look.bevel, 0.55);
            else if (cover(mask, x, y + 2) < 0.5)
                c = Mix(c, look.edge, 0.35);
            p.Blend(x, y, c.r, c.g, c.b, fill);
        }
    }
    return true;
}

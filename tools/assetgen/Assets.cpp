/*
 * Draws shapes into RGBA pictures, evens out the loudness of samples, writes both to disk and
 * keeps the list of generators. The anti-aliased shapes work out a coverage for each pixel and
 * leave the mixing to Blend, while rectangles and pasted pictures go through Set, which
 * overwrites. Both drop points off the picture, so shapes may hang over its edges. Levelling and
 * colour keying change their argument in place, so they have to run before the matching writer.
 */
#include "Assets.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "FastHypot.h"

// The colour comes as 0xAARRGGBB but is stored in the order R, G, B, A: 0x80FF0000 becomes 255, 0,
// 0, 128. The size is multiplied out as an int, so w * h * 4 must fit in one.
Picture::Picture(int w, int h, uint32_t argb) : width(w), height(h), rgba(static_cast<size_t>(w * h * 4))
{
    for (int i = 0; i < w * h; ++i) {
        rgba[i * 4 + 0] = (argb >> 16) & 0xFF;
        rgba[i * 4 + 1] = (argb >> 8) & 0xFF;
        rgba[i * 4 + 2] = argb & 0xFF;
        rgba[i * 4 + 3] = (argb >> 24) & 0xFF;
    }
}

void Picture::Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// Coverage acts as the source's alpha, and colours are not premultiplied. Callers may pass an
// unclamped value: zero or less leaves the pixel alone, one or more replaces it.
void Picture::Blend(int x, int y, uint8_t r, uint8_t g, uint8_t b, double coverage)
{
    if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) {
        return;
    }
    uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
    // Every picture blends millions of pixels: full cover and an opaque
    // pixel beneath, the common cases, need no division, and the results,
    // all in 0..255, round by adding a half instead of calling lround.
    if (!(coverage < 1)) {   // as std::min(1.0, coverage) did, a NaN covers fully
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
        return;
    }
    auto round = [](double v) { return static_cast<uint8_t>(v + 0.5); };
    if (p[3] == 255) {
        const double keep = 1 - coverage;
        p[0] = round(r * coverage + p[0] * keep);
        p[1] = round(g * coverage + p[1] * keep);
        p[2] = round(b * coverage + p[2] * keep);
        return;
    }
    double a0 = p[3] / 255.0;
    // Above zero because coverage is, so mix can divide by it. Half coverage over a pixel of alpha
    // 0 gives a = 0.5: the source colour comes out unchanged, with alpha 128.
    double a = coverage + a0 * (1 - coverage);
    auto mix = [&](uint8_t dst, uint8_t src) { return round((src * coverage + dst * a0 * (1 - coverage)) / a); };
    p[0] = mix(p[0], r);
    p[1] = mix(p[1], g);
    p[2] = mix(p[2], b);
    p[3] = round(a * 255);
}

void Picture::FillRect(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            Set(i, j, r, g, b, a);
        }
    }
}

void Picture::FillCircle(double cx, double cy, double radius, uint8_t r, uint8_t g, uint8_t b)
{
    int x0 = static_cast<int>(cx - radius - 1);
    int x1 = static_cast<int>(cx + radius + 1);
    int y0 = static_cast<int>(cy - radius - 1);
    int y1 = static_cast<int>(cy + radius + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            double d = Hypot(x + 0.5 - cx, y + 0.5 - cy);
            // The edge fades over one pixel, measured from the pixel's centre: at radius 10 a
            // distance of 9.5 gives full cover, 10 gives half and 10.5 none.
            Blend(x, y, r, g, b, radius + 0.5 - d);
        }
    }
}

// The last point is joined to the first, so the outline need not repeat it. Where the outline
// overlaps itself an even number of times, a hole is left.
void Picture::FillPolygon(const std::vector<std::pair<double, double>>& points, uint8_t r, uint8_t g, uint8_t b,
                          double opacity)
{
    if (points.empty())
        return;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& q : points) {
        minX = std::min(minX, q.first);
        maxX = std::max(maxX, q.first);
        minY = std::min(minY, q.second);
        maxY = std::max(maxY, q.second);
    }
    // Each pixel is sampled at four points (two rows of two). For each sample
    // row the edges' crossings are found once; a sample is inside when an odd
    // number of crossings lies to its right (the even-odd rule).
    const int px0 = std::max(0, int(minX) - 1);
    const int px1 = std::min(width - 1, int(maxX) + 1);
    const int py0 = std::max(0, int(minY) - 1);
    const int py1 = std::min(height - 1, int(maxY) + 1);
    // A polygon wholly off the picture ends here, before the width of hits could come out
    // negative.
    if (px0 > px1 || py0 > py1)
        return;
    std::vector<uint8_t> hits(static_cast<size_t>(px1 - px0 + 1));
    std::vector<double> crossings;
    for (int y = py0; y <= py1; ++y) {
        std::fill(hits.begin(), hits.end(), 0);
        for (int row = 0; row < 2; ++row) {
            const double sy = y + 0.25 + 0.5 * row;
            crossings.clear();
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto& a = points[i];
                const auto& c = points[j];
                // Counting an end on the row as below it makes an edge passing through a vertex
                // count once. Level edges never pass the test, so the division is by a non-zero
                // height. The edge from (0, 0) to (10, 20) crosses sy 5.25 at 2.625.
                if ((a.second > sy) != (c.second > sy)) {
                    crossings.push_back((c.first - a.first) * (sy - a.second) / (c.second - a.second) + a.first);
                }
            }
            // The binary search below needs them in order.
            std::sort(crossings.begin(), crossings.end());
            for (int x = px0; x <= px1; ++x) {
                for (int col = 0; col < 2; ++col) {
                    const double sx = x + 0.25 + 0.5 * col;
                    // With crossings at 2.6 and 7.9, a sample at 5.25 has one to its right and is
                    // inside; 1.25 has two and 8.25 none, so both are outside.
                    const size_t right =
                        crossings.end() - std::upper_bound(crossings.begin(), crossings.end(), sx);
                    hits[static_cast<size_t>(x - px0)] += (right & 1) ? 1 : 0;
                }
            }
        }
        for (int x = px0; x <= px1; ++x) {
            const int h = hits[static_cast<size_t>(x - px0)];
            if (h) {
                Blend(x, y, r, g, b, opacity * h / 4.0);
            }
        }
    }
}

// Clear pixels are copied too, so they erase what lay under them.
void Picture::Paste(const Picture& other, int x, int y)
{
    for (int j = 0; j < other.height; ++j) {
        for (int i = 0; i < other.width; ++i) {
            const uint8_t* s = &other.rgba[static_cast<size_t>((j * other.width + i) * 4)];
            Set(x + i, y + j, s[0], s[1], s[2], s[3]);
        }
    }
}

// Makes each folder that is followed by a slash: "out/images/a.png" makes "out" and "out/images",
// and the last part is left as the file's name. Starting at 1 skips the root slash. The result of
// mkdir is ignored because the folder often exists already.
void MakeFolders(const std::string& path)
{
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/') {
            mkdir(path.substr(0, i).c_str(), 0755);
        }
    }
}

bool WritePng(const std::string& path, const Picture& picture)
{
    MakeFolders(path);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero and
    // takes the clean-up path. The null tests must come first, as png_jmpbuf needs a live struct.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The pictures are flat shapes and gradients: unfiltered rows compress
    // smaller than libpng's adaptive filters and in half the time. zlib's
    // fast level 2 writes the whole tree's pictures in well under half the
    // time of level 5, for files about a tenth larger.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 2);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(&picture.rgba[static_cast<size_t>(y * picture.width * 4)]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int rate)
{
    MakeFolders(path);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    // Numbers go out in the host's byte order, which matches the little-endian WAV format on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The bytes that follow this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (float s : samples) {
        // Clamping first keeps the scaled value within 16 bits: 1 becomes 32767, -1 becomes
        // -32767.
        float c = std::max(-1.0f, std::min(1.0f, s));
        int16_t v = static_cast<int16_t>(std::lround(c * 32767));
        std::fwrite(&v, 2, 1, f);
    }
    std::fclose(f);
    return true;
}

void LevelSound(std::vector<float>& samples, int channels, int rate, double level, bool loops, double maxPeak)
{
    const size_t frames = samples.size() / size_t(channels);
    if (frames == 0) {
        return;
    }
    // The loudest 50 ms (or the whole sound when it is shorter), by a
    // running sum of squares.
    const size_t window = std::max<size_t>(1, std::min(frames, size_t(rate / 20))) * size_t(channels);
    double sum = 0, loudest = 0, top = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += double(samples[i]) * samples[i];
        if (i >= window) {
            sum -= double(samples[i - window]) * samples[i - window];
        }
        if (i + 1 >= window) {
            loudest = std::max(loudest, sum / double(window));
        }
        top = std::max(top, double(std::fabs(samples[i])));
    }
    // Silence has no level to raise, and top divides below.
    if (top <= 0) {
        return;
    }
    const double rms = std::sqrt(std::max(loudest, 1e-12));
    // The smaller gain wins, so a spiky sound may stay under its level. At -18 dB the target RMS
    // is about 0.126: a sound of RMS 0.1 and peak 1 asks for 1.26, but a maxPeak of 0.7 holds it
    // to 0.7.
    const double gain = std::min(std::pow(10.0, level / 20) / rms, maxPeak / top);
    // A short fade in (the attacks are sharp on purpose) and a longer one
    // out, over whatever still rings at the end.
    const size_t fadeIn = loops ? 0 : std::min(frames / 2, size_t(rate * 0.0015));
    const size_t fadeOut = loops ? 0 : std::min(frames / 2, size_t(rate * 0.006));
    for (size_t f = 0; f < frames; ++f) {
        double edge = 1;
        if (f < fadeIn) {
            edge = double(f) / double(fadeIn);
        } else if (f + fadeOut >= frames) {
            edge = double(frames - 1 - f) / double(fadeOut);
        }
        for (int c = 0; c < channels; ++c) {
            float& s = samples[f * size_t(channels) + size_t(c)];
            s = float(s * gain * edge);
        }
    }
}

void LevelMusic(std::vector<float>& samples, double level, double maxPeak)
{
    double sum = 0, top = 0;
    for (float v : samples) {
        sum += double(v) * v;
        top = std::max(top, double(std::fabs(v)));
    }
    // Also catches an empty piece, before the division by its size.
    if (top <= 0) {
        return;
    }
    const double rms = std::sqrt(sum / double(samples.size()));
    const float gain = float(std::min(std::pow(10.0, level / 20) / rms, maxPeak / top));
    for (float& v : samples) {
        v *= gain;
    }
}

std::vector<AssetGenerator>& AssetGenerators()
{
    // Built on the first call, so registrations run by static initialisers in other files find it
    // ready whatever their order.
    static std::vector<AssetGenerator> generators;
    return generators;
}

void FlattenToKey(Picture& p)
{
    for (int i = 0; i < p.width * p.height; ++i) {
        uint8_t* px = &p.rgba[size_t(i) * 4];
        if (px[3] >= 128) {
            px[3] = 255;
        } else {
            // The key is opaque as well, so from here on only its colour marks a clear pixel.
            px[0] = 255;
            px[1] = 0;
            px[2] = 255;
            px[3] = 255;
        }
    }
}

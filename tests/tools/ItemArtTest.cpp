// The item pictures the generator draws hold their silhouettes on the
// brightest spaces of the board: on every art set's gold space the outer
// two pixels of each item stand well apart from the gold under them, so a
// yellow or orange item does not melt into the gold.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Pixel {
    int r, g, b, a;
};

// The first 40 x 40 frame of a sheet, magenta and transparent pixels with
// alpha 0; empty when the file does not load.
std::vector<Pixel> Frame(const std::string& file)
{
    std::vector<Pixel> out;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return out;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_SetAlpha(loaded, 0, 255);
    SDL_BlitSurface(loaded, nullptr, s, nullptr);
    SDL_FreeSurface(loaded);
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < 40 && y < s->h; ++y)
        for (int x = 0; x < 40 && x < s->w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            const bool key = p[0] == 255 && p[1] == 0 && p[2] == 255;
            out.push_back({p[0], p[1], p[2], key ? 0 : p[3]});
        }
    SDL_FreeSurface(s);
    return out;
}

double Luminance(const Pixel& p) { return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b; }

// How far an item's outer two rings of pixels lie from the space under
// them in brightness, on average.
double RimContrast(const std::vector<Pixel>& item, const std::vector<Pixel>& space)
{
    auto opaque = [&](int x, int y) { return x >= 0 && y >= 0 && x < 40 && y < 40 && item[size_t(y * 40 + x)].a >= 128; };
    double sum = 0;
    int count = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            if (!opaque(x, y)) continue;
            bool rim = false;
            for (int dy = -2; dy <= 2 && !rim; ++dy)
                for (int dx = -2; dx <= 2 && !rim; ++dx) rim = !opaque(x + dx, y + dy);
            if (!rim) continue;
            sum += std::fabs(Luminance(item[size_t(y * 40 + x)]) - Luminance(space[size_t(y * 40 + x)]));
            ++count;
        }
    return count ? sum / count : 0;
}

}  // namespace

TEST(ItemArt, EveryItemsRimStandsApartFromEveryGoldSpace)
{
    const std::string board = std::string(GAME_DIR) + "/images/board/", items = std::string(GAME_DIR) + "/images/items/";
    // The coloured orbels, and the round pieces the boards deal on gold.
    const int types[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 21, 23, 27, 31};
    for (int set = 1; set <= 13; ++set) {
        const std::vector<Pixel> gold = Frame(board + "goldspace_" + std::to_string(set) + ".png");
        ASSERT_EQ(gold.size(), 1600u) << set;
        for (int type : types) {
            const std::vector<Pixel> item = Frame(items + "item" + std::to_string(type) + ".png");
            ASSERT_EQ(item.size(), 1600u) << type;
            EXPECT_GE(RimContrast(item, gold), 80) << "item " << type << " on the gold space of set " << set;
        }
    }
}

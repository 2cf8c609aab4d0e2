// The covering plan is held against a pixel-by-pixel count: every dirty
// pixel inside a layer's bounds that no opaque layer in front covers is in
// exactly one of its pieces, the background keeps exactly the uncovered
// ones, and nothing outside the dirty rectangles is ever handed out.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "stage/PaintPlan.h"
#include "core/Rectangle.h"

namespace {

using Box = PaintPlan::Box;

// Each mask and count below is one flat array over this area, with pixel (x, y) at y * kW + x, so
// (5, 2) is entry 645.
constexpr int kW = 320, kH = 240;

// The right and bottom edges are outside: {10, 10, 60, 60} holds columns and rows 10 to 59, and a
// box with x0 == x1 holds no pixel.
bool Inside(const Box& b, int x, int y)
{
    return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
}

// Boxes that do not meet give a result whose end lies before its start. The loops over it then run
// zero times, so callers need no test for emptiness.
Box Clip(const Box& a, const Box& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// How often each pixel of the area is handed out by the boxes.
std::vector<int> Count(const Box* begin, const Box* end)
{
    // Counts rather than flags, so that a pixel handed out twice shows up as well as one left out.
    // Boxes may reach off the area; clamping keeps the index within the array.
    std::vector<int> count(size_t(kW) * kH, 0);
    for (const Box* b = begin; b != end; ++b)
        for (int y = std::max(0, b->y0); y < std::min(kH, b->y1); ++y)
            for (int x = std::max(0, b->x0); x < std::min(kW, b->x1); ++x)
                ++count[size_t(y) * kW + size_t(x)];
    return count;
}

// The opaque part may reach past the bounds, but it hides pixels only inside them.
struct Layer {
    Box bounds;
    Box opaque;
};

// Checks a plan made of dirty rectangles and layers (front first) pixel by pixel.
void ExpectPlanMatchesPixels(const std::vector<Rectangle>& dirtyRects, const std::vector<Layer>& layers)
{
    std::vector<Rectangle*> dirty;
    // Reset takes pointers, so the rectangles are copied to the heap here. They stay this
    // function's to delete, which it does after the last question to the plan.
    for (const Rectangle& r : dirtyRects)
        dirty.push_back(new Rectangle(r));
    PaintPlan plan;
    plan.Reset(dirty);
    std::vector<size_t> index;
    for (const Layer& l : layers)
        index.push_back(plan.AddLayer(l.bounds, l.opaque));

    // covered[p]: an opaque layer in front of the one being checked hides p.
    std::vector<char> covered(size_t(kW) * kH, 0);
    // Holds 1 however many rectangles share a pixel, so the expected count never goes above one.
    std::vector<char> dirtyMask(size_t(kW) * kH, 0);
    for (const Rectangle& r : dirtyRects) {
        const Box b = Box::Of(r);
        for (int y = std::max(0, b.y0); y < std::min(kH, b.y1); ++y)
            for (int x = std::max(0, b.x0); x < std::min(kW, b.x1); ++x)
                dirtyMask[size_t(y) * kW + size_t(x)] = 1;
    }
    auto isDirty = [&](int x, int y) { return dirtyMask[size_t(y) * kW + size_t(x)] != 0; };
    for (size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "layer " << i);
        // AddLayer numbers the layers in the order they are added, front first, and that number is
        // what asks for a layer's pieces.
        ASSERT_EQ(index[i], i);
        const std::vector<int> count = Count(plan.PiecesBegin(i), plan.PiecesEnd(i));
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t p = size_t(y) * kW + size_t(x);
                const int expected = isDirty(x, y) && Inside(layers[i].bounds, x, y) && !covered[p] ? 1 : 0;
                // The counter goes up at each mismatch, but only the first three are printed, so a
                // badly wrong plan does not flood the log.
                if (count[p] != expected && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " handed out " << count[p] << " times";
            }
        EXPECT_EQ(wrong, 0);
        // Marked only after the layer's own check, since a layer hides what is behind it and not
        // itself. Bounds {0, 0, 50, 50} with opaque {0, 0, 200, 100} hide just {0, 0, 50, 50}.
        const Box hides = Clip(layers[i].opaque, layers[i].bounds);
        for (int y = std::max(0, hides.y0); y < std::min(kH, hides.y1); ++y)
            for (int x = std::max(0, hides.x0); x < std::min(kW, hides.x1); ++x)
                covered[size_t(y) * kW + size_t(x)] = 1;
    }
    // By now covered holds the opaque parts of all layers, which is what the background must be
    // spared.
    const std::vector<Box>& open = plan.Open();
    const std::vector<int> count = Count(open.data(), open.data() + open.size());
    int wrong = 0;
    bool anyOpen = false;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t p = size_t(y) * kW + size_t(x);
            const int expected = isDirty(x, y) && !covered[p] ? 1 : 0;
            anyOpen = anyOpen || expected;
            if (count[p] != expected && wrong++ < 3)
                ADD_FAILURE() << "background pixel " << x << "," << y << " handed out " << count[p] << " times";
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(plan.Covered(), !anyOpen);
    for (Rectangle* r : dirty)
        delete r;
}

}  // namespace

TEST(PaintPlan, PiecesAndBackgroundFollowWhatOpaqueLayersInFrontHide)
{
    const Box none;
    struct Case {
        const char* what;
        std::vector<Rectangle> dirty;
        std::vector<Layer> layers;
    };
    // Rectangles are given as x, y, width, height, but boxes as two corners: the rectangle {50, 5,
    // 30, 30} spans columns 50 to 79 and so lies inside the box {0, 0, 100, 40}.
    const Case cases[] = {
        {"no layer: the background gets the rectangles", {{10, 10, 50, 40}, {100, 100, 20, 20}}, {}},
        {"an opaque layer hides the one behind it",
         {{0, 0, 100, 100}},
         {{{10, 10, 60, 60}, {10, 10, 60, 60}}, {{0, 0, 100, 100}, {0, 0, 100, 100}}}},
        {"a see-through layer hides nothing",
         {{0, 0, 100, 100}},
         {{{10, 10, 60, 60}, none}, {{20, 20, 90, 90}, {20, 20, 90, 90}}}},
        {"opaque beyond its bounds hides only inside them",
         {{0, 0, 200, 100}},
         {{{0, 0, 50, 50}, {0, 0, 200, 100}}, {{0, 0, 200, 100}, none}}},
        {"covering everything leaves nothing behind",
         {{5, 5, 30, 30}, {50, 5, 30, 30}},
         {{{0, 0, 100, 40}, {0, 0, 100, 40}}, {{0, 0, 100, 40}, none}}},
        {"a rectangle larger than a cell is cut, the pieces still cover it once",
         {{0, 0, 300, 230}},
         {{{100, 200, 290, 240}, {250, 210, 280, 220}}, {{0, 0, 320, 240}, {260, 0, 320, 100}}}},
        {"layers partly off the area and empty bounds",
         {{0, 0, 120, 80}},
         {{{-50, -50, 30, 30}, {-50, -50, 30, 30}}, {{40, 40, 40, 40}, none}, {{0, 0, 320, 240}, none}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectPlanMatchesPixels(c.dirty, c.layers);
    }
    // More than 64 small rectangles: the layers' cell search goes past its
    // first batch.
    std::vector<Rectangle> many;
    // Six rows of 25, spaced 12 apart and 5 x 6 in size, so none overlap. The last one, i = 149,
    // starts at (288, 60) and still fits the area.
    for (int i = 0; i < 150; ++i)
        many.emplace_back(short(i % 25 * 12), short(i / 25 * 12), 5, 6);
    SCOPED_TRACE("150 rectangles");
    ExpectPlanMatchesPixels(many, {{{0, 0, 200, 40}, {0, 0, 200, 40}},
                                   {{100, 0, 320, 240}, {150, 30, 300, 70}},
                                   {{0, 0, 320, 240}, none}});
}

TEST(PaintPlan, RandomScenesMatchThePixelCount)
{
    // A fixed seed, with plain remainders instead of library distributions, gives the same scenes
    // on every run, so a failing scene number can be reproduced.
    std::mt19937 random(7);
    auto box = [&](int maxSize) {
        // The corner falls between -30 and 349 across and -30 and 269 down, so some layers are cut
        // by the area's edge or miss it altogether.
        const int x = int(random() % (kW + 60)) - 30;
        const int y = int(random() % (kH + 60)) - 30;
        return Box{x, y, x + 1 + int(random() % unsigned(maxSize)), y + 1 + int(random() % unsigned(maxSize))};
    };
    for (int scene = 0; scene < 8; ++scene) {
        SCOPED_TRACE(testing::Message() << "scene " << scene);
        // Dirty rectangles that do not overlap: one per band of the area.
        std::vector<Rectangle> dirty;
        for (int band = 0; band < 4; ++band) {
            const int x = int(random() % 40);
            const int w = 1 + int(random() % 279);
            // Bands start 60 apart and are at most 59 high, so a free row always separates them.
            // The right edge is at most 39 + 279 = 318, inside the area.
            dirty.emplace_back(short(x), short(band * 60), short(w), short(1 + random() % 59));
        }
        std::vector<Layer> layers;
        for (int i = 0; i < 20; ++i) {
            const Box bounds = box(100);
            Box opaque;
            switch (random() % 3) {
            case 0: opaque = bounds; break;
            // Reaches 20 past the right bound, so clipping matters, and is inset elsewhere. With
            // bounds 5 high, 10 to 15, the opaque rows run from 13 to 13 and hide nothing.
            case 1: opaque = {bounds.x0 + 3, bounds.y0 + 3, bounds.x1 + 20, bounds.y1 - 2}; break;
            default: break;   // see-through
            }
            layers.push_back({bounds, opaque});
        }
        ExpectPlanMatchesPixels(dirty, layers);
    }
}

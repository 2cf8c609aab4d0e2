#include <gtest/gtest.h>

#include "core/Dimension.h"
#include "core/Rectangle.h"

namespace {

struct PairCase {
    Rectangle a;
    Rectangle b;
    Rectangle unionBox;
    Rectangle common;
    bool quick;
    bool exact;
};

}  // namespace

TEST(Rectangle, UnionIntersectionAndOverlapTestsAsATable)
{
    const PairCase cases[] = {
        // Touching along an edge: quick says yes, the exact test says no.
        {{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 20, 10}, {0, 0, 0, 0}, true, false},
        // Overlapping.
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}, {5, 5, 5, 5}, true, true},
        // An empty rectangle at the origin still reaches back to it.
        {{0, 0, 0, 0}, {10, 10, 5, 5}, {0, 0, 15, 15}, {0, 0, 0, 0}, false, false},
        // One inside the other (the narrow one is tested against the wide one).
        {{0, 0, 100, 100}, {40, 40, 5, 5}, {0, 0, 100, 100}, {40, 40, 5, 5}, true, true},
        // Far apart.
        {{0, 0, 10, 10}, {30, 30, 10, 10}, {0, 0, 40, 40}, {0, 0, 0, 0}, false, false},
        // Negative positions.
        {{-10, -10, 5, 5}, {-7, -7, 5, 5}, {-10, -10, 8, 8}, {-7, -7, 2, 2}, true, true},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << "," << c.a.w << "," << c.a.h << " with "
                                        << c.b.x << "," << c.b.y << "," << c.b.w << "," << c.b.h);
        EXPECT_EQ(c.a + c.b, c.unionBox);
        EXPECT_EQ(c.a - c.b, c.common);
        EXPECT_EQ(c.a.QuickIntersects(c.b), c.quick);
        EXPECT_EQ(c.b.QuickIntersects(c.a), c.quick);
        EXPECT_EQ(c.a.Intersects(c.b), c.exact);
        EXPECT_EQ(Rectangle::Intersects(c.b, c.a), c.exact);
    }
}

TEST(Rectangle, IntersectsMarginsTrimTheNarrowerRectangle)
{
    const Rectangle narrow(8, 0, 4, 10);
    const Rectangle wide(0, 0, 10, 10);
    EXPECT_TRUE(narrow.Intersects(wide));
    // Trimming 3 on the left of the narrow one moves its span to 11..11.
    EXPECT_FALSE(narrow.Intersects(wide, 3, 0, 0));
    // Margins on the wide one: 5 from the left leaves 5..9, 2 from the right 0..7.
    EXPECT_TRUE(Rectangle::Intersects(narrow, wide, 0, 0, 0, 0, 5, 0, 0, 0));
    EXPECT_FALSE(Rectangle::Intersects(narrow, wide, 0, 0, 0, 0, 0, 0, 2, 0));
}

TEST(Rectangle, FrameCounterRules)
{
    Rectangle a(0, 0, 10, 10);
    EXPECT_EQ(a.FrameCount(), 2);
    a.SetFrameCount(5);
    Rectangle b(5, 5, 10, 10);
    b.SetFrameCount(1);
    EXPECT_EQ((a + b).FrameCount(), 5);           // union takes the larger
    EXPECT_EQ((a - b).FrameCount(), 2);           // a new rectangle
    EXPECT_EQ(Rectangle(a).FrameCount(), 2);      // copies start fresh
    b = a;
    EXPECT_EQ(b.FrameCount(), 1);                 // assignment keeps the target's
    b.Union(Rectangle(100, 100, 1, 1));
    EXPECT_EQ(b.FrameCount(), 1);
    b.SetEmpty();
    EXPECT_EQ(b.FrameCount(), 2);
    EXPECT_EQ((Rectangle(0, 0, 0, 0) + Rectangle(0, 0, 0, 0)).FrameCount(), 2);
    EXPECT_EQ(a == Rectangle(0, 0, 10, 10), true);   // equality ignores the counter
}

TEST(Rectangle, ContainsClipAndWrapAsATable)
{
    const Rectangle r(10, 20, 5, 4);
    struct Case {
        Pt p;
        bool contains;
        Pt clipped;
        Pt wrapped;
    };
    const Case cases[] = {
        {{10, 20}, true, {10, 20}, {10, 20}},
        {{15, 20}, false, {14, 20}, {10, 20}},     // x + w is outside; wraps to x
        {{14, 23}, true, {14, 23}, {14, 23}},
        {{9, 19}, false, {10, 20}, {14, 23}},
        {{100, 100}, false, {14, 23}, {10, 20}},
        {{-1000000, 24}, false, {10, 23}, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(r.Contains(c.p), c.contains);
        EXPECT_EQ(r.Clip(c.p), c.clipped);
        EXPECT_EQ(r.Wrap(c.p), c.wrapped);
    }
    EXPECT_EQ(Rectangle(0, 0, 0, 5).Wrap(Pt(3, 3)), Pt(0, 0));
}

TEST(Rectangle, OnScreenNeedsTheScreenSize)
{
    const Rectangle r(10, 10, 5, 5);
    EXPECT_FALSE(r.OnScreen());
    Rectangle::SetScreenWH(800, 600);
    EXPECT_TRUE(r.OnScreen());
    EXPECT_FALSE(Rectangle(800, 0, 5, 5).OnScreen());
    EXPECT_FALSE(Rectangle(-5, 0, 5, 5).OnScreen());
    EXPECT_TRUE(Rectangle(-4, 0, 5, 5).OnScreen());
    EXPECT_FALSE(Rectangle(10, 10, 0, 5).OnScreen());
}

TEST(Rectangle, MovesSizesAndSixteenBitArithmetic)
{
    Rectangle r(1, 2, 3, 4);
    EXPECT_EQ(r + Pt(10, 10), Rectangle(11, 12, 3, 4));
    EXPECT_EQ(r - Pt(1, 2), Rectangle(0, 0, 3, 4));
    EXPECT_EQ(r + Dimension(2, 2), Rectangle(1, 2, 5, 6));
    EXPECT_EQ(r - Dimension(3, 1), Rectangle(1, 2, 0, 3));
    EXPECT_EQ(Rectangle(r).Move(7, 8), Rectangle(7, 8, 3, 4));
    EXPECT_EQ(Rectangle(r).Offset(Pt(7, 8)), Rectangle(8, 10, 3, 4));
    // Only the low 16 bits of a point count.
    EXPECT_EQ(Rectangle(r).Offset(Pt(0x10005, 0)), Rectangle(6, 2, 3, 4));
    Rectangle wrap(32767, 0, 1, 1);
    wrap.Offset(1, 0);
    EXPECT_EQ(wrap.x, -32768);
    const Pt corner = r;
    EXPECT_EQ(corner, Pt(1, 2));
    SDL_Rect* s = r.SdlRect();
    EXPECT_EQ(s->x, 1);
    EXPECT_EQ(s->h, 4);
    EXPECT_EQ(Rectangle(*s), r);
    EXPECT_TRUE(Rectangle(static_cast<const SDL_Rect*>(nullptr)).IsEmpty());
}

/*
 * Checks Pt arithmetic and Dimension shape codes on small worked values; the cases need no set-up
 * and share nothing.
 */
#include <gtest/gtest.h>

#include "core/Dimension.h"
#include "stage/PrecisionPt.h"
#include "core/Pt.h"

TEST(Pt, ArithmeticAndChaining)
{
    Pt p(3, -4);
    EXPECT_EQ(Pt(p).Move(1, 1).Scale(2), Pt(8, -6));
    EXPECT_EQ(p + Pt(1, 2), Pt(4, -2));
    EXPECT_EQ(p - Pt(1, 2), Pt(2, -6));
    EXPECT_EQ(p * 3, Pt(9, -12));
    EXPECT_EQ(Pt(7, -7) / 2, Pt(3, -3));   // toward zero
    EXPECT_EQ(-p, Pt(-3, 4));
    EXPECT_EQ(+p, p);
    Pt q;
    q += Pt(5, 5);
    q -= Pt(1, 2);
    q *= 2;
    q /= 4;
    // (5, 5) less (1, 2) is (4, 3), doubled (8, 6); over 4 that is (2, 1), since 6 / 4 drops its
    // remainder.
    EXPECT_EQ(q, Pt(2, 1));
    EXPECT_TRUE(q != p);
    const PrecisionPt r(p);
    EXPECT_DOUBLE_EQ(r.x, 3.0);
    EXPECT_DOUBLE_EQ(r.y, -4.0);
}

TEST(Dimension, ShapeAndEmptiness)
{
    struct Case {
        Dimension d;
        int shape;
    };
    // Equal sides give 3, wider 1, taller 2, and a zero or negative side gives 0 whatever the
    // other is.
    const Case cases[] = {{{5, 5}, 3}, {{6, 5}, 1}, {{5, 6}, 2}, {{0, 5}, 0}, {{5, -1}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d.w << "x" << c.d.h);
        EXPECT_EQ(c.d.Shape(), c.shape);
        EXPECT_EQ(c.d.IsEmpty(), c.shape == 0);
    }
    EXPECT_EQ(Dimension().Set(2, 3), Dimension(2, 3));
}

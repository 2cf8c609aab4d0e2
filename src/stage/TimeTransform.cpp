/*
 * Builds four 101-entry easing tables from logarithmic pieces, straight lines and literal values,
 * and picks one by curve number. The first request for any table builds all four in one
 * function-local static, so the returned pointers stay valid until program exit and callers don't
 * free them. Easing::Make packs the chosen table with the caller's factor and the limit n.
 */
#include "stage/TimeTransform.h"

#include <cmath>

namespace {

using Table = double[TimeTransformTables::kTableSize];

double Round6(double v)
{
    return std::round(v * 1000000.0) / 1000000.0;
}

// Logarithmic ease-out and ease-in over a percentage q.
double EaseOut(double q)
{
    // q must stay below 100, where the logarithm has no finite value; 0 gives 0 and 98 gives about
    // 0.849.
    return (2.0 - std::log10(100.0 - q)) / 2.0;
}

double EaseIn(double q)
{
    // q must be above 0; 1 gives 0, 100 gives 1, and larger values overshoot, so 158 gives about
    // 1.099.
    return std::log10(q) / 2.0;
}

// Straight line through (i0, v0) and (i1, v1) for the indices between.
void Line(Table& t, int i0, double v0, int i1, double v1)
{
    // Both ends are written, and i1 must differ from i0 or the division fails.
    for (int i = i0; i <= i1; ++i)
        t[i] = Round6(v0 + (v1 - v0) * (i - i0) / double(i1 - i0));
}

struct Tables {
    Table t3;
    Table t4;
    Table t6;
    Table t7;

    Tables()
    {
        BuildT3();
        BuildT4();
        BuildT6();
        BuildT7();
    }

    void BuildT3()
    {
        for (int i = 0; i <= 39; ++i)
            t3[i] = Round6(EaseOut(2.0 * i));
        for (int i = 61; i <= 97; ++i)
            t3[i] = Round6(EaseIn(2.0 * i - 98.0));
        // The middle is linear in steps of a fixed size from index 39 on.
        const double step = (t3[61] - t3[39]) / 22.0;
        // Needs entries 39 and 61 already filled: 22 equal steps join them, the last one landing
        // on 61.
        for (int i = 40; i <= 60; ++i)
            t3[i] = Round6(t3[39] + step * (i - 39));
        t3[98] = 0.993613;
        t3[99] = 0.997613;
        t3[100] = 1.0;
    }

    void BuildT4()
    {
        static const double tail[] = {1.1,  1.033333, 0.966667, 0.9,  0.96, 1.01, 1.06, 1.02, 0.98,
                                      0.94, 0.97,     1.0,      1.03, 1.01, 0.99, 0.97, 0.985, 1.0};
        for (int i = 0; i <= 82; ++i)
            t4[i] = Round6(EaseOut(1.2 * i));
        // The 18 tail values fill 83 to 100 exactly, swinging around 1 before settling on it.
        for (int i = 83; i <= 100; ++i)
            t4[i] = tail[i - 83];
    }

    void BuildT6()
    {
        // Stops at 49 because index 50 would make q 100.
        for (int i = 0; i <= 49; ++i)
            t6[i] = Round6(EaseOut(2.0 * i));
        static const int at[] = {50, 54, 62, 66, 70, 78, 82, 86, 93, 96, 98, 100};
        static const double value[] = {1.0, 1.1, 0.9, 1.0, 1.08, 0.92, 1.0, 1.06, 0.955, 1.0, 1.02, 1.0};
        // Neighbouring segments share a knot, which is written twice with the same value.
        for (int k = 0; k + 1 < int(sizeof(at) / sizeof(at[0])); ++k)
            Line(t6, at[k], value[k], at[k + 1], value[k + 1]);
    }

    void BuildT7()
    {
        // Set by hand, as EaseIn(0) is not finite.
        t7[0] = 0.0;
        t7[1] = 0.1;
        for (int i = 2; i <= 8; ++i)
            t7[i] = Round6(EaseIn(1.25 * i));
        for (int i = 9; i <= 82; ++i)
            t7[i] = Round6(EaseIn(2.0 * i - 6.0));
        // Past the peak at index 82 q falls, from 154 to 114 here and then from 112 to 100,
        // bringing the curve back to exactly 1.
        for (int i = 83; i <= 93; ++i)
            t7[i] = Round6(EaseIn(154.0 - 4.0 * (i - 83)));
        for (int i = 94; i <= 100; ++i)
            t7[i] = Round6(EaseIn(112.0 - 2.0 * (i - 94)));
    }
};

const Tables& TheTables()
{
    static const Tables tables;
    return tables;
}

}  // namespace

const double* TimeTransformTables::T3()
{
    return TheTables().t3;
}

const double* TimeTransformTables::T4()
{
    return TheTables().t4;
}

const double* TimeTransformTables::T6()
{
    return TheTables().t6;
}

const double* TimeTransformTables::T7()
{
    return TheTables().t7;
}

const double* TimeTransformTables::ForType(TimeTransform type, int& n)
{
    switch (type) {
    // Leaves n as the caller set it, as does the default case.
    case 3:
        return T3();
    case 4:
        n = 90;
        return T4();
    case 5:
        n = 83;
        return T4();
    case 6:
        n = 50;
        return T6();
    case 7:
        n = 90;
        return T7();
    default:
        return nullptr;
    }
}

Easing Easing::Make(TimeTransform type, double factor, int n)
{
    Easing e;
    e.type = type;
    e.factor = factor;
    e.n = n;
    // Must follow the assignment of e.n, which ForType may overwrite.
    e.table = TimeTransformTables::ForType(type, e.n);
    return e;
}

// Easing curves for timed moves, scales and rotations. Configurations carry
// the curve as a number (0 linear, 1 and 2 logarithmic, 3 to 7 tables, 8 a
// doubled logarithmic start, 1000 a caller's table); the four built-in tables
// hold 101 values, one per percent, built once and never changed.
#pragma once

using TimeTransform = int;

class TimeTransformTables {
public:
    static constexpr int kTableSize = 101;

    static const double* T3();
    static const double* T4();
    static const double* T6();
    static const double* T7();

    // The built-in table of a type, or null; types 4 to 7 also fix the limit
    // n at which the curve's last part starts to be scaled.
    static const double* ForType(TimeTransform type, int& n);
};

// The easing of one timed effect: curve, optional table (not owned), the
// factor that scales the curve's tail around 1, and where that tail begins.
struct Easing {
    // The easing of a type with its built-in table; types 4 to 7 replace n.
    static Easing Make(TimeTransform type, double factor, int n);

    TimeTransform type = 0;
    const double* table = nullptr;
    double factor = 1.0;
    int n = 100;
};

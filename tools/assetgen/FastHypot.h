#pragma once

#include <cmath>

// The length of (dx, dy) as a plain square root. The pictures measure millions
// of pixel distances whose parts are small and finite; the C library's hypot,
// careful about overflow and exact rounding, costs several times as much there
// for nothing.
inline double Hypot(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

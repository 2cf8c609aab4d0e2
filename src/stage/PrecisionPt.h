// A point with real coordinates, for movement that accumulates fractions of
// a pixel. A plain value with public coordinates.
#pragma once

#include "core/Pt.h"

class PrecisionPt {
public:
    PrecisionPt() = default;
    PrecisionPt(double px, double py) : x(px), y(py) {}
    PrecisionPt(const PrecisionPt& other) = default;
    explicit PrecisionPt(const Pt& p) : x(p.x), y(p.y) {}
    virtual ~PrecisionPt() = default;
    PrecisionPt& operator=(const PrecisionPt& other) = default;

    PrecisionPt& Set(double px, double py)
    {
        x = px;
        y = py;
        return *this;
    }

    double x = 0.0;
    double y = 0.0;
};

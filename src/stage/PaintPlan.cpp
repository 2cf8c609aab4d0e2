// The frame's covering plan: open boxes per dirty rectangle, cut by each
// opaque layer from the front to the back.
#include "stage/PaintPlan.h"

#include <algorithm>
#include <cstdint>


namespace {

constexpr int kNowhere = 1 << 30;

PaintPlan::Box Intersection(const PaintPlan::Box& a, const PaintPlan::Box& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Four comparisons joined without branches: a layer is tested against every
// cell and most answers are no, in an order no predictor can learn.
bool Overlap(const PaintPlan::Box& a, const PaintPlan::Box& b)
{
    return (a.x0 < b.x1) & (b.x0 < a.x1) & (a.y0 < b.y1) & (b.y0 < a.y1);
}

}  // namespace

void PaintPlan::Reset(const std::vector<Rectangle*>& dirty)
{
    _cellCount = 0;
    _openCells = 0;
    _pieces.clear();
    _layerEnds.clear();
    for (const Rectangle* r : dirty) {
        if (!r)
            continue;
        const Box box = Box::Of(*r);
        for (int y = box.y0; y < box.y1; y += kCell) {
            for (int x = box.x0; x < box.x1; x += kCell) {
                if (_cellCount == _cellAreas.size()) {
                    _cellAreas.emplace_back();
                    _cellOpen.emplace_back();
                }
                const Box area{x, y, std::min(x + kCell, box.x1), std::min(y + kCell, box.y1)};
                _cellAreas[_cellCount] = area;
                _cellOpen[_cellCount].assign(1, area);
                ++_cellCount;
                ++_openCells;
            }
        }
    }
}

size_t PaintPlan::AddLayer(const Box& bounds, const Box& opaque)
{
    // A layer only hides what it paints itself: its opaque box counts inside
    // its bounds and nowhere else.
    const Box hidden = Intersection(opaque, bounds);
    if (!bounds.Empty()) {
        // The cells the layer touches are found 64 at a time without a
        // branch per cell, then visited one by one.
        for (size_t base = 0; base < _cellCount; base += 64) {
            const size_t count = std::min<size_t>(64, _cellCount - base);
            std::uint64_t touched = 0;
            for (size_t j = 0; j < count; ++j)
                touched |= std::uint64_t(Overlap(_cellAreas[base + j], bounds)) << j;
            while (touched != 0) {
                const size_t i = base + size_t(__builtin_ctzll(touched));
                touched &= touched - 1;
                for (const Box& open : _cellOpen[i]) {
                    const Box piece = Intersection(open, bounds);
                    if (!piece.Empty())
                        _pieces.push_back(piece);
                }
                if (!hidden.Empty() && Overlap(_cellAreas[i], hidden))
                    Hide(i, hidden);
            }
        }
    }
    _layerEnds.push_back(_pieces.size());
    return _layerEnds.size() - 1;
}

const std::vector<PaintPlan::Box>& PaintPlan::Open()
{
    _openList.clear();
    for (size_t i = 0; i < _cellCount; ++i)
        _openList.insert(_openList.end(), _cellOpen[i].begin(), _cellOpen[i].end());
    return _openList;
}

void PaintPlan::Hide(size_t cell, const Box& o)
{
    // In place: a box o overlaps is replaced by the last one and its
    // remains go to the end, where the scan meets them again and, as they
    // lie outside o, passes them by.
    std::vector<Box>& open = _cellOpen[cell];
    for (size_t i = 0; i < open.size();) {
        const Box b = open[i];
        if (!Overlap(b, o)) {
            ++i;
            continue;
        }
        open[i] = open.back();
        open.pop_back();
        // What is left of b around o: the full-width bands above and below
        // it, then the parts beside it in its own rows.
        const int top = std::max(b.y0, o.y0);
        const int bottom = std::min(b.y1, o.y1);
        if (b.y0 < o.y0)
            open.push_back({b.x0, b.y0, b.x1, o.y0});
        if (o.y1 < b.y1)
            open.push_back({b.x0, o.y1, b.x1, b.y1});
        if (b.x0 < o.x0)
            open.push_back({b.x0, top, o.x0, bottom});
        if (o.x1 < b.x1)
            open.push_back({o.x1, top, b.x1, bottom});
    }
    if (open.empty()) {
        // A box no other box overlaps: the scan passes the cell by.
        _cellAreas[cell] = {kNowhere, kNowhere, -kNowhere, -kNowhere};
        --_openCells;
    }
}

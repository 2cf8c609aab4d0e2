// Works out, for one frame, which parts of the dirty rectangles each layer of
// the picture still shows. Layers are offered from the front to the back; a
// layer that paints every pixel of a box opaquely hides that box from every
// layer behind it, so only the parts nothing in front covers are painted and
// each covered pixel is written once instead of once per layer. The plan
// holds plain boxes only; it owns nothing and is reused from frame to frame.
#pragma once

#include <cstddef>
#include <vector>

#include "core/Rectangle.h"

class PaintPlan {
public:
    // Half-open box: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
    struct Box {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
        static Box Of(const Rectangle& r) { return {r.x, r.y, int(r.x) + int(r.w), int(r.y) + int(r.h)}; }
        Rectangle ToRectangle() const { return Rectangle(short(x0), short(y0), short(x1 - x0), short(y1 - y0)); }
    };

    // Starts a frame over the given dirty rectangles (which must not overlap,
    // as merged dirty rectangles never do).
    void Reset(const std::vector<Rectangle*>& dirty);
    // Offers the next layer, behind every layer offered before: bounds is
    // where it may paint, opaque (empty when none) where it paints every pixel
    // without letting anything behind show. Answers the index of the layer,
    // whose pieces are the open parts of the dirty rectangles inside bounds.
    size_t AddLayer(const Box& bounds, const Box& opaque);
    // The pieces of layer i: [PiecesBegin(i), PiecesEnd(i)).
    const Box* PiecesBegin(size_t layer) const
    {
        return _pieces.data() + (layer == 0 ? 0 : _layerEnds[layer - 1]);
    }
    const Box* PiecesEnd(size_t layer) const { return _pieces.data() + _layerEnds[layer]; }
    // What no opaque layer covers: the background's share of the frame.
    const std::vector<Box>& Open();
    // True when opaque layers cover every dirty pixel: layers behind would
    // get no piece.
    bool Covered() const { return _openCells == 0; }

private:
    // Dirty rectangles are cut into cells of at most this size, so that a
    // layer only visits the open boxes near it however large the rectangle.
    static constexpr int kCell = 256;

    void Hide(size_t cell, const Box& opaque);

    // Cell i stands for _cellAreas[i] of a dirty rectangle; _cellOpen[i] is
    // what of it nothing opaque covers yet (the area is moved out of reach
    // once it is all covered, so that the scan passes it by). Both lists are
    // kept from frame to frame for their buffers.
    std::vector<Box> _cellAreas;
    std::vector<std::vector<Box>> _cellOpen;
    size_t _cellCount = 0;         // cells of this frame: the first ones of the lists
    size_t _openCells = 0;         // cells with something still open
    std::vector<Box> _pieces;      // every layer's pieces, layer after layer
    std::vector<size_t> _layerEnds;  // end of each layer's pieces in _pieces
    std::vector<Box> _openList;    // Open's answer
};

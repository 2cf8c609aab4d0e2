// Makes opaque one-colour sprite sheets for tests and deletes them when it
// goes; whatever shows them must be gone first.
#pragma once

#include <vector>

#include "stage/Canvas.h"
#include "core/Color.h"
#include "stage/ImageResource.h"

namespace stagetest {

class SheetMaker {
public:
    SheetMaker() = default;
    ~SheetMaker() { Clear(); }
    SheetMaker(const SheetMaker&) = delete;
    SheetMaker& operator=(const SheetMaker&) = delete;

    // frames columns of w x h pixels, in 32-bit colour with alpha.
    ImageResource* Sheet(int frames, int w, int h, const Color& c)
    {
        auto* s = new ImageResource(frames, 1, w, h, Canvas::FileFormat(), false);
        s->Clear(c);
        _sheets.push_back(s);
        return s;
    }
    void Clear()
    {
        for (ImageResource* s : _sheets)
            delete s;
        _sheets.clear();
    }

private:
    std::vector<ImageResource*> _sheets;
};

}  // namespace stagetest

// PngRows reads an 8-bit RGBA picture file a row at a time, each row as
// 32-bit ARGB words (the engine's per-pixel layout, the same words a whole
// decode and conversion give), so that a big picture can be taken apart
// without ever being held whole. Only what the asset generator writes is
// read this way (8-bit RGBA, not interlaced); any other file is refused at
// once and is left to the whole-picture loaders.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

class PngRows {
public:
    // Reads the header; the bytes must outlive the reader.
    explicit PngRows(const std::vector<uint8_t>& bytes);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // False for bytes that are not such a picture, or whose header is damaged.
    bool IsOpen() const;
    int GetW() const;
    int GetH() const;
    // The next row, from the top, into out (GetW() words); false once the
    // rows are spent or when the stream is damaged (the reader is then closed).
    bool ReadRow(Uint32* out);

    // libpng's reading state, and where it is in the bytes.
    struct State;

private:
    std::unique_ptr<State> _state;
};

#include "stage/PngRows.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

// libpng reports errors by a long jump back to the function that called
// it: each function below that calls into libpng sets its own jump point
// first and holds nothing that needs destroying across the calls.
struct PngRows::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::vector<uint8_t>* bytes = nullptr;
    size_t at = 0;     // the next byte libpng reads
    int w = 0;
    int h = 0;
    int y = 0;         // the next row
    bool open = false;
};

namespace {

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* state = static_cast<PngRows::State*>(png_get_io_ptr(png));
    const std::vector<uint8_t>& bytes = *state->bytes;
    if (bytes.size() - state->at < count)
        png_error(png, "the file ends early");
    std::memcpy(out, bytes.data() + state->at, count);
    state->at += count;
}

// A damaged stream ends the reading, with no text on the terminal: the
// caller tells of a picture that could not be read.
void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

}  // namespace

PngRows::PngRows(const std::vector<uint8_t>& bytes) : _state(std::make_unique<State>())
{
    State& s = *_state;
    s.bytes = &bytes;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    if (!s.info)
        return;
    if (setjmp(png_jmpbuf(s.png)))
        return;
    png_set_read_fn(s.png, &s, ReadBytes);
    png_read_info(s.png, s.info);
    if (png_get_bit_depth(s.png, s.info) != 8 || png_get_color_type(s.png, s.info) != PNG_COLOR_TYPE_RGBA ||
        png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE)
        return;
    // The file's R, G, B, A bytes become one ARGB word in memory order.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    png_set_swap_alpha(s.png);
#else
    png_set_bgr(s.png);
#endif
    png_read_update_info(s.png, s.info);
    const png_uint_32 w = png_get_image_width(s.png, s.info);
    const png_uint_32 h = png_get_image_height(s.png, s.info);
    if (w == 0 || h == 0 || w > 65535 || h > 65535 || png_get_rowbytes(s.png, s.info) != size_t(w) * 4)
        return;
    s.w = int(w);
    s.h = int(h);
    s.open = true;
}

PngRows::~PngRows()
{
    if (_state->png)
        png_destroy_read_struct(&_state->png, _state->info ? &_state->info : nullptr, nullptr);
}

bool PngRows::IsOpen() const
{
    return _state->open;
}

int PngRows::GetW() const
{
    return _state->w;
}

int PngRows::GetH() const
{
    return _state->h;
}

bool PngRows::ReadRow(Uint32* out)
{
    State& s = *_state;
    if (!s.open || s.y >= s.h)
        return false;
    if (setjmp(png_jmpbuf(s.png))) {
        s.open = false;
        return false;
    }
    png_read_row(s.png, reinterpret_cast<png_bytep>(out), nullptr);
    ++s.y;
    return true;
}

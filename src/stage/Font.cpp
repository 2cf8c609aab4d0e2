/*
 * Opens one TrueType face at a time through SDL_ttf and answers questions about it. Init drops the
 * previous face before it tries the next, and the style and metric calls work on whatever handle
 * that left. With no face open they do nothing or give 0, so a failed open needs no special care
 * from code that measures text.
 */
#include "stage/Font.h"

#include "core/File.h"

Font::Font()
{
    SetName(u"Font 0");
}

Font::Font(const wstring16& file, int size)
{
    SetName(u"Font 1");
    Init(file, size, 0);
}

Font::Font(const wstring16& file, int size, int style)
{
    SetName(u"Font 2");
    Init(file, size, style);
}

Font::~Font()
{
    Close();
}

bool Font::Init(const wstring16& file, int size, int style)
{
    // Close also nulls the handle, so the test below sees the result of this open and not an older
    // face.
    Close();
    // Kept even when the open fails, so GetFile and GetSize tell what was asked for.
    _file = file;
    _size = size;
    _openedStyle = style;
    if (TTF_WasInit() && size > 0) _font = TTF_OpenFont(W2C(file.c_str()), size);
    if (!_font) {
        DebugVar2(-1, u"Cannot create %ls font of size: %d", file.c_str(), size);
        // Told whatever the log says: its texts are drawn without it.
        if (TTF_WasInit()) {
            const wstring16 found = File::ReadPath(file);
            TellUser(file + (size <= 0                ? u" is asked for at no size; its texts are left out."
                             : File::Present(found) ? u" could not be read as a font; its texts are left out."
                                                    : u" could not be found; its texts are left out."));
        }
        return false;
    }
    TTF_SetFontStyle(_font, style);
    return true;
}

void Font::Close()
{
    if (_font) TTF_CloseFont(_font);
    _font = nullptr;
}

void Font::SetStyle(int style)
{
    if (!_font) return;
    // A style of 3 is bold and italic together; 8 or -1 sets normal.
    TTF_SetFontStyle(_font, (style >= 0 && style <= 7) ? style : TTF_STYLE_NORMAL);
}

int Font::GetStyle() const
{
    return _font ? TTF_GetFontStyle(_font) : 0;
}

int Font::Ascent() const
{
    return _font ? TTF_FontAscent(_font) : 0;
}

int Font::Descent() const
{
    return _font ? TTF_FontDescent(_font) : 0;
}

int Font::GetH() const
{
    return _font ? TTF_FontHeight(_font) : 0;
}

int Font::LineSkip() const
{
    return _font ? TTF_FontLineSkip(_font) : 0;
}

bool Font::Monospaced() const
{
    return _font && TTF_FontFaceIsFixedWidth(_font) != 0;
}

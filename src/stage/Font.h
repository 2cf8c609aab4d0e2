// A TrueType font opened through SDL_ttf at one point size and style. The
// Font owns its SDL_ttf handle and closes it; SDL_ttf itself must have been
// started (TTF_Init) by the framework before a font is opened.
#pragma once

#include <SDL/SDL_ttf.h>

#include "core/Debug.h"

class Font : public Debug {
public:
    Font();
    Font(const wstring16& file, int size);
    Font(const wstring16& file, int size, int style);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Closes any open font and opens file at size; false (and an error line
    // naming the file and size) when it cannot be opened.
    bool Init(const wstring16& file, int size, int style);
    void Close();
    // SDL_ttf style bits: 1 bold, 2 italic, 4 underline; anything outside
    // 0 to 7 means normal.
    void SetStyle(int style);
    int GetStyle() const;
    // Metrics of the open font; 0 without one.
    int Ascent() const;
    int Descent() const;
    int GetH() const;
    int LineSkip() const;
    bool Monospaced() const;
    TTF_Font* GetRawFont() const { return _font; }
    // What the font was opened from, so the same face can be opened at
    // another size; empty and 0 before Init.
    const wstring16& GetFile() const { return _file; }
    int GetSize() const { return _size; }
    int GetOpenedStyle() const { return _openedStyle; }

private:
    TTF_Font* _font = nullptr;   // owned; null when no font is open
    wstring16 _file;
    int _size = 0;
    int _openedStyle = 0;
};

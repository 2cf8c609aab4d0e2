// ControlBackground carries the face of a dialog laid out from
// configuration: the sprite sheet of its tiles (corners, edges, interior),
// the strips above and below the framed box, its key colour, and the
// dialog's drop shadow and fade times. It adds no item: AddTo gives the
// dialog its shadow and fades, and the dialog reads the rest when it lays
// out and paints its face. It owns its image.
#pragma once

#include "core/Color.h"
#include "core/Pt.h"
#include "dialogs/Control.h"

class ControlBackground : public Control {
public:
    ControlBackground();
    ~ControlBackground() override;

    // The common keys, then tilecols, tilerows, img, fillcolor, shadow,
    // shadowcol, the fade times, headerheight and footerheight; true when
    // the image loaded.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    // The dialog's drop shadow (alpha 64) and fade times; no item.
    void AddTo(CastMemberDialog* dialog) override;
    // One tile of the sheet; 0 without an image.
    int GetW() override;
    int GetH() override;

    Image* GetImage() const { return _image; }
    int GetHeaderHeight() const { return _headerHeight; }
    int GetFooterHeight() const { return _footerHeight; }
    int GetFadeInTime() const { return _fadeInTime; }
    int GetFadeOutTime() const { return _fadeOutTime; }
    Pt GetShadowOffset() const { return _shadowOffset; }
    const Color& GetShadowColor() const { return _shadowColor; }
    int GetTileRows() const { return _tileRows; }
    int GetTileCols() const { return _tileCols; }
    // The colour of the sheet's top-left pixel when the sheet is colour
    // keyed, else fillcolor; the face's see-through colour.
    const Color& GetKeyColor() const { return _keyColor; }
    // Whether the sheet's surface uses a colour key.
    bool ImageUsesColorKey() const;

private:
    Image* _image = nullptr;        // owned; shows one tile at a time
    int _headerHeight = 1;          // the strip above the framed box
    int _footerHeight = 0;          // the strip below it
    int _fadeTime = 1;
    int _fadeInTime = 1;
    int _fadeOutTime = 1;
    Pt _shadowOffset = Pt(7, 7);
    Color _shadowColor = Color(0, 0, 0, 255);
    int _tileRows = 1;
    int _tileCols = 1;
    Color _keyColor = Color(2, 5, 9, 255);
};

// ControlLabel is a line of text on a dialog laid out from configuration,
// justified within its width, in a font, colour and shadow that default to
// the skin's [controllabel] section. It is also the base of the text-based
// controls (text box, input, check box and, through it, the radio buttons),
// which share its keys. The font is the registry's; the dialog owns the
// item.
#pragma once

#include "core/Color.h"
#include "core/Dimension.h"
#include "dialogs/Control.h"

class Font;

class ControlLabel : public Control {
public:
    ControlLabel();
    ~ControlLabel() override = default;

    // The skin's label defaults, the common keys, then str, dim, justify,
    // font, col, shadowdepth, shadowcol and combine; true when the text is
    // not the single space it starts as.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    // The width of the item's text, and the height of the label's text, in
    // the font.
    int GetW() override;
    int GetH() override;

    const wstring16& GetText() const { return _text; }
    Font* GetFont() const { return _font; }
    const Dimension& GetDim() const { return _dim; }
    int GetJustify() const { return _justify; }
    const Color& GetColor() const { return _col; }
    int GetShadowDepth() const { return _shadowDepth; }
    const Color& GetShadowColor() const { return _shadowColor; }

    // The skin configuration whose [controllabel] section gives the label
    // defaults; null (logged once a run) when none is registered.
    static ConfigFile* Theme();
    // The next missing skin is logged again (tests).
    static void ForgetThemeLogged() { _themeMissingLogged = false; }

protected:
    explicit ControlLabel(int kind);
    // The text's size in the font; (0, 0) without a font.
    Dimension Measure(const wstring16& text) const;

    wstring16 _text = u" ";
    Dimension _dim = Dimension(40, 15);   // a label uses the width; boxes and inputs both
    int _justify = 2;                      // 2 centred, 3 right, else left
    Font* _font = nullptr;                 // the registry's
    Color _col = Color(255, 255, 255, 255);
    int _shadowDepth = 2;
    Color _shadowColor = Color(0, 0, 0, 255);

private:
    static bool _themeMissingLogged;
};

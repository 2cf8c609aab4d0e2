/*
 * Settles a label's look in layers and makes its text item. Load starts from the members' values,
 * lays the skin's over them and then the section's own, so the section wins. The loads of the
 * check box, input and radio controls end in this one, after reading their own keys.
 */
#include "dialogs/ControlLabel.h"

#include "core/ConfigFile.h"
#include "core/StringUtils.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"
#include "dialogs/ScreenHost.h"
#include "stage/AnimationServices.h"
#include "stage/Font.h"

bool ControlLabel::_themeMissingLogged = false;

namespace {

const char16* const kThemeSection = u"controllabel";

}  // namespace

ControlLabel::ControlLabel() : ControlLabel(kControlLabel) {}

ControlLabel::ControlLabel(int kind) : Control(kind)
{
    SetName(u"ControlLabel");
}

// With a screen host its theme is the answer, even when null; CFG_SKIN is looked up only without a
// host. The logged flag is shared by all labels, so a missing skin gives one line until
// ForgetThemeLogged clears it.
ConfigFile* ControlLabel::Theme()
{
    ScreenHost* host = ScreenHost::Get();
    ConfigFile* theme = host ? host->GetThemeConfig() : AnimationServices::Get().GetCfg(u"CFG_SKIN");
    if (!theme && !_themeMissingLogged) {
        _themeMissingLogged = true;
        Debug log;
        log.SetName(u"ControlLabel");
        log.DebugVar2(0, u"No skin configuration CFG_SKIN is registered: dialog labels take their own defaults");
    }
    return theme;
}

bool ControlLabel::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!cfg)
        return false;
    // A missing skin has no keys: the label keeps its own defaults.
    if (ConfigFile* theme = Theme()) {
        // The skin's values become the defaults of the section's reads below: with a skin justify
        // of 3 and none in the section, the label ends right-justified.
        _justify = Number(theme, kThemeSection, u"justify", _justify);
        _font = AnimationServices::Get().GetFont(theme->Value(kThemeSection, u"font", u"NoDefault"));
        _col = theme->ValueAsColor(kThemeSection, u"col", _col);
        _shadowDepth = Number(theme, kThemeSection, u"shadowdepth", _shadowDepth);
        _shadowColor = theme->ValueAsColor(kThemeSection, u"shadowcol", _shadowColor);
    }
    Control::Load(cfg, section);
    _text = static_cast<wstring16>(cfg->Value(section, u"str", _text));
    _dim = cfg->ValueAsDimension(section, u"dim", _dim);
    _justify = Number(cfg, section, u"justify", _justify);
    // Replaced only when the section's font is found; otherwise the font settled above stays.
    if (Font* font = AnimationServices::Get().GetFont(cfg->Value(section, u"font", u"NoDefault")))
        _font = font;
    _col = cfg->ValueAsColor(section, u"col", _col);
    _shadowDepth = Number(cfg, section, u"shadowdepth", _shadowDepth);
    _shadowColor = cfg->ValueAsColor(section, u"shadowcol", _shadowColor);
    // Unlike the other keys, this one falls back to false and not to its present value.
    _combine = cfg->ValueAsBool(section, u"combine", false) ? 1 : 0;
    return _text != u" ";
}

void ControlLabel::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    // Made with a placeholder space; the real text goes in last, once the shadow's colour and
    // depth are set.
    DialogItem* item = dialog->AddText(u" ", _position.x, _position.y, _id, _col, _font, _justify, _dim.w);
    SetItem(item);
    if (!item)
        return;
    item->SetColor2(_shadowColor);
    item->SetShadowDepth(_shadowDepth);
    item->SetText(_text);
}

Dimension ControlLabel::Measure(const wstring16& text) const
{
    if (!_font || !_font->GetRawFont() || text.empty())
        return Dimension(0, 0);
    return StringUtils::TextDim(text, _font->GetRawFont());
}

int ControlLabel::GetW()
{
    return Measure(_item ? _item->GetText() : _text).w;
}

int ControlLabel::GetH()
{
    return Measure(_text).h;
}

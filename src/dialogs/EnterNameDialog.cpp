/*
 * Builds a dialog that asks for a name, and in its second form for a location too, and checks the
 * answers before it may close. Both public-facing constructors pass through a common one that
 * stores the data, then call SetupDialog, which reads the layout from the configuration and
 * creates the items. ValidateCloseDialog tests the trimmed name against the existing names and the
 * player list's rules. A failed test goes through Refuse, which writes the reason on the info line
 * and schedules the state in which DoState blanks it again.
 */
#include "dialogs/EnterNameDialog.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "dialogs/DialogItem.h"
#include "dialogs/ImeHandler.h"
#include "stage/Resources.h"

namespace {

// The setting is read as a double and cut towards zero, so 2.9 becomes 2.
int Number(ConfigFile* cfg, const char16* section, const char16* key, double fallback)
{
    return int(double(cfg->Value(section, key, fallback)));
}

// Passes the text NoDefault where Number passes a real fallback; it is used for keys the
// configuration has to supply.
int Required(ConfigFile* cfg, const char16* section, const char16* key)
{
    return int(double(cfg->Value(section, key, u"NoDefault")));
}

wstring16 Text(ConfigFile* cfg, const char16* section, const char16* key, const char16* fallback)
{
    return static_cast<wstring16>(cfg->Value(section, key, fallback));
}

// The C library's tolower in the "C" locale: A-Z only.
wstring16 Lowered(wstring16 text)
{
    for (char16& c : text) {
        if (c >= u'A' && c <= u'Z') {
            c = char16(c - u'A' + u'a');
        }
    }
    return text;
}

// Ends the input method's work on a field, and does nothing for a missing field or one where no
// handler is attached.
void EndComposition(DialogItem* input)
{
    if (input && input->GetImeHandler()) {
        input->GetImeHandler()->EndInput(input);
    }
}

}  // namespace

// Only stores the data. The constructors that delegate here must call SetupDialog afterwards, as
// no item exists until then.
EnterNameDialog::EnterNameDialog(ConfigFile* cfg, Cast* cast, int id, std::vector<wstring16> names, int type,
                                 bool hasLocation, DialogListener* listener)
    : CastMemberDialogResizable(cfg, cast, id, listener),
      _cfg(cfg),
      _names(std::move(names)),
      _hasLocation(hasLocation),
      _type(type)
{
    SetName(u"EnterNameDialog");
}

EnterNameDialog::EnterNameDialog(ConfigFile* cfg, Cast* cast, int id, wstring16 name, std::vector<wstring16> names,
                                 DialogListener* listener)
    : EnterNameDialog(cfg, cast, id, std::move(names), kPlainForm, false, listener)
{
    SetupDialog(cfg, name);
    // SetupDialog has just put the instructions on the info line; they are removed here, so the
    // line starts out empty.
    if (_infoLine) {
        _infoLine->SetText(u"");
    }
}

// The unnamed string serves only to select this overload, the one with the location field; its
// value is ignored.
EnterNameDialog::EnterNameDialog(ConfigFile* cfg, Cast* cast, int id, wstring16 name, std::vector<wstring16> names,
                                 wstring16, DialogListener* listener)
    : EnterNameDialog(cfg, cast, id, std::move(names), kLocationForm, true, listener)
{
    SetupDialog(cfg, name);
    if (_infoLine) {
        _infoLine->SetText(u"");
    }
}

// Creates the items in the order they are needed, after the fonts, colours and limit they use.
// Without a configuration it returns early and the item pointers are not filled in, which is why
// the other methods test them.
void EnterNameDialog::SetupDialog(ConfigFile* cfg, wstring16 name)
{
    SetName(u"EnterNameDialog");
    _cfg = cfg;
    if (!cfg) {
        DebugVar2(-1, u"The name entry dialog has no configuration (CFG_ENTERNAME)");
        return;
    }
    _infoFont = Resources::GetFont(cfg->Value(u"info", u"font", u"NoDefault"));
    _infoColor = cfg->ValueAsColor(u"info", u"col", Color(0, 0, 0, 255));
    // The limit is forced into the permitted range before use, so the field and the instructions
    // below name the same number.
    _limit = std::clamp(Required(cfg, u"textinput", u"limit"), kMinLimit, kMaxLimit);
    _resetName = name;
    // The shadow colour's alpha acts as a switch: fully transparent means no shadow, anything else
    // a depth of 1. The default colour is opaque and so gives a shadow.
    _infoShadowDepth = cfg->ValueAsColor(u"info", u"shadowcol", Color(0, 0, 0, 255)).GetA() != 0 ? 1 : 0;

    if (_type == kPlainForm || _type == kLocationForm) {
        const Dimension dim = cfg->ValueAsDimension(u"textinput", u"dim", Dimension(0, 0));
        const Pt pos = cfg->ValueAsPoint(u"textinput", u"pos", Pt(0, 0));
        _nameInput = AddTextInput(_resetName, pos.x, pos.y, dim.w, dim.h, kInputItem,
                                  Resources::GetFont(cfg->Value(u"textinput", u"font", u"NoDefault")),
                                  cfg->ValueAsColor(u"textinput", u"col", Color(0, 0, 0, 255)),
                                  cfg->ValueAsColor(u"textinput", u"backcol", Color(0, 0, 0, 255)), _limit, true, 0);
        if (_nameInput) {
            _nameInput->GetIme(ImeHandler::Get());
        }
    }

    // The negative justify default tells AddBodyText to treat the section's keys as required.
    _bodyText = AddBodyText(u"bodytext", -1, Color(0, 0, 0, 255), -1, wstring16());

    // Puts the number between two configured phrases: with a limit of 12, the enter1 text, then
    // 12, then the enter2 text.
    _instructions = TextFormat::Format(u"%ls %d %ls", Text(cfg, u"text", u"enter1", u"NoDefault").c_str(), _limit,
                                       Text(cfg, u"text", u"enter2", u"NoDefault").c_str());
    const Pt infoPos = cfg->ValueAsPoint(u"info", _type == kLocationForm ? u"poslocation" : u"pos", Pt(0, 0));
    _infoLine = AddText(u"", infoPos.x, infoPos.y, 0, _infoColor, _infoFont, Number(cfg, u"info", u"justify", 1),
                        Required(cfg, u"info", u"width"));
    if (_infoLine) {
        _infoLine->SetShadowDepth(_infoShadowDepth);
        _infoLine->SetText(_instructions);
    }

    if (_type == kLocationForm) {
        _locationBodyText = AddBodyText(u"bodytextlocation", 1, Color(255, 255, 255, 255), 0, wstring16());
        const Dimension dim = cfg->ValueAsDimension(u"textinputlocation", u"dim", Dimension(0, 0));
        const Pt pos = cfg->ValueAsPoint(u"textinputlocation", u"pos", Pt(0, 0));
        // Both inputs carry the id kInputItem, so they have to be told apart by _nameInput and
        // _locationInput, not by id. The length limit here is 14 unless configured, and is not
        // clamped like the name's.
        _locationInput = AddTextInput(u"", pos.x, pos.y, dim.w, dim.h, kInputItem,
                                      Resources::GetFont(cfg->Value(u"textinputlocation", u"font", u"NoDefault")),
                                      cfg->ValueAsColor(u"textinputlocation", u"col", Color(255, 255, 255, 255)),
                                      cfg->ValueAsColor(u"textinputlocation", u"backcol", Color(0, 0, 0, 255)),
                                      Number(cfg, u"textinputlocation", u"limit", 14), true, 0);
        if (_locationInput) {
            _locationInput->GetIme(ImeHandler::Get());
        }
    }
}

// A negative justifyDefault switches to required keys, and shadowDefault and strDefault are then
// ignored; colourDefault counts either way. _cfg is used untested, so call this only after
// SetupDialog has checked it. The result may be null.
DialogItem* EnterNameDialog::AddBodyText(const char16* section, int justifyDefault, const Color& colourDefault,
                                         int shadowDefault, const wstring16& strDefault)
{
    // The plain body text's keys are all required; the location's have
    // defaults of their own.
    const bool required = justifyDefault < 0;
    const Dimension dim = _cfg->ValueAsDimension(section, u"dim", Dimension(0, 0));
    const int justify = required ? Required(_cfg, section, u"justify") : Number(_cfg, section, u"justify", justifyDefault);
    Font* font = Resources::GetFont(_cfg->Value(section, u"font", u"NoDefault"));
    const Color colour = _cfg->ValueAsColor(section, u"col", colourDefault);
    const Pt pos = _cfg->ValueAsPoint(section, u"pos", Pt(0, 0));
    const int shadow = required ? Required(_cfg, section, u"shadowdepth") : Number(_cfg, section, u"shadowdepth", shadowDefault);
    const wstring16 text = required ? Text(_cfg, section, u"str", u"NoDefault")
                                    : static_cast<wstring16>(_cfg->Value(section, u"str", strDefault));
    DialogItem* item = AddText(u"", pos.x, pos.y, 0, colour, font, justify, dim.w);
    if (item) {
        item->SetShadowDepth(shadow);
        item->SetText(text);
    }
    return item;
}

// Spaces at the ends do not count, so a name made only of spaces comes back empty and is refused
// by ValidateCloseDialog.
wstring16 EnterNameDialog::GetTextInputString() const
{
    return _nameInput ? StringUtils::Trim(_nameInput->GetText()) : wstring16();
}

wstring16 EnterNameDialog::GetLocationInputString() const
{
    return _locationInput ? StringUtils::Trim(_locationInput->GetText()) : wstring16();
}

void EnterNameDialog::SetTextInputString(const wstring16& text)
{
    if (_nameInput) {
        _nameInput->SetText(text);
    }
}

// Brings back the name the dialog was opened with, as kept by SetupDialog.
void EnterNameDialog::ResetName()
{
    SetTextInputString(_resetName);
}

void EnterNameDialog::SetUppercaseOnly(bool on)
{
    if (_nameInput) {
        _nameInput->SetUppercaseOnly(on);
    }
}

// Returns true only when every test for the dialog's form passes. The name is tested before the
// location, so if both are wrong the player is told about the name first.
bool EnterNameDialog::ValidateCloseDialog(int)
{
    const wstring16 name = GetTextInputString();
    if (name.empty()) {
        return Refuse(u"namecannotbeempty");
    }
    if (_type == kPlainForm || _type == kLocationForm) {
        // Names are compared without regard to case, so Anna clashes with ANNA. Only A to Z are
        // folded; other letters must match exactly to clash.
        const wstring16 lowered = Lowered(name);
        for (const wstring16& listed : _names) {
            if (Lowered(listed) == lowered) {
                return Refuse(u"alreadyinuse");
            }
        }
        // The name becomes a key of the player list and the stem of the
        // player's files: one the list would refuse is refused here, where
        // the player can still change it.
        if (ConfigFilePlayers::CheckName(name) != ConfigFilePlayers::NameProblem::None) {
            return Refuse(u"namecannotbeused");
        }
        // Ended only once the name has passed, so a refused name leaves the input method running
        // for the correction.
        EndComposition(_nameInput);
    }
    if (_type != kLocationForm) {
        return true;
    }
    if (!_locationInput || _locationInput->GetText().empty()) {
        return Refuse(u"locationcannotbeempty");
    }
    EndComposition(_locationInput);
    return true;
}

// Always returns false, so that a failed test can return its result directly. The state change is
// requested even when there is no info line to write on.
bool EnterNameDialog::Refuse(const char16* textKey)
{
    if (_infoLine && _cfg) {
        _infoLine->SetTextProperties(Text(_cfg, u"text", textKey, u"NoDefault"), _infoFont, _infoColor, 1);
    }
    ChangeState(kClearInfoState, kRefusalShownMs);
    return false;
}

// Handles only the state that Refuse asks for: it blanks the message and moves on to
// kStatePollTimeout. That state, like the others, goes to the base class.
void EnterNameDialog::DoState(int state)
{
    if (state == kClearInfoState) {
        if (_infoLine) {
            _infoLine->SetText(u" ");
        }
        ChangeState(kStatePollTimeout);
        return;
    }
    CastMemberDialogResizable::DoState(state);
}

bool EnterNameDialog::KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    // The setting is read at each key press and is off by default. The click comes before the key
    // is handled, so a key the field does not accept sounds as well.
    if (_cfg && double(_cfg->Value(u"sound", u"playclick", 0.0)) != 0) {
        Sound::Play(u"AU_KEY_CLICK", nullptr, -1, 1);
    }
    return CastMemberDialogResizable::KeyDown(key, mod, character, alphanumeric);
}

/*
 * Reads the menu's settings into typed fields in one pass of the constructor, so that the getters
 * need no lookups. Small helpers turn values into integers and images, and the section readers
 * built on them fill the background, text styles, buttons and animations. Two results leave the
 * object: the number separator goes into a static shared by the whole class, and the rating titles
 * go to the screen host. The destructor deletes the records with their images, while the
 * background can also be dropped and read again in between.
 */
#include "dialogs/ConfigFileMenu.h"

#include "dialogs/ScreenHost.h"
#include "stage/Resources.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "stage/Image.h"

// A comma until a menu configuration is read; each construction then replaces it for every user of
// the class.
wstring16 ConfigFileMenu::_numSeparator = u",";

namespace {

// Passed as the default for keys the configuration has to carry; ReadImage counts on a missing one
// reading as "0".
const char16* const kNoDefault = u"NoDefault";
const char16* const kBackground = u"background";

// Numbers are read as reals and cut toward zero; far out of range counts as
// the nearest int.
int ToInt(double value)
{
    // The bounds are tested before the cast because casting a double outside the range of int is
    // undefined. So 3e9 gives 2147483647, and -2.7 is cut to -2.
    if (value >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

ConfigFileMenu::ConfigFileMenu(const wstring16& path, ConfigFile* parent)
    : ConfigFile(path, parent, false, false, false, false)
{
    SetName(u"ConfigFileMenu");
    SetDescription(u"ConfigFileMenu");
    _useLocation = ValueAsBool(u"location", u"uselocation", false);
    ReadBackground();
    ReadTextStyle(u"welcome", _welcome, false);
    ReadTextStyle(u"alttext1", _altText1, true);
    ReadTextStyle(u"alttext2", _altText2, true);
    _playerButton = ReadMenuButton(u"playerbutton");
    _optionsButton = ReadMenuButton(u"optionsbutton");
    _rulesButton = ReadMenuButton(u"rulesbutton");
    _quitButton = ReadMenuButton(u"quitbutton");
    ReadAnimations();
    int starts = RequiredNumber(kBackground, u"numstartbuttons");
    // A count of 20 is logged and cut to 15, so sections startbutton1 to startbutton15 are read. A
    // count of 0 or below leaves the list empty, since the loop does not run.
    if (starts > kMaxStartButtons) {
        DebugVar2(1, u"%d start buttons asked for; the menu has room for %d", starts, kMaxStartButtons);
        starts = kMaxStartButtons;
    }
    for (int i = 1; i <= starts; ++i) {
        _startButtons.push_back(ReadStartButton(TextFormat::Format(u"startbutton%d", i)));
    }
    _numSeparator = static_cast<wstring16>(Value(u"unicode", u"numseparator", u","));
    ReadRatingTitles();
}

ConfigFileMenu::~ConfigFileMenu()
{
    delete _background;
    _background = nullptr;
    for (ButtonRecord* record : {_playerButton, _optionsButton, _rulesButton, _quitButton}) {
        // The record is checked because its image is reached through it; the image itself may be
        // null, which delete accepts.
        if (record) {
            delete record->image;
        }
        delete record;
    }
    for (ButtonRecord* record : _startButtons) {
        delete record->image;
        delete record;
    }
    _startButtons.clear();
    for (AnimationRecord* record : _animations) {
        delete record;
    }
    _animations.clear();
}

int ConfigFileMenu::Number(const wstring16& section, const wstring16& key, double def) const
{
    return ToInt(static_cast<double>(Value(section, key, def)));
}

int ConfigFileMenu::RequiredNumber(const wstring16& section, const wstring16& key) const
{
    // A missing key gives 0, the same as a key set to 0, so callers cannot tell the two apart.
    return ToInt(static_cast<double>(Value(section, key, kNoDefault)));
}

Image* ConfigFileMenu::ReadImage(const wstring16& section)
{
    // A missing key reads "0": no image of that name exists, so no button.
    const wstring16 name = StringUtils::Trim(Value(section, u"img", kNoDefault));
    // The caller takes ownership of the new image and has to allow for null.
    return Resources::NewImage(name);
}

void ConfigFileMenu::ReleaseBackgroundImage()
{
    const wstring16 name = StringUtils::Trim(Value(kBackground, u"img", kNoDefault));
    if (!_background || !Resources::CanRemakeImageResource(name)) {
        return;
    }
    // The image goes before the purge because it was made from the sheet being purged; the other
    // order would leave it on a resource already given up.
    delete _background;
    // The null pointer is what makes ReadBackgroundImage load the picture again.
    _background = nullptr;
    Resources::PurgeImageResource(name);
}

void ConfigFileMenu::ReadBackgroundImage()
{
    // Does nothing while an image is held, so a call without a release before it leaks nothing.
    if (!_background) {
        _background = ReadImage(kBackground);
    }
}

void ConfigFileMenu::ReadBackground()
{
    // Assigned without a delete, which holds because the constructor is the only caller and the
    // field is still null then.
    _background = ReadImage(kBackground);
    if (!_background) {
        DebugVar2(-1, u"%ls: the menu background [%ls] img names no image; the menu shows none",
                  GetFileName().c_str(), kBackground);
    }
    // The skin decides which key of [background] names the menu music.
    ConfigFile* skin = GetParent();
    // If the skin's [theme] music says "music2", the track is the one named by music2 in
    // [background]. Without a skin, or without that key in it, the plain key "music" is used.
    const wstring16 musicKey = skin ? static_cast<wstring16>(skin->Value(u"theme", u"music", u"music"))
                                    : wstring16(u"music");
    _musicName = StringUtils::Trim(Value(kBackground, musicKey, u""));
    _sliderMusicName = StringUtils::Trim(Value(kBackground, u"slidermusic", u""));
    _musicFadeInTime = Number(kBackground, u"musicfadeintime", 500);
    _musicStartPosition = static_cast<double>(Value(kBackground, u"musicstartposition", 0.0));
    _fadeTime = RequiredNumber(kBackground, u"fadetime");
    _sliderSoundName = StringUtils::Trim(Value(kBackground, u"slidersound", kNoDefault));
    _shadowDefault = ValueAsPoint(kBackground, u"dropshadowdefault", Pt(7, 7));
}

void ConfigFileMenu::ReadTextStyle(const wstring16& section, TextStyle& style, bool freeText)
{
    // The free texts carry their words and have defaults for everything; the
    // welcome style must say its width, justification, font and priority.
    const wstring16 required = freeText ? wstring16() : wstring16(kNoDefault);
    if (freeText) {
        style.text = static_cast<wstring16>(Value(section, u"text", u""));
    }
    style.pos = ValueAsPoint(section, u"pos", Pt(0, 0));
    // A free text with none of these keys ends up 100 wide, with justify 2, priority 10 and no
    // font.
    style.width = freeText ? Number(section, u"width", 100) : RequiredNumber(section, u"width");
    style.spacing = Number(section, u"spacing", 0);
    style.justify = freeText ? Number(section, u"justify", 2) : RequiredNumber(section, u"justify");
    style.color = ValueAsColor(section, u"col", Color(0, 0, 0, 255));
    style.shadowColor = ValueAsColor(section, u"shadowcol", Color(0, 0, 0, 255));
    style.shadow = ValueAsPoint(section, u"shadow", Pt(0, 0));
    style.shadowAlpha = Number(section, u"shadowalpha", 255);
    const wstring16 font = StringUtils::Trim(Value(section, u"font", freeText ? u"" : kNoDefault));
    // An empty name skips the lookup and leaves the style without a font, which users of the style
    // must allow for.
    style.font = font.empty() ? nullptr : Resources::GetFont(font);
    style.priority = freeText ? Number(section, u"pri", 10) : RequiredNumber(section, u"pri");
    style.rotation = static_cast<float>(static_cast<double>(Value(section, u"rotation", 0.0)));
    style.wrap = ValueAsBool(section, u"wrap", false);
    style.useAtAsBreak = ValueAsBool(section, u"useatasbreak", false);
    style.allowInput = ValueAsBool(section, u"allowinput", false);
    style.allowMouseMoves = ValueAsBool(section, u"allowmousemoves", false);
}

ConfigFileMenu::ButtonRecord* ConfigFileMenu::ReadMenuButton(const wstring16& section)
{
    // A record is made even when its image is null, because the button getters dereference the
    // pointer unchecked. Users test the image, not the record.
    auto* record = new ButtonRecord;
    record->image = ReadImage(section);
    record->pos = ValueAsPoint(section, u"pos", Pt(0, 0));
    record->shadow = ValueAsPoint(section, u"shadow", Pt(0, 0));
    record->priority = RequiredNumber(section, u"pri");
    record->alpha = RequiredNumber(section, u"alpha");
    record->perPixelAccuracy = ValueAsBool(section, u"imgperpixelaccuracy", true);
    return record;
}

ConfigFileMenu::ButtonRecord* ConfigFileMenu::ReadStartButton(const wstring16& section)
{
    // Priority and alpha may be left out here, giving 1 and 255. The record is kept without an
    // image too, so positions follow the section numbers: startbutton3 is at index 2.
    auto* record = new ButtonRecord;
    record->pos = ValueAsPoint(section, u"pos", Pt(0, 0));
    record->shadow = ValueAsPoint(section, u"shadow", Pt(0, 0));
    record->priority = Number(section, u"pri", 1);
    record->alpha = Number(section, u"alpha", 255);
    record->image = ReadImage(section);
    record->perPixelAccuracy = ValueAsBool(section, u"imgperpixelaccuracy", true);
    return record;
}

void ConfigFileMenu::ReadAnimations()
{
    // The result is dropped: the call is made for its required lookup, since the ranged read below
    // takes a default of 0 instead.
    if (!ValueExists(u"animations", u"num")) RequiredNumber(u"animations", u"num");
    // Each animation is a member of the menu's cast: a handful at most.
    const int count = ValueInRange(u"animations", u"num", 0, 0, kMaxAnimations);
    for (int i = 1; i <= count; ++i) {
        auto* record = new AnimationRecord;
        // Keys count from 1, so a num of 2 reads anim1config and anim2config.
        record->config = StringUtils::Trim(Value(u"animations", TextFormat::Format(u"anim%dconfig", i), kNoDefault));
        _animations.push_back(record);
    }
}

void ConfigFileMenu::ReadRatingTitles()
{
    ScreenHost* framework = ScreenHost::Get();
    // Titles count from 0 and the first empty or missing one ends the list. With title0, title1
    // and title3 set, title3 is not reached.
    for (int n = 0;; ++n) {
        const wstring16 title = static_cast<wstring16>(Value(u"ratingTitles", TextFormat::Format(u"title%d", n), u""));
        if (title.empty()) {
            break;
        }
        const Pt range = ValueAsPoint(u"ratingTitles", TextFormat::Format(u"titlerange%d", n), Pt(-1, -1));
        // A range that is missing, or has -1 in either part, drops its title only; the count goes
        // on to the next.
        if (range.x == -1 || range.y == -1) {
            continue;
        }
        // Without a screen host the titles are still read but go nowhere, so the host has to exist
        // before this configuration is built.
        if (framework) {
            framework->AddPlayerTitle(title, range);
        }
    }
}

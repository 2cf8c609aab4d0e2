#include "hints/PopupHintsManager.h"

#include <algorithm>
#include <functional>

#include "core/ConfigFile.h"
#include "core/MultiType.h"
#include "core/StringUtils.h"
#include "dialogs/DialogItem.h"
#include "hints/HintBalloonFit.h"
#include "hints/PopupHintPictures.h"
#include "hints/PopupHintsDialog.h"
#include "stage/AnimationServices.h"
#include "stage/Cast.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

const char16* const PopupHintsManager::kShownSection = u"hintswasshown";

namespace {

const char16* const kDefaultSection = u"default";
const char16* const kHintPrefix = u"hint";
const char16* const kBalloonKeys[PopupHint::kBalloons] = {u"backgroundDL", u"backgroundDR", u"backgroundUL",
                                                          u"backgroundUR"};
const char16* const kBalloonOffsetKeys[PopupHint::kBalloons] = {u"backgroundDLOffset", u"backgroundDROffset",
                                                                u"backgroundULOffset", u"backgroundUROffset"};
const char16* const kControlsOffsetKeys[PopupHint::kBalloons] = {u"controlsDLOffset", u"controlsDROffset",
                                                                 u"controlsULOffset", u"controlsUROffset"};
constexpr int kButtonFrames = 4;
constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
constexpr int kScreenMidX = kScreenW / 2;
constexpr int kScreenMidY = kScreenH / 2;
// The rows of a balloon's tail tip that may touch what it names.
constexpr int kTipTouch = 2;
// The text lines' shadow, one pixel deep and nearly black.
const Color kLineShadow(1, 1, 1, 255);
// An empty paragraph ("@@") leaves the line above's height less this.
constexpr int kEmptyParagraphTrim = 6;
// A balloon that refused clicks for longer would seem not to answer.
constexpr int kLongestClickGuardMs = 1500;

int Number(ConfigFile* cfg, const wstring16& section, const wstring16& key, double def)
{
    return int(double(cfg->Value(section, key, def)));
}

wstring16 Text(ConfigFile* cfg, const wstring16& section, const wstring16& key, const wstring16& def)
{
    return static_cast<wstring16>(cfg->Value(section, key, def));
}

// The smallest rectangle holding both, its centre, in the screen's 16-bit values.
struct Union {
    int x, y, w, h, cx, cy;
};

Union Unite(const Rectangle& a, const Rectangle& b)
{
    const short left = std::min(a.x, b.x);
    const short top = std::min(a.y, b.y);
    const short right = short(std::max(a.x + a.w, b.x + b.w));
    const short bottom = short(std::max(a.y + a.h, b.y + b.h));
    Union u{left, top, short(right - left), short(bottom - top), 0, 0};
    u.cx = u.x + u.w / 2;
    u.cy = u.y + u.h / 2;
    return u;
}

}  // namespace

PopupHintsManager::PopupHintsManager(PopupHintsHost* owner, const wstring16& configName, Cast* cast,
                                     DialogListener* listener)
    : Debug(u"PopupHintsManager"),
      _owner(owner),
      _configName(configName),
      _cast(cast),
      _listener(listener),
      _pictures(PopupHintPictures::For(configName))
{
    Load();
}

PopupHintsManager::~PopupHintsManager()
{
    // A balloon still up would report to a listener and a record that go
    // with the manager: it forgets them and leaves its cast.
    const std::vector<PopupHintsDialog*> balloons = _balloons;
    _balloons.clear();
    for (PopupHintsDialog* balloon : balloons) {
        balloon->ForgetManager();
        if (Cast* cast = balloon->GetCast())
            cast->SafeDelete(balloon);
        else
            // Off its cast already, the release still to come deletes it.
            balloon->DeleteOnRemovedFromCast(true);
    }
}

// ---------------------------------------------------------------------------
// the definitions

void PopupHintsManager::Load()
{
    _config = Resources::GetCfg(_configName);
    if (!_config) {
        DebugVar2(-1, u"No hints configuration %ls: no pop-up hint can be shown", _configName.c_str());
        return;
    }
    ReadDefinition(_config, kDefaultSection, _default, true);
    ConfigFile* player = _owner ? _owner->GetPlayerConfig() : nullptr;
    for (const wstring16& section : _config->GetSectionsThatStartWith(kHintPrefix)) {
        if (_hints.count(section))
            continue;
        PopupHint hint = _default;
        hint.shown = false;
        hint.onScreen = false;
        hint.name = section;
        ReadDefinition(_config, section, hint, false);
        if (hint.onceOnly && player)
            hint.playerMark = Number(player, kShownSection, section, 0) != 0;
        _hints.emplace(section, hint);
    }
}

void PopupHintsManager::ReadDefinition(ConfigFile* cfg, const wstring16& section, PopupHint& hint, bool isDefault)
{
    // The default section gives every value; a hint section only the keys it has.
    auto has = [&](const char16* key) { return isDefault || cfg->ValueExists(section, key); };
    if (!isDefault && has(u"balloonIdx"))
        hint.balloonIndex = ClampBalloon(Number(cfg, section, u"balloonIdx", 0));
    for (int i = 0; i < PopupHint::kBalloons; ++i) {
        if (!has(kBalloonKeys[i]))
            continue;
        const wstring16 path = Text(cfg, section, kBalloonKeys[i], u"");
        // The default's first shape is always named, its others only when given.
        if (isDefault && i > 0 && path.empty())
            continue;
        hint.balloons[i] = path;
    }
    if (has(u"donebutton"))
        hint.button = Text(cfg, section, u"donebutton", u"");
    // A hint with balloons of another width names where their tails' tips are.
    for (int i = 0; i < PopupHint::kBalloons; ++i) {
        if (has(kBalloonOffsetKeys[i]))
            hint.balloonOffsets[i] = cfg->ValueAsPoint(section, kBalloonOffsetKeys[i], Pt(0, 0));
        if (has(kControlsOffsetKeys[i]))
            hint.controlsOffsets[i] = cfg->ValueAsPoint(section, kControlsOffsetKeys[i], Pt(0, 0));
    }
    if (has(u"endpos"))
        hint.endPos = cfg->ValueAsPoint(section, u"endpos", Pt(0, 0));
    if (has(u"startpos"))
        hint.startPos = cfg->ValueAsPoint(section, u"startpos", hint.endPos);
    if (has(u"buttonpos"))
        hint.buttonPos = cfg->ValueAsPoint(section, u"buttonpos", Pt(0, 0));
    if (has(u"font"))
        hint.font = Resources::GetFont(Text(cfg, section, u"font", u"NoDefault"));
    if (has(u"text")) {
        hint.text = Text(cfg, section, u"text", u"Text is empty");
        hint.configuredText = hint.text;
    }
    if (has(u"textwidth"))
        hint.textWidth = int(double(cfg->Value(section, u"textwidth", u"NoDefault")));
    if (has(u"textjustify"))
        hint.justification = Number(cfg, section, u"textjustify", 2);
    if (has(u"textcolor"))
        hint.textColor = cfg->ValueAsColor(section, u"textcolor", Color(255, 255, 255, 255));
    if (has(u"textpos"))
        hint.textPos = cfg->ValueAsPoint(section, u"textpos", Pt(0, 0));
    if (has(u"sound"))
        hint.sound = Text(cfg, section, u"sound", u"AU_POPUPHINT");
    if (has(u"priority"))
        hint.priority = Number(cfg, section, u"priority", 10);
    if (has(u"exitonanyclick"))
        hint.exitOnAnyClick = Number(cfg, section, u"exitonanyclick", 0) != 0;
    if (has(u"disposeoutside"))
        hint.disposeOutside = Number(cfg, section, u"disposeoutside", 0) != 0;
    if (has(u"shadowdist"))
        hint.shadowDistance = cfg->ValueAsPoint(section, u"shadowdist", Pt(5, 5));
    if (has(u"shadowcolor"))
        hint.shadowColor = cfg->ValueAsColor(section, u"shadowcolor", Color(0, 0, 0, 255));
    if (has(u"shadowalpha"))
        hint.shadowAlpha = Number(cfg, section, u"shadowalpha", 64);
    if (has(u"allowdragging"))
        hint.allowDragging = Number(cfg, section, u"allowdragging", 0) != 0;
    if (has(u"timeout"))
        hint.timeout = Number(cfg, section, u"timeout", 0);
    if (has(u"targetmargin"))
        hint.targetMargin = std::clamp(Number(cfg, section, u"targetmargin", 0), 0, kScreenMidY);
    if (has(u"screenmargin"))
        hint.screenMargin = std::clamp(Number(cfg, section, u"screenmargin", 0), 0, kScreenMidY);
    if (has(u"clearmargin"))
        hint.clearMargin = std::clamp(Number(cfg, section, u"clearmargin", 0), 0, kScreenMidY);
    if (has(u"shortestlastline"))
        hint.shortestLastLine = std::max(0, Number(cfg, section, u"shortestlastline", 0));
    if (has(u"tailwidth"))
        hint.tailWidth = std::clamp(Number(cfg, section, u"tailwidth", 0), 0, kScreenMidY);
    if (has(u"chromemargin"))
        hint.chromeMargin = std::clamp(Number(cfg, section, u"chromemargin", 0), 0, kScreenMidY);
    if (has(u"placement")) {
        const wstring16 side = Text(cfg, section, u"placement", u"near");
        hint.placement = side == u"above"    ? PopupHint::kSideAbove
                         : side == u"below"  ? PopupHint::kSideBelow
                         : side == u"beside" ? PopupHint::kSideBeside
                                             : PopupHint::kSideNear;
        if (side != u"above" && side != u"below" && side != u"beside" && side != u"near")
            DebugVar2(-1, u"Hint %ls: placement=%ls is not near, above, below or beside; near is used",
                      section.c_str(), side.c_str());
    }
    if (isDefault)
        hint.clickGuardMs = ReadClickGuard(cfg, section);
    if (!isDefault && has(u"showfirsttime"))
        hint.onceOnly = Number(cfg, section, u"showfirsttime", 0) != 0;
    if (isDefault && !hint.font)
        DebugVar2(-1, u"The hints of %ls have no font: their texts cannot be shown", _configName.c_str());
}

int PopupHintsManager::ReadClickGuard(ConfigFile* cfg, const wstring16& section)
{
    const int fallback = PopupHint().clickGuardMs;
    if (!cfg->ValueExists(section, u"clickguard"))
        return fallback;
    // Whole milliseconds only: a word or a fraction read as a number would
    // quietly give 0 and no guard at all.
    const wstring16 text = StringUtils::Trim(Text(cfg, section, u"clickguard", u""));
    const bool digits = !text.empty() && text.size() <= 5 &&
                        std::all_of(text.begin(), text.end(), [](char16 c) { return c >= u'0' && c <= u'9'; });
    const int ms = digits ? int(MultiType::ToNumber(text)) : -1;
    if (ms >= 0 && ms <= kLongestClickGuardMs)
        return ms;
    DebugVar2(-1, u"Hints %ls [%ls] clickguard=%ls is not a whole number of milliseconds from 0 to %d; %d is used",
              _configName.c_str(), section.c_str(), text.c_str(), kLongestClickGuardMs, fallback);
    return fallback;
}

Image* PopupHintsManager::BalloonPicture(const PopupHint& hint, int balloon)
{
    const wstring16& path = hint.balloons[ClampBalloon(balloon)];
    return path.empty() ? nullptr : _pictures->Get(path, 1);
}

Image* PopupHintsManager::ShownBalloonPicture(const PopupHint& hint, int balloon)
{
    // A shape without its own picture takes the first one's, tail and all.
    Image* own = BalloonPicture(hint, balloon);
    return own ? own : BalloonPicture(hint, 0);
}

Image* PopupHintsManager::ButtonPicture(const PopupHint& hint)
{
    return hint.button.empty() ? nullptr : _pictures->Get(hint.button, kButtonFrames);
}

int PopupHintsManager::ClampBalloon(int balloon)
{
    return std::clamp(balloon, 0, PopupHint::kBalloons - 1);
}

PopupHint* PopupHintsManager::FindHint(const wstring16& name)
{
    auto it = _hints.find(name);
    return it == _hints.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------
// showing

bool PopupHintsManager::ShowHint(PopupHint* hint, int startX, int startY, int endX, int endY, int timeout,
                                 bool replay)
{
    if (!hint)
        return false;
    const int shape = ClampBalloon(_currentBalloon);
    Image* balloonImage = ShownBalloonPicture(*hint, shape);
    Image* button = ButtonPicture(*hint);
    if (!balloonImage || !button) {
        DebugVar2(-1, u"Hint %ls has no %ls picture: it is not shown", hint->name.c_str(),
                  balloonImage ? u"done button" : u"balloon");
        return false;
    }
    if (_owner)
        _owner->CloseActiveDialog();
    hint->shown = true;
    hint->onScreen = true;

    auto* balloon = new PopupHintsDialog(hint, _cast, _listener, this);
    _balloons.push_back(balloon);
    _currentDialog = balloon;
    balloon->SetListener(_listener);
    balloon->SetPriority(hint->priority);
    balloon->SetExitOnAnyClick(hint->exitOnAnyClick);
    balloon->InitBackground(balloonImage, true);

    const Pt controls = hint->controlsOffsets[shape];
    WrapText(hint->text, hint->textPos.x + controls.x, hint->textPos.y + controls.y, hint->textColor, hint->font,
             hint->justification, hint->textWidth, hint->shortestLastLine);
    const int change = hint->ButtonBesideText() ? 0 : FitBalloon(balloon, balloonImage, hint->buttonPos.y + controls.y);
    // A balloon whose tail is at its bottom keeps its tail's tip in place.
    if (shape == PopupHint::kDownLeft || shape == PopupHint::kDownRight) {
        startY -= change;
        endY -= change;
    }
    DialogItem* done = balloon->AddButton(button, hint->buttonPos.x + controls.x,
                                          hint->buttonPos.y + controls.y + change, PopupHintsDialog::kDoneButtonId,
                                          CastMemberDialog::kExitOK);
    if (done) {
        balloon->SetEnterKeyItem(done);
        balloon->SetEscKeyItem(done);
        done->SetMouseClickSound(u"AU_DIALOG_CLOSE");
        done->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
    }
    // The tail stands at the top of an up shape's picture and at the
    // bottom of a down shape's (a shape without a picture of its own shows
    // the first one's); the text of an up shape moves down by its height.
    const int drawn = BalloonPicture(*hint, shape) ? shape : PopupHint::kDownLeft;
    const bool tailAtTop = drawn == PopupHint::kUpLeft || drawn == PopupHint::kUpRight;
    balloon->SetTail(tailAtTop, hint->controlsOffsets[tailAtTop ? drawn : drawn + 2].y);
    balloon->SetDropShadow(hint->shadowDistance.x, hint->shadowDistance.y, hint->shadowColor, hint->shadowAlpha);
    balloon->AllowDragging(hint->allowDragging);
    if (hint->disposeOutside)
        balloon->DisposeOnMouseDownOutside();

    balloon->ShowBalloon(startX, startY, endX, endY, timeout);
    // Where the done button's middle will stand once the balloon is up, for
    // tools that close the balloon as a player does.
    const int buttonX = endX + hint->buttonPos.x + controls.x + (done ? done->GetW() / 2 : 0);
    const int buttonY = endY + hint->buttonPos.y + controls.y + change + (done ? done->GetH() / 2 : 0);
    DebugVar2(0, u"Hint %ls button at %d,%d", hint->name.c_str(), buttonX, buttonY);
    // And where the balloon itself comes to rest, for tools that look for
    // it on the screen.
    const Image* shown = balloon->GetBackground();
    DebugVar2(0, u"Hint %ls balloon at %d,%d %dx%d", hint->name.c_str(), endX, endY, shown ? shown->GetW() : 0,
              shown ? shown->GetH() : 0);
    DebugVar2(0, u"Hint %ls shown", hint->name.c_str());
    Debug::DebugFlush();
    AnimationServices::Get().SoundPlay(hint->sound, 0, nullptr, -1, 1);
    _currentHint = hint;
    _currentBalloon = hint->balloonIndex;
    if (!replay && hint->onceOnly)
        WritePlayerMark(*hint);
    return true;
}

int PopupHintsManager::FitBalloon(PopupHintsDialog* balloon, Image* picture, int buttonTop)
{
    int top = 0;
    int bottom = 0;
    if (!HintBalloonFit::TextSpan(balloon, kFirstTextItemId, top, bottom))
        return 0;
    const int change = HintBalloonFit::HeightChange(top, bottom, buttonTop);
    if (change == 0)
        return 0;
    const auto key = std::make_pair(static_cast<const Image*>(picture), change);
    auto found = _fittedBalloons.find(key);
    Image* fitted = found != _fittedBalloons.end() ? found->second : nullptr;
    if (!fitted) {
        ImageResource* sheet = HintBalloonFit::Resize(picture->GetImageResource(), change < 0 ? buttonTop + change
                                                                                             : buttonTop, change);
        if (!sheet)
            return 0;
        _fittedImages.emplace_back(new Image(sheet, 0, 0, true, false));
        _fittedImages.back()->ShareSheetPixels();
        fitted = _fittedImages.back().get();
        _fittedBalloons[key] = fitted;
    }
    balloon->InitBackground(fitted, true);
    return change;
}

bool PopupHintsManager::ShowHintAt(const wstring16& name, int startX, int startY, int endX, int endY, int timeout,
                                   bool replay)
{
    PopupHint* hint = FindHint(name);
    if (!hint)
        return false;
    _currentBalloon = hint->balloonIndex;
    return ShowHint(hint, startX, startY, endX, endY, timeout, replay);
}

bool PopupHintsManager::ShowHintWithBalloon(const wstring16& name, int balloon, Pt point, int timeout, bool replay)
{
    PopupHint* hint = FindHint(name);
    if (!hint)
        return false;
    _currentBalloon = balloon < 0 ? hint->balloonIndex : ClampBalloon(balloon);
    return ShowHint(hint, point.x, point.y, point.x, point.y, timeout, replay);
}

bool PopupHintsManager::ShowHintAtAnchor(const wstring16& name, int x, int y, int timeout, bool replay)
{
    PopupHint* hint = FindHint(name);
    if (!hint)
        return false;
    const Pt offset = hint->balloonOffsets[ClampBalloon(_currentBalloon)];
    return ShowHint(hint, x + offset.x, y + offset.y, x + offset.x, y + offset.y, timeout, replay);
}

bool PopupHintsManager::ShowHintByName(const wstring16& name, bool replay)
{
    PopupHint* hint = FindHint(name);
    if (!hint)
        return false;
    _currentBalloon = hint->balloonIndex;
    return ShowHint(hint, hint->startPos.x, hint->startPos.y, hint->endPos.x, hint->endPos.y, hint->timeout, replay);
}

namespace {

// One line of a hint's text as it is laid into the balloon: its words, its
// top below the first line's and its height.
struct LaidLine {
    wstring16 text;
    int y;
    int h;
};

// The words of a paragraph broken into lines as the width takes them; a
// last line narrower than shortestLast takes the last words of the line
// above while that one keeps two words and the last still fits.
std::vector<std::vector<wstring16>> BreakParagraph(const std::vector<wstring16>& words, int width, int shortestLast,
                                                   const std::function<int(const wstring16&)>& measure)
{
    std::vector<std::vector<wstring16>> lines(1);
    int lineWidth = 0;
    for (const wstring16& word : words) {
        const int wordWidth = measure(word);
        if (lineWidth + wordWidth > width) {
            // A first word wider than the whole width leaves an empty
            // line above its own.
            lines.emplace_back();
            const wstring16 first = !word.empty() && word[0] == u' ' ? word.substr(1) : word;
            lines.back().push_back(first);
            lineWidth = first.empty() ? 0 : measure(first) - 1;
        } else {
            lines.back().push_back(word);
            lineWidth += wordWidth;
        }
    }
    auto joined = [](const std::vector<wstring16>& line) {
        wstring16 s;
        for (const wstring16& w : line)
            s += w;
        return s;
    };
    while (shortestLast > 0 && lines.size() >= 2) {
        std::vector<wstring16>& above = lines[lines.size() - 2];
        std::vector<wstring16>& last = lines.back();
        const wstring16 lastText = joined(last);
        if (lastText.empty() || last.front().empty() || above.size() < 3 ||
            measure(lastText) - int(lastText.size()) >= shortestLast)
            break;
        // The word moved down keeps its leading space; the one it leads
        // on the last line takes one.
        wstring16 moved = above.back();
        const wstring16 lead = moved[0] == u' ' ? moved.substr(1) : moved;
        const wstring16 rest = last.front()[0] == u' ' ? last.front() : u" " + last.front();
        if (measure(lead + rest + lastText.substr(last.front().size())) - 1 > width)
            break;
        above.pop_back();
        last.front() = rest;
        last.insert(last.begin(), lead);
    }
    return lines;
}

// Paragraphs at every "@", words wrapped to the width (each measured with
// one pixel a character to spare), each line one pixel less than its
// height below the one above it.
std::vector<LaidLine> LayLines(const wstring16& text, TTF_Font* raw, int width, int shortestLast)
{
    std::vector<LaidLine> lines;
    auto measure = [raw](const wstring16& s) { return StringUtils::TextDim(s, raw).w + int(s.size()); };
    int yOffset = 0;
    int lastLineHeight = 0;
    auto addLine = [&](const wstring16& line) {
        lastLineHeight = StringUtils::TextDim(line, raw).h;
        // An empty line stands as a space, as the dialog shows it.
        lines.push_back({line, yOffset, StringUtils::TextDim(line.empty() ? wstring16(u" ") : line, raw).h});
        yOffset += lastLineHeight - 1;
    };
    std::vector<wstring16> paragraphs;
    StringUtils::SplitString(text, u"@", paragraphs);
    for (const wstring16& paragraph : paragraphs) {
        std::vector<wstring16> words;
        StringUtils::SplitString(paragraph, u" ", words, true);
        const std::vector<std::vector<wstring16>> broken = BreakParagraph(words, width, shortestLast, measure);
        wstring16 line;
        for (size_t i = 0; i < broken.size(); ++i) {
            line.clear();
            for (const wstring16& word : broken[i])
                line += word;
            if (i + 1 < broken.size())
                addLine(line);
        }
        if (!line.empty())
            addLine(line);
        else
            // An empty paragraph leaves a gap a little smaller than the line
            // above it; before the first line that draws the text up.
            yOffset += lastLineHeight - kEmptyParagraphTrim;
    }
    return lines;
}

}  // namespace

void PopupHintsManager::WrapText(const wstring16& text, int x, int y, const Color& colour, Font* font,
                                 int justification, int width, int shortestLastLine)
{
    if (text.empty() || !_currentDialog)
        return;
    if (!font || !font->GetRawFont()) {
        DebugVar2(-1, u"A hint's text cannot be set without a font");
        return;
    }
    int itemId = kFirstTextItemId;
    for (const LaidLine& line : LayLines(text, font->GetRawFont(), width, shortestLastLine)) {
        DialogItem* item = _currentDialog->AddText(line.text, x, y + line.y, itemId, colour, font, justification, width);
        ++itemId;
        if (item) {
            item->SetColor2(kLineShadow);
            item->SetShadowDepth(1);
            item->CheckTextSurfaces();
        }
    }
}

int PopupHintsManager::FittedHeightChange(const PopupHint& hint) const
{
    if (hint.text.empty() || !hint.font || !hint.font->GetRawFont() || hint.ButtonBesideText())
        return 0;
    const std::vector<LaidLine> lines = LayLines(hint.text, hint.font->GetRawFont(), hint.textWidth, hint.shortestLastLine);
    if (lines.empty())
        return 0;
    int top = lines.front().y;
    int bottom = lines.front().y + lines.front().h;
    for (const LaidLine& line : lines) {
        top = std::min(top, line.y);
        bottom = std::max(bottom, line.y + line.h);
    }
    return HintBalloonFit::HeightChange(hint.textPos.y + top, hint.textPos.y + bottom, hint.buttonPos.y);
}

Rectangle PopupHintsManager::BalloonRect(const wstring16& name, int balloon, Pt tip)
{
    PopupHint* hint = FindHint(name);
    if (!hint)
        return Rectangle(0, 0, 0, 0);
    const int shape = ClampBalloon(balloon);
    const Image* picture = ShownBalloonPicture(*hint, shape);
    if (!picture)
        return Rectangle(0, 0, 0, 0);
    const int change = FittedHeightChange(*hint);
    const Pt offset = hint->balloonOffsets[shape];
    int y = tip.y + offset.y;
    // A balloon whose tail is at its bottom keeps its tail's tip in place.
    if (shape == PopupHint::kDownLeft || shape == PopupHint::kDownRight)
        y -= change;
    return Rectangle(short(tip.x + offset.x), short(y), short(picture->GetW()), short(picture->GetH() + change));
}

// ---------------------------------------------------------------------------
// placement

Pt PopupHintsManager::PlaceNearRects(const Rectangle& a, const Rectangle& b)
{
    const Union u = Unite(a, b);
    const bool right = u.cx >= kScreenMidX;
    if (u.cy > kScreenMidY) {
        _currentBalloon = right ? PopupHint::kDownRight : PopupHint::kDownLeft;
        return right ? Pt(u.x, u.y) : Pt(u.x + u.w, u.y);
    }
    _currentBalloon = right ? PopupHint::kUpRight : PopupHint::kUpLeft;
    return right ? Pt(u.x, u.y + u.h) : Pt(u.x + u.w, u.y + u.h);
}

Pt PopupHintsManager::PlaceAboveRects(const Rectangle& a, const Rectangle& b)
{
    const Union u = Unite(a, b);
    const bool right = u.cx >= kScreenMidX;
    _currentBalloon = right ? PopupHint::kDownRight : PopupHint::kDownLeft;
    return right ? Pt(u.x, u.y) : Pt(u.x + u.w, u.y);
}

Pt PopupHintsManager::PlaceBelowRects(const Rectangle& a, const Rectangle& b)
{
    const Union u = Unite(a, b);
    const bool right = u.cx >= kScreenMidX;
    _currentBalloon = right ? PopupHint::kUpRight : PopupHint::kUpLeft;
    return right ? Pt(u.x, u.y + u.h) : Pt(u.x + u.w, u.y + u.h);
}

namespace {

bool Overlap(const Rectangle& a, const Rectangle& b)
{
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0)
        return false;
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// How far the tail's tip slides along the edge of what it names between
// two tries.
constexpr int kSlideStep = 4;

}  // namespace

Pt PopupHintsManager::PlaceClearOf(const wstring16& name, const Rectangle& target,
                                   const std::vector<Rectangle>& keepClear, const std::vector<Rectangle>& chrome,
                                   const std::vector<Rectangle>& keepOff, bool* fitted)
{
    if (fitted)
        *fitted = false;
    // Where the screen's half puts it: kept when nothing else fits.
    const Pt fallback = PlaceNearRects(target, target);
    const int fallbackShape = _currentBalloon;
    PopupHint* hint = FindHint(name);
    if (!hint)
        return fallback;
    const int m = hint->targetMargin;
    const Rectangle kept(short(target.x - m), short(target.y - m), short(target.w + 2 * m), short(target.h + 2 * m));
    const Union u = Unite(kept, kept);
    const bool rightHalf = u.cx >= kScreenMidX;
    const bool sideways = hint->placement == PopupHint::kSideBeside;
    const int edge = hint->screenMargin;
    // Whether the balloon of that shape, its tail's tip there, stands whole
    // on the screen, its body off what it names and what is read.
    auto fits = [&](int shape, Pt tip) {
        const Rectangle r = BalloonRect(name, shape, tip);
        if (r.x < edge || r.y < edge || r.x + r.w > kScreenW - edge || r.y + r.h > kScreenH - edge)
            return false;
        const bool tailRight = shape == PopupHint::kDownRight || shape == PopupHint::kUpRight;
        const bool above = shape == PopupHint::kDownLeft || shape == PopupHint::kDownRight;
        Rectangle body = r;
        Rectangle cloth = r;
        if (sideways) {
            // The tail's columns lie over the edge of what it names.
            const int tail = std::clamp(hint->tailWidth, 0, int(r.w));
            body = Rectangle(short(tailRight ? r.x : r.x + tail), r.y, short(r.w - tail), r.h);
            cloth = body;
        } else {
            // The tail's tip touches what it names; the rest stays off it.
            body = Rectangle(r.x, short(above ? r.y : r.y + kTipTouch), r.w, short(r.h - kTipTouch));
            // The text and the button move down by the tail's height where
            // the tail is at the top: below the tail the balloon keeps off
            // what stands round the target, the tail itself may reach over
            // it to the target's edge.
            const int tail = std::clamp(hint->controlsOffsets[tailRight ? PopupHint::kUpRight : PopupHint::kUpLeft].y,
                                        kTipTouch, int(r.h));
            cloth = Rectangle(r.x, short(above ? r.y : r.y + tail), r.w, short(r.h - tail));
        }
        // What is read meanwhile keeps the hint's room round it too, and
        // the screen's buttons theirs.
        auto grown = [&body](int g) {
            return Rectangle(short(body.x - g), short(body.y - g), short(body.w + 2 * g), short(body.h + 2 * g));
        };
        const Rectangle roomy = grown(hint->clearMargin);
        const Rectangle buttonRoom = grown(hint->chromeMargin);
        return !(Overlap(body, kept) ||
                 std::any_of(keepOff.begin(), keepOff.end(), [&](const Rectangle& k) { return Overlap(cloth, k); }) ||
                 std::any_of(keepClear.begin(), keepClear.end(), [&](const Rectangle& k) { return Overlap(roomy, k); }) ||
                 std::any_of(chrome.begin(), chrome.end(), [&](const Rectangle& k) { return Overlap(buttonRoom, k); }));
    };
    auto take = [&](int shape, Pt tip) {
        _currentBalloon = shape;
        if (fitted)
            *fitted = true;
        return tip;
    };
    if (sideways) {
        // Beside it, the body hanging down from the tail: on the side the
        // screen's half gives (a target in the left half has the balloon to
        // its right) and then the other, the tail over the target's edge,
        // the tip from the edge's middle sliding a step down, a step up,
        // two steps down and so on to the edge's ends.
        const int tail = hint->tailWidth;
        const int middle = u.y + u.h / 2;
        for (const bool bodyLeft : {rightHalf, !rightHalf}) {
            const int shape = bodyLeft ? PopupHint::kUpRight : PopupHint::kUpLeft;
            const int tipX = bodyLeft ? u.x + tail : u.x + u.w - tail;
            for (int reach = 0; reach <= u.h / 2 + kSlideStep; reach += kSlideStep) {
                for (const int tipY : {middle + reach, middle - reach}) {
                    const int y = std::clamp(tipY, u.y, u.y + u.h);
                    if (fits(shape, Pt(tipX, y)))
                        return take(shape, Pt(tipX, y));
                }
            }
        }
        _currentBalloon = fallbackShape;
        return fallback;
    }
    const bool aboveFirst =
        hint->placement == PopupHint::kSideAbove || (hint->placement == PopupHint::kSideNear && u.cy > kScreenMidY);
    for (const bool above : {aboveFirst, !aboveFirst}) {
        // A tail at the balloon's left serves a target in the left half.
        for (const bool tailRight : {rightHalf, !rightHalf}) {
            const int shape = above ? (tailRight ? PopupHint::kDownRight : PopupHint::kDownLeft)
                                    : (tailRight ? PopupHint::kUpRight : PopupHint::kUpLeft);
            const int tipY = above ? u.y : u.y + u.h;
            // From the corner the screen's half gives, along the edge to the
            // other corner: the body slides along with the tip.
            for (int step = 0; step <= u.w; step = step == u.w ? u.w + 1 : std::min(u.w, step + kSlideStep)) {
                const Pt tip(tailRight ? u.x + step : u.x + u.w - step, tipY);
                if (fits(shape, tip))
                    return take(shape, tip);
            }
        }
    }
    _currentBalloon = fallbackShape;
    return fallback;
}

Dimension PopupHintsManager::GetBalloonSize(const wstring16& name, int balloon)
{
    PopupHint* hint = FindHint(name);
    Image* image = hint ? BalloonPicture(*hint, balloon) : nullptr;
    return image ? Dimension(image->GetW(), image->GetH()) : Dimension(0, 0);
}

// ---------------------------------------------------------------------------
// state

bool PopupHintsManager::WasHintShown(const wstring16& name)
{
    PopupHint* hint = FindHint(name);
    if (!hint)
        return false;
    return hint->onceOnly ? hint->playerMark : hint->shown;
}

bool PopupHintsManager::IsHintOnScreen()
{
    return std::any_of(_hints.begin(), _hints.end(), [](const auto& entry) { return entry.second.onScreen; });
}

void PopupHintsManager::ClearShownFlags()
{
    for (auto& entry : _hints)
        entry.second.shown = false;
}

wstring16 PopupHintsManager::GetHintText(const wstring16& name)
{
    PopupHint* hint = FindHint(name);
    return hint ? hint->text : wstring16();
}

void PopupHintsManager::SetHintText(const wstring16& name, const wstring16& text)
{
    if (PopupHint* hint = FindHint(name))
        hint->text = text;
}

wstring16 PopupHintsManager::GetConfiguredHintText(const wstring16& name)
{
    PopupHint* hint = FindHint(name);
    return hint ? hint->configuredText : wstring16();
}

void PopupHintsManager::SetHintShownFlag(const wstring16& name, bool shown)
{
    if (PopupHint* hint = FindHint(name))
        hint->shown = shown;
}

void PopupHintsManager::MarkHintShown(const wstring16& name)
{
    PopupHint* hint = FindHint(name);
    if (!hint)
        return;
    hint->shown = true;
    hint->onceOnly = true;
    WritePlayerMark(*hint);
}

void PopupHintsManager::WritePlayerMark(PopupHint& hint)
{
    hint.playerMark = true;
    // Not flushed here: the mark reaches the disk with the player file's
    // next flush.
    if (ConfigFile* player = _owner ? _owner->GetPlayerConfig() : nullptr)
        player->Write(kShownSection, hint.name, 1);
}

void PopupHintsManager::BalloonGone(PopupHintsDialog* balloon)
{
    auto it = std::find(_balloons.begin(), _balloons.end(), balloon);
    if (it == _balloons.end())
        return;
    _balloons.erase(it);
    if (_currentDialog == balloon)
        _currentDialog = nullptr;
    PopupHint* hint = balloon->GetHint();
    if (!hint)
        return;
    hint->onScreen = std::any_of(_balloons.begin(), _balloons.end(),
                                 [hint](PopupHintsDialog* other) { return other->GetHint() == hint; });
}

// The laid-out dialog: reading its section, wrapping and measuring its
// text, sizing it in whole tiles, the text block, the mark-up text and the
// lookups. The face's canvas and tiles are in
// CastMemberDialogResizablePaint.cpp.
#include "dialogs/CastMemberDialogResizable.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "dialogs/Control.h"
#include "dialogs/ControlAnimation.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"
#include "stage/AnimationManager.h"
#include "stage/AnimationServices.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/StageHost.h"

namespace {

const char16* const kDefaultsSection = u"dialog";
constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

constexpr int kLargestNumber = Control::kLargestNumber;
// What a layout can sensibly be given: margins and gaps that leave room on
// an 800 x 600 screen for what they surround, offsets within the screen, a
// few lines of text.
constexpr int kLargestMargin = 150;
constexpr int kLargestSpacing = 150;
constexpr int kLargestOffset = 400;
constexpr int kMostLines = 100;
constexpr int kLargestShadowDepth = 20;
constexpr int kLastJustify = 3;

int Number(ConfigFile* cfg, const wstring16& section, const char16* key, int current)
{
    return Control::Number(cfg, section, key, current);
}

int Held(ConfigFile* cfg, const wstring16& section, const char16* key, int current, int low, int high)
{
    return cfg->ValueInRange(section, key, current, low, high);
}

Dimension TextSize(const wstring16& text, Font* font)
{
    if (!font || !font->GetRawFont())
        return Dimension(0, 0);
    return StringUtils::TextDim(text, font->GetRawFont());
}

// The part of line between the pair of tags; false (the line unchanged)
// when the pair is not there.
bool TakeBetween(wstring16& line, const wstring16& open, const wstring16& close)
{
    const size_t begin = line.find(open);
    if (begin == wstring16::npos)
        return false;
    const size_t end = line.find(close, begin + open.size());
    if (end == wstring16::npos)
        return false;
    line = line.substr(begin + open.size(), end - begin - open.size());
    return true;
}

}  // namespace

CastMemberDialogResizable::CastMemberDialogResizable(ConfigFile* /*cfg*/, Cast* cast, int dialogId,
                                                     DialogListener* listener)
    : CastMemberDialogImage(cast, dialogId, listener)
{
    SetName(u"CastMemberDialogResizable");
}

CastMemberDialogResizable::~CastMemberDialogResizable()
{
    // The face is the background image: neither may outlive the other.
    _background = nullptr;
    delete _faceImage;
    _faceImage = nullptr;
    // The text items are items: the dialog's Clear deletes them.
    _textItems.clear();
}

int CastMemberDialogResizable::GetH() const
{
    return _faceImage ? _faceImage->GetH() : CastMemberDialogImage::GetH();
}

Font* CastMemberDialogResizable::TextFont() const
{
    return _font ? _font : AnimationServices::Get().GetFont(u"FONT_DEFAULT");
}

// ---------------------------------------------------------------------------
// reading

void CastMemberDialogResizable::Init(ConfigFile* cfg, const wstring16& section)
{
    _sectionName = section;
    _marginLeft = _marginRight = _marginTop = _marginBottom = kMarginUnset;
    if (!cfg) {
        DebugVar2(-1, u"Dialog %d [%ls]: no configuration to lay it out from", GetID(), section.c_str());
        return;
    }
    if (section != kDefaultsSection)
        LoadConfigOptions(cfg, kDefaultsSection);
    LoadConfigOptions(cfg, section);
    AddControlsFromConfig(cfg, _controlsSection);

    ControlBackground* background = GetBackgroundControl();
    if (!background)
        DebugVar2(-1, u"Dialog %d [%ls] of %ls lists no background control: it has no face", GetID(),
                  section.c_str(), cfg->GetFileName().c_str());
    const int header = background ? background->GetHeaderHeight() : 0;
    const int footer = background ? background->GetFooterHeight() : 0;
    int width = 0;
    int height = 0;
    int textTop = 0;
    int buttonsTop = 0;
    CalculateDialogDims(width, height, textTop, buttonsTop, header, footer);
    SetDimensions(width, height);

    StageHost* host = StageHost::Get();
    const int appW = host ? host->GetAppWidth() : kScreenW;
    const int appH = host ? host->GetAppHeight() : kScreenH;
    Move(_position.x == -1 ? (appW - width) / 2 : _position.x, _position.y == -1 ? (appH - height) / 2 : _position.y,
         true);

    Canvas* face = CreateFaceCanvas(width, height, background);
    if (face) {
        PaintBackground(face, width, height, header, footer);
        PaintEdges(face, width, height, header, footer);
        PaintCorners(face, width, height, header, footer);
        _faceImage = new Image(face, Rectangle(0, 0, short(width), short(height)));
        _faceImage->ForceCanvasDelete();
        _background = _faceImage;
    }

    textTop += _spareHeight / 2 + _textOffset.y;
    const int room = width - _marginLeft - _marginRight;
    int x = _marginLeft + _spareWidth / 2 + _textOffset.x;
    if (_justify == 2 && _textWidth < room)
        x = _marginLeft + (room - _textWidth) / 2 + _textOffset.x;
    AddTextBlock(x, textTop, _textWidth);
    RepositionControls(buttonsTop, width);
    PinAdjust(_marginLeft, _marginRight, _marginTop, _marginBottom, header, footer);
    // Placed by the layout now: held once more, as they stand.
    HoldItemsInside(width, height);
    if (face)
        PaintExtras(face);
    AllowDragging(true);
}

std::vector<wstring16> CastMemberDialogResizable::PictureNames(ConfigFile* cfg, const wstring16& section)
{
    std::vector<wstring16> names;
    if (!cfg)
        return names;
    const wstring16 controls = cfg->Value(section, u"controls", u"NoDefault");
    for (const wstring16& key : cfg->GetKeysInSection(controls)) {
        const wstring16 picture = cfg->Value(cfg->Value(controls, key, u"_end_"), u"img", u"NoDefault");
        // As a control reads it: "0" names no picture.
        if (!picture.empty() && picture != u"NoDefault" && picture != u"0" &&
            std::find(names.begin(), names.end(), picture) == names.end())
            names.push_back(picture);
    }
    return names;
}

void CastMemberDialogResizable::LoadConfigOptions(ConfigFile* cfg, const wstring16& section)
{
    if (!cfg)
        return;
    _controlsSection = static_cast<wstring16>(cfg->Value(section, u"controls", u"NoDefault"));
    _text = static_cast<wstring16>(cfg->Value(section, u"text", u"0"));
    if (_text == u"0")
        _text.clear();
    // Numbers far off are held where they leave a dialog on the screen with
    // its items inside it, and told: a button pushed out of its dialog or a
    // face grown over the whole screen would leave no way out of it.
    StageHost* host = StageHost::Get();
    const Pt screen(host ? host->GetAppWidth() : kScreenW, host ? host->GetAppHeight() : kScreenH);
    // -1 centres the dialog on the screen.
    _position = cfg->PointInRange(section, u"pos", _position, Pt(-1, -1), screen);
    _maxLines = Held(cfg, section, u"maxlines", _maxLines, 0, kMostLines);
    _shortestFullLine = Held(cfg, section, u"shortestfullline", _shortestFullLine, 0, screen.x);
    _textCombine = Number(cfg, section, u"textcombine", 0);
    _margin = Held(cfg, section, u"margin", _margin, 0, kLargestMargin);
    // Only the first pass finds the sides unset, so only the "dialog"
    // section's margin (or the dialog's own, without one) reaches them.
    for (int* side : {&_marginLeft, &_marginRight, &_marginTop, &_marginBottom})
        if (*side == kMarginUnset)
            *side = _margin;
    _marginLeft = Held(cfg, section, u"marginleft", _marginLeft, 0, kLargestMargin);
    _marginRight = Held(cfg, section, u"marginright", _marginRight, 0, kLargestMargin);
    _marginTop = Held(cfg, section, u"margintop", _marginTop, 0, kLargestMargin);
    _marginBottom = Held(cfg, section, u"marginbottom", _marginBottom, 0, kLargestMargin);
    SetSortControls(cfg->ValueAsBool(section, u"sort", GetSortControls()));
    _justify = Held(cfg, section, u"justify", _justify, 0, kLastJustify);
    _xOffset = Held(cfg, section, u"xoffset", _xOffset, -kLargestOffset, kLargestOffset);
    _buttonSpacing = Held(cfg, section, u"buttonspacebetween", _buttonSpacing, 0, kLargestSpacing);
    // 1 a column; 0 or 2 a row. A number far off names neither: the
    // dialog keeps the way it had (told), since holding it to the nearer
    // end would lay it out the other way.
    _orientation = cfg->ChoiceInRange(section, u"orientation", _orientation, 0, 2);
    _minSize = cfg->PointInRange(section, u"minsize", _minSize, Pt(0, 0), screen);
    _shadowDepth = Held(cfg, section, u"shadowdepth", _shadowDepth, 0, kLargestShadowDepth);
    _fontColor = cfg->ValueAsColor(section, u"fontcolor", _fontColor);
    _textOffset = cfg->PointInRange(section, u"textoffset", _textOffset, -kLargestOffset, kLargestOffset);
    if (section == kDefaultsSection)
        _font = nullptr;
    if (Font* font = AnimationServices::Get().GetFont(cfg->Value(section, u"font", u"")))
        _font = font;
}

// ---------------------------------------------------------------------------
// measuring

void CastMemberDialogResizable::CalculateTextDims(int& width, int& height, int shortestFullLine)
{
    width = 0;
    height = 0;
    Font* font = TextFont();
    if (_text.empty() || !font)
        return;
    const int lineHeight = std::max(1, TextSize(u"heightTest", font).h);
    std::replace(_text.begin(), _text.end(), u'@', u'\n');
    size_t lineStart = 0;
    size_t scan = 0;
    int lines = 0;
    int lastHeight = 0;
    bool brokeLast = false;
    while (scan <= _text.size()) {
        size_t end = _text.find_first_of(u" \n", scan);
        if (end == wstring16::npos)
            end = _text.size();
        const Dimension measured = TextSize(_text.substr(lineStart, end - lineStart), font);
        lastHeight = measured.h;
        brokeLast = false;
        // The word that crossed the width stays on its line.
        if (measured.w > shortestFullLine && end < _text.size()) {
            _text[end] = u'\n';
            lines += measured.h / lineHeight;
            lineStart = end + 1;
            brokeLast = true;
            if (lines > _maxLines) {
                _text.erase(end);
                if (GetDebugFlag())
                    DebugVar2(1, u"Text in CastMemberDialogResizable exceeded space to provided to display it.");
                break;
            }
        }
        scan = end + 1;
    }
    if (!brokeLast && lines + lastHeight / lineHeight > _maxLines && GetDebugFlag())
        DebugVar2(1, u"Text in CastMemberDialogResizable exceeded space to provided to display it.");
    const Dimension whole = TextSize(_text, font);
    width = whole.w + _textOffset.x;
    height = whole.h + _textOffset.y;
}

bool CastMemberDialogResizable::CountsInButtonDims(const Control* control)
{
    const int kind = control->GetKind();
    if (kind != kControlButton && kind != kControlCheckBox && kind != kControlRadio && kind != kControlRadioSet)
        return false;
    return control->GetPin() > 0 || (control->GetPos().x == -1 && control->GetPos().y == -1);
}

void CastMemberDialogResizable::CalculateButtonDims(int& width, int& height)
{
    width = 0;
    height = 0;
    int count = 0;
    for (Control* control : _controls) {
        if (!CountsInButtonDims(control))
            continue;
        ++count;
        if (_orientation == 1) {
            width = std::max(width, control->GetW());
            height += control->GetH();
        } else {
            height = std::max(height, control->GetH());
            width += control->GetW();
        }
    }
    if (_orientation == 1 && count > 1)
        height += (count - 1) * _buttonSpacing;
}

void CastMemberDialogResizable::HoldItemsInside(int w, int h)
{
    // An item placed off the dialog (by numbers far off) could never be
    // seen or clicked, a button the only way out among them: it is held
    // where the whole item lies on the dialog, and told.
    // A coordinate of -1 is one the layout centres later.
    auto hold = [](int v, int most) { return v == -1 ? v : std::clamp(v, 0, std::max(0, most)); };
    for (DialogItem* item : _items) {
        const int x = hold(item->GetX(), w - std::clamp(item->GetW(), 0, w));
        const int y = hold(item->GetY(), h - std::clamp(item->GetH(), 0, h));
        if (x == item->GetX() && y == item->GetY())
            continue;
        Debug::TellUser(TextFormat::Format(u"Dialog %d [%ls]: its item %d at %d,%d is outside its %d x %d; %d,%d is used.",
                                           GetID(), _sectionName.c_str(), item->GetID(), item->GetX(), item->GetY(), w,
                                           h, x, y));
        item->Move(x, y);
    }
}

void CastMemberDialogResizable::CalculateDialogDims(int& width, int& height, int& textTop, int& buttonsTop,
                                                    int header, int footer)
{
    (void)footer;   // the footer strip is carved out of the tiles, not added
    CalculateTextDims(_textWidth, _textHeight, _shortestFullLine);
    int bw = 0;
    int bh = 0;
    CalculateButtonDims(bw, bh);
    int w = std::max(_textWidth, bw) + _marginLeft + _marginRight;
    textTop = _marginTop + header + _spareHeight / 2;
    buttonsTop = _textHeight != 0 ? textTop + _buttonSpacing + _textHeight : textTop;
    int h = buttonsTop + bh + _marginBottom;
    // An item placed far off by its own section widens the dialog only to
    // the held size.
    for (DialogItem* item : _items) {
        const long long right = static_cast<long long>(item->GetX()) + item->GetW() + _marginRight;
        const long long bottom = static_cast<long long>(item->GetY()) + item->GetH() + _marginBottom;
        w = std::max(w, static_cast<int>(std::min<long long>(right, kLargestNumber)));
        h = std::max(h, static_cast<int>(std::min<long long>(bottom, kLargestNumber)));
    }
    w = std::max(w, _minSize.x);
    h = std::max(h, _minSize.y);
    // A dialog never outgrows the screen: one laid out larger (by numbers
    // far off) would be scaled whole at every frame of its fades.
    StageHost* host = StageHost::Get();
    const int appW = host ? host->GetAppWidth() : kScreenW;
    const int appH = host ? host->GetAppHeight() : kScreenH;
    if (w > appW || h > appH) {
        DebugVar2(0, u"Dialog %d [%ls] is laid out %d x %d, larger than the screen: it is held to %d x %d", GetID(),
                  _sectionName.c_str(), w, h, std::min(w, appW), std::min(h, appH));
        w = std::min(w, appW);
        h = std::min(h, appH);
    }
    HoldItemsInside(w, h);
    ControlBackground* background = GetBackgroundControl();
    const int tw = std::max(1, background ? background->GetW() : 1);
    const int th = std::max(1, background ? background->GetH() : 1);
    // Whole tiles: the width, and the height below the header strip.
    _spareWidth = tw - (w - 1) % tw;
    _spareHeight = th - (h - header - 1) % th;
    width = w + _spareWidth - 1;
    height = h + _spareHeight - 1;
}

// ---------------------------------------------------------------------------
// text

int CastMemberDialogResizable::AddTextBlock(int x, int y, int width)
{
    if (_text.empty())
        return y;
    while (!_textItems.empty())
        RemoveElementFromTextItems(_textItems.back());
    Font* font = TextFont();
    std::vector<wstring16> lines;
    StringUtils::SplitString(_text, u"\n", lines);
    const size_t most = size_t(std::max(0, _maxLines)) + 1;
    for (size_t i = 0; i < lines.size() && i < most; ++i) {
        DialogItem* item = AddText(lines[i], x, y, 0, _fontColor, font, _justify, width);
        if (!item)
            continue;
        item->SetShadowDepth(_shadowDepth);
        item->SetText(lines[i].empty() ? wstring16(u" ") : lines[i]);
        _textItems.push_back(item);
        y += TextSize(item->GetText(), font).h;
    }
    return y;
}

void CastMemberDialogResizable::SetHTMLText(const wstring16& text, const wstring16& clickable, Color colour,
                                            Pt /*unused*/, Font* font, Font* headerFont)
{
    if (!headerFont)
        headerFont = font;
    const int x = _marginLeft + 10;
    int y = GetHeaderHeight() + _marginTop;
    if (font)
        font->SetStyle(0);
    wstring16 rest = text;
    bool more = true;
    while (more) {
        const size_t br = rest.find(u"<BR>");
        more = br != wstring16::npos;
        wstring16 line = more ? rest.substr(0, br) : rest;
        rest = more ? rest.substr(br + 4) : wstring16();
        const bool isHeader = TakeBetween(line, u"<H>", u"</H>");
        // Each pair found replaces the style before it: the last one wins.
        int style = 0;
        if (TakeBetween(line, u"<B>", u"</B>"))
            style = 1;
        if (TakeBetween(line, u"<U>", u"</U>"))
            style = 4;
        if (TakeBetween(line, u"<I>", u"</I>"))
            style = 2;
        if (font)
            font->SetStyle(style);
        Font* lineFont = isHeader ? headerFont : font;
        if (DialogItem* item = AddText(line, x, y, 0, colour, lineFont)) {
            item->SetShadowDepth(_shadowDepth);
            item->SetText(item->GetText());
        }
        if (font)
            font->SetStyle(0);
        if (headerFont)
            headerFont->SetStyle(0);
        y += (lineFont ? lineFont->LineSkip() : 0) - 2;
    }
    if (clickable.size() >= 2)
        AddClickableText(clickable, x, y, colour, font, 5);
    SetPriority(-1, false);
}

// ---------------------------------------------------------------------------
// lookups

int CastMemberDialogResizable::GetHeaderHeight()
{
    ControlBackground* background = GetBackgroundControl();
    return background ? background->GetHeaderHeight() : 0;
}

bool CastMemberDialogResizable::UsesTiles()
{
    ControlBackground* background = GetBackgroundControl();
    return background && (background->GetTileCols() > 1 || background->GetTileRows() > 1);
}

void CastMemberDialogResizable::SetInactive(int id, bool inactive)
{
    for (DialogItem* button : _buttons) {
        if (button->GetID() != id)
            continue;
        button->SetInactive(inactive);
        button->SetDirty();
        RepaintAll(nullptr);
        return;
    }
}

DialogItem* CastMemberDialogResizable::GetTextItem(int index)
{
    if (index < 0 || index >= int(_textItems.size()))
        return nullptr;
    return _textItems[size_t(index)];
}

void CastMemberDialogResizable::RemoveElementFromTextItems(DialogItem* item)
{
    auto it = std::find(_textItems.begin(), _textItems.end(), item);
    if (it == _textItems.end())
        return;
    _textItems.erase(it);
    RemoveElementFromItems(item);
}

// ---------------------------------------------------------------------------
// per frame

void CastMemberDialogResizable::Animate(unsigned now)
{
    CastMemberDialogImage::Animate(now);
    for (Control* control : _controls)
        if (control->GetKind() == kControlAnimation)
            static_cast<ControlAnimation*>(control)->Animate(now);
}

void CastMemberDialogResizable::MouseDownOutsideOfDialog()
{
    CastMemberDialogImage::MouseDownOutsideOfDialog();
    if (_disposeOnOutsideClick)
        return;
    // The pictures play again, from now, to catch the eye.
    const unsigned now = GetManager() ? GetManager()->GetCurTime() : GetCurTime();
    for (Control* control : _controls)
        if (control->GetKind() == kControlAnimation)
            static_cast<ControlAnimation*>(control)->Reset(now);
}

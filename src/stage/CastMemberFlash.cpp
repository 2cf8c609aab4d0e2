/*
 * Sets up an image member on a canvas of its own and does the bookkeeping for a movie drawn into
 * it. Init fixes size, position and update frequency, and since _window is never given a value,
 * loading and playing leave the picture as it is. AddUpdateRect gathers changed areas in _pending,
 * and Animate has UpdateFrame empty that list each time _countdown runs out, unless updating is
 * off. The request and variable builders and the key mapping need neither a window nor a loaded
 * movie.
 */
#include "stage/CastMemberFlash.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "stage/StageHost.h"
#include "core/MultiType.h"
#include "core/StringUtils.h"
#include "platform/FlashPlayerControl.h"
#include "stage/Canvas.h"
#include "stage/Image.h"

namespace {

// Each character is replaced once and the output isn't scanned again, so text that is already
// escaped gets escaped a second time.
wstring16 EscapeXml(const wstring16& text)
{
    wstring16 out;
    for (char16 c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
        default: out.push_back(c); break;
        }
    }
    return out;
}

}  // namespace

// Static because its result goes to the base class constructor, before any member of this class
// exists. Sizes below 1 are raised to 1, while _width and _height keep the values passed in.
Image* CastMemberFlash::MakeCanvasImage(int width, int height, SDL_PixelFormat* format)
{
    Canvas* canvas = new Canvas(std::max(1, width), std::max(1, height), format);
    canvas->SetName(u"imgCanvas");
    Image* image = new Image(canvas);
    image->ForceCanvasDelete();
    return image;
}

CastMemberFlash::CastMemberFlash(Cast* cast, int x, int y, int width, int height, int priority,
                                 SDL_PixelFormat* format)
    : CastMemberImage(cast, MakeCanvasImage(width, height, format), x, y, priority, true)
{
    Init(x, y, width, height, priority, format);
}

CastMemberFlash::CastMemberFlash(Cast* cast, wstring16 movie, int x, int y, int width, int height, int priority,
                                 SDL_PixelFormat* format)
    : CastMemberFlash(cast, x, y, width, height, priority, format)
{
    FlashLoadMovie(movie);
}

CastMemberFlash::~CastMemberFlash()
{
    FlashFree();
}

void CastMemberFlash::Init(int x, int y, int width, int height, int priority, SDL_PixelFormat* format)
{
    SetName(u"CastMemberFlash");
    _countdown = 0;
    StageHost* app = StageHost::Get();
    // With high detail the picture is updated on each Animate, otherwise, or without a host, on
    // every third.
    _frequency = app && app->GetHighDetail() ? 1 : 3;
    _width = width;
    _height = height;
    Move(x, y, false);
    // A format of -1 is a marker, not an address. It must be tested first, because the last test
    // reads through the pointer. A null format counts as having no alpha.
    _alphaSurface = format == reinterpret_cast<SDL_PixelFormat*>(-1) || (format && format->Amask != 0);
    SetPriority(priority);
    if (!FlashPlayerControl::IsAvailable()) {
        // No kit: the member stays the plain image of its canvas.
        return;
    }
}

wstring16 CastMemberFlash::OnFlashExternalInterfaceCall(const wstring16&)
{
    return wstring16();
}

void CastMemberFlash::OnFlashFSCommand(const wstring16&, const wstring16&)
{
}

void CastMemberFlash::FlashFree()
{
    // Both are reset together, because Animate and TimeToNextChange use them to decide whether a
    // movie is running.
    _window = nullptr;
    _loaded = false;
}

void CastMemberFlash::FlashLoadMovie(wstring16 movie)
{
    FlashLoadMovieEx(movie, nullptr, u"variables");
}

void CastMemberFlash::FlashLoadMovieEx(wstring16 movie, ConfigFile*, const wstring16&)
{
    if (!_window) {
        // Without a kit window the member stays unloaded.
        DebugVar2(1, u"No Flash player: the movie %ls is not played", movie.c_str());
        return;
    }
}

wstring16 CastMemberFlash::BuildFlashVariables(ConfigFile* cfg, const wstring16& section)
{
    wstring16 out;
    if (!cfg) {
        return out;
    }
    for (const wstring16& key : cfg->GetKeysInSection(section)) {
        wstring16 value = cfg->Value(section, key, u"NoDefault").Text();
        // Each pair ends with an ampersand, the last one too: a with 1 and b with 2 give
        // "a=1&b=2&". A null cfg gives an empty text.
        out += StringUtils::URLEncode(key) + u"=" + StringUtils::URLEncode(value) + u"&";
    }
    return out;
}

void CastMemberFlash::SetFlashVariablesFromCfgSection(ConfigFile* cfg, const wstring16& section)
{
    wstring16 variables = BuildFlashVariables(cfg, section);
    Debug report;
    if (!_window) {
        report.DebugVar2(1, u"Failed to send parameters to the CastMemberFlash - %ls", variables.c_str());
    }
}

void CastMemberFlash::FlashPlay() {}
void CastMemberFlash::FlashStop() {}
void CastMemberFlash::FlashRewind() {}
void CastMemberFlash::FlashGoForward() {}
void CastMemberFlash::FlashGoBackward() {}
void CastMemberFlash::FlashGotoFrame(int) {}

int CastMemberFlash::FlashCurrentFrame()
{
    return -1;
}

int CastMemberFlash::FlashTotalFrames()
{
    return -1;
}

bool CastMemberFlash::FlashIsPlaying()
{
    return false;
}

void CastMemberFlash::FlashBackGroundColor(Color)
{
}

Color CastMemberFlash::FlashBackGroundColor()
{
    return Color(0, 0, 0, 255);
}

wstring16 CastMemberFlash::BuildInvokeRequest(const wstring16& name, const std::vector<wstring16>& arguments)
{
    wstring16 request = u"<invoke name=\"" + EscapeXml(name) + u"\" returntype=\"xml\">";
    // Without arguments the whole arguments element is left out. Each argument is written as a
    // string element, even when it holds a number.
    if (!arguments.empty()) {
        request += u"<arguments>";
        for (const wstring16& a : arguments) {
            request += u"<string>" + EscapeXml(a) + u"</string>";
        }
        request += u"</arguments>";
    }
    return request + u"</invoke>";
}

wstring16 CastMemberFlash::FlashCallFunctionEx(const wstring16&, const std::vector<wstring16>&)
{
    // A call needs a loaded movie in a kit window.
    return wstring16();
}

wstring16 CastMemberFlash::FlashCallFunction(const wstring16& name, const wstring16& a, const wstring16& b)
{
    // The two are dropped only when both are empty. If one has text, both are sent, so an empty
    // first argument keeps its place and the second doesn't move up.
    if (a.empty() && b.empty()) {
        return FlashCallFunctionEx(name, {});
    }
    return FlashCallFunctionEx(name, {a, b});
}

void CastMemberFlash::SetImageUpdateFrequency(int n, bool now)
{
    _frequency = n;
    if (now) {
        _countdown = 0;
    }
    // Keeps a wait begun under a longer interval from outlasting the new one: with 3 left and n at
    // 1, it becomes 1. With n at 0 or below, each Animate is due.
    _countdown = std::max(0, std::min(_countdown, n));
}

void CastMemberFlash::AddUpdateRect(const Rectangle& rect)
{
    // Nothing is gathered while updating is off; FlashUpdate enters the whole member area in that
    // case.
    if (_updatingOff) {
        return;
    }
    Rectangle bounds(0, 0, static_cast<short>(_width), static_cast<short>(_height));
    Rectangle clipped = rect - bounds;
    if (clipped.w <= 0 || clipped.h <= 0) {
        return;
    }
    auto inside = [](const Rectangle& inner, const Rectangle& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    // An area already covered by a pending one adds nothing.
    for (const Rectangle& r : _pending) {
        if (inside(clipped, r)) {
            return;
        }
    }
    // The first pending area that lies inside the new one is replaced by it, and the search stops
    // there, so further small ones stay in the list. Areas that merely overlap are kept
    // separately.
    for (Rectangle& r : _pending) {
        if (inside(r, clipped)) {
            r = clipped;
            return;
        }
    }
    _pending.push_back(clipped);
}

void CastMemberFlash::UpdateFrame()
{
    // Copies need the kit's pixels; without a window the list only empties.
    _pending.clear();
}

void CastMemberFlash::FlashUpdate()
{
    if (_updatingOff) {
        _pending.assign(1, Rectangle(0, 0, static_cast<short>(_width), static_cast<short>(_height)));
    }
    UpdateFrame();
    Repaint();
}

int CastMemberFlash::VirtualKeyFor(SDLKey key)
{
    // Works in ranges: 48 to 57 stay as they are, 97 to 122 drop by 32 (97 gives 65), 256 to 265
    // become 96 to 105, and 282 to 296 become 112 to 126. Codes between the ranges that aren't
    // listed, such as 280, give 0.
    int k = static_cast<int>(key);
    if (k == 8 || k == 9 || k == 13 || k == 19 || k == 27 || k == 32 || (k >= 48 && k <= 57)) {
        return k;
    }
    if (k >= 97 && k <= 122) {
        return k - 32;
    }
    if (k >= 256 && k <= 265) {
        return k - 256 + 96;
    }
    switch (k) {
    case 273: return 38;
    case 274: return 40;
    case 275: return 39;
    case 276: return 37;
    case 277: return 45;
    case 278: return 36;
    case 279: return 35;
    default: break;
    }
    if (k >= 282 && k <= 296) {
        return k - 282 + 112;
    }
    return 0;
}

bool CastMemberFlash::MouseDown(int x, int y, int button)
{
    return CastMemberImage::MouseDown(x, y, button);
}

bool CastMemberFlash::MouseUp(int x, int y, int button)
{
    return CastMemberImage::MouseUp(x, y, button);
}

bool CastMemberFlash::MouseDrag(int x, int y)
{
    return CastMemberImage::MouseDrag(x, y);
}

bool CastMemberFlash::MouseMove(int x, int y, bool flag)
{
    return CastMemberImage::MouseMove(x, y, flag);
}

bool CastMemberFlash::KeyDown(SDLKey, SDLMod, unsigned short, bool)
{
    // Keys always go on to others; with a kit window they are also sent to it.
    return false;
}

bool CastMemberFlash::KeyUp(SDLKey, SDLMod, unsigned short, bool)
{
    return false;
}

void CastMemberFlash::Animate(unsigned time)
{
    CastMemberImage::Animate(time);
    // The count falls before the test, so a member starting at 0 updates on its first call. With a
    // frequency of 3 it then goes 2, 1, 0 and updates on the third call after that. It keeps
    // running while updating is off, and the pending areas wait.
    --_countdown;
    if (_countdown <= 0) {
        if (!_updatingOff) {
            UpdateFrame();
        }
        _countdown = _frequency;
    }
    _currentFrame = _loaded && _window ? FlashCurrentFrame() : -1;
}

/*
 * Reads the look of a dialog's face and gives the dialog its shadow and fades. Load takes the tile
 * sheet, settles the key colour and holds the fades, shadow and strips within limits. AddTo then
 * passes on the shadow and fades and makes no item, so it has to follow Load for configured values
 * to count. The image stays owned here until the destructor or another Load deletes it.
 */
#include "dialogs/ControlBackground.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace {

// The alpha of the drop shadow a background gives its dialog.
constexpr int kShadowAlpha = 64;
// A fade key left out.
constexpr int kNoFadeKey = -1;
// What a face can sensibly be given: a fade a player waits through, a
// shadow beside the dialog, header and footer strips inside the screen.
constexpr int kLongestFadeMs = 5000;
constexpr int kLargestShadow = 32;
constexpr int kLargestStrip = 300;

}  // namespace

ControlBackground::ControlBackground() : Control(kControlBackground)
{
    SetName(u"ControlBackground");
}

ControlBackground::~ControlBackground()
{
    delete _image;
}

bool ControlBackground::ImageUsesColorKey() const
{
    if (!_image)
        return false;
    // The sheet is asked when the image has one, otherwise the image's own canvas; with neither,
    // the answer is no.
    ImageResource* sheet = _image->GetImageResource();
    Canvas* canvas = sheet ? static_cast<Canvas*>(sheet) : _image->GetCanvas();
    return canvas && canvas->HasColorKey();
}

bool ControlBackground::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!Control::Load(cfg, section))
        return false;
    _tileCols = Number(cfg, section, u"tilecols", _tileCols);
    _tileRows = Number(cfg, section, u"tilerows", _tileRows);
    delete _image;
    _image = NewImage(cfg->Value(section, u"img", u"NoDefault"));
    // A mismatch is only logged, and the configured tile counts stay as they were read.
    if (_image && (_image->GetNumFrames() != _tileCols || _image->GetNumRows() != _tileRows))
        DebugVar2(0, u"Control [%ls]: the tile sheet is divided %d x %d, not tilecols %d x tilerows %d", section.c_str(),
                  _image->GetNumFrames(), _image->GetNumRows(), _tileCols, _tileRows);
    if (ImageUsesColorKey()) {
        // A true answer above means there is an image with a sheet or a canvas, so neither pointer
        // needs another check here.
        ImageResource* sheet = _image->GetImageResource();
        // The top left pixel serves as the key colour, so a colour-keyed sheet must show that
        // colour in its corner.
        _keyColor = sheet ? sheet->GetPixel(0, 0) : _image->GetCanvas()->GetPixel(0, 0);
    } else {
        _keyColor = cfg->ValueAsColor(section, u"fillcolor", Color(2, 5, 9, 255));
    }
    _shadowOffset = cfg->PointInRange(section, u"shadow", _shadowOffset, -kLargestShadow, kLargestShadow);
    _shadowColor = cfg->ValueAsColor(section, u"shadowcol", _shadowColor);
    // The default of -1 lies outside 0 to 5000, which lets the tests below tell a missing key from
    // a fade of 0.
    _fadeTime = cfg->ValueInRange(section, u"fadetime", kNoFadeKey, 0, kLongestFadeMs);
    // The common time fills both fades first and the single keys then override it: fadetime 300
    // with fadeouttime 100 fades in over 300 ms and out over 100.
    _fadeInTime = _fadeTime;
    _fadeOutTime = _fadeTime;
    const int fadeIn = cfg->ValueInRange(section, u"fadeintime", kNoFadeKey, 0, kLongestFadeMs);
    const int fadeOut = cfg->ValueInRange(section, u"fadeouttime", kNoFadeKey, 0, kLongestFadeMs);
    if (fadeIn != kNoFadeKey)
        _fadeInTime = fadeIn;
    if (fadeOut != kNoFadeKey)
        _fadeOutTime = fadeOut;
    // A dialog without fade keys fades in and out in a millisecond.
    _fadeInTime = std::max(_fadeInTime, 1);
    // A fade configured as 0 is raised to 1 in the same way.
    _fadeOutTime = std::max(_fadeOutTime, 1);
    _headerHeight = cfg->ValueInRange(section, u"headerheight", _headerHeight, 0, kLargestStrip);
    _footerHeight = cfg->ValueInRange(section, u"footerheight", 0, 0, kLargestStrip);
    // False reports a missing image only; the shadow, fades and strips are set by then and AddTo
    // can use them.
    return _image != nullptr;
}

void ControlBackground::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    dialog->SetDropShadow(_shadowOffset.x, _shadowOffset.y, _shadowColor, kShadowAlpha);
    dialog->SetFadeInTime(_fadeInTime);
    dialog->SetFadeOutTime(_fadeOutTime);
}

int ControlBackground::GetW()
{
    return _image ? _image->GetW() : 0;
}

int ControlBackground::GetH()
{
    return _image ? _image->GetH() : 0;
}

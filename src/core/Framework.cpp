/*
 * Maps raw draws from two random sources onto ranges, and passes the start-check and saved-game
 * calls on to platform classes. RandInt and RandFloat draw from RuntimeRandom, which SetSeed
 * seeds; the MT19937 is separate and gets its seed from SeedGenerator or, failing that, on first
 * use. The constructor and destructor keep _theApp on the newest instance.
 */
#include "core/Framework.h"

#include <SDL/SDL.h>

#include <algorithm>

#include "core/MT19937.h"
#include "core/RuntimeRandom.h"
#include "platform/ExclusionName.h"
#include "platform/RichSavedGame.h"
#include "platform/StartChecks.h"

std::unique_ptr<MT19937> Framework::_generator;
Framework* Framework::_theApp = nullptr;

Framework::Framework()
{
    _theApp = this;
}

Framework::~Framework()
{
    // An older instance destroyed after a newer one was made must not clear the pointer to the
    // newer.
    if (_theApp == this)
        _theApp = nullptr;
}

SDL_PixelFormat* Framework::GetSWPixelFormat()
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    return screen ? screen->format : nullptr;
}

int Framework::RandInt(int a, int b)
{
    int lo = std::min(a, b);
    int hi = std::max(a, b);
    // The bounds may come in either order. The span is worked out in double so that hi - lo can't
    // overflow int. For 1 and 6 the span is 6, and a draw of 32767 gives 5.9998, truncated to 5,
    // so the result is 6.
    double span = static_cast<double>(hi) - lo + 1.0;
    return lo + static_cast<int>(RuntimeRandom::Next() * span / 32768.0);
}

float Framework::RandFloat(float a, float b)
{
    float lo = std::min(a, b);
    float hi = std::max(a, b);
    float unit = static_cast<float>(RuntimeRandom::Next() / 32767.0);
    return static_cast<float>(lo + unit * (hi - lo + 0.000001));
}

uint32_t Framework::RandInt32(uint32_t a, uint32_t b)
{
    return MT19937::Range(std::min(a, b), std::max(a, b));
}

void Framework::SetSeed(uint32_t seed)
{
    RuntimeRandom::Seed(seed);
}

void Framework::SeedGenerator(uint32_t seed)
{
    // Frees the previous generator, so a reference kept from GetGenerator is dead after this call.
    _generator = std::make_unique<MT19937>(seed);
}

MT19937& Framework::GetGenerator()
{
    if (!_generator) {
        _generator = std::make_unique<MT19937>(SDL_GetTicks());
    }
    return *_generator;
}

bool Framework::OkToRun(int osCheck, const wstring16& gdfPath, bool singleInstance)
{
    return StartChecks::OkToRun(osCheck, gdfPath, singleInstance);
}

wstring16 Framework::CreateExclusionName(const wstring16& name, int kind)
{
    return ExclusionName::Create(name, kind);
}

int Framework::DetermineOSVersion()
{
    return StartChecks::DetermineOSVersion();
}

int Framework::GetOSVersion()
{
    return StartChecks::GetOSVersion();
}

int Framework::GetSavedGamesPath(char16* buffer, int size, const wstring16& gameFolder)
{
    return RichSavedGame().GetSavedGamesPath(buffer, size, gameFolder);
}

int Framework::WriteRichSavedGame(const wstring16& fileName, const wstring16& extension,
                                  const wstring16& gameFolder, int thumbnailOffset,
                                  const wstring16& gameId, const wstring16& thumbnailFile)
{
    // The game's title is its product name; the game adds nothing of its own
    // after the header.
    return RichSavedGame().Write(fileName, extension, gameFolder, thumbnailOffset, gameId,
                                 thumbnailFile, Debug::GetProductName(), nullptr) ? 1 : 0;
}

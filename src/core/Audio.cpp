/*
 * Keeps no open flag of its own: the mixer's count of opens, as Mix_QuerySpec returns it, tells
 * whether a device is there and how often it must be closed. Open brings that count to zero, makes
 * sure SDL's audio subsystem runs, opens the device and then restores the mixer's channel count
 * from the pool. A successful Open also resets gClosedReported, so the next closed spell is logged
 * plainly once more.
 */
#include "core/Audio.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "core/Channel.h"

namespace {
bool gClosedReported = false;
}

bool Audio::Open(int chunkSize, int frequency, unsigned short format, int channels)
{
    Close();
    Debug log(u"Audio");
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        log.DebugVar2(0, u"Audio: no sound system: %s", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(frequency, format, channels, chunkSize) < 0) {
        log.DebugVar2(0, u"Audio: the device did not open: %s", Mix_GetError());
        return false;
    }
    gClosedReported = false;
    // A device opened again starts with the mixer's default channel count;
    // give it back the channels the pool already holds.
    if (Channel::ChannelCount() > 0) {
        Mix_AllocateChannels(Channel::ChannelCount());
    }
    return true;
}

void Audio::Close()
{
    // Only the last close releases the device: after two opens the count is 2 and two closes are
    // needed.
    int times = Mix_QuerySpec(nullptr, nullptr, nullptr);
    for (int i = 0; i < times; ++i) {
        Mix_CloseAudio();
    }
}

bool Audio::IsOpen()
{
    return Mix_QuerySpec(nullptr, nullptr, nullptr) > 0;
}

int Audio::GetFrequency()
{
    int frequency = 0;
    return Mix_QuerySpec(&frequency, nullptr, nullptr) > 0 ? frequency : 0;
}

unsigned short Audio::GetFormat()
{
    Uint16 format = 0;
    return Mix_QuerySpec(nullptr, &format, nullptr) > 0 ? format : 0;
}

int Audio::GetChannels()
{
    int channels = 0;
    return Mix_QuerySpec(nullptr, nullptr, &channels) > 0 ? channels : 0;
}

void Audio::ReportClosed(const char16* what)
{
    Debug log(u"Audio");
    log.DebugVar2(gClosedReported ? 2 : 0, u"%ls: no audio device is open, nothing is played", what);
    gClosedReported = true;
}

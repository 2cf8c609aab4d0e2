/*
 * Loads the [game] settings into typed fields once, in the constructor, and pushes the debug and
 * video switches on to their layers there. Later reads come from the fields, not from the
 * configuration. Most setters update the field first and then write the same value under the same
 * key, saving to disk only when the caller passes flush. The stretch setter instead passes its
 * value to the video layer and writes no key.
 */
#include "core/ConfigFileGame.h"

#include <algorithm>

#include "core/Debug.h"
#include "core/SDL_VideoWrapper.h"

namespace {
const char16* const kSection = u"game";
}

ConfigFileGame::ConfigFileGame(const wstring16& path)
    : ConfigFile(path, /*plainOnly*/ true, /*requireScrambled*/ false, /*quietIfMissing*/ true,
                 /*keepBareLines*/ true)
{
    SetDescription(u"ConfigFileGame");
    // Whatever the file was read in, it is written back as plain 8-bit text.
    SetEncodingRead(kEncoding8Bit);

    // Clamped on load as well as in the setters, so a hand-edited musicvol=300 is held as 127 and
    // -5 as 0.
    _musicVolume = ClampVolume(ReadInt(u"musicvol", 64));
    _soundsVolume = ClampVolume(ReadInt(u"soundsvol", 64));
    _voiceVolume = ClampVolume(ReadInt(u"voicevol", 64));
    _highDetail = ReadBool(u"highdetail", true);
    _fullScreen = ReadBool(u"fullscreen", true);
    _betaTracker = ReadBool(u"betatracker", false);
    _showFps = ReadBool(u"fps", false);
    _checkCpu = ReadBool(u"checkcpu", true);
    _cpuThreshold = ReadInt(u"cputhreshold", 800);
    _cpuDoubleBufferThreshold = ReadInt(u"cpusbthreshold", 1200);
    _videoMemThreshold = ReadInt(u"videomemthreshold", 32767);
    _audioChannels = ReadInt(u"audiochannels", 0);
    // Only the upper end is limited: 300 is logged and becomes 256, while 0 or -1 passes through.
    if (_audioChannels > kMaxAudioChannels) {
        // Below 1 stays as it is: it asks for the engine's own number.
        DebugVar2(0, u"%ls [game] audiochannels=%d is more than %d; %d channels are used.", GetFileName().c_str(),
                  _audioChannels, kMaxAudioChannels, kMaxAudioChannels);
        _audioChannels = kMaxAudioChannels;
    }
    _allowDoubleBuffered = ReadBool(u"allowdoublebuffered", true);
    _audioBufferSize = ClampAudioBufferSize(ReadInt(u"audiobuffersize", 2048));
    // framerate=30 is raised to 60 and 1000 is cut to 500.
    _frameRate = std::clamp(ReadInt(u"framerate", 60), kMinFrameRate, kMaxFrameRate);
    _restWait = std::clamp(ReadInt(u"restwait", 500), 0, kMaxRestWait);
    _stretchWideScreen = ReadInt(u"stretchwidescreen", 1);
    ReadInt(u"savecrashes", 0);  // kept in the file for older tools; not used
    // Only a value that truncates to exactly 1 turns this on; 2 leaves it off.
    Debug::UseDebugVar(ReadInt(u"usedebugvar", 0) == 1);
    // The video layer takes its switches from here before any mode is set.
    SDL_VideoWrapper::ForceStretch(_stretchWideScreen);
    SDL_VideoWrapper::UseSpecialAlphaBlit(_specialAlphaBlit);
}

ConfigFileGame::~ConfigFileGame() = default;

int ConfigFileGame::ClampVolume(int volume)
{
    return std::clamp(volume, 0, kMaxVolume);
}

int ConfigFileGame::ClampAudioBufferSize(int samples)
{
    // Clearing the two lowest bits rounds down: 1023 becomes 1020. Both limits are multiples of 4,
    // so the result cannot drop below the minimum.
    return std::clamp(samples, kMinAudioBuffer, kMaxAudioBuffer) & ~3;
}

int ConfigFileGame::ReadInt(const char16* key, int defaultValue)
{
    const double value = Value(kSection, key, static_cast<double>(defaultValue));
    // Truncated towards zero; a value outside int's range saturates instead
    // of being undefined.
    if (value >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int constant.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

bool ConfigFileGame::ReadBool(const char16* key, bool defaultValue)
{
    return ValueAsBool(kSection, key, defaultValue);
}

void ConfigFileGame::WriteInt(const char16* key, int value, bool flush)
{
    Write(kSection, key, value);
    // Without flush the value is only handed to the configuration, so several changes can share
    // one save.
    if (flush) Flush();
}

void ConfigFileGame::SetMusicVolume(int volume, bool flush)
{
    _musicVolume = ClampVolume(volume);
    // Writes the clamped field, not the argument, so a request for 200 stores 127 in both places.
    WriteInt(u"musicvol", _musicVolume, flush);
}

void ConfigFileGame::SetSoundsVolume(int volume, bool flush)
{
    _soundsVolume = ClampVolume(volume);
    WriteInt(u"soundsvol", _soundsVolume, flush);
}

void ConfigFileGame::SetVoiceVolume(int volume, bool flush)
{
    _voiceVolume = ClampVolume(volume);
    WriteInt(u"voicevol", _voiceVolume, flush);
}

void ConfigFileGame::SetHighDetail(bool on, bool flush)
{
    _highDetail = on;
    // Written without a flush of its own; the WriteInt below flushes after both keys are set, so
    // one save carries the pair.
    Write(kSection, u"highdetail", on ? 1 : 0);
    WriteInt(u"checkcpu", 0, flush);
}

void ConfigFileGame::SetFullScreen(bool on, bool flush)
{
    _fullScreen = on;
    WriteInt(u"fullscreen", on ? 1 : 0, flush);
}

void ConfigFileGame::SetAllowDoubleBuffered(bool on, bool flush)
{
    _allowDoubleBuffered = on;
    WriteInt(u"allowdoublebuffered", on ? 1 : 0, flush);
}

void ConfigFileGame::SetStretchWideScreen(int stretch)
{
    _stretchWideScreen = stretch;
    SDL_VideoWrapper::ForceStretch(_stretchWideScreen);
}

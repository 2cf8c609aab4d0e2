// The machine-level settings "game.cfg", section [game]: volumes, detail,
// full screen and the video, audio and diagnostic switches, read once into
// typed fields with their defaults and clamps. The setters change one field,
// write it into the configuration and flush when asked; the file is always
// written back as plain 8-bit text. Owned by the framework for the whole run.
#pragma once

#include "core/ConfigFile.h"

class ConfigFileGame : public ConfigFile {
public:
    explicit ConfigFileGame(const wstring16& path);
    ~ConfigFileGame() override;
    ConfigFileGame(const ConfigFileGame&) = delete;
    ConfigFileGame& operator=(const ConfigFileGame&) = delete;

    // Clamp to 0..127, store, write under [game] and flush when asked.
    void SetMusicVolume(int volume, bool flush);
    void SetSoundsVolume(int volume, bool flush);
    void SetVoiceVolume(int volume, bool flush);
    // Also writes checkcpu=0, so the processor check does not run again once
    // the file is saved; the in-memory check switch stays as it was.
    void SetHighDetail(bool on, bool flush);
    void SetFullScreen(bool on, bool flush);
    void SetAllowDoubleBuffered(bool on, bool flush);

    int GetMusicVolume() const { return _musicVolume; }
    int GetSoundsVolume() const { return _soundsVolume; }
    int GetVoiceVolume() const { return _voiceVolume; }
    bool GetHighDetail() const { return _highDetail; }
    bool GetFullScreen() const { return _fullScreen; }
    bool GetBetaTracker() const { return _betaTracker; }
    bool GetShowFps() const { return _showFps; }
    bool GetCheckCpu() const { return _checkCpu; }
    int GetCpuThreshold() const { return _cpuThreshold; }
    int GetCpuDoubleBufferThreshold() const { return _cpuDoubleBufferThreshold; }
    int GetVideoMemThreshold() const { return _videoMemThreshold; }
    int GetBitsPerPixel() const { return _bitsPerPixel; }
    int GetAppWidth() const { return _appWidth; }
    int GetAppHeight() const { return _appHeight; }
    int GetDisplayToggle() const { return _displayToggle; }
    void SetDisplayToggle(int value) { _displayToggle = value; }
    int GetDisplayToggleEnable() const { return _displayToggleEnable; }
    int GetAudioChannels() const { return _audioChannels; }
    bool GetAllowDoubleBuffered() const { return _allowDoubleBuffered; }
    int GetAudioBufferSize() const { return _audioBufferSize; }
    int GetImageSwitch() const { return _imageSwitch; }
    int GetStretchWideScreen() const { return _stretchWideScreen; }
    // In memory only: the value handed to the video layer.
    void SetStretchWideScreen(int stretch);
    int GetSpecialAlphaBlit() const { return _specialAlphaBlit; }
    int GetCenterInXYTransform() const { return _centerInXYTransform; }
    // The frame-rate cap: frames a second while anything moves.
    int GetFrameRate() const { return _frameRate; }
    // The longest the main loop sleeps while nothing on screen changes by
    // itself, in ms; input ends the sleep at once.
    int GetRestWait() const { return _restWait; }

    static constexpr int kMaxVolume = 127;
    static constexpr int kMinAudioBuffer = 256;
    static constexpr int kMaxAudioBuffer = 4096;
    // More mixing channels than a game could ever sound at once only cost
    // memory and start-up time.
    static constexpr int kMaxAudioChannels = 256;

    static int ClampVolume(int volume);
    // Clamped to 256..4096, then cut down to a multiple of 4.
    static int ClampAudioBufferSize(int samples);
    static constexpr int kMinFrameRate = 60;
    static constexpr int kMaxFrameRate = 500;
    static constexpr int kMaxRestWait = 1000;

private:
    int ReadInt(const char16* key, int defaultValue);
    bool ReadBool(const char16* key, bool defaultValue);
    void WriteInt(const char16* key, int value, bool flush);

    int _musicVolume = 64;
    int _soundsVolume = 64;
    int _voiceVolume = 64;
    bool _highDetail = true;
    bool _fullScreen = true;
    bool _betaTracker = false;          // the usage tracker is created on request
    bool _showFps = false;
    bool _checkCpu = true;
    int _cpuThreshold = 800;            // MHz; below it high detail goes off
    int _cpuDoubleBufferThreshold = 1200;  // MHz; below it double buffering goes off
    int _videoMemThreshold = 32767;
    int _bitsPerPixel = 32;             // fixed, not read from the file
    int _appWidth = 800;                // fixed
    int _appHeight = 600;               // fixed
    int _displayToggle = 0;             // flipped by key presses while enabled
    int _displayToggleEnable = 0;       // no key of the file sets it
    int _audioChannels = 0;             // below 1: the engine's own number
    bool _allowDoubleBuffered = true;
    int _audioBufferSize = 2048;        // samples
    int _imageSwitch = 0;
    int _stretchWideScreen = 1;         // handed to the video layer
    int _specialAlphaBlit = 1;          // fixed; handed to the video layer
    int _centerInXYTransform = 1;       // fixed; for the texture mapper
    int _frameRate = 60;                // frames a second, kMinFrameRate..kMaxFrameRate
    int _restWait = 500;                // ms, 0..kMaxRestWait
};

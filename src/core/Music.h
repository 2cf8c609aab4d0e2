// Music is one music track, loaded by SDL_mixer as a stream, whose handle it
// owns. The static operations drive the mixer's single music stream. While
// music is off (switched off, or no audio device) every operation does
// nothing and reports that nothing plays. A track started while sounds are
// blocked starts paused. Main thread only.
#pragma once

#include "core/Debug.h"

struct _Mix_Music;

class Music : public Debug {
public:
    explicit Music(const char16* fileName);
    ~Music() override;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // A new track, also when loading failed.
    static Music* LoadMusic(const wstring16& fileName);

    bool IsValid() const { return _music != nullptr; }
    _Mix_Music* GetMusic() const { return _music; }
    // The mixer's music type; 0 without a handle.
    int GetType() const;

    // loops counts plays: 1 plays once, 3 three times, 0 once, -1 for ever.
    // True when the track started.
    static bool Play(Music* music, int loops);
    // Halts the current music, then fades the track in from a position in
    // seconds.
    static bool FadeIn(Music* music, int fadeMs, int loops, double position);
    static void FadeOut(int ms);
    static void Stop();
    static void Pause();
    static void Resume();
    static void Rewind();
    static void SetVolume(int volume);
    static int GetVolume();
    static bool IsPlaying();
    static bool IsPaused();
    static bool IsFading();
    static bool IsFadingOut();
    static bool IsFadingIn();
    static void MusicOff() { _musicOff = true; }
    static bool IsMusicOn() { return !_musicOff; }
    // The mixer counts further repeats where the engine counts plays.
    static int ToMixerLoops(int loops) { return loops > 0 ? loops - 1 : loops; }

private:
    // Music is on and a device is open; otherwise logs what was skipped.
    static bool Usable(const char16* what);
    static bool Quiet();
    // A new track starts paused while sounds are blocked.
    static void PauseIfBlocked();

    _Mix_Music* _music = nullptr;   // owned; null when loading failed or music was off
    static bool _musicOff;
};

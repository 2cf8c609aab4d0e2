// Channel is the pool of mixer channels: the entry at index i is SDL_mixer
// channel i. A channel remembers who must hear of the end of its sound. The
// mixer's finished callback only clears the channel's two flags (from the
// audio thread); the end report goes out later on the main thread, from
// CheckSoundEndCues or when the channel is handed out again. Listeners are
// not owned. The pool owns its channels; the spare channel (number -1) is
// handed out when no real channel can be had and never touches the mixer.
// Channel 0 is never handed out for a new sound, so the refusal result 0 of
// the sound layer names a channel that never plays anything.
#pragma once

#include <atomic>
#include <vector>

#include "core/Debug.h"

class CueListener;
class Sound;

class Channel : public Debug {
public:
    static constexpr int kMaxChannels = 50;   // the pool grows on demand up to this
    static constexpr int kFirstFreeChannel = 1;   // channel 0 is kept silent

    explicit Channel(int mixerChannel);
    ~Channel() override;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Starts the sound's chunk on this channel. loops: extra repeats (-1
    // without end); ticks: a time limit in ms (-1 none). The listener hears
    // CUE_SOUND_ENDED with cueName, or ChangeStateSound(nextState, value)
    // when nextState is 0 or more; also after a failed start, next frame.
    bool Play(Sound* sound, int loops, int ticks, CueListener* listener, const wstring16& cueName,
              int nextState, int value);
    bool FadeIn(Sound* sound, int fadeMs, int loops, int ticks, CueListener* listener,
                const wstring16& cueName, int nextState, int value);
    bool Pause();
    bool Resume();
    // Halts the sound; nobody hears of its end.
    bool Stop();
    bool FadeOut(int ms);
    bool Expire(int ms);
    bool Pan(int left, int right);
    bool SetVolume(int volume);
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsFading() const;
    bool IsFadingIn() const;
    bool IsFadingOut() const;
    int GetChannelNum() const { return _mixerChannel; }
    // Busy while a sound plays or is paused on it.
    bool IsBusy() const { return _playing || _paused; }
    bool HasPendingReport() const { return !IsBusy() && _cueListener != nullptr; }

    static bool Allocate(int count);
    static int ChannelCount();
    // -1: a free channel (growing the pool when none is); otherwise the pool
    // entry, or the spare channel for a number outside the pool.
    static Channel* GetChannel(int index);
    static void StopChannel(int index);
    static void FadeOutChannel(int index, int ms);
    static void StopAll();
    static void PauseAll();
    static void ResumeAll();
    static void FadeAll(int ms);
    // Null: from every channel. A dropped listener hears nothing more.
    static void DetachCueListener(CueListener* listener);
    // Delivers the end reports of the channels whose sound ended; main
    // thread, once a frame.
    static void CheckSoundEndCues();
    static bool AllStopped();
    static void DeleteGlobals();
    // The mixer's finished callback, also the seam through which a test ends
    // a sound: clears the channel's flags and nothing else.
    static void ChannelFinishedCallback(int channel);

private:
    // fadeMs below 0 plays without a fade.
    bool Start(Sound* sound, int fadeMs, int loops, int ticks, CueListener* listener,
               const wstring16& cueName, int nextState, int value);
    // Takes the pending end report off the channel and delivers it; the
    // fields are cleared first, because the listener may start a new sound.
    void DeliverEndReport();
    void ClearReport();
    bool IsSpare() const { return _mixerChannel < 0; }
    bool MixerUsable(const char16* what) const;

    static std::vector<Channel*>& List();
    static Channel* Spare();
    // Looks a channel up without logging; safe on the audio thread.
    static Channel* Find(int index);

    std::atomic<bool> _paused{false};    // cleared by the audio thread too
    std::atomic<bool> _playing{false};   // cleared by the audio thread too
    int _mixerChannel;                   // -1 for the spare channel
    CueListener* _cueListener = nullptr; // not owned; null when nobody waits
    wstring16 _cueName;                  // the sound's name, or "Loaded From File"
    int _nextState = -1;                 // 0 or more: report by ChangeStateSound
    int _value = 1;                      // second argument of ChangeStateSound

    static std::vector<Channel*>* _channelList;   // the pool; grown and shrunk under the audio lock
    static Channel* _nullChannel;                 // the spare channel
};

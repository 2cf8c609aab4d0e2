/*
 * Flags and _cueListener together give a channel's state: busy while a flag is set, owing a report
 * when neither is set but a listener remains, free when both are gone. Play and FadeIn go through
 * Start, which stores the report before it tries the mixer, so a refused start lands in the owing
 * state. GetChannel(-1) settles owed reports while it looks for a free channel, and
 * CheckSoundEndCues settles the rest. Starting a chunk and resizing the pool hold SDL's audio
 * lock, because the finished callback reads the pool and clears flags from the audio thread.
 */
#include "core/Channel.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <exception>

#include "core/Audio.h"
#include "core/CueListener.h"
#include "core/Sound.h"
#include "platform/PlatformEvents.h"

std::vector<Channel*>* Channel::_channelList = nullptr;
Channel* Channel::_nullChannel = nullptr;

namespace {

// Holds SDL's audio lock for a scope. The mixer runs its finished callback
// with this lock held, so nothing it reads changes under it. SDL's lock is
// recursive, and the mixer takes it again inside the calls made here.
class AudioLock {
public:
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

void Warn(const char16* text)
{
    Debug log(u"Channel");
    log.DebugVar2(0, u"%ls", text);
}

}  // namespace

Channel::Channel(int mixerChannel) : _mixerChannel(mixerChannel)
{
    SetName(u"Channel");
}

Channel::~Channel() = default;

// Built on first use, with room reserved so that growth up to kMaxChannels moves no elements.
// After DeleteGlobals the next call begins a new, empty pool.
std::vector<Channel*>& Channel::List()
{
    if (!_channelList) {
        _channelList = new std::vector<Channel*>();
        _channelList->reserve(kMaxChannels);
    }
    return *_channelList;
}

// Number -1 makes MixerUsable refuse each start on this channel, yet Start still records the
// listener there, which is how a request that got no channel receives its end report.
Channel* Channel::Spare()
{
    if (!_nullChannel) {
        _nullChannel = new Channel(-1);
    }
    return _nullChannel;
}

Channel* Channel::Find(int index)
{
    // Reads _channelList itself instead of calling List, so a callback arriving when there is no
    // pool gets null and does not create one on the audio thread.
    if (!_channelList || index < 0 || index >= static_cast<int>(_channelList->size())) {
        return nullptr;
    }
    return (*_channelList)[index];
}

bool Channel::MixerUsable(const char16* what) const
{
    // Tested before the device, so a start on the spare channel fails without a log line.
    if (IsSpare()) {
        return false;
    }
    if (!Audio::IsOpen()) {
        Audio::ReportClosed(what);
        return false;
    }
    return true;
}

bool Channel::Play(Sound* sound, int loops, int ticks, CueListener* listener, const wstring16& cueName,
                   int nextState, int value)
{
    try {
        if (IsVerbose()) {
            DebugVar2(2, u"Channel::Play()");
        }
        return Start(sound, -1, loops, ticks, listener, cueName, nextState, value);
    } catch (const std::exception&) {
        Warn(u" WARNING: Exception in Channel Play.");
        return false;
    }
}

bool Channel::FadeIn(Sound* sound, int fadeMs, int loops, int ticks, CueListener* listener,
                     const wstring16& cueName, int nextState, int value)
{
    try {
        if (IsVerbose()) {
            DebugVar2(2, u"Channel::FadeIn()");
        }
        // A negative fade becomes 0 because Start takes a value below 0 to mean no fade at all: -5
        // is passed on as a fade of 0 ms.
        return Start(sound, fadeMs < 0 ? 0 : fadeMs, loops, ticks, listener, cueName, nextState, value);
    } catch (const std::exception&) {
        Warn(u" WARNING: FadeIn.");
        return false;
    }
}

bool Channel::Start(Sound* sound, int fadeMs, int loops, int ticks, CueListener* listener,
                    const wstring16& cueName, int nextState, int value)
{
    // A listener still waiting here is replaced and hears nothing about the earlier sound.
    if (_cueListener && IsVerbose()) {
        DebugVar2(-1, u"Channel::_cue is overwritten");
    }
    _cueListener = listener;
    _cueName = cueName;
    _nextState = nextState;
    _value = value;
    // HasPendingReport needs both flags clear, so dropping them up front makes a start that gets
    // no further count as ended.
    _paused = false;
    _playing = false;
    Mix_Chunk* chunk = sound ? sound->GetChunk() : nullptr;
    bool started = false;
    // Passing -1 asks the mixer for its channel count without changing it. With 8 mixer channels,
    // entry 7 passes and entry 8 is refused.
    if (MixerUsable(u"Channel::Play") && chunk && _mixerChannel < Mix_AllocateChannels(-1)) {
        Mix_ChannelFinished(ChannelFinishedCallback);
        // Under the audio lock nothing can finish before the flag is set: a
        // very short chunk could otherwise end, and have its flag cleared,
        // before this thread marked the channel playing, leaving it busy for
        // ever. A sound still on the channel is halted first, so that its
        // finished callback cannot clear the flag of the new one.
        AudioLock lock;
        if (Mix_Playing(_mixerChannel)) {
            Mix_HaltChannel(_mixerChannel);
        }
        _paused = false;
        _playing = true;
        int result = fadeMs < 0 ? Mix_PlayChannelTimed(_mixerChannel, chunk, loops, ticks)
                                : Mix_FadeInChannelTimed(_mixerChannel, chunk, loops, fadeMs, ticks);
        // Both calls return the channel used, or -1 on failure; a definite channel was asked for,
        // so success means getting that same number back.
        started = result == _mixerChannel;
        if (!started) {
            _playing = false;
        }
    }
    if (!started) {
        if (IsVerbose()) {
            DebugVar2(2, u"   Failed.");
        }
        return false;
    }
    if (IsVerbose()) {
        DebugVar2(2, u"   Playing %ls on channel %d", sound->GetFileName().c_str(), _mixerChannel);
    }
    return true;
}

bool Channel::Pause()
{
    // Only a playing channel can pause; a paused flag on a silent channel
    // would keep it busy for ever.
    if (_playing && MixerUsable(u"Channel::Pause")) {
        // _playing stays set during a pause, so Resume only has to drop _paused.
        _paused = true;
        Mix_Pause(_mixerChannel);
    }
    return true;
}

bool Channel::Resume()
{
    _paused = false;
    if (MixerUsable(u"Channel::Resume")) {
        Mix_Resume(_mixerChannel);
    }
    return true;
}

bool Channel::Stop()
{
    // The report is dropped before the halt, because Mix_HaltChannel runs the finished callback
    // and the channel would otherwise be left owing a report.
    ClearReport();
    if (MixerUsable(u"Channel::Stop")) {
        Mix_HaltChannel(_mixerChannel);
    }
    // Repeats what the callback does, since with no device open there is no callback to clear the
    // flags.
    _paused = false;
    _playing = false;
    return true;
}

// Leaves the report in place, so unlike with Stop the listener still hears of the end once the
// fade has run out.
bool Channel::FadeOut(int ms)
{
    return MixerUsable(u"Channel::FadeOut") && Mix_FadeOutChannel(_mixerChannel, ms) != 0;
}

bool Channel::Expire(int ms)
{
    return MixerUsable(u"Channel::Expire") && Mix_ExpireChannel(_mixerChannel, ms) != 0;
}

bool Channel::Pan(int left, int right)
{
    // The casts keep the low eight bits, so callers must stay within 0 to 255: 256 would become 0
    // and silence that side.
    return MixerUsable(u"Channel::Pan") &&
           Mix_SetPanning(_mixerChannel, static_cast<Uint8>(left), static_cast<Uint8>(right)) != 0;
}

bool Channel::SetVolume(int volume)
{
    if (!MixerUsable(u"Channel::SetVolume")) {
        return false;
    }
    Mix_Volume(_mixerChannel, volume);
    return true;
}

// Asks the mixer, where IsBusy reads the flags. The mixer counts a paused channel as playing. The
// spare must be ruled out first, because -1 means all channels to Mix_Playing.
bool Channel::IsPlaying() const
{
    return !IsSpare() && Audio::IsOpen() && Mix_Playing(_mixerChannel) != 0;
}

bool Channel::IsPaused() const
{
    return !IsSpare() && Audio::IsOpen() && Mix_Paused(_mixerChannel) != 0;
}

bool Channel::IsFading() const
{
    return !IsSpare() && Audio::IsOpen() && Mix_FadingChannel(_mixerChannel) != MIX_NO_FADING;
}

bool Channel::IsFadingIn() const
{
    return !IsSpare() && Audio::IsOpen() && Mix_FadingChannel(_mixerChannel) == MIX_FADING_IN;
}

bool Channel::IsFadingOut() const
{
    return !IsSpare() && Audio::IsOpen() && Mix_FadingChannel(_mixerChannel) == MIX_FADING_OUT;
}

void Channel::ClearReport()
{
    _cueListener = nullptr;
    _cueName.clear();
    _nextState = -1;
    _value = 1;
}

void Channel::DeliverEndReport()
{
    CueListener* listener = _cueListener;
    wstring16 name = _cueName;
    int nextState = _nextState;
    int value = _value;
    ClearReport();
    if (!listener) {
        return;
    }
    // With nextState 0 and value 1 the listener gets ChangeStateSound(0, 1); with -1 it gets Cue
    // and the stored name.
    if (nextState < 0) {
        listener->Cue(nullptr, CUE_SOUND_ENDED, name);
    } else {
        listener->ChangeStateSound(nextState, value);
    }
}

// A count below 1 empties the pool, returning true for 0 and false for a negative count. The
// result is also false when the mixer grants fewer channels than asked for; the pool then follows
// the granted number.
bool Channel::Allocate(int count)
{
    try {
        int granted = 0;
        if (count >= 1) {
            if (Audio::IsOpen()) {
                granted = Mix_AllocateChannels(count);
            } else {
                // Without a device the pool still works, so sound requests and
                // their end reports behave as they do on a silent machine.
                Audio::ReportClosed(u"Channel::Allocate");
                granted = count;
            }
        }
        std::vector<Channel*>& list = List();
        AudioLock lock;
        // Entries come and go only at the back, which keeps index and mixer channel equal: growing
        // from 8 to 10 adds channels 8 and 9.
        while (static_cast<int>(list.size()) > granted) {
            delete list.back();
            list.pop_back();
        }
        while (static_cast<int>(list.size()) < granted) {
            list.push_back(new Channel(static_cast<int>(list.size())));
        }
        return granted == count;
    } catch (const std::exception&) {
        Warn(u" WARNING: Exception in Allocate.");
        return false;
    }
}

int Channel::ChannelCount()
{
    return static_cast<int>(List().size());
}

Channel* Channel::GetChannel(int index)
{
    try {
        std::vector<Channel*>& list = List();
        if (index == -1) {
            // Each round scans for a free channel and, finding none, grows the pool by one and
            // scans again. From an empty pool the first round adds channel 0, which the scan
            // skips, and the second adds channel 1, which the third scan returns.
            for (;;) {
                // By index: an end report may grow the pool under the loop.
                for (int i = kFirstFreeChannel; i < static_cast<int>(list.size()); ++i) {
                    Channel* channel = list[i];
                    if (channel->IsBusy()) {
                        continue;
                    }
                    // An owed report must go out before the channel is reused, since Start would
                    // overwrite the listener.
                    if (channel->_cueListener) {
                        channel->DeliverEndReport();
                    }
                    // The report may have started a sound on this very channel.
                    if (!channel->IsBusy() && !channel->_cueListener) {
                        return channel;
                    }
                }
                int size = static_cast<int>(list.size());
                if (size >= kMaxChannels || !Allocate(size + 1)) {
                    return Spare();
                }
            }
        }
        if (index < 0 || index >= static_cast<int>(list.size())) {
            Debug log(u"Channel");
            log.DebugVar2(2, u"Channel::GetChannel( channel = %d ) - Invalid channel number", index);
            return Spare();
        }
        return list[index];
    } catch (const std::exception&) {
        Warn(u" WARNING: Exception in GetChannel.");
        // Only an exception yields null; a bad number or a full pool yields the spare channel.
        return nullptr;
    }
}

void Channel::StopChannel(int index)
{
    Channel* channel = Find(index);
    // A sound that has ended but not yet been reported is left alone, because Stop would discard
    // its report.
    if (channel && channel->IsBusy()) {
        channel->Stop();
    }
}

void Channel::FadeOutChannel(int index, int ms)
{
    Channel* channel = Find(index);
    if (!channel || !channel->IsBusy()) {
        return;
    }
    // The mixer does not advance a fade on a paused channel, which would stay busy, so it is
    // halted at once and its report dropped.
    if (channel->_paused) {
        channel->Stop();
    } else {
        channel->FadeOut(ms);
    }
}

// Unlike Stop, this keeps the reports: the callback clears the flags of each halted channel, and
// CheckSoundEndCues then tells the listeners.
void Channel::StopAll()
{
    if (Audio::IsOpen()) {
        Mix_HaltChannel(-1);
    } else {
        Audio::ReportClosed(u"Channel::StopAll");
    }
}

void Channel::PauseAll()
{
    if (Audio::IsOpen()) {
        Mix_Pause(-1);
    } else {
        Audio::ReportClosed(u"Channel::PauseAll");
    }
}

void Channel::ResumeAll()
{
    if (Audio::IsOpen()) {
        Mix_Resume(-1);
    } else {
        Audio::ReportClosed(u"Channel::ResumeAll");
    }
}

// Treats each busy channel as FadeOutChannel does, so paused sounds end unreported while faded
// ones still report.
void Channel::FadeAll(int ms)
{
    try {
        std::vector<Channel*>& list = List();
        for (size_t i = 0; i < list.size(); ++i) {
            Channel* channel = list[i];
            if (!channel->IsBusy()) {
                continue;
            }
            if (channel->_paused) {
                channel->Stop();
            } else {
                channel->FadeOut(ms);
            }
        }
    } catch (const std::exception&) {
        Warn(u" WARNING: Exception in FadeAll.");
    }
}

// Channels hold bare pointers, so a listener must be detached before it is destroyed. The sounds
// themselves play on.
void Channel::DetachCueListener(CueListener* listener)
{
    for (Channel* channel : List()) {
        if (!listener || channel->_cueListener == listener) {
            channel->ClearReport();
        }
    }
    if (_nullChannel && (!listener || _nullChannel->_cueListener == listener)) {
        _nullChannel->ClearReport();
    }
}

void Channel::CheckSoundEndCues()
{
    std::vector<Channel*>& list = List();
    // By index: a listener may start sounds and so grow the pool.
    for (size_t i = 0; i < list.size(); ++i) {
        // A channel is visited once per call: if its listener restarts a sound there and that
        // fails, the new report waits for a later visit, so failing restarts cannot trap the loop.
        if (list[i]->HasPendingReport()) {
            list[i]->DeliverEndReport();
        }
    }
    // A start refused for want of a channel still owes its listener an end.
    if (_nullChannel && _nullChannel->_cueListener) {
        _nullChannel->DeliverEndReport();
    }
}

// A paused sound counts as not stopped; an end report still owed does not count. An empty pool
// gives true.
bool Channel::AllStopped()
{
    for (Channel* channel : List()) {
        if (channel->IsBusy()) {
            return false;
        }
    }
    return true;
}

void Channel::DeleteGlobals()
{
    if (_channelList) {
        // Keeps the finished callback from finding a channel that is being deleted; once the lock
        // is released, Find sees a null pool.
        AudioLock lock;
        for (Channel* channel : *_channelList) {
            delete channel;
        }
        delete _channelList;
        _channelList = nullptr;
    }
    delete _nullChannel;
    _nullChannel = nullptr;
}

void Channel::ChannelFinishedCallback(int channel)
{
    // The flags are cleared before the wake-up, so the main loop finds the report ready to
    // deliver.
    Channel* found = Find(channel);
    if (found) {
        found->_paused = false;
        found->_playing = false;
    }
    // The end report goes out from the main loop's next frame, which need
    // not wait out its rest.
    PlatformEvents::Wake();
}

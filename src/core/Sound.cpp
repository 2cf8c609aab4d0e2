/*
 * Reads sound files, converts them to the device's format when they are to be played, and starts
 * them on mixer channels. Init loads the samples, or a whole chunk when the data is not WAVE;
 * GetChunk later builds the playable chunk, first dropping idle chunks of other sounds through the
 * shared _chunksMade list. The starts by name look a Sound up through ResourceLookup and meet in
 * StartOnFreeChannel, which hands it to a Channel with the listener and its cue. Pause can set
 * _blocked to turn those starts away, and _records holds recent start times for the repeat limit.
 */
#include "core/Sound.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <set>

#include "core/Audio.h"
#include "core/Channel.h"
#include "core/File.h"
#include "core/ResourceLookup.h"
#include "core/TickSource.h"
#include "core/WaveFileCheck.h"

// 128 is the mixer's full volume. It is applied when a sound starts or ResetVolume runs, so a
// change does not reach channels already playing.
int Sound::_systemVolume = 128;
int Sound::_limitSoundCount = 1;
bool Sound::_useBlocking = false;
bool Sound::_blocked = false;
std::vector<Sound::Record> Sound::_records;
// Bare pointers, not owned: FreeChunk, which the destructor also calls, takes a sound out before
// its chunk goes.
std::vector<Sound*> Sound::_chunksMade;

namespace {
// Cue name given to the channel for a sound started by pointer, where no registry name is at hand.
const wstring16 kLoadedFromFile = u"Loaded From File";

// Static methods have no object to log through, so a temporary Debug is made. The text goes in as
// an argument, so a percent sign in a file name is not read as a format.
void Log(int code, const wstring16& text)
{
    Debug log(u"Sound");
    log.DebugVar2(code, u"%ls", text.c_str());
}
}  // namespace

Sound::Sound(const char16* fileName, bool deferLoad)
{
    wstring16 name = fileName ? fileName : u"";
    // A name of 120 units keeps its first 99, and the terminator then lands in the last slot,
    // _fileName[99].
    if (name.size() >= kFileNameUnits) {
        DebugVar2(0, u"Sound file name longer than %d characters, cut: %ls", kFileNameUnits - 1, name.c_str());
        name.resize(kFileNameUnits - 1);
    }
    std::copy(name.begin(), name.end(), _fileName);
    _fileName[name.size()] = 0;
    SetName(u"Sound: " + name);
    // The result of Init is dropped: after a failed load the object still exists, and IsValid
    // answers false.
    if (!deferLoad) {
        Init();
    }
}

Sound::~Sound()
{
    // The history is shared by all sounds, so destroying one forgets the recent starts of every
    // name.
    DeleteAllSoundRecords();
    // The chunk may play the samples themselves: it goes first.
    FreeChunk();
    if (_samples) {
        SDL_FreeWAV(_samples);
    }
}

void Sound::FreeChunk()
{
    if (!_chunk) {
        return;
    }
    // Only chunks made from samples are in the list; a kept one was never added.
    if (!_chunkKept) {
        _chunksMade.erase(std::remove(_chunksMade.begin(), _chunksMade.end(), this), _chunksMade.end());
    }
    // The mixer halts channels still playing the chunk before freeing it, so the samples under it
    // can be freed afterwards.
    Mix_FreeChunk(_chunk);
    _chunk = nullptr;
    _chunkKept = false;
}

// For 1000 bytes of samples converted to a 4000-byte chunk this gives 5000; if the chunk plays the
// samples directly, 1000.
size_t Sound::HeldBytes() const
{
    size_t bytes = _samplesLength;
    // A chunk over the samples themselves (the file already in the
    // device's format) holds nothing of its own.
    if (_chunk && _chunk->allocated) {
        bytes += _chunk->alen;
    }
    return bytes;
}

void Sound::LetIdleChunksGo()
{
    // FreeChunk erases from _chunksMade, so the loop walks a copy to keep its iterators valid.
    std::vector<Sound*> made = _chunksMade;
    for (Sound* sound : made) {
        if (!sound->IsPlaying()) {
            sound->FreeChunk();
        }
    }
}

Mix_Chunk* Sound::GetChunk()
{
    // Covers a chunk already made or kept, and also returns null when there are no samples or no
    // open device.
    if (_chunk || !_samples || !Audio::IsOpen()) {
        return _chunk;
    }
    LetIdleChunksGo();
    // The same conversion the mixer's own WAVE loader makes.
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, _samplesFormat, _samplesChannels, _samplesRate, Audio::GetFormat(),
                          Uint8(Audio::GetChannels()), Audio::GetFrequency()) < 0) {
        if (!_loadFailureReported) {
            _loadFailureReported = true;
            Log(-1, u"Sound file " + wstring16(_fileName) + u" cannot be played on this device: " +
                        S2WS(SDL_GetError()));
        }
        return nullptr;
    }
    Uint8* played = _samples;
    Uint32 playedLength = _samplesLength;
    if (convert.needed) {
        convert.len = int(_samplesLength);
        // SDL converts in place and the data may grow, so the buffer is len_mult times the
        // samples: 1000 bytes with a len_mult of 4 get 4000. The samples themselves stay unchanged
        // for the next conversion.
        convert.buf = static_cast<Uint8*>(std::malloc(size_t(_samplesLength) * size_t(convert.len_mult)));
        if (!convert.buf) {
            return nullptr;
        }
        std::memcpy(convert.buf, _samples, _samplesLength);
        if (SDL_ConvertAudio(&convert) < 0) {
            std::free(convert.buf);
            return nullptr;
        }
        played = convert.buf;
        // len_cvt is the length really produced, which may be less than the room allocated.
        playedLength = Uint32(convert.len_cvt);
    }
    // The chunk points at this buffer without copying it, so the buffer must live as long as the
    // chunk.
    _chunk = Mix_QuickLoad_RAW(played, playedLength);
    if (!_chunk) {
        if (played != _samples) {
            std::free(played);
        }
        return nullptr;
    }
    // The mixer frees a buffer it is told it allocated, with the chunk.
    _chunk->allocated = played != _samples ? 1 : 0;
    // A new chunk starts at full volume, so the sound's own volume is put back each time one is
    // made.
    Mix_VolumeChunk(_chunk, _ownVolume);
    _chunksMade.push_back(this);
    return _chunk;
}

// The caller owns the new object; SoundRegistry takes it over when it is registered there.
Sound* Sound::LoadSound(const wstring16& fileName, bool deferLoad)
{
    return new Sound(fileName.c_str(), deferLoad);
}

bool Sound::IsPlaying() const
{
    if (!_chunk || !Audio::IsOpen()) {
        return false;
    }
    // Passing -1 only asks for the number of channels and changes nothing.
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i) {
        // Both tests are needed: a channel still reports its last chunk after it has finished. A
        // paused channel counts as playing, so its chunk is not let go.
        if (Mix_Playing(i) && Mix_GetChunk(i) == _chunk) {
            return true;
        }
    }
    return false;
}

bool Sound::Init()
{
    if (_samples || _chunk) {
        return true;
    }
    // Leaves the sound unloaded without marking a failure, so a later Init can load it once the
    // device is open.
    if (!Audio::IsOpen()) {
        Audio::ReportClosed(_fileName);
        return false;
    }
    const std::string damage = WaveFileCheck::FileProblem(W2C(_fileName));
    if (!damage.empty()) {
        if (!_loadFailureReported) {
            _loadFailureReported = true;
            const wstring16 name = _fileName;
            Log(-1, u"Sound file " + name + u" is damaged");
            Debug::TellUser(name + u" is damaged: " + S2WS(damage) + u"; it is not played.");
        }
        return false;
    }
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = SDL_RWFromFile(W2C(_fileName), "rb");
    // The 1 makes SDL close the stream whether or not the load succeeds, which is why the second
    // attempt below opens the file again.
    if (stream && SDL_LoadWAV_RW(stream, 1, &spec, &samples, &length)) {
        _samples = samples;
        _samplesLength = length;
        _samplesRate = spec.freq;
        _samplesFormat = spec.format;
        _samplesChannels = spec.channels;
        return true;
    }
    // Not WAVE data: the mixer reads what else it knows whole, and that
    // chunk is kept.
    stream = SDL_RWFromFile(W2C(_fileName), "rb");
    if (stream) {
        _chunk = Mix_LoadWAV_RW(stream, 1);
    }
    if (_chunk) {
        _chunkKept = true;
        Mix_VolumeChunk(_chunk, _ownVolume);
    } else if (!_loadFailureReported) {
        // Once per sound: a sound that is asked for again stays silent
        // without a line each time.
        _loadFailureReported = true;
        const wstring16 name = _fileName;
        const wstring16 what = name + (File::Present(name) ? u" could not be read: " + S2WS(Mix_GetError())
                                                            : wstring16(u" could not be found."));
        Log(-1, u"Sound file " + what);
        Debug::TellUser(what);
    }
    return _chunk != nullptr;
}

// The value is remembered even without a chunk, and GetChunk or Init applies it when one appears.
// SetMyVolume only remembers it, leaving a present chunk as it is.
void Sound::SetVolume(int volume)
{
    _ownVolume = volume;
    if (_chunk) {
        Mix_VolumeChunk(_chunk, volume);
    }
}

int Sound::GetVolume() const
{
    if (_chunk) {
        // -1 reads the chunk's volume without setting it.
        return Mix_VolumeChunk(_chunk, -1);
    }
    return _samples ? _ownVolume : 0;
}

int Sound::StartOnFreeChannel(Sound* sound, int fadeMs, int loops, CueListener* listener,
                              const wstring16& cueName, int nextState, int value, bool volume)
{
    Channel* channel = Channel::GetChannel(-1);
    if (!channel) {
        return -1;
    }
    int number = channel->GetChannelNum();
    if (volume) {
        if (number == -1) {
            return -1;
        }
        channel->SetVolume(_systemVolume);
    }
    // A negative fadeMs means a plain start; 0 still takes the fade path.
    if (fadeMs < 0) {
        channel->Play(sound, loops, -1, listener, cueName, nextState, value);
    } else {
        channel->FadeIn(sound, fadeMs, loops, -1, listener, cueName, nextState, value);
    }
    return number;
}

int Sound::Play(const wstring16& name, CueListener* listener, int nextState, int value)
{
    return Play(name, 0, listener, nextState, value);
}

// The repeat check comes before the lookup, so a refused repeat answers 0 and an unknown name -1.
int Sound::Play(const wstring16& name, int loops, CueListener* listener, int nextState, int value)
{
    try {
        if (_blocked) {
            return -1;
        }
        if (!CheckSoundRecords(name)) {
            return 0;
        }
        Sound* sound = GetSound(name);
        if (!sound) {
            // A missing name is a data fault worth seeing once; a hover sound
            // asked for on every move would otherwise flood the log.
            static std::set<wstring16> reported;
            Log(reported.insert(name).second ? 0 : 2, u"Sound not found - " + name);
            return -1;
        }
        int number = StartOnFreeChannel(sound, -1, loops, listener, name, nextState, value, true);
        // Recorded after the attempt whatever number came back, so a start that found no channel
        // also counts toward the limit.
        AddSoundRecord(name);
        return number;
    } catch (const std::exception&) {
        return -1;
    }
}

int Sound::Play(Sound* sound, int loops, CueListener* listener, int nextState, int value)
{
    try {
        return StartOnFreeChannel(sound, -1, loops, listener, kLoadedFromFile, nextState, value, true);
    } catch (const std::exception&) {
        return -1;
    }
}

int Sound::PlayOneOf(const wstring16& group, CueListener* listener, int nextState, int value, bool allowRepeat)
{
    return PlayOneOf(group, 0, listener, nextState, value, allowRepeat);
}

int Sound::PlayOneOf(const wstring16& group, int loops, CueListener* listener, int nextState, int value,
                     bool allowRepeat)
{
    try {
        if (_blocked) {
            return -1;
        }
        // The last flag is ignored for a random pick; it only matters in order.
        wstring16 member = GetOneOf(group, false, allowRepeat, true);
        Sound* sound = member.empty() ? nullptr : GetSound(member);
        if (!sound) {
            return 0;
        }
        int number = StartOnFreeChannel(sound, -1, loops, listener, group, nextState, value, true);
        // The record and the cue carry the group's name, not the member's. The limit is not
        // checked here.
        AddSoundRecord(group);
        return number;
    } catch (const std::exception&) {
        return -1;
    }
}

int Sound::PlayInOrder(const wstring16& group, CueListener* listener, int nextState, int value,
                       bool alwaysFirst, bool noRandomStart)
{
    return PlayInOrder(group, 0, listener, nextState, value, alwaysFirst, noRandomStart);
}

// Unlike PlayOneOf, this leaves the channel's volume alone and writes no repeat record.
int Sound::PlayInOrder(const wstring16& group, int loops, CueListener* listener, int nextState, int value,
                       bool alwaysFirst, bool noRandomStart)
{
    try {
        if (_blocked) {
            return -1;
        }
        wstring16 member = GetOneOf(group, true, alwaysFirst, noRandomStart);
        Sound* sound = member.empty() ? nullptr : GetSound(member);
        if (!sound) {
            return 0;
        }
        return StartOnFreeChannel(sound, -1, loops, listener, group, nextState, value, false);
    } catch (const std::exception&) {
        return -1;
    }
}

int Sound::FadeIn(const wstring16& name, int fadeMs, CueListener* listener, int nextState, int value)
{
    return FadeIn(name, fadeMs, 0, listener, nextState, value);
}

int Sound::FadeIn(const wstring16& name, int fadeMs, int loops, CueListener* listener, int nextState, int value)
{
    try {
        if (_blocked) {
            return -1;
        }
        Sound* sound = GetSound(name);
        if (!sound) {
            return 0;
        }
        // Clamped so that a negative fade is not taken for a plain start.
        return StartOnFreeChannel(sound, std::max(fadeMs, 0), loops, listener, name, nextState, value, false);
    } catch (const std::exception&) {
        return -1;
    }
}

Sound* Sound::GetSound(const wstring16& name)
{
    ResourceLookup* registry = ResourceLookup::Get();
    return registry ? registry->FindSound(name) : nullptr;
}

// In order, the flags mean alwaysFirst and noRandomStart; otherwise flag2 is allowRepeat.
wstring16 Sound::GetOneOf(const wstring16& group, bool inOrder, bool flag2, bool flag3)
{
    ResourceLookup* registry = ResourceLookup::Get();
    if (!registry) return wstring16();
    return inOrder ? registry->SoundInOrder(group, flag2, flag3) : registry->SoundOneOf(group, flag2);
}

void Sound::Init(const wstring16& name)
{
    Sound* sound = GetSound(name);
    if (sound) {
        sound->Init();
    }
}

void Sound::ResetVolume(int channel)
{
    // The range check keeps out -1, which GetChannel takes as a request for a free channel.
    Channel* found = channel >= 0 && channel < Channel::ChannelCount() ? Channel::GetChannel(channel) : nullptr;
    if (found) {
        found->SetVolume(_systemVolume);
    }
}

void Sound::Pause()
{
    if (_useBlocking) {
        _blocked = true;
    }
    Channel::PauseAll();
}

void Sound::Resume()
{
    // Cleared whatever _useBlocking says, so switching it off during a pause cannot leave sounds
    // blocked.
    _blocked = false;
    Channel::ResumeAll();
}

void Sound::SetLimitSoundCount(int count)
{
    if (count < 1) {
        Log(0, u"Sound repeat limit below 1 would refuse every sound; using 1");
        count = 1;
    }
    _limitSoundCount = count;
}

bool Sound::CheckSoundRecords(const wstring16& name)
{
    uint32_t now = TickSource::Now();
    // Counts the start being asked for. With a limit of 2, one recent record gives 2 and passes;
    // two give 3 and are refused.
    int counter = 1;
    for (auto it = _records.rbegin(); it != _records.rend(); ++it) {
        // Unsigned difference: safe across the wrap of the tick count.
        if (it->name == name && now - it->tick < kRepeatWindowMs) {
            ++counter;
            if (counter > _limitSoundCount) {
                ClearOldSoundRecords();
                return false;
            }
        }
    }
    ClearOldSoundRecords();
    return true;
}

void Sound::AddSoundRecord(const wstring16& name)
{
    _records.push_back({name, TickSource::Now()});
}

void Sound::ClearOldSoundRecords()
{
    // A record 9 ms old stays and one 10 ms old goes, matching the check. A tick of 0xFFFFFFFE
    // seen at 3 is 5 ms old.
    uint32_t now = TickSource::Now();
    _records.erase(std::remove_if(_records.begin(), _records.end(),
                                  [now](const Record& r) { return now - r.tick >= kRepeatWindowMs; }),
                   _records.end());
}

void Sound::DeleteAllSoundRecords()
{
    _records.clear();
}

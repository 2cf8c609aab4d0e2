// Sound is one sound effect: a WAV file whose samples it keeps as the file
// holds them (its own rate, channels and sample format), and the SDL_mixer
// chunk made from them in the device's format when the sound is started.
// A mono file at half the device's rate is a quarter of its chunk, so a
// chunk is made only to be played: it goes again once no channel plays it
// and another sound is made ready, and the next start makes it anew. A file
// the mixer reads but that holds no WAVE data keeps its chunk for good. It
// owns both. Its static operations are how the engine plays sounds by
// the names the resource registry knows: they take a free Channel, set its
// volume and start the chunk, and answer the channel number (-1: nothing
// plays; 0: refused by the repeat limit, see Channel on why 0 is harmless).
// A process-wide pause can also block new sounds. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Debug.h"

struct Mix_Chunk;
class CueListener;

class Sound : public Debug {
public:
    static constexpr int kFileNameUnits = 100;   // the stored name holds 99 units and a terminator
    static constexpr unsigned kRepeatWindowMs = 10;

    Sound(const char16* fileName, bool deferLoad);
    ~Sound() override;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    static Sound* LoadSound(const wstring16& fileName, bool deferLoad);

    // Loads the samples once; a missing or broken file leaves none.
    bool Init();
    // The chunk to play, made from the samples when there is none (null
    // without samples or without a device). Making one first lets go of
    // the chunks no channel plays any more. Main thread only.
    Mix_Chunk* GetChunk();
    bool IsValid() const { return _samples != nullptr || _chunk != nullptr; }
    // The bytes the sound holds now: its samples and a chunk of its own.
    size_t HeldBytes() const;
    // How many sounds hold a chunk made from their samples.
    static size_t ChunksMadeCount() { return _chunksMade.size(); }
    // A mixer channel is playing this sound's chunk now.
    bool IsPlaying() const;
    wstring16 GetFileName() const { return wstring16(_fileName); }
    void SetMyVolume(int volume) { _ownVolume = volume; }
    void SetVolume(int volume);
    int GetVolume() const;

    static int Play(const wstring16& name, CueListener* listener, int nextState, int value);
    static int Play(const wstring16& name, int loops, CueListener* listener, int nextState, int value);
    // Starts this object with no block check and no repeat record.
    static int Play(Sound* sound, int loops, CueListener* listener, int nextState, int value);
    static int PlayOneOf(const wstring16& group, CueListener* listener, int nextState, int value,
                         bool allowRepeat);
    static int PlayOneOf(const wstring16& group, int loops, CueListener* listener, int nextState,
                         int value, bool allowRepeat);
    static int PlayInOrder(const wstring16& group, CueListener* listener, int nextState, int value,
                           bool alwaysFirst, bool noRandomStart);
    static int PlayInOrder(const wstring16& group, int loops, CueListener* listener, int nextState,
                           int value, bool alwaysFirst, bool noRandomStart);
    static int FadeIn(const wstring16& name, int fadeMs, CueListener* listener, int nextState, int value);
    static int FadeIn(const wstring16& name, int fadeMs, int loops, CueListener* listener, int nextState,
                      int value);

    static Sound* GetSound(const wstring16& name);
    static wstring16 GetOneOf(const wstring16& group, bool inOrder, bool flag2, bool flag3);
    static void Init(const wstring16& name);
    static void ResetVolume(int channel);
    // Pauses every channel; with the blocking switch on, also refuses new
    // sounds until Resume.
    static void Pause();
    static void Resume();
    static bool PreventNewSoundsFromPlaying() { return _blocked; }
    static void UsePreventNewSoundsFromPlaying(bool on) { _useBlocking = on; }
    // How many starts of one name may fall within 10 ms; at least 1.
    static void SetLimitSoundCount(int count);
    static void SetSystemVolume(int volume) { _systemVolume = volume; }
    static int GetSystemVolume() { return _systemVolume; }

    static bool CheckSoundRecords(const wstring16& name);
    static void AddSoundRecord(const wstring16& name);
    static void ClearOldSoundRecords();
    static void DeleteAllSoundRecords();
    static size_t SoundRecordCount() { return _records.size(); }
    static void DeleteGlobals() {}

private:
    struct Record {
        wstring16 name;
        uint32_t tick;   // tick count of the start
    };

    // Takes a free channel and starts the sound on it; volume: whether the
    // channel gets the system volume first. Answers the channel number.
    static int StartOnFreeChannel(Sound* sound, int fadeMs, int loops, CueListener* listener,
                                  const wstring16& cueName, int nextState, int value, bool volume);
    // Every chunk made from samples that no channel plays now goes.
    static void LetIdleChunksGo();
    void FreeChunk();

    Mix_Chunk* _chunk = nullptr;        // owned; made to be played, or kept for good (below)
    bool _chunkKept = false;            // read whole by the mixer: there are no samples to make it again
    uint8_t* _samples = nullptr;        // owned (the WAVE reader's buffer); null until loaded
    uint32_t _samplesLength = 0;        // in bytes
    int _samplesRate = 0;
    uint16_t _samplesFormat = 0;        // SDL's audio format word
    uint8_t _samplesChannels = 0;
    bool _loadFailureReported = false;  // a failed load is logged once
    char16 _fileName[kFileNameUnits];   // terminated
    int _ownVolume = 128;               // chunk volume, 0..128

    static int _systemVolume;           // channel volume set by every start by name
    static int _limitSoundCount;        // starts of one name allowed within 10 ms
    static bool _useBlocking;           // Pause also blocks new sounds
    static bool _blocked;               // new sounds are refused with -1
    static std::vector<Record> _records;   // recent starts, oldest first
    static std::vector<Sound*> _chunksMade;   // sounds holding a chunk made from their samples
};

// Shared by the sound tests: opens the mixer on SDL's dummy driver, writes
// small WAV files, and records what a cue listener hears.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Audio.h"
#include "core/Channel.h"
#include "core/CueListener.h"
#include "core/Debug.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "stage/Resources.h"
#include "core/TickSource.h"

namespace audiotest {

// Writes a 16-bit WAV of a quiet sine (the same in every channel).
inline void WriteTone(const std::string& path, int samples, int rate = 22050, int channels = 1)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t frame = 2 * uint32_t(channels);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + samples * frame);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(rate);
    u32(rate * frame);
    u16(uint16_t(frame));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(samples * frame);
    for (int i = 0; i < samples; ++i) {
        int16_t v = static_cast<int16_t>(3000 * std::sin(i * 0.1));
        for (int c = 0; c < channels; ++c)
            std::fwrite(&v, 2, 1, f);
    }
    std::fclose(f);
}

struct Heard {
    int code;
    wstring16 text;
    int state;
    int value;
    bool operator==(const Heard& o) const
    {
        return code == o.code && text == o.text && state == o.state && value == o.value;
    }
};

class RecordingListener : public CueListener {
public:
    using CueListener::Cue;
    void Cue(CastMember*, int code, const wstring16& text) override { heard.push_back({code, text, -1, 0}); }
    void ChangeStateSound(int state, int value) override { heard.push_back({0, u"", state, value}); }
    std::vector<Heard> heard;
};

inline unsigned gTicks = 1000;
inline unsigned FakeTicks() { return gTicks; }

// The mixer open on the dummy driver (CTest sets SDL_AUDIODRIVER=dummy) with
// a pool of `channels`, a tone file of one second and a registry entry
// "AU_TONE" for it. Ticks of the repeat limit are stepped by hand.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TickSource::SetForTest(FakeTicks);
        ASSERT_TRUE(Audio::Open(1024, 44100, AUDIO_S16SYS, 2));
        ASSERT_TRUE(Channel::Allocate(16));
        tone = dir.Path() + "/tone.wav";
        WriteTone(tone, 22050);
        Resources::CreateNewSound(u"AU_TONE", Debug::S2WS(tone));
        ASSERT_TRUE(Sound::GetSound(u"AU_TONE")->IsValid());
    }
    void TearDown() override
    {
        Channel::DetachCueListener(nullptr);
        Resources::DestroySounds();
        Channel::Allocate(0);
        Audio::Close();
        Channel::DeleteGlobals();
        Sound::DeleteAllSoundRecords();
        TickSource::SetForTest(nullptr);
        SDL_Quit();
    }
    // Starts the tone without end on a free channel; answers its number.
    int StartLooping(CueListener* listener = nullptr, const wstring16& cue = u"AU_TONE")
    {
        Channel* channel = Channel::GetChannel(-1);
        if (!channel->Play(Sound::GetSound(u"AU_TONE"), -1, -1, listener, cue, -1, 1)) {
            return -1;
        }
        return channel->GetChannelNum();
    }

    testsupport::TempDir dir;
    std::string tone;
};

}  // namespace audiotest

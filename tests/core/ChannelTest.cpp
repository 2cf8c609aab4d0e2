/*
 * Checks the pool of mixer channels: how channels are handed out, how the end of a sound reaches
 * its listener, and what still holds without an audio device. An end travels in two steps: the
 * finished callback, which the mixer calls on its own thread, leaves a pending report, and
 * CheckSoundEndCues later tells the listener on the main thread. Several tests call the callback
 * by hand, because the looping tone would never end by itself. Pool and device are static state
 * that the fixture opens and takes down around each of its tests.
 */
#include "AudioFixture.h"
#include "core/LogFile.h"
#include "platform/PlatformEvents.h"

#include <thread>

using audiotest::AudioFixture;
using audiotest::Heard;
using audiotest::RecordingListener;

using ChannelTest = AudioFixture;

TEST_F(ChannelTest, DeviceOpensAtTheRequestedFormatAndClosesToZeros)
{
    EXPECT_TRUE(Audio::IsOpen());
    EXPECT_EQ(Audio::GetFrequency(), 44100);
    EXPECT_EQ(Audio::GetFormat(), AUDIO_S16SYS);
    EXPECT_EQ(Audio::GetChannels(), 2);
    // TearDown closes the device once more, so closing has to bear being repeated.
    Audio::Close();
    EXPECT_FALSE(Audio::IsOpen());
    EXPECT_EQ(Audio::GetFrequency(), 0);
    EXPECT_EQ(Audio::GetChannels(), 0);
}

TEST_F(ChannelTest, ReopenedDeviceGetsThePoolsChannelsBack)
{
    ASSERT_TRUE(Channel::Allocate(20));
    ASSERT_TRUE(Audio::Open(2048, 44100, AUDIO_S16SYS, 2));
    // SDL_mixer gives a newly opened device a small default number of channels, so the pool's 20
    // must be requested again. The argument -1 asks for the current number without changing it.
    EXPECT_EQ(Mix_AllocateChannels(-1), 20);
    // The highest channel of the pool still plays, rather than being
    // accepted by the mixer and silently dropped.
    for (int i = 1; i < 20; ++i) {
        ASSERT_EQ(StartLooping(), i);
    }
    EXPECT_TRUE(Channel::GetChannel(19)->IsPlaying());
}

TEST_F(ChannelTest, PoolGrowsOneChannelAtATimeUpToFiftyThenGivesTheSpare)
{
    EXPECT_EQ(Channel::ChannelCount(), 16);
    // Channel 0 is kept silent, so channels 1 to 15 fill the first pool.
    for (int expected = 1; expected < 16; ++expected) {
        ASSERT_EQ(StartLooping(), expected);
    }
    EXPECT_EQ(Channel::ChannelCount(), 16);
    EXPECT_EQ(StartLooping(), 16);
    EXPECT_EQ(Channel::ChannelCount(), 17);
    EXPECT_EQ(Mix_AllocateChannels(-1), 17);
    // The order of the two conditions matters: channel 49 is asked about only once the pool has
    // grown to 50. When the loop ends, channels 1 to 49 are sounding and channel 0 is still
    // silent.
    while (Channel::ChannelCount() < Channel::kMaxChannels || !Channel::GetChannel(49)->IsBusy()) {
        ASSERT_NE(StartLooping(), -1);
    }
    // With the pool full and at its limit, the answer is the spare channel, known by its number
    // -1, and not a null pointer.
    EXPECT_EQ(Channel::GetChannel(-1)->GetChannelNum(), -1);
    EXPECT_EQ(Channel::ChannelCount(), 50);
    EXPECT_FALSE(Channel::GetChannel(0)->IsBusy());
    EXPECT_FALSE(Channel::AllStopped());
}

TEST_F(ChannelTest, EndedSoundIsReportedOnceOnTheMainThread)
{
    RecordingListener listener;
    int number = StartLooping(&listener, u"AU_SELECT");
    ASSERT_GE(number, 1);
    EXPECT_TRUE(Channel::GetChannel(number)->IsBusy());
    Channel::ChannelFinishedCallback(number);   // as the mixer does when the sound ends
    EXPECT_TRUE(listener.heard.empty());        // the callback itself tells nobody
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{CUE_SOUND_ENDED, u"AU_SELECT", -1, 0}}));
    // The first check used the report up, so a second one must add nothing.
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard.size(), 1u);
}

// The mixer ends a sound on its own thread while the main loop sleeps: the
// loop wakes at once to send the end report, not at the end of its rest.
TEST_F(ChannelTest, AnEndedSoundEndsTheMainLoopsWait)
{
    RecordingListener listener;
    const int number = StartLooping(&listener, u"AU_SELECT");
    ASSERT_GE(number, 1);
    // The delay of 20 ms gives the main thread time to enter its wait. The bound of 2000 ms lies
    // far above that delay and far below the full wait of 5000 ms, so a slow machine passes and a
    // missed wake-up fails.
    std::thread mixer([number] {
        SDL_Delay(20);
        Channel::ChannelFinishedCallback(number);
    });
    const Uint32 start = SDL_GetTicks();
    PlatformEvents::WaitForInput(5000);
    EXPECT_LT(SDL_GetTicks() - start, 2000u);
    // Joined before the check, so the callback has returned and its report is in place.
    mixer.join();
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(ChannelTest, SoundStartedWithANextStateReportsByChangeStateSound)
{
    RecordingListener listener;
    Channel* channel = Channel::GetChannel(-1);
    // The last two arguments are the next state and its value. With a state other than -1 the
    // listener gets ChangeStateSound(7, 250) in place of the cue text.
    ASSERT_TRUE(channel->Play(Sound::GetSound(u"AU_TONE"), -1, -1, &listener, u"AU_TONE", 7, 250));
    Channel::ChannelFinishedCallback(channel->GetChannelNum());
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{0, u"", 7, 250}}));
}

TEST_F(ChannelTest, PendingEndReportIsDeliveredBeforeTheChannelIsReused)
{
    RecordingListener first;
    int number = StartLooping(&first, u"AU_FIRST");
    Channel::ChannelFinishedCallback(number);
    // No CheckSoundEndCues runs here: asking for a free channel delivers the old report itself.
    // Otherwise the next sound's listener and cue could replace those of the first before it was
    // told.
    Channel* reused = Channel::GetChannel(-1);
    EXPECT_EQ(reused->GetChannelNum(), number);
    EXPECT_EQ(first.heard, (std::vector<Heard>{{CUE_SOUND_ENDED, u"AU_FIRST", -1, 0}}));
    EXPECT_FALSE(reused->HasPendingReport());
}

TEST_F(ChannelTest, DetachedListenerHearsNothing)
{
    RecordingListener gone;
    RecordingListener stays;
    int a = StartLooping(&gone);
    int b = StartLooping(&stays);
    // Detaching goes by listener and not by channel, so the other listener still gets its report.
    Channel::DetachCueListener(&gone);
    Channel::ChannelFinishedCallback(a);
    Channel::ChannelFinishedCallback(b);
    Channel::CheckSoundEndCues();
    EXPECT_TRUE(gone.heard.empty());
    EXPECT_EQ(stays.heard.size(), 1u);
}

TEST_F(ChannelTest, StopsAndFadesByNumber)
{
    RecordingListener listener;
    // No channel has the number -1, so both calls must pass without effect.
    Channel::StopChannel(-1);
    Channel::FadeOutChannel(-1, 100);
    int a = StartLooping(&listener);
    int b = StartLooping(&listener);
    Channel::GetChannel(b)->Pause();
    EXPECT_TRUE(Channel::GetChannel(b)->IsPaused());
    Channel::FadeOutChannel(b, 500);   // paused: stopped at once
    EXPECT_FALSE(Channel::GetChannel(b)->IsBusy());
    Channel::FadeOutChannel(a, 500);
    EXPECT_TRUE(Channel::GetChannel(a)->IsFadingOut());
    Channel::StopChannel(a);
    EXPECT_TRUE(Channel::AllStopped());
    Channel::CheckSoundEndCues();
    EXPECT_TRUE(listener.heard.empty());   // stopping reports nothing
}

TEST_F(ChannelTest, InvalidNumbersGiveTheSpareChannel)
{
    // 60 lies beyond the pool and -7 below it. Of the negative numbers used here, -1 is the
    // request for a free channel, and -7 is simply invalid.
    EXPECT_EQ(Channel::GetChannel(60)->GetChannelNum(), -1);
    EXPECT_EQ(Channel::GetChannel(-7)->GetChannelNum(), -1);
    Channel* spare = Channel::GetChannel(60);
    // The spare channel can be called like any other but refuses to play, so callers need no null
    // check.
    EXPECT_FALSE(spare->Play(Sound::GetSound(u"AU_TONE"), 0, -1, nullptr, u"x", -1, 1));
    EXPECT_FALSE(spare->IsPlaying());
}

TEST_F(ChannelTest, FailedStartIsReportedNextFrameAsIfTheSoundEndedAtOnce)
{
    RecordingListener listener;
    Channel* channel = Channel::GetChannel(-1);
    // A null sound cannot start, yet its listener still hears the end. Something that waits for
    // the cue before going on is therefore not left waiting.
    EXPECT_FALSE(channel->Play(nullptr, 0, -1, &listener, u"AU_BROKEN", -1, 1));
    EXPECT_FALSE(channel->IsBusy());
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{CUE_SOUND_ENDED, u"AU_BROKEN", -1, 0}}));
}

TEST_F(ChannelTest, AllocateZeroEmptiesThePool)
{
    // Zero is a valid size that empties the pool, while a negative size is refused. After
    // Allocate(4) the valid numbers are 0 to 3.
    EXPECT_TRUE(Channel::Allocate(0));
    EXPECT_EQ(Channel::ChannelCount(), 0);
    EXPECT_FALSE(Channel::Allocate(-3));
    EXPECT_TRUE(Channel::Allocate(4));
    EXPECT_EQ(Channel::ChannelCount(), 4);
    EXPECT_EQ(Channel::GetChannel(3)->GetChannelNum(), 3);
}

// A chunk of a few samples can end on the audio thread at once; the channel
// must still come free instead of staying busy for ever.
TEST_F(ChannelTest, VeryShortChunkNeverLeavesItsChannelBusy)
{
    std::string blip = dir.Path() + "/blip.wav";
    audiotest::WriteTone(blip, 2);
    Sound* sound = Resources::CreateNewSound(u"AU_BLIP", Debug::S2WS(blip));
    ASSERT_TRUE(sound->IsValid());
    // Up to 300 starts share at most 50 channels, so channels must come free again and again. The
    // deadline keeps a stuck channel from hanging the test, and rounds that find no free channel
    // do not count as starts.
    Uint32 until = SDL_GetTicks() + 5000;
    for (int started = 0; started < 300 && SDL_GetTicks() < until;) {
        Channel* channel = Channel::GetChannel(-1);
        if (channel->GetChannelNum() == -1) {
            SDL_Delay(2);   // all 50 are busy: let the mixer finish some
            continue;
        }
        EXPECT_TRUE(channel->Play(sound, 0, -1, nullptr, u"AU_BLIP", -1, 1));
        ++started;
    }
    until = SDL_GetTicks() + 3000;
    while (!Channel::AllStopped() && SDL_GetTicks() < until) {
        SDL_Delay(5);
    }
    EXPECT_TRUE(Channel::AllStopped());
}

// Does not use the fixture, whose SetUp insists that the device opens.
TEST(ChannelWithoutDevice, EveryCallIsAHarmlessNoOpThatStillReportsTheEnd)
{
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    testsupport::TempDir dir;
    testsupport::ScopedDataHome home(dir.Path());
    Debug::AllowDebugDotText(true);
    Debug opener(u"Opener");
    EXPECT_FALSE(Audio::Open(1024, 44100, AUDIO_S16SYS, 2));
    EXPECT_TRUE(Channel::Allocate(16));
    std::string tone = dir.Path() + "/tone.wav";
    audiotest::WriteTone(tone, 100);
    Resources::CreateNewSound(u"AU_TONE", Debug::S2WS(tone));
    RecordingListener listener;
    int number = Sound::Play(u"AU_TONE", &listener, -1, 1);
    // Play still answers a real channel number although nothing sounds, so callers can go on using
    // it.
    EXPECT_GE(number, 1);
    EXPECT_TRUE(Channel::AllStopped());
    Channel::GetChannel(number)->Pause();
    EXPECT_TRUE(Channel::AllStopped());
    Channel::StopAll();
    Channel::PauseAll();
    Channel::ResumeAll();
    Channel::FadeAll(100);
    Channel::CheckSoundEndCues();
    // Pausing, stopping and fading in between neither swallow the end report nor add a second one.
    EXPECT_EQ(listener.heard.size(), 1u);
    Music track(u"music/none.wav");
    EXPECT_FALSE(track.IsValid());
    EXPECT_FALSE(Music::Play(&track, -1));
    Music::SetVolume(64);
    EXPECT_FALSE(Music::IsPlaying());
    // Without a device the volume reads as 0, not as the 64 just set.
    EXPECT_EQ(Music::GetVolume(), 0);
    // The log is flushed first, because the test reads it back from disk.
    Debug::DebugFlush();
    std::string log = testsupport::ReadFile(Debug::GetLog()->GetOpenedPath());
    EXPECT_NE(log.find("no audio device is open"), std::string::npos);
    Resources::DestroySounds();
    Channel::Allocate(0);
    Channel::DeleteGlobals();
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);
    SDL_Quit();
}

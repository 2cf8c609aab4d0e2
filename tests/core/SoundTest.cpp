/*
 * Drives Sound and Channel through mixer starts while the clock, gTicks, is moved by hand. A start
 * by name is judged by its result: 1 or more is the channel it got, 0 a refusal, and -1 a pause
 * block or, for Play, an unknown name. An end is passed on in two steps, ChannelFinishedCallback
 * and then CheckSoundEndCues, which tells the listener. Start records and the pause block are
 * shared by all sounds, so a test that starts a name again first clears the records or steps the
 * clock past the repeat limit, unless the refusal is what it wants.
 */
#include "AudioFixture.h"

#include <cstring>

#include "core/ConfigFile.h"
#include "core/LogFile.h"

using audiotest::AudioFixture;
using audiotest::gTicks;
using audiotest::Heard;
using audiotest::RecordingListener;

using SoundTest = AudioFixture;

TEST_F(SoundTest, RepeatLimitRefusesStartsOfOneNameWithinTenMilliseconds)
{
    struct Row {
        int limit;
        std::vector<unsigned> steps;   // ms before each start
        std::vector<bool> refused;
    };
    // Starts in the last row fall at 0, 5, 10 and 15 ms; at 15 the first two are 10 ms old or
    // more, so only one still counts against the limit of 3. In the second row the refused start
    // at 9 ms leaves no record, or the one at 10 ms would be refused too.
    const Row rows[] = {
        {1, {0, 0}, {false, true}},
        {1, {0, 9, 1}, {false, true, false}},   // 10 ms after the first it is allowed again
        {3, {0, 1, 1, 1}, {false, false, false, true}},
        {3, {0, 5, 5, 5}, {false, false, false, false}},
    };
    for (const Row& row : rows) {
        // Records from the row before would otherwise count against this one.
        Sound::DeleteAllSoundRecords();
        Sound::SetLimitSoundCount(row.limit);
        for (size_t i = 0; i < row.steps.size(); ++i) {
            gTicks += row.steps[i];
            int result = Sound::Play(u"AU_TONE", nullptr, -1, 1);
            EXPECT_EQ(result == 0, row.refused[i]) << "limit " << row.limit << " start " << i;
            if (!row.refused[i]) {
                EXPECT_GE(result, 1);
            }
        }
        gTicks += 100;
        Channel::StopAll();
    }
}

TEST_F(SoundTest, RefusedStartPointsAtAChannelThatNeverPlays)
{
    EXPECT_GE(Sound::Play(u"AU_TONE", nullptr, -1, 1), 1);
    int refused = Sound::Play(u"AU_TONE", nullptr, -1, 1);
    ASSERT_EQ(refused, 0);
    // A caller that stops "its" channel 0 stops nobody else's sound.
    Channel::StopChannel(refused);
    Channel::FadeOutChannel(refused, 100);
    EXPECT_FALSE(Channel::AllStopped());
    EXPECT_FALSE(Channel::GetChannel(0)->IsBusy());
}

TEST_F(SoundTest, StartByNameSetsTheSystemVolumeAndReportsTheEndByName)
{
    RecordingListener listener;
    Sound::SetSystemVolume(40);
    int number = Sound::Play(u"AU_TONE", 2, &listener, -1, 1);
    ASSERT_GE(number, 1);
    // -1 asks Mix_Volume for the level without changing it.
    EXPECT_EQ(Mix_Volume(number, -1), 40);
    EXPECT_EQ(Sound::SoundRecordCount(), 1u);
    // The test stands in for the mixer by calling its end callback, then lets CheckSoundEndCues
    // deliver the cue; both are needed, in this order.
    Channel::ChannelFinishedCallback(number);
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{CUE_SOUND_ENDED, u"AU_TONE", -1, 0}}));
}

TEST_F(SoundTest, UnknownNameReturnsMinusOneAndIsLogged)
{
    // Logging is switched on and its place moved into the test's directory before the Debug object
    // is made, so the file read below is this test's own.
    Debug::AllowDebugDotText(true);
    testsupport::ScopedDataHome home(dir.Path());
    Debug opener(u"Opener");
    // Only Play answers an unknown name with -1; the group starts and FadeIn give 0, the same as a
    // refusal.
    EXPECT_EQ(Sound::Play(u"AU_NOWHERE", nullptr, -1, 1), -1);
    EXPECT_EQ(Sound::PlayOneOf(u"AU_NOGROUP", nullptr, -1, 1, true), 0);
    EXPECT_EQ(Sound::PlayInOrder(u"AU_NOGROUP", nullptr, -1, 1, false, false), 0);
    EXPECT_EQ(Sound::FadeIn(u"AU_NOWHERE", 100, nullptr, -1, 1), 0);
    Debug::DebugFlush();
    std::string log = testsupport::ReadFile(Debug::GetLog()->GetOpenedPath());
    EXPECT_NE(log.find("Sound not found - AU_NOWHERE"), std::string::npos);
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);
}

TEST_F(SoundTest, BlockingPauseRefusesEveryStartUntilResume)
{
    Sound::UsePreventNewSoundsFromPlaying(true);
    Sound::Pause();
    EXPECT_TRUE(Sound::PreventNewSoundsFromPlaying());
    // A blocked start gives -1 in all four forms, where an unknown name would give 0 in the last
    // three.
    EXPECT_EQ(Sound::Play(u"AU_TONE", nullptr, -1, 1), -1);
    EXPECT_EQ(Sound::PlayOneOf(u"AU_TONE", nullptr, -1, 1, true), -1);
    EXPECT_EQ(Sound::PlayInOrder(u"AU_TONE", nullptr, -1, 1, false, false), -1);
    EXPECT_EQ(Sound::FadeIn(u"AU_TONE", 100, nullptr, -1, 1), -1);
    Sound::Resume();
    EXPECT_GE(Sound::Play(u"AU_TONE", nullptr, -1, 1), 1);
}

TEST_F(SoundTest, PauseWithoutTheBlockingSwitchOnlyPausesPlayingSounds)
{
    int number = Sound::Play(u"AU_TONE", -1, nullptr, -1, 1);
    ASSERT_GE(number, 1);
    Sound::Pause();
    EXPECT_FALSE(Sound::PreventNewSoundsFromPlaying());
    EXPECT_TRUE(Channel::GetChannel(number)->IsPaused());
    // This steps past the 10 ms repeat limit, so that a refusal could only come from the pause.
    gTicks += 20;
    EXPECT_GE(Sound::Play(u"AU_TONE", nullptr, -1, 1), 1);
    Sound::Resume();
    EXPECT_FALSE(Channel::GetChannel(number)->IsPaused());
}

TEST_F(SoundTest, GroupStartsUseTheGroupNameForTheCueAndTheRecord)
{
    // Members are named by the group name and a number from 1 up; no sound is made here under
    // plain AU_LAND.
    for (int i = 1; i <= 3; ++i) {
        Resources::CreateNewSound(u"AU_LAND" + AsciiTo16(std::to_string(i)), Debug::S2WS(tone));
    }
    RecordingListener listener;
    int number = Sound::PlayOneOf(u"AU_LAND", &listener, -1, 1, false);
    ASSERT_GE(number, 1);
    // 0 is the repeat limit's answer, while an unknown name gives -1, so the record is checked
    // before the name is looked up.
    EXPECT_EQ(Sound::Play(u"AU_LAND", nullptr, -1, 1), 0);   // the group name was recorded
    Channel::ChannelFinishedCallback(number);
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{CUE_SOUND_ENDED, u"AU_LAND", -1, 0}}));

    // This start falls on the same tick as the group start, yet the limit does not refuse it.
    int inOrder = Sound::PlayInOrder(u"AU_LAND", nullptr, -1, 1, true, true);
    EXPECT_GE(inOrder, 1);
    EXPECT_EQ(Sound::SoundRecordCount(), 1u);   // no record for an in-order start
}

TEST_F(SoundTest, FadeInStartsFadingOnAFreeChannel)
{
    int number = Sound::FadeIn(u"AU_TONE", 500, -1, nullptr, -1, 1);
    ASSERT_GE(number, 1);
    EXPECT_TRUE(Channel::GetChannel(number)->IsFadingIn());
}

TEST_F(SoundTest, ObjectStartHasNoBlockCheckAndTheFileCueName)
{
    RecordingListener listener;
    Sound::UsePreventNewSoundsFromPlaying(true);
    Sound::Pause();
    // Starting a Sound object skips the block that turns away starts by name. Its cue carries a
    // fixed text instead of AU_TONE, so a listener cannot tell by name which sound ended.
    int number = Sound::Play(Sound::GetSound(u"AU_TONE"), 0, &listener, -1, 1);
    ASSERT_GE(number, 1);
    Channel::ChannelFinishedCallback(number);
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{CUE_SOUND_ENDED, u"Loaded From File", -1, 0}}));
    Sound::Resume();
}

TEST_F(SoundTest, FileNamesUpToNinetyNineUnitsAreKeptWhole)
{
    wstring16 exact(99, u'a');
    Sound whole(exact.c_str(), true);
    EXPECT_EQ(whole.GetFileName(), exact);
    wstring16 longer(150, u'b');
    Sound cut(longer.c_str(), true);
    EXPECT_EQ(cut.GetFileName(), wstring16(99, u'b'));
    EXPECT_FALSE(cut.IsValid());
}

TEST_F(SoundTest, MissingFileLeavesNoChunkAndFailsToPlay)
{
    Sound missing(u"/no/such/file.wav", false);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.GetVolume(), 0);
    Sound* tone = Sound::GetSound(u"AU_TONE");
    tone->SetVolume(64);
    EXPECT_EQ(tone->GetVolume(), 64);
}

TEST_F(SoundTest, DestroyingASoundEmptiesTheRecords)
{
    Sound::Play(u"AU_TONE", nullptr, -1, 1);
    EXPECT_EQ(Sound::SoundRecordCount(), 1u);
    { Sound other(u"x.wav", true); }
    // Destroying one Sound clears every record, not just its own, so the repeat limit forgets
    // AU_TONE as well.
    EXPECT_EQ(Sound::SoundRecordCount(), 0u);
}

// What a screen made of its section's rare sounds goes when the screen
// asks, unless a channel still plays it; sounds the section makes at once,
// and groups, stay. A purged sound is made again by its next play.
TEST_F(SoundTest, PurgingDelayedSoundsKeepsThosePlayingAndTheNextPlayMakesOneAgain)
{
    const std::string d = dir.Path() + "/";
    // The group entry grp.wav stands for numbered files, so grp1.wav on disk becomes AU_GRP1.
    for (const char* file : {"rare.wav", "busy.wav", "kept.wav", "grp1.wav"}) audiotest::WriteTone(d + file, 22050);
    const std::string cfgPath = d + "audio.cfg";
    testsupport::WriteFile(cfgPath, "[S]\nAU_RARE=" + d + "rare.wav,delay\nAU_BUSY=" + d + "busy.wav,delay\nAU_KEPT=" + d +
                                        "kept.wav\nAU_GRP=" + d + "grp.wav,group,delay\n");
    Resources::RegisterCfg(new ConfigFile(Debug::S2WS(cfgPath), true), u"CFG_PURGETEST");
    Resources::CreateSounds(Resources::GetCfg(u"CFG_PURGETEST"), u"S", nullptr);
    // GetSound is what makes a delayed sound, so the check before it must find nothing yet.
    // AU_KEPT is left out because it has no delay and exists already.
    for (const char16* name : {u"AU_RARE", u"AU_BUSY", u"AU_GRP1"}) {
        EXPECT_FALSE(Resources::IsCreated(RESOURCE_SOUNDS, name)) << "made when first played";
        ASSERT_NE(Sound::GetSound(name), nullptr);
    }
    Channel* channel = Channel::GetChannel(-1);
    ASSERT_TRUE(channel->Play(Sound::GetSound(u"AU_BUSY"), -1, -1, nullptr, u"AU_BUSY", -1, 1));
    EXPECT_TRUE(Sound::GetSound(u"AU_BUSY")->IsPlaying());
    EXPECT_FALSE(Sound::GetSound(u"AU_RARE")->IsPlaying());

    Resources::PurgeDelayedSounds(u"CFG_PURGETEST", u"S");
    // One row for each reason: idle and delayed goes; playing, made at once, or in a group stays.
    const struct {
        const char16* name;
        bool kept;
    } cases[] = {{u"AU_RARE", false}, {u"AU_BUSY", true}, {u"AU_KEPT", true}, {u"AU_GRP1", true}};
    for (const auto& c : cases)
        EXPECT_EQ(Resources::IsCreated(RESOURCE_SOUNDS, c.name), c.kept) << Debug::WS2S(c.name);
    EXPECT_TRUE(channel->IsPlaying());
    // The lookup makes the purged sound again, so fetch it anew rather than keep a pointer across
    // a purge.
    ASSERT_NE(Sound::GetSound(u"AU_RARE"), nullptr);
    EXPECT_TRUE(Sound::GetSound(u"AU_RARE")->IsValid());
    EXPECT_GT(Sound::Play(u"AU_RARE", nullptr, -1, 1), 0);
    Resources::PurgeCfg(u"CFG_PURGETEST");
}

// A sound keeps the file's own samples, a quarter of the device's form for
// a mono file at half its rate; the chunk made to play them holds the same
// bytes the mixer's own loader would have made, and a file already in the
// device's form is played from its samples with no copy.
TEST_F(SoundTest, ASoundKeepsTheFilesSamplesAndItsChunkPlaysWhatTheMixerWouldHaveRead)
{
    // Each file holds one second of 16-bit samples. 22050 mono frames take 44100 bytes; the
    // device's form doubles both rate and channels, so the chunk is 4 times that, 176400. From
    // 11025 the rate grows fourfold, hence 8. The 44100 stereo file already fits, so playing it
    // adds 0.
    const struct {
        int rate;
        int channels;
        size_t held;   // bytes kept before the first start
        size_t played; // bytes of the chunk made to play
    } rows[] = {
        {22050, 1, 22050 * 2, 22050 * 2 * 4},
        {11025, 1, 11025 * 2, 11025 * 2 * 8},
        {44100, 2, 44100 * 4, 0},
    };
    for (const auto& row : rows) {
        const std::string path = dir.Path() + "/form" + std::to_string(row.rate) + ".wav";
        audiotest::WriteTone(path, row.rate, row.rate, row.channels);
        Sound sound(Debug::S2WS(path).c_str(), false);
        ASSERT_TRUE(sound.IsValid()) << row.rate;
        EXPECT_EQ(sound.HeldBytes(), row.held) << row.rate;
        Mix_Chunk* chunk = sound.GetChunk();
        ASSERT_NE(chunk, nullptr) << row.rate;
        EXPECT_EQ(sound.HeldBytes(), row.held + row.played) << row.rate;
        // Mix_LoadWAV converts to the device's form while loading, which makes it the measure
        // here. Its chunk is the test's to free; the other one belongs to the sound.
        Mix_Chunk* whole = Mix_LoadWAV(path.c_str());
        ASSERT_NE(whole, nullptr);
        ASSERT_EQ(chunk->alen, whole->alen) << row.rate;
        EXPECT_EQ(std::memcmp(chunk->abuf, whole->abuf, whole->alen), 0) << row.rate;
        Mix_FreeChunk(whole);
        EXPECT_EQ(sound.GetChunk(), chunk) << "made once while it is held";
    }
}

// A chunk made to play goes once no channel plays it and another sound is
// made ready; a sound still playing, or paused, keeps its chunk, and a
// start after the chunk went makes the same again, at the sound's volume.
TEST_F(SoundTest, AChunkNoChannelPlaysGoesWhenAnotherIsMadeAndTheNextStartMakesItTheSame)
{
    const std::string d = dir.Path() + "/";
    for (const char* file : {"short.wav", "paused.wav", "next.wav"}) audiotest::WriteTone(d + file, 22050);
    Resources::CreateNewSound(u"AU_SHORT", Debug::S2WS(d + "short.wav"));
    Resources::CreateNewSound(u"AU_PAUSED", Debug::S2WS(d + "paused.wav"));
    Resources::CreateNewSound(u"AU_NEXT", Debug::S2WS(d + "next.wav"));
    Sound* shortSound = Sound::GetSound(u"AU_SHORT");
    shortSound->SetVolume(50);
    const size_t kept = shortSound->HeldBytes();

    const int looping = StartLooping();
    ASSERT_GE(looping, 1);
    const int ended = Sound::Play(u"AU_SHORT", nullptr, -1, 1);
    const int paused = Sound::Play(u"AU_PAUSED", -1, nullptr, -1, 1);
    ASSERT_GE(ended, 1);
    ASSERT_GE(paused, 1);
    // The bytes are copied because this chunk is gone before the later comparison.
    std::vector<Uint8> first(shortSound->GetChunk()->abuf, shortSound->GetChunk()->abuf + shortSound->GetChunk()->alen);
    // One each for the looping AU_TONE, AU_SHORT and AU_PAUSED.
    EXPECT_EQ(Sound::ChunksMadeCount(), 3u);
    // Halting alone does not release the chunk; that happens when AU_NEXT is made ready.
    Mix_HaltChannel(ended);
    Channel::GetChannel(paused)->Pause();

    gTicks += 20;
    ASSERT_GE(Sound::Play(u"AU_NEXT", nullptr, -1, 1), 1);
    EXPECT_EQ(shortSound->HeldBytes(), kept) << "its chunk went; its samples stay";
    EXPECT_GT(Sound::GetSound(u"AU_TONE")->HeldBytes(), kept) << "still playing";
    EXPECT_GT(Sound::GetSound(u"AU_PAUSED")->HeldBytes(), kept) << "paused, not ended";
    // Still 3: the chunk of AU_SHORT went and that of AU_NEXT came.
    EXPECT_EQ(Sound::ChunksMadeCount(), 3u);

    gTicks += 20;
    const int again = Sound::Play(u"AU_SHORT", nullptr, -1, 1);
    ASSERT_GE(again, 1);
    Mix_Chunk* remade = shortSound->GetChunk();
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(std::vector<Uint8>(remade->abuf, remade->abuf + remade->alen), first);
    // The level is kept by the Sound and put on the new chunk, since a fresh one starts at the
    // mixer's full volume.
    EXPECT_EQ(Mix_VolumeChunk(remade, -1), 50);
    EXPECT_EQ(shortSound->GetVolume(), 50);
}

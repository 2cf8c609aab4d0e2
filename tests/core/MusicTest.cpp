/*
 * The static Music calls, which act on the one track the mixer plays, are tested with a tone file
 * written for each test. The fixture opens the audio first, then loads the track, and goes the
 * other way at the end. Pausing and blocking of sounds is shared with Sound, so the state a test
 * leaves there has to be undone.
 */
#include "AudioFixture.h"

using audiotest::AudioFixture;

namespace {

class MusicTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        trackPath = dir.Path() + "/track.wav";
        audiotest::WriteTone(trackPath, 22050 * 3);
        track = std::make_unique<Music>(Debug::S2WS(trackPath).c_str());
        ASSERT_TRUE(track->IsValid());
    }
    void TearDown() override
    {
        // The track is freed while the audio is still open, before the base class takes it down.
        // Sound::Resume lifts the pause that the test of blocked sounds leaves behind.
        track.reset();
        Sound::Resume();
        AudioFixture::TearDown();
    }
    std::string trackPath;
    std::unique_ptr<Music> track;
};

}  // namespace

// The engine counts plays and the mixer repeats after the first, so 3 becomes 2 and 1 becomes 0.
// Zero and -1 pass through unchanged.
TEST(MusicLoops, PlaysCountedByTheEngineBecomeRepeatsForTheMixer)
{
    const std::pair<int, int> table[] = {{1, 0}, {3, 2}, {0, 0}, {-1, -1}, {2, 1}};
    for (const auto& [loops, mixer] : table) {
        EXPECT_EQ(Music::ToMixerLoops(loops), mixer) << loops;
    }
}

TEST_F(MusicTest, PlayPauseResumeStopAndVolume)
{
    EXPECT_NE(track->GetType(), 0);
    EXPECT_TRUE(Music::Play(track.get(), -1));
    EXPECT_TRUE(Music::IsPlaying());
    Music::Pause();
    EXPECT_TRUE(Music::IsPaused());
    Music::Resume();
    EXPECT_FALSE(Music::IsPaused());
    Music::Rewind();
    Music::SetVolume(50);
    EXPECT_EQ(Music::GetVolume(), 50);
    Music::Stop();
    EXPECT_FALSE(Music::IsPlaying());
}

TEST_F(MusicTest, NewTrackStartsPausedWhileSoundsAreBlocked)
{
    Sound::UsePreventNewSoundsFromPlaying(true);
    Sound::Pause();
    // Play succeeds although sounds are blocked; the track is loaded into the mixer but held until
    // Music::Resume.
    EXPECT_TRUE(Music::Play(track.get(), 1));
    EXPECT_TRUE(Music::IsPaused());
    Music::Resume();
    EXPECT_TRUE(Music::IsPlaying());
    EXPECT_FALSE(Music::IsPaused());
}

TEST_F(MusicTest, FadeInHaltsTheCurrentTrackAndFadesTheNewOneIn)
{
    Music other(Debug::S2WS(trackPath).c_str());
    ASSERT_TRUE(Music::Play(&other, -1));
    EXPECT_TRUE(Music::FadeIn(track.get(), 1600, -1, 0.0));
    EXPECT_TRUE(Music::IsFadingIn());
    // The fade-out begins while the fade-in of 1600 ms is still running and replaces it.
    Music::FadeOut(200);
    EXPECT_TRUE(Music::IsFadingOut());
    EXPECT_TRUE(Music::IsFading());
    // A new track replaces a fading one at once instead of waiting for it.
    Uint32 before = SDL_GetTicks();
    EXPECT_TRUE(Music::Play(&other, 1));
    // The fade just started lasts 200 ms, so returning in less than 100 shows that Play did not
    // wait for its end.
    EXPECT_LT(SDL_GetTicks() - before, 100u);
    EXPECT_FALSE(Music::IsFadingOut());
}

TEST_F(MusicTest, MissingFileGivesATrackThatDoesNotPlay)
{
    Music missing(u"/no/such/track.wav");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.GetType(), 0);
    EXPECT_FALSE(Music::Play(&missing, 1));
    EXPECT_FALSE(Music::IsPlaying());
}

TEST_F(MusicTest, MusicOffMakesEveryCallANoOp)
{
    ASSERT_TRUE(Music::Play(track.get(), -1));
    Music::MusicOff();
    EXPECT_FALSE(Music::IsMusicOn());
    EXPECT_FALSE(Music::IsPlaying());   // whatever the mixer holds
    EXPECT_EQ(Music::GetVolume(), 0);
    EXPECT_FALSE(Music::Play(track.get(), 1));
    EXPECT_FALSE(Music::FadeIn(track.get(), 100, 1, 0.0));
    Music::Pause();
    EXPECT_FALSE(Music::IsPaused());
    // The same file loaded properly before; with music off, a new track stays invalid.
    Music late(Debug::S2WS(trackPath).c_str());
    EXPECT_FALSE(late.IsValid());
}

/*
 * Looks sounds up by name and picks from name groups, using Sound objects registered directly
 * instead of files. Members of a group are found through the common stem of their names, and
 * Sound::GetOneOf picks among them at random or in order. SetUp registers the same four sounds
 * before each case and TearDown empties the registry.
 */
#include <gtest/gtest.h>

#include "core/Sound.h"
#include "stage/Resources.h"

namespace {

// A group AU_LAND1..AU_LAND3 of sounds that are never loaded.
class ResourcesSoundLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char16* name : {u"AU_LAND1", u"AU_LAND2", u"AU_LAND3", u"AU_SOLO1"}) {
            // The registry takes the new Sound; no pointer is kept, and TearDown clears it through
            // DestroySounds.
            Resources::RegisterSound(new Sound(u"none.wav", true), name);
        }
    }
    void TearDown() override { Resources::DestroySounds(); }
};

}  // namespace

TEST_F(ResourcesSoundLookup, NamesFindTheirSoundsAndUnknownNamesFindNothing)
{
    EXPECT_NE(Resources::GetSound(u"AU_LAND2"), nullptr);
    // AU_LAND is only the stem of three names, and a lookup needs the full name.
    EXPECT_EQ(Resources::GetSound(u"AU_LAND"), nullptr);
    EXPECT_EQ(Resources::GetSoundOneOf(u"AU_NONE", true), u"");
    EXPECT_EQ(Resources::GetSoundInOrder(u"AU_NONE", false, false), u"");
}

TEST_F(ResourcesSoundLookup, RandomPickWithoutRepeatNeverTakesThePreviousOneTwice)
{
    // Starts empty, so the first pick has nothing to be equal to.
    wstring16 previous;
    for (int i = 0; i < 50; ++i) {
        wstring16 pick = Sound::GetOneOf(u"AU_LAND", false, false, true);
        EXPECT_NE(pick, previous);
        EXPECT_EQ(pick.compare(0, 7, u"AU_LAND"), 0);
        previous = pick;
    }
    EXPECT_EQ(Sound::GetOneOf(u"AU_SOLO", false, false, true), u"AU_SOLO1");   // one member repeats
}

TEST_F(ResourcesSoundLookup, InOrderPicksCycleFromTheFirstOrAlwaysTakeIt)
{
    // A group of its own: the registry remembers each group's last pick for
    // the whole run, and other cases pick from AU_LAND.
    for (const char16* name : {u"AU_STEP1", u"AU_STEP2", u"AU_STEP3"}) {
        Resources::RegisterSound(new Sound(u"none.wav", true), name);
    }
    std::vector<wstring16> picks;
    for (int i = 0; i < 4; ++i) {
        picks.push_back(Sound::GetOneOf(u"AU_STEP", true, false, true));
    }
    EXPECT_EQ(picks, (std::vector<wstring16>{u"AU_STEP1", u"AU_STEP2", u"AU_STEP3", u"AU_STEP1"}));
    // The last pick in order was AU_STEP1, so continuing would give AU_STEP2; always-first ignores
    // that.
    EXPECT_EQ(Sound::GetOneOf(u"AU_STEP", true, true, false), u"AU_STEP1");
    EXPECT_EQ(Sound::GetOneOf(u"AU_STEP", true, true, false), u"AU_STEP1");
}

/*
 * Builds sound groups from numbered files on disk and checks which variant is chosen from them.
 * Variants writes the files, CreateNewSoundGroup turns each number it finds into a registered
 * name, and GetSoundOneOf or GetSoundInOrder picks among the names that exist. Both pickers share
 * one remembered choice per group, so the order of calls within a case matters. Sounds are held in
 * a static registry that Variants empties when it goes.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "stage/Resources.h"
#include "core/RuntimeRandom.h"

namespace {

// Variant files of one group in a private folder; the content does not
// matter, only which numbers exist.
struct Variants {
    testsupport::TempDir dir;

    explicit Variants(const std::string& stem, std::initializer_list<int> numbers, const std::string& ext = ".wav")
    {
        // The stem "ding" with number 4 gives ding4.wav, the number standing right before the
        // extension.
        for (int n : numbers) testsupport::WriteFile(dir.Path() + "/" + stem + std::to_string(n) + ext, "RIFF");
    }
    wstring16 File(const std::string& name) const { return AsciiTo16(dir.Path() + "/" + name); }
    ~Variants()
    {
        // A destructor's body runs before its members are destroyed, so the sounds go while the
        // folder object still exists.
        Resources::DestroySounds();
        Resources::DeleteGlobals();
    }
};

}  // namespace

TEST(ResourcesSoundGroups, VariantsFoundOnDiskWithGaps)
{
    Variants files("ding", {1, 2, 4});
    // ding.wav itself does not exist; the path only says where the number goes, and the name
    // AU_DING takes the same number.
    Resources::CreateNewSoundGroup(u"AU_DING", files.File("ding.wav"), false, nullptr);
    for (const char16* name : {u"AU_DING1", u"AU_DING2", u"AU_DING4"}) {
        EXPECT_TRUE(Resources::IsCreated(RESOURCE_SOUNDS, name)) << Debug::WS2S(name);
    }
    // The bare group name is no sound of its own, and the gap at 3 stays a gap while 4 is still
    // found.
    for (const char16* name : {u"AU_DING", u"AU_DING3", u"AU_DING5"}) {
        EXPECT_FALSE(Resources::IsCreated(RESOURCE_SOUNDS, name)) << Debug::WS2S(name);
    }
    RuntimeRandom::Seed(1);
    for (int i = 0; i < 20; ++i) {
        const wstring16 chosen = Resources::GetSoundOneOf(u"AU_DING", true);
        EXPECT_TRUE(chosen == u"AU_DING1" || chosen == u"AU_DING2" || chosen == u"AU_DING4") << Debug::WS2S(chosen);
    }
}

TEST(ResourcesSoundGroups, OneOfTwoNeverRepeatsAndOneOfOneAlwaysGivesIt)
{
    Variants files("pair", {1, 2});
    Resources::CreateNewSoundGroup(u"AU_PAIR", files.File("pair.wav"), false, nullptr);
    RuntimeRandom::Seed(7);
    wstring16 last = Resources::GetSoundOneOf(u"AU_PAIR", false);
    for (int i = 0; i < 12; ++i) {
        // With two variants and no repeats the picks must alternate, whatever the random numbers
        // are.
        const wstring16 next = Resources::GetSoundOneOf(u"AU_PAIR", false);
        EXPECT_NE(next, last);
        last = next;
    }

    Variants single("solo", {3});
    Resources::CreateNewSoundGroup(u"AU_SOLO", single.File("solo.wav"), false, nullptr);
    // A group of one has to repeat its only member, as leaving out the last choice would leave
    // nothing to pick.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Resources::GetSoundOneOf(u"AU_SOLO", false), u"AU_SOLO3");
    EXPECT_EQ(Resources::GetSoundOneOf(u"AU_NOGROUP", false), u"");
}

TEST(ResourcesSoundGroups, InOrderCyclesAndSharesTheLastChoice)
{
    Variants files("step", {1, 2, 3});
    Resources::CreateNewSoundGroup(u"AU_STEP", files.File("step.wav"), false, nullptr);
    const wstring16 expected[] = {u"AU_STEP1", u"AU_STEP2", u"AU_STEP3", u"AU_STEP1", u"AU_STEP2"};
    for (const wstring16& name : expected) EXPECT_EQ(Resources::GetSoundInOrder(u"AU_STEP", false, true), name);
    // Always-first neither reads nor moves the memory.
    EXPECT_EQ(Resources::GetSoundInOrder(u"AU_STEP", true, true), u"AU_STEP1");
    // The last remembered pick was AU_STEP2, so getting AU_STEP3 shows that the always-first call
    // in between changed nothing.
    EXPECT_EQ(Resources::GetSoundInOrder(u"AU_STEP", false, true), u"AU_STEP3");
    // A random choice continues the same memory.
    RuntimeRandom::Seed(3);
    const wstring16 random = Resources::GetSoundOneOf(u"AU_STEP", false);
    // The last digit becomes an index from 0: AU_STEP3 gives 2, and (2 + 1) % 3 = 0 makes AU_STEP1
    // the expected successor.
    const int index = random.back() - u'1';
    EXPECT_EQ(Resources::GetSoundInOrder(u"AU_STEP", false, true), wstring16(u"AU_STEP") + char16(u'1' + (index + 1) % 3));
}

TEST(ResourcesSoundGroups, AGroupThatLostVariantsComesBackIntoRange)
{
    Variants files("lose", {1, 2, 3});
    Resources::CreateNewSoundGroup(u"AU_LOSE", files.File("lose.wav"), false, nullptr);
    Resources::GetSoundInOrder(u"AU_LOSE", false, true);
    Resources::GetSoundInOrder(u"AU_LOSE", false, true);
    Resources::GetSoundInOrder(u"AU_LOSE", false, true);  // index 2
    Resources::PurgeSound(u"AU_LOSE2");
    Resources::PurgeSound(u"AU_LOSE3");
    // The remembered index 2 is past the end of a group with one variant left, so the pick has to
    // wrap to the first.
    EXPECT_EQ(Resources::GetSoundInOrder(u"AU_LOSE", false, true), u"AU_LOSE1");
}

TEST(ResourcesSoundGroups, ADelayedGroupHasNoCandidatesUntilMade)
{
    Variants files("late", {1, 2});
    testsupport::WriteFile(files.dir.Path() + "/list.cfg",
                           "[Sounds]\nAU_LATE=" + files.dir.Path() + "/late.wav,group,delay\n");
    // This listing is not registered, so the case deletes it itself.
    auto* list = new ConfigFile(files.File("list.cfg"), false, false, false, false);
    Resources::CreateSounds(list, u"Sounds", nullptr);
    EXPECT_EQ(Resources::GetSoundOneOf(u"AU_LATE", false), u"");
    EXPECT_EQ(Resources::GetSoundInOrder(u"AU_LATE", false, true), u"");
    // Looking up one delayed variant makes just that one, which is why the next pick is AU_LATE2
    // and not AU_LATE1.
    ASSERT_NE(Resources::GetSound(u"AU_LATE2"), nullptr);
    EXPECT_EQ(Resources::GetSoundInOrder(u"AU_LATE", false, true), u"AU_LATE2");
    delete list;
}

TEST(ResourcesSoundGroups, DotsElsewhereInThePathKeepTheRealExtension)
{
    Variants files("v1.5-chime", {1, 2});
    // The number belongs before the last dot, giving v1.5-chime1.wav; splitting at the first dot
    // would look for a file that does not exist.
    Resources::CreateNewSoundGroup(u"AU_CHIME", files.File("v1.5-chime.wav"), false, nullptr);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_SOUNDS, u"AU_CHIME1"));
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_SOUNDS, u"AU_CHIME2"));

    // No extension at all: nothing is registered (and an error is logged).
    Variants bare("bare", {1}, "");
    Resources::CreateNewSoundGroup(u"AU_BARE", bare.File("bare"), false, nullptr);
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_SOUNDS, u"AU_BARE1"));
}

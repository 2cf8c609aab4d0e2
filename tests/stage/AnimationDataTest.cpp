/*
 * Plays the glint configuration from the game folder twice: on a bare cast stepped by hand, and on
 * the primary screen with rendered frames. Both fixtures switch configuration encryption off after
 * the base set-up and on again before the base teardown, and run in GAME_DIR with a private data
 * home. Each test steps time until the owner hears a cue or the cast is empty, then checks that
 * the glint has left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AnimationFixture.h"
#include "StageScreen.h"
#include "TestSupport.h"

namespace {

// Runs the shipped animation configurations from the built game folder.
class ShippedAnimationTest : public stagetest::StageTest {
protected:
    ShippedAnimationTest() : cast(nullptr, nullptr) {}
    void SetUp() override
    {
        stagetest::StageTest::SetUp();
        ConfigFile::TurnEncryption(false);
    }
    void TearDown() override
    {
        // The cast object outlives this call, so its members are destroyed here, before the base
        // fixture is torn down.
        cast.DestroyCastMembers();
        ConfigFile::TurnEncryption(true);
        stagetest::StageTest::TearDown();
    }

    // Declaration order matters: home needs dir's path, and on destruction cwd returns to the old
    // folder before dir goes.
    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path()};
    animtest::ScopedCwd cwd{GAME_DIR};
    Cast cast;
    animtest::OwnerLog owner;
};

}  // namespace

TEST_F(ShippedAnimationTest, GlintPlaysThroughAndDeletesItself)
{
    const std::string path = std::string(GAME_DIR) + "/cfg/anims/glint.cfg";
    const std::string before = testsupport::ReadFile(path);
    {
        ConfigFile cfg(Debug::S2WS(path));
        auto* glint = new CastMemberImage(u"", &cfg, &owner, nullptr);
        glint->SetCast(&cast);
        glint->StartAnimation(0, false);
        ASSERT_NE(glint->GetImage(), nullptr);
        EXPECT_EQ(glint->GetNumFrames(), 4);
        EXPECT_EQ(glint->GetW(), 32);
        // The limit of 3000 ms turns a glint that never ends into a failed size check instead of
        // an endless loop.
        for (unsigned t = 1; t <= 3000 && cast.Size() > 0; ++t) {
            cast.Animate(t, false, 0);
            cast.EndAnimationCycle();
        }
        EXPECT_EQ(cast.Size(), 0);
        EXPECT_EQ(owner.points, (std::vector<std::pair<int, int>>{{CUE_ANIMATION_DONE, 1}}));
        ASSERT_EQ(owner.cues.size(), 1u);
        EXPECT_EQ(owner.cues[0].first, CUE_ANIMATION_DONE);
    }
    // Compared after cfg is destroyed, so a write made by its destructor would show too.
    EXPECT_EQ(testsupport::ReadFile(path), before);
}

namespace {

// The glint on the real primary screen: default cast, frames and renders.
class GlintSceneTest : public stagetest::ScreenTest {
protected:
    void SetUp() override
    {
        stagetest::ScreenTest::SetUp();
        ConfigFile::TurnEncryption(false);
    }
    void TearDown() override
    {
        ConfigFile::TurnEncryption(true);
        stagetest::ScreenTest::TearDown();
    }

    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path()};
    animtest::ScopedCwd cwd{GAME_DIR};
    animtest::OwnerLog owner;
};

}  // namespace

TEST_F(GlintSceneTest, GlintJoinsTheScreenShinesAndLeaves)
{
    auto* plain = new CastMemberImage();
    EXPECT_EQ(plain->GetCast(), &MainCast());

    ConfigFile cfg(u"cfg/anims/glint.cfg");
    auto* glint = new CastMemberImage(u"", &cfg, &owner, nullptr);
    glint->StartAnimation(0, false);
    ASSERT_EQ(glint->GetCast(), &MainCast());
    const int members = MainCast().Size();
    int brightest = 0;
    unsigned t = 1;
    for (; t < 4000 && owner.cues.empty(); t += 10) {
        Frame(t);
        brightest = std::max<int>(brightest, stagetest::PixelAt(screen, 400, 300).GetR());
    }
    // The loop leaves t 10 ms past the cued frame. One more frame lets the cast drop the glint,
    // which leaves members - 1 with plain still in it.
    Frame(t + 10);
    EXPECT_GT(brightest, 200);
    ASSERT_EQ(owner.cues.size(), 1u);
    EXPECT_EQ(owner.points.size(), 1u);
    EXPECT_EQ(MainCast().Size(), members - 1);
}

/*
 * Checks how a Cast orders, animates, removes and repaints its members, and who owns its
 * background. Most tests put heap-allocated members into the fixture's cast, drive it by hand with
 * Animate and EndAnimationCycle, and read the outcome from counters, flags or the list of dirty
 * rectangles. Removal has two steps: SafeDelete takes a member out of the cast at once, and
 * EndAnimationCycle carries out the release. Tests about the end of a cast build a scene in an
 * inner block, so that its destructor runs before the last checks.
 */
#include <gtest/gtest.h>

#include "stage/Resources.h"
#include "stage/Canvas.h"
#include "stage/ImageResource.h"
#include "stage/Image.h"
#include "stage/RemoveListener.h"
#include "StageFixture.h"

using stagetest::RecordingMember;
using stagetest::StageTest;

namespace {

class CastTest : public StageTest {
protected:
    CastTest() : cast(nullptr, nullptr) {}
    Cast cast;
};

// Removes another member when animated.
class Remover : public RecordingMember {
public:
    using RecordingMember::RecordingMember;
    // Calls SafeDelete from inside the cast's own animation pass, so the cast's members change
    // while it is working through them. Clearing victim keeps later frames from using a pointer
    // whose member has been released.
    void Animate(unsigned time) override
    {
        RecordingMember::Animate(time);
        if (victim) {
            GetCast()->SafeDelete(victim);
            victim = nullptr;
        }
    }
    CastMember* victim = nullptr;
};

class Counted : public RecordingMember {
public:
    using RecordingMember::RecordingMember;
    void Animate(unsigned time) override
    {
        ++animated;
        RecordingMember::Animate(time);
    }
    int animated = 0;
};

// During the release, takes another member out of the cast.
class RemovingListener : public RemoveListener {
public:
    // Runs while EndAnimationCycle or the cast's destructor is releasing another member, so this
    // SafeDelete adds to the removed members in the middle of their release. other is cleared
    // first thing afterwards, so a further call does nothing.
    void Remove(CastMember*, bool) override
    {
        if (other) {
            other->GetCast()->SafeDelete(other);
            other = nullptr;
        }
    }
    CastMember* other = nullptr;
};

}  // namespace

TEST_F(CastTest, EqualPrioritiesPutTheLaterMemberOnTop)
{
    auto* a = new RecordingMember(&cast, 0, 0, 5);
    auto* b = new RecordingMember(&cast, 0, 0, 3);
    auto* c = new RecordingMember(&cast, 0, 0, 5);
    // The list runs from low to high priority, and a newcomer goes in front of members with the
    // same number: c enters before a, both 5, which gives b (3), c, a.
    EXPECT_EQ(cast.GetCastMembers(), (std::vector<CastMember*>{b, c, a}));
    // A changed priority places the member as if it were new, so a lands in front of b, which also
    // has 3.
    a->SetPriority(3);
    EXPECT_EQ(cast.GetCastMembers(), (std::vector<CastMember*>{a, b, c}));
}

TEST_F(CastTest, SafeDeleteReleasesOnceAtTheEndOfTheFrame)
{
    int deaths = 0;
    auto* m = new RecordingMember(&cast, 0, 0, 5, 10, 10, &deaths);
    cast.SafeDelete(m);
    // The second call must not queue the member again, since exactly one death is expected from
    // the release.
    cast.SafeDelete(m);
    EXPECT_FALSE(cast.Contains(m));
    EXPECT_TRUE(cast.RemovedMembersContains(m));
    EXPECT_EQ(deaths, 0);
    cast.EndAnimationCycle();
    EXPECT_EQ(deaths, 1);
    cast.SafeDelete(nullptr);
}

TEST_F(CastTest, MemberRemovedDuringTheReleaseGoesAtTheNextFrame)
{
    int deaths = 0;
    RemovingListener listener;
    auto* first = new RecordingMember(&cast, 0, 0, 5, 10, 10, &deaths);
    auto* second = new RecordingMember(&cast, 0, 0, 5, 10, 10, &deaths);
    listener.other = second;
    first->SetRemoveListener(&listener);
    cast.SafeDelete(first);
    // Releasing first calls the listener, which removes second. Only first dies in this cycle, and
    // second waits among the removed members for the next one.
    cast.EndAnimationCycle();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(cast.RemovedMembersContains(second));
    cast.EndAnimationCycle();
    EXPECT_EQ(deaths, 2);
}

TEST_F(CastTest, MemberRemovedInsideAnimateIsNotAnimatedThatFrame)
{
    auto* victim = new Counted(&cast, 0, 0, 1);   // lower number: animated later
    auto* remover = new Remover(&cast, 0, 0, 9);
    remover->victim = victim;
    // remover has 9 and is animated before victim, so victim has already left the cast when its
    // turn would come. Its memory stays valid until EndAnimationCycle, which is why the counter
    // can still be read.
    cast.Animate(10, false, 0);
    EXPECT_EQ(victim->animated, 0);
    cast.EndAnimationCycle();
}

TEST_F(CastTest, OwnDirtyRectanglesLastOneMoreFrameUnlessAllGo)
{
    ASSERT_TRUE(cast.AddDirtyRect(0, 0, 10, 10, false));
    EXPECT_FALSE(cast.AddDirtyRect(900, 0, 10, 10, false));
    EXPECT_TRUE(cast.AddDirtyRect(900, 0, 10, 10, true));
    EXPECT_FALSE(cast.AddDirtyRect(nullptr, true));
    // With false the two rectangles survive the first call and go at the second. With true, as
    // further down, a single call empties the list.
    cast.ClearDirtyRects(false);
    EXPECT_EQ(cast.GetDirtyRects().size(), 2u);
    cast.ClearDirtyRects(false);
    EXPECT_TRUE(cast.GetDirtyRects().empty());
    cast.AddDirtyRect(0, 0, 10, 10, false);
    cast.ClearDirtyRects(true);
    EXPECT_TRUE(cast.GetDirtyRects().empty());
}

TEST_F(CastTest, RemovedMemberLeavesItsAreaDirty)
{
    auto* m = new RecordingMember(&cast, 30, 40, 5, 10, 10);
    // Empties the list first, so that the one rectangle found below can come only from the
    // removal.
    cast.ClearDirtyRects(true);
    m->SetCast(nullptr);
    ASSERT_EQ(cast.GetDirtyRects().size(), 1u);
    EXPECT_EQ(*cast.GetDirtyRects()[0], Rectangle(30, 40, 10, 10));
    cast.SafeDelete(m);
    cast.EndAnimationCycle();
}

TEST_F(CastTest, FrameRateComesEveryHalfSecondAsAnEvenNumber)
{
    int reported = 0;
    // Time runs from 1 to 1191 in steps of 10, which has room for two half-second reports but not
    // for a third. The fixture's tick value is set to the same time as the argument of Animate, so
    // the two agree.
    for (unsigned t = 1; t <= 1200; t += 10) {
        stagetest::Ticks() = t;
        const int fps = cast.Animate(t, false, 0);
        if (fps > 0) {
            ++reported;
            EXPECT_EQ(fps % 2, 0);
        }
    }
    EXPECT_EQ(reported, 2);
    cast.ShowFPS(true, nullptr);   // no font: nothing at all
}

TEST_F(CastTest, BackgroundIsDeletedOnlyWhenTheCastMadeIt)
{
    // A background given by the owner stays the owner's, whether it is
    // replaced, deleted through the cast or left when the cast goes.
    Canvas picture(4, 4, Canvas::FileFormat());
    auto* given = new Image(&picture);
    {
        Cast scene(nullptr, nullptr);
        scene.SetBackground(given);
        EXPECT_FALSE(scene.OwnsBackground());
        // The cast only lets go of the image here, because it did not make it. That is what allows
        // the same pointer to be set again two lines below.
        scene.DeleteBackground();
        EXPECT_EQ(scene.GetBackground(), nullptr);
        scene.SetBackground(given);
    }
    // One living Image means that neither DeleteBackground nor the scene's destructor deleted
    // given.
    EXPECT_EQ(Image::GetClassUseCount(), 1);
    delete given;
}

TEST_F(CastTest, HideVisibleAndRestoreHiddenFadeTheMembers)
{
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    auto* hidden = new RecordingMember(&cast, 0, 0, 5);
    hidden->Hide();
    m->SetAlpha(200);
    // This frame gives the cast its starting time of 0, so that a fade of length 100 ends exactly
    // at the frame at 100.
    cast.Animate(0, false, 0);
    cast.HideVisible(100);
    cast.Animate(100, false, 0);
    EXPECT_EQ(m->GetAlpha(), 0);
    EXPECT_TRUE(m->HiddenByCast());
    EXPECT_FALSE(hidden->HiddenByCast());
    // The mark set by HideVisible decides what comes back, not the visibility: m is shown again
    // although it was hidden here, and returns to its earlier alpha of 200. hidden has no mark and
    // stays hidden.
    m->Hide();
    cast.RestoreHidden(100);
    EXPECT_TRUE(m->IsVisible());
    cast.Animate(200, false, 0);
    EXPECT_EQ(m->GetAlpha(), 200);
    EXPECT_FALSE(hidden->IsVisible());
}

TEST_F(CastTest, BackgroundMadeFromANameIsTheCastsOwn)
{
    Resources::RegisterImageResource(new ImageResource(1, 1, 8, 8, Canvas::FileFormat(), false), u"BG_TEST");
    // Taken before this test makes an image, so the checks below are differences: given adds one,
    // and the background made from the name adds another.
    const int images = Image::GetClassUseCount();
    Canvas picture(4, 4, Canvas::FileFormat());
    Image given(&picture);
    {
        Cast scene(nullptr, nullptr);
        scene.SetBackground(u"BG_TEST");
        ASSERT_NE(scene.GetBackground(), nullptr);
        EXPECT_TRUE(scene.OwnsBackground());
        EXPECT_EQ(scene.GetBackgroundName(), u"BG_TEST");
        EXPECT_EQ(Image::GetClassUseCount(), images + 2);
        scene.SetBackground(&given);   // the made one goes, the given one stays the owner's
        EXPECT_EQ(Image::GetClassUseCount(), images + 1);
        scene.SetBackground(u"NO_SUCH_IMAGE");
        EXPECT_EQ(scene.GetBackground(), nullptr);
        // Set once more so that the scene's destructor has a background of its own to delete. The
        // count must then fall back to images + 1, which is given alone.
        scene.SetBackground(u"BG_TEST");
    }
    EXPECT_EQ(Image::GetClassUseCount(), images + 1);
    Resources::DestroyImageResources();
}

TEST_F(CastTest, MemberAddedBackBeforeItsReleaseStays)
{
    class Counting : public RemoveListener {
    public:
        void Remove(CastMember*, bool) override { ++calls; }
        int calls = 0;
    } listener;
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    m->SetRemoveListener(&listener);
    m->SetCast(nullptr);
    // Coming back before EndAnimationCycle cancels the pending release, so the listener is not
    // called.
    m->SetCast(&cast);
    cast.EndAnimationCycle();
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(cast.Contains(m));
    // listener is local to this test while the cast lives in the fixture, so m must drop the
    // pointer before listener goes out of scope.
    m->SetRemoveListener(nullptr);
}

TEST_F(CastTest, DestroyedCastReleasesMembersRemovedDuringItsLastRelease)
{
    int deaths = 0;
    RemovingListener listener;
    {
        // No EndAnimationCycle is called, so the scene's destructor releases first, and the
        // listener removes second in the middle of that. Both must be dead when the block ends.
        // listener and deaths stand outside the block because the destructor still uses them.
        Cast scene(nullptr, nullptr);
        auto* first = new RecordingMember(&scene, 0, 0, 5, 10, 10, &deaths);
        auto* second = new RecordingMember(&scene, 0, 0, 5, 10, 10, &deaths);
        listener.other = second;
        first->SetRemoveListener(&listener);
        scene.SafeDelete(first);
    }
    EXPECT_EQ(deaths, 2);
}

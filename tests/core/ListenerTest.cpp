/*
 * The tests pin down what the listener base classes do when a subclass overrides little or
 * nothing: cues are ignored, drops refused, and button and timer calls have no effect. They also
 * fix the numbers of the cue codes.
 */
#include <gtest/gtest.h>

#include "core/ButtonListener.h"
#include "core/CueListener.h"
#include "core/Receiver.h"
#include "core/TimerListener.h"

namespace {

// Overrides only the member cue with a number, as most screens do.
class MemberCueOnly : public CueListener {
public:
    using CueListener::Cue;
    // Code and value are packed into one number, so 6 with value 0 is recorded as 6000. The using
    // line above is needed because this override would otherwise hide the base class's other Cue
    // overloads.
    void Cue(CastMember*, int code, int value) override { heard.push_back(code * 1000 + value); }
    std::vector<int> heard;
};

}  // namespace

TEST(CueTypes, CodesKeepTheirNumbers)
{
    const std::pair<CueTypes, int> table[] = {
        {CUE_MOVE_ENDED, 1},          {CUE_TIME, 2},
        {CUE_BLINK_ENDED, 3},         {CUE_SCALE_ENDED, 4},
        {CUE_ROTATION_ENDED, 5},      {CUE_ALPHA_FADE_ENDED, 6},
        {CUE_SCREEN_FADED_IN, 7},     {CUE_SCREEN_FADED_OUT, 8},
        {CUE_SCREEN_FADED_TO, 9},     {CUE_DROPPED_ON_RECEIVER, 10},
        {CUE_SOUND_ENDED, 11},        {CUE_CYCLE_ENDED, 12},
        {CUE_ANIMATION_DONE, 13},     {CUE_RESOURCES_LOADED, 14},
        {CUE_TRANSFORM_ENDED, 15},
    };
    for (const auto& [code, number] : table) {
        EXPECT_EQ(static_cast<int>(code), number);
    }
}

TEST(CueListener, OverridingOneCueIgnoresResourceAndSoundCues)
{
    MemberCueOnly only;
    // Calling through the base class reaches the overloads as a sender does, with the override
    // chosen at run time.
    CueListener& listener = only;
    listener.Cue(CUE_RESOURCES_LOADED, 3, RESOURCE_SOUNDS, u"CFG_AUDIO", u"MenuSounds", 0);
    listener.Cue(nullptr, CUE_SOUND_ENDED, wstring16(u"AU_SELECT"));
    listener.ChangeStateSound(4, 1);
    listener.CuePoint(nullptr, CUE_ANIMATION_DONE, 2);
    listener.ScreenTransitionBegun();
    listener.ScreenTransitionDoit(0.5f, 0, 0);
    listener.ScreenTransitionEnded();
    // None of the calls above may end up in the overridden Cue; the one below must, which shows
    // that the recorder works.
    EXPECT_TRUE(only.heard.empty());
    listener.Cue(nullptr, CUE_ALPHA_FADE_ENDED, 0);
    EXPECT_EQ(only.heard, std::vector<int>{6000});
}

TEST(Receiver, OneThatOverridesNothingAcceptsNoDrop)
{
    Receiver receiver;
    EXPECT_FALSE(receiver.ReceiverContains(10, 10));
    EXPECT_FALSE(receiver.ReceiverAccepts(nullptr, true));
    EXPECT_FALSE(receiver.ReceiverAccepts(nullptr, false));
    receiver.ReceiverMoveEnded(nullptr);
}

TEST(ButtonAndTimerListeners, DefaultsDoNothing)
{
    // There is no result to compare, so the test passes if the calls return.
    ButtonListener button;
    button.ButtonClicked(1, 1);
    button.OnButtonOver(1, true);
    button.OnMouseUp(1);
    button.ButtonClickSound();
    TimerListener timer;
    timer.TimerStarted(1, 10);
    timer.TimerTicked(1, 10, 1);
    timer.TimerExpired(1);
    SUCCEED();
}

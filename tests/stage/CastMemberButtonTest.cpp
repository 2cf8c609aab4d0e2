/*
 * Checks how a button changes its look under the pointer, what it reports to its listener, how it
 * blinks and when it frees its sheet. The log turns each callback into a string, so one comparison
 * covers both content and order. Buttons from the fixture's helper share one sheet and one log.
 * The pointer tests call the button's handlers directly, while the blinking test advances time
 * through the cast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ButtonListener.h"
#include "stage/CastMemberButton.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "StageFixture.h"

namespace {

// Every report in the order it came, as text.
class ButtonLog : public ButtonListener {
public:
    void ButtonClicked(int id, int button) override { Add("clicked", id, button); }
    void OnButtonOver(int id, bool over) override { Add("over", id, over ? 1 : 0); }
    void OnMouseUp(int id) override { Add("up", id, -1); }
    void Add(const char* what, int id, int value)
    {
        std::string s = std::string(what) + " " + std::to_string(id);
        // A negative value leaves the number out: a release reads "up 7", a click "clicked 7 1".
        if (value >= 0)
            s += " " + std::to_string(value);
        calls.push_back(s);
    }
    std::vector<std::string> calls;
};

class ButtonTest : public stagetest::StageTest {
protected:
    ButtonTest() : cast(nullptr, nullptr) {}
    void SetUp() override
    {
        StageTest::SetUp();
        // Four opaque 20 x 10 looks side by side.
        sheet = new ImageResource(4, 1, 20, 10, Canvas::FileFormat(), false);
        sheet->Clear(Color(200, 100, 50, 255));
    }
    void TearDown() override
    {
        // The members go first, since the buttons still refer to the sheet that is deleted next.
        cast.DestroyCastMembers();
        delete sheet;
        StageTest::TearDown();
    }
    CastMemberButton* Make(int id = 7)
    {
        auto* b = new CastMemberButton(&cast, id, 100, 100, 1, sheet);
        b->SetButtonListener(&log);
        return b;
    }

    Cast cast;
    ImageResource* sheet = nullptr;
    ButtonLog log;
};

}  // namespace

TEST_F(ButtonTest, LooksFollowThePointerAndReportInOrder)
{
    CastMemberButton* b = Make();
    EXPECT_EQ(b->GetClassMemberType(), 2);
    EXPECT_EQ(b->GetID(), 7);
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kNormalFrame);
    EXPECT_TRUE(b->MouseMove(105, 105, true));
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kOverFrame);
    EXPECT_TRUE(b->IsOver());
    EXPECT_TRUE(b->MouseDown(105, 105, 1));
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kPressedFrame);
    // Leaving a pressed button shows it released, coming back pressed.
    b->MouseDrag(300, 300);
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kNormalFrame);
    b->MouseDrag(106, 105);
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kPressedFrame);
    stagetest::Ticks() += 50;
    EXPECT_TRUE(b->MouseUp(106, 105, 1));
    // The look returns to normal although the pointer is still on the button; the report of
    // leaving comes only with the move below.
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kNormalFrame);
    b->MouseMove(400, 400, false);
    EXPECT_FALSE(b->IsOver());
    // The click is reported before the release.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"over 7 1", "clicked 7 1", "up 7", "over 7 0"}));
}

TEST_F(ButtonTest, ADisabledButtonIsInert)
{
    CastMemberButton* b = Make();
    b->SetEnabled(false);
    EXPECT_FALSE(b->GetEnabled());
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kDisabledFrame);
    // The same enter, press, drag out, drag back and release that change an enabled button's look;
    // here the frame stays put and nothing is logged.
    b->MouseMove(105, 105, true);
    b->MouseDown(105, 105, 1);
    b->MouseDrag(300, 300);
    b->MouseDrag(105, 105);
    b->MouseUp(105, 105, 1);
    EXPECT_FALSE(b->Clicked(nullptr, 1));
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kDisabledFrame);
    EXPECT_TRUE(log.calls.empty());
    b->SetEnabled(true);
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kNormalFrame);
}

TEST_F(ButtonTest, AButtonWithoutAListenerStillChangesItsLooks)
{
    auto* b = new CastMemberButton(&cast, 3, 0, 0, 1, sheet);
    b->OnMouseOver(1, 1, true);
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kOverFrame);
    b->OnMouseDown(1, 1, 1);
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kPressedFrame);
    // With no listener to tell, the click reports false, but the looks around it change as usual.
    EXPECT_FALSE(b->Clicked(nullptr, 1));
    b->OnMouseUp(1, 1, 1);
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kNormalFrame);
}

TEST_F(ButtonTest, BlinkingFlipsPressedAndNormalLooks)
{
    CastMemberButton* b = Make();
    b->Blink(-1);
    std::vector<int> frames;
    for (unsigned t = 1; t <= 860; ++t) {
        cast.Animate(t, false, 0);
        // Samples the middle of each 100-tick phase, at 50, 150 and so on up to 850, which gives
        // nine frames and keeps clear of the ticks where the look flips.
        if (t % 100 == 50)
            frames.push_back(b->GetFrame());
        EXPECT_TRUE(b->IsVisible());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1}));
    // Stopping ends the blinking at its next normal look.
    b->StopBlinking();
    // Allows 340 ticks, more than a full pressed and normal cycle of 200, so the next normal look
    // is sure to be reached.
    Run(cast, 861, 1200);
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kNormalFrame);
    EXPECT_EQ(b->GetBlinkState(), 0);

    // Given 2 instead of -1, the blinking ends by itself within these 300 ticks, without a call to
    // StopBlinking.
    b->Blink(2, 30);
    Run(cast, 1201, 1500);
    EXPECT_EQ(b->GetFrame(), CastMemberButton::kNormalFrame);
    EXPECT_EQ(b->GetBlinkState(), 0);
}

TEST_F(ButtonTest, AButtonFreesOnlyASheetItOwns)
{
    // Counts are compared with this starting value because the fixture's sheet already exists.
    const int before = ImageResource::GetClassUseCount();
    // Made without a cast, so the test deletes the button itself.
    auto* lent = new CastMemberButton(nullptr, 1, 0, 0, 1, sheet);
    delete lent;
    EXPECT_EQ(ImageResource::GetClassUseCount(), before);
    // The sheet is still whole: another button shows it.
    auto* again = new CastMemberButton(nullptr, 2, 0, 0, 1, sheet);
    EXPECT_EQ(again->GetW(), 20);
    delete again;

    auto* own = new ImageResource(4, 1, 20, 10, Canvas::FileFormat(), false);
    EXPECT_EQ(ImageResource::GetClassUseCount(), before + 1);
    // The final true hands the sheet to the button, so deleting the button brings the count back
    // down; own must not be used after this.
    delete new CastMemberButton(nullptr, 3, 0, 0, 1, own, true);
    EXPECT_EQ(ImageResource::GetClassUseCount(), before);
}

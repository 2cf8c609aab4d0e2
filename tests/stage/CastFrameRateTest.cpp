/*
 * Shows a cast's frame rate text and checks its name, priority and visibility, then that its
 * wording carries the rate returned by the cast's own animation step.
 */
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "core/TextFormat.h"
#include "stage/CastMemberText.h"

namespace {

class FrameRateText : public stagetest::FontTest {
protected:
    FrameRateText() : FontTest(12) {}
};

}  // namespace

TEST_F(FrameRateText, ShownTextCarriesEachNewMeasurement)
{
    cast.ShowFPS(true, font.get());
    CastMemberText* text = cast.GetFPSText();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsVisible());
    EXPECT_EQ(text->GetName(), u"fps");
    EXPECT_EQ(text->GetPriority(), 0);
    int fps = 0;
    // Stops at the first non-zero rate, so fps holds the result of the call that measured it.
    for (unsigned t = 1; t <= 600 && fps == 0; t += 10) {
        stagetest::Ticks() = t;
        fps = cast.Animate(t, false, 33);
    }
    ASSERT_GT(fps, 0);
    EXPECT_EQ(text->GetText(), TextFormat::Format(u"FPS: %d, Ave: %d", fps, 33));
    cast.ShowFPS(false, font.get());
    EXPECT_FALSE(text->IsVisible());
    cast.ShowFPS(true, nullptr);   // no font: nothing changes
    EXPECT_FALSE(text->IsVisible());
}

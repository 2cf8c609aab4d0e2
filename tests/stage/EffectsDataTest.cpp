/*
 * Plays the shipped tooltip and card-turn configurations in a real Cast and checks the positions,
 * colours, alpha and transform values that come out. The fixture prepares the font, the animation
 * services and the working folder. The tests then step Animate through simulated time and read the
 * member's state.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <string>

#include "AnimationFixture.h"
#include "TestSupport.h"
#include "stage/CastMemberTooltip.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/ImageTransform.h"

namespace {

// A scene from the built game folder: the shipped tooltip over a widget and
// the shipped card turn, with the game's small serif font handed out under
// the name the tooltip asks for.
class EffectsScene : public stagetest::StageTest {
protected:
    class Services : public AnimationServices {
    public:
        Font* GetFont(const wstring16& name) override { return name == u"FONT14" ? font : nullptr; }
        Font* font = nullptr;
    };

    EffectsScene() : cast(nullptr, nullptr) {}
    void SetUp() override
    {
        stagetest::StageTest::SetUp();
        // This is a static switch that outlives the fixture, so TearDown turns it on again for the
        // tests that follow.
        ConfigFile::TurnEncryption(false);
        ASSERT_EQ(TTF_Init(), 0);
        font = std::make_unique<Font>(AsciiTo16(std::string(GAME_DIR) + "/fonts/DejaVuSerif.ttf"), 14);
        services.font = font.get();
        AnimationServices::Install(&services);
    }
    void TearDown() override
    {
        // The order matters: the members go while the font they may draw with still exists, the
        // services are taken out before that font is closed, and the font must be closed before
        // TTF_Quit ends the library.
        cast.DestroyCastMembers();
        AnimationServices::Install(nullptr);
        font.reset();
        TTF_Quit();
        ConfigFile::TurnEncryption(true);
        stagetest::StageTest::TearDown();
    }

    testsupport::TempDir dir;
    // Must follow dir, whose path it is built from. Destruction runs in reverse, so it also ends
    // before the folder does.
    testsupport::ScopedDataHome home{dir.Path()};
    animtest::ScopedCwd cwd{GAME_DIR};
    Cast cast;
    animtest::OwnerLog owner;
    Services services;
    std::unique_ptr<Font> font;
};

}  // namespace

TEST_F(EffectsScene, TheShippedTooltipAppearsBesideThePointerOverAWidget)
{
    ConfigFile cfg(u"cfg/tooltips/gamehint.cfg");
    auto* widget = new stagetest::RecordingMember(&cast, 300, 300, 10, 100, 40);
    widget->SetTooltipCfg(&cfg);
    widget->OnMouseHover(320, 310);
    CastMemberTooltip* tip = widget->GetTooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetTooltipFont(), font.get());
    ASSERT_EQ(tip->GetTextLinesCount(), 2);
    EXPECT_EQ(tip->GetTextLine(1), u"to turn the spaces gold");
    // Lower-left corner at the pointer moved by the offsets (8, -4).
    EXPECT_EQ(tip->GetX(), 328);
    // The tooltip stands above its anchor, so its lower edge is y plus the box height: 310 - 4 =
    // 306. For x the sum is 320 + 8 = 328.
    EXPECT_EQ(tip->GetY() + tip->GetBoxSize().h, 306);
    EXPECT_EQ(tip->GetImage()->GetCanvas()->GetPixel(0, 0), Color(96, 64, 32, 255));
    EXPECT_EQ(tip->GetImage()->GetCanvas()->GetPixel(2, 2), Color(250, 244, 222, 255));
    for (unsigned t = 1; t <= 300; t += 10)
        cast.Animate(t, false, 0);
    // The loop's last frame is at 291. By then the tooltip has faded in to its final alpha, which
    // is 240 and not 255.
    EXPECT_EQ(tip->GetAlpha(), 240);
    widget->OnMouseHoverEnded();
    for (unsigned t = 310; t <= 600; t += 10)
        cast.Animate(t, false, 0);
    EXPECT_FALSE(tip->IsVisible());
}

TEST_F(EffectsScene, TheShippedCardTurnsOverAndBackAndLeaves)
{
    const std::string path = std::string(GAME_DIR) + "/cfg/anims/cardturn.cfg";
    const std::string before = testsupport::ReadFile(path);
    {
        ConfigFile cfg(Debug::S2WS(path));
        auto* card = new CastMemberImage(u"", &cfg, &owner, nullptr);
        card->SetCast(&cast);
        card->StartAnimation(0, false);
        ASSERT_NE(card->GetImage(), nullptr);
        float widest = 0.0f;
        bool tinted = false;
        // Steps by single time units so that a value reached only briefly is not skipped. The loop
        // ends when the card has left the cast, and 3000 bounds it in case the card stays.
        for (unsigned t = 1; t <= 3000 && cast.Size() > 0; ++t) {
            cast.Animate(t, false, 0);
            // Animate may have taken the card out of the cast, so the size is checked again before
            // card is read. EndAnimationCycle comes last because it releases removed members.
            if (cast.Size() > 0) {
                widest = std::max(widest, card->GetTransformDegree(4));
                tinted = tinted || card->GetTransformDegree(13) == 60.0f;
            }
            cast.EndAnimationCycle();
        }
        EXPECT_EQ(cast.Size(), 0);
        EXPECT_TRUE(tinted);
        EXPECT_EQ(widest, 180.0f);
        ASSERT_EQ(owner.cues.size(), 1u);
        EXPECT_EQ(owner.cues[0].first, CUE_ANIMATION_DONE);
    }
    // Compared after cfg has been destroyed, so a write to the shipped file during play or at the
    // end of cfg would show.
    EXPECT_EQ(testsupport::ReadFile(path), before);
}

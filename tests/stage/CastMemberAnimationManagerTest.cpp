#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/ButtonListener.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/CastMemberButton.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "SheetMaker.h"
#include "StageScreen.h"

using stagetest::RecordingMember;

namespace {

class Clicks : public ButtonListener {
public:
    void ButtonClicked(int, int) override { ++count; }
    int count = 0;
};

// A member that takes pad presses.
class PadMember : public RecordingMember {
public:
    PadMember(Cast* cast, int x, int y) : RecordingMember(cast, x, y, 1, 20, 10) { AllowInput(true); }
    bool OnJoystickButtonDown(int, int, int) override
    {
        ++padPresses;
        return true;
    }
    int padPresses = 0;
};

// One panel: a 300 x 200 nested screen at (100, 50) over the primary one,
// with a button inside it at (10, 10).
class PanelTest : public stagetest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        buttonSheet = Sheet(4, 20, 10, Color(0, 0, 255));
        panel = new CastMemberAnimationManager(framework.get(), &MainCast(), Dimension(300, 200), 100, 50, 1, true);
        inner = panel->GetSecondaryAnim();
        nested.push_back(inner);
        button = new CastMemberButton(InnerCast(), 5, 10, 10, 1, buttonSheet);
        button->SetButtonListener(&clicks);
    }
    void TearDown() override
    {
        MainCast().DestroyCastMembers();
        ScreenTest::TearDown();
        sheets.Clear();
    }
    ImageResource* Sheet(int frames, int w, int h, const Color& c) { return sheets.Sheet(frames, w, h, c); }
    Cast* InnerCast() { return inner->GetCast(); }
    // One frame in the framework's order: nested DoIt, outer DoIt, nested
    // Render, outer Render.
    void PanelFrame(unsigned t)
    {
        stagetest::Ticks() = t;
        for (AnimationManager* m : nested)
            m->DoIt();
        manager->DoIt();
        for (AnimationManager* m : nested)
            m->Render();
        manager->Render();
    }
    void WarmUp()
    {
        for (unsigned t = 10; t <= 80; t += 10)
            PanelFrame(t);
    }
    void Press(int x, int y, unsigned t)
    {
        inner->MouseDown(x, y, 1);
        manager->MouseDown(x, y, 1);
        PanelFrame(t);
        inner->MouseUp(x, y, 1);
        manager->MouseUp(x, y, 1);
        PanelFrame(t + 10);
    }

    stagetest::SheetMaker sheets;
    ImageResource* buttonSheet = nullptr;
    CastMemberAnimationManager* panel = nullptr;
    AnimationManager* inner = nullptr;
    std::vector<AnimationManager*> nested;   // every panel's, in framework order
    CastMemberButton* button = nullptr;
    Clicks clicks;
};

}  // namespace

TEST_F(PanelTest, BuildsItsInnerScreen)
{
    EXPECT_EQ(panel->GetClassMemberType(), 12);
    EXPECT_EQ(panel->GetW(), 300);
    EXPECT_EQ(panel->GetH(), 200);
    EXPECT_EQ(inner->GetOwner(), panel);
    EXPECT_FALSE(inner->IsPrimary());
    EXPECT_EQ(InnerCast()->GetBackground(), panel->GetBackgroundImage());
    EXPECT_TRUE(panel->IsColorKeyed());
    EXPECT_EQ(panel->GetTopmostCast(), &MainCast());
    EXPECT_TRUE(panel->Active());
    EXPECT_EQ(framework->SecondaryAnimationManagerCount(), 1u);
    panel->StopAnimationManager();
    EXPECT_EQ(framework->SecondaryAnimationManagerCount(), 0u);
    // The inner screen's picture cannot be replaced.
    Image* picture = panel->GetImage();
    Image other(buttonSheet, 0, 0, false, false);
    panel->SetImage(&other);
    EXPECT_EQ(panel->GetImage(), picture);
}

TEST_F(PanelTest, StartsAfterFourHostFrames)
{
    for (int i = 0; i < 3; ++i) {
        inner->DoIt();
        manager->DoIt();
    }
    inner->DoIt();
    EXPECT_EQ(inner->GetFrameCount(), 0);
    manager->DoIt();
    inner->DoIt();
    EXPECT_EQ(inner->GetFrameCount(), 1);
}

TEST_F(PanelTest, InnerDirtyAreasMapThroughEachScale)
{
    panel->SetScaleOriginCentered(false);
    WarmUp();
    struct Row {
        float sx, sy;
        Rectangle outer;
    } rows[] = {
        {1.0f, 1.0f, Rectangle(110, 60, 22, 22)},
        {0.5f, 0.5f, Rectangle(105, 55, 12, 12)},
        {1.0f, 0.5f, Rectangle(110, 55, 22, 12)},
        {0.5f, 1.0f, Rectangle(105, 60, 12, 22)},
    };
    unsigned t = 100;
    for (const Row& r : rows) {
        panel->SetScale(r.sx, r.sy);
        PanelFrame(t += 10);
        PanelFrame(t += 10);
        manager->ClearDirtyRects();
        inner->ClearDirtyRects();
        ASSERT_TRUE(inner->AddDirtyRect(new Rectangle(10, 10, 20, 20), false));
        panel->SceneRendered();
        const std::vector<Rectangle*>& outer = manager->GetDirtyRects();
        ASSERT_EQ(outer.size(), 1u) << r.sx << " " << r.sy;
        EXPECT_EQ(*outer.front(), r.outer) << r.sx << " " << r.sy;
    }
}

TEST_F(PanelTest, APressConsumedInsideDoesNotFallThrough)
{
    panel->AllowInput(true);
    auto* under = new RecordingMember(&MainCast(), 100, 50, 5, 300, 200);
    under->AllowInput(true);
    WarmUp();
    Press(115, 65, 100);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(under->downs, 0);
    // Empty inner space shows the key colour: the panel is not hit there.
    Press(250, 200, 200);
    EXPECT_EQ(under->downs, 1);
}

TEST_F(PanelTest, KeyColourShowsTheOuterSceneThrough)
{
    new CastMemberImage(&MainCast(), 0, 0, 5, Sheet(1, 800, 600, Color(255, 0, 0)), 0, 0);
    new CastMemberImage(InnerCast(), 50, 50, 1, Sheet(1, 20, 20, Color(0, 255, 0)), 0, 0);
    WarmUp();
    const Color through = Canvas::GetPixel(screen, 300, 200);
    EXPECT_EQ(through.GetR(), 255);
    EXPECT_EQ(through.GetG(), 0);
    const Color innerMember = Canvas::GetPixel(screen, 160, 110);
    EXPECT_EQ(innerMember.GetG(), 255);
    EXPECT_EQ(innerMember.GetR(), 0);
    const Color innerButton = Canvas::GetPixel(screen, 115, 65);
    EXPECT_EQ(innerButton.GetB(), 255);
}

TEST_F(PanelTest, MovingThePanelMovesItsInnerScreen)
{
    // Made at the right edge, then brought to the left: an inner change far
    // right of the first origin must still be copied out.
    auto* far = new CastMemberAnimationManager(framework.get(), &MainCast(), Dimension(300, 200), 700, 300, 1, true);
    AnimationManager* farInner = far->GetSecondaryAnim();
    nested = {farInner};
    auto* farButton = new CastMemberButton(farInner->GetCast(), 6, 10, 10, 1, buttonSheet);
    farButton->SetButtonListener(&clicks);
    far->AllowInput(true);
    panel->Hide();
    WarmUp();
    far->Move(0, 300, true);
    WarmUp();
    manager->ClearDirtyRects();
    ASSERT_TRUE(farInner->GetCast()->AddDirtyRect(150, 10, 20, 20, false));
    stagetest::Ticks() = 200;
    farInner->DoIt();
    manager->DoIt();
    farInner->Render();
    ASSERT_EQ(manager->GetDirtyRects().size(), 1u);
    EXPECT_EQ(*manager->GetDirtyRects().front(), Rectangle(150, 310, 22, 22));
    manager->Render();
    // And the inner button is hit where the panel now is.
    farInner->MouseDown(15, 315, 1);
    farInner->DoIt();
    farInner->MouseUp(15, 315, 1);
    farInner->DoIt();
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(PanelTest, PadPressesHitTestInTheInnerSpace)
{
    auto* pad = new PadMember(InnerCast(), 10, 10);
    WarmUp();
    // The framework maps pad values to the screen point (115, 65).
    inner->MouseWarped(115000, -65000);
    inner->JoystickButtonDown(0, 1);
    PanelFrame(200);
    EXPECT_EQ(pad->padPresses, 1);
    EXPECT_TRUE(InnerCast()->JoystickButtonDownHandled());
}

// A scaled panel at rest lets its inner screen's pixels go and paints its
// whole scene into them again before anything reads them: beside a twin
// panel that never rests, the screen shows the same pixels after each
// change, and the resting one rests again once the change is shown.
TEST_F(PanelTest, AScaledPanelAtRestLetsItsPixelsGoAndPaintsThemWholeBeforeTheyAreRead)
{
    // A backdrop restores what a panel at part alpha is blended over.
    Canvas backdrop(800, 600, screen->format);
    backdrop.Clear(Color(0, 0, 0));
    Image background(&backdrop);
    MainCast().SetBackground(&background);
    auto* twin = new CastMemberAnimationManager(framework.get(), &MainCast(), Dimension(300, 200), 450, 50, 1, true);
    nested.push_back(twin->GetSecondaryAnim());
    new CastMemberButton(twin->GetSecondaryAnim()->GetCast(), 5, 10, 10, 1, buttonSheet);
    std::vector<CastMember*> blocks;
    for (CastMemberAnimationManager* p : {panel, twin}) {
        p->SetScaleOriginCentered(false);
        p->SetScale(0.5f, 0.5f);
        blocks.push_back(new stagetest::ColorMember(p->GetSecondaryAnim()->GetCast(), 120, 60, 2, Color(200, 40, 90), 50));
    }
    WarmUp();
    auto differing = [&]() {
        int n = 0;
        for (int y = 50; y < 150; ++y)
            for (int x = 0; x < 150; ++x)
                n += stagetest::PixelAt(screen, 100 + x, y) != stagetest::PixelAt(screen, 450 + x, y);
        return n;
    };
    ASSERT_EQ(differing(), 0);
    panel->SetScreenMayRest(true);
    ASSERT_TRUE(panel->IsScreenResting());
    // The pages are gone: the surface reads as zeros where the block was.
    EXPECT_EQ(Canvas::GetPixel(inner->GetPaintCanvas()->GetSurface(), 130, 70), Color(0, 0, 0));
    unsigned t = 100;
    PanelFrame(t += 10);
    EXPECT_TRUE(panel->IsScreenResting());
    EXPECT_EQ(differing(), 0);
    struct Change {
        const char* what;
        std::function<void(CastMemberAnimationManager*, CastMember*)> make;
        bool restsAfter;
    };
    const Change changes[] = {
        {"a member inside moves", [](CastMemberAnimationManager*, CastMember* b) { b->MoveRel(30, 20); }, true},
        {"a new scale", [](CastMemberAnimationManager* p, CastMember*) { p->SetScale(0.4f, 0.4f); }, true},
        {"a new alpha", [](CastMemberAnimationManager* p, CastMember*) { p->SetAlpha(180); }, true},
        {"full size", [](CastMemberAnimationManager* p, CastMember*) { p->SetScale(1.0f, 1.0f); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(panel->IsScreenResting());
        c.make(panel, blocks[0]);
        c.make(twin, blocks[1]);
        PanelFrame(t += 10);
        PanelFrame(t += 10);
        EXPECT_EQ(differing(), 0);
        EXPECT_EQ(panel->IsScreenResting(), c.restsAfter);
    }
    // Back to a scaled picture it rests in the next frame; off wakes it
    // for good.
    for (CastMemberAnimationManager* p : {panel, twin})
        p->SetScale(0.5f, 0.5f);
    PanelFrame(t += 10);
    EXPECT_TRUE(panel->IsScreenResting());
    EXPECT_EQ(differing(), 0);
    // While it scales each frame's picture reads the surface: it rests in
    // the frame its scale comes to stand.
    for (CastMemberAnimationManager* p : {panel, twin})
        p->ScaleTo(0.3f, 50, nullptr);
    PanelFrame(t += 10);
    PanelFrame(t += 10);
    EXPECT_FALSE(panel->IsScreenResting());
    PanelFrame(t += 60);
    PanelFrame(t += 10);
    EXPECT_FALSE(panel->IsScaling());
    EXPECT_TRUE(panel->IsScreenResting());
    EXPECT_EQ(differing(), 0);
    // A scale its owner sets anew within every frame keeps it awake.
    for (int i = 1; i <= 3; ++i) {
        stagetest::Ticks() = t += 10;
        for (AnimationManager* m : nested)
            m->DoIt();
        manager->DoIt();
        for (CastMemberAnimationManager* p : {panel, twin})
            p->SetScale(0.3f + 0.02f * float(i), 0.3f + 0.02f * float(i));
        for (AnimationManager* m : nested)
            m->Render();
        manager->Render();
        EXPECT_FALSE(panel->IsScreenResting()) << i;
    }
    PanelFrame(t += 10);
    EXPECT_TRUE(panel->IsScreenResting());
    EXPECT_EQ(differing(), 0);
    panel->SetScreenMayRest(false);
    EXPECT_FALSE(panel->IsScreenResting());
    EXPECT_EQ(Canvas::GetPixel(inner->GetPaintCanvas()->GetSurface(), 130 + 30, 70 + 20), Color(200, 40, 90));
    blocks[0]->MoveRel(-30, -20);
    blocks[1]->MoveRel(-30, -20);
    PanelFrame(t += 10);
    PanelFrame(t += 10);
    EXPECT_FALSE(panel->IsScreenResting());
    EXPECT_EQ(differing(), 0);
    MainCast().SetBackground(nullptr);
}

// A panel hidden for good lets its inner screen's pixels go, and only
// then; shown again, the whole inner scene is painted back before anyone
// sees it.
TEST_F(PanelTest, AHiddenPanelLetsItsInnerPixelsGoAndIsPaintedWholeWhenShownAgain)
{
    new stagetest::ColorMember(InnerCast(), 120, 60, 2, Color(200, 40, 90), 50);
    WarmUp();
    SDL_Surface* pixels = inner->GetPaintCanvas()->GetSurface();
    ASSERT_EQ(Canvas::GetPixel(pixels, 130, 70), Color(200, 40, 90));
    EXPECT_FALSE(panel->RestHiddenScreen()) << "visible";
    EXPECT_FALSE(panel->IsScreenResting());
    panel->Hide();
    PanelFrame(100);
    ASSERT_TRUE(panel->RestHiddenScreen());
    EXPECT_TRUE(panel->IsScreenResting());
    EXPECT_EQ(Canvas::GetPixel(pixels, 130, 70), Color(0, 0, 0));
    EXPECT_TRUE(panel->RestHiddenScreen()) << "a second time";
    panel->Show();
    PanelFrame(110);
    PanelFrame(120);
    EXPECT_FALSE(panel->IsScreenResting());
    EXPECT_EQ(Canvas::GetPixel(pixels, 130, 70), Color(200, 40, 90));
    EXPECT_EQ(stagetest::PixelAt(screen, 100 + 130, 50 + 70), Color(200, 40, 90));
}

// A panel that paints a line of its own over its scaled picture, through a
// hidden member of its inner cast that it moves to the place on the outer
// screen each time it is painted (as the tree's cards paint their names).
// The helper shows nothing in the inner scene: its moves are no change
// there, so a still panel paints nothing, frame after frame, and its
// scaled picture is not made again.
TEST_F(PanelTest, APanelMovingAHiddenHelperWhenPaintedStaysStill)
{
    class LinePanel : public CastMemberAnimationManager {
    public:
        using CastMemberAnimationManager::CastMemberAnimationManager;
        void Paint(Canvas* canvas, Rectangle* dirty) override
        {
            CastMemberAnimationManager::Paint(canvas, dirty);
            ++paints;
            if (helper)
                helper->Move(GetScaledX() + 10, GetScaledY() + 10, false);
        }
        CastMember* helper = nullptr;
        int paints = 0;
    };
    // Its place on the outer screen lies inside its own inner screen's
    // area, as a card's place on the tree lies inside its face's.
    auto* card = new LinePanel(framework.get(), &MainCast(), Dimension(600, 400), 420, 50, 1, true);
    AnimationManager* face = card->GetSecondaryAnim();
    nested.push_back(face);
    card->SetScaleOriginCentered(false);
    card->SetScale(0.5f, 0.5f);
    auto* block = new stagetest::ColorMember(face->GetCast(), 120, 60, 2, Color(200, 40, 90), 50);
    auto* helper = new RecordingMember(face->GetCast(), 0, 0, 3, 40, 12);
    helper->Hide();
    card->helper = helper;
    WarmUp();
    unsigned t = 100;
    PanelFrame(t += 10);
    PanelFrame(t += 10);
    const int cardPaints = card->paints;
    const int blockPaints = block->paints;
    for (int i = 0; i < 10; ++i) {
        PanelFrame(t += 10);
        EXPECT_TRUE(manager->presented.empty()) << i;
        EXPECT_TRUE(face->GetPaintCanvas()->GetDirtyRects().empty()) << i;
    }
    EXPECT_EQ(card->paints, cardPaints);
    EXPECT_EQ(block->paints, blockPaints);
    EXPECT_EQ(helper->paints, 0);
    // A real change inside is still painted and shown.
    block->MoveRel(20, 0);
    PanelFrame(t += 10);
    EXPECT_FALSE(manager->presented.empty());
    EXPECT_GT(block->paints, blockPaints);
}

// A panel whose background has its own alpha (the board's) paints into a
// screen of the pictures' own channel order: the blits into it and out of
// it then copy pixels as they are instead of exchanging red and blue one
// pixel at a time. Colours come through whole either way.
TEST_F(PanelTest, APanelWithItsOwnAlphaHasThePicturesChannelOrder)
{
    ImageResource* backing = Sheet(1, 120, 80, Color(10, 20, 30, 255));
    ASSERT_TRUE(backing->GetSurface()->flags & SDL_SRCALPHA);
    auto* alphaPanel =
        new CastMemberAnimationManager(framework.get(), &MainCast(), new Image(backing, 0, 0, false, false), 500,
                                       300, 2, true);
    AnimationManager* alphaInner = alphaPanel->GetSecondaryAnim();
    nested.push_back(alphaInner);
    ImageResource* picture = Sheet(1, 20, 20, Color(200, 40, 10));
    new CastMemberImage(alphaInner->GetCast(), 30, 20, 1, picture, 0, 0);
    WarmUp();
    const SDL_PixelFormat* own = alphaInner->GetSurface()->format;
    const SDL_PixelFormat* pictures = picture->GetSurface()->format;
    EXPECT_EQ(own->Rmask, pictures->Rmask);
    EXPECT_EQ(own->Gmask, pictures->Gmask);
    EXPECT_EQ(own->Bmask, pictures->Bmask);
    EXPECT_NE(own->Amask, 0u);
    const Color shown = Canvas::GetPixel(screen, 540, 330);
    EXPECT_EQ(shown.GetR(), 200);
    EXPECT_EQ(shown.GetG(), 40);
    EXPECT_EQ(shown.GetB(), 10);
    const Color backingShown = Canvas::GetPixel(screen, 505, 305);
    EXPECT_EQ(backingShown.GetR(), 10);
    EXPECT_EQ(backingShown.GetB(), 30);
}

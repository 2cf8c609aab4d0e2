/*
 * Exercises the screen's animation manager: which areas a frame repaints, how mouse and key input
 * is queued and handed out, and how fades, pauses, timers and mode changes progress. Tests place
 * members on the main cast and call Frame with a time in milliseconds; that call moves the clock,
 * runs the members and fills manager->presented with the rectangles shown. Most changes made
 * between frames take effect in the next one, so the order of call, Frame and check matters. A
 * window and a full-screen flip chain differ in how many frames a change needs, hence the two
 * fixtures. Locals lent to the manager or cast, such as scripts and backgrounds, are taken off
 * again before the test ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/NextChange.h"
#include "core/SDL_VideoWrapper.h"
#include "core/Timer.h"
#include "core/Tracker.h"
#include "core/TrackerHost.h"
#include "stage/Script.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/CastMemberImage.h"
#include "stage/FadeCanvas.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/ScreenTransition.h"
#include "StageScreen.h"

using stagetest::CapturingManager;
using stagetest::ColorMember;
using stagetest::CueLog;
using stagetest::PixelAt;
using stagetest::RecordingMember;
using stagetest::RecordingScript;
using stagetest::ScreenTest;
using stagetest::Ticks;

namespace {

// MergeRectangles changes a list of pointers in place, so it is given heap copies. Those still in
// the list afterwards are copied out and deleted here.
std::vector<Rectangle> Merged(std::vector<Rectangle> in)
{
    std::vector<Rectangle*> list;
    for (const Rectangle& r : in)
        list.push_back(new Rectangle(r));
    AnimationManager::MergeRectangles(list);
    std::vector<Rectangle> out;
    for (Rectangle* r : list) {
        out.push_back(*r);
        delete r;
    }
    return out;
}

class FullScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // Size and mode are set before the base SetUp, which builds the screen from them.
        SDL_VideoWrapper::SetDesiredScreenSize(800, 600);
        fullScreen = true;
        ScreenTest::SetUp();
    }
};

bool CoversScreen(const std::vector<Rectangle>& rects)
{
    // Several rectangles that together cover the screen don't count; it has to be a single one of
    // full size.
    return rects.size() == 1 && rects[0] == Rectangle(0, 0, 800, 600);
}

// A member moved once; what the frame after its move paints and whether the
// screen asked for that frame: {wait after the move's frame, rectangles of
// the next frame}.
std::pair<unsigned, size_t> AfterOneMove(CapturingManager& manager, Cast& cast,
                                         const std::function<void(unsigned)>& frame)
{
    // The frames from 100 to 196 let the new member settle, so that later rectangles come from the
    // move alone. The step of 30 is wider than the 20-pixel member, which keeps the old and the
    // new place apart as two rectangles.
    auto* m = new ColorMember(&cast, 100, 100, 5, Color(255, 0, 0));
    for (unsigned t = 100; t < 200; t += 16)
        frame(t);
    m->Move(130, 100, false);
    frame(200);
    // Read between the two frames: 0 means the manager wants another frame at once.
    const unsigned wait = manager.TimeToNextChange();
    frame(216);
    return {wait, manager.presented.size()};
}

}  // namespace

TEST(DirtyRectangles, MergeUntilNoneOverlapOrTouch)
{
    struct Case {
        std::vector<Rectangle> in;
        std::vector<Rectangle> out;
    };
    // Rectangles are x, y, width, height. A shared edge at 10 merges, a gap of one pixel at 11
    // doesn't. In the chained case C spans 8 to 53, so A grows to 0 to 53 and only then overlaps
    // B, which starts at 50; the result spans 0 to 60.
    const Case cases[] = {
        {{{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {{{0, 0, 10, 10}, {11, 0, 10, 10}}, {{0, 0, 10, 10}, {11, 0, 10, 10}}},
        {{{0, 0, 10, 10}, {10, 10, 5, 5}}, {{0, 0, 15, 15}}},   // a corner touches
        // C joins A in the first pass, the grown A then reaches B in the second.
        {{{0, 0, 10, 10}, {50, 0, 10, 10}, {8, 0, 45, 5}}, {{0, 0, 60, 10}}},
        {{{5, 5, 1, 1}}, {{5, 5, 1, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Merged(c.in), c.out);
}

TEST_F(ScreenTest, MovedMemberRepaintsItsOldAndNewPlaceAndNothingElse)
{
    Canvas backdrop(800, 600, screen->format);
    backdrop.Clear(Color(0, 0, 255));
    Image background(&backdrop);
    MainCast().SetBackground(&background);
    auto* m = new ColorMember(&MainCast(), 100, 100, 5, Color(255, 0, 0));
    new ColorMember(&MainCast(), 400, 300, 5, Color(0, 255, 0));
    for (unsigned t = 100; t <= 160; t += 16)
        Frame(t);
    // Copies the settled picture as 800 * 600 pixels of 32 bits without gaps between rows, to
    // compare it with the frame after the move.
    std::vector<Uint32> before(static_cast<Uint32*>(screen->pixels),
                               static_cast<Uint32*>(screen->pixels) + 800 * 600);
    m->Move(130, 100, false);
    // The result is dropped: the call resets the counter, so the next one counts the updates of
    // Frame(200) alone.
    SDL_VideoWrapper::GetUpdateCount(true);
    Frame(200);
    // The opaque background is copied raw; only the finished frame reaches
    // the screen, one update for each area.
    EXPECT_EQ(SDL_VideoWrapper::GetUpdateCount(true), 2u);
    const Rectangle oldPlace(100, 100, 20, 20);
    const Rectangle newPlace(130, 100, 20, 20);
    ASSERT_EQ(manager->presented.size(), 2u);
    EXPECT_EQ(manager->presented[0], oldPlace);
    EXPECT_EQ(manager->presented[1], newPlace);
    const Uint32* now = static_cast<Uint32*>(screen->pixels);
    int changed = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (now[y * 800 + x] == before[size_t(y * 800 + x)])
                continue;
            ++changed;
            EXPECT_TRUE(oldPlace.Contains(short(x), short(y)) || newPlace.Contains(short(x), short(y)))
                << x << "," << y;
        }
    }
    // Two separate areas of 20 by 20 give 800 changed pixels: the old one from red to blue, the
    // new one from blue to red. The green member stays untouched.
    EXPECT_EQ(changed, 2 * 20 * 20);
    EXPECT_EQ(PixelAt(screen, 105, 105), Color(0, 0, 255));
    EXPECT_EQ(PixelAt(screen, 135, 105), Color(255, 0, 0));
    // The background is a local, so the cast must let go of it before it is destroyed.
    MainCast().SetBackground(nullptr);
}

TEST_F(ScreenTest, QuietFramesPaintNothingAfterBothPages)
{
    auto* m = new RecordingMember(&MainCast(), 10, 10, 5);
    Frame(100);
    EXPECT_GE(m->paints, 1);
    Frame(116);
    Frame(132);
    // Three frames are allowed for the first paint to settle; from here on the count must stand
    // still.
    const int settled = m->paints;
    Frame(148);
    Frame(164);
    EXPECT_EQ(m->paints, settled);
    EXPECT_TRUE(manager->presented.empty());
}

TEST_F(ScreenTest, RepaintAllRefusesOtherRectanglesButShowsEverything)
{
    auto* m = new RecordingMember(&MainCast(), 10, 10, 5);
    Frame(100);
    Frame(116);
    manager->RepaintAll(true);
    // With the whole screen already due, a single rectangle is refused. A refused one still
    // belongs to the caller, hence the delete.
    Rectangle* r = new Rectangle(0, 0, 5, 5);
    EXPECT_FALSE(manager->AddDirtyRect(r, false));
    delete r;
    const int before = m->paints;
    m->Move(40, 40, false);
    Frame(132);
    EXPECT_TRUE(CoversScreen(manager->presented));
    // The member moved as well, yet it is painted just once: the full repaint covers its old and
    // new place.
    EXPECT_EQ(m->paints, before + 1);
}

TEST_F(FullScreenTest, RepaintAllCoversBothPagesOfTheFlipChain)
{
    for (unsigned t = 100; t < 200; t += 16)
        Frame(t);
    // On a flip chain, painting goes to a canvas other than the manager itself. Without this the
    // test would not be checking both pages.
    ASSERT_NE(manager->GetPaintCanvas(), manager.get());
    manager->RepaintAll(true);
    int whole = 0;
    for (unsigned t = 200; t < 300; t += 16) {
        Frame(t);
        whole += CoversScreen(manager->presented);
    }
    // Seven frames run, from 200 to 296, and a whole-screen repaint must stop after three of them.
    EXPECT_EQ(whole, 3);
}

// A fade blended anew over the picture kept behind its layer that ends
// below full alpha reaches the other pages of the chain too: the whole
// screen in the frame it ends and in the two after.
TEST_F(FullScreenTest, AFadeEndingBelowFullAlphaCoversEveryPageOfTheFlipChain)
{
    Canvas backdrop(800, 600, screen->format);
    backdrop.Clear(Color(0, 0, 255));
    Image background(&backdrop);
    MainCast().SetBackground(&background);
    Frame(100);
    manager->FadeTo(128, 160, nullptr, false);
    unsigned t = 100;
    // 160 ms from 100 in steps of 16 end at 260, in the tenth frame.
    while (manager->FadingOut()) {
        t += 16;
        Frame(t);
    }
    EXPECT_TRUE(CoversScreen(manager->presented));
    int whole = 0;
    for (int frame = 0; frame < 4; ++frame) {
        t += 16;
        Frame(t);
        whole += CoversScreen(manager->presented);
    }
    // The frame in which the fade ended was checked above, so two of these four are left to cover
    // the screen.
    EXPECT_EQ(whole, 2);
    MainCast().SetBackground(nullptr);
}

// A window is updated in place, so what a frame painted stays painted: the
// screen rests after it. A flip chain paints the area again into the other
// page, and asks for that frame.
TEST_F(ScreenTest, AWindowRestsAfterPaintingAMoveOnce)
{
    const auto [wait, next] = AfterOneMove(*manager, MainCast(), [this](unsigned t) { Frame(t); });
    // The exact wait is left open; it only must not be 0, which would ask for a frame straight
    // away.
    EXPECT_NE(wait, 0u);
    EXPECT_EQ(next, 0u);
}

// A window's update owes the system a millisecond, which the loop's wait
// for the next frame pays (one sleep a frame, not two); a page flip owes
// none.
TEST_F(ScreenTest, AWindowsUpdateLeavesItsPauseToTheFramesWait)
{
    new ColorMember(&MainCast(), 10, 10, 5, Color::Red());
    Frame(100);
    EXPECT_TRUE(manager->TakeYieldOwed());
    EXPECT_FALSE(manager->TakeYieldOwed()) << "owed once";
    Frame(116);
    EXPECT_TRUE(manager->TakeYieldOwed()) << "after every update, as the pause was";
}

TEST_F(FullScreenTest, APageFlipOwesNoPause)
{
    new ColorMember(&MainCast(), 10, 10, 5, Color::Red());
    Frame(100);
    EXPECT_FALSE(manager->TakeYieldOwed());
}

TEST_F(FullScreenTest, AFlipChainPaintsAMoveAgainIntoTheOtherPage)
{
    const auto [wait, next] = AfterOneMove(*manager, MainCast(), [this](unsigned t) { Frame(t); });
    EXPECT_EQ(wait, 0u);
    EXPECT_EQ(next, 2u);   // the old and the new place, again
    // Once the second page has been painted, the chain rests as well.
    EXPECT_NE(manager->TimeToNextChange(), 0u);
}

// A member left out of the frame's walk (nothing runs on it) and then moved
// or faded from outside, by a script or a handler: the next frame paints
// it, where it was and where it is, and the screen does not rest before.
TEST_F(ScreenTest, AMemberAtRestChangedFromOutsideIsPaintedInTheNextFrame)
{
    auto* m = new ColorMember(&MainCast(), 100, 100, 5, Color::Red());
    for (unsigned t = 100; t < 300; t += 16)
        Frame(t);
    // Both conditions make sure the member really has been left out of the walk. Otherwise the
    // test would pass without touching that path.
    ASSERT_TRUE(m->IsAtRest());
    ASSERT_EQ(manager->TimeToNextChange(), NextChange::kNone);
    m->Move(300, 300, false);
    EXPECT_EQ(manager->TimeToNextChange(), 0u);
    Frame(300);
    ASSERT_FALSE(manager->presented.empty());
    EXPECT_EQ(PixelAt(screen, 305, 305), Color::Red());
    bool oldPlace = false;
    // 105,105 lies inside the old place, 100 to 120, and far from the new one at 300.
    for (const Rectangle& r : manager->presented)
        oldPlace = oldPlace || r.Contains(105, 105);
    EXPECT_TRUE(oldPlace) << "where it was is painted over";
    for (unsigned t = 316; t < 400; t += 16)
        Frame(t);
    ASSERT_TRUE(m->IsAtRest());
    m->FadeOut(0, 100, nullptr);
    EXPECT_EQ(manager->TimeToNextChange(), 0u);
    // The last frame ran at 396, so this one falls 54 ms later, inside the fade's 100 ms.
    Frame(450);
    EXPECT_LT(m->GetAlpha(), 255);
}

TEST_F(ScreenTest, OffScreenDirtyMemberAddsNoRectangle)
{
    auto* m = new RecordingMember(&MainCast(), 900, 10, 5);
    for (unsigned t = 100; t < 200; t += 16)
        Frame(t);
    // Both places lie to the right of the 800-pixel screen, so neither the old nor the new one
    // gives an area to paint.
    m->Move(950, 10, false);
    Frame(200);
    EXPECT_TRUE(manager->presented.empty());
}

// A hidden member shows nothing where it stands: whatever changes on it
// repaints nothing, while hiding a member repaints the place it showed.
TEST_F(ScreenTest, AHiddenMembersChangesRepaintNothing)
{
    struct Case {
        const char* what;
        std::function<void(CastMember*)> change;
    } cases[] = {
        {"moved", [](CastMember* m) { m->Move(300, 200, false); }},
        {"moved by", [](CastMember* m) { m->MoveRel(-40, 25); }},
        {"faded", [](CastMember* m) { m->SetAlpha(90); }},
        {"asked to repaint", [](CastMember* m) { m->Repaint(); }},
    };
    // This member is 50 by 50 by default, as the rectangle expected after Hide shows.
    auto* m = new RecordingMember(&MainCast(), 100, 100, 5);
    unsigned t = 100;
    for (; t < 200; t += 16)
        Frame(t);
    m->Hide();
    Frame(t += 16);
    ASSERT_EQ(manager->presented.size(), 1u);
    EXPECT_EQ(manager->presented[0], Rectangle(100, 100, 50, 50));
    // The cases build on each other: the same hidden member is moved, moved again and made
    // translucent, and none of this may wake the screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(m);
        Frame(t += 16);
        EXPECT_TRUE(manager->presented.empty());
        EXPECT_EQ(manager->TimeToNextChange(), NextChange::kNone);
    }
    const int paints = m->paints;
    m->Show();
    Frame(t += 16);
    EXPECT_FALSE(manager->presented.empty());
    EXPECT_GT(m->paints, paints);
}

TEST_F(ScreenTest, NestedManagerWaitsForItsHostsFourthFrame)
{
    auto* host = new CastMemberAnimationManager(nullptr, &MainCast(), Dimension(1, 1), 0, 0, 5, false);
    SDL_Surface* own = SDL_CreateRGBSurface(0, 100, 100, 32, 0xff0000, 0xff00, 0xff, 0);
    AnimationManager nested(framework.get(), own, false, false);
    // With an owner set, the nested manager runs only when its host lets it.
    nested.SetOwner(host);
    auto* inner = new RecordingMember(nested.GetCast(), 0, 0, 5);
    for (int frame = 1; frame <= 3; ++frame) {
        Frame(100 + unsigned(frame));
        EXPECT_FALSE(nested.AllowedToRun());
        // Called in spite of the refusal: a manager that isn't allowed to run must do nothing, and
        // its frame count stays 0.
        nested.DoIt();
        nested.Render();
        EXPECT_EQ(nested.GetFrameCount(), 0);
    }
    Frame(110);
    EXPECT_TRUE(nested.AllowedToRun());
    nested.DoIt();
    nested.Render();
    EXPECT_EQ(nested.GetFrameCount(), 1);
    // The nested manager takes the time of the outer one rather than keeping its own.
    EXPECT_EQ(nested.GetCurTime(), manager->GetCurTime());
    EXPECT_GE(inner->paints, 1);
}

TEST_F(ScreenTest, CastSwitchDropsQueuedEventsAndTheScriptRunsEveryFrame)
{
    RecordingScript script;
    manager->SetScript(&script);
    auto* m = new RecordingMember(&MainCast(), 0, 0, 5);
    m->AllowInput(true);
    Cast other(manager.get(), manager->GetFadeCanvas());
    // Queued for the member on the main cast. The switch before the next frame must drop it, or a
    // click would reach a cast that is no longer shown.
    manager->MouseDown(5, 5, 1);
    manager->SetCast(&other);
    Frame(100);
    EXPECT_EQ(manager->GetCast(), &other);
    EXPECT_EQ(m->downs, 0);
    EXPECT_EQ(script.states, 1);
    // Back to the manager's own cast, with a frame to complete the switch, before the local cast
    // is destroyed.
    manager->SetCast(manager->GetOwnCast());
    Frame(116);
    manager->SetScript(nullptr);
}

// --- input ---

TEST_F(ScreenTest, MouseEventsAreQueuedAndHandledInTheNextFrameInOrder)
{
    auto* m = new RecordingMember(&MainCast(), 0, 0, 5);
    m->AllowInput(true);
    m->AllowClicks(true);
    manager->SetMasterInput(false);
    // With input switched off the press is still reported as handled, but nothing is queued.
    EXPECT_TRUE(manager->MouseDown(5, 5, 1));
    EXPECT_EQ(manager->QueuedMouseEvents(), 0u);
    manager->SetMasterInput(true);
    manager->MouseDown(5, 5, 1);
    manager->MouseUp(6, 6, 1);
    // Nothing is delivered at the time of the call; the member hears of press, release and click
    // during Frame.
    EXPECT_EQ(m->downs, 0);
    Frame(100);
    EXPECT_EQ(m->downs, 1);
    EXPECT_EQ(m->ups, 1);
    EXPECT_EQ(m->clicks, 1);
    EXPECT_EQ(manager->GetLastMouseX(), 6);

    framework->focus = false;
    // A press made without focus is dropped, not kept: the frame after the focus returns still
    // counts one press.
    manager->MouseDown(5, 5, 1);
    Frame(116);
    framework->focus = true;
    Frame(132);
    EXPECT_EQ(m->downs, 1);
}

namespace {

class HoverMember : public RecordingMember {
public:
    using RecordingMember::RecordingMember;
    void OnMouseHover(int, int) override { ++hovers; }
    void OnMouseHoverEnded() override { ++hoverEnds; }
    int hovers = 0;
    int hoverEnds = 0;
};

}  // namespace

TEST_F(ScreenTest, HoverStartsOnceAfterHalfASecondOfRest)
{
    auto* m = new HoverMember(&MainCast(), 0, 0, 5);
    m->AllowInput(true);
    manager->MouseMove(10, 10);
    // The frame at 1000 handles the move, and the rest is counted from there: 1499 is one
    // millisecond short, 1500 starts the hover.
    Frame(1000);
    Frame(1499);
    EXPECT_EQ(m->hovers, 0);
    Frame(1500);
    EXPECT_EQ(m->hovers, 1);
    Frame(1700);
    EXPECT_EQ(m->hovers, 1);
    manager->MouseMove(12, 12);   // still on the hovered member
    Frame(1716);
    EXPECT_EQ(m->hoverEnds, 0);
    EXPECT_TRUE(manager->IsHovering());
    // Moving within the member keeps the hover going; a press ends it.
    manager->MouseDown(12, 12, 1);
    Frame(1732);
    EXPECT_EQ(m->hoverEnds, 1);
    EXPECT_FALSE(manager->IsHovering());
}

TEST_F(ScreenTest, EscapeIsIgnoredOnlyWithARealModifier)
{
    RecordingScript script;
    manager->SetScript(&script);
    // reaches tells whether the script gets the key. A lock key together with Shift still blocks,
    // so the lock bits are ignored without hiding the others.
    struct Case {
        int mod;
        bool reaches;
    };
    // Num Lock and Caps Lock are modifiers to SDL but must not block Escape.
    const Case cases[] = {{KMOD_NONE, true},   {KMOD_NUM, true},    {KMOD_CAPS, true}, {KMOD_NUM | KMOD_CAPS, true},
                          {KMOD_LSHIFT, false}, {KMOD_RCTRL, false}, {KMOD_LALT, false}, {KMOD_NUM | KMOD_LSHIFT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mod);
        script.keys.clear();
        manager->KeyDown(SDLK_ESCAPE, SDLMod(c.mod), 27);
        EXPECT_EQ(script.keys.size(), c.reaches ? 1u : 0u);
    }
    manager->SetScript(nullptr);
}

TEST(KeyTranslation, TranslateKeyAndAlphaNumeric)
{
    // A key that SDL doesn't know, with a character outside ASCII, is turned into 127.
    EXPECT_EQ(AnimationManager::TranslateKey(SDLK_UNKNOWN, KMOD_NONE, 0xe9), 127);
    EXPECT_EQ(AnimationManager::TranslateKey(SDLK_a, KMOD_NONE, 'a'), 97);
    // Shift and a digit type another sign, so the digit no longer counts; Ctrl doesn't change
    // that. A space counts, a full stop doesn't.
    EXPECT_FALSE(AnimationManager::AlphaNumeric(SDLK_5, KMOD_LSHIFT, '5'));
    EXPECT_TRUE(AnimationManager::AlphaNumeric(SDLK_5, KMOD_LCTRL, '5'));
    EXPECT_TRUE(AnimationManager::AlphaNumeric(SDLK_5, KMOD_NONE, '5'));
    EXPECT_TRUE(AnimationManager::AlphaNumeric(SDLK_SPACE, KMOD_NONE, ' '));
    EXPECT_FALSE(AnimationManager::AlphaNumeric(SDLK_PERIOD, KMOD_NONE, '.'));
}

namespace {

// Reports a fixed scaled place, so the expected values don't depend on how a scaled member
// computes its own.
class ScaledHost : public CastMemberAnimationManager {
public:
    using CastMemberAnimationManager::CastMemberAnimationManager;
    int GetScaledX() override { return 100; }
    int GetScaledY() override { return 50; }
};

}  // namespace

TEST_F(ScreenTest, NestedManagerTranslatesThroughItsHostsPlaceAndScale)
{
    auto* host = new ScaledHost(nullptr, &MainCast(), Dimension(1, 1), 100, 50, 5, false);
    host->SetScale(2.0f, 2.0f);
    SDL_Surface* own = SDL_CreateRGBSurface(0, 200, 200, 32, 0xff0000, 0xff00, 0xff, 0);
    AnimationManager nested(framework.get(), own, false, false);
    nested.SetOwner(host);
    // The host's place is taken off first, then the scale divided out: (300 - 100) / 2 = 100, and
    // (250 - 50) / 2 = 100 for y.
    EXPECT_EQ(nested.TranslateX(300), 100);
    EXPECT_EQ(nested.TranslateY(250), 100);
    // Without a host, coordinates pass through unchanged.
    EXPECT_EQ(manager->TranslateX(300), 300);
}

// --- fades ---

TEST_F(ScreenTest, FadesAlreadyAtTheirTargetCueAtOnce)
{
    // The codes at the end of a fade are 7 for FadeIn, 8 for FadeOut and 9 for FadeTo. A screen
    // already at the target gives them during the call, without a frame, so a listener that waits
    // for the end isn't left waiting.
    CueLog cues;
    EXPECT_TRUE(manager->FadeIn(500, &cues, false));
    EXPECT_EQ(cues.Count(7), 1);
    EXPECT_FALSE(manager->FadingIn());
    manager->SetMasterAlpha(128);
    manager->FadeTo(128, 1000, &cues, false);
    EXPECT_EQ(cues.Count(9), 1);
    EXPECT_FALSE(manager->FadingIn() || manager->FadingOut());
}

TEST_F(ScreenTest, FadeOfNoLengthTakesOneMillisecond)
{
    CueLog cues;
    Frame(100);
    manager->SetMasterAlpha(200);
    manager->FadeOut(0, &cues, false);
    // Even with a length of 0 the fade doesn't end inside the call; the next frame finishes it and
    // sends the cue.
    EXPECT_TRUE(manager->FadingOut());
    Frame(101);
    EXPECT_EQ(manager->GetMasterAlpha(), 0);
    EXPECT_EQ(cues.Count(8), 1);
}

TEST_F(ScreenTest, FadePercentageIsAFraction)
{
    Frame(1000);
    manager->FadeOut(1000, nullptr, false);
    EXPECT_FLOAT_EQ(manager->GetFadePercentage(), 0.0f);
    Frame(1250);
    EXPECT_FLOAT_EQ(manager->GetFadePercentage(), 0.25f);
    // 255 * 0.25 = 63.75 is cut to 63, so the alpha is 192.
    EXPECT_EQ(manager->GetMasterAlpha(), 255 - 63);
}

TEST_F(ScreenTest, FadeToAnotherLevelCuesNineWhenItArrives)
{
    CueLog cues;
    Frame(1000);
    manager->FadeTo(128, 1000, &cues, false);
    Frame(1500);
    EXPECT_EQ(cues.Count(9), 0);
    Frame(2000);
    EXPECT_EQ(manager->GetMasterAlpha(), 128);
    EXPECT_EQ(cues.Count(9), 1);
}

namespace {

// Chains a fade-out from the end cue of the first one.
class ChainingListener : public CueListener {
public:
    // Starts a new fade while the manager is still reporting the end of the old one. The manager
    // must therefore finish with the old fade before it calls the listener, or it would wipe out
    // the new one.
    void Cue(CastMember*, int code, int) override
    {
        codes.push_back(code);
        if (code == 9)
            manager->FadeOut(100, this, false);
    }
    AnimationManager* manager = nullptr;
    std::vector<int> codes;
};

}  // namespace

TEST_F(ScreenTest, FadeChainedFromItsOwnEndCueRuns)
{
    ChainingListener chain;
    chain.manager = manager.get();
    Frame(1000);
    manager->FadeTo(100, 100, &chain, false);
    // The first fade ends here and the second starts at 1100, so it is complete at 1200.
    Frame(1100);
    EXPECT_EQ(chain.codes, std::vector<int>{9});
    EXPECT_TRUE(manager->FadingOut());
    Frame(1200);
    EXPECT_EQ(manager->GetMasterAlpha(), 0);
    EXPECT_EQ(chain.codes, (std::vector<int>{9, 8}));
}

TEST_F(ScreenTest, PauseShiftsTheFadesEnd)
{
    CueLog cues;
    Frame(1000);
    manager->FadeOut(1000, &cues, false);
    Frame(1400);
    manager->PauseMode(true, true);
    EXPECT_TRUE(manager->PauseButtonPressed());
    Frame(2000);
    Frame(4400);
    EXPECT_EQ(manager->GetElapsedTimePaused(), 3000u);
    manager->PauseMode(false, false);
    // The fade would have ended at 2000. The pause from 1400 to 4400 adds 3000, so at 4999 it is
    // still running and at 5000 it cues.
    Frame(4999);
    EXPECT_EQ(cues.Count(8), 0);
    Frame(5000);
    EXPECT_EQ(cues.Count(8), 1);
}

TEST_F(ScreenTest, PauseFreezesPauseableMembersAndHidesThoseThatAsk)
{
    auto* frozen = new RecordingMember(&MainCast(), 0, 0, 5);
    auto* hiding = new RecordingMember(&MainCast(), 100, 0, 5);
    auto* free = new RecordingMember(&MainCast(), 200, 0, 5);
    hiding->HideOnPause(true);
    free->SetPauseable(false);
    Frame(100);
    // Both members move 100 pixels in 1000 ms from time 100. At 600 the free one is halfway, at
    // 250, while the paused one hasn't moved. After the resume at 600, the frame at 850 gives it
    // 250 ms of movement, 25 pixels.
    frozen->MoveTo(100, 0, 1000, 0, 1.0f, 100);
    free->MoveTo(300, 0, 1000, 0, 1.0f, 100);
    manager->PauseMode(true, false);
    EXPECT_FALSE(hiding->IsVisible());
    Frame(600);
    EXPECT_EQ(frozen->GetX(), 0);
    EXPECT_EQ(free->GetX(), 250);
    manager->PauseMode(false, false);
    EXPECT_TRUE(hiding->IsVisible());
    Frame(850);
    EXPECT_EQ(frozen->GetX(), 25);
}

TEST_F(ScreenTest, TransitionBlocksUnforcedFades)
{
    ScreenTransition transition(manager.get(), nullptr, 500, nullptr);
    manager->ScheduleScreenTransition(&transition);
    manager->SetMasterAlpha(0);
    // The last argument forces the fade. Unforced, it is refused while a transition is scheduled,
    // and no fade is left running.
    EXPECT_FALSE(manager->FadeIn(500, nullptr, false));
    EXPECT_FALSE(manager->FadingIn());
    EXPECT_TRUE(manager->FadeIn(500, nullptr, true));
    EXPECT_TRUE(manager->FadingIn());
    // The transition is a local, so the manager must not keep it.
    manager->ScheduleScreenTransition(nullptr);
}

TEST_F(ScreenTest, FadeCanvasHasNoAlphaMaskAndDimsInsteadOfBlackingOut)
{
    // A surface with an alpha channel, as a nested screen's may be.
    SDL_Surface* own = SDL_CreateRGBSurface(0, 64, 64, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    AnimationManager nested(framework.get(), own, false, false);
    Canvas* fade = nested.GetFadeCanvas();
    ASSERT_NE(fade, nullptr);
    // SDL 1.2 ignores the alpha of a whole surface when its pixels carry their own alpha. With a
    // mask here, the level set below would have no effect.
    EXPECT_EQ(fade->GetSurface()->format->Amask, 0u);
    Canvas white(64, 64, screen->format);
    white.Clear(Color(255, 255, 255));
    SDL_SetAlpha(fade->GetSurface(), SDL_SRCALPHA, 128);
    white.Blit(*fade, 0, 0);
    const Color mixed = white.GetPixel(10, 10);
    // White under black at half strength gives about 127; the tolerance of 2 allows for rounding
    // in the blend.
    EXPECT_NEAR(mixed.GetR(), 127, 2);
}

TEST_F(ScreenTest, TheFadeLayerHoldsPixelsOnlyWhileAFadeDrawsIt)
{
    Canvas backdrop(800, 600, screen->format);
    backdrop.Clear(Color(255, 255, 255));
    Image background(&backdrop);
    MainCast().SetBackground(&background);
    FadeCanvas* fade = manager->GetFadeCanvas();
    ASSERT_NE(fade, nullptr);
    // A screen and a nested one at rest carry no second surface of their size.
    SDL_Surface* own = SDL_CreateRGBSurface(0, 64, 64, 32, 0xff0000, 0xff00, 0xff, 0);
    AnimationManager nested(framework.get(), own, false, false);
    EXPECT_FALSE(nested.GetFadeCanvas()->HasPixels());
    Frame(100);
    EXPECT_FALSE(fade->HasPixels());
    // A colour given at rest is the colour the next fade shows.
    manager->SetFadeColor(Color(255, 0, 0));
    manager->FadeTo(0, 1000, nullptr, false);
    // Halfway through the fade from 100 to 1100: white over red keeps red at 255 and brings green
    // down to about 127.
    Frame(600);
    // A plain fade blends from the strip; nothing draws into a whole layer.
    EXPECT_TRUE(fade->HasStrip());
    EXPECT_FALSE(fade->HasPixels());
    const Color half = PixelAt(screen, 5, 5);
    EXPECT_EQ(half.GetR(), 255);
    EXPECT_NEAR(half.GetG(), 127, 8);
    Frame(1100);
    EXPECT_EQ(PixelAt(screen, 5, 5), Color(255, 0, 0));
    manager->FadeIn(500, nullptr, false);
    // The fade-in started at 1100 and ends at 1600, so this frame is past it and the layer must
    // have given back its strip.
    Frame(1700);
    EXPECT_EQ(manager->GetMasterAlpha(), 255);
    EXPECT_FALSE(fade->HasPixels());
    EXPECT_FALSE(fade->HasStrip());
    EXPECT_EQ(PixelAt(screen, 5, 5), Color(255, 255, 255));
    // Dimmed again, the layer comes back in the same colour.
    manager->SetMasterAlpha(0);
    Frame(1800);
    EXPECT_EQ(PixelAt(screen, 5, 5), Color(255, 0, 0));
    MainCast().SetBackground(nullptr);
}

// The strip a plain fade is blended from must give every pixel the blend of
// a layer of the whole screen: over a picture of many colours, for areas
// that start and end off the strip's rows, reach past the layer's edges or
// lie wholly outside it, in several colours and alphas (128 has a blender
// of its own).
TEST(FadeCanvasStrip, BlendsThePixelsAWholeLayerBlends)
{
    // area is in pixels of the 120 by 90 layer. One case starts at a negative place, one runs over
    // the right and bottom edges, and the last begins at 130, beyond the width.
    struct Case {
        Color color;
        int alpha;
        Rectangle area;
    };
    const Case cases[] = {
        {Color(0, 0, 0), 128, Rectangle(0, 0, 120, 90)},
        {Color(0, 0, 0), 92, Rectangle(3, 5, 50, 13)},
        {Color(255, 0, 0), 200, Rectangle(-10, -7, 40, 30)},
        {Color(10, 200, 90), 1, Rectangle(100, 80, 60, 40)},
        {Color(255, 255, 255), 254, Rectangle(7, 9, 1, 1)},
        {Color(0, 0, 0), 128, Rectangle(130, 0, 20, 20)},
    };
    const int w = 120;
    const int h = 90;
    // 32 bits without an alpha mask; the other fields stay zero.
    SDL_PixelFormat format = {};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = 0x00ff0000u;
    format.Gmask = 0x0000ff00u;
    format.Bmask = 0x000000ffu;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " at " << c.area.x << "," << c.area.y << " "
                                        << c.area.w << "x" << c.area.h);
        Canvas stripped(w, h, &format);
        Canvas whole(w, h, &format);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Colours vary along both axes, with green wrapping past 255, so a blend that is
                // off by a row or column shows up as a difference.
                Color p(Uint8(x * 2), Uint8(y * 3 + x), Uint8(255 - y * 2));
                stripped.SetPixel(x, y, p);
                whole.SetPixel(x, y, p);
            }
        FadeCanvas fromStrip(w, h, &format, c.alpha);
        FadeCanvas fromWhole(w, h, &format, c.alpha);
        fromStrip.Clear(c.color);
        fromWhole.Clear(c.color);
        // Asking for the surface makes this layer hold all its pixels. The other one is never
        // asked and has to blend from its strip; that is the only difference between the two.
        ASSERT_NE(fromWhole.GetSurface(), nullptr);
        fromStrip.BlendOnto(stripped, c.area);
        fromWhole.BlendOnto(whole, c.area);
        EXPECT_FALSE(fromStrip.HasPixels());
        // An area that begins beyond the width needs no blending, so no strip is made for it.
        EXPECT_EQ(fromStrip.HasStrip(), c.area.x < w);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differing += stripped.GetPixel(x, y) != whole.GetPixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ScreenTest, FadeLayerSitsBetweenThePriorities)
{
    auto* over = new ColorMember(&MainCast(), 0, 0, -3, Color(255, 0, 0));
    auto* under = new ColorMember(&MainCast(), 100, 0, 5, Color(0, 255, 0));
    // The fade layer covers members of positive priority. One with a negative priority, allowed
    // here, is drawn above it and stays red while the other turns black.
    over->AllowNegativePriority(true);
    Frame(100);
    manager->SetMasterAlpha(0);
    Frame(116);
    Frame(132);
    EXPECT_EQ(PixelAt(screen, 5, 5), Color(255, 0, 0));
    EXPECT_EQ(PixelAt(screen, 105, 5), Color(0, 0, 0));
    (void)under;
}

TEST_F(ScreenTest, LowDetailFadeDrawsSquaresWithoutTheMembersUnderIt)
{
    framework->SetHighDetail(false);
    auto* m = new ColorMember(&MainCast(), 0, 0, 5, Color(200, 200, 200), 40);
    Frame(1000);
    manager->FadeOut(1000, nullptr, false);
    Frame(1010);   // alpha 253: squares of 10
    // From here to 1030 the fade goes on, yet the member may not be painted again: the squares are
    // drawn over what is already there.
    const int paints = m->paints;
    Frame(1030);
    EXPECT_EQ(m->paints, paints);
    const Color corner = PixelAt(screen, 0, 0);
    // Walks the diagonal of the 10 by 10 square at the origin, from its lower left to its upper
    // right; each pixel must have the colour of the corner.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(PixelAt(screen, i, 9 - i), corner);
}

// --- timers, screen mode ---

TEST_F(ScreenTest, OneDetachableTimerLeavesPerFrame)
{
    Timer first(manager->GetGameTime(), 1, manager.get(), nullptr);
    Timer second(manager->GetGameTime(), 2, manager.get(), nullptr);
    first.Start(1000, 100);
    second.Start(1000, 100);
    EXPECT_EQ(manager->TimerCount(), 2u);
    // Stopping with false leaves both timers in the manager's list. The frames take them out one
    // at a time, so the second has to wait for the next frame.
    first.Stop(false);
    second.Stop(false);
    Frame(100);
    EXPECT_EQ(manager->TimerCount(), 1u);
    EXPECT_FALSE(first.CanDetach());
    EXPECT_TRUE(second.CanDetach());
    Frame(116);
    EXPECT_EQ(manager->TimerCount(), 0u);
}

TEST_F(ScreenTest, ScreenModeChangesAtTheEndOfTheFrame)
{
    framework->iconic = true;
    // A request made while the window is iconic is ignored. So is one for the mode already in use.
    manager->SetScreenMode(true);
    EXPECT_FALSE(manager->AboutToSetNewScreenMode());
    framework->iconic = false;
    manager->SetScreenMode(false);
    EXPECT_FALSE(manager->AboutToSetNewScreenMode());
    manager->SetScreenMode(true);
    EXPECT_TRUE(manager->AboutToSetNewScreenMode());
    // The request is only noted here; the switch happens in Frame, not in the middle of the
    // caller's work.
    EXPECT_FALSE(manager->IsFullScreen());
    Frame(100);
    EXPECT_FALSE(manager->AboutToSetNewScreenMode());
    EXPECT_TRUE(manager->IsFullScreen());
    EXPECT_NE(manager->GetSurface(), nullptr);
    manager->SetScreenMode(true);
    EXPECT_FALSE(manager->AboutToSetNewScreenMode());
    Frame(116);
}

TEST_F(ScreenTest, MemberTakesItsManagersClockAndHostsOffScreenSwitch)
{
    Frame(5000);
    // Created without a cast after the clock has reached 5000. Joining the cast must hand it the
    // manager's time, or its first effects would be measured from a wrong start.
    auto* m = new RecordingMember(nullptr, 0, 0, 5);
    m->SetCast(&MainCast());
    EXPECT_EQ(m->GetCurTime(), manager->GetCurTime());
    EXPECT_EQ(m->GetAnimationManager(), manager.get());
    EXPECT_EQ(m->GetDefaultCast(), &MainCast());
    EXPECT_FALSE(m->CheckHostsForOffscreenDirtyRectsEnabled());
    manager->EnableOffscreenDirtyRects(true);
    EXPECT_TRUE(m->CheckHostsForOffscreenDirtyRectsEnabled());
    manager->EnableOffscreenDirtyRects(false);
}

TEST_F(ScreenTest, ForceOnScreenPullsAMemberBackInside)
{
    struct Case {
        int x, y;
        bool moved;
        int toX, toY;
    };
    // Ending exactly at the right edge counts as off screen and sets the
    // same place again.
    const Case cases[] = {{100, 100, false, 100, 100}, {-5, 100, true, 0, 100}, {100, -8, true, 100, 0},
                          {750, 100, true, 750, 100},  {790, 100, true, 750, 100}, {100, 560, true, 100, 550}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        auto* m = new RecordingMember(&MainCast(), c.x, c.y, 5);
        // With false the call neither moves the member nor reports that it would, even for places
        // outside.
        EXPECT_FALSE(m->ForceOnScreen(false));
        EXPECT_EQ(m->ForceOnScreen(true), c.moved);
        EXPECT_EQ(m->GetX(), c.toX);
        EXPECT_EQ(m->GetY(), c.toY);
        if (c.moved) {
            // The previous place is set along with the new one, so the correction doesn't look
            // like a step of movement.
            EXPECT_EQ(m->GetPrevX(), c.toX);
            EXPECT_EQ(m->GetPrevY(), c.toY);
        }
        MainCast().SafeDelete(m);
        MainCast().EndAnimationCycle();
    }
}

namespace {

// Supplies fixed session and player numbers and starts no web updater, so the tracker runs without
// sending anything.
class TrackerHostStub : public TrackerHost {
public:
    int GetSessionId() override { return 1; }
    int GetCurrentPlayerId() override { return 2; }
    void CreateNewWebUpdater(int, const wstring16&, const wstring16&) override {}
};

// A screen script that keeps a usage tracker, as the game's scripts do when
// the settings enable one.
class TrackedScript : public Script {
public:
    TrackerHostStub host;
    // Declared after host, whose address it takes.
    Tracker tracker{&host};
    Tracker* GetTracker() override { return &tracker; }
};

}  // namespace

TEST_F(ScreenTest, PausesOfThePrimaryScreenAreLeftOutOfTheTrackedPlayTime)
{
    TrackedScript script;
    manager->SetScript(&script);
    Frame(1000);
    script.tracker.TrackerLevelStart(1, 1);
    manager->PauseMode(true, true);
    Frame(4000);
    manager->PauseMode(false, false);
    Frame(5000);
    // The pause lasts from the frame at 1000 to the one at 4000, which is 3 seconds; the second
    // after the resume isn't part of it.
    EXPECT_EQ(script.tracker.GetPauseTotal(), 3);
    manager->SetScript(nullptr);
}

// A member wholly off the main screen (a leaf falling from foliage scrolled
// out of view) shows none of its steps, frames or fades: it announces when a
// straight move may first bring it into sight, or the end of its move or
// fade, so that the loop need not draw a frame for each of its pixels. It
// never comes into sight before the announced time, and the end cues come.
TEST_F(ScreenTest, AMemberOutOfSightAnnouncesWhenItMayComeIntoSight)
{
    // firstWait lies about 100 ms below the computed moment. Falling from -300 at 0.1 pixels per
    // ms, the 20-pixel member's lower edge starts at -280 and reaches the screen after 2800 ms.
    // From x = 900 at the same speed, the edge at 800 is reached after 1000 ms. Where the path
    // misses the screen, the end of the move counts: 5000 and 2000 ms.
    struct Case {
        const char* name;
        Pt from, to;
        unsigned ms;
        bool showsUp;          // the move brings it onto the screen
        unsigned firstWait;    // at least, just after the start
    } cases[] = {
        {"falls from above into sight", Pt(100, -300), Pt(100, 200), 5000, true, 2700},
        {"falls below the screen", Pt(100, 650), Pt(100, 1150), 5000, false, 4900},
        {"comes in from the right, slowly rising", Pt(900, 300), Pt(600, 250), 3000, true, 900},
        {"passes beside it", Pt(-100, -300), Pt(-100, 900), 2000, false, 1900},
    };
    CueLog cues;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* m = new RecordingMember(&MainCast(), c.from.x, c.from.y, 5, 20, 20);
        m->SetCueListener(&cues);
        const int ends = cues.Count(1);
        // Sets the member's clock to 0 before the move starts, so the times below count from
        // there.
        m->Animate(0);
        m->MoveTo(c.to.x, c.to.y, c.ms, 0, 1.0f, 100);
        m->SetMoveCue();
        m->Animate(1);
        EXPECT_GE(m->TimeToNextChange(1), c.firstWait);
        // due is the moment announced in the previous step. Each step checks the old announcement
        // before it makes a new one.
        unsigned due = 0;
        bool seen = false;
        for (unsigned t = 2; t <= c.ms + 2; ++t) {
            m->Animate(t);
            const bool inSight = Rectangle(short(m->GetX()), short(m->GetY()), 20, 20).OnScreen();
            if (t < due) {
                // Only the first entry was announced. Once the member has been seen, being in
                // sight before due is no longer a failure.
                ASSERT_FALSE(inSight && !seen) << "came into sight at " << t << ", announced for " << due;
            }
            seen = seen || inSight;
            const unsigned wait = m->TimeToNextChange(t);
            // No announced change stands as the largest possible time, so the member may not show
            // up at any later step.
            due = wait == NextChange::kNone ? 0xFFFFFFFFu : t + wait;
        }
        EXPECT_EQ(seen, c.showsUp);
        EXPECT_EQ(m->GetX(), c.to.x);
        EXPECT_EQ(m->GetY(), c.to.y);
        EXPECT_EQ(cues.Count(1), ends + 1) << "the move's end cue";
    }

    // A fade out of sight announces its end; an endless loop of frames out
    // of sight announces nothing, in sight each of its steps.
    auto* faded = new RecordingMember(&MainCast(), 100, -300, 5, 20, 20);
    faded->Animate(0);
    faded->FadeIn(0, 400, nullptr);
    faded->Animate(100);
    // The fade runs from 0 to 400, so at 100 there are 300 ms left to its end.
    EXPECT_EQ(faded->TimeToNextChange(100), 300u);
    faded->Move(100, 100, true);
    // In sight each step of the fade shows, so the next change is due at once.
    EXPECT_EQ(faded->TimeToNextChange(100), 0u);

    ImageResource sheet(4, 1, 10, 10, Canvas::FileFormat(), false);
    auto* tumbling = new CastMemberImage(&MainCast(), 100, -300, 5, &sheet, 0, 0);
    tumbling->Show();
    tumbling->Animate(0);
    tumbling->Loop(120);
    tumbling->Animate(10);
    EXPECT_EQ(tumbling->TimeToNextChange(10), NextChange::kNone);
    tumbling->Move(100, 100, true);
    // Brought into sight, the loop announces its next frame: 120 ms after the start at 0, which is
    // 110 from now.
    EXPECT_EQ(tumbling->TimeToNextChange(10), 110u);
    MainCast().EndAnimationCycle();
    // The cast outlives the local sheet that the image member draws from, so the members are
    // destroyed first.
    MainCast().DestroyCastMembers();
}

/*
 * Checks what movie members, the renderer and the cast answer when no Flash player control can be
 * loaded: fixed fallback values, with nothing started. The parts that work without a player are
 * checked by their results, namely the key table, the request and variable strings, the merging of
 * update rectangles and the copying of picture rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StageFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "platform/FlashPlayerControl.h"
#include "stage/Canvas.h"
#include "stage/CastMemberFlash.h"
#include "stage/FlashRenderer.h"

namespace {

class FlashTest : public stagetest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    }
    void TearDown() override
    {
        // The members go while SDL is still running. The cast is a field of the fixture and itself
        // outlives SDL_Quit.
        cast.DestroyCastMembers();
        SDL_Quit();
        StageTest::TearDown();
    }
    CastMemberFlash* MakeMovie()
    {
        // The new movie joins the cast through the constructor. The tests do not delete it, since
        // TearDown destroys the cast's members.
        return new CastMemberFlash(&cast, u"movies/opening.swf", 165, 25, 464, 348, 10, nullptr);
    }
    Cast cast{nullptr, nullptr};
};

}  // namespace

TEST_F(FlashTest, TheKitIsAbsentAndNothingIsLoaded)
{
    EXPECT_FALSE(LoadFlashPlayerControl());
    EXPECT_FALSE(FlashPlayerControl::IsAvailable());
    EXPECT_FALSE(FlashPlayerControl::RegisterWindowClass());
    EXPECT_EQ(SetFlashWindowListener(nullptr, nullptr, 7), 0);
    // Unloading after a failed load must be possible and leaves the control unavailable.
    UnloadFlashPlayerControl();
    EXPECT_FALSE(FlashPlayerControl::IsAvailable());
}

TEST_F(FlashTest, AMovieMemberStaysAPlainImageWhoseQueriesAnswerTheMissingValues)
{
    CastMemberFlash* movie = MakeMovie();
    EXPECT_EQ(movie->GetClassMemberType(), 15);
    EXPECT_FALSE(movie->HasWindow());
    EXPECT_FALSE(movie->IsLoaded());
    EXPECT_EQ(movie->GetW(), 464);
    EXPECT_EQ(movie->GetH(), 348);
    EXPECT_EQ(movie->GetX(), 165);
    movie->FlashPlay();
    movie->FlashGotoFrame(3);
    // Play and goto are accepted without a player but have no effect on the queries: both frame
    // numbers are -1, not the 3 asked for above.
    EXPECT_EQ(movie->FlashCurrentFrame(), -1);
    EXPECT_EQ(movie->FlashTotalFrames(), -1);
    EXPECT_FALSE(movie->FlashIsPlaying());
    movie->FlashBackGroundColor(Color(16, 32, 48, 255));
    // The colour set above is not kept, and the query gives opaque black. Frame rate and update
    // frequency differ: they read back as set even without a player.
    EXPECT_EQ(movie->FlashBackGroundColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(movie->FlashCallFunction(u"skip", u"a", u""), u"");
    movie->SetFrameRate(30);
    EXPECT_EQ(movie->GetFrameRate(), 30);
    movie->SetImageUpdateFrequency(1, true);
    EXPECT_EQ(movie->GetImageUpdateFrequency(), 1);
    Run(cast, 2, 10);
    EXPECT_FALSE(movie->KeyDown(SDLK_a, KMOD_NONE, 'a', true));
    EXPECT_FALSE(movie->KeyUp(SDLK_a, KMOD_NONE, 'a', true));
}

TEST_F(FlashTest, VirtualKeyTable)
{
    struct Row { SDLKey key; int vk; };
    // Letters map to the codes of their capitals, so a gives 65 and z gives 90. Function keys
    // count up from 112, so F15 is 112 + 14 = 126. A key without an entry gives 0, and Delete is
    // among those.
    for (Row r : {Row{SDLK_a, 65}, Row{SDLK_z, 90}, Row{SDLK_0, 48}, Row{SDLK_KP0, 96}, Row{SDLK_KP9, 105},
                  Row{SDLK_UP, 38}, Row{SDLK_DOWN, 40}, Row{SDLK_RIGHT, 39}, Row{SDLK_LEFT, 37},
                  Row{SDLK_INSERT, 45}, Row{SDLK_HOME, 36}, Row{SDLK_END, 35}, Row{SDLK_F1, 112},
                  Row{SDLK_F15, 126}, Row{SDLK_ESCAPE, 27}, Row{SDLK_SPACE, 32}, Row{SDLK_RETURN, 13},
                  Row{static_cast<SDLKey>(297), 0}, Row{SDLK_DELETE, 0}}) {
        EXPECT_EQ(CastMemberFlash::VirtualKeyFor(r.key), r.vk) << int(r.key);
    }
}

TEST_F(FlashTest, CallRequestsAreEscapedXml)
{
    // Without arguments the arguments element is left out. An empty argument, as in the next
    // check, still gets its own string element, so the later ones keep their positions.
    EXPECT_EQ(CastMemberFlash::BuildInvokeRequest(u"start", {}), u"<invoke name=\"start\" returntype=\"xml\"></invoke>");
    EXPECT_EQ(CastMemberFlash::BuildInvokeRequest(u"say", {u"a", u""}),
              u"<invoke name=\"say\" returntype=\"xml\"><arguments><string>a</string><string></string>"
              u"</arguments></invoke>");
    // Both the function name and the argument contain markup characters. They must come out as
    // entities, so that the name cannot end its attribute early and the argument cannot end its
    // element.
    EXPECT_EQ(CastMemberFlash::BuildInvokeRequest(u"x\"><evil", {u"</string><b>&'"}),
              u"<invoke name=\"x&quot;&gt;&lt;evil\" returntype=\"xml\"><arguments><string>&lt;/string&gt;"
              u"&lt;b&gt;&amp;&apos;</string></arguments></invoke>");
}

TEST_F(FlashTest, VariablesFromASectionAreEncodedPairs)
{
    testsupport::TempDir dir;
    std::string path = dir.Path() + "/vars.cfg";
    testsupport::WriteFile(path, "[variables]\nlang=en\ntitle=a&b=c\n[empty]\n");
    ConfigFile cfg(AsciiTo16(path));
    // Every pair ends in an ampersand, the last one included. An ampersand or equals sign inside a
    // value would read as a separator, so they become %26 and %3D. The pairs are searched for one
    // by one, which leaves their order open.
    wstring16 vars = CastMemberFlash::BuildFlashVariables(&cfg, u"variables");
    EXPECT_NE(vars.find(u"lang=en&"), wstring16::npos);
    EXPECT_NE(vars.find(u"title=a%26b%3Dc&"), wstring16::npos);
    EXPECT_EQ(vars.back(), u'&');
    EXPECT_EQ(CastMemberFlash::BuildFlashVariables(&cfg, u"empty"), u"");
}

TEST_F(FlashTest, PendingRectanglesMergeClipAndFreeze)
{
    CastMemberFlash* movie = new CastMemberFlash(&cast, 0, 0, 100, 80, 10, nullptr);
    movie->AddUpdateRect(Rectangle(10, 10, 50, 50));
    // Lies inside the first rectangle, 20 to 30 within 10 to 60, and is absorbed. The next one, 0
    // to 70, covers the first and takes its place.
    movie->AddUpdateRect(Rectangle(20, 20, 10, 10));
    ASSERT_EQ(movie->GetPendingRects().size(), 1u);
    movie->AddUpdateRect(Rectangle(0, 0, 70, 70));
    ASSERT_EQ(movie->GetPendingRects().size(), 1u);
    EXPECT_EQ(movie->GetPendingRects()[0], Rectangle(0, 0, 70, 70));
    // Clipped to the movie's 100 x 80 area: from x 90 and y 70 there are 10 left each way. It does
    // not touch the rectangle that ends at 70, so it stays separate. The one after it lies wholly
    // outside and is dropped.
    movie->AddUpdateRect(Rectangle(90, 70, 50, 50));
    ASSERT_EQ(movie->GetPendingRects().size(), 2u);
    EXPECT_EQ(movie->GetPendingRects()[1], Rectangle(90, 70, 10, 10));
    movie->AddUpdateRect(Rectangle(200, 200, 5, 5));
    EXPECT_EQ(movie->GetPendingRects().size(), 2u);
    movie->UpdateFrame();
    EXPECT_TRUE(movie->GetPendingRects().empty());
    // With image updating off, neither a new rectangle nor FlashUpdate leaves anything pending.
    movie->ImageUpdating(false);
    movie->AddUpdateRect(Rectangle(1, 1, 5, 5));
    EXPECT_TRUE(movie->GetPendingRects().empty());
    movie->FlashUpdate();
    EXPECT_TRUE(movie->GetPendingRects().empty());
}

TEST_F(FlashTest, RenderAddressesLoadNothingAndMoviesBehindTheCastDoNotStart)
{
    EXPECT_TRUE(FlashRenderer::IsRenderAddress(u"renderswf://movies/gem.swf?width=64&height=32&frames=4"));
    EXPECT_FALSE(FlashRenderer::IsRenderAddress(u"images/gem.png"));
    EXPECT_EQ(Canvas::LoadImgToSurface(u"renderswf://movies/gem.swf?width=64&height=32&frames=4"), nullptr);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"renderswf://movies/gem.swf"), nullptr);
    EXPECT_FALSE(FlashRenderer::StartFullScreenFlashWindow(u"movies/opening.swf", true, 0, 0));
    EXPECT_FALSE(FlashRenderer::IsFullScreenFlashWindowPlaying());
    EXPECT_EQ(FlashRenderer::GetFlashFrameImage(), nullptr);
    EXPECT_FALSE(FlashRenderer::RenderFlashBackground(u"movies/back.swf", 1));
    // Stopping and freeing must be possible although nothing was started.
    FlashRenderer::StopFullScreenFlashWindow();
    FlashRenderer::FreeFlashBackground();

    EXPECT_FALSE(cast.StartFullScreenFlashMovie(u"movies/opening.swf", 1, true, 0, 0));
    EXPECT_FALSE(cast.IsFullScreenFlashMoviePlaying());
    EXPECT_EQ(cast.GetFlashFrameImage(), nullptr);
    cast.StopFullScreenFlashMovie();
}

TEST_F(FlashTest, UpsideDownBlocksAreCopiedRowReversedAndClipped)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0);
    const Uint32 block[] = {0x11, 0x12, 0x21, 0x22};   // bottom row first
    // The copy begins at column 2 of a surface three pixels wide, so just the first pixel of each
    // row fits, and 0x12 and 0x22 are cut off. The second stored row is the top one: 0x21 lands in
    // row 0 and 0x11 in row 1.
    FlashRenderer::CopyUpsideDownDIBToSurface(2, s, 2, 0, block, 2);
    // pitch counts bytes and may be larger than the visible row, so it is divided by the 4 bytes
    // of a pixel to step from row to row.
    auto at = [&](int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; };
    EXPECT_EQ(at(2, 0), 0x21u);
    EXPECT_EQ(at(2, 1), 0x11u);
    EXPECT_EQ(at(0, 0), 0u);
    SDL_FreeSurface(s);
}

// The frame paints each layer only where nothing opaque in front of it
// covers the dirty rectangles. These tests hold the picture it leaves on
// the screen, frame after frame, to the same scene painted in full layer by
// layer, and check that what is covered is really left out.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "StageScreen.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"

using stagetest::ColorMember;
using stagetest::RecordingMember;
using stagetest::ScreenTest;

namespace {

enum class Kind { Opaque, Keyed, HalfAlpha, Fill };

// A fill that counts apart its paints that reach a picture of the
// screen's size (the screen or the picture kept behind the fade layer).
class DrawCounter : public ColorMember {
public:
    using ColorMember::ColorMember;
    void Paint(Canvas* canvas, Rectangle* area) override
    {
        drawn += canvas->GetW() == 800 && canvas->GetH() == 600;
        ColorMember::Paint(canvas, area);
    }
    int drawn = 0;
};

class PaintSceneTest : public ScreenTest {
protected:
    // A picture with a pattern of its own, so that any pixel painted from
    // the wrong layer shows.
    Canvas* Picture(int w, int h, int seed, bool keyed)
    {
        _pictures.push_back(std::make_unique<Canvas>(w, h, screen->format));
        Canvas* c = _pictures.back().get();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color pixel(Uint8(seed * 37 + x * 5), Uint8(seed * 11 + y * 7), Uint8(seed * 3 + x + y));
                if (keyed && (x + y) % 5 == 0)
                    pixel = Color::Magenta();
                c->SetPixel(x, y, pixel);
            }
        if (keyed)
            c->UseTransparency(true, false);
        return c;
    }
    void UseBackground()
    {
        _backgroundImage = std::make_unique<Image>(Picture(800, 600, 99, false));
        MainCast().SetBackground(_backgroundImage.get());
    }
    CastMember* Add(Kind kind, int x, int y, int priority, int seed)
    {
        if (kind == Kind::Fill)
            return new ColorMember(&MainCast(), x, y, priority, Color(Uint8(seed * 50), 90, 200), 30 + seed % 20);
        _images.push_back(std::make_unique<Image>(Picture(40 + seed % 30, 30 + seed % 25, seed, kind == Kind::Keyed)));
        auto* m = new CastMemberImage(&MainCast(), _images.back().get(), x, y, priority, false);
        m->AllowNegativePriority(true);
        m->SetPriority(priority);
        m->Show();
        if (kind == Kind::HalfAlpha)
            m->SetAlpha(128);
        return m;
    }
    // The whole scene painted layer by layer over the whole screen, the
    // way every frame painted before covered parts were left out.
    void ExpectScreenMatchesFullPaint()
    {
        Canvas full(800, 600, screen->format);
        auto* all = new Rectangle(0, 0, 800, 600);
        if (!full.AddDirtyRect(all, true))
            delete all;
        MainCast().PaintBackground(&full, full.GetDirtyRects().front(), false);
        MainCast().Paint(&full, true, -2147483647 - 1, 2147483647);
        int differing = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const Color shown = stagetest::PixelAt(screen, x, y);
                const Color wanted = full.GetPixel(x, y);
                if (shown != wanted && differing++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        EXPECT_EQ(differing, 0);
    }

    // Members of every kind at random places and priorities on both sides
    // of the fade priority (-2), over the background.
    std::vector<CastMember*> RandomScene(std::mt19937& random, int count)
    {
        UseBackground();
        const Kind kinds[] = {Kind::Opaque, Kind::Opaque, Kind::Keyed, Kind::HalfAlpha, Kind::Fill};
        std::vector<CastMember*> members;
        for (int i = 0; i < count; ++i) {
            const int x = int(random() % 840) - 20;
            const int y = int(random() % 640) - 20;
            members.push_back(Add(kinds[i % 5], x, y, int(random() % 12) - 4, i));
        }
        return members;
    }
    // Steps, jumps, members shown and hidden, layers changing places.
    static void ChangeAtRandom(std::mt19937& random, const std::vector<CastMember*>& members, int count)
    {
        for (int k = 0; k < count; ++k) {
            CastMember* m = members[random() % members.size()];
            switch (random() % 4) {
            case 0: m->MoveRel(int(random() % 7) - 3, int(random() % 7) - 3); break;
            case 1: m->Move(int(random() % 800) - 20, int(random() % 600) - 20, false); break;
            case 2: m->IsVisible() ? m->Hide() : m->Show(); break;
            default: m->SetPriority(int(random() % 12) - 4); break;
            }
        }
    }
    DrawCounter* AddFill(int x, int y, int priority, Color color)
    {
        auto* m = new DrawCounter(&MainCast(), x, y, priority, color, 40);
        m->AllowNegativePriority(true);
        m->SetPriority(priority);
        return m;
    }

private:
    std::vector<std::unique_ptr<Canvas>> _pictures;   // outlive the members (the fixture drops them first)
    std::vector<std::unique_ptr<Image>> _images;
    std::unique_ptr<Image> _backgroundImage;
};

}  // namespace

TEST_F(PaintSceneTest, FramesLeaveTheSamePictureAsAFullPaint)
{
    std::mt19937 random(11);
    std::vector<CastMember*> members = RandomScene(random, 40);
    unsigned t = 100;
    Frame(t);
    ExpectScreenMatchesFullPaint();
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // From the fourth frame a half-dimmed fade layer.
        ChangeAtRandom(random, members, 8);
        if (frame == 3)
            manager->SetMasterAlpha(128);
        t += 16;
        Frame(t);
        ExpectScreenMatchesFullPaint();
    }
}

TEST_F(PaintSceneTest, OnlyAnOpaquePictureHidesWhatLiesBehindIt)
{
    struct Case {
        const char* what;
        Kind front;
        bool behindPainted;
    };
    const Case cases[] = {
        {"opaque picture", Kind::Opaque, false},
        {"colour-keyed picture", Kind::Keyed, true},
        {"half-transparent picture", Kind::HalfAlpha, true},
        {"member that does not say it is opaque", Kind::Fill, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* behind = new RecordingMember(&MainCast(), 110, 110, 20, 20, 20);
        CastMember* front = Add(c.front, 100, 100, 5, 40);   // at least 40 x 30: covers the one behind
        Frame(100);
        EXPECT_EQ(behind->paints > 0, c.behindPainted);
        // Moving the front member off it uncovers it, and it is painted.
        const int before = behind->paints;
        front->Move(300, 300, false);
        Frame(116);
        EXPECT_GT(behind->paints, before);
        Cast::SafeDelete(&MainCast(), behind);
        Cast::SafeDelete(&MainCast(), front);
        Frame(132);
    }
}

TEST_F(PaintSceneTest, ImageMembersAreOpaqueOnlyOnTheirPlainRoad)
{
    struct Case {
        const char* what;
        Kind kind;
        void (*change)(CastMemberImage*);
        bool opaque;
    };
    const Case cases[] = {
        {"plain picture", Kind::Opaque, [](CastMemberImage*) {}, true},
        {"colour key", Kind::Keyed, [](CastMemberImage*) {}, false},
        {"half alpha", Kind::HalfAlpha, [](CastMemberImage*) {}, false},
        {"zoomed", Kind::Opaque, [](CastMemberImage* m) { m->SetScale(2.0f, 2.0f); }, false},
        {"additive blend", Kind::Opaque, [](CastMemberImage* m) { m->SetBlendMode(1); }, false},
        {"skewed", Kind::Opaque, [](CastMemberImage* m) { m->SetSkew(30, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* m = static_cast<CastMemberImage*>(Add(c.kind, 30, 40, 5, 0));   // a 40 x 30 picture
        c.change(m);
        Rectangle area;
        ASSERT_EQ(m->GetOpaqueArea(area), c.opaque);
        if (c.opaque) {
            EXPECT_EQ(area, Rectangle(30, 40, 40, 30));
        }
        Cast::SafeDelete(&MainCast(), m);
        Frame(100);
    }
}

// A frame of a fade whose only change is the master alpha blends the layer
// anew over the picture kept behind it: the screen shows what painting the
// whole scene again shows, at each alpha (128 has a blender of its own, and
// 0 covers everything), and no member behind the layer is painted again;
// those in front of it are, over the blend.
TEST_F(PaintSceneTest, AFadeFrameThatOnlyChangesTheAlphaShowsAFullPaint)
{
    struct Case {
        unsigned elapsed;   // into a fade out of 256 ms
        int alpha;
    };
    const Case cases[] = {{56, 200}, {128, 128}, {129, 127}, {192, 64}, {255, 1}, {256, 0}};
    std::mt19937 random(5);
    RandomScene(random, 30);
    DrawCounter* behind = AddFill(200, 200, 3, Color(250, 120, 10));
    DrawCounter* inFront = AddFill(420, 200, -3, Color(20, 200, 240));
    Frame(100);
    manager->FadeOut(256, nullptr, false);
    Frame(102);   // alpha 254: the layer comes on and the whole scene is painted once
    ASSERT_EQ(manager->GetMasterAlpha(), 254);
    EXPECT_TRUE(MainCast().HoldsSceneBehindFade());
    ExpectScreenMatchesFullPaint();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha);
        const int behindDrawn = behind->drawn;
        const int inFrontDrawn = inFront->drawn;
        Frame(100 + c.elapsed);
        ASSERT_EQ(manager->GetMasterAlpha(), c.alpha);
        EXPECT_EQ(behind->drawn, behindDrawn);
        EXPECT_GT(inFront->drawn, inFrontDrawn);
        ExpectScreenMatchesFullPaint();
    }
    // At black nothing behind the layer shows: no picture is kept for it.
    EXPECT_FALSE(MainCast().HoldsSceneBehindFade());
}

// Members that move, show, hide and change sides of the fade layer while
// the screen fades in from black, in frames that change the alpha and in
// frames that do not, are drawn where they are now, under or over the
// layer, as a full paint draws them.
TEST_F(PaintSceneTest, MembersChangingDuringAFadeAreDrawnAsAFullPaintDrawsThem)
{
    std::mt19937 random(23);
    std::vector<CastMember*> members = RandomScene(random, 40);
    manager->SetMasterAlpha(0);
    unsigned t = 100;
    Frame(t);
    manager->FadeIn(160, nullptr, false);
    for (int frame = 0; frame < 18 && manager->FadingIn(); ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame << ", alpha " << manager->GetMasterAlpha());
        ChangeAtRandom(random, members, 4);
        // Every third frame keeps the alpha of the one before.
        if (frame % 3 != 2)
            t += 16;
        Frame(t);
        ExpectScreenMatchesFullPaint();
    }
    EXPECT_FALSE(manager->FadingIn());
    EXPECT_FALSE(MainCast().HoldsSceneBehindFade());
}

// At black the layer shows its colour alone: a member that changes behind
// it draws nothing, but is offered its paint all the same (onto a canvas
// that shows nothing), so that what its painting makes ready is ready when
// the screen fades in; the first frame of the fade in shows it where it
// went. The layer in a colour of its own shows that no pixel of the scene
// behind it mixes in.
TEST_F(PaintSceneTest, AtBlackNothingBehindTheLayerIsDrawnButAChangeIsMadeReady)
{
    UseBackground();
    DrawCounter* behind = AddFill(100, 100, 3, Color(250, 120, 10));
    DrawCounter* inFront = AddFill(300, 100, -3, Color(20, 200, 240));
    manager->SetFadeColor(Color(90, 140, 200));
    Frame(100);
    manager->SetMasterAlpha(0);
    Frame(116);
    const int behindPaints = behind->paints;
    const int behindDrawn = behind->drawn;
    const int inFrontDrawn = inFront->drawn;
    behind->Move(150, 300, false);
    inFront->Move(320, 120, false);
    Frame(132);
    EXPECT_EQ(behind->drawn, behindDrawn);
    EXPECT_GT(behind->paints, behindPaints);
    EXPECT_GT(inFront->drawn, inFrontDrawn);
    EXPECT_EQ(stagetest::PixelAt(screen, 160, 310), Color(90, 140, 200));
    ExpectScreenMatchesFullPaint();
    manager->FadeIn(160, nullptr, false);
    Frame(148);
    EXPECT_GT(behind->drawn, behindDrawn);
    ExpectScreenMatchesFullPaint();
}

// The picture behind the layer is kept only while a fade runs over a scene
// whose every pixel is painted anew where it changes, on a screen that lets
// its fades keep it: without a background that covers the screen the
// screen keeps its own pixels where nothing is, and the members behind the
// layer are painted in every frame as before.
// A fade that ends below full alpha lets the picture go, and the screen
// resting there still shows a change behind the layer.
TEST_F(PaintSceneTest, ThePictureBehindTheLayerIsKeptOnlyWhileAFadeCanUseIt)
{
    struct Case {
        const char* what;
        bool background;
        bool allowed;   // the screen lets its fades keep the picture
        bool kept;
    };
    const Case cases[] = {
        {"background over the screen", true, true, true},
        {"no background", false, true, false},
        {"a screen that keeps no picture for its fades", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetFadeKeepsPicture(c.allowed);
        if (c.background)
            UseBackground();
        else
            MainCast().SetBackground(nullptr);
        DrawCounter* behind = AddFill(100, 100, 3, Color(250, 120, 10));
        Frame(100);
        manager->FadeTo(128, 128, nullptr, false);
        Frame(116);
        Frame(132);
        const int drawn = behind->drawn;
        Frame(148);
        EXPECT_EQ(MainCast().HoldsSceneBehindFade(), c.kept);
        EXPECT_EQ(behind->drawn > drawn, !c.kept);
        Frame(300);
        EXPECT_EQ(manager->GetMasterAlpha(), 128);
        EXPECT_FALSE(MainCast().HoldsSceneBehindFade());
        if (c.background) {
            behind->Move(200, 120, false);
            Frame(316);
            ExpectScreenMatchesFullPaint();
        }
        manager->SetMasterAlpha(255);
        Cast::SafeDelete(&MainCast(), behind);
        Frame(332);
    }
}

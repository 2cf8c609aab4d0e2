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

private:
    std::vector<std::unique_ptr<Canvas>> _pictures;   // outlive the members (the fixture drops them first)
    std::vector<std::unique_ptr<Image>> _images;
    std::unique_ptr<Image> _backgroundImage;
};

}  // namespace

TEST_F(PaintSceneTest, FramesLeaveTheSamePictureAsAFullPaint)
{
    UseBackground();
    std::mt19937 random(11);
    const Kind kinds[] = {Kind::Opaque, Kind::Opaque, Kind::Keyed, Kind::HalfAlpha, Kind::Fill};
    std::vector<CastMember*> members;
    for (int i = 0; i < 40; ++i) {
        const int x = int(random() % 840) - 20;
        const int y = int(random() % 640) - 20;
        members.push_back(Add(kinds[i % 5], x, y, int(random() % 12) - 4, i));
    }
    unsigned t = 100;
    Frame(t);
    ExpectScreenMatchesFullPaint();
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Steps, jumps, members shown and hidden, layers changing places,
        // and from the fourth frame a half-dimmed fade layer.
        for (int k = 0; k < 8; ++k) {
            CastMember* m = members[random() % members.size()];
            switch (random() % 4) {
            case 0: m->MoveRel(int(random() % 7) - 3, int(random() % 7) - 3); break;
            case 1: m->Move(int(random() % 800) - 20, int(random() % 600) - 20, false); break;
            case 2: m->IsVisible() ? m->Hide() : m->Show(); break;
            default: m->SetPriority(int(random() % 12) - 4); break;
            }
        }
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

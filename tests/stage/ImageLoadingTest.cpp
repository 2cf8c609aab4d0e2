/*
 * Checks how pictures are loaded and how a scrambled copy of each, its companion, is kept in the
 * per-user folder under the same name with an e added. The tests load through LoadImgToSurface or
 * a Canvas and then compare the files on disk, unscrambling the companion where its content
 * matters. They delete, cut short, backdate and lock files, which they can do because the fixture
 * gives them a game folder of their own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Gate.h"
#include "OwnGameFolder.h"
#include "TestSupport.h"
#include "core/CopyWriter.h"
#include "core/File.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"

namespace {

// A 32-bit (with alpha) or 24-bit uncompressed TGA, top row first; pixels
// are 0xAARRGGBB.
std::string Tga(int w, int h, const std::vector<uint32_t>& argb, bool alpha)
{
    // The header is 18 bytes. The fields left at zero mean no identification text and no colour
    // map, so the pixels follow directly. Type 2 is uncompressed true colour.
    std::string out(18, '\0');
    out[2] = 2;
    // Sizes are stored low byte first: a width of 300 becomes 0x2C, 0x01.
    out[12] = char(w & 0xFF);
    out[13] = char(w >> 8);
    out[14] = char(h & 0xFF);
    out[15] = char(h >> 8);
    out[16] = char(alpha ? 32 : 24);
    // 0x20 puts the origin at the top left, so rows are read in the order given. The low bits
    // state how many alpha bits a pixel has.
    out[17] = char(0x20 | (alpha ? 8 : 0));
    // Taking each value from its lowest byte up gives blue, green, red and alpha, the order TGA
    // uses. argb must hold w * h values, as the header is written without comparing them.
    for (uint32_t p : argb) {
        out += char(p & 0xFF);
        out += char((p >> 8) & 0xFF);
        out += char((p >> 16) & 0xFF);
        if (alpha) out += char(p >> 24);
    }
    return out;
}

// Runs in a game folder of its own with a private per-user folder.
class ImageLoading : public stagetest::OwnGameFolder {
protected:
    // Maps a path relative to the game folder to its place in the per-user folder. The caller
    // passes the name with the added e.
    std::string Companion(const std::string& name) { return File::Native(File::AppDataPath(AsciiTo16(name))); }
    void CopyIcon(const std::string& to)
    {
        testsupport::WriteFile(to, testsupport::ReadFile(std::string(GAME_DIR) + "/images/gameicon.png"));
    }
};

}  // namespace

TEST_F(ImageLoading, FirstLoadWritesTheCompanionIntoAppDataAndLaterLoadsReadIt)
{
    CopyIcon("images/a.png");
    const std::string plain = testsupport::ReadFile("images/a.png");
    SDL_Surface* first = Canvas::LoadImgToSurface(u"images/a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 32);
    SDL_VideoWrapper::SDL_FreeSurface(first);
    // Never beside the data.
    EXPECT_FALSE(testsupport::FileExists("images/a.pnge"));
    ASSERT_TRUE(testsupport::FileExists(Companion("images/a.pnge")));
    // No temporary file may remain once the companion is in place.
    EXPECT_FALSE(testsupport::FileExists(Companion("images/a.pnge.tmp")));
    std::string scrambled = testsupport::ReadFile(Companion("images/a.pnge"));
    ASSERT_EQ(scrambled.size(), plain.size());
    EXPECT_NE(scrambled, plain);
    // Works in place on the buffer. Getting the plain bytes back shows that the companion holds
    // the whole picture.
    File::DecryptData(reinterpret_cast<uint8_t*>(&scrambled[0]), scrambled.size());
    EXPECT_EQ(scrambled, plain);
    // The companion alone is enough from now on.
    ASSERT_EQ(unlink("images/a.png"), 0);
    SDL_Surface* again = Canvas::LoadImgToSurface(u"images/a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->h, 32);
    SDL_VideoWrapper::SDL_FreeSurface(again);
}

TEST_F(ImageLoading, WithTheCopiesWrittenInTheBackgroundThePictureComesAtOnceAndItsCompanionAfter)
{
    CopyIcon("images/a.png");
    const std::string plain = testsupport::ReadFile("images/a.png");
    CopyWriter::WriteInBackground(true);
    // The writer is held inside an earlier write while the picture loads.
    testsupport::Gate gate;
    // Keeps the writer busy until gate.Open, so the checks below do not depend on its speed: the
    // companion cannot exist yet, and two writes are pending, this one and the companion's.
    CopyWriter::Write([&gate] { gate.Pass(); });
    SDL_Surface* s = Canvas::LoadImgToSurface(u"images/a.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 32);
    SDL_VideoWrapper::SDL_FreeSurface(s);
    EXPECT_FALSE(testsupport::FileExists(Companion("images/a.pnge")));
    EXPECT_EQ(CopyWriter::Pending(), 2u);
    gate.Open();
    // Waits for both writes, so the companion is complete before it is read and the job is done
    // with gate, which it holds by reference, before the test ends.
    CopyWriter::Finish();
    std::string scrambled = testsupport::ReadFile(Companion("images/a.pnge"));
    File::DecryptData(reinterpret_cast<uint8_t*>(&scrambled[0]), scrambled.size());
    EXPECT_EQ(scrambled, plain);
}

TEST_F(ImageLoading, UnwritableAppDataStillLoadsThePlainFile)
{
    CopyIcon("images/a.png");
    // The per-user folder cannot be made: its parent is a file.
    testsupport::WriteFile(_home + "/blocker", "x");
    testsupport::ScopedDataHome blocked(_home + "/blocker/home");
    // The game folder is made read-only too, so neither place can take a companion and the load
    // has to manage without one.
    ASSERT_EQ(system(("chmod -R a-w '" + _game + "'").c_str()), 0);
    SDL_Surface* s = Canvas::LoadImgToSurface(u"images/a.png");
    EXPECT_NE(s, nullptr);
    SDL_VideoWrapper::SDL_FreeSurface(s);
    EXPECT_FALSE(testsupport::FileExists("images/a.pnge"));
    // Write permission is given back so that the folder can be changed or removed afterwards.
    ASSERT_EQ(system(("chmod -R u+w '" + _game + "'").c_str()), 0);
}

TEST_F(ImageLoading, BrokenCompanionFallsBackToThePlainFileAndIsReplaced)
{
    CopyIcon("images/a.png");
    // This load serves to create the companion, so its surface is freed at once.
    SDL_VideoWrapper::SDL_FreeSurface(Canvas::LoadImgToSurface(u"images/a.png"));
    const std::string good = testsupport::ReadFile(Companion("images/a.pnge"));
    // Ten bytes are not a complete picture, so the companion cannot be decoded and the plain file
    // has to serve. The rewritten companion must equal the first, which also means that scrambling
    // the same content gives the same bytes.
    testsupport::WriteFile(Companion("images/a.pnge"), good.substr(0, 10));
    SDL_Surface* s = Canvas::LoadImgToSurface(u"images/a.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 32);
    SDL_VideoWrapper::SDL_FreeSurface(s);
    EXPECT_EQ(testsupport::ReadFile(Companion("images/a.pnge")), good);
}

TEST_F(ImageLoading, ShippedCompanionBesideTheDataLoadsWithoutThePlainFile)
{
    std::string bytes = testsupport::ReadFile(std::string(GAME_DIR) + "/images/gameicon.png");
    // Applied to plain bytes, the same call scrambles them. A second pass restores them, so the
    // result can serve as a companion.
    File::DecryptData(reinterpret_cast<uint8_t*>(&bytes[0]), bytes.size());
    testsupport::WriteFile("images/shipped.pnge", bytes);
    // Asked for by its plain name, although just shipped.pnge exists, beside the data and not in
    // the per-user folder.
    SDL_Surface* s = Canvas::LoadImgToSurface(u"images/shipped.png");
    ASSERT_NE(s, nullptr);
    SDL_VideoWrapper::SDL_FreeSurface(s);
}

TEST_F(ImageLoading, NamesAreTrimmedAndNamesWithoutDotDecodeWithoutHint)
{
    CopyIcon("images/a.png");
    CopyIcon("images/nodot");
    struct Case {
        const char16* path;
        bool loads;
    };
    // The order matters: the first load of images/nodot writes the companion that the second one
    // can read. Blanks and tabs around a name are cut off, so a name made of blanks has nothing
    // left to load.
    const Case cases[] = {
        {u"  images/a.png\t ", true},
        {u"images/nodot", true},
        {u"images/nodot", true},   // now from its companion
        {u"images/missing.png", false},
        {u"   ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Debug::WS2S(c.path));
        SDL_Surface* s = Canvas::LoadImgToSurface(c.path);
        EXPECT_EQ(s != nullptr, c.loads);
        // Also reached with null, in the cases that do not load.
        SDL_VideoWrapper::SDL_FreeSurface(s);
    }
    EXPECT_TRUE(testsupport::FileExists(Companion("images/nodote")));
}

TEST_F(ImageLoading, CanvasFormatsFromFiles)
{
    testsupport::WriteFile("images/alpha.tga", Tga(2, 1, {0x80FF0000, 0xFF00FF00}, true));
    // The top byte of these values is zero and is not written to a 24-bit file, so the 255 read
    // back below comes from loading.
    testsupport::WriteFile("images/solid.tga", Tga(2, 1, {0x00102030, 0x00405060}, false));
    Canvas perPixel(u"images/alpha.tga", Canvas::FileFormat());
    ASSERT_NE(perPixel.GetSurface(), nullptr);
    EXPECT_EQ(perPixel.GetSurface()->format->Amask, 0xFF000000u);
    EXPECT_EQ(perPixel.GetSurface()->format->Rmask, 0x00FF0000u);
    // The alpha byte 0x80 of the file arrives unchanged as 128.
    EXPECT_EQ(perPixel.GetPixel(0, 0), Color(255, 0, 0, 128));
    // A file without alpha becomes 32-bit ARGB, opaque.
    Canvas solid(u"images/solid.tga", Canvas::FileFormat());
    ASSERT_NE(solid.GetSurface(), nullptr);
    EXPECT_EQ(solid.GetSurface()->format->BytesPerPixel, 4);
    EXPECT_EQ(solid.GetPixel(1, 0), Color(0x40, 0x50, 0x60, 255));
    // Into a given format.
    SDL_PixelFormat screen = *Canvas::Get32PixelFormat();
    // The target format has no alpha mask, so the converted surface has none and its pixels read
    // as opaque.
    Canvas converted(u"images/solid.tga", &screen);
    ASSERT_NE(converted.GetSurface(), nullptr);
    EXPECT_EQ(converted.GetSurface()->format->Amask, 0u);
    EXPECT_EQ(converted.GetPixel(0, 0), Color(0x10, 0x20, 0x30, 255));
    // An empty path and a missing file both give a Canvas without a surface, so users of a Canvas
    // must check GetSurface.
    Canvas none(u"", Canvas::FileFormat());
    EXPECT_EQ(none.GetSurface(), nullptr);
    Canvas missing(u"images/missing.tga", nullptr);
    EXPECT_EQ(missing.GetSurface(), nullptr);
    Canvas* loaded = Canvas::LoadImgCompatible(u"images/solid.tga", &screen);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetW(), 2);
    // The canvas from LoadImgCompatible belongs to the caller.
    delete loaded;
}

TEST_F(ImageLoading, UpdatedPlainFileWinsOverAnOlderCompanion)
{
    testsupport::WriteFile("images/b.tga", Tga(2, 1, {0xFF000000, 0xFF000000}, true));
    SDL_VideoWrapper::SDL_FreeSurface(Canvas::LoadImgToSurface(u"images/b.tga"));
    ASSERT_TRUE(testsupport::FileExists(Companion("images/b.tgae")));
    // The companion dates from before the data was updated.
    ASSERT_EQ(system(("touch -d '2001-01-01' '" + Companion("images/b.tgae") + "'").c_str()), 0);
    // Three pixels instead of two, so the width tells which file was read. The companion's time
    // was set back because two files written moments apart could carry the same time stamp.
    testsupport::WriteFile("images/b.tga", Tga(3, 1, {0xFF000000, 0xFF000000, 0xFF000000}, true));
    SDL_Surface* s = Canvas::LoadImgToSurface(u"images/b.tga");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 3);
    SDL_VideoWrapper::SDL_FreeSurface(s);
    // Loading the newer plain file must also bring the companion up to date.
    std::string refreshed = testsupport::ReadFile(Companion("images/b.tgae"));
    File::DecryptData(reinterpret_cast<uint8_t*>(&refreshed[0]), refreshed.size());
    EXPECT_EQ(refreshed, testsupport::ReadFile("images/b.tga"));
}

/*
 * Checks the saved game file, which is a fixed 8232-byte header, the game's own data and then an
 * optional thumbnail. Header and GUID tests work on bytes in memory; the fixture tests write real
 * files under a temporary data home and read them back. Numbers and texts are decoded here byte by
 * byte, without help from the writer. Several tests make a save fail on purpose and check that
 * nothing is left behind or that the old save survives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "TestSupport.h"
#include "app/Framework.h"
#include "platform/PlatformFiles.h"
#include "platform/RichSavedGame.h"

namespace {

// Reads from the highest byte down, so each step moves what is already there up by one byte: 02 01
// gives 1, then 1 * 256 + 2 = 258. The caller must keep offset + count within bytes.
std::uint64_t LittleEndian(const std::string& bytes, std::size_t offset, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value * 256 + static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Reads UTF-16 units until a zero unit or the end of a 2048-byte field, which is 1024 units.
// Unless a zero comes first, the whole field must lie within bytes, since the loop checks only the
// field's size.
wstring16 TextAt(const std::string& bytes, std::size_t offset)
{
    wstring16 text;
    for (std::size_t i = offset; i + 1 < offset + 2048; i += 2) {
        char16 c = static_cast<char16>(LittleEndian(bytes, i, 2));
        if (!c) break;
        text += c;
    }
    return text;
}

const char16* kGameId = u"{0C1A2B3D-4E5F-6071-8293-A4B5C6D7E8F9}";

// The member order matters: dir is built first because home and the paths use it, and home is
// undone before the folder goes. The writer comes last, when the data home already points at the
// temporary folder.
struct SavedGameFixture : ::testing::Test {
    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path()};
    std::string folder = dir.Path() + "/Saved Games/Tolv/OrbelVaneIV";
    std::string file = folder + "/Ann.OV4SaveGame";
    RichSavedGame writer;

    bool Write(const wstring16& name, const wstring16& thumbnail,
               const RichSavedGame::AppDataWriter& appData = nullptr)
    {
        return writer.Write(name, u"OV4SaveGame", u"OrbelVaneIV", 4, kGameId, thumbnail,
                            u"Orbel Vane - Elderfold", appData);
    }
};

}  // namespace

TEST(RichSavedGame, HeaderFieldsByteForByte)
{
    RichSavedGame::HeaderFields fields;
    // As an unsigned 64-bit number -2 reads FFFFFFFFFFFFFFFE, so this shows that all eight offset
    // bytes are written with the sign kept.
    fields.thumbnailOffset = -2;
    fields.thumbnailSize = 0x01020304;
    fields.gameId = kGameId;
    fields.gameName = u"Orbel Vane - Elderfold";
    fields.saveName = u"/home/ann/x.OV4SaveGame";
    std::string header = RichSavedGame::BuildHeader(fields);
    ASSERT_EQ(header.size(), 8232u);

    EXPECT_EQ(header.substr(0, 4), "RGMH");
    struct Number { std::size_t offset; int bytes; std::uint64_t value; };
    const Number numbers[] = {
        {4, 4, 1}, {8, 4, 8232}, {12, 8, 0xFFFFFFFFFFFFFFFEULL}, {20, 4, 0x01020304},
        {24, 4, 0x0C1A2B3D}, {28, 2, 0x4E5F}, {30, 2, 0x6071},
    };
    for (const Number& n : numbers) {
        EXPECT_EQ(LittleEndian(header, n.offset, n.bytes), n.value) << "offset " << n.offset;
    }
    // The last two groups of the GUID are stored as plain bytes in text order, unlike the first
    // three, which are little-endian numbers.
    const unsigned char tail[8] = {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9};
    EXPECT_EQ(std::memcmp(header.data() + 32, tail, 8), 0);
    // Each of the four texts takes 2048 bytes, starting at 40, 2088, 4136 and 6184; 6184 + 2048 =
    // 8232 ends the header.
    EXPECT_EQ(TextAt(header, 40), fields.gameName);
    EXPECT_EQ(TextAt(header, 2088), fields.saveName);
    EXPECT_EQ(TextAt(header, 4136), u"");
    EXPECT_EQ(TextAt(header, 6184), u"");
    // Everything after the texts is zero-filled.
    EXPECT_EQ(header.find_first_not_of('\0', 40 + 2 * fields.gameName.size()), 2088u);
    EXPECT_EQ(header.find_first_not_of('\0', 2088 + 2 * fields.saveName.size()), std::string::npos);
}

TEST(RichSavedGame, LongTextsAreCutToLeaveTheTerminator)
{
    RichSavedGame::HeaderFields fields;
    // A field holds 1024 units and the last is kept for the zero, so 3000 letters are cut to 1023,
    // while the 1023 of the save name just fit.
    fields.gameName = wstring16(3000, u'g');
    fields.saveName = wstring16(1023, u's');
    std::string header = RichSavedGame::BuildHeader(fields);
    EXPECT_EQ(TextAt(header, 40), wstring16(1023, u'g'));
    EXPECT_EQ(LittleEndian(header, 40 + 2046, 2), 0u);
    EXPECT_EQ(TextAt(header, 2088), fields.saveName);
    EXPECT_EQ(LittleEndian(header, 4136, 8), 0u);
}

TEST(RichSavedGame, GuidTexts)
{
    struct Row { const char16* text; bool parses; unsigned char first; unsigned char last; };
    // The first expected byte is the lowest of the first group, 3D of 0C1A2B3D. A short group such
    // as 1 is read as a number and gives 01.
    const Row rows[] = {
        {kGameId, true, 0x3D, 0xF9},
        {u"{0c1a2b3d-4e5f-6071-8293-a4b5c6d7e8f9}", true, 0x3D, 0xF9},
        {u"{1-2-3-4455-667788990011}", true, 0x01, 0x11},
        {u"{0C1A2B3D-4E5F-6071-8293-A4B5C6D7E8F9", true, 0x3D, 0xF9},   // the closing brace is not needed
        {u"0C1A2B3D-4E5F-6071-8293-A4B5C6D7E8F9", false, 0, 0},          // without braces
        {u"{0C1A2B3D-4E5F-6071-8293-A4B5C6D7E8}", false, 0, 0},          // one byte short
        {u"{0C1A2B3D-4E5F-6071-8293A4B5C6D7E8F9}", false, 0, 0},         // missing dash
        {u"{XYZ}", false, 0, 0},
        {u"", false, 0, 0},
    };
    for (const Row& row : rows) {
        unsigned char guid[16];
        // A filler other than zero shows that a failed parse clears the whole array itself.
        std::memset(guid, 0xAA, sizeof guid);
        EXPECT_EQ(RichSavedGame::ParseGuid(row.text, guid), row.parses);
        EXPECT_EQ(guid[0], row.first);
        EXPECT_EQ(guid[15], row.last);
        if (!row.parses) {
            unsigned char zero[16] = {};
            EXPECT_EQ(std::memcmp(guid, zero, 16), 0);
        }
    }
}

TEST_F(SavedGameFixture, WritesHeaderThenGameDataThenThumbnail)
{
    testsupport::WriteFile(dir.Path() + "/thumb.png", "PNGDATA");
    ASSERT_TRUE(Write(u"Ann", Debug::S2WS(dir.Path() + "/thumb.png"), [](void* handle) {
        std::fputs("game", static_cast<std::FILE*>(handle));
    }));
    std::string bytes = testsupport::ReadFile(file);
    ASSERT_EQ(bytes.size(), 8232u + 4 + 7);
    // The thumbnail's offset counts from the end of the header, so it is the 4 bytes of game data
    // and not 8232 + 4.
    EXPECT_EQ(LittleEndian(bytes, 12, 8), 4u);
    EXPECT_EQ(LittleEndian(bytes, 20, 4), 7u);
    EXPECT_EQ(TextAt(bytes, 40), u"Orbel Vane - Elderfold");
    EXPECT_EQ(TextAt(bytes, 2088), Debug::S2WS(file));
    EXPECT_EQ(bytes.substr(8232), "gamePNGDATA");
    EXPECT_FALSE(testsupport::FileExists(file + ".part"));
}

TEST_F(SavedGameFixture, NoThumbnailGivesSizeZeroAndOnlyTheHeader)
{
    for (const wstring16& thumbnail : {wstring16(), Debug::S2WS(dir.Path() + "/missing.png")}) {
        ASSERT_TRUE(Write(u"Ann", thumbnail));
        std::string bytes = testsupport::ReadFile(file);
        EXPECT_EQ(bytes.size(), 8232u);
        EXPECT_EQ(LittleEndian(bytes, 20, 4), 0u);
    }
}

TEST_F(SavedGameFixture, SavedGamesPathNeedsRoomForTheTerminator)
{
    char16 buffer[1024];
    // The size passed in includes the terminator, so a buffer of just the path's length is one
    // short and exact + 1 is the smallest that works.
    int exact = static_cast<int>(folder.size());
    EXPECT_EQ(writer.GetSavedGamesPath(buffer, exact, u"OrbelVaneIV"), 0);
    EXPECT_EQ(writer.GetSavedGamesPath(nullptr, 1024, u"OrbelVaneIV"), 0);
    EXPECT_FALSE(testsupport::FileExists(folder));
    ASSERT_EQ(writer.GetSavedGamesPath(buffer, exact + 1, u"OrbelVaneIV"), 1);
    EXPECT_EQ(wstring16(buffer), Debug::S2WS(folder));
    EXPECT_TRUE(testsupport::FileExists(folder));
    EXPECT_EQ(writer.GetSavedGamesPath(buffer, 1024, u"OrbelVaneIV"), 1);
}

TEST_F(SavedGameFixture, FailedSaveWritesNothingAndReportsFailure)
{
    // Each row: a save that cannot be made where it belongs.
    EXPECT_FALSE(Write(u"", u""));
    EXPECT_FALSE(Write(u"../Ann", u""));
    EXPECT_FALSE(Write(wstring16(2000, u'a'), u""));
    EXPECT_FALSE(writer.Write(u"Ann", u"OV4SaveGame", u"..", 4, kGameId, u"", u"g", nullptr));
    EXPECT_FALSE(writer.Write(u"Ann", u"OV4SaveGame", u"a/b", 4, kGameId, u"", u"g", nullptr));
    char16 buffer[16];
    EXPECT_EQ(writer.GetSavedGamesPath(buffer, 16, u".."), 0);
    // These are the places that a .. in the save name or the folder name would lead to if it were
    // followed.
    EXPECT_FALSE(testsupport::FileExists(dir.Path() + "/Saved Games/Tolv/Ann.OV4SaveGame"));
    EXPECT_FALSE(testsupport::FileExists(dir.Path() + "/Saved Games/Ann.OV4SaveGame"));
}

TEST(RichSavedGame, UnknownFolderWritesNothingAndReportsFailure)
{
    testsupport::TempDir dir;
    testsupport::WriteFile(dir.Path() + "/file", "x");
    // The data home sits under a plain file, so no folder can be made there.
    testsupport::ScopedDataHome home(dir.Path() + "/file");
    RichSavedGame writer;
    char16 buffer[1024];
    EXPECT_EQ(writer.GetSavedGamesPath(buffer, 1024, u"OrbelVaneIV"), 0);
    EXPECT_FALSE(writer.Write(u"Ann", u"OV4SaveGame", u"OrbelVaneIV", 4, kGameId, u"", u"g", nullptr));
    // If an empty folder were joined to the name, the save would land in the root or the working
    // folder.
    EXPECT_FALSE(testsupport::FileExists("/Ann.OV4SaveGame"));
    EXPECT_FALSE(testsupport::FileExists("Ann.OV4SaveGame"));
    EXPECT_EQ(testsupport::ReadFile(dir.Path() + "/file"), "x");
}

TEST_F(SavedGameFixture, FileThatCannotBeCreatedKeepsTheOldSave)
{
    ASSERT_TRUE(Write(u"Ann", u""));
    std::string before = testsupport::ReadFile(file);
    // A folder in the way of the partial file makes its creation fail.
    ASSERT_TRUE(PlatformFiles::MakeDirectories(file + ".part"));
    EXPECT_FALSE(Write(u"Ann", u""));
    EXPECT_EQ(testsupport::ReadFile(file), before);
}

TEST_F(SavedGameFixture, PlayerNameOutsideAsciiKeepsItsLetters)
{
    ASSERT_TRUE(Write(u"Zo\u00EB", u""));
    std::string onDisk = folder + "/Zo\xC3\xAB.OV4SaveGame";
    ASSERT_TRUE(testsupport::FileExists(onDisk));
    // The file name on disk is UTF-8 and the header's text UTF-16, so C3 AB there and U+00EB here
    // are the same letter.
    wstring16 saveName = TextAt(testsupport::ReadFile(onDisk), 2088);
    EXPECT_EQ(saveName.substr(saveName.rfind(u'/') + 1), u"Zo\u00EB.OV4SaveGame");
}

TEST_F(SavedGameFixture, FrameworkWritesUnderTheGameTitle)
{
    // The framework call has no argument for the game's name; the header takes it from this
    // process-wide product name.
    Debug::SetProductName(u"Orbel Vane - Elderfold");
    EXPECT_EQ(Framework::WriteRichSavedGame(u"Ann", u"OV4SaveGame", u"OrbelVaneIV", 4, kGameId, u""), 1);
    std::string bytes = testsupport::ReadFile(file);
    EXPECT_EQ(TextAt(bytes, 40), u"Orbel Vane - Elderfold");
    EXPECT_EQ(LittleEndian(bytes, 24, 4), 0x0C1A2B3Du);
    EXPECT_EQ(Framework::WriteRichSavedGame(u"Ann", u"OV4SaveGame", u"a/b", 4, kGameId, u""), 0);
    char16 buffer[8];
    EXPECT_EQ(Framework::GetSavedGamesPath(buffer, 8, u"OrbelVaneIV"), 0);
}

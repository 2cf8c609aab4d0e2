/*
 * Feeds small definition texts, and then the shipped boards, to the board loader and checks what
 * comes out. Most tests build a board and read it at once, since the definition is loaded during
 * construction; those that look at spaces or run lengths restart the board first. Values are read
 * in two ways: through the board's getters, or from the stored key and value list, which also
 * shows what the loader changed or left out. The later tests build their own owner, game and board
 * in place of the fixture, to share one configuration or to vary the owner's answers.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <set>
#include <sstream>

#include "BoardFixture.h"
#include "board/OrbelBoardConfig.h"
#include "board/OrbelBoardConfigFile.h"
#include "core/ConfigFile.h"
#include "core/File.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"

using boardtest::Fixture;

namespace {

std::string Narrow(const wstring16& s) { return Debug::WS2S(s); }

// Reads the stored list rather than a getter, so no default can stand in for a key that was
// dropped. The marker keeps a missing key apart from one with an empty value.
std::string DefinitionValue(OrbelBoard& board, const std::string& key)
{
    for (const auto& e : board.GetDefinition())
        if (Narrow(e.key) == key) return Narrow(e.value);
    return "<absent>";
}

// The text ends inside [test], so whatever a test appends becomes part of the board's own section.
const char kSections[] =
    "[boardtype_standard]\n"
    "time=100\n"
    "addTime=7\n"
    "scoreCol=1,2,3\n"
    "scorePos=5,6\n"
    "[boardtype_custom]\n"
    "time=200\n"
    "pointsGold=70\n"
    "scoreCol=225,188,100\n"
    "[test]\n"
    "boardType=boardtype_custom\n";

}  // namespace

// A key is sought in the board's own section, then its type's section, then the standard one, and
// last comes the caller's default. In mode 2 the Expert key is tried across the sections before
// the plain key: timeExpert=42 in the standard section beats time=300 in the board's own.
TEST(BoardDefinition, LookupOrderAcrossSectionsAndExpertVariants)
{
    struct Case {
        const char* extra;   // appended to the board's own section
        const char* stdExtra;
        int mode;
        const char* key;
        double expected;
    } cases[] = {
        {"", "", 1, "addTime", 7},                    // standard only
        {"", "", 1, "time", 200},                     // type section beats standard
        {"time=300\n", "", 1, "time", 300},           // own section beats both
        {"time=300\n", "timeExpert=42\n", 2, "time", 42},   // an expert variant anywhere wins
        {"time=300\n", "timeExpert=42\n", 1, "time", 300},  // ...only in expert mode
        {"", "", 1, "swapsCount", 0},                 // the caller's default is reached last
        {"", "", 1, "pointsGold", 70},
    };
    for (const Case& c : cases) {
        // Position decides the section here: stdExtra lands before the [boardtype_custom] heading
        // and so stays in the standard section, while extra lands at the end, in [test].
        std::string text = std::string("[boardtype_standard]\ntime=100\naddTime=7\n") + c.stdExtra +
                           "[boardtype_custom]\ntime=200\npointsGold=70\n[test]\nboardType=boardtype_custom\n" + c.extra;
        Fixture f(text, "test", 1, c.mode);
        EXPECT_DOUBLE_EQ(f.Board().GetBoardValueFloat(Debug::S2WS(c.key), 0), c.expected) << c.key << " " << c.extra;
    }
}

TEST(BoardDefinition, SentinelsMeanAbsentAndTypeComesFromOwnSectionOnly)
{
    // Mode 2 is on purpose. The Expert keys for the type and the colour are present and must have
    // no effect: the board stays boardtype_custom and the colour is 1,2,3, not 9,9,9. The lookup
    // by variant seen with time does not reach these two.
    Fixture f(std::string(kSections) + "scorePos=-98765,-98765\nboardTypeExpert=boardtype_swaps\nscoreColExpert=9,9,9\n",
              "test", 1, 2);
    OrbelBoard& b = f.Board();
    // A colour written as the sentinel is absent in that section: the type
    // section has the sentinel too, so the standard section answers.
    Color col = b.GetBoardValueColor(u"scoreCol", Color(0, 0, 0));
    EXPECT_EQ(col.GetR(), 1);
    EXPECT_EQ(col.GetB(), 3);
    EXPECT_EQ(b.GetBoardValuePoint(u"scorePos", Pt(0, 0)), Pt(5, 6));
    EXPECT_EQ(Narrow(b.GetBoardType()), "boardtype_custom");
    EXPECT_EQ(DefinitionValue(b, "scoreCol"), "1,2,3");
    // "NoDefault" reads as 0 when no section has the key.
    EXPECT_EQ(Narrow(b.GetBoardValue(u"scoreText", u"NoDefault")), "0");
}

// The loader settles keys that contradict each other and holds numbers within bounds. A refill
// limit per row switches allowRefill on even when it is written as 0, a timer needs the panel, and
// timerArt 2 replaces a head image the board names itself while timerArt 4 keeps it. Queue rows
// stay within 0 to 1000, plain numbers within a million either way, and points within 10000.
TEST(BoardDefinition, LoaderAdjustments)
{
    struct Case {
        const char* keys;
        const char* key;
        const char* expected;
    } cases[] = {
        {"maxItemsToRefillPerRow=3\nallowRefill=0\n", "allowRefill", "1.000000"},
        {"maxRowsToFillFromQueues=5000\n", "maxRowsToFillFromQueues", "1000.000000"},
        {"maxRowsToFillFromQueues=0\n", "allowRefillFromQueues", "0.000000"},
        {"maxRowsToFillFromQueues=-2\n", "maxRowsToFillFromQueues", "0.000000"},
        {"orbelBoardPanelEnabled=0\ntimerEnabled=1\n", "timerEnabled", "0.000000"},
        {"orbelBoardPanelEnabled=1\ntimerEnabled=1\n", "timerEnabled", "1.000000"},
        {"timerArt=2\norbelTimerHeadImgName=mine\n", "orbelTimerHeadImgName", "img_timerbrasshead"},
        {"timerArt=3\n", "orbelTimerTongueImgName", "img_timersilvertongue"},
        {"timerArt=4\norbelTimerHeadImgName=mine\n", "orbelTimerHeadImgName", "mine"},
        // Absurd numbers are held where they are read.
        {"time=2147483647\n", "time", "1000000.000000"},
        {"pointsGold=-2147483648\n", "pointsGold", "-1000000.000000"},
        {"backingScreenPos=2147483647,-2147483648\n", "backingScreenPos", "10000,-10000"},
    };
    for (const Case& c : cases) {
        // These sections have no layout and no boardType, so only the keys of the case and the
        // loader's defaults are in play.
        Fixture f(std::string("[test]\n") + c.keys);
        EXPECT_EQ(DefinitionValue(f.Board(), c.key), c.expected) << c.keys;
    }
    // A grid offset beyond the grid, which no backing picture bounds on a
    // board without pictures, lays out the spaces without overflowing.
    Fixture offset("[test]\nbackingSize=7\nbackingGridOffset=0,2147483647\n");
    // Only the row part is out of range: 2147483647 comes down to kRows, and the column part stays
    // 0.
    EXPECT_EQ(offset.Board().BackingGridOffset(), Pt(0, OrbelBoard::kRows));
    // The case table checked the stored text for -2; this checks that the getters agree with it,
    // with no rows and no refill from queues.
    Fixture queues("[test]\nmaxRowsToFillFromQueues=-2\n");
    EXPECT_FALSE(queues.Board().AllowRefillFromQueues());
    EXPECT_EQ(queues.Board().MaxRowsToFillFromQueues(), 0);
}

// A plain flag is true for anything but zero, so 0.5 counts as set. An integer flag becomes a
// whole number first, and 0.5 turns into 0. Moving a key from one kind of reading to the other
// changes what fractions mean.
TEST(BoardDefinition, FlagsAndIntegerFlagsReadHalfDifferently)
{
    Fixture f("[test]\nmatchedSwapsOnly=0.5\nallowRefill=0.5\n");
    EXPECT_TRUE(f.Board().MatchedSwapsOnly());
    EXPECT_FALSE(f.Board().AllowRefill());
}

// Slots are read in order until a type below 1. Here slot 3 has type 0, so the 24 in slot 2 still
// sets its flag, but the 31 in slot 4 and the alternative 22 in slot 5 are never seen. A gap in
// the numbering therefore cuts off everything after it.
TEST(BoardDefinition, ItemListStopsAtFirstTypeBelowOne)
{
    Fixture f("[test]\nitem1type=2\nitem2type=24\nitem2alttype=5\nitem3type=0\nitem3freq=4\n"
              "item4type=31\nitem4freq=6\nitem5alttype=22\n");
    OrbelBoard& b = f.Board();
    EXPECT_EQ(b.GetItemDef(2).type, 24);
    EXPECT_TRUE(b.HasDelicate());
    EXPECT_EQ(b.GetItemDef(4).type, 0) << "definitions after the end are not read";
    EXPECT_FALSE(b.HasKeys());
    // The slot that ends the list stores nothing of its own either, not even the frequency written
    // beside its type.
    EXPECT_EQ(DefinitionValue(b, "item3freq"), "<absent>");
    EXPECT_FALSE(b.HasWhitePearls());

    // A negative type ends the list just as 0 does, here at the first slot, so the 31 behind it
    // sets no flag.
    Fixture negative("[test]\nitem1type=-2\nitem2type=31\n");
    EXPECT_FALSE(negative.Board().HasKeys());
    Fixture altOnly("[test]\nitem1type=2\nitem1alttype=24\n");
    EXPECT_FALSE(altOnly.Board().HasDelicate()) << "flags come from main types only";
}

TEST(BoardDefinition, AllCoinTypesNeedsEachOfTheFour)
{
    // The four are 1, 11, 19 and 20. The second board differs only in having 3 for 20, so that one
    // missing type is what turns the answer false.
    Fixture all("[test]\nitem1type=1\nitem2type=11\nitem3type=19\nitem4type=20\n");
    EXPECT_TRUE(all.Board().HasAllCoinTypes());
    Fixture three("[test]\nitem1type=1\nitem2type=11\nitem3type=19\nitem4type=3\n");
    EXPECT_FALSE(three.Board().HasAllCoinTypes());
}

// Type 5 appears twice: as the main type of slot 1 with a minimum of 4, and as the alternative of
// slot 2 with 3. The lower slot answers, so the result is 4 although 3 is smaller. Types that no
// slot defines, such as 9 and 0, get 3.
TEST(BoardDefinition, MinimumRunLowerDefinitionWins)
{
    Fixture f("[test]\n" + boardtest::FullLayout() +
              "boardGoal=1\nitem1type=5\nitem1minnuminsequence=4\nitem2type=6\nitem2alttype=5\n"
              "item2altminnuminsequence=3\nitem3type=7\n");
    f.Restart();
    EXPECT_EQ(f.Board().GetMinimumRun(5), 4);
    EXPECT_EQ(f.Board().GetMinimumRun(9), 3);
    EXPECT_EQ(f.Board().GetMinimumRun(0), 3);
}

// Digits stand for themselves and letters go on from 10 in either case, so z is 35; other
// characters read as 0, the same as a hole.
TEST(BoardDefinition, LayoutCharacters)
{
    struct Case {
        char16 c;
        int code;
    } cases[] = {{u'0', 0}, {u'9', 9}, {u'A', 10}, {u'a', 10}, {u'b', 11}, {u'B', 11}, {u'Z', 35}, {u'z', 35},
                 {u'#', 0}, {u' ', 0}};
    for (const Case& c : cases) EXPECT_EQ(OrbelBoard::LayoutCode(c.c), c.code) << static_cast<char>(c.c);

    // Characters count columns from the left: in row0 the b at column 7 is code 11 and becomes the
    // padlock. Row 1 holds codes 0 and 9, and neither makes a space.
    Fixture f("[test]\nrow0=1234567b\nrow1=09\n");
    OrbelBoard& b = f.Board();
    f.Restart();
    // GetKind and GetSpace take the column first and the row second, the reverse of GetLayoutCode.
    EXPECT_EQ(b.GetKind(0, 0), KindOrdinary);
    EXPECT_EQ(b.GetKind(1, 0), KindBuried2);
    EXPECT_EQ(b.GetKind(2, 0), KindBuried3);
    EXPECT_EQ(b.GetKind(3, 0), KindMonkeyTrap);
    EXPECT_EQ(b.GetKind(4, 0), KindIce);
    EXPECT_EQ(b.GetKind(5, 0), KindCatcher);
    EXPECT_EQ(b.GetKind(6, 0), KindGoalLock);
    EXPECT_EQ(b.GetKind(7, 0), KindPadlock);
    EXPECT_EQ(b.GetSpace(8, 0), nullptr) << "a short row has no space past its end";
    EXPECT_EQ(b.GetSpace(0, 1), nullptr);
    EXPECT_EQ(b.GetSpace(1, 1), nullptr) << "a hole makes no space";
}

// Owners in these tests override only a few answers and lean on these defaults for the rest. The
// default game mode is 0, not the 1 that the fixture passes, and the award calls must cope with a
// null argument.
TEST(BoardDefinition, OwnerDefaults)
{
    OrbelBoardInterface owner;
    EXPECT_TRUE(owner.GetShowHints());
    EXPECT_TRUE(owner.GetShowPopupHelp());
    EXPECT_TRUE(owner.GetShowPopupPoints());
    EXPECT_EQ(owner.GetCursorPos(), Pt(-1234, -1234));
    EXPECT_EQ(owner.GetCursorOrigin(), Pt(0, 0));
    EXPECT_EQ(owner.GetHumChannel(), -1);
    EXPECT_EQ(owner.GetGameMode(), 0);
    EXPECT_FALSE(owner.PrepareAwardImage(nullptr));
    EXPECT_FALSE(owner.IsMenuButtonEnabled());
    EXPECT_TRUE(owner.GetAwardImageName(nullptr).empty());
    EXPECT_EQ(owner.GetFamilyTree(), nullptr);
}

// The word is the type name without its boardtype_ prefix of ten characters. A name such as swaps,
// shorter than the prefix, must come back whole instead of being cut from a position past its end.
TEST(BoardDefinition, ShortBoardTypeNameKeepsItsText)
{
    Fixture shortType("[test]\nboardType=swaps\n");
    EXPECT_EQ(Narrow(shortType.Board().GetBoardTypeWord()), "swaps");
    Fixture full("[test]\nboardType=boardtype_limitedorbels\n");
    EXPECT_EQ(Narrow(full.Board().GetBoardTypeWord()), "limitedorbels");
}

TEST(BoardDefinition, NumbersDoNotDependOnTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied before the switch, because the next setlocale call may overwrite the string that the
    // pointer refers to.
    std::string saved = previous ? previous : "C";
    // German writes a decimal comma, so code that followed the locale would print 0,500000 and
    // stop reading 0.5 at the point. When the locale is not installed, the call returns null and
    // changes nothing.
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(Narrow(OrbelBoardConfig::FormatNumber(0.5)), "0.500000");
    EXPECT_DOUBLE_EQ(OrbelBoardConfig::ToNumber(u"0.5"), 0.5);
    // Reading skips leading blanks, stops at the first character that does not fit, and gives 0
    // when no number was found.
    EXPECT_DOUBLE_EQ(OrbelBoardConfig::ToNumber(u" -12abc"), -12);
    EXPECT_DOUBLE_EQ(OrbelBoardConfig::ToNumber(u"abc"), 0);
    // The locale belongs to the whole process and would leak into later tests. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched) GTEST_LOG_(INFO) << "no German locale installed; checked under the C locale only";
}

TEST(BoardDefinition, ShippedBoardsLoadAndCoverTheSpecialPieces)
{
    std::unique_ptr<OrbelBoardConfigText> config(OrbelBoardConfigText::FromFile(boardtest::ShippedBoardsPath()));
    OrbelBoardInterface owner;
    OrbelGame game(&owner, nullptr, OrbelGame::AllImages());
    std::set<int> codes, types;
    int boards = 0;
    for (const wstring16& section : config->Sections()) {
        // The sections named boards and boardtype_... hold shared settings, not boards. The 10 is
        // the length of that prefix and has to change along with it.
        if (section == u"boards" || section.compare(0, 10, u"boardtype_") == 0) continue;
        OrbelBoard board(&game, config.get(), section, 2, &owner, 0);
        ++boards;
        EXPECT_TRUE(board.GetBoardGoal() == 1 || board.GetBoardGoal() == 2) << Narrow(section);
        // Codes and types are pooled over all boards, because no single board has to use each
        // piece.
        for (int r = 0; r < OrbelBoard::kRows; ++r)
            for (int c = 0; c < OrbelBoard::kColumns; ++c) codes.insert(board.GetLayoutCode(r, c));
        // Item slots count from 1, and slots past the end of a board's list hold type 0, which is
        // skipped.
        for (int i = 1; i < kItemDefSlots; ++i)
            if (board.GetItemDef(i).type > 0) types.insert(board.GetItemDef(i).type);
        if (board.IsTimerEnabled()) {
            EXPECT_TRUE(board.IsPanelEnabled()) << Narrow(section);
        }
    }
    // Adding or removing a board in the shipped file means changing this number too.
    EXPECT_EQ(boards, 93);
    for (int code : {1, 2, 3, 4, 5, 6, 7, 9, 11}) EXPECT_TRUE(codes.count(code)) << "layout code " << code;
    for (int type : {1, 7, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 30, 31}) EXPECT_TRUE(types.count(type)) << "type " << type;
}

TEST(BoardDefinition, DumpListsEveryLoadedValue)
{
    std::unique_ptr<OrbelBoardConfigText> config(OrbelBoardConfigText::FromFile(boardtest::ShippedBoardsPath()));
    OrbelBoardInterface owner;
    OrbelGame game(&owner, nullptr, OrbelGame::AllImages());
    OrbelBoard board(&game, config.get(), u"rowan1", 5, &owner, 0);
    std::string dump = Narrow(board.DumpDefinition());
    // Lines are searched for one by one, so their order in the dump is free, but the spelling
    // counts: the row keeps its capital B as written.
    EXPECT_NE(dump.find("[rowan1]"), std::string::npos);
    EXPECT_NE(dump.find("row0=11B111B111B11"), std::string::npos);
    EXPECT_NE(dump.find("item5type=31"), std::string::npos);
    EXPECT_NE(dump.find("backingImg=img_boardbacking5_1"), std::string::npos);
    EXPECT_NE(dump.find("scoreCol=60,38,18"), std::string::npos);
}

// Both readers get the same file and the boards get equal arguments, so a difference in the dumps
// can only come from the reading. Comparing whole dumps covers each loaded value without listing
// keys.
TEST(BoardDefinition, EngineReaderGivesTheSameValuesAsTheHeadlessReader)
{
    std::unique_ptr<OrbelBoardConfigText> text(OrbelBoardConfigText::FromFile(boardtest::ShippedBoardsPath()));
    ConfigFile file(File::FromNative(boardtest::ShippedBoardsPath()));
    OrbelBoardConfigFile engine(&file);
    OrbelBoardInterface owner;
    OrbelGame game(&owner, nullptr, OrbelGame::AllImages());
    for (const char16* name : {u"tutorial2", u"maren2", u"emperor4", u"idra2"}) {
        OrbelBoard a(&game, text.get(), name, 3, &owner, 0);
        OrbelBoard b(&game, &engine, name, 3, &owner, 0);
        EXPECT_EQ(Narrow(a.DumpDefinition()), Narrow(b.DumpDefinition())) << Narrow(name);
    }
}

namespace {

// Each override returns a public field, so a case sets the player's progress directly. The
// starting values describe a player in mode 1 who has finished nothing.
class LockOwner : public OrbelBoardInterface {
public:
    int GetGameMode() override { return mode; }
    int GetTotalBoards() override { return boards; }
    int GetTotalTutorials() override { return tutorials; }
    bool AllBoardsComplete() override { return allDone; }
    int mode = 1, boards = 0, tutorials = 0;
    bool allDone = false;
};

}  // namespace

// The first key locks a board in mode 1 until one board or one tutorial is counted, and does
// nothing in mode 2. The second locks only in mode 2 and opens only when all boards are complete:
// 5 boards and 3 tutorials are not enough.
TEST(BoardDefinition, LockRules)
{
    struct Case {
        const char* keys;
        int mode, boards, tutorials;
        bool allDone, locked;
    } cases[] = {
        {"lockedUntilAnotherBoardIsPlayed=1\n", 1, 0, 0, false, true},
        {"lockedUntilAnotherBoardIsPlayed=1\n", 1, 1, 0, false, false},
        {"lockedUntilAnotherBoardIsPlayed=1\n", 1, 0, 1, false, false},
        {"lockedUntilAnotherBoardIsPlayed=1\n", 2, 0, 0, false, false},
        {"oneOfFinalSetOfBoards=1\n", 2, 5, 3, false, true},
        {"oneOfFinalSetOfBoards=1\n", 2, 5, 3, true, false},
        {"oneOfFinalSetOfBoards=1\n", 1, 0, 0, false, false},
        {"", 1, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        OrbelBoardConfigText config(std::string("[test]\nboardGoal=1\nitem1type=2\n") + c.keys + boardtest::FullLayout());
        LockOwner owner;
        // The fields are filled in before the board is built, so the answers are right whether the
        // board asks during construction or in IsLocked.
        owner.mode = c.mode;
        owner.boards = c.boards;
        owner.tutorials = c.tutorials;
        owner.allDone = c.allDone;
        OrbelGame game(&owner, nullptr, OrbelGame::AllImages());
        OrbelBoard board(&game, &config, u"test", 2, &owner, 1);
        EXPECT_EQ(board.IsLocked(), c.locked) << c.keys << c.mode << c.boards << c.tutorials << c.allDone;
    }
}

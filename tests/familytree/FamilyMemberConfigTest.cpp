/*
 * Checks how a member's settings are read from its configuration: lookup by name, defaults, limits
 * on numbers, numbered series and values worked out from several keys. A test writes keys into a
 * configuration held in memory, registers it under the member's name, then asks a
 * FamilyMemberConfig made by Of. Both sides meet only through that name, so the configuration has
 * to be registered before Of is called for it. The registered configurations outlive a single
 * lookup and are dropped after each test.
 */
#include <gtest/gtest.h>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyMemberConfig.h"

using treetest::MemoryCfg;

namespace {

class MemberTest : public ::testing::Test {
protected:
    // Several tests use the same names, such as Ada and Kim, so keys left behind would show up in
    // the next test's answers.
    void TearDown() override { Resources::DestroyCfgs(); }
    // Goes through ConfigName so that the configuration is registered under the very name Of looks
    // up. Don't use the returned pointer after DestroyCfgs.
    ConfigFile* Member(const wstring16& name) { return MemoryCfg(FamilyMemberConfig::ConfigName(name)); }

    // Must stay above home, which is built from its path: members are constructed in the order
    // they are declared and destroyed in reverse.
    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path()};
};

}  // namespace

TEST_F(MemberTest, TheConfigurationIsNamedAfterTheMemberInUpperCase)
{
    EXPECT_EQ(FamilyMemberConfig::ConfigName(u"EmperorIxtovalII"), u"CFG_EMPERORIXTOVALII");
    // Only a to z change.
    EXPECT_EQ(FamilyMemberConfig::ConfigName(u"Zoë_9"), u"CFG_ZOë_9");
    ConfigFile* cfg = Member(u"SorelleVerrow");
    EXPECT_EQ(FamilyMemberConfig::Of(u"SorelleVerrow").GetConfig(), cfg);
    // Another spelling reaches the same object, since both names become CFG_SORELLEVERROW.
    EXPECT_EQ(FamilyMemberConfig::Of(u"sorelleverrow").GetConfig(), cfg);
    // Looking up an unknown name gives no configuration; it doesn't create one.
    EXPECT_EQ(FamilyMemberConfig::Of(u"Nobody").GetConfig(), nullptr);
}

TEST_F(MemberTest, AMemberWithoutConfigurationAnswersItsOwnDefaults)
{
    const FamilyMemberConfig m = FamilyMemberConfig::Of(u"Nobody");
    EXPECT_FALSE(m.HasConfig());
    EXPECT_EQ(m.GetGeneration(), -1);
    EXPECT_EQ(m.GetBoardCount(), 0);
    // Differs from a member with a configuration, where the empty name is found at the list's end,
    // as with Ada below, who gets 1.
    EXPECT_EQ(m.FindBoardIndex(u""), 0);
    EXPECT_EQ(m.CountRelations(FamilyMemberConfig::kSon), 0);
    EXPECT_FALSE(m.HasFather());
    EXPECT_EQ(m.GetRootOffset(), Pt(-9999, -9999));
    EXPECT_EQ(m.GetPuzzleBackImage(), u"");
    EXPECT_EQ(m.GetGenerationButtonImg(), u"");
    EXPECT_EQ(m.GetGenerationButtonOffset(), Pt(0, 0));
    EXPECT_EQ(m.GetFullName(), u"");

    // With a configuration the button has its defaults.
    Member(u"Somebody");
    // No key has been written, so the button's defaults depend on the configuration being there,
    // not on its contents. The generation stays -1 either way.
    const FamilyMemberConfig s = FamilyMemberConfig::Of(u"Somebody");
    EXPECT_EQ(s.GetGenerationButtonImg(), u"img_btn_show_scene");
    EXPECT_EQ(s.GetGenerationButtonOffset(), Pt(610, 75));
    EXPECT_EQ(s.GetGeneration(), -1);
}

// A member's numbers far off are held where they are read: the generation
// to none or the oldest (the preview art is worked out from it), the root
// offset to a few screens, any other number and point to a million. Each
// is told on standard error with the member's file.
TEST_F(MemberTest, AbsurdNumbersAreHeldWhereTheyAreRead)
{
    ConfigFile* cfg = Member(u"Absurd");
    // Made once, before any row is written. The reads in the loop still see each new value, so the
    // numbers must not be cached when the object is made.
    const FamilyMemberConfig m = FamilyMemberConfig::Of(u"Absurd");
    // Each row reads a single int, so a point is checked one coordinate at a time: "5,-2147483648"
    // is read for its y and gives -kLargestRootOffset.
    const struct {
        const char16* key;
        const char16* value;
        int (*read)(const FamilyMemberConfig&);
        int expected;
    } rows[] = {
        {u"generation", u"-2147483648", [](const FamilyMemberConfig& c) { return c.GetGeneration(); }, -1},
        {u"generation", u"2147483647", [](const FamilyMemberConfig& c) { return c.GetGeneration(); }, 12},
        {u"rootOffset", u"2147483647,-2147483648", [](const FamilyMemberConfig& c) { return c.GetRootOffset().x; },
         FamilyMemberConfig::kLargestRootOffset},
        {u"rootOffset", u"5,-2147483648", [](const FamilyMemberConfig& c) { return c.GetRootOffset().y; },
         -FamilyMemberConfig::kLargestRootOffset},
        {u"generationButtonOffset", u"-2147483648,5",
         [](const FamilyMemberConfig& c) { return c.GetGenerationButtonOffset().x; }, -FamilyMemberConfig::kLargestNumber},
        {u"imgIsNodeBack", u"2147483647",
         [](const FamilyMemberConfig& c) { return c.Number(u"personal", u"imgIsNodeBack", 0); },
         FamilyMemberConfig::kLargestNumber},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Debug::WS2S(row.key) + "=" + Debug::WS2S(row.value));
        cfg->Write(u"personal", row.key, row.value);
        // Capturing starts after the write, so the message must come from the read.
        testing::internal::CaptureStderr();
        EXPECT_EQ(row.read(m), row.expected);
        // This also ends the capture, which has to happen before the next row starts another.
        const std::string err = testing::internal::GetCapturedStderr();
        // The message must quote the value as written in the file, not the number it was held to.
        EXPECT_NE(err.find("[personal] " + Debug::WS2S(row.key) + "=" + Debug::WS2S(row.value)), std::string::npos)
            << err;
        // Puts back a plain value, so the file holds one absurd value at a time.
        cfg->Write(u"personal", row.key, u"1");
    }
}

TEST_F(MemberTest, SeriesFollowTheListCountAndScanRules)
{
    // The series are written with gaps on purpose, because counting, listing and scanning differ
    // only when an entry is missing.
    ConfigFile* cfg = Member(u"Ada");
    cfg->Write(u"orbelboards", u"boardName2", u"second");
    cfg->Write(u"orbelboards", u"boardName10", u"tenth");
    cfg->Write(u"children", u"daughter1", u"Bea");
    cfg->Write(u"children", u"daughter3", u"Cleo");
    cfg->Write(u"children", u"son2", u"Dov");
    cfg->Write(u"spouses", u"wife1", u"Eda");
    cfg->Write(u"spouses", u"wife2", u"Fay");
    cfg->Write(u"siblings", u"sister4", u"Gil");
    const FamilyMemberConfig m = FamilyMemberConfig::Of(u"Ada");
    // The count counts every non-empty entry of the ten.
    EXPECT_EQ(m.GetBoardCount(), 2);
    // Daughters 1 and 3 both count; the gap at 2 doesn't end the count.
    EXPECT_EQ(m.CountRelations(FamilyMemberConfig::kDaughter), 2);
    // The list stops at the first empty entry, comparing first: an empty
    // name is found where the list ends.
    EXPECT_EQ(m.FindBoardIndex(u"second"), 0);
    // boardName1 is empty, so the list ends at 1. That entry is compared before the list stops, so
    // the empty name gives 1 while "second", at 2, is never reached.
    EXPECT_EQ(m.FindBoardIndex(u""), 1);
    EXPECT_EQ(m.FindDaughterIndex(u"Bea"), 1);
    // Cleo is daughter 3, behind the gap at 2, so the list gives 0 although the scan below finds
    // her.
    EXPECT_EQ(m.FindDaughterIndex(u"Cleo"), 0);
    EXPECT_EQ(m.FindDaughterIndex(u""), 2);
    EXPECT_EQ(m.FindWifeIndex(u"Fay"), 2);
    // The scan looks through all ten, of both series.
    EXPECT_TRUE(m.HasChild(u"Cleo"));
    EXPECT_TRUE(m.HasChild(u"Dov"));
    // Empty entries don't match an empty name here, unlike in the list.
    EXPECT_FALSE(m.HasChild(u""));
    EXPECT_TRUE(m.HasSibling(u"Gil"));
    // The Has queries look at entry 1 only.
    EXPECT_TRUE(m.HasWife());
    // sister4 is set but sister1 is not.
    EXPECT_FALSE(m.HasSister());
    // Kinds outside 1 to 8 and numbers outside 1 to 10 name nothing.
    EXPECT_EQ(m.ReadRelations(0, 1), u"");
    EXPECT_EQ(m.ReadRelations(9, 1), u"");
    EXPECT_EQ(m.GetBoardName(11), u"");
    EXPECT_EQ(m.GetBoardName(10), u"tenth");
}

TEST_F(MemberTest, GenderIsComparedExactly)
{
    // Case and trailing spaces count: "Female" and "female " are neither female nor male.
    struct Row {
        const char16* gender;
        bool female, male;
    } rows[] = {
        {u"female", true, false}, {u"male", false, true},   {u"Female", false, false},
        {u"MALE", false, false},  {u"female ", false, false}, {u"", false, false},
    };
    for (const Row& r : rows) {
        ConfigFile* cfg = Member(u"Kim");
        cfg->Write(u"personal", u"gender", r.gender);
        // Every row gets a husband, a wife, a son and a brother, so the gender alone decides the
        // answers below.
        cfg->Write(u"spouses", u"husband1", u"Lee");
        cfg->Write(u"spouses", u"wife1", u"Mo");
        cfg->Write(u"children", u"son1", u"Ned");
        cfg->Write(u"siblings", u"brother1", u"Oz");
        const FamilyMemberConfig m = FamilyMemberConfig::Of(u"Kim");
        const std::string g = Debug::WS2S(r.gender);
        EXPECT_EQ(m.IsFemale(), r.female) << g;
        EXPECT_EQ(m.IsMale(), r.male) << g;
        EXPECT_EQ(m.IsMarriedWoman(), r.female) << g;
        EXPECT_EQ(m.IsMarriedMan(), r.male) << g;
        EXPECT_EQ(m.IsFatherOf(u"Ned"), r.male) << g;
        EXPECT_EQ(m.IsSisterOf(u"Oz"), r.female) << g;
        // Drops this row's configuration, so the object made from it must not be used beyond this
        // point.
        Resources::DestroyCfgs();
    }
}

TEST_F(MemberTest, TheFullNamePutsTheMaidenNameInTheLastNamesPlace)
{
    ConfigFile* strings = MemoryCfg(u"CFG_STRINGS", true, u"strings.cfg");
    // A visible separator shows that empty parts add none: an empty first name gives May_Lee, not
    // _May_Lee.
    strings->Write(u"text", u"betweenNameSpace", u"_");
    struct Row {
        // The maiden name replaces the last name only when both are set: Idra, Verrow, Fenwold
        // gives Idra_Fenwold.
        const char16 *first, *middle, *last, *maiden, *full;
    } rows[] = {
        {u"Idra", u"", u"Verrow", u"Fenwold", u"Idra_Fenwold"},
        {u"Tobren", u"", u"Verrow", u"", u"Tobren_Verrow"},
        {u"Ann", u"May", u"Lee", u"", u"Ann_May_Lee"},
        {u"", u"May", u"Lee", u"", u"May_Lee"},
        {u"", u"", u"Lee", u"Roe", u"Roe"},
        // Without a last name neither the last nor the maiden name is added.
        {u"Ann", u"", u"", u"Roe", u"Ann"},
    };
    for (const Row& r : rows) {
        ConfigFile* cfg = Member(u"Kim");
        // All four keys are written for each row, empty ones too, so no name is left over from the
        // row before.
        cfg->Write(u"personal", u"firstName", r.first);
        cfg->Write(u"personal", u"middleName", r.middle);
        cfg->Write(u"personal", u"lastName", r.last);
        cfg->Write(u"personal", u"maidenName", r.maiden);
        EXPECT_EQ(FamilyMemberConfig::Of(u"Kim").GetFullName(), r.full) << Debug::WS2S(r.full);
    }
}

TEST_F(MemberTest, TheAwardOfABoardIsFoundInThreeSteps)
{
    ConfigFile* giver = Member(u"Giver");
    ConfigFile* other = Member(u"Other");
    // The texts name the member, the side and the number, so a wrong choice in any of the three
    // steps shows in the image. Giver gets no back pieces.
    for (int n = 1; n <= 5; ++n) {
        giver->Write(u"puzzle", AsciiTo16("img" + std::to_string(n)), AsciiTo16("own_front_" + std::to_string(n)));
        other->Write(u"puzzle", AsciiTo16("img" + std::to_string(n)), AsciiTo16("other_front_" + std::to_string(n)));
        other->Write(u"backpuzzle", AsciiTo16("img" + std::to_string(n)), AsciiTo16("other_back_" + std::to_string(n)));
    }
    // The member is puzzle1, or backPuzzle1 when that is empty. The number is puzzlePiece1, or
    // backPuzzlePiece1 when that is 0. The image is then looked up with that member, number and
    // side: an empty puzzle1, backPuzzle1 Other and pieces 0 and 2 give other_back_2. A member
    // without configuration still gives its name and number, but no image.
    struct Row {
        const char16 *puzzle, *backPuzzle;
        int piece, backPiece;
        const char16* member;
        int award;
        bool back;
        const char16* image;
    } rows[] = {
        {u"Other", u"", 3, 0, u"Other", 3, false, u"other_front_3"},
        // The front index with a back member: a front piece of that member.
        {u"", u"Other", 3, 0, u"Other", 3, false, u"other_front_3"},
        {u"", u"Other", 0, 2, u"Other", 2, true, u"other_back_2"},
        // The back index is read only when the front one is 0.
        {u"Other", u"", 4, 1, u"Other", 4, false, u"other_front_4"},
        {u"Other", u"Giver", 0, 0, u"Other", 0, false, u""},
        {u"Giver", u"", 1, 0, u"Giver", 1, false, u"own_front_1"},
        {u"Nobody", u"", 1, 0, u"Nobody", 1, false, u""},
    };
    for (const Row& r : rows) {
        giver->Write(u"orbelboards", u"puzzle1", r.puzzle);
        giver->Write(u"orbelboards", u"backPuzzle1", r.backPuzzle);
        giver->Write(u"orbelboards", u"puzzlePiece1", r.piece);
        giver->Write(u"orbelboards", u"backPuzzlePiece1", r.backPiece);
        const FamilyMemberConfig m = FamilyMemberConfig::Of(u"Giver");
        const std::string what = Debug::WS2S(r.image);
        EXPECT_EQ(m.GetPuzzleMember(1), r.member) << what;
        EXPECT_EQ(m.GetPuzzlePieceAward(1), r.award) << what;
        // Takes no board number, so it is asked after the award of board 1 has been read; keep
        // this order.
        EXPECT_EQ(m.IsLastAwardBack(), r.back) << what;
        EXPECT_EQ(m.GetBoardAwardImage(1), r.image) << what;
    }
}

TEST_F(MemberTest, APuzzleEndsAtItsFirstEmptyPiece)
{
    ConfigFile* cfg = Member(u"Ada");
    cfg->Write(u"puzzle", u"img1", u"piece_a");
    cfg->Write(u"puzzle", u"img3", u"piece_c");
    const FamilyMemberConfig m = FamilyMemberConfig::Of(u"Ada");
    EXPECT_EQ(m.GetPuzzlePieceImage(1, false), u"piece_a");
    EXPECT_EQ(m.GetPuzzlePieceImage(2, false), u"");
    // Asking by number doesn't stop at the gap: piece 3 is still answered. The empty answer for
    // piece 2 is what ends a walk that counts up from 1.
    EXPECT_EQ(FamilyMemberConfig::GetMemberPuzzlePieceImage(u"Ada", 3, false), u"piece_c");
    // The back series is empty, and the front image is not used in its place.
    EXPECT_EQ(FamilyMemberConfig::GetMemberPuzzlePieceImage(u"Ada", 1, true), u"");
}

TEST_F(MemberTest, ABoardOfATypeIsFoundAmongTheListedBoards)
{
    ConfigFile* boards = MemoryCfg(u"CFG_BOARDS");
    // A board's type is kept in the shared boards configuration, in a section named after the
    // board; the member's file only lists the names.
    boards->Write(u"b2", u"boardType", u"boardtype_swaps");
    boards->Write(u"b4", u"boardType", u"boardtype_swaps");
    ConfigFile* cfg = Member(u"Ada");
    cfg->Write(u"orbelboards", u"boardName1", u"b1");
    cfg->Write(u"orbelboards", u"boardName2", u"b2");
    cfg->Write(u"orbelboards", u"boardName4", u"b4");
    const FamilyMemberConfig m = FamilyMemberConfig::Of(u"Ada");
    // b4 has this type too, but the lower number wins.
    EXPECT_EQ(m.FindBoardOfType(u"boardtype_swaps"), u"b2");
    // A board without a type is a standard board.
    EXPECT_EQ(m.FindBoardOfType(u"boardtype_standard"), u"b1");
    EXPECT_EQ(m.FindBoardOfType(u"boardtype_limitedorbels"), u"");
    // An empty type matches nothing, not even b1, which has no type written.
    EXPECT_EQ(m.FindBoardOfType(u""), u"");
}

TEST_F(MemberTest, NumbersAreTruncatedAndHeldWithinInt)
{
    EXPECT_EQ(FamilyMemberConfig::NumberToInt(7.9), 7);
    // Truncation goes toward zero, so -7.9 gives -7 and not -8.
    EXPECT_EQ(FamilyMemberConfig::NumberToInt(-7.9), -7);
    // Converting a double outside the range of int is undefined in C++, so the value has to be
    // limited before the cast.
    EXPECT_EQ(FamilyMemberConfig::NumberToInt(1e30), 2147483647);
    // Written as a subtraction because 2147483648 doesn't fit an int before the minus is applied.
    EXPECT_EQ(FamilyMemberConfig::NumberToInt(-1e30), -2147483647 - 1);
    ConfigFile* cfg = Member(u"Ada");
    cfg->Write(u"personal", u"generation", u"11.8");
    cfg->Write(u"orbelboards", u"boardHints2", u"1e40");
    EXPECT_EQ(FamilyMemberConfig::Of(u"Ada").GetGeneration(), 11);
    // A number of the file is held further, to a million.
    EXPECT_EQ(FamilyMemberConfig::Of(u"Ada").GetBoardHints(2), FamilyMemberConfig::kLargestNumber);
}

/*
 * Checks how ConfigFile finds a value and rewrites it before handing it over. The fixture writes
 * small files into a test install folder, builds a child configuration on a parent and registers a
 * globals and a strings file, so a lookup can pass from child to parent to globals. The tests then
 * read through the child, or through configurations of their own, as text, numbers, points,
 * colours and booleans. Reports are checked by capturing standard error or by reading the debug
 * log back, which has to be flushed first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "InstallFolderFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "stage/Resources.h"
#include "core/Debug.h"
#include "app/Framework.h"
#include "core/LogFile.h"

namespace {

// A globals file, a strings file, a parent and a child with every kind of
// value the lookups rewrite.
class LookupFixture : public InstallFolderFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, and the files are written before the configurations below
        // are built from them. The folder cfg/text is made before the strings file is put in it.
        InstallFolderFixture::SetUp();
        Install("cfg/globals.cfg", "[globals]\ngk=global\nG_DEF=7\n");
        PlatformFiles::MakeDirectories("cfg/text");
        Install("cfg/text/strings.cfg", "[text]\nhello=Hello # there\nraw==(hello)\n");
        Install("parent.cfg", "[globals]\npg=parentglobal\n[s]\npk=parent\n");
        // The section [Defines] holds names used as <NAME>: D is plain, SELF contains itself, and
        // A and B lead to each other. The keys in [s] each exercise one form of value; range has
        // its bounds reversed, and unclosed and open lack their closing bracket.
        Install("child.cfg",
                "[globals]\ncg=childglobal\n"
                "[Defines]\nD=5\nSELF=x<SELF>\nA=<B>\nB=<A>\n"
                "[s]\nk=v\ntext==(hello)\nbare=(hello)\naround=x=(hello)y\nunclosed==(hello\n"
                "def=<D>+<D>\nundef=<NOPE>\nglobdef=<G_DEF>\nopen=a<b\n"
                "range=[3,1]\nreal=[0.5,1]\nrealafter=[1,3] 0.\nself=<SELF>\ncycle=<A>\n"
                "pt=1, 2\npt1=5\npt3=1,2,3\ncol=255,0,0\ncolbig=300,0,0\ncolfour=1,2,3,4\n"
                "t=true\nz=0.000\ntwo=2\n");
        globals = std::make_unique<ConfigFile>(u"cfg/globals.cfg");
        strings = std::make_unique<ConfigFile>(u"cfg/text/strings.cfg");
        parent = std::make_unique<ConfigFile>(u"parent.cfg");
        // The child is given a plain pointer to the parent, which the fixture owns, so the parent
        // is built first and outlives it.
        child = std::make_unique<ConfigFile>(u"child.cfg", parent.get());
        Resources::RegisterCfg(globals.get(), u"CFG_GLOBALS");
        Resources::RegisterCfg(strings.get(), u"CFG_STRINGS");
    }
    void TearDown() override
    {
        // Released in the reverse of the order they were built, so the child goes before the
        // parent it points to.
        child.reset();
        parent.reset();
        strings.reset();
        globals.reset();
        InstallFolderFixture::TearDown();
    }
    // Looks a key up in [s] of the child and returns the rewritten text. With no default given, a
    // key found nowhere comes back as "d", a text that none of the files holds as a value.
    wstring16 V(const wstring16& key, const wstring16& def = u"d") { return child->Value(u"s", key, def).Text(); }

    std::unique_ptr<ConfigFile> globals;
    std::unique_ptr<ConfigFile> strings;
    std::unique_ptr<ConfigFile> parent;
    std::unique_ptr<ConfigFile> child;
};

}  // namespace

TEST_F(LookupFixture, SearchOrderAndRewriting)
{
    // The first six rows follow the search: child [s], child [globals], parent [s], parent
    // [globals], the registered globals file, then the default. A display text replaces the whole
    // value, so x=(hello)y loses its x and y, and a missing closing bracket does not matter.
    // Defines are replaced in place, so <D>+<D> becomes 5+5 with no sum worked out; a lone < stays
    // as it is.
    struct Case {
        const char16* key;
        const char16* value;
    } cases[] = {
        {u"k", u"v"},
        {u"cg", u"childglobal"},
        {u"pk", u"parent"},
        {u"pg", u"parentglobal"},
        {u"gk", u"global"},
        {u"missing", u"d"},
        {u"text", u"Hello # there"},
        {u"bare", u"Hello # there"},
        {u"around", u"Hello # there"},
        {u"unclosed", u"Hello # there"},
        {u"def", u"5+5"},
        {u"undef", u"-92573.000000"},
        {u"globdef", u"7"},
        {u"open", u"a<b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(V(c.key), c.value) << Debug::WS2S(c.key);
    }
    // The default text NoDefault is special: the caller gets "0" rather than the word itself.
    EXPECT_EQ(V(u"missing", u"NoDefault"), u"0");
    // The globals file never looks itself up again; the strings file keeps
    // its values as written.
    EXPECT_EQ(globals->Find(u"globals", u"nothing").Text(), u"DoesNotExist");
    // A line is split at its first equals sign, so raw==(hello) has the value =(hello). The same
    // form in the child is rewritten to the display text.
    EXPECT_EQ(strings->Find(u"text", u"raw").Text(), u"=(hello)");
    EXPECT_EQ(strings->Find(u"text", u"nothing").Text(), u"DoesNotExist");
}

TEST_F(LookupFixture, RandomRangesGiveANewNumberAtEveryLookup)
{
    // A fixed seed makes the draws the same in every run, so the check that 1, 2 and 3 all turn up
    // cannot fail by chance now and then.
    Framework::SetSeed(3);
    std::set<wstring16> ints;
    bool sawFraction = false;
    for (int i = 0; i < 300; ++i) {
        // The bounds are written as [3,1], yet both ends can be drawn and nothing outside 1 to 3
        // may appear.
        ints.insert(V(u"range"));
        double real = child->Value(u"s", u"real", 0);
        EXPECT_GE(real, 0.5);
        EXPECT_LE(real, 1.000001);
        // An integer range followed later by any "." is drawn as a real.
        double after = child->Value(u"s", u"realafter", 0);
        EXPECT_GE(after, 1.0);
        EXPECT_LE(after, 3.000001);
        // One draw that differs from its truncated value is enough to show that the range is not
        // drawn as whole numbers.
        sawFraction = sawFraction || after != static_cast<int>(after);
    }
    EXPECT_EQ(ints, (std::set<wstring16>{u"1", u"2", u"3"}));
    EXPECT_TRUE(sawFraction);
}

TEST_F(LookupFixture, ValuesThatReferToThemselvesStop)
{
    Debug::AllowDebugDotText(true);
    std::string logPath;
    {
        Debug opener(u"Opener");
        logPath = Debug::GetLog()->GetOpenedPath();
        // Every replacement turns <SELF> into x<SELF>, so the text grows by one x a time: x<SELF>,
        // xx<SELF>, xxx<SELF>. The lookup has to give up at some point and return what it has,
        // with the name still in it.
        wstring16 self = V(u"self");
        EXPECT_EQ(self.substr(0, 3), u"xxx");
        EXPECT_NE(self.find(u"<SELF>"), wstring16::npos);
        EXPECT_NE(V(u"cycle").find(u'<'), wstring16::npos);
        V(u"self");
        // Display texts that lead back to themselves stop too.
        Install("loop.cfg", "[text]\nhello=(hello)\n");
        ConfigFile loop(u"loop.cfg");
        // Registering under the same name puts this file in the place of the fixture's strings
        // file, so bare now finds a display text that is only a reference to itself.
        Resources::RegisterCfg(&loop, u"CFG_STRINGS");
        EXPECT_EQ(V(u"bare"), u"(hello)");
        Debug::DebugFlush();
    }
    std::string log = testsupport::ReadFile(logPath);
    size_t first = log.find("Values in child.cfg refer to themselves");
    ASSERT_NE(first, std::string::npos);
    // Two lookups of self and one of cycle ran into the limit, but the file is named in the log a
    // single time.
    EXPECT_EQ(log.find("Values in child.cfg refer to themselves", first + 1), std::string::npos);
    // The log and its switch are shared by the whole program, so they are put back for the tests
    // that follow.
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);
}

TEST_F(LookupFixture, TypedLookups)
{
    const Pt def(-1, -1);
    EXPECT_EQ(child->ValueAsPoint(u"s", u"pt", def), Pt(1, 2));
    EXPECT_EQ(child->ValueAsPoint(u"s", u"pt1", def), def);
    EXPECT_EQ(child->ValueAsPoint(u"s", u"pt3", def), def);
    EXPECT_EQ(child->ValueAsPoint(u"s", u"missing", def), def);
    EXPECT_EQ(child->ValueAsDimension(u"s", u"pt", Dimension(9, 9)), Dimension(1, 2));
    EXPECT_EQ(child->ValueAsDimension(u"s", u"pt1", Dimension(9, 9)), Dimension(9, 9));
    // The three errors are pt1 and pt3 read as points and pt1 read as a dimension, each with the
    // wrong count of parts. The missing key gave its default without counting as an error.
    EXPECT_EQ(child->NumErrors(), 3);
    EXPECT_EQ(child->ValueAsColor(u"s", u"col", Color()), Color(255, 0, 0, 255));
    // 300 is 256 + 44, so red comes out as 44, and alpha is 0 instead of the 255 that the valid
    // colour above gets.
    EXPECT_EQ(child->ValueAsColor(u"s", u"colbig", Color()), Color(44, 0, 0, 0));
    // A fourth part is ignored: alpha stays 255, not 4, and no error is counted. Two parts are too
    // few, so the next lookup gives the default and raises the count from 3 to 4.
    EXPECT_EQ(child->ValueAsColor(u"s", u"colfour", Color()), Color(1, 2, 3, 255));
    EXPECT_EQ(child->ValueAsColor(u"s", u"pt", Color(7, 7, 7)), Color(7, 7, 7));
    EXPECT_EQ(child->NumErrors(), 4);
    // Booleans are read as numbers: the word true is not one and gives false even against a
    // default of true, 0.000 is false and 2 is true.
    EXPECT_FALSE(child->ValueAsBool(u"s", u"t", true));
    EXPECT_FALSE(child->ValueAsBool(u"s", u"z", true));
    EXPECT_TRUE(child->ValueAsBool(u"s", u"two", false));
    EXPECT_TRUE(child->ValueAsBool(u"s", u"missing", true));
    // A real default is turned into text with six decimals, so 2.5 reads back as 2.500000.
    EXPECT_EQ(child->Value(u"s", u"missing", 2.5).Text(), u"2.500000");
}

// A count read with its range: absurd or unreadable values are held to the
// nearer bound, the others pass as they are.
TEST_F(LookupFixture, NumbersReadInARangeAreHeldToIt)
{
    Install("range.cfg", "[r]\nok=12\nhuge=2147483647\nlow=-2147483648\nword=many\nreal=3.7\n");
    ConfigFile cfg(u"range.cfg");
    const struct {
        const char16* key;
        int expected;
    } rows[] = {{u"ok", 12}, {u"huge", 64}, {u"low", 0}, {u"word", 0}, {u"real", 3}, {u"missing", 4}};
    for (const auto& row : rows) {
        // The arguments after the key are the default 4, then the bounds 0 and 64. The word many
        // reads as 0, not as the default, and 3.7 loses its fraction; only the missing key gives
        // 4.
        EXPECT_EQ(cfg.ValueInRange(u"r", row.key, 4, 0, 64), row.expected) << Debug::WS2S(row.key);
    }
}

// A number that picks a way (a choice) and lies outside its range gives the
// default, told, not the choice at the nearer end.
TEST_F(LookupFixture, AChoiceOutsideItsRangeGivesTheDefaultNotTheNearerEnd)
{
    Install("choice.cfg", "[c]\nok=2\nhuge=2147483647\nlow=-2147483648\n");
    ConfigFile cfg(u"choice.cfg");
    const struct {
        const char16* key;
        int expected;
    } rows[] = {{u"ok", 2}, {u"huge", 1}, {u"low", 1}, {u"missing", 1}};
    testing::internal::CaptureStderr();
    for (const auto& row : rows) {
        // The default 1 lies between the bounds 0 and 2, so a value held to the nearer end would
        // show up as 2 for huge or 0 for low.
        EXPECT_EQ(cfg.ChoiceInRange(u"c", row.key, 1, 0, 2), row.expected) << Debug::WS2S(row.key);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("choice.cfg [c] huge=2147483647 is outside 0 to 2; 1 is used.\n"), std::string::npos) << err;
    EXPECT_NE(err.find("choice.cfg [c] low=-2147483648 is outside 0 to 2; 1 is used.\n"), std::string::npos) << err;
}

// Numbers, reals and points held to their range are told on standard error
// whatever the log says, naming the file, section and key, once each; a
// default the caller gives passes as it is, even outside the range.
TEST_F(LookupFixture, AHeldNumberIsToldOnStandardErrorOnce)
{
    Install("absurd.cfg", "[a]\nn=-2147483648\nr=2147483647\nnan=nan\np=2147483647,-2147483648\nok=3\nq=1,2\n");
    ConfigFile cfg(u"absurd.cfg");
    testing::internal::CaptureStderr();
    // The second pass repeats every lookup, so a message that is not held back after its first
    // telling would appear twice below.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(cfg.ValueInRange(u"a", u"n", 1, -100, 100), -100);
        EXPECT_EQ(cfg.ValueInRange(u"a", u"ok", 1, -100, 100), 3);
        EXPECT_EQ(cfg.ValueInRange(u"a", u"missing", -999, -100, 100), -999);
        EXPECT_DOUBLE_EQ(cfg.RealInRange(u"a", u"r", 1.0, -16, 16), 16);
        // Not-a-number has no nearer bound, so the default 1.5 is used and the message names that.
        EXPECT_DOUBLE_EQ(cfg.RealInRange(u"a", u"nan", 1.5, -16, 16), 1.5);
        // Each coordinate is held on its own: 2147483647 drops to 256 and -2147483648 rises to 0,
        // with one message for the pair.
        EXPECT_EQ(cfg.PointInRange(u"a", u"p", Pt(0, 0), 0, 256), Pt(256, 0));
        EXPECT_EQ(cfg.PointInRange(u"a", u"q", Pt(0, 0), 0, 256), Pt(1, 2));
        EXPECT_EQ(cfg.PointInRange(u"a", u"none", Pt(-999, -999), 0, 256), Pt(-999, -999));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const struct {
        const char* line;
    } rows[] = {{"absurd.cfg [a] n=-2147483648 is outside -100 to 100; -100 is used.\n"},
                {"absurd.cfg [a] r=2147483647 is outside -16 to 16; 16 is used.\n"},
                {"absurd.cfg [a] nan=nan is outside -16 to 16; 1.5 is used.\n"},
                {"absurd.cfg [a] p=2147483647,-2147483648 is outside 0 to 256; 256,0 is used.\n"}};
    for (const auto& row : rows) {
        const size_t at = err.find(row.line);
        EXPECT_NE(at, std::string::npos) << row.line << err;
        EXPECT_EQ(err.find(row.line, at + 1), std::string::npos) << "told twice: " << row.line;
    }
    EXPECT_EQ(err.find("[a] ok"), std::string::npos) << err;
    EXPECT_EQ(err.find("missing"), std::string::npos) << err;
    EXPECT_EQ(err.find("none"), std::string::npos) << err;
}

// A shipped file cut in half still reads cleanly up to the cut; its last
// line without a line end says it was cut, on standard error, once. A whole
// file, and a player's own file in the per-user folder, are not told of.
TEST_F(LookupFixture, AFileThatEndsInTheMiddleOfALineIsToldOfAsCutShort)
{
    Install("cut.cfg", "[s]\nk=1\nhalf=ab");
    Install("whole.cfg", "[s]\nk=1\n");
    PlatformFiles::MakeDirectories(File::GetAppDataFolderAsString());
    // This file lacks its last line end just like cut.cfg, so its place in the per-user folder is
    // what keeps it from being told of.
    testsupport::WriteFile(File::GetAppDataFolderAsString() + "own.cfg", "[s]\nk=1");
    testing::internal::CaptureStderr();
    { ConfigFile cut(u"cut.cfg"); EXPECT_EQ(cut.Value(u"s", u"k", u"").Text(), u"1"); }
    { ConfigFile again(u"cut.cfg"); }
    { ConfigFile whole(u"whole.cfg"); }
    { ConfigFile own(File::GetAppDataFolder() + u"own.cfg"); }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string told = "cut.cfg ends in the middle of a line: it was cut short, and what it lost is left out.\n";
    const size_t at = err.find(told);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(told, at + 1), std::string::npos) << err;
    EXPECT_EQ(err.find("whole.cfg"), std::string::npos) << err;
    EXPECT_EQ(err.find("own.cfg"), std::string::npos) << err;
}

TEST_F(LookupFixture, NoDefaultIsReportedOnceGlobalsAreLoaded)
{
    // Has to be in place before LoadGlobals reads it. It covers counting on from a given value,
    // spaces around names, an entry outside any enum and a count that would pass the largest int.
    Install("cfg/Enums.cfg", "// kinds\nenum Kinds {\nA,\nB=5,\nC\n};\nenum More {\nX ,\nY = 3\n};\nZ=9,\nenum Big {\nTOP=2147483647,\nPAST\n};\n");
    Debug::AllowDebugDotText(true);
    std::string logPath;
    {
        Debug opener(u"Opener");
        logPath = Debug::GetLog()->GetOpenedPath();
        child->Value(u"s", u"early", u"NoDefault");
        ConfigFile::LoadGlobals();
        // Configurations made before LoadGlobals never report.
        child->Value(u"s", u"early", u"NoDefault");
        ConfigFile late(u"child.cfg");
        EXPECT_EQ(late.Value(u"s", u"needed", u"NoDefault").Text(), u"0");
        late.Value(u"s", u"needed", u"NoDefault");
        Debug::DebugFlush();
    }
    std::string log = testsupport::ReadFile(logPath);
    EXPECT_EQ(log.find("early"), std::string::npos);
    std::string line = "Missing Value for child.cfg::[s]needed - Default Used - NoDefault";
    size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    // Unlike the notices told once, this one is written at every lookup, so the second lookup of
    // needed must leave a second line.
    EXPECT_NE(log.find(line, first + 1), std::string::npos);
    EXPECT_NE(log.find("File: .\\src\\ConfigFile   Line: 370"), std::string::npos);
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);

    // A starts at 0, and C follows B=5 as 6. A space before the comma or equals sign stays in the
    // name, hence "X " and "Y ". PAST would be 2147483648, so it stays at the largest int.
    struct Case {
        const char16* name;
        const char16* value;
    } cases[] = {{u"A", u"0"}, {u"B", u"5"}, {u"C", u"6"}, {u"X ", u"0"}, {u"Y ", u"3"},
                 {u"TOP", u"2147483647"}, {u"PAST", u"2147483647"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(globals->ValueExists(u"globals", c.name)) << Debug::WS2S(c.name);
        EXPECT_EQ(globals->Find(u"globals", c.name).Text(), c.value);
    }
    // Z=9 stands between two enums, not inside one, so it is not taken in.
    EXPECT_FALSE(globals->ValueExists(u"globals", u"Z"));
    // The enumerations reach every configuration through CFG_GLOBALS.
    EXPECT_EQ(V(u"C"), u"6");
}

/*
 * Checks the text that Debug objects write to the shared log, along with object ids, names and
 * string conversions. The LogFixture tests write through Debug and read the text back with Log().
 * The leak report tests open and close the log themselves, because the report is written when the
 * file is closed. Several switches are static and the id counter runs on from test to test, so the
 * order in which objects are made and switches set decides what appears.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include "LogFixture.h"
#include "TestSupport.h"
#include "core/Debug.h"
#include "core/LogFile.h"
#include "core/Rectangle.h"

using testsupport::ReadFile;

using LogFixture = logtest::LogFixture;

TEST_F(LogFixture, LogLivesInTheDistributorFolderOfTheDataHome)
{
    EXPECT_EQ(path, dir.Path() + "/Tolv/test_core/debug.txt");
}

// A positive code is written only if it is below the log level: at level 3 codes 1 and 2 pass and
// 3 does not. Code 0 is not held back by the level.
TEST_F(LogFixture, PositiveCodesAreGatedByTheLogLevel)
{
    Debug d(u"Gate");
    d.DebugVar2(1, u"level one at zero");
    d.SetLogLevel(3);
    d.DebugVar2(1, u"one below three");
    d.DebugVar2(2, u"two below three");
    d.DebugVar2(3, u"three not below three");
    d.DebugVar2(0, u"plain");
    std::string log = Log();
    EXPECT_EQ(log.find("level one at zero"), std::string::npos);
    EXPECT_NE(log.find("one below three"), std::string::npos);
    EXPECT_NE(log.find("two below three"), std::string::npos);
    EXPECT_EQ(log.find("three not below three"), std::string::npos);
    EXPECT_NE(log.find("plain"), std::string::npos);
}

TEST_F(LogFixture, PlainLineHasStampFullNameAndCrLf)
{
    Debug d(u"Stamp");
    d.DebugVar2(0, u"value %d and %ls", 42, u"text");
    std::string log = Log();
    // The full name joins name and object id with three colons. The id is asked from the object,
    // since it depends on how many were made before.
    std::string expected = "(Stamp:::" + std::to_string(d.GetObjectId()) + "): value 42 and text\r\n";
    size_t at = log.find(expected);
    ASSERT_NE(at, std::string::npos) << log;
    // Ten columns of right-aligned ticks, a colon and a blank before the name.
    size_t lineStart = log.rfind("\r\n", at);
    // With no line end ahead of the match, the line is the first in the log and starts at 0.
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 2;
    ASSERT_EQ(at - lineStart, 12u);
    EXPECT_EQ(log.substr(lineStart + 10, 2), ": ");
}

TEST_F(LogFixture, RectanglesAreLoggedOnlyByVerboseObjects)
{
    Debug quiet(u"Quiet");
    // Verbosity is taken up when an object is made: the switch is on only while verbose is
    // constructed and off again before either object logs.
    Debug::UseDebugVar(true);
    Debug verbose(u"Verbose");
    Debug::UseDebugVar(false);
    const Rectangle area(-5, 7, 30, 40);
    quiet.DebugRect(0, u"quiet area", area);
    verbose.DebugRect(0, u"dirty area", area);
    std::string log = Log();
    EXPECT_EQ(log.find("quiet area"), std::string::npos);
    EXPECT_NE(log.find("dirty area - -5, 7, 30, 40\r\n"), std::string::npos) << log;
}

TEST_F(LogFixture, ErrorBlocksAndCatchBlocks)
{
    Debug d(u"Err");
    d.DebugVar2(-1, u"broken");
    std::string log = Log();
    EXPECT_NE(log.find("***ERROR******\r\n\r\n***ERROR***\r\n"), std::string::npos);
    EXPECT_NE(log.find("broken\r\n\r\n***ERROR******\r\n\r\n"), std::string::npos);
    // The log keeps growing, so the absence of the catch marker has to be checked before the -2
    // call adds it.
    EXPECT_EQ(log.find("***CATCH-ERROR***"), std::string::npos);

    // Code -2 puts five catch lines and a blank line ahead of the same error block that -1 writes.
    d.DebugVar2(-2, u"caught");
    log = Log();
    EXPECT_NE(log.find("***CATCH-ERROR***\r\n***CATCH-ERROR***\r\n***CATCH-ERROR***\r\n"
                       "***CATCH-ERROR***\r\n***CATCH-ERROR***\r\n\r\n***ERROR******"),
              std::string::npos);
}

TEST_F(LogFixture, SourcePositionIsWrittenOnceOnTheNextError)
{
    Debug d(u"Src");
    // The position is held until the next error, which writes it and uses it up.
    d.DebugSet("src/core/ConfigFile", 120);
    d.DebugVar2(-1, u"first");
    d.DebugVar2(-1, u"second");
    std::string log = Log();
    std::string block = "\n\n----> Code: -1   File: src/core/ConfigFile   Line: 120\n\n***Error***      first";
    EXPECT_NE(log.find(block), std::string::npos);
    // The position stands before the word "first" in its block, so a hit after that word could
    // only come from the second error.
    EXPECT_EQ(log.find("Line: 120", log.find("first")), std::string::npos);
}

TEST_F(LogFixture, SwitchesFlagsAndForcedObjects)
{
    Debug quiet(u"Quiet");
    quiet.DebugOff(false);
    quiet.DebugVar2(0, u"silenced one");
    Debug other(u"Other");
    // With true the switch reaches beyond the calling object, yet DebugRaw still writes through
    // the same silenced object.
    other.DebugOff(true);
    // Acts on objects made afterwards: forced writes even code 5, while other, made earlier, stays
    // silent.
    Debug::ForceDebugOn();
    Debug forced(u"Forced");
    forced.DebugVar2(5, u"forced positive");
    other.DebugVar2(0, u"silenced all");
    other.DebugRaw(u"raw still written");
    std::string log = Log();
    EXPECT_EQ(log.find("silenced one"), std::string::npos);
    EXPECT_EQ(log.find("silenced all"), std::string::npos);
    EXPECT_NE(log.find("forced positive"), std::string::npos);
    EXPECT_NE(log.find("raw still written"), std::string::npos);
}

TEST_F(LogFixture, BannerLines)
{
    // Name and version are static and must be set before DebugInit, which puts them in the banner.
    Debug::SetProductName(u"Orbel Vane - Elderfold");
    Debug::SetProductVersion(u"1.011");
    Debug d(u"Banner");
    d.DebugInit();
    std::string log = Log();
    EXPECT_NE(log.find(std::string(50, '-') + "\r\n"), std::string::npos);
    EXPECT_NE(log.find("Framework version: 2.033\r\n"), std::string::npos);
    EXPECT_NE(log.find("Orbel Vane - Elderfold Version: 1.011 (Tolv)\r\n"), std::string::npos);
}

TEST(DebugLeakReport, ListsLiveObjectsAboveIdThree)
{
    testsupport::TempDir dir;
    testsupport::ScopedDataHome home(dir.Path());
    Debug::AllowDebugDotText(true);
    auto keep = std::make_unique<Debug>(u"Opener");
    // The path is kept as a string because the log is read only after it has been closed.
    std::string path = Debug::GetLog()->GetOpenedPath();
    std::vector<std::unique_ptr<Debug>> objects;
    // Small ids are left out of the report, so fillers use them up first. If the next id is 4, the
    // fillers take 4 and 5 and the leaked object gets 6; if earlier tests went past that, no
    // filler is made.
    while (Debug::GetNextId() < 6) {
        objects.push_back(std::make_unique<Debug>(u"Filler"));
    }
    Debug* leaked = new Debug(u"Leaky");
    int leakedId = leaked->GetObjectId();
    // Fillers and opener go before the log closes, which leaves exactly one live object to report.
    objects.clear();
    keep.reset();
    Debug::CloseDebugFile();
    std::string log = ReadFile(path);
    EXPECT_NE(log.find("Object Not Cleaned UP: " + std::to_string(leakedId) + "-Leaky"), std::string::npos);
    EXPECT_NE(log.find("You Left 1 objects not cleaned up - out of"), std::string::npos);
    delete leaked;
    Debug::AllowDebugDotText(false);
}

TEST(DebugLeakReport, CleanRunCountsObjects)
{
    testsupport::TempDir dir;
    testsupport::ScopedDataHome home(dir.Path());
    Debug::AllowDebugDotText(true);
    std::string path;
    {
        // The inner scope destroys the only object this test makes before the log closes.
        Debug opener(u"Opener");
        path = Debug::GetLog()->GetOpenedPath();
    }
    Debug::CloseDebugFile();
    std::string log = ReadFile(path);
    EXPECT_NE(log.find("Total objects used - "), std::string::npos);
    EXPECT_EQ(log.find("Object Not Cleaned UP"), std::string::npos);
    Debug::AllowDebugDotText(false);
}

TEST(DebugIds, WrapToNineHundredNinetyNine)
{
    // Ids run up to 99998 and then continue at 999, not at 1. The counter is static and stays at
    // 1000 for later tests.
    Debug::SetNextIdForTest(99998);
    Debug last(u"Last");
    Debug wrapped(u"Wrapped");
    EXPECT_EQ(last.GetObjectId(), 99998);
    EXPECT_EQ(wrapped.GetObjectId(), 999);
    EXPECT_EQ(Debug::GetNextId(), 1000);
}

TEST(DebugNames, EmptyNameFullNameAndShortName)
{
    Debug d;
    EXPECT_EQ(d.GetFullName().substr(0, 2), u"(:");
    // A short name replaces the whole content of the brackets, id included.
    d.SetShortName(u"Short");
    EXPECT_EQ(d.GetFullName(), u"(Short)");
}

TEST(DebugConversions, WideningSignExtendsAndNarrowingRestores)
{
    Debug d;
    // Each byte is widened as a signed char, so 0xE9 becomes 0xFFE9. Narrowing keeps the low byte,
    // which gives 0xE9 back.
    const char bytes[] = {'A', static_cast<char>(0xE9), static_cast<char>(0x80), 0};
    wstring16 wide = d.C2W(bytes);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0], u'A');
    EXPECT_EQ(wide[1], 0xFFE9);
    EXPECT_EQ(wide[2], 0xFF80);
    EXPECT_EQ(std::string(d.W2C(wide.c_str())), std::string(bytes));
    EXPECT_EQ(Debug::WS2S(Debug::S2WS(bytes)), std::string(bytes));
    EXPECT_EQ(d.C2W(nullptr), nullptr);
    EXPECT_EQ(Debug::SPN(u"State", 12), u"State12");
}

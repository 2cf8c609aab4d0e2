#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Gate.h"
#include "InstallFolderFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/CopyWriter.h"
#include "core/Debug.h"
#include "core/LogFile.h"
#include "core/ScrambledCopy.h"

using testsupport::FileExists;
using testsupport::ReadFile;

namespace {

using Entries = std::vector<std::pair<wstring16, wstring16>>;

Entries EntriesOf(const ConfigFile& cfg)
{
    Entries out;
    for (const ConfigFile::Entry* e : cfg.GetEntries()) {
        out.emplace_back(e->first, e->second.Text());
    }
    return out;
}

// Holds the copy writer at a gate until Let, or a few seconds later: a test
// that waited for the writer itself then fails instead of hanging. The gate
// is shared with the writer's task, which may still be leaving it when the
// holder goes.
class HeldWriter {
public:
    HeldWriter() { CopyWriter::Write([gate = _gate] { gate->Pass(); }); }
    ~HeldWriter()
    {
        Let();
        _opener.join();
    }
    HeldWriter(const HeldWriter&) = delete;
    HeldWriter& operator=(const HeldWriter&) = delete;
    void Let()
    {
        if (!_let) {
            _let = true;
            _letGo.set_value();
        }
    }

private:
    std::shared_ptr<testsupport::Gate> _gate = std::make_shared<testsupport::Gate>();
    std::promise<void> _letGo;
    bool _let = false;
    std::thread _opener{[this, letGo = _letGo.get_future()] {
        letGo.wait_for(std::chrono::seconds(5));
        _gate->Open();
    }};
};

}  // namespace

TEST_F(InstallFolderFixture, ParserTable)
{
    struct Case {
        const char* name;
        std::string text;
        bool keepBare;
        Entries entries;
    } cases[] = {
        {"c.cfg", "#c\n;c\n[s]\nk=v # cut\n", false, {{u"s/k", u"v"}}},
        {"text/strings.cfg", "[text]\nk= v # kept\n#c\n;c\n", false, {{u"text/k", u" v # kept"}}},
        {"c.cfg", "[sec] tail\nk=1\n", false, {{u"sec/k", u"1"}}},
        {"c.cfg", "[open\nk=1\n", false, {{u"open/k", u"1"}}},
        {"c.cfg", "  key  =  \tval\t \n", false, {{u"/  key", u"val"}}},
        {"c.cfg", "[s]\nk=1\nk=2\n", false, {{u"s/k", u"2"}}},
        {"c.cfg", "[s]\nbare line\n", true, {{u"s/bare line", u"bare line"}}},
        {"c.cfg", "[s]\nbare line\n", false, {}},
        {"c.cfg", "k=1\n[s]\r\nj=a=b\r\n", false, {{u"/k", u"1"}, {u"s/j", u"a=b"}}},
        {"c.cfg", "[s]\n#k=1\nk#=2\n", false, {}},
    };
    PlatformFiles::MakeDirectories("text");
    for (const Case& c : cases) {
        Install(c.name, c.text);
        ConfigFile cfg(File::FromNative(c.name), false, false, false, c.keepBare);
        EXPECT_EQ(EntriesOf(cfg), c.entries) << c.text;
        EXPECT_EQ(cfg.GetEncodingRead(), kEncoding8Bit);
    }
}

TEST_F(InstallFolderFixture, WriterRoundTripsByteForByte)
{
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"[s]\nk=v\n", "\n[s]\r\nk=v\r\n"},
        {"k=1\nj=22\n", "j=22\r\nk=1\r\n"},
        // A section sorting before the empty one gives the latter a "[]" header.
        {"k=1\n[!a]\nx=2\n", "\n[!a]\r\nx=2\r\n\n[]\r\nk=1\r\n"},
        {"\xEF\xBB\xBF[s]\nk=\xE2\x82\xAC\n", "\xEF\xBB\xBF\n[s]\r\nk=\xE2\x82\xAC\r\n"},
        {std::string("\xFF\xFE[\0s\0]\0\n\0k\0=\0v\0", 16), std::string("\xFF\xFE\n\0[\0s\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0", 24)},
    };
    for (const Case& c : cases) {
        User("r.cfg", c.in);
        {
            ConfigFile cfg(u"r.cfg");
            // Deleting a section that is not there still marks the file changed.
            cfg.DeleteSection(u"none");
            EXPECT_TRUE(cfg.IsChanged());
            EXPECT_TRUE(cfg.Flush());
        }
        EXPECT_EQ(ReadFile(AppData() + "r.cfg"), c.out);
        ConfigFile again(u"r.cfg");
        ConfigFile first(u"r.cfgb");
        EXPECT_EQ(EntriesOf(again), EntriesOf(first));
    }
}

TEST_F(InstallFolderFixture, WritesDeletesAndTypedValues)
{
    Install("w.cfg", "[a]\nx=1\ny=2\n[b]\nz=3\n");
    ConfigFile cfg(u"w.cfg");
    cfg.Write(u"n", u"int", 5);
    cfg.Write(u"n", u"real", 1.5);
    cfg.Write(u"n", u"pt", Pt(1, -2));
    cfg.Write(u"n", u"dim", Dimension(3, 4));
    cfg.Write(u"n", u"col", Color(1, 2, 3, 4));
    cfg.DeleteKey(u"a", u"x");
    cfg.DeleteSection(u"b");
    EXPECT_EQ(cfg.GetKeysInSection(u"n"), (std::vector<wstring16>{u"col", u"dim", u"int", u"pt", u"real"}));
    EXPECT_EQ(cfg.GetSectionsThatStartWith(u"n/"), std::vector<wstring16>(5, u"n"));
    ASSERT_TRUE(cfg.Flush());
    EXPECT_EQ(ReadFile(AppData() + "w.cfg"),
              "\n[a]\r\ny=2\r\n\n[n]\r\ncol=1,2,3\r\ndim=3,4\r\nint=5\r\npt=1,-2\r\nreal=1.500000\r\n");
    // Nothing is written beside the game.
    EXPECT_EQ(ReadFile("w.cfg"), "[a]\nx=1\ny=2\n[b]\nz=3\n");
}

// A section's keys come in ascending key order (16-bit code units, case
// first), whatever order the file lists them in, however often a key is
// given, and wherever a key written or written again later would fall.
TEST_F(InstallFolderFixture, KeysInSectionComeInKeyOrderNotFileOrder)
{
    Install("o.cfg", "[list]\nz=1\nb10=2\nb2=3\na=4\nZ=0\nz=5\n[other]\nm=6\n[list]\nc=7\n[list2]\na=1\n");
    ConfigFile cfg(u"o.cfg");
    struct Step {
        const char* what;
        void (*change)(ConfigFile&);
        std::vector<wstring16> keys;
    };
    const Step steps[] = {
        {"as read", [](ConfigFile&) {}, {u"Z", u"a", u"b10", u"b2", u"c", u"z"}},
        {"a new key written", [](ConfigFile& c) { c.Write(u"list", u"new", 8); },
         {u"Z", u"a", u"b10", u"b2", u"c", u"new", u"z"}},
        {"a key deleted and written again",
         [](ConfigFile& c) {
             c.DeleteKey(u"list", u"b10");
             c.Write(u"list", u"b10", 10);
         },
         {u"Z", u"a", u"b10", u"b2", u"c", u"new", u"z"}},
        {"a key deleted", [](ConfigFile& c) { c.DeleteKey(u"list", u"Z"); }, {u"a", u"b10", u"b2", u"c", u"new", u"z"}},
    };
    for (const Step& step : steps) {
        step.change(cfg);
        EXPECT_EQ(cfg.GetKeysInSection(u"list"), step.keys) << step.what;
    }
    EXPECT_EQ(static_cast<wstring16>(cfg.Value(u"list", u"z", u"")), u"5") << "the last line of a key wins";
    EXPECT_TRUE(cfg.GetKeysInSection(u"missing").empty());
    EXPECT_TRUE(cfg.GetKeysInSection(u"lis").empty()) << "a section is matched whole";
    EXPECT_EQ(cfg.GetKeysInSection(u"list2"), std::vector<wstring16>{u"a"});
    cfg.DeleteSection(u"other");
    EXPECT_TRUE(cfg.GetKeysInSection(u"other").empty());
    ASSERT_TRUE(cfg.Flush());
    EXPECT_EQ(ReadFile(AppData() + "o.cfg"),
              "\n[list]\r\na=4\r\nb10=10\r\nb2=3\r\nc=7\r\nnew=8\r\nz=5\r\n\n[list2]\r\na=1\r\n");
}

// The first walk in name order after a read sorts the names; two threads
// asking one file for a section's keys at that moment both get all of them.
TEST_F(InstallFolderFixture, KeysAskedFromTwoThreadsAtOnceComeWholeToBoth)
{
    constexpr int kKeys = 2000;
    std::string text = "[s]\n";
    for (int i = 0; i < kKeys; ++i) text += "k" + std::to_string(i) + "=1\n";
    Install("t.cfg", text);
    for (int round = 0; round < 20; ++round) {
        ConfigFile cfg(u"t.cfg");
        std::vector<wstring16> there;
        std::thread other([&] { there = cfg.GetKeysInSection(u"s"); });
        const std::vector<wstring16> here = cfg.GetKeysInSection(u"s");
        other.join();
        ASSERT_EQ(here.size(), static_cast<size_t>(kKeys));
        ASSERT_EQ(there, here);
    }
}

TEST_F(InstallFolderFixture, AllowFlushesZeroKeepsTheFileAndTheDestructorFlushes)
{
    Install("anim.cfg", "[Defines]\nALLOW_FLUSHES=0\n[s]\nk=1\n");
    {
        ConfigFile cfg(u"anim.cfg");
        cfg.Write(u"s", u"k", 2);
    }
    EXPECT_FALSE(FileExists(AppData() + "anim.cfg"));
    Install("plain.cfg", "[s]\nk=1\n");
    {
        ConfigFile cfg(u"plain.cfg");
        cfg.Write(u"s", u"k", 2);
    }
    EXPECT_EQ(ReadFile(AppData() + "plain.cfg"), "\n[s]\r\nk=2\r\n");
}

TEST_F(InstallFolderFixture, BackupActsOnTheCopyActuallyRead)
{
    // The copy the program wrote is truncated; the one beside the game is
    // fine but older. The restore must come from the written copy's backup.
    Install("p.cfg", "[a]\nk=install\n");
    User("p.cfg", "[a]\nk=1");
    User("p.cfgb", "[a]\nk=backup\n");
    {
        ConfigFile cfg(u"p.cfg");
        EXPECT_EQ(cfg.Value(u"a", u"k", u"").Text(), u"backup");
    }
    EXPECT_EQ(ReadFile(AppData() + "p.cfg"), "[a]\nk=backup\n");
    // Eight bytes are read as they are.
    User("p.cfg", "[a]\nk=12");
    EXPECT_EQ(ConfigFile(u"p.cfg").Value(u"a", u"k", u"").Text(), u"12");
    // A missing file is restored from its backup too.
    PlatformFiles::Remove(AppData() + "p.cfg");
    PlatformFiles::Remove("p.cfg");
    EXPECT_EQ(ConfigFile(u"p.cfg").Value(u"a", u"k", u"").Text(), u"backup");
}

TEST_F(InstallFolderFixture, FlushKeepsTheOldFileAsBackupAndLeavesNoTemporary)
{
    Install("s.cfg", "[a]\nk=1\n");
    ConfigFile cfg(u"s.cfg");
    cfg.Write(u"a", u"k", 2);
    ASSERT_TRUE(cfg.Flush());
    cfg.Write(u"a", u"k", 3);
    ASSERT_TRUE(cfg.Flush());
    EXPECT_EQ(ReadFile(AppData() + "s.cfg"), "\n[a]\r\nk=3\r\n");
    EXPECT_EQ(ReadFile(AppData() + "s.cfgb"), "\n[a]\r\nk=2\r\n");
    EXPECT_FALSE(FileExists(AppData() + "s.cfg.new"));
}

TEST_F(InstallFolderFixture, FailedSaveLeavesTheOldFileIntact)
{
    User("f.cfg", "[a]\nk=old\n");
    ConfigFile cfg(u"f.cfg");
    cfg.Write(u"a", u"k", u"new");
    // A full disk: the temporary file's writes fail.
    ASSERT_EQ(symlink("/dev/full", (AppData() + "f.cfg.new").c_str()), 0);
    EXPECT_FALSE(cfg.Flush());
    EXPECT_EQ(ReadFile(AppData() + "f.cfg"), "[a]\nk=old\n");
    EXPECT_FALSE(FileExists(AppData() + "f.cfgb"));
    EXPECT_TRUE(cfg.IsChanged());
    // A crash after the temporary file was written: the old file is read.
    testsupport::WriteFile(AppData() + "f.cfg.new", "[a]\nk=half");
    EXPECT_EQ(ConfigFile(u"f.cfg").Value(u"a", u"k", u"").Text(), u"old");
    EXPECT_TRUE(cfg.Flush());
    EXPECT_EQ(ConfigFile(u"f.cfg").Value(u"a", u"k", u"").Text(), u"new");
}

TEST(ConfigScrambling, LinesRoundTripAndNeverMakeLineEnds)
{
    wstring16 all;
    for (char16 c = 1; c < 0x180; ++c) {
        all.push_back(c);
    }
    for (int index : {0, 1, 7, 1000}) {
        wstring16 scrambled = ConfigFile::EncryptLine(all, index);
        EXPECT_NE(scrambled, all);
        EXPECT_EQ(ConfigFile::DecryptLine(scrambled, index), all);
        for (size_t i = 0; i < all.size(); ++i) {
            // Line ends and 8-bit range are kept, so any encoding carries it.
            EXPECT_EQ(scrambled[i] == 10 || scrambled[i] == 13, all[i] == 10 || all[i] == 13);
            EXPECT_EQ(scrambled[i] > 0xFF, all[i] > 0xFF);
        }
    }
}

TEST_F(InstallFolderFixture, ScrambledCopyIsMadeReadAndFlushed)
{
    ConfigFile::TurnEncryption(true);
    Install("players.cfg", "[info]\nname=Ada\n");
    {
        ConfigFile cfg(u"players.cfg", false, false, true, true);
        EXPECT_EQ(cfg.Value(u"info", u"name", u"").Text(), u"Ada");
        cfg.Write(u"info", u"name", u"Bo");
    }
    std::string stored = ReadFile(AppData() + "players.cfge");
    EXPECT_EQ(stored.find("name"), std::string::npos);
    EXPECT_EQ(stored.find("info"), std::string::npos);
    EXPECT_TRUE(FileExists(AppData() + "players.cfgeb"));
    EXPECT_FALSE(FileExists(AppData() + "players.cfg"));
    ConfigFile again(u"players.cfg", false, false, true, true);
    EXPECT_EQ(again.Value(u"info", u"name", u"").Text(), u"Bo");
    EXPECT_EQ(again.GetPathRead(), File::FromNative(AppData() + "players.cfge"));
}

// A shipped file cut short is read through the scrambled copy the game
// makes of it, whose own text always ends whole: the copy's seal carries
// the cut, so the first read and every read of the copy after it tell of
// it, until the file is whole again. A whole file and a player's own file
// are not told of, and a seal whose mark was changed fails its check.
TEST_F(InstallFolderFixture, AFileCutShortIsToldOfWhenReadThroughItsScrambledCopy)
{
    ConfigFile::TurnEncryption(true);
    Install("halved.cfg", "[s]\nk=1\nhalf=ab");
    Install("kept.cfg", "[s]\nk=1\n");
    User("mine.cfg", "[s]\nk=1");
    testing::internal::CaptureStderr();
    struct Row {
        const char16* name;
        bool cut;
    } rows[] = {{u"halved.cfg", true}, {u"halved.cfg", true}, {u"kept.cfg", false}, {nullptr, false}};
    for (const Row& row : rows) {
        const wstring16 name = row.name ? wstring16(row.name) : File::AppDataPath(u"mine.cfg");
        ConfigFile cfg(name);
        EXPECT_EQ(cfg.GetPathRead(), File::AppDataPath(name + u"e")) << Debug::WS2S(name);
        EXPECT_EQ(cfg.Value(u"s", u"k", u"").Text(), u"1");
        EXPECT_EQ(cfg.IsCutShort(), row.cut) << Debug::WS2S(name);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string told = "halved.cfg ends in the middle of a line: it was cut short, and what it lost is left out.\n";
    const size_t at = err.find(told);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(told, at + 1), std::string::npos) << err;
    EXPECT_EQ(err.find("kept.cfg"), std::string::npos) << err;
    EXPECT_EQ(err.find("mine.cfg"), std::string::npos) << err;

    std::vector<wstring16> lines;
    for (const wstring16& line : {wstring16(u"[s]"), wstring16(u"k=1")}) {
        lines.push_back(ConfigFile::EncryptLine(line, static_cast<int>(lines.size())));
    }
    for (const bool cut : {false, true}) {
        std::vector<wstring16> read(1);
        for (const char16 u : ScrambledCopy::Seal(lines, kEncoding8Bit, cut)) {
            if (u == u'\n') {
                read.emplace_back();
            } else if (u != u'\r') {
                read.back().push_back(u);
            }
        }
        read.pop_back();
        std::vector<wstring16> changed = read;
        bool madeOfCutFile = !cut;
        EXPECT_TRUE(ScrambledCopy::Open(read, &madeOfCutFile));
        EXPECT_EQ(madeOfCutFile, cut);
        EXPECT_EQ(read.size(), lines.size());
        changed.back().push_back(u'x');
        EXPECT_FALSE(ScrambledCopy::Open(changed)) << cut;
    }

    Install("halved.cfg", "[s]\nk=1\nhalf=abc\n");
    PlatformFiles::SetModifiedTime(AppData() + "halved.cfge", 1000000000);
    ConfigFile mended(u"halved.cfg");
    EXPECT_FALSE(mended.IsCutShort());
    EXPECT_EQ(mended.Value(u"s", u"half", u"").Text(), u"abc");
}

TEST_F(InstallFolderFixture, StaleScrambledCopyIsMadeAgain)
{
    ConfigFile::TurnEncryption(true);
    Install("d.cfg", "[a]\nk=first\n");
    EXPECT_EQ(ConfigFile(u"d.cfg").Value(u"a", u"k", u"").Text(), u"first");
    ASSERT_TRUE(FileExists(AppData() + "d.cfge"));
    Install("d.cfg", "[a]\nk=second\n");
    PlatformFiles::SetModifiedTime(AppData() + "d.cfge", 1000000000);
    EXPECT_EQ(ConfigFile(u"d.cfg").Value(u"a", u"k", u"").Text(), u"second");
}

TEST_F(InstallFolderFixture, WithTheCopiesWrittenInTheBackgroundAShippedFileIsReadPlainAndItsCopyMadeAfter)
{
    ConfigFile::TurnEncryption(true);
    CopyWriter::WriteInBackground(true);
    Install("d.cfg", "[a]\nk=first\n");
    {
        ConfigFile cfg(u"d.cfg");
        EXPECT_EQ(cfg.Value(u"a", u"k", u"").Text(), u"first");
        EXPECT_EQ(cfg.GetPathRead(), u"d.cfg");
    }
    CopyWriter::Drain();
    ASSERT_TRUE(FileExists(AppData() + "d.cfge"));
    {
        ConfigFile cfg(u"d.cfg");
        EXPECT_EQ(cfg.Value(u"a", u"k", u"").Text(), u"first");
        EXPECT_EQ(cfg.GetPathRead(), File::FromNative(AppData() + "d.cfge"));
    }
    // A stale copy is made again the same way.
    Install("d.cfg", "[a]\nk=second\n");
    PlatformFiles::SetModifiedTime(AppData() + "d.cfge", 1000000000);
    EXPECT_EQ(ConfigFile(u"d.cfg").Value(u"a", u"k", u"").Text(), u"second");
    CopyWriter::Finish();
    EXPECT_EQ(ConfigFile(u"d.cfg").GetPathRead(), File::FromNative(AppData() + "d.cfge"));
    EXPECT_EQ(ConfigFile(u"d.cfg").Value(u"a", u"k", u"").Text(), u"second");
}

TEST_F(InstallFolderFixture, WithTheCopiesWrittenInTheBackgroundWhatIsSavedIsNeverOverwrittenByALateCopy)
{
    ConfigFile::TurnEncryption(true);
    CopyWriter::WriteInBackground(true);
    // A player's own file: its copy is made at once.
    User("own.cfg", "[a]\nk=mine\n");
    {
        ConfigFile cfg(u"own.cfg");
        EXPECT_EQ(CopyWriter::Pending(), 0u);
        EXPECT_TRUE(FileExists(AppData() + "own.cfge"));
    }
    // A shipped file saved while its copy waits behind a write held a
    // moment: the save waits for the copy and comes last.
    Install("s.cfg", "[a]\nk=shipped\n");
    testsupport::Gate gate;
    CopyWriter::Write([&gate] { gate.Pass(); });
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    {
        ConfigFile cfg(u"s.cfg");
        cfg.Write(u"a", u"k", u"saved");
        EXPECT_TRUE(cfg.Flush());
    }
    opener.join();
    CopyWriter::Finish();
    EXPECT_EQ(ConfigFile(u"s.cfg").Value(u"a", u"k", u"").Text(), u"saved");
}

TEST_F(InstallFolderFixture, WithTheCopiesWrittenInTheBackgroundASaveIsTheWritersAndAReadOfTheFileGetsIt)
{
    ConfigFile::TurnEncryption(true);
    User("p.cfg", "[a]\nk=first\n");
    { ConfigFile made(u"p.cfg"); }
    const std::string before = ReadFile(AppData() + "p.cfge");
    CopyWriter::WriteInBackground(true);
    testsupport::Gate gate;
    CopyWriter::Write([&gate] { gate.Pass(); });
    {
        ConfigFile cfg(u"p.cfg");
        cfg.Write(u"a", u"k", u"second");
        EXPECT_TRUE(cfg.Flush());
        EXPECT_FALSE(cfg.IsChanged());
        // Back before anything was written.
        EXPECT_EQ(ReadFile(AppData() + "p.cfge"), before);
        cfg.Write(u"a", u"k", u"third");
        EXPECT_TRUE(cfg.Flush());
    }
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    // The saves come in the order made, the earlier one kept as the backup;
    // a read before they are written gets the last.
    EXPECT_EQ(ConfigFile(u"p.cfg").Value(u"a", u"k", u"").Text(), u"third");
    opener.join();
    CopyWriter::Finish();
    ASSERT_TRUE(FileExists(AppData() + "p.cfgeb"));
    EXPECT_NE(ReadFile(AppData() + "p.cfgeb"), before);
    EXPECT_NE(ReadFile(AppData() + "p.cfgeb"), ReadFile(AppData() + "p.cfge"));
}

// A file read again while the writer still holds its saves (the writer is
// held at a gate before them) is read from the text being saved: the read
// is back with the values of the last save before anything is written, and
// once the writer has written them the file reads back the same. Were the
// read to wait for the writer, the gate would open only after a few seconds
// and the saves would be written by then.
TEST_F(InstallFolderFixture, AReadOfAFileWhoseSaveIsPendingGetsWhatWasSavedWithoutWaitingForTheWriter)
{
    struct Case {
        const char* what;
        bool scrambled;
        std::string first;
        std::vector<wstring16> saves;
        wstring16 read;
    } cases[] = {
        {"scrambled, one save", true, "[a]\nk=first\n", {u"second"}, u"second"},
        {"plain, one save", false, "[a]\nk=first\n", {u"second"}, u"second"},
        {"scrambled, the last of three saves", true, "[a]\nk=first\n", {u"2", u"3", u"4"}, u"4"},
        {"plain, the last of two saves", false, "[a]\nk=first\n", {u"2", u"3"}, u"3"},
        // 8-bit text keeps the low byte of each unit, as the disk does.
        {"plain 8-bit, a unit past one byte", false, "[a]\nk=first\n", {u"\u0141x"}, u"Ax"},
        {"scrambled UTF-8", true, "\xEF\xBB\xBF[a]\nk=first\n", {u"\u20AC\u0141"}, u"\u20AC\u0141"},
        {"plain UTF-8", false, "\xEF\xBB\xBF[a]\nk=first\n", {u"\u20AC\u0141"}, u"\u20AC\u0141"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFile::TurnEncryption(c.scrambled);
        const std::string name = "p" + std::to_string(++n) + ".cfg";
        const wstring16 name16 = File::FromNative(name);
        User(name, c.first);
        { ConfigFile made(name16); }
        CopyWriter::WriteInBackground(true);
        auto held = std::make_unique<HeldWriter>();
        {
            ConfigFile saved(name16);
            for (const wstring16& value : c.saves) {
                saved.Write(u"a", u"k", value);
                EXPECT_TRUE(saved.Flush());
            }
        }
        Entries whilePending;
        {
            ConfigFile again(name16);
            EXPECT_EQ(CopyWriter::Pending(), 1u + c.saves.size());
            EXPECT_EQ(again.Value(u"a", u"k", u"").Text(), c.read);
            EXPECT_EQ(again.GetReadResult(), ConfigFile::kReadDone);
            EXPECT_TRUE(again.IsWhole());
            whilePending = EntriesOf(again);
        }
        held.reset();
        CopyWriter::Finish();
        ConfigFile written(name16);
        EXPECT_EQ(EntriesOf(written), whilePending);
        EXPECT_EQ(written.GetPathRead(), File::FromNative(AppData() + name + (c.scrambled ? "e" : "")));
    }
}

// A shipped file read plain while the writer makes its scrambled copy, then
// saved: the save goes to the writer after the copy, and the saver does not
// wait for the copy to be written.
TEST_F(InstallFolderFixture, SavingAFileWhoseCopyIsStillToBeMadeDoesNotWaitForTheCopy)
{
    ConfigFile::TurnEncryption(true);
    CopyWriter::WriteInBackground(true);
    Install("s.cfg", "[a]\nk=shipped\n");
    {
        HeldWriter held;
        ConfigFile cfg(u"s.cfg");
        cfg.Write(u"a", u"k", u"saved");
        EXPECT_TRUE(cfg.Flush());
        // The held write, the copy and the save.
        EXPECT_EQ(CopyWriter::Pending(), 3u);
    }
    CopyWriter::Finish();
    EXPECT_EQ(ConfigFile(u"s.cfg").Value(u"a", u"k", u"").Text(), u"saved");
}

// A full disk under the writer thread: the old file stays, and the failure
// is not taken for a save: the next save of the file reports it.
TEST_F(InstallFolderFixture, WithTheCopiesWrittenInTheBackgroundAFailedSaveIsReportedByTheNextSave)
{
    User("f.cfg", "[a]\nk=old\n");
    CopyWriter::WriteInBackground(true);
    ConfigFile cfg(u"f.cfg");
    cfg.Write(u"a", u"k", u"new");
    ASSERT_EQ(symlink("/dev/full", (AppData() + "f.cfg.new").c_str()), 0);
    cfg.Flush();
    CopyWriter::Drain();
    EXPECT_EQ(ReadFile(AppData() + "f.cfg"), "[a]\nk=old\n");
    unlink((AppData() + "f.cfg.new").c_str());
    cfg.Write(u"a", u"k", u"newer");
    EXPECT_FALSE(cfg.Flush());
    CopyWriter::Drain();
    EXPECT_EQ(ConfigFile(u"f.cfg").Value(u"a", u"k", u"").Text(), u"newer");
    cfg.Write(u"a", u"k", u"last");
    EXPECT_TRUE(cfg.Flush());
    CopyWriter::Finish();
    EXPECT_EQ(ConfigFile(u"f.cfg").Value(u"a", u"k", u"").Text(), u"last");
}

TEST_F(InstallFolderFixture, UnwritableScrambledCopyReadsThePlainFile)
{
    ConfigFile::TurnEncryption(true);
    Install("ro.cfg", "[a]\nk=plain\n");
    // A folder in the copy's place: it can be neither read nor written.
    PlatformFiles::MakeDirectories(AppData() + "ro.cfge");
    ConfigFile cfg(u"ro.cfg");
    EXPECT_EQ(cfg.Value(u"a", u"k", u"").Text(), u"plain");
    EXPECT_EQ(cfg.NumErrors(), 0);
}

TEST_F(InstallFolderFixture, MissingFilesAndRequiredCopies)
{
    ConfigFile::TurnEncryption(true);
    Install("need.cfg", "[a]\nk=1\n");
    ConfigFile required(u"need.cfg", false, true);
    EXPECT_TRUE(required.GetEntries().empty());
    EXPECT_EQ(required.NumErrors(), 1);
    EXPECT_FALSE(FileExists(AppData() + "need.cfge"));
    ConfigFile missing(u"nothing.cfg");
    EXPECT_EQ(missing.NumErrors(), 1);
    EXPECT_EQ(missing.GetEncodingRead(), kEncodingNone);
    ConfigFile quiet(u"nothing.cfg", false, false, true);
    EXPECT_EQ(quiet.NumErrors(), 0);
}

TEST_F(InstallFolderFixture, ConfigTextIsNeverALogFormat)
{
    Debug::AllowDebugDotText(true);
    Debug::UseDebugVar(true);
    std::string logPath;
    {
        Debug opener(u"Opener");
        logPath = Debug::GetLog()->GetOpenedPath();
        Install("pct%s%n.cfg", "[s]\nbad %s %n %ls line\n");
        ConfigFile bad(u"pct%s%n.cfg");
        ConfigFile gone(u"gone%d%s.cfg");
        Debug::DebugFlush();
    }
    std::string log = ReadFile(logPath);
    EXPECT_NE(log.find("Bad line: bad %s %n %ls line in pct%s%n.cfg"), std::string::npos);
    EXPECT_NE(log.find("FILE NOT FOUND! - gone%d%s.cfg"), std::string::npos);
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);
    Debug::UseDebugVar(false);
}

// What the game writes into a configuration in memory (a dialog's texts, a
// scene's picture) never makes a file that was missing or emptied whole,
// so its readers still take it as missing; only a file that may be missing
// and is not there is whole with nothing in it (one made in memory).
TEST_F(InstallFolderFixture, WhatTheGameWritesInMemoryNeverMakesAMissingOrEmptiedFileWhole)
{
    struct Row {
        const char* what;
        const char* text;   // null: no file
        bool mayBeMissing;
        bool whole;
    } rows[] = {
        {"whole", "[a]\nk=1\n", false, true},
        {"missing", nullptr, false, false},
        {"emptied", "", false, false},
        {"emptied, may be missing", "", true, false},
        {"only comments", "# nothing\n", true, false},
        {"missing, may be missing", nullptr, true, true},
        {"a line that is no key", "[a]\nk=1\n\x01\x02\n", false, false},
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "whole" + std::to_string(n++) + ".cfg";
        if (row.text) Install(name, row.text);
        ConfigFile cfg(File::FromNative(name), true, false, row.mayBeMissing);
        cfg.AllowFlushes(false);
        cfg.Write(u"T1", u"Name", u"written in memory");
        EXPECT_EQ(cfg.IsWhole(), row.whole) << row.what;
    }
}

// A reader that finds a file without something it cannot do without says
// so on standard error once, naming the file, and the file is not whole
// from then on for any reader.
TEST_F(InstallFolderFixture, AFileItsReaderFindsLackingIsToldOfOnceAndIsNotWholeFromThenOn)
{
    Install("cut.cfg", "[Objects]\nObj1=Button\n");
    ConfigFile cfg(u"cut.cfg", true);
    ASSERT_TRUE(cfg.IsWhole());
    testing::internal::CaptureStderr();
    cfg.TellLacking(u"[Button]");
    cfg.TellLacking(u"[Button]");
    cfg.TellLacking(u"[State0]");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(cfg.IsWhole());
    EXPECT_EQ(cfg.Lacking(), u"[Button]");
    EXPECT_NE(said.find("cut.cfg is damaged: it has no [Button]"), std::string::npos) << said;
    EXPECT_EQ(said.find("State0"), std::string::npos) << said;
    EXPECT_EQ(said.find("cut.cfg", said.find("cut.cfg") + 1), std::string::npos) << "said once: " << said;
}

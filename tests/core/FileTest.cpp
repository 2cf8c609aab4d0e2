/*
 * Checks File and the readers and writers around it on real folders: an install folder, which is
 * also the working directory, and an application data folder under a temporary home. Reading
 * prefers the application data copy and writing goes there, so the install folder's files stay as
 * they were. Opening a file to change or extend it first copies the installed one across. The
 * later tests cover what lies on top of this: byte-order marks, line ends, scrambling and the two
 * kinds of TextFileUnicode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallFolderFixture.h"
#include "TestSupport.h"
#include "core/File.h"
#include "core/InputFile.h"
#include "core/OutputFile.h"
#include "core/TextFileUnicode.h"
#include "platform/PlatformFiles.h"

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Stops at the first ReadLine that returns false and does not keep that line, so text that can't
// be decoded is absent from the result.
std::vector<wstring16> Lines(InputFile& in)
{
    std::vector<wstring16> lines;
    wstring16 line;
    while (in.ReadLine(line)) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST_F(InstallFolderFixture, AppDataFolderFollowsTheDistributorAndRefusesPathNames)
{
    std::string tolv = dir.Path() + "/home/Tolv/test_core/";
    EXPECT_EQ(File::GetAppDataFolderAsString(), tolv);
    EXPECT_TRUE(PlatformFiles::IsDirectory(tolv));
    EXPECT_EQ(File::GetAppName(), u"test_core");
    // The vendor becomes a single folder name in the path, so separators of either kind, ".." and
    // an empty name are refused, and the folder in use stays as it was. A blank within the name is
    // accepted.
    for (const char16* bad : {u"../up", u"a/b", u"a\\b", u"..", u""}) {
        EXPECT_FALSE(File::SetVendor(bad)) << Debug::WS2S(bad);
    }
    EXPECT_EQ(File::GetAppDataFolderAsString(), tolv);
    ASSERT_TRUE(File::SetVendor(u"Acme Games"));
    EXPECT_TRUE(File::IsVendorSet());
    std::string acme = dir.Path() + "/home/Acme Games/test_core/";
    EXPECT_EQ(File::GetAppDataFolderAsString(), acme);
    EXPECT_TRUE(PlatformFiles::IsDirectory(acme));
}

TEST_F(InstallFolderFixture, AbsoluteFolderChainStartsAtTheRoot)
{
    // Made relative to the working directory, the chain would land inside
    // the install folder instead.
    std::string target = dir.Path() + "/chain/a/b";
    ASSERT_TRUE(File::CreateFolderChain(File::FromNative(target)));
    EXPECT_TRUE(PlatformFiles::IsDirectory(target));
    EXPECT_FALSE(PlatformFiles::IsDirectory(install + dir.Path()));
    // Backslashes count as separators and doubled ones as a single one, so this relative chain
    // becomes rel/x/y under the install folder.
    ASSERT_TRUE(File::CreateFolderChain(u"rel\\x//y"));
    EXPECT_TRUE(PlatformFiles::IsDirectory(install + "/rel/x/y"));
}

// The folder part keeps its closing separator, and either slash is recognised. A file directly
// under the root gives an empty string, not "/".
TEST(FilePaths, SplitPathKeepsTheFolderPart)
{
    struct Case {
        const char16* path;
        const char16* folder;
    } cases[] = {{u"/abc", u""}, {u"abc", u""}, {u"a/b/c.cfg", u"a/b/"}, {u"a\\b", u"a\\"}, {u"/x/y", u"/x/"}};
    for (const Case& c : cases) {
        EXPECT_EQ(File::SplitPath(c.path), c.folder) << Debug::WS2S(c.path);
    }
}

TEST_F(InstallFolderFixture, ReadWriteModeKeepsTheContents)
{
    WriteFile("data.bin", "abcdef");
    File f(u"data.bin");
    ASSERT_TRUE(f.OpenRW());
    EXPECT_EQ(f.GetState(), File::kOpen);
    EXPECT_EQ(f.Seek(0, SEEK_SET), 0);
    // The result is 1 although two bytes are written, so it must not be read as a byte count.
    EXPECT_EQ(f.Write("XY", 2), 1);
    f.Close();
    // The copy beside the game was copied first, then changed in place.
    EXPECT_EQ(ReadFile(AppData() + "data.bin"), "XYcdef");
    EXPECT_EQ(ReadFile("data.bin"), "abcdef");
}

TEST_F(InstallFolderFixture, ReadPrefersTheAppDataCopyAndSaveDataAddsAZero)
{
    WriteFile("both.txt", "install");
    // The same name exists in both folders; the loaded text shows which copy was used. Its first
    // byte, 0xE9, is widened with its sign to 0xFFE9.
    WriteFile(AppData() + "both.txt", "\xE9user");
    wstring16 text;
    ASSERT_TRUE(File(u"both.txt").LoadData(text));
    EXPECT_EQ(text, wstring16(u"\xFFE9") + u"user");
    EXPECT_TRUE(File(u"saved.txt").SaveData(u"abc"));
    // Three characters are saved as four bytes. The explicit length is needed because the string
    // would otherwise end at the zero.
    EXPECT_EQ(ReadFile(AppData() + "saved.txt"), std::string("abc\0", 4));
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(File(u"missing.txt").LoadData(bytes));
    EXPECT_FALSE(File::Copy(u"missing.txt", u"copy.txt"));
    EXPECT_FALSE(FileExists("copy.txt"));
    EXPECT_TRUE(File::Delete(u"saved.txt"));
    EXPECT_FALSE(FileExists(AppData() + "saved.txt"));
}

TEST_F(InstallFolderFixture, InputFileEncodingsAndLineEnds)
{
    // The mark at the start decides the encoding and is not part of the first line; without a mark
    // the file is read as 8-bit. Text mode drops the CR before a line end and binary mode keeps
    // it. A last line without a line end still counts, but an empty file has no lines. Here byte
    // 0xE9 becomes 0x00E9, unlike in File::LoadData, which extends the sign.
    struct Case {
        std::string bytes;
        OpenMode mode;
        Encoding encoding;
        std::vector<wstring16> lines;
    } cases[] = {
        {"A", kModeText, kEncoding8Bit, {u"A"}},
        {"", kModeText, kEncoding8Bit, {}},
        {"\xEF\xBB\xBFk=v\n", kModeText, kEncodingUTF8, {u"k=v"}},
        {"\xEF\xBB\xBF\xE2\x82\xAC", kModeText, kEncodingUTF8, {u"\x20AC"}},
        {std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10), kModeText, kEncodingUCS2, {u"a", u"b"}},
        {"a\r\nb", kModeText, kEncoding8Bit, {u"a", u"b"}},
        {"a\r\nb", kModeBinary, kEncoding8Bit, {u"a\r", u"b"}},
        {"\xE9\n", kModeText, kEncoding8Bit, {u"\x00E9"}},
        // A sequence cut off by the end of the file: the lines before it only.
        {"\xEF\xBB\xBFok\nx\xE2\x82", kModeText, kEncodingUTF8, {u"ok"}},
    };
    for (const Case& c : cases) {
        WriteFile("enc.txt", c.bytes);
        InputFile in(u"enc.txt", kEncryptionOff, c.mode);
        ASSERT_TRUE(in.Open());
        EXPECT_EQ(in.GetEncoding(), c.encoding);
        EXPECT_EQ(Lines(in), c.lines);
    }
    WriteFile("one.txt", "Z");
    InputFile one(u"one.txt");
    ASSERT_TRUE(one.Open());
    EXPECT_EQ(one.GetDataSize(), 1u);
    // For this 8-bit file there is no wide data, although its one byte is counted.
    EXPECT_EQ(one.GetWData(), nullptr);
    EXPECT_FALSE(InputFile(u"nothing.txt").Open());
}

TEST_F(InstallFolderFixture, OutputFileEncodingsAndMarks)
{
    // The euro sign, 0x20AC, shows the difference: 8-bit keeps only the low byte AC, UTF-8 needs
    // the three bytes E2 82 AC, and UCS-2 stores the low byte first, AC 20. Only the last two
    // begin with a mark.
    struct Case {
        Encoding encoding;
        std::string bytes;
    } cases[] = {
        {kEncoding8Bit, "\xAC\r\n"},
        {kEncodingUTF8, "\xEF\xBB\xBF\xE2\x82\xAC\r\n"},
        {kEncodingUCS2, std::string("\xFF\xFE\xAC\x20\r\0\n\0", 8)},
    };
    for (const Case& c : cases) {
        OutputFile out(u"out/euro.txt", kEncryptionOff, c.encoding);
        ASSERT_TRUE(out.OpenW());
        EXPECT_TRUE(out.WriteLine(wstring16(u"\x20AC")));
        out.Close();
        // Asked after Close, so an error while closing would count as well.
        EXPECT_FALSE(out.HadWriteError()) << out.GetOpenedPath();
        EXPECT_EQ(ReadFile(AppData() + "out/euro.txt"), c.bytes);
    }
}

TEST_F(InstallFolderFixture, AppendCopiesFromTheInstallFolderFirst)
{
    WriteFile("notes.txt", "old\r\n");
    OutputFile out(u"notes.txt", kEncryptionOff, kEncodingUTF8);
    ASSERT_TRUE(out.OpenA());
    out.WriteLine(wstring16(u"new"));
    out.Close();
    // An appended file continues: no byte-order mark in the middle.
    EXPECT_EQ(ReadFile(AppData() + "notes.txt"), "old\r\nnew\r\n");
    EXPECT_EQ(ReadFile("notes.txt"), "old\r\n");
}

TEST_F(InstallFolderFixture, ScrambledFilesReadBackAsWritten)
{
    OutputFile out(u"secret.txt", kEncryptionOn, kEncodingUTF8);
    ASSERT_TRUE(out.OpenW());
    out.WriteLine(wstring16(u"hidden"));
    out.Close();
    EXPECT_EQ(ReadFile(AppData() + "secret.txt").find("hidden"), std::string::npos);
    // The reader needs the same encryption switch as the writer but is not told the encoding; it
    // has to find UTF-8 by itself.
    InputFile in(u"secret.txt", kEncryptionOn);
    ASSERT_TRUE(in.Open());
    EXPECT_EQ(in.GetEncoding(), kEncodingUTF8);
    EXPECT_EQ(Lines(in), std::vector<wstring16>{u"hidden"});
}

TEST_F(InstallFolderFixture, TextFileUnicodeWritesAndReadsBothKinds)
{
    for (int kind : {TextFileUnicode::kEightBit, TextFileUnicode::kUtf16}) {
        TextFileUnicode out(u"tfu.txt");
        ASSERT_TRUE(out.OpenOut(kind));
        EXPECT_TRUE(out.WriteLine(u"first"));
        EXPECT_TRUE(out.WriteLine(u"\x00E9"));
        out.Close();
        TextFileUnicode in(u"tfu.txt");
        ASSERT_TRUE(in.OpenIn(false));
        // The second OpenIn returns false and must not disturb the first: the kind and both lines
        // are still read after it.
        EXPECT_FALSE(in.OpenIn(true));
        EXPECT_EQ(in.Unicode(), kind);
        wstring16 line;
        std::vector<wstring16> lines;
        while (in.GetLine(line)) {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, (std::vector<wstring16>{u"first", u"\x00E9"}));
    }
    // The loop writes the same file twice, so what remains is the UTF-16 version from its last
    // pass.
    std::string utf16 = ReadFile(AppData() + "tfu.txt");
    // The literal is split because the f would otherwise be taken as another hex digit of \xFE.
    EXPECT_EQ(utf16.substr(0, 4), std::string("\xFF\xFE" "f\0", 4));
    EXPECT_FALSE(TextFileUnicode(u"absent.txt").OpenIn(true));
}

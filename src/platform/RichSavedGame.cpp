/*
 * Builds and writes saved-game files. Write checks the names, makes the folder, loads the
 * thumbnail so that its size is known, and only then has BuildHeader lay out the fixed header.
 * Header, the caller's data and thumbnail go in that order into a partial file, which replaces the
 * real one after a clean close. The folder rules sit in SavedGamesFolder and MakeFolder, which
 * GetSavedGamesPath uses too.
 */
#include "platform/RichSavedGame.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/File.h"
#include "platform/PlatformFiles.h"

namespace {

// The id's 16 bytes end at 40, where the first text starts. Four texts of 2048 bytes follow, and
// 6184 + 2048 = 8232 is kHeaderSize; moving one field means moving all that come after it.
constexpr std::size_t kIdOffset = 24;
constexpr std::size_t kTextOffsets[] = {40, 2088, 4136, 6184};   // game, save, level, comments
constexpr std::size_t kTextBytes = 2048;

// Low byte first: 8232 (0x2028) in four bytes becomes 28 20 00 00. Writes in place without growing
// the string, so offset + bytes must lie within it.
void PutLittleEndian(std::string& out, std::size_t offset, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// UTF-16 little-endian, cut to leave room for the terminator; the rest of the
// field is already zero.
void PutText(std::string& out, std::size_t offset, const wstring16& text)
{
    // At most 1023 units, which leaves the last two bytes of the field as the zero terminator.
    std::size_t units = std::min(text.size(), kTextBytes / 2 - 1);
    for (std::size_t i = 0; i < units; ++i) {
        PutLittleEndian(out, offset + 2 * i, text[i], 2);
    }
}

// Gives -1 for a character that is no hexadecimal digit, which ends the number in ReadHex.
int HexDigit(char16 c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Reads 1 to maxDigits hexadecimal digits at pos.
bool ReadHex(const wstring16& text, std::size_t& pos, int maxDigits, std::uint32_t& value)
{
    // Eight digits, the widest group asked for, just fill the 32 bits.
    value = 0;
    int digits = 0;
    while (digits < maxDigits && pos < text.size() && HexDigit(text[pos]) >= 0) {
        value = value * 16 + static_cast<std::uint32_t>(HexDigit(text[pos++]));
        ++digits;
    }
    return digits > 0;
}

// Moves pos on only when the character matches.
bool Expect(const wstring16& text, std::size_t& pos, char16 c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// A single name: no folder separators, no way up, no terminator inside.
bool IsPlainName(const wstring16& name)
{
    return name.find(u'/') == wstring16::npos && name.find(u'\0') == wstring16::npos
        && name != u"." && name != u"..";
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    // An empty file passes and gives no bytes; only a real read error fails.
    if (in.bad()) {
        return false;
    }
    bytes = all.str();
    // The header stores the thumbnail's size in 32 bits, so a larger file is refused.
    return bytes.size() <= 0xFFFFFFFFu;
}

}  // namespace

RichSavedGame::RichSavedGame()
{
    SetName(u"RichSavedGame");
}

bool RichSavedGame::ParseGuid(const wstring16& text, unsigned char guid[16])
{
    // Zeroed first and filled only at the end, so a text that fails halfway leaves no partial id.
    std::fill(guid, guid + 16, 0);
    // Widths of the eleven numbers and the character before each.
    static const int kWidths[11] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
    // A 0 means no character is expected: the last two groups are read as single bytes, two and
    // then six. Reading stops after the eleventh number, so the closing brace is not looked at.
    static const char16 kBefore[11] = {u'{', u'-', u'-', u'-', 0, u'-', 0, 0, 0, 0, 0};
    std::uint32_t values[11];
    std::size_t pos = 0;
    for (int i = 0; i < 11; ++i) {
        if ((kBefore[i] && !Expect(text, pos, kBefore[i])) || !ReadHex(text, pos, kWidths[i], values[i])) {
            return false;
        }
    }
    // The first three numbers are stored low byte first, the rest in text order:
    // {01234567-89AB-CDEF-0123-456789ABCDEF} gives 67 45 23 01 AB 89 EF CD 01 23 45 67 89 AB CD
    // EF.
    unsigned char bytes[16];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(values[0] >> (8 * i));
    }
    for (int i = 0; i < 2; ++i) {
        bytes[4 + i] = static_cast<unsigned char>(values[1] >> (8 * i));
        bytes[6 + i] = static_cast<unsigned char>(values[2] >> (8 * i));
    }
    for (int i = 0; i < 8; ++i) {
        bytes[8 + i] = static_cast<unsigned char>(values[3 + i]);
    }
    std::copy(bytes, bytes + 16, guid);
    return true;
}

std::string RichSavedGame::BuildHeader(const HeaderFields& fields)
{
    // The zero fill supplies the text terminators and leaves the level and comments fields empty.
    std::string header(kHeaderSize, '\0');
    header.replace(0, 4, "RGMH");
    PutLittleEndian(header, 4, kHeaderVersion, 4);
    PutLittleEndian(header, 8, kHeaderSize, 4);
    // Sign-extended: a negative offset keeps its value in 64 bits.
    PutLittleEndian(header, 12, static_cast<std::uint64_t>(static_cast<std::int64_t>(fields.thumbnailOffset)), 8);
    PutLittleEndian(header, 20, fields.thumbnailSize, 4);
    unsigned char guid[16];
    // The result can be ignored, because a text that does not parse leaves the id all zero.
    ParseGuid(fields.gameId, guid);
    std::copy(guid, guid + 16, header.begin() + kIdOffset);
    PutText(header, kTextOffsets[0], fields.gameName);
    PutText(header, kTextOffsets[1], fields.saveName);
    return header;
}

std::string RichSavedGame::SavedGamesFolder(const wstring16& gameFolder)
{
    if (!IsPlainName(gameFolder)) {
        DebugVar2(-1, u"Saved games: the game folder \"%ls\" is not a plain name.", gameFolder.c_str());
        return std::string();
    }
    return PlatformFiles::DataHome() + "/Saved Games/Tolv/" + File::Native(gameFolder);
}

bool RichSavedGame::MakeFolder(const std::string& folder)
{
    if (folder.empty()) {
        return false;
    }
    if (!PlatformFiles::MakeDirectories(folder)) {
        DebugVar2(-1, u"Saved games: could not make the folder %ls", File::FromNative(folder).c_str());
        return false;
    }
    return true;
}

int RichSavedGame::GetSavedGamesPath(char16* buffer, int size, const wstring16& gameFolder)
{
    std::string folder = SavedGamesFolder(gameFolder);
    wstring16 wide = File::FromNative(folder);
    // The extra 1 is the terminator: a path of 30 characters needs a size of 31. On these failures
    // the buffer is left untouched.
    if (folder.empty() || !buffer || size <= 0 || wide.size() + 1 > static_cast<std::size_t>(size)) {
        return 0;
    }
    std::copy(wide.begin(), wide.end(), buffer);
    buffer[wide.size()] = 0;
    // The buffer is already filled here, so it holds the path even when 0 is returned for a folder
    // that could not be made.
    return MakeFolder(folder) ? 1 : 0;
}

bool RichSavedGame::Write(const wstring16& fileName, const wstring16& extension, const wstring16& gameFolder,
                          int thumbnailOffset, const wstring16& gameId, const wstring16& thumbnailFile,
                          const wstring16& gameName, const AppDataWriter& appData)
{
    // IsPlainName lets an empty name through, so the file name is tested for that separately.
    if (fileName.empty() || !IsPlainName(fileName) || !IsPlainName(extension)) {
        DebugVar2(-1, u"Saved games: \"%ls.%ls\" is not a usable file name.", fileName.c_str(), extension.c_str());
        return false;
    }
    std::string folder = SavedGamesFolder(gameFolder);
    if (!MakeFolder(folder)) {
        return false;
    }
    std::string path = folder + "/" + File::Native(fileName) + "." + File::Native(extension);
    HeaderFields fields;
    fields.thumbnailOffset = thumbnailOffset;
    fields.gameId = gameId;
    fields.gameName = gameName;
    fields.saveName = File::FromNative(path);
    // Allows up to 1023 characters, as many as PutText stores, so the path in the header is never
    // cut.
    if (fields.saveName.size() >= static_cast<std::size_t>(kMaxPath)) {
        DebugVar2(-1, u"Saved games: the path %ls is too long.", fields.saveName.c_str());
        return false;
    }
    std::string thumbnail;
    if (!thumbnailFile.empty() && ReadWholeFile(File::Native(thumbnailFile), thumbnail)) {
        fields.thumbnailSize = static_cast<std::uint32_t>(thumbnail.size());
    } else {
        // A missing or unreadable thumbnail does not stop the save; the size in the header stays 0
        // and no image bytes follow.
        thumbnail.clear();
    }
    // Written beside the old file and moved over it when complete, so a
    // failed write never leaves the player without the previous one.
    std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) {
        DebugVar2(-1, u"Saved games: could not create %ls", File::FromNative(partial).c_str());
        return false;
    }
    std::string header = BuildHeader(fields);
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    // The hook starts at byte 8232 and must leave the file open, since the thumbnail is written
    // after it.
    if (ok && appData) {
        appData(file);
    }
    ok = ok && std::fwrite(thumbnail.data(), 1, thumbnail.size(), file) == thumbnail.size();
    // The hook returns nothing, so a failed write inside it shows up only through the stream's
    // error flag, which has to be read before fclose.
    ok = std::ferror(file) == 0 && ok;
    // fclose stands first so that it runs even after a failure; it also flushes buffered bytes,
    // and a full disk may be noticed only then.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || !PlatformFiles::ReplaceFile(partial, path)) {
        std::remove(partial.c_str());
        DebugVar2(-1, u"Saved games: could not write %ls", File::FromNative(path).c_str());
        return false;
    }
    return true;
}

// The saved-game file a desktop shell can show: a fixed 8232-byte header
// ("RGMH", the game's id, name and the save's path), then the game's own data
// written through a hook, then an optional thumbnail. Files go under
// <data home>/Saved Games/Tolv/<game folder>/. Holds no state between calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Debug.h"

class RichSavedGame : public Debug {
public:
    static constexpr std::size_t kHeaderSize = 8232;
    static constexpr int kHeaderVersion = 1;
    // Longest path accepted, in characters: the save's path must fit the
    // header's name field with its terminator.
    static constexpr int kMaxPath = 1024;

    // The values the header carries besides its fixed fields.
    struct HeaderFields {
        int thumbnailOffset = 0;
        std::uint32_t thumbnailSize = 0;
        wstring16 gameId;      // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; anything else gives zero
        wstring16 gameName;
        wstring16 saveName;    // the full path of the file
    };
    // Called with the open FILE* right after the header.
    using AppDataWriter = std::function<void(void* fileHandle)>;

    RichSavedGame();

    // Fills the 16 bytes in the standard GUID layout; false (and all zero)
    // unless the text yields all eleven numbers.
    static bool ParseGuid(const wstring16& text, unsigned char guid[16]);
    static std::string BuildHeader(const HeaderFields& fields);

    // The game's saved-game folder; empty when gameFolder is not a plain name.
    std::string SavedGamesFolder(const wstring16& gameFolder);
    // Makes the folder with its parents; false (logged) when it cannot be made.
    bool MakeFolder(const std::string& folder);
    // The folder into buffer (size characters with the terminator); 1 when
    // it exists or was made, 0 when it could not be made or does not fit.
    int GetSavedGamesPath(char16* buffer, int size, const wstring16& gameFolder);
    // Writes <folder>/<fileName>.<extension>, replacing an older one only once
    // the new one is complete. False, with nothing written, when the folder or
    // the file cannot be made.
    bool Write(const wstring16& fileName, const wstring16& extension, const wstring16& gameFolder,
               int thumbnailOffset, const wstring16& gameId, const wstring16& thumbnailFile,
               const wstring16& gameName, const AppDataWriter& appData);
};

// A file opened through SDL's file streams, with whole-file load and save,
// and the static path services of the engine: existence, size, copy, rename,
// delete, folders and the per-user application-data folder that receives
// every file the program writes. A File owns its stream and closes it.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Text.h"

class File {
public:
    enum State { kNeverOpened = 0, kClosed = 1, kOpen = 2, kOpenFailed = 3 };

    explicit File(const wstring16& path);
    virtual ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // The bytes widened with their sign, as Debug::C2W does.
    virtual bool LoadData(wstring16& text);
    virtual bool LoadData(std::vector<uint8_t>& bytes);
    // The text's low bytes plus one terminating zero byte.
    virtual bool SaveData(const wstring16& text);
    virtual bool SaveData(const uint8_t* bytes, size_t count);
    // Modes "r", "w", "a", "rw"; see File.cpp for where each one opens.
    virtual bool Open(const char* mode);
    virtual bool OpenR() { return Open("r"); }
    virtual bool OpenW() { return Open("w"); }
    virtual bool OpenA() { return Open("a"); }
    virtual bool OpenRW() { return Open("rw"); }
    // 1 when the whole block moved, else 0.
    virtual int Read(void* bytes, size_t count);
    virtual int Write(const void* bytes, size_t count);
    virtual int Write(const wstring16& text, size_t count);
    // -1 when not open, -2 when the position cannot be told.
    virtual long Seek(long offset, int whence);
    virtual void Flush();
    virtual void Close();
    virtual long Tell();
    virtual const wstring16& GetFileName() const { return _path; }
    virtual int GetState() const { return _state; }
    // The text after the first "." of the path; empty without one.
    wstring16 GetExtension() const;

    // The distributor's name names the per-user folder. A name holding a
    // path separator or ".." is refused (false) and the default stays.
    static bool SetVendor(const wstring16& name);
    static bool IsVendorSet();
    // Data home / distributor / executable stem / (always ends with "/").
    // Before SetVendor the product distributor of the log names it, so that
    // nothing is ever written beside the game.
    static wstring16 GetAppDataFolder();
    static std::string GetAppDataFolderAsString();
    // The executable's file name up to its first ".".
    static wstring16 GetAppName();

    // The application-data copy of a data path; an absolute path names its
    // file directly.
    static wstring16 AppDataPath(const wstring16& path);
    // Whether a full path lies in the application-data folder.
    static bool IsInAppData(const wstring16& fullPath);
    // The copy reading uses: the application-data one when it exists, else
    // the path itself (the copy beside the game).
    static wstring16 ReadPath(const wstring16& path);
    // The native (UTF-8) form of a path.
    static std::string Native(const wstring16& path);
    static wstring16 FromNative(const std::string& native);

    // A regular file that may be opened for reading stands there.
    static bool Exists(const wstring16& path);
    // Anything stands there, readable or not: what tells a file that cannot
    // be read from one that is missing.
    static bool Present(const wstring16& path);
    static long FileSize(const wstring16& path);
    // The target is replaced only by a complete copy (see
    // PlatformFiles::ReplaceFile).
    static bool Copy(const wstring16& from, const wstring16& to);
    static bool Rename(const wstring16& from, const wstring16& to);
    // Removes the application-data copy of the path.
    static bool Delete(const wstring16& path);
    static bool CreateFolder(const wstring16& path);
    static bool CreateFolderChain(const wstring16& path);
    static wstring16 SplitPath(const wstring16& path);
    // Copies the file beside the game into the application-data folder,
    // making its folders; false when the target exists already.
    static bool CopyToAppData(const wstring16& path);
    // Modification time in nanoseconds, -1 when missing.
    static int64_t ModifiedTime(const wstring16& path);

    // The file scrambler: a self-inverse byte transform keyed by the
    // position in the file, so one call scrambles and the next restores.
    static void DecryptData(uint8_t* bytes, size_t count, size_t offset = 0);
    static bool LoadEncryptedFile(const wstring16& path, std::vector<uint8_t>& bytes);

private:
    wstring16 _path;                 // as given, unchanged
    SDL_RWops* _stream = nullptr;
    int _state = kNeverOpened;

    static wstring16 _vendorName;
    static bool _vendorSet;
};

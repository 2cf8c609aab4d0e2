// The file-system services the engine takes from the operating system: the
// per-user data folder, the executable's own path, folder creation, rename,
// removal, modification times and flushing a file to the disk.
// Nothing outside src/platform calls POSIX for these. Paths are native 8-bit
// (UTF-8) texts.
#pragma once

#include <cstdint>
#include <string>

class PlatformFiles {
public:
    // $XDG_DATA_HOME, else $HOME/.local/share; no trailing slash.
    static std::string DataHome();
    // Full path of the running executable ("/proc/self/exe").
    static std::string ExecutablePath();
    // Creates every missing folder of the path; true when it exists after.
    static bool MakeDirectories(const std::string& path);
    // Creates one folder; true when it was made or already is a folder.
    static bool MakeDirectory(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static bool Exists(const std::string& path);
    // Whether a regular file exists there and may be opened for reading.
    static bool IsReadableFile(const std::string& path);
    // Moves a file, replacing the target atomically when it exists.
    static bool Rename(const std::string& from, const std::string& to);
    static bool Remove(const std::string& path);
    // Last modification time in nanoseconds since the epoch; -1 when missing.
    static int64_t ModifiedTime(const std::string& path);
    // Sets the modification time (seconds since the epoch); tests use it to
    // age a file without sleeping.
    static bool SetModifiedTime(const std::string& path, int64_t seconds);
    // Forces the file's contents to the disk, so that a rename done after it
    // never leaves an empty file behind a crash.
    static bool SyncFile(const std::string& path);
    // Puts a completely written temporary file in the target's place: it is
    // forced to the disk, renamed over the target and the rename itself made
    // lasting, so that whatever stops the process, the target holds either
    // its old contents or all of the new ones. On failure the temporary file
    // is removed and the target left as it was.
    static bool ReplaceFile(const std::string& temporary, const std::string& target);
};

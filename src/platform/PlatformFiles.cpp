/*
 * Turns paths into POSIX calls and reports a failure through the return value: false, -1 or an
 * empty text, with no reason given. No state is kept between calls, so each answer holds only for
 * the moment it was asked. The folder makers lean on IsDirectory for their final word, and
 * ReplaceFile builds on SyncFile to put a finished file in place.
 */
#include "platform/PlatformFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string PlatformFiles::DataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is passed over, so the result does not depend on the working
    // directory.
    if (xdg && *xdg == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

std::string PlatformFiles::ExecutablePath()
{
    char buffer[4096];
    // readlink writes no terminating zero, so one byte of the buffer is held back for it.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return std::string();
    }
    buffer[n] = 0;
    return buffer;
}

bool PlatformFiles::MakeDirectories(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    // Walk the path so that an absolute path keeps its leading "/".
    for (size_t i = 1; i <= path.size(); ++i) {
        // For "/a/b" this makes "/a" at i = 2 and "/a/b" at i = 4; starting at 1 skips the empty
        // part before the leading slash.
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            // EEXIST also comes back for a plain file, which the check at the end catches.
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    return IsDirectory(path);
}

bool PlatformFiles::MakeDirectory(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0) {
        return true;
    }
    return errno == EEXIST && IsDirectory(path);
}

bool PlatformFiles::IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PlatformFiles::Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool PlatformFiles::IsReadableFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), R_OK) == 0;
}

bool PlatformFiles::Rename(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PlatformFiles::Remove(const std::string& path)
{
    return unlink(path.c_str()) == 0;
}

int64_t PlatformFiles::ModifiedTime(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        return -1;
    }
    // The cast comes first so that the multiplication is done in 64 bits.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool PlatformFiles::SetModifiedTime(const std::string& path, int64_t seconds)
{
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = 0;
    // The access time is set to the same moment.
    times[1] = times[0];
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool PlatformFiles::SyncFile(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

bool PlatformFiles::ReplaceFile(const std::string& temporary, const std::string& target)
{
    // A failed sync skips the rename, so the target is not touched.
    if (!SyncFile(temporary) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The folder's entry for the new name reaches the disk too; a folder
    // that cannot be synced still holds the renamed file.
    const size_t slash = target.find_last_of('/');
    // "save" gives ".", "/save" gives "/" and "/a/save" gives "/a".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}

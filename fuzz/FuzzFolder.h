// The private working folder of a fuzz target: made once, on a memory file
// system when there is one (every save syncs its file), removed at exit; it
// becomes the working directory and holds the per-user data home.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fuzzsupport {

inline std::string& FolderPath()
{
    static std::string folder;
    return folder;
}

inline void RemoveFolder()
{
    std::string cmd = "rm -rf '" + FolderPath() + "'";
    int rc = std::system(cmd.c_str());
    (void)rc;
}

// prefix names the folder, as "orbelvane-fuzz".
inline std::string MakeFolder(const std::string& prefix)
{
    std::string shm = "/dev/shm/" + prefix + "-XXXXXX";
    std::string tmp = "/tmp/" + prefix + "-XXXXXX";
    char* made = mkdtemp(&shm[0]);
    FolderPath() = made ? made : mkdtemp(&tmp[0]);
    std::atexit(RemoveFolder);
    setenv("XDG_DATA_HOME", (FolderPath() + "/home").c_str(), 1);
    if (chdir(FolderPath().c_str()) != 0)
        std::abort();
    return FolderPath();
}

}  // namespace fuzzsupport

// The file-system services the engine takes from the operating system: the
// per-user data folder, the executable's own path, folder creation.
// Nothing outside src/platform calls POSIX for these.
#pragma once

#include <string>

class PlatformFiles {
public:
    // $XDG_DATA_HOME, else $HOME/.local/share; no trailing slash.
    static std::string DataHome();
    // Full path of the running executable ("/proc/self/exe").
    static std::string ExecutablePath();
    // Creates every missing folder of the path; true when it exists after.
    static bool MakeDirectories(const std::string& path);
    static bool Exists(const std::string& path);
};

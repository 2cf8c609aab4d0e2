// Helpers shared by the test programs: a private temporary folder and
// small file utilities.
#pragma once

#include <string>

namespace testsupport {

// A fresh folder under /tmp, removed with everything in it at scope end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// Points $XDG_DATA_HOME at a folder for the scope, so tests never touch the
// real per-user data.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const std::string& path);
    ~ScopedDataHome();

private:
    std::string _old;
    bool _hadOld = false;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

}  // namespace testsupport

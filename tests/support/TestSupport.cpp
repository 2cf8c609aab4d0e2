/*
 * Gives tests a scratch folder and a redirected data home, both undone by destructors, and reads
 * and writes whole files in binary mode. The redirection changes the environment of the whole
 * process, so overlapping scopes must nest.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir()
{
    char pattern[] = "/tmp/orbelvane-test-XXXXXX";
    char* made = mkdtemp(pattern);
    _path = made ? made : "/tmp";
}

TempDir::~TempDir()
{
    // When mkdtemp fails the path is plain /tmp, and this prefix test keeps that from being
    // removed.
    if (_path.rfind("/tmp/orbelvane-test-", 0) == 0) {
        std::string cmd = "rm -rf '" + _path + "'";
        int rc = std::system(cmd.c_str());
        (void)rc;
    }
}

ScopedDataHome::ScopedDataHome(const std::string& path)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    // A variable set to nothing differs from an unset one, so the flag records which to restore.
    _hadOld = old != nullptr;
    if (old) {
        _old = old;
    }
    setenv("XDG_DATA_HOME", path.c_str(), 1);
}

ScopedDataHome::~ScopedDataHome()
{
    if (_hadOld) {
        setenv("XDG_DATA_HOME", _old.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace testsupport

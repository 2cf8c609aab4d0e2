/*
 * Gates the start of the program. OkToRun takes the instance lock first, then looks up the system
 * name, then makes the two remaining checks, and stops at the first refusal. TakeInstanceLock also
 * fills in the lock name and application name, so their getters return empty strings until it has
 * run. All state is static, so a lock taken here lasts until ReleaseInstanceLock or the end of the
 * process.
 */
#include "platform/StartChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/utsname.h>

#include "core/File.h"
#include "platform/ExclusionName.h"
#include "platform/PlatformFiles.h"
#include "platform/SingleInstanceLock.h"

std::unique_ptr<SingleInstanceLock> StartChecks::_lock;
wstring16 StartChecks::_mutexName;
wstring16 StartChecks::_applicationName;
int StartChecks::_osVersionNum = StartChecks::kVersionUndefined;
wstring16 StartChecks::_osVersionName = u"Version Undefined";

bool StartChecks::OkToRun(int osCheck, const wstring16& gdfPath, bool singleInstance)
{
    if (singleInstance && !TakeInstanceLock(LockFolder(), ProgramFileName())) {
        return false;
    }
    _osVersionNum = DetermineOSVersion();
    if (osCheck >= 1 && !IsVistaOrLater()) {
        return false;
    }
    if (_osVersionNum > kWindowsServer2003 && osCheck != -1 && VerifyAccess(gdfPath) == 0) {
        return false;
    }
    return true;
}

bool StartChecks::TakeInstanceLock(const std::string& folder, const wstring16& programName)
{
    _mutexName = ExclusionName::Create(programName, ExclusionName::kPerUser);
    // Without a dot, find gives npos and the whole name is kept; "game.x86_64" becomes "game".
    _applicationName = programName.substr(0, programName.find(u'.'));
    std::string path = folder + "/" + File::Native(_mutexName);
    // A second call for the same path keeps the lock already held, since making a new one would
    // compete with our own.
    if (_lock && _lock->IsHeld() && _lock->GetPath() == path) {
        return true;
    }
    _lock.reset(new SingleInstanceLock(path));
    switch (_lock->Acquire()) {
    case SingleInstanceLock::kAcquired:
        return true;
    case SingleInstanceLock::kHeld:
        return false;
    case SingleInstanceLock::kUnavailable:
        break;
    }
    // A lock folder we cannot write must not keep the player from playing.
    std::fprintf(stderr, "Could not create the single-instance lock %s; starting without it.\n",
                 _lock->GetPath().c_str());
    return true;
}

void StartChecks::ReleaseInstanceLock()
{
    _lock.reset();
}

std::string StartChecks::LockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    // A value that is relative, missing or not a directory falls through to the data folder, which
    // is created if needed.
    if (runtime && *runtime == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
        return runtime;
    }
    std::string folder = PlatformFiles::DataHome();
    PlatformFiles::MakeDirectories(folder);
    return folder;
}

wstring16 StartChecks::ProgramFileName()
{
    std::string path = PlatformFiles::ExecutablePath();
    if (path.empty()) {
        path = program_invocation_name;
    }
    // With no slash, rfind gives npos and adding 1 wraps to 0, so the whole text is kept;
    // "/opt/game/run" gives "run".
    return File::FromNative(path.substr(path.rfind('/') + 1));
}

int StartChecks::DetermineOSVersion()
{
    _osVersionNum = kVersionUndefined;
    _osVersionName = u"Version Undefined";
    utsname names;
    if (uname(&names) == 0) {
        // The number stays "undefined"; the name says what the log should show.
        _osVersionName = File::FromNative(std::string(names.sysname) + " " + names.release);
    }
    return _osVersionNum;
}

int StartChecks::GetOSVersion()
{
    if (_osVersionNum == kVersionUndefined) {
        return DetermineOSVersion();
    }
    return _osVersionNum;
}

int StartChecks::VerifyAccess(const wstring16&)
{
    return 1;
}

// The checks made before the application object exists: one running copy per
// user (a file lock that lives as long as the process), the operating-system
// check and the parental-controls check. The lock and the names found here are
// process-wide and owned by this class.
#pragma once

#include <memory>
#include <string>

#include "core/Text.h"

class SingleInstanceLock;

class StartChecks {
public:
    // The operating systems the version number tells apart; every Linux
    // answers kVersionUndefined, so no workaround meant for one old system
    // ever applies.
    enum OsVersion { kVersionUndefined = 0, kWindowsXP = 9, kWindowsServer2003 = 10, kWindowsVista = 11 };

    // False when another copy of the program runs under the same user (the
    // caller then ends at once with exit code 0) or a check refuses the start.
    static bool OkToRun(int osCheck, const wstring16& gdfPath, bool singleInstance);

    // Takes the per-user lock named after programName in folder; false only
    // when another process holds it. A lock that cannot be made at all is
    // reported on stderr and lets the program start.
    static bool TakeInstanceLock(const std::string& folder, const wstring16& programName);
    static void ReleaseInstanceLock();
    // $XDG_RUNTIME_DIR, else the per-user data folder.
    static std::string LockFolder();
    // The running program's file name without its folder.
    static wstring16 ProgramFileName();

    static int DetermineOSVersion();
    static int GetOSVersion();
    static const wstring16& GetOSVersionName() { return _osVersionName; }
    static const wstring16& GetMutexName() { return _mutexName; }
    static const wstring16& GetApplicationName() { return _applicationName; }

    // Every Linux the program builds on is supported.
    static bool IsVistaOrLater() { return true; }
    // There is no parental-controls service to ask: access is granted.
    static int VerifyAccess(const wstring16& gdfPath);

private:
    static std::unique_ptr<SingleInstanceLock> _lock;   // held for the life of the process
    static wstring16 _mutexName;        // the lock's name (the file name in LockFolder)
    static wstring16 _applicationName;  // the program file's name up to its first "."
    static int _osVersionNum;
    static wstring16 _osVersionName;
};

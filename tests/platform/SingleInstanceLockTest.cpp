/*
 * Checks that only one copy of the game runs at a time, from the lock itself up to the real
 * executable. The start checks keep their lock for the whole process, so the tests fork a second
 * process and talk to it over two pipes: one brings its verdict, the other tells it to end. Locks
 * are files in a folder found through the environment, so the fixture points that at a temporary
 * folder and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "core/Debug.h"
#include "platform/ExclusionName.h"
#include "platform/SingleInstanceLock.h"
#include "platform/StartChecks.h"

namespace {

// Another process that runs the start checks and reports over a pipe whether
// it may run, then holds on until told to end or killed.
class OtherCopy {
public:
    // The child does not return from this constructor but leaves through _exit, so it runs neither
    // the rest of the test nor the parent's destructors. If a pipe cannot be made there is no
    // child, and MayRun answers false.
    OtherCopy()
    {
        int report[2];
        int release[2];
        if (pipe(report) != 0 || pipe(release) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            // The child closes the ends it does not use. Keeping release[1] open would stop its
            // own read below from seeing the end of the pipe when the parent is gone.
            close(report[0]);
            close(release[1]);
            // A forked child shares this process's lock; a separate copy would not.
            StartChecks::ReleaseInstanceLock();
            char ok = StartChecks::OkToRun(0, u"Tolv_GDF.dll", true) ? '1' : '0';
            ssize_t n = write(report[1], &ok, 1);
            char byte;
            n = read(release[0], &byte, 1);
            _exit(n >= 0 ? 0 : 1);
        }
        close(report[1]);
        close(release[0]);
        _report = report[0];
        _release = release[1];
    }
    ~OtherCopy()
    {
        End();
        if (_report >= 0) close(_report);
    }

    // Whether the other copy's start checks passed.
    bool MayRun()
    {
        // Blocks until the child has reported. The single byte is used up here, so a second call
        // would wait for the child to end and then answer false.
        char ok = 0;
        return _report >= 0 && read(_report, &ok, 1) == 1 && ok == '1';
    }
    // Wakes the child and waits until it is gone, so its lock is free on return. Calling it again,
    // as the destructor does, has no further effect.
    void End()
    {
        if (_release >= 0) {
            char byte = 'x';
            ssize_t n = write(_release, &byte, 1);
            (void)n;
            close(_release);
            _release = -1;
        }
        Reap();
    }
    void Kill()
    {
        if (_pid > 0) kill(_pid, SIGKILL);
        Reap();
        close(_release);
        _release = -1;
    }

private:
    void Reap()
    {
        if (_pid > 0) {
            int status;
            waitpid(_pid, &status, 0);
            // Once reaped, the process number may be given to another process, so it must not be
            // waited for or killed again.
            _pid = -1;
        }
    }

    pid_t _pid = -1;
    int _report = -1;
    int _release = -1;
};

// Points $XDG_RUNTIME_DIR at a folder for the scope.
class ScopedRuntimeDir {
public:
    explicit ScopedRuntimeDir(const std::string& path)
    {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old) _old = old;
        // Kept apart from _old because a variable that was set but empty must come back as empty,
        // not unset.
        _hadOld = old != nullptr;
        setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    }
    ~ScopedRuntimeDir()
    {
        if (_hadOld) setenv("XDG_RUNTIME_DIR", _old.c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::string _old;
    bool _hadOld = false;
};

// A private runtime folder for the locks of one test.
struct LockFolderFixture : ::testing::Test {
    testsupport::TempDir dir;
    ScopedRuntimeDir runtime{dir.Path()};
};

// Runs the game's executable and waits at most timeoutMs for it to end;
// answers its exit code, or -1000 when it had to be killed.
int RunGameAndWait(int timeoutMs)
{
    pid_t pid = fork();
    if (pid == 0) {
        execl(ORBELVANE_EXE, ORBELVANE_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // An exit code lies between 0 and 255, so -999 for an end by a signal cannot be
            // mistaken for one.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -999;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    int status;
    waitpid(pid, &status, 0);
    return -1000;
}

}  // namespace

TEST(SingleInstanceLock, OneHolderPerFileUntilReleased)
{
    testsupport::TempDir dir;
    std::string path = dir.Path() + "/lock";
    SingleInstanceLock first(path);
    SingleInstanceLock second(path);
    EXPECT_EQ(first.Acquire(), SingleInstanceLock::kAcquired);
    EXPECT_EQ(first.Acquire(), SingleInstanceLock::kAcquired);
    // Two objects on one file must exclude each other even within a process; fcntl record locks,
    // which belong to the process, would let both in.
    EXPECT_EQ(second.Acquire(), SingleInstanceLock::kHeld);
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_EQ(second.Acquire(), SingleInstanceLock::kAcquired);

    SingleInstanceLock nowhere(dir.Path() + "/missing/lock");
    EXPECT_EQ(nowhere.Acquire(), SingleInstanceLock::kUnavailable);
}

TEST_F(LockFolderFixture, SecondCopyIsRefusedWhileTheFirstRunsAndAllowedAfterItEnds)
{
    OtherCopy first;
    ASSERT_TRUE(first.MayRun());
    EXPECT_FALSE(StartChecks::OkToRun(0, u"Tolv_GDF.dll", true));
    first.End();
    EXPECT_TRUE(StartChecks::OkToRun(0, u"Tolv_GDF.dll", true));
    // Now this process is the first copy.
    OtherCopy second;
    EXPECT_FALSE(second.MayRun());
}

TEST_F(LockFolderFixture, KilledCopyLeavesNoLockBehind)
{
    OtherCopy crashed;
    ASSERT_TRUE(crashed.MayRun());
    crashed.Kill();
    EXPECT_TRUE(StartChecks::OkToRun(0, u"Tolv_GDF.dll", true));
}

TEST_F(LockFolderFixture, WithoutSingleInstanceNoLockIsTaken)
{
    OtherCopy first;
    ASSERT_TRUE(first.MayRun());
    // The other copy still holds its lock, so passing shows that a held lock does not matter when
    // the last argument is false.
    EXPECT_TRUE(StartChecks::OkToRun(0, u"Tolv_GDF.dll", false));
}

TEST(StartChecks, LockNamesComeFromTheProgramFile)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(StartChecks::TakeInstanceLock(dir.Path(), u"Game.exe"));
    // The application name drops the extension, while the mutex name, and with it the lock file,
    // keeps it.
    EXPECT_EQ(StartChecks::GetApplicationName(), u"Game");
    wstring16 expected = ExclusionName::Create(u"Game.exe", ExclusionName::kPerUser);
    EXPECT_EQ(StartChecks::GetMutexName(), expected);
    EXPECT_TRUE(testsupport::FileExists(dir.Path() + "/" + Debug::WS2S(expected)));
}

TEST(StartChecks, LockFolderFallsBackToTheDataHome)
{
    testsupport::TempDir dir;
    testsupport::ScopedDataHome home(dir.Path() + "/data");
    {
        ScopedRuntimeDir runtime(dir.Path() + "/no-such-folder");
        EXPECT_EQ(StartChecks::LockFolder(), dir.Path() + "/data");
    }
    {
        ScopedRuntimeDir runtime(dir.Path());
        EXPECT_EQ(StartChecks::LockFolder(), dir.Path());
    }
}

TEST(StartChecks, UnusableLockFolderDoesNotStopTheStart)
{
    testsupport::TempDir dir;
    // A plain file where a folder is expected makes creating the lock fail even for root, whom
    // permissions would not stop.
    testsupport::WriteFile(dir.Path() + "/file", "x");
    EXPECT_TRUE(StartChecks::TakeInstanceLock(dir.Path() + "/file", u"orbelvane"));
    unsetenv("XDG_RUNTIME_DIR");
    testsupport::ScopedDataHome home(dir.Path() + "/file/data");
    EXPECT_TRUE(StartChecks::OkToRun(0, u"Tolv_GDF.dll", true));
}

TEST(StartChecks, OperatingSystemAndParentalChecksAllowTheStart)
{
    EXPECT_NE(StartChecks::DetermineOSVersion(), StartChecks::kWindowsXP);
    EXPECT_EQ(StartChecks::GetOSVersion(), StartChecks::kVersionUndefined);
    EXPECT_NE(StartChecks::GetOSVersionName(), u"");
    EXPECT_EQ(StartChecks::VerifyAccess(u"Tolv_GDF.dll"), 1);
    for (int osCheck : {-1, 0, 1}) {
        EXPECT_TRUE(StartChecks::OkToRun(osCheck, u"", false)) << "osCheck " << osCheck;
    }
}

TEST_F(LockFolderFixture, GameExitsWithZeroWhileAnotherCopyRuns)
{
    std::string exe = ORBELVANE_EXE;
    // This must be the name the game builds from its own executable, or the two would lock
    // different files and the game would start.
    wstring16 name = ExclusionName::Create(Debug::S2WS(exe.substr(exe.rfind('/') + 1)), ExclusionName::kPerUser);
    SingleInstanceLock running(dir.Path() + "/" + Debug::WS2S(name));
    ASSERT_EQ(running.Acquire(), SingleInstanceLock::kAcquired);
    // It ends at once; the cap only keeps a hung start from holding the suite.
    EXPECT_EQ(RunGameAndWait(120000), 0);
}

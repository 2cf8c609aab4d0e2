#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TestSupport.h"

namespace testsupport {

namespace {

int SignalNumber(const std::string& name)
{
    if (name == "HUP") return SIGHUP;
    if (name == "INT") return SIGINT;
    if (name == "QUIT") return SIGQUIT;
    if (name == "KILL") return SIGKILL;
    return SIGTERM;
}

}  // namespace

std::string UserFolder(const std::string& home)
{
    return home + "/Tolv/orbelvane/";
}

GameEnd Run(const GameRun& run)
{
    const std::string log = UserFolder(run.home) + "debug.txt";
    const std::string errors = run.home + "/stderr.txt";
    const std::string command = "exec env XDG_DATA_HOME='" + run.home + "' XDG_RUNTIME_DIR='" + run.home +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + run.environment + " " +
                                run.prefix + " '" GAME_DIR "/orbelvane' " + run.args;
    GameEnd end;
    // The log of an earlier start must not answer for this one.
    unlink(log.c_str());
    const pid_t pid = fork();
    if (pid < 0) {
        return end;
    }
    if (pid == 0) {
        // Its own process group: the quit signal reaches the game under a
        // tracer as well as the tracer.
        setpgid(0, 0);
        // The signals the test program may block or ignore (a runner's
        // background job ignores SIGINT and SIGQUIT) are the game's own again.
        for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
            ::signal(signal, SIG_DFL);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 2);
        }
        if (chdir(run.folder.c_str()) != 0) {
            _exit(127);
        }
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::milliseconds(
                                          static_cast<int>((run.waitFor.empty() ? run.waitSeconds : 30) * 1000));
    int status = 0;
    bool done = false;
    while (!done && Clock::now() < limit) {
        done = waitpid(pid, &status, WNOHANG) == pid;
        if (!done && !run.waitFor.empty() && ReadFile(log).find(run.waitFor) != std::string::npos) {
            break;
        }
        if (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (!done) {
        kill(-pid, SignalNumber(run.quitSignal));
        // A program that does not end within half a minute of being asked
        // is ended, and shows as killed.
        for (int i = 0; i < 600 && !done; ++i) {
            done = waitpid(pid, &status, WNOHANG) == pid;
            if (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        if (!done) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    // Nothing of the group may outlive the run: the next start would find
    // the single-copy lock still held.
    for (int i = 0; i < 600 && kill(-pid, 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(-pid, SIGKILL);
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.errors = ReadFile(errors);
    return end;
}

}  // namespace testsupport

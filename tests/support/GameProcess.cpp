#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

GameSession::GameSession(const GameRun& run) : _run(run)
{
    _log = UserFolder(run.home) + "debug.txt";
    _errors = run.home + "/stderr.txt";
    Start();
}

void GameSession::Start()
{
    const GameRun& run = _run;
    _done = false;
    _status = 0;
    _pid = -1;
    const std::string command = "exec env XDG_DATA_HOME='" + run.home + "' XDG_RUNTIME_DIR='" + run.home +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + run.environment + " " +
                                run.prefix + " '" +
                                (run.executable.empty() ? std::string(GAME_DIR "/orbelvane") : run.executable) +
                                "' " + run.args;
    // The log of an earlier start must not answer for this one.
    unlink(_log.c_str());
    const pid_t pid = fork();
    if (pid < 0) {
        _done = true;
        return;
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
        const int fd = open(_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 2);
        }
        if (chdir(run.folder.c_str()) != 0) {
            _exit(127);
        }
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    _pid = pid;
}

bool GameSession::RestartAfterRefusedDisplay()
{
    // On a heavily loaded machine (several suites at once) the X server now
    // and then refuses the game's own connection although it answered the
    // test's; the game then ends at once with its message, as it should.
    // Such a start is made again, twice at most, so the run tests the game
    // and not the machine. Runs under the dummy driver never restart.
    if (_restarts >= 2 || _run.environment.find("x11") == std::string::npos ||
        Log().find("Couldn't open X11 display") == std::string::npos) {
        return false;
    }
    ++_restarts;
    std::fprintf(stderr, "The X server refused the game's connection; starting it again.\n");
    Start();
    return true;
}

GameSession::~GameSession()
{
    End();
}

bool GameSession::Reap()
{
    if (!_done && _pid > 0) {
        _done = waitpid(_pid, &_status, WNOHANG) == _pid;
    }
    return _done;
}

std::string GameSession::Log() const
{
    return ReadFile(_log);
}

bool GameSession::WaitForLog(const std::string& text, int times, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    auto found = [&] {
        if (text.empty()) {
            return false;
        }
        const std::string log = Log();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
            ++count;
        }
        return count >= times;
    };
    while (Clock::now() < limit) {
        if (found()) {
            return true;
        }
        if (Reap()) {
            if (!found() && RestartAfterRefusedDisplay()) {
                continue;
            }
            return found();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return found();
}

GameEnd GameSession::End(double seconds)
{
    GameEnd end;
    if (_pid <= 0) {
        return end;
    }
    if (seconds > 0) {
        WaitForLog("", 1, seconds);
    }
    if (!Reap()) {
        kill(-_pid, SignalNumber(_run.quitSignal));
        // A program that does not end within half a minute of being asked
        // is ended, and shows as killed.
        for (int i = 0; i < 600 && !Reap(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!_done) {
            kill(-_pid, SIGKILL);
            waitpid(_pid, &_status, 0);
            _done = true;
        }
    }
    // Nothing of the group may outlive the run: the next start would find
    // the single-copy lock still held.
    for (int i = 0; i < 600 && kill(-_pid, 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(-_pid, SIGKILL);
    _pid = -1;
    end.exited = WIFEXITED(_status);
    end.code = end.exited ? WEXITSTATUS(_status) : -1;
    end.signal = WIFSIGNALED(_status) ? WTERMSIG(_status) : 0;
    end.errors = ReadFile(_errors);
    return end;
}

GameEnd Run(const GameRun& run)
{
    GameSession session(run);
    session.WaitForLog(run.waitFor, 1, run.waitFor.empty() ? run.waitSeconds : 30);
    return session.End();
}

}  // namespace testsupport

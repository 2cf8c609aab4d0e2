#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

XServer::XServer()
{
    // A server that dies while it starts (seen on a heavily loaded machine)
    // is tried again; what it printed is shown when the last try fails.
    for (int attempt = 1; attempt <= 3 && _display.empty(); ++attempt) {
        Start(attempt == 3);
    }
}

void XServer::Start(bool showErrors)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return;
    }
    char errorsPath[] = "/tmp/xserver-errors-XXXXXX";
    const int errors = mkstemp(errorsPath);
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return;
    }
    if (pid == 0) {
        close(pipeFds[0]);
        // The server writes its display number to the pipe once it answers.
        const std::string fd = std::to_string(pipeFds[1]);
        if (errors >= 0) {
            dup2(errors, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string number;
    pollfd in{pipeFds[0], POLLIN, 0};
    while (poll(&in, 1, 15000) > 0) {
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(pipeFds[0]);
    if (!number.empty()) {
        _pid = pid;
        _display = ":" + number;
    } else {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (showErrors && errors >= 0) {
            std::system(("cat '" + std::string(errorsPath) + "' >&2").c_str());
        }
    }
    if (errors >= 0) {
        close(errors);
        unlink(errorsPath);
    }
}

XServer::~XServer()
{
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
}

bool XServer::Available()
{
    return std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") == 0;
}

bool XServer::Command(const std::string& command) const
{
    return Running() && std::system(("DISPLAY=" + _display + " " + command + " >/dev/null 2>&1").c_str()) == 0;
}

bool XServer::Click(int x, int y) const
{
    // The pointer rests a moment first, as a player's does, so the game sees
    // the move before the press.
    return Command("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                   " sleep 0.3 click 1");
}

bool XServer::Type(const std::string& text) const
{
    return Command("xdotool type --delay 80 '" + text + "'");
}

bool XServer::Key(const std::string& keys) const
{
    return Command("xdotool key " + keys);
}

bool XServer::Screenshot(const std::string& path) const
{
    return Command("import -window root '" + path + "'");
}

}  // namespace testsupport

#include "XServer.h"

#include <SDL/SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace testsupport {

XServer::XServer()
{
    // Servers that pick their number themselves all try the lowest free
    // ones, and many starting at once (several suites on one machine) can
    // steal each other's lock files and end up sharing a number. Each
    // server here takes a random number from a wide range and counts as
    // started only when its own process holds that number's lock file and
    // takes a client; otherwise another number is tried.
    std::mt19937 pick(std::random_device{}() ^ static_cast<unsigned>(getpid()));
    for (int attempt = 1; attempt <= 5 && _display.empty(); ++attempt) {
        Start(1000 + static_cast<int>(pick() % 30000), attempt == 5);
    }
}

void XServer::Start(int number, bool showErrors)
{
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (access(lock.c_str(), F_OK) == 0 || access(socket.c_str(), F_OK) == 0) {
        return;
    }
    char errorsPath[] = "/tmp/xserver-errors-XXXXXX";
    const int errors = mkstemp(errorsPath);
    const pid_t pid = fork();
    if (pid < 0) {
        return;
    }
    if (pid == 0) {
        if (errors >= 0) {
            dup2(errors, 2);
        }
        const std::string display = ":" + std::to_string(number);
        // -noreset: without it the server resets itself whenever its last
        // client leaves (a game killed or ended, between two xdotool calls),
        // and on a loaded machine the next game's connection can come during
        // that reset and be refused.
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string display = ":" + std::to_string(number);
    bool answers = false;
    for (int i = 0; i < 150 && !answers; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            break;
        }
        std::ifstream holder(lock);
        pid_t lockPid = 0;
        answers = (holder >> lockPid) && lockPid == pid &&
                  std::system(("DISPLAY=" + display + " xdotool getmouselocation >/dev/null 2>&1").c_str()) == 0;
        if (!answers) {
            usleep(100000);
        }
    }
    if (answers) {
        _pid = pid;
        _display = display;
    } else {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (showErrors && errors >= 0) {
            std::system(("echo 'The X server " + display + " did not start:' >&2; cat '" + std::string(errorsPath) +
                         "' >&2").c_str());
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

bool XServer::OpenSdlWindow(int w, int h) const
{
    setenv("DISPLAY", _display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL on %s: %s\n", _display.c_str(), SDL_GetError());
        return false;
    }
    return SDL_SetVideoMode(w, h, 32, SDL_SWSURFACE) != nullptr;
}

bool XServer::Available()
{
    return std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") == 0;
}

bool XServer::Command(const std::string& command) const
{
    return Running() && std::system(("DISPLAY=" + _display + " " + command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string XServer::Steps(int x, int y)
{
    if (_pointerX < 0) {
        // Where the server put the pointer: read once, then followed.
        _pointerX = 400;
        _pointerY = 300;
        if (FILE* out = popen(("DISPLAY=" + _display + " xdotool getmouselocation 2>/dev/null").c_str(), "r")) {
            int px = 0, py = 0;
            if (std::fscanf(out, "x:%d y:%d", &px, &py) == 2) {
                _pointerX = px;
                _pointerY = py;
            }
            pclose(out);
        }
    }
    std::string words;
    while (_pointerX != x || _pointerY != y) {
        const int dx = std::max(-kStep, std::min(kStep, x - _pointerX));
        const int dy = std::max(-kStep, std::min(kStep, y - _pointerY));
        _pointerX += dx;
        _pointerY += dy;
        words += " mousemove " + std::to_string(_pointerX) + " " + std::to_string(_pointerY) + " sleep 0.008";
    }
    return words;
}

bool XServer::MoveTo(int x, int y)
{
    const std::string steps = Steps(x, y);
    return steps.empty() || Command("xdotool" + steps);
}

bool XServer::Click(int x, int y)
{
    // The pointer rests a moment first, as a player's does, so the game sees
    // the move before the press.
    return Command("xdotool" + Steps(x, y) + " sleep 0.3 click 1");
}

bool XServer::Drag(int fromX, int fromY, int toX, int toY)
{
    if (!Command("xdotool" + Steps(fromX, fromY) + " sleep 0.3 mousedown 1 sleep 0.2"))
        return false;
    return Command("xdotool" + Steps(toX, toY) + " sleep 0.3 mouseup 1");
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

std::vector<unsigned char> XServer::Region(int x, int y, int w, int h) const
{
    std::vector<unsigned char> pixels;
    if (!Running() || w <= 0 || h <= 0)
        return pixels;
    const std::string command = "DISPLAY=" + _display + " import -window root -crop " + std::to_string(w) + "x" +
                                std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y) +
                                " -depth 8 rgb:- 2>/dev/null";
    if (FILE* out = popen(command.c_str(), "r")) {
        unsigned char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0)
            pixels.insert(pixels.end(), buffer, buffer + n);
        pclose(out);
    }
    if (pixels.size() != size_t(w) * size_t(h) * 3)
        pixels.clear();
    return pixels;
}

int XServer::Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        // A pixel counts when it moved clearly, not by a shade.
        const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        n += d > 24;
    }
    return n;
}

}  // namespace testsupport

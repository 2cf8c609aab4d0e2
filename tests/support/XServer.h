// A private X server (Xvfb, 800 x 600) for the tests that play the real
// executable as a player would, with xdotool to move, click and type and
// ImageMagick's import to take screenshots. Stopped at scope end.
#pragma once

#include <string>

namespace testsupport {

class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Xvfb and xdotool are installed.
    static bool Available();
    // The server answers; its display is then ":N".
    bool Running() const { return !_display.empty(); }
    const std::string& Display() const { return _display; }
    // Each answers whether its xdotool or import command succeeded.
    bool Click(int x, int y) const;
    bool Type(const std::string& text) const;
    bool Key(const std::string& keys) const;
    bool Screenshot(const std::string& path) const;

private:
    void Start(int number, bool showErrors);
    bool Command(const std::string& command) const;

    int _pid = -1;
    std::string _display;
};

}  // namespace testsupport

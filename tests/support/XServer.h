// A private X server (Xvfb, 800 x 600) for the tests that play the real
// executable as a player would, with xdotool to move, click and type and
// ImageMagick's import to take screenshots. Stopped at scope end.
#pragma once

#include <string>
#include <vector>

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
    // Each answers whether its xdotool or import command succeeded. The
    // pointer travels as a hand moves it: from where it is to the target in
    // steps of at most kStep pixels, then rests there a moment.
    static constexpr int kStep = 10;
    bool MoveTo(int x, int y);
    bool Click(int x, int y);
    // A press here, the pointer carried in steps to there, the release.
    bool Drag(int fromX, int fromY, int toX, int toY);
    bool Type(const std::string& text) const;
    bool Key(const std::string& keys) const;
    bool Screenshot(const std::string& path) const;
    // SDL's video on this server in this process: DISPLAY and the x11
    // driver set, SDL started and a window of w x h opened.
    bool OpenSdlWindow(int w, int h) const;
    // The screen's pixels of a rectangle, three bytes (red, green, blue)
    // each, row by row; empty when it could not be read.
    std::vector<unsigned char> Region(int x, int y, int w, int h) const;
    // How many pixels of the rectangle differ between two reads of it.
    static int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

private:
    void Start(int number, bool showErrors);
    bool Command(const std::string& command) const;
    // The xdotool words that carry the pointer to (x, y) in steps.
    std::string Steps(int x, int y);

    int _pid = -1;
    std::string _display;
    int _pointerX = -1, _pointerY = -1;   // where the pointer was left; -1 unknown
};

}  // namespace testsupport

// CastMemberFlash shows a Flash movie as an image member: a kit window plays
// the movie, changed rectangles are copied into the member's own canvas and
// input is passed on to the kit. No Flash kit exists on this platform, so a
// member never gets a window: it stays a plain image of its initial canvas,
// every movie operation does nothing and every query answers -1, false or
// black, as it does wherever the kit is missing. The request texts it would
// send are still built safely (escaped XML, encoded variables), so the
// interface keeps its meaning.
#pragma once

#include <vector>

#include "stage/CastMemberImage.h"
#include "core/Rectangle.h"

class ConfigFile;

class CastMemberFlash : public CastMemberImage {
public:
    CastMemberFlash(Cast* cast, int x, int y, int width, int height, int priority, SDL_PixelFormat* format);
    CastMemberFlash(Cast* cast, wstring16 movie, int x, int y, int width, int height, int priority,
                    SDL_PixelFormat* format);
    ~CastMemberFlash() override;

    // Answers an ExternalInterface call from the movie; empty by default.
    virtual wstring16 OnFlashExternalInterfaceCall(const wstring16& request);
    virtual void OnFlashFSCommand(const wstring16& command, const wstring16& arguments);

    void FlashFree();
    void FlashLoadMovie(wstring16 movie);
    void FlashLoadMovieEx(wstring16 movie, ConfigFile* cfg, const wstring16& section);
    void SetFlashVariablesFromCfgSection(ConfigFile* cfg, const wstring16& section);
    void FlashPlay();
    void FlashStop();
    void FlashRewind();
    void FlashGoForward();
    void FlashGoBackward();
    void FlashGotoFrame(int frame);
    int FlashCurrentFrame();
    int FlashTotalFrames();
    bool FlashIsPlaying();
    void FlashBackGroundColor(Color color);
    Color FlashBackGroundColor();
    wstring16 FlashCallFunctionEx(const wstring16& name, const std::vector<wstring16>& arguments);
    wstring16 FlashCallFunction(const wstring16& name, const wstring16& a, const wstring16& b);
    void ImageUpdating(bool on) { _updatingOff = !on; }
    bool ImageUpdating() const { return !_updatingOff; }
    void SetImageUpdateFrequency(int n, bool now);
    int GetImageUpdateFrequency() const { return _frequency; }
    void AddUpdateRect(const Rectangle& rect);
    void FlashUpdate();
    void UpdateFrame();
    // With a frame rate, a movie shows the frame its running time gives.
    void SetFrameRate(int framesPerSecond) { _frameRate = framesPerSecond; }
    int GetFrameRate() const { return _frameRate; }
    bool IsLoaded() const { return _loaded; }
    bool HasWindow() const { return _window != nullptr; }
    const std::vector<Rectangle>& GetPendingRects() const { return _pending; }

    // The ExternalInterface request for a call: names and arguments are
    // escaped for XML, so no text can change the request's structure.
    static wstring16 BuildInvokeRequest(const wstring16& name, const std::vector<wstring16>& arguments);
    // The Flash variables of a section, "name=value&" each, with names and
    // values percent-encoded so a value cannot add variables.
    static wstring16 BuildFlashVariables(ConfigFile* cfg, const wstring16& section);
    // The kit's virtual key for an SDL key, or 0 for none.
    static int VirtualKeyFor(SDLKey key);

    int GetClassMemberType() const override { return 15; }
    bool MouseDown(int x, int y, int button) override;
    bool MouseUp(int x, int y, int button) override;
    bool MouseDrag(int x, int y) override;
    bool MouseMove(int x, int y, bool flag) override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) override;
    bool KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) override;
    void Animate(unsigned time) override;
    bool AtRest() const override { return false; }
    // A loaded movie plays on: it is updated every few frames.
    unsigned TimeToNextChange(unsigned now) const override
    {
        return _loaded ? 0 : CastMemberImage::TimeToNextChange(now);
    }

private:
    static Image* MakeCanvasImage(int width, int height, SDL_PixelFormat* format);
    void Init(int x, int y, int width, int height, int priority, SDL_PixelFormat* format);

    int _currentFrame = -1;      // -1: no movie, or the last read failed
    int _countdown = 0;          // frames until the next copy
    int _frequency = 3;          // copy every this many frames
    bool _updatingOff = false;
    bool _loaded = false;
    void* _window = nullptr;     // the kit window; never made without a kit
    wstring16 _moviePath;
    bool _alphaSurface = false;  // the member's canvas has an alpha channel
    int _frameRate = 0;
    int _width = 0;
    int _height = 0;
    std::vector<Rectangle> _pending;   // changed areas, member coordinates
};

// The framework's random services: the everyday ranges drawn from the
// engine's RuntimeRandom (seeded with SetSeed, so a seed reproduces the same
// draws on every machine) and the 32-bit identifiers drawn from the one
// MT19937, which this class owns for the whole process. The start checks and
// the saved-game services hand over to the platform layer.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <memory>

#include "core/Text.h"

class AnimationManager;
class MT19937;

class Framework {
public:
    Framework();
    virtual ~Framework();
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;

    // The application object: the last framework made, null once it is gone.
    static Framework* _theApp;

    // Services the sprite stage asks of the application. Until start-up
    // builds them, they answer as a plain desktop session would: focus, high
    // detail, an 800 x 600 screen at 32 bits.
    virtual AnimationManager* GetAnimationManager() { return _animationManager; }
    void SetAnimationManager(AnimationManager* manager) { _animationManager = manager; }
    virtual bool HasInputFocus() { return true; }
    virtual bool IsGameIconic() { return false; }
    virtual void IconifyWindow() {}
    virtual bool GetHighDetail() { return _highDetail; }
    virtual void SetHighDetail(bool on) { _highDetail = on; }
    virtual bool AllowDoubleBufferMode() { return true; }
    virtual int GetAppWidth() { return 800; }
    virtual int GetAppHeight() { return 600; }
    virtual int GetAppBytesPerPixel() { return 32; }
    virtual SDL_PixelFormat* GetSWPixelFormat();
    virtual bool ShowFPS() { return false; }
    virtual int GetMovingAverageFPS() { return 0; }
    virtual void SetFPS(int fps) { _fps = fps; }
    int GetFPS() const { return _fps; }
    virtual int JoystickXToMouseX(int x) { return x; }
    virtual int JoystickYToMouseY(int y) { return y; }
    virtual void ShowCursor() {}
    virtual void OnInputFocus() {}
    virtual bool IsEmbeddedInBrumeHost() { return false; }
    virtual bool BrumeHostOverridesCursor() { return false; }

    // lo + trunc(r * (hi - lo + 1) / 32768) with r from 0 to 32767.
    static int RandInt(int a, int b);
    // lo + r / 32767 * (hi - lo + 0.000001), in single precision.
    static float RandFloat(float a, float b);
    static uint32_t RandInt32(uint32_t a, uint32_t b);
    static void SetSeed(uint32_t seed);

    // Replaces the generator with one seeded so.
    static void SeedGenerator(uint32_t seed);
    // The process's generator, made with the tick count on first use.
    static MT19937& GetGenerator();

    // The start checks, made before the application object exists; false
    // means another copy runs and the program ends at once with exit code 0.
    static bool OkToRun(int osCheck, const wstring16& gdfPath, bool singleInstance);
    static wstring16 CreateExclusionName(const wstring16& name, int kind);
    static int DetermineOSVersion();
    static int GetOSVersion();
    // The shell's saved-game file under the per-user "Saved Games/Tolv"
    // folder; 1 when the folder or file was made, 0 when nothing could be.
    static int GetSavedGamesPath(char16* buffer, int size, const wstring16& gameFolder);
    static int WriteRichSavedGame(const wstring16& fileName, const wstring16& extension,
                                  const wstring16& gameFolder, int thumbnailOffset,
                                  const wstring16& gameId, const wstring16& thumbnailFile);

private:
    static std::unique_ptr<MT19937> _generator;

    AnimationManager* _animationManager = nullptr;   // the primary manager; not owned here
    bool _highDetail = true;
    int _fps = 0;
};

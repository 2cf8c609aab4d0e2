// The framework's random services: the everyday ranges drawn from the
// engine's RuntimeRandom (seeded with SetSeed, so a seed reproduces the same
// draws on every machine) and the 32-bit identifiers drawn from the one
// MT19937, which this class owns for the whole process. The start checks and
// the saved-game services hand over to the platform layer.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Text.h"

class MT19937;

class Framework {
public:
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
};

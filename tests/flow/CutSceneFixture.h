// A small world for the cut-scene and story tests: the animation tests'
// folder, cast and recording services, display texts and the story font
// registered, pictures written as BMP files, and an owner script that
// records the state changes it is asked for.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <string>
#include <utility>
#include <vector>

#include "../stage/AnimationFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "platform/PlatformFiles.h"
#include "stage/Resources.h"
#include "stage/Script.h"

namespace storytest {

class OwnerScript : public Script {
public:
    void ChangeState(int state, int delay) override
    {
        changes.push_back({state, delay});
        Script::ChangeState(state, delay);
    }
    using Script::ChangeState;
    std::vector<std::pair<int, int>> changes;
};

// A one-colour picture of w x h pixels, as a BMP file at path (folders made).
inline void WritePicture(const std::string& path, int w, int h)
{
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        PlatformFiles::MakeDirectories(path.substr(0, slash));
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 90, 160));
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << path;
    SDL_FreeSurface(s);
}

class StoryTest : public animtest::AnimationTest {
protected:
    void SetUp() override
    {
        animtest::AnimationTest::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        Resources::RegisterFontName(u"FONT18", AsciiTo16(std::string(GAME_DIR) + "/fonts/DejaVuSerif.ttf,18"));
    }
    void TearDown() override
    {
        // Members queued for release go while what they show still exists.
        cast.EndAnimationCycle();
        cast.DestroyCastMembers();
        Resources::DestroyCfgs();
        Resources::DestroyFonts();
        TTF_Quit();
        animtest::AnimationTest::TearDown();
    }
    // Registers the display texts, "key=text" lines of section text.
    void Strings(const std::string& lines)
    {
        testsupport::WriteFile("cfg/strings.cfg", "[text]\n" + lines);
        Resources::RegisterCfg(new ConfigFile(u"cfg/strings.cfg"), u"CFG_STRINGS");
    }
    // A configuration registered with the animation services under name.
    ConfigFile* Registered(const wstring16& name, const std::string& text, const std::string& file)
    {
        testsupport::WriteFile(file, text);
        owned.push_back(std::make_unique<ConfigFile>(AsciiTo16(file)));
        services.cfgs[name] = owned.back().get();
        return owned.back().get();
    }

    OwnerScript owner;
    std::vector<std::unique_ptr<ConfigFile>> owned;
};

}  // namespace storytest

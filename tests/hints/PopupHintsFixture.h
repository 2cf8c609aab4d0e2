// A small world for the pop-up hint tests: the dialog tests' dummy screen,
// a private folder (the working directory and the per-user folder) holding
// a hints configuration and its balloon and button pictures, the hint font,
// an owner that counts its dialog clearings and hands out a player file,
// and a listener that records what the balloons tell it.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../dialogs/DialogFixture.h"
#include "../stage/AnimationFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "dialogs/DialogItem.h"
#include "hints/PopupHintsDialog.h"
#include "hints/PopupHintsHost.h"
#include "hints/PopupHintsManager.h"
#include "platform/PlatformFiles.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace hinttest {

// The balloons are 200 x 100, the done button four frames of 40 x 20.
constexpr int kBalloonW = 200;
constexpr int kBalloonH = 100;

inline const char* const kHintsCfg = R"([default]
backgroundDL=images/dl.bmp
backgroundUR=images/ur.bmp
donebutton=images/done.bmp
backgroundDLOffset=-10,-100
backgroundDROffset=-190,-100
backgroundULOffset=-10,0
backgroundUROffset=-190,0
controlsULOffset=0,12
controlsUROffset=0,12
textpos=10,8
textwidth=180
font=FONT_HINT
textcolor=10,20,30,255
buttonpos=150,70
priority=12
balloonIdx=3
showfirsttime=1

[hintbare]
note=a section with no key of a hint

[hintlesson]
text=Swap these two.
balloonIdx=2
priority=7
timeout=1500
exitonanyclick=1
backgroundDLOffset=5,5

[hintonce]
showfirsttime=1
text=Once only.
startpos=300,620
endpos=300,330
balloonIdx=1

[hintseen]
showfirsttime=1
text=Seen before.

[hintownbutton]
donebutton=images/own.bmp
disposeoutside=1
allowdragging=1
sound=AU_OTHER

[hintfar]
balloonIdx=9

[hintescape]
backgroundDL=../outside.bmp

[nothint]
text=never read
)";

// A one-colour BMP of w x h at path.
inline void WriteBmp(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << path;
    SDL_FreeSurface(s);
}

// Clears its cast's dialogs as the game screen does before a hint shows.
class HintOwner : public PopupHintsHost {
public:
    void CloseActiveDialog() override
    {
        ++closes;
        if (cast)
            cast->ForceDialogsDispose(true);
    }
    ConfigFile* GetPlayerConfig() override { return player; }
    int closes = 0;
    ConfigFile* player = nullptr;
    Cast* cast = nullptr;
};

// Records "<dialog>,<item>,<how>" for every close it is told of.
class BalloonLog : public DialogListener {
public:
    void DialogButtonClicked(int d, int item, int how) override
    {
        told.push_back(std::to_string(d) + "," + std::to_string(item) + "," + std::to_string(how));
        if (onTold)
            onTold();
    }
    std::vector<std::string> told;
    std::function<void()> onTold;
};

class HintsTest : public dialogtest::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        _home = std::make_unique<testsupport::ScopedDataHome>(_dir.Path() + "/home");
        _cwd = std::make_unique<animtest::ScopedCwd>(_dir.Path());
        PlatformFiles::MakeDirectories(_dir.Path() + "/images");
        WriteBmp("images/dl.bmp", kBalloonW, kBalloonH, 240, 230, 200);
        WriteBmp("images/ur.bmp", kBalloonW, kBalloonH, 200, 230, 240);
        WriteBmp("images/done.bmp", 160, 20, 90, 60, 30);
        WriteBmp("images/own.bmp", 160, 20, 30, 60, 90);
        WriteBmp("outside.bmp", 10, 10, 0, 0, 0);
        testsupport::WriteFile("hints.cfg", kHintsCfg);
        testsupport::WriteFile("Anna.plr", "[hintswasshown]\nhintseen=1\n");
        Resources::RegisterCfgName(u"CFG_TESTHINTS", u"hints.cfg");
        Resources::RegisterFontName(u"FONT_HINT", stagetest::SansFontPath() + u",15");
        player = std::make_unique<ConfigFile>(u"Anna.plr", true);
        owner.player = player.get();
        owner.cast = &MainCast();
    }
    void TearDown() override
    {
        hints.reset();
        // Balloons handed to their cast's release go before their pictures.
        MainCast().EndAnimationCycle();
        for (Cast* cast : {manager->GetCast(), manager->GetOwnCast()})
            if (cast)
                cast->DestroyCastMembers();
        player.reset();
        Resources::DestroyCfgs();
        Resources::DestroyFonts();
        _cwd.reset();
        _home.reset();
        DialogTest::TearDown();
    }
    PopupHintsManager* MakeManager()
    {
        hints = std::make_unique<PopupHintsManager>(&owner, u"CFG_TESTHINTS", &MainCast(), &listener);
        return hints.get();
    }
    // The balloon's text lines in order.
    static std::vector<DialogItem*> Lines(PopupHintsDialog* balloon)
    {
        std::vector<DialogItem*> lines;
        for (DialogItem* item : balloon->GetItems())
            if (item->GetID() >= PopupHintsManager::kFirstTextItemId)
                lines.push_back(item);
        return lines;
    }
    // Runs the balloon through its pop-in to its waiting state.
    void PopIn()
    {
        RunTo(_now + 450);
    }

    HintOwner owner;
    BalloonLog listener;
    std::unique_ptr<ConfigFile> player;
    std::unique_ptr<PopupHintsManager> hints;

private:
    testsupport::TempDir _dir;
    std::unique_ptr<testsupport::ScopedDataHome> _home;
    std::unique_ptr<animtest::ScopedCwd> _cwd;
};

}  // namespace hinttest

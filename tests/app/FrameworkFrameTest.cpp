#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InstallFolderFixture.h"
#include "TestSupport.h"
#include "core/Audio.h"
#include "core/Debug.h"
#include "core/EventHandler.h"
#include "core/File.h"
#include "app/Framework.h"
#include "core/GameTime.h"
#include "core/Music.h"
#include "dialogs/CastMemberDialog.h"
#include "stage/Script.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMember.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/CastMemberCursor.h"

namespace {

// Counts its frames and the keys it is offered, and runs a hook in its frame.
class RecordingScript : public Script {
public:
    void DoScript(unsigned now) override
    {
        ++frames;
        if (hook) {
            hook();
        }
        Script::DoScript(now);
    }
    bool KeyDown(SDLKey key, SDLMod, unsigned short, bool) override
    {
        keys.push_back(key);
        return false;
    }
    int frames = 0;
    std::vector<SDLKey> keys;
    std::function<void()> hook;
};

// The host member of a nested screen, switched active or not by the test;
// it counts the renders of its screen.
class Host : public CastMemberAnimationManager {
public:
    explicit Host(Cast* cast) : CastMemberAnimationManager(nullptr, cast, Dimension(1, 1), 0, 0, 1, false) {}
    bool Active() const override { return active; }
    void SceneRendered() override { ++renders; }
    bool active = true;
    int renders = 0;
};

// A member with a size, which counts its deletion.
class Counted : public CastMember {
public:
    explicit Counted(Cast* cast, int* deaths = nullptr) : CastMember(cast, 0, 0, 1), _deaths(deaths)
    {
        SetDimensions(20, 20);
        Show();
    }
    ~Counted() override
    {
        if (_deaths) {
            ++*_deaths;
        }
    }

private:
    int* _deaths;
};

class FrameworkFrame : public InstallFolderFixture {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        Install("cfg/vendor.cfg", "[vendor]\r\nname=Acme\r\n");
        Install("game.cfg", "[game]\r\nfullscreen=0\r\n");
        framework = std::make_unique<Framework>();
        char arg0[] = "orbelvane";
        char* argv[] = {arg0};
        ASSERT_TRUE(framework->OnInit(1, argv));
        primary = framework->GetAnimationManager();
        ASSERT_NE(primary, nullptr);
        primary->SetScript(&script);
    }
    void TearDown() override
    {
        for (auto& nested : nesteds) {
            framework->RegisterSecondaryAnimationManager(nested.get(), false);
        }
        nesteds.clear();
        framework->OnExit();
        framework.reset();
        InstallFolderFixture::TearDown();
    }
    // A nested screen whose host sits in the cast given (the primary cast by
    // default), registered with the framework.
    AnimationManager* Nested(Cast* hostCast = nullptr, Host** host = nullptr)
    {
        Host* member = new Host(hostCast ? hostCast : primary->GetCast());
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 100, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        nesteds.push_back(std::make_unique<AnimationManager>(framework.get(), surface, false, false));
        AnimationManager* nested = nesteds.back().get();
        nested->SetOwner(member);
        framework->RegisterSecondaryAnimationManager(nested, true);
        if (host) {
            *host = member;
        }
        return nested;
    }
    // The nested screens start working after the primary one ran 4 frames.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            framework->DoIt();
        }
    }
    void Key(SDLKey key, int mod = KMOD_NONE)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = static_cast<SDLMod>(mod);
        framework->OnEvent(&event);
    }
    void Blur()
    {
        SDL_Event event{};
        event.type = SDL_ACTIVEEVENT;
        event.active.gain = 0;
        event.active.state = SDL_APPINPUTFOCUS;
        framework->OnEvent(&event);
    }
    // A cursor of 16 x 16 frames from a cursor configuration; extra goes
    // into its background section.
    CastMemberCursor* MakeCursor(int x, int y, const std::string& extra = "", Cast* cast = nullptr)
    {
        SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 16, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_SaveBMP(picture, "cursor.bmp");
        SDL_FreeSurface(picture);
        std::string text = "[background]\r\n" + extra;
        for (const char* section : {"arrowcursor", "handcursor", "waitcursor"}) {
            text += std::string("[") + section + "]\r\nimg=cursor.bmp\r\nframes=2\r\nhotspot=0,0\r\n";
        }
        Install("cursors.cfg", text);
        ConfigFile cfg(u"cursors.cfg");
        framework->CreateCursors(&cfg, cast ? cast : primary->GetCast());
        auto* cursor = static_cast<CastMemberCursor*>(framework->GetCursor());
        if (cursor) {
            cursor->Move(x, y, false);
        }
        return cursor;
    }
    void PadClick(Uint8 type)
    {
        SDL_Event event{};
        auto* pad = reinterpret_cast<PadEventRecord*>(&event);
        pad->type = type;
        pad->control = 1;
        framework->OnEvent(&event);
    }

    std::unique_ptr<Framework> framework;
    AnimationManager* primary = nullptr;
    RecordingScript script;
    std::vector<std::unique_ptr<AnimationManager>> nesteds;
};

}  // namespace

// A nested screen animates while its host sits in the current cast, paints
// only while the host is active, and one whose host is elsewhere does
// neither, though its deferred deletions still happen every frame.
TEST_F(FrameworkFrame, NestedScreensRunByWhereTheirHostSits)
{
    Cast elsewhere(primary, nullptr);
    Host* runningHost = nullptr;
    Host* inactiveHost = nullptr;
    Host* awayHost = nullptr;
    AnimationManager* running = Nested(nullptr, &runningHost);
    AnimationManager* inactive = Nested(nullptr, &inactiveHost);
    AnimationManager* away = Nested(&elsewhere, &awayHost);
    inactiveHost->active = false;
    RecordingScript runningScript, inactiveScript, awayScript;
    running->SetScript(&runningScript);
    inactive->SetScript(&inactiveScript);
    away->SetScript(&awayScript);
    int deaths = 0;
    auto* doomed = new Counted(away->GetCast(), &deaths);

    Frames(6);
    Cast::SafeDelete(away->GetCast(), doomed);
    Frames(1);

    EXPECT_GT(runningScript.frames, 0);
    EXPECT_GT(runningHost->renders, 0);
    EXPECT_GT(inactiveScript.frames, 0);
    EXPECT_EQ(inactiveHost->renders, 0);
    EXPECT_EQ(awayScript.frames, 0);
    EXPECT_EQ(awayHost->renders, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(framework->AnimAllowedToRun(inactive));
    EXPECT_TRUE(framework->AnimAllowedToRun(running));
}

// A screen that let a big set go asks for the freed pages to go back: the
// request stands through the frame it was made in, while that frame's
// deferred deletions happen, and is taken at the frame's end.
TEST_F(FrameworkFrame, FreedMemoryGoesBackAtTheEndOfTheFrameItWasAskedIn)
{
    AnimationManager* nested = Nested();
    RecordingScript script;
    nested->SetScript(&script);
    Frames(6);
    int deaths = 0;
    auto* doomed = new Counted(nested->GetCast(), &deaths);
    bool pendingInFrame = false;
    script.hook = [&] {
        Cast::SafeDelete(nested->GetCast(), doomed);
        framework->ReturnFreedMemoryAfterFrame();
        pendingInFrame = framework->IsFreedMemoryReturnPending();
        script.hook = nullptr;
    };
    Frames(1);
    EXPECT_TRUE(pendingInFrame);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(framework->IsFreedMemoryReturnPending());
}

// A change of the list during a frame cuts that frame's walks short;
// registering a screen already registered changes nothing.
TEST_F(FrameworkFrame, ChangingTheListCutsTheWalkShort)
{
    AnimationManager* first = Nested();
    Host* secondHost = nullptr;
    AnimationManager* second = Nested(nullptr, &secondHost);
    RecordingScript firstScript, secondScript;
    first->SetScript(&firstScript);
    second->SetScript(&secondScript);
    Frames(6);
    const int frames = secondScript.frames;
    const int renders = secondHost->renders;

    firstScript.hook = [&] { framework->RegisterSecondaryAnimationManager(first, true); };
    Frames(1);
    EXPECT_EQ(secondScript.frames, frames + 1) << "registering again is no change";
    EXPECT_EQ(secondHost->renders, renders + 1);
    EXPECT_EQ(framework->SecondaryAnimationManagerCount(), 2u);

    AnimationManager* third = Nested();
    firstScript.hook = [&] {
        framework->RegisterSecondaryAnimationManager(third, false);
        firstScript.hook = nullptr;
    };
    Frames(1);
    EXPECT_EQ(secondScript.frames, frames + 1) << "the walk stopped after the change";
    EXPECT_EQ(secondHost->renders, renders + 1) << "no nested screen renders in that frame";
    Frames(1);
    EXPECT_EQ(secondScript.frames, frames + 2);
    EXPECT_EQ(secondHost->renders, renders + 2);
}

// Pad-made clicks carry 0,0 and happen where the cursor is; without a
// cursor 0,0 stays 0,0.
TEST_F(FrameworkFrame, PadClickArrivesAtTheCursor)
{
    primary->SetMasterInput(true);
    PadClick(PAD_MOUSE_DOWN);
    Frames(1);
    EXPECT_EQ(primary->GetLastMouseX(), 0);
    EXPECT_EQ(primary->GetLastMouseY(), 0);

    ASSERT_NE(MakeCursor(120, 80), nullptr);
    PadClick(PAD_MOUSE_UP);
    Frames(1);
    EXPECT_EQ(primary->GetLastMouseX(), 120);
    EXPECT_EQ(primary->GetLastMouseY(), 80);
    EXPECT_TRUE(framework->UsedJoystick());
}

// Pad motion moves the pointer from where the cursor points, and the
// cursor follows.
TEST_F(FrameworkFrame, PadMotionMovesFromTheCursor)
{
    CastMemberCursor* cursor = MakeCursor(100, 100);
    ASSERT_NE(cursor, nullptr);
    const struct {
        short xrel;
        short yrel;
        int x;
        int y;
    } rows[] = {
        {-32000, 32000, 68, 68},   // stick left and up
        {32000, -32000, 100, 100},
        {-32000, 0, 68, 100},
        {-32000, 0, 36, 100},
    };
    for (const auto& row : rows) {
        framework->OnMouseMove(0, 0, row.xrel, row.yrel, false, false, false, true);
        int x = -1;
        int y = -1;
        SDL_GetMouseState(&x, &y);
        EXPECT_EQ(x, row.x) << row.xrel;
        EXPECT_EQ(y, row.y) << row.yrel;
        EXPECT_EQ(cursor->GetX(), row.x);
        EXPECT_EQ(cursor->GetY(), row.y);
    }
}

TEST_F(FrameworkFrame, CursorFromTheCursorConfiguration)
{
    const struct {
        const char* background;
        bool shadow;
    } rows[] = {
        {"", true},
        {"cursorshadow=0,0\r\n", false},
        {"cursorsuseperpixelalpha=1\r\ncursorshadow=5,5\r\n", false},
    };
    for (const auto& row : rows) {
        CastMemberCursor* cursor = MakeCursor(10, 10, row.background);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->GetName(), u"cursor");
        EXPECT_EQ(cursor->ShowDropShadow(), row.shadow) << row.background;
        EXPECT_EQ(primary->GetCast()->GetCursor(), cursor);
        EXPECT_EQ(cursor->GetW(), 16) << "two frames in one row";
    }
}

// A modal dialog on the main screen keeps button and wheel events from the
// nested screens; motion and keys still reach them.
TEST_F(FrameworkFrame, ModalDialogBlocksNestedButtonsButNotMotionOrKeys)
{
    AnimationManager* nested = Nested();
    RecordingScript nestedScript;
    nested->SetScript(&nestedScript);
    Frames(6);
    auto* dialog = new CastMemberDialog(primary->GetCast(), 0, nullptr);
    dialog->SetPriority(500, false);
    ASSERT_TRUE(primary->GetCast()->AttachDialog(dialog, true, false));
    ASSERT_TRUE(primary->GetCast()->IsModalDialogUp());

    framework->OnLButtonDown(10, 10);
    framework->OnWheelButtonDown(10, 10);
    EXPECT_EQ(nested->QueuedMouseEvents(), 0u);
    framework->OnMouseMove(12, 12, 2, 2, false, false, false, false);
    EXPECT_EQ(nested->QueuedMouseEvents(), 1u);
    Key(SDLK_a);
    EXPECT_EQ(nestedScript.keys, std::vector<SDLKey>{SDLK_a});

    // Alt+F4 quits even while the dialog is up, and goes no further.
    Application::SetQuitCode(3);
    Key(SDLK_F4, KMOD_LALT);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::GetQuitCode(), 0);
    EXPECT_EQ(script.keys, std::vector<SDLKey>{SDLK_a});
    Application::SetQuitRequested(false);
    Key(SDLK_F4);
    EXPECT_EQ(script.keys, (std::vector<SDLKey>{SDLK_a, SDLK_F4}));
}

// After a focus loss the first key, if it is Delete, is dropped; any other
// key first lets a later Delete through.
TEST_F(FrameworkFrame, FirstDeleteAfterFocusLossIsSwallowed)
{
    const struct {
        std::vector<SDLKey> pressed;
        std::vector<SDLKey> arrived;
    } rows[] = {
        {{SDLK_DELETE, SDLK_DELETE}, {SDLK_DELETE}},
        {{SDLK_a, SDLK_DELETE}, {SDLK_a, SDLK_DELETE}},
    };
    for (const auto& row : rows) {
        script.keys.clear();
        Blur();
        for (SDLKey key : row.pressed) {
            Key(key);
        }
        EXPECT_EQ(script.keys, row.arrived);
    }
    script.keys.clear();
    Key(SDLK_DELETE);
    EXPECT_EQ(script.keys, std::vector<SDLKey>{SDLK_DELETE}) << "without a focus loss Delete goes through";
}

// The game clock stops with the focus or the window, and starts again.
TEST_F(FrameworkFrame, FocusLossAndMinimisePauseTheGameClock)
{
    GameTime* clock = primary->GetGameTime();
    ASSERT_FALSE(clock->Stopped());
    framework->OnInputBlur();
    EXPECT_TRUE(clock->Stopped());
    EXPECT_FALSE(framework->HasInputFocus());
    framework->OnInputFocus();
    EXPECT_FALSE(clock->Stopped());
    EXPECT_TRUE(framework->HasInputFocus());
    framework->OnMinimize();
    EXPECT_TRUE(clock->Stopped());
    framework->OnRestore();
    EXPECT_FALSE(clock->Stopped());

    primary->SetScript(nullptr);
    framework->OnMinimize();
    EXPECT_FALSE(clock->Stopped()) << "a screen without a script keeps its clock";
}

TEST_F(FrameworkFrame, ShownCursorJoinsTheCurrentCast)
{
    Cast splash(primary, nullptr);
    CastMemberCursor* cursor = MakeCursor(5, 5, "", &splash);
    ASSERT_NE(cursor, nullptr);
    ASSERT_EQ(splash.GetCursor(), cursor);
    framework->HideCursor();
    EXPECT_FALSE(framework->CursorVisible());
    EXPECT_FALSE(cursor->IsVisible());
    framework->ShowCursor();
    EXPECT_TRUE(framework->CursorVisible());
    EXPECT_EQ(primary->GetCast()->GetCursor(), cursor);
    EXPECT_EQ(splash.GetCursor(), nullptr);
    EXPECT_TRUE(cursor->IsVisible());
    framework->OnMouseBlur();
    EXPECT_FALSE(cursor->IsVisible());
    EXPECT_TRUE(framework->CursorVisible());
    framework->OnMouseFocus();
    EXPECT_TRUE(cursor->IsVisible());
}

// Sounds and music pause with the focus and play on when it comes back.
TEST_F(FrameworkFrame, FocusLossPausesTheMusic)
{
    ASSERT_TRUE(Audio::IsOpen());
    std::unique_ptr<Music> music(Music::LoadMusic(File::FromNative(GAME_DIR "/music/mainmenu.wav")));
    ASSERT_TRUE(music && music->IsValid());
    ASSERT_TRUE(Music::Play(music.get(), -1));
    Blur();
    EXPECT_TRUE(Music::IsPaused());
    framework->OnInputFocus();
    EXPECT_FALSE(Music::IsPaused());
    framework->PauseGame(true, false);
    EXPECT_TRUE(Music::IsPaused());
    EXPECT_TRUE(primary->PauseMode());
    framework->UnPauseGame(true);
    EXPECT_FALSE(Music::IsPaused());
    EXPECT_FALSE(primary->PauseMode());
    Music::Stop();
}

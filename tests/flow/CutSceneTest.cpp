#include <gtest/gtest.h>

#include <string>

#include "../core/AudioFixture.h"
#include "CutSceneFixture.h"
#include "flow/CutScene.h"
#include "flow/CutSceneObject.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"

using storytest::WritePicture;

namespace {

// A story of pictures named by the text set, one line of text a scene and a
// button that Esc presses; the data moves the scene from state 0 to 10.
const std::string kTale = R"([Objects]
Obj1=Scene
Obj2=Words
Obj3=Next

[Scene]
Type=2
Path=images/stories
Ext=bmp
Default=fallback

[Words]
Type=0
Font=FONT18

[Next]
Type=1
ImgName=SHEET
Esc=1

[T1]
Name=Tale

[State0]
ChangeState=10,1

[State300]
Move=700,550
)";

const std::string kTaleTexts = "TaleT1=Once upon a time\nTaleT2=Then\n";

// Records the states the cut scene enters, with its clock at each.
class WatchedCutScene : public CutScene {
public:
    using CutScene::CutScene;
    void DoState(int state) override
    {
        entered.push_back({state, GetCurTime()});
        CutScene::DoState(state);
    }
    std::vector<std::pair<int, unsigned>> entered;
};

class CutSceneTest : public storytest::StoryTest {
protected:
    CutScene* Start(const std::string& config, int textSet = 1, int next = 115, const char* file = "cfg/cut.cfg")
    {
        Registered(u"CFG_CUT", config, file);
        watched = new WatchedCutScene(&cast, u"CFG_CUT", &owner, textSet, next, 100);
        scene = watched;
        seen = 0;
        return scene;
    }
    void Finish()
    {
        scene->Clear(false);
        cast.SafeDelete(scene);
        cast.EndAnimationCycle();
    }
    CutSceneObject* Object(int n) { return scene->GetObjects().at(size_t(n - 1)); }
    // Plays on until the cut scene next enters state (at most limit ms);
    // answers the time it did, 0 when it did not.
    unsigned RunUntilEntered(int state, unsigned limit = 20000)
    {
        for (unsigned end = now + limit; now < end;) {
            cast.Animate(now++, false, 0);
            while (seen < watched->entered.size()) {
                const auto entry = watched->entered[seen++];
                if (entry.first == state)
                    return entry.second;
            }
        }
        return 0;
    }
    bool OwnerAskedFor(int state, int delay) const
    {
        for (const auto& change : owner.changes)
            if (change == std::make_pair(state, delay))
                return true;
        return false;
    }

    CutScene* scene = nullptr;
    WatchedCutScene* watched = nullptr;
    size_t seen = 0;
    unsigned now = 1;
};

}  // namespace

TEST_F(CutSceneTest, ObjectsAreReadUntilTheFirstMissingKeyOrType)
{
    struct Row {
        const char* objects;
        int loaded;
    };
    const Row rows[] = {
        {"Obj1=A\nObj2=B\nObj3=C\n", 2},   // C has no Type
        {"Obj1=A\nObj3=B\n", 1},           // the numbers must not skip
        {"Obj1=Missing\nObj2=A\n", 0},     // a section that is not there
        {"", 0},
    };
    for (const Row& row : rows) {
        const std::string text = std::string("[Objects]\n") + row.objects +
                                 "[A]\nType=2\n[B]\nType=5\n[C]\nPath=x\n";
        Start(text);
        EXPECT_EQ(scene->GetObjectCount(), row.loaded) << row.objects;
        EXPECT_EQ(scene->GetObjects().size(), size_t(row.loaded)) << row.objects;
        Finish();
    }
}

TEST_F(CutSceneTest, RecordsTakeTheirDefaultsAndMembersAreBuiltAtLoad)
{
    Start(kTale + "[Extra]\nType=2\nImgName=SHEET\nInState=700\nOutState=777\nConstant=1\nName=Own\n" +
          "[Objects]\nObj4=Extra\n");
    ASSERT_EQ(scene->GetObjectCount(), 4);

    // In and out states default to the index x 100 and x 100 + 50.
    EXPECT_EQ(Object(1)->inState, 100);
    EXPECT_EQ(Object(1)->outState, 150);
    EXPECT_EQ(Object(3)->inState, 300);
    EXPECT_EQ(Object(4)->inState, 700);
    EXPECT_EQ(Object(4)->outState, 777);
    EXPECT_EQ(Object(1)->name, u"Name");
    EXPECT_EQ(Object(4)->name, u"Own");
    EXPECT_EQ(Object(2)->size, 700);

    // Texts and pictured buttons and images are made at once, off the
    // screen and below the cut scene; the scene's own picture waits.
    EXPECT_EQ(Object(1)->member, nullptr);
    auto* words = dynamic_cast<CastMemberTextImage*>(Object(2)->member);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->GetPriority(), 98);
    EXPECT_EQ(words->GetMaxWidth(), 700);
    EXPECT_EQ(words->GetJustification(), 2);
    auto* next = dynamic_cast<CastMemberButton*>(Object(3)->member);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetID(), 3);
    EXPECT_EQ(next->GetButtonListener(), static_cast<ButtonListener*>(scene));
    EXPECT_EQ(next->GetX(), 800);
    EXPECT_EQ(next->GetY(), 600);
    EXPECT_NE(Object(4)->member, nullptr);
    EXPECT_TRUE(scene->AcceptsKeys());
}

TEST_F(CutSceneTest, EachSceneTakesItsPictureAndTextAndTheLastOneEndsTheScenes)
{
    Strings(kTaleTexts);
    WritePicture("images/stories/Tale1.bmp", 40, 30);
    WritePicture("images/stories/fallback2.bmp", 20, 10);
    Start(kTale);

    ASSERT_NE(RunUntilEntered(CutScene::kSceneIn), 0u);
    // The first object's picture is the cut scene's own; the text is line 1.
    EXPECT_EQ(Object(1)->member, scene);
    EXPECT_EQ(scene->GetW(), 40);
    EXPECT_EQ(dynamic_cast<CastMemberTextImage*>(Object(2)->member)->GetText(), u"Once upon a time");

    // Scene 2 has no picture of its own: the default's scene 2 stands in.
    scene->ChangeState(CutScene::kNextScene);
    ASSERT_NE(RunUntilEntered(CutScene::kSceneIn), 0u);
    EXPECT_EQ(scene->GetW(), 20);
    EXPECT_EQ(dynamic_cast<CastMemberTextImage*>(Object(2)->member)->GetText(), u"Then");

    // There is no third line: no third scene.
    scene->ChangeState(CutScene::kNextScene);
    EXPECT_NE(RunUntilEntered(CutScene::kConstantsOut), 0u);
}

// A scene's picture overwritten with garbage is read only when its scene
// comes: then standard error names it, whatever the log says, and the
// scene goes on without it; the next scene's picture still shows.
TEST_F(CutSceneTest, AGarbledScenePictureIsToldOfWhenItsSceneComesAndTheStoryGoesOn)
{
    Strings(kTaleTexts);
    PlatformFiles::MakeDirectories("images/stories");
    testsupport::WriteFile("images/stories/Tale1.bmp", std::string(600, '\x5a'));
    WritePicture("images/stories/fallback2.bmp", 20, 10);
    Start(kTale);
    testing::internal::CaptureStderr();
    ASSERT_NE(RunUntilEntered(CutScene::kSceneIn), 0u);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("images/stories/Tale1.bmp is damaged: it could not be read as a picture; the picture is left out."),
              std::string::npos)
        << err;
    EXPECT_EQ(scene->GetW(), 0);
    scene->ChangeState(CutScene::kNextScene);
    ASSERT_NE(RunUntilEntered(CutScene::kSceneIn), 0u);
    EXPECT_EQ(scene->GetW(), 20);
    scene->ChangeState(CutScene::kNextScene);
    EXPECT_NE(RunUntilEntered(CutScene::kConstantsOut), 0u);
}

TEST_F(CutSceneTest, SceneFilesOutsideTheDataTreeAreRefused)
{
    // The game runs from game/; a picture lies beside it, outside its tree.
    PlatformFiles::MakeDirectories(dir.Path() + "/game/cfg");
    WritePicture(dir.Path() + "/outside/Tale1.bmp", 40, 30);
    animtest::ScopedCwd inGame(dir.Path() + "/game");
    Strings(kTaleTexts);
    for (const std::string& path : {std::string("../outside"), dir.Path() + "/outside", std::string("a/../../outside")}) {
        std::string config = kTale;
        config.replace(config.find("Path=images/stories"), 19, "Path=" + path);
        Start(config);
        ASSERT_NE(RunUntilEntered(CutScene::kSceneIn), 0u) << path;
        EXPECT_EQ(Object(1)->member, nullptr) << path;
        EXPECT_EQ(scene->GetW(), 0) << path;
        Finish();
        // A picture named whole is held to the same tree.
        config = kTale;
        config.replace(config.find("Type=2\n"), 7, "Type=2\nImagePic=" + path + "/Tale1.bmp\n");
        Start(config);
        ASSERT_NE(RunUntilEntered(CutScene::kSceneIn), 0u) << path;
        EXPECT_EQ(scene->GetW(), 0) << path;
        Finish();
    }
}

TEST_F(CutSceneTest, ClearTellsTheOwnerOnceAndTakesTheMembersOut)
{
    Start(kTale);
    ASSERT_GE(cast.Size(), 3);
    Run(1, 5);

    scene->Clear(true);
    EXPECT_EQ(owner.changes, (std::vector<std::pair<int, int>>{{115, 100}}));
    cast.EndAnimationCycle();
    // Only the cut scene is left in the cast, and it no longer limits input.
    EXPECT_EQ(cast.Size(), 1);
    EXPECT_TRUE(scene->GetObjects().empty());

    scene->Clear(true);
    EXPECT_EQ(owner.changes.size(), 1u);
}

TEST_F(CutSceneTest, ClearWithoutNoticeLeavesTheOwnerAlone)
{
    Start(kTale);
    scene->Clear(false);
    scene->Clear(true);
    EXPECT_TRUE(owner.changes.empty());
}

TEST_F(CutSceneTest, AMissingConfigurationClearsAtOnceSoTheOwnerGoesOn)
{
    scene = new CutScene(&cast, u"CFG_NOT_THERE", &owner, 1, 117, 100);
    EXPECT_EQ(scene->GetObjectCount(), 0);
    Run(1, 20);
    EXPECT_TRUE(OwnerAskedFor(117, 100));
}

// A scene file cut short reads cleanly but has lost the section of an
// object it names (here its only button, so the scene could never end); a
// missing one may have had values written into it in memory before the
// scene starts (the texts of the story-win dialog). Neither is played: the
// scene clears at once and its owner goes on.
TEST_F(CutSceneTest, ASceneCutShortOrMissingUnderWhatWasWrittenInMemoryClearsAtOnceSoTheOwnerGoesOn)
{
    const std::string cut = kTale.substr(0, kTale.find("[Next]"));
    Start(cut, 1, 117);
    EXPECT_EQ(scene->GetObjectCount(), 0);
    Run(1, 20);
    EXPECT_TRUE(OwnerAskedFor(117, 100));
    Finish();

    owner.changes.clear();
    owned.push_back(std::make_unique<ConfigFile>(u"cfg/gone.cfg"));
    ConfigFile* gone = owned.back().get();
    gone->AllowFlushes(false);
    gone->Write(u"T1", u"Name", u"TobrenVerrow2");
    services.cfgs[u"CFG_GONE"] = gone;
    scene = new CutScene(&cast, u"CFG_GONE", &owner, 1, 118, 100);
    EXPECT_EQ(scene->GetObjectCount(), 0);
    Run(21, 40);
    EXPECT_TRUE(OwnerAskedFor(118, 100));
}

TEST_F(CutSceneTest, EscAndEnterPressTheFirstFlaggedButtonOnly)
{
    struct Row {
        const char* flags;
        SDLKey key;
        bool used;
    };
    const Row rows[] = {
        {"Esc=1", SDLK_ESCAPE, true},
        {"Esc=1", SDLK_RETURN, false},
        {"Enter=1", SDLK_RETURN, true},
        {"Enter=0", SDLK_ESCAPE, false},
        {"Esc=1", SDLK_SPACE, false},
    };
    for (const Row& row : rows) {
        std::string config = kTale;
        config.replace(config.find("Esc=1"), 5, row.flags);
        Start(config);
        EXPECT_EQ(scene->KeyDown(row.key, KMOD_NONE, 0, false), row.used) << row.flags << " " << row.key;
        EXPECT_EQ(scene->IsEnding(), row.used) << row.flags;
        EXPECT_EQ(scene->GetState(), row.used ? CutScene::kSceneOut : 0) << row.flags;
        // Once ending, keys do nothing more.
        EXPECT_FALSE(scene->KeyDown(row.key, KMOD_NONE, 0, false));
        Finish();
    }
}

TEST_F(CutSceneTest, ClicksBesideTheButtonsMakeThemFlashUnlessSwitchedOff)
{
    Start(kTale);
    CastMember* next = Object(3)->member;
    EXPECT_TRUE(scene->Contains(5, 5));
    EXPECT_TRUE(scene->MouseDown(5, 5, 1));
    EXPECT_NE(next->GetBlinkState(), 0);
    Finish();

    Start(kTale + "[Customizations]\nEnableButtonFlashingOnOutsideClicks=0\n");
    next = Object(3)->member;
    EXPECT_FALSE(scene->MouseDown(5, 5, 1));
    EXPECT_EQ(next->GetBlinkState(), 0);
}

TEST_F(CutSceneTest, ASceneWithoutVoiceStaysFourSecondsBeforeGoingOut)
{
    Strings(kTaleTexts);
    WritePicture("images/stories/Tale1.bmp", 40, 30);
    Start(kTale + "[State100]\nChangeState=11,1\n");
    const unsigned voiceless = RunUntilEntered(CutScene::kStartVoice);
    ASSERT_NE(voiceless, 0u);
    const unsigned out = RunUntilEntered(CutScene::kSceneOut, 6000);
    EXPECT_EQ(out - voiceless, 4000u);
    EXPECT_FALSE(scene->IsEnding());
}

TEST_F(CutSceneTest, TheTimelineWaitsEachDelayAndShowsTheNextLine)
{
    // The text object is number 2; its lines are Tale T1, T2, T3, and the
    // data starts the timeline once the scene is in.
    Strings(kTaleTexts + "TaleT3=At last\n");
    WritePicture("images/stories/Tale1.bmp", 40, 30);
    Start(kTale + "[T1]\nDelayText=2\nDelay1=500\nDelay2=300\n[State100]\nChangeState=23,1\n" +
          "[State240]\nAlpha=60\n[State210]\nAlpha=250\n");
    auto* words = dynamic_cast<CastMemberTextImage*>(Object(2)->member);
    const unsigned started = RunUntilEntered(CutScene::kVoiceAndTimeline);
    ASSERT_NE(started, 0u);

    // 200 ms to the timeline, Delay1, the line goes out, 600 ms, line 2.
    const unsigned out = RunUntilEntered(CutScene::kTimelineOut);
    EXPECT_EQ(out - started, 200u + 500u);
    EXPECT_EQ(words->GetText(), u"Once upon a time");
    const unsigned in = RunUntilEntered(CutScene::kTimelineIn);
    EXPECT_EQ(in - out, 600u);
    EXPECT_EQ(words->GetText(), u"Then");
    RunUntilEntered(CutScene::kTimelineOut);
    RunUntilEntered(CutScene::kTimelineIn);
    EXPECT_EQ(words->GetText(), u"At last");

    // No fourth line: the timeline stops and asks for nothing more.
    RunUntilEntered(CutScene::kTimelineOut);
    const unsigned last = RunUntilEntered(CutScene::kTimelineIn);
    ASSERT_NE(last, 0u);
    Run(now, now + 5000);
    EXPECT_EQ(scene->GetState(), CutScene::kTimelineIn);
    EXPECT_EQ(words->GetText(), u"At last");
}

namespace {

// The cut scene with a voice-over for scene 1 of text set 1 (the file
// vo/vo1011.wav) and a talking figure, object 5, on the mixer's dummy driver.
class CutSceneVoiceTest : public CutSceneTest {
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        ASSERT_TRUE(Audio::Open(1024, 44100, AUDIO_S16SYS, 2));
        ASSERT_TRUE(Channel::Allocate(16));
        PlatformFiles::MakeDirectories("vo");
        audiotest::WriteTone("vo/vo1011.wav", 22050 * 2);
        Strings(kTaleTexts);
        WritePicture("images/stories/Tale1.bmp", 40, 30);
    }
    void TearDown() override
    {
        Channel::DetachCueListener(nullptr);
        CutSceneTest::TearDown();
        Channel::Allocate(0);
        Audio::Close();
        Channel::DeleteGlobals();
        Sound::DeleteAllSoundRecords();
        SDL_Quit();
    }
    static std::string Voiced(const std::string& stops)
    {
        return kTale + "[Objects]\nObj4=Voice\nObj5=Face\n[Voice]\nType=5\nPath=vo\nExt=wav\n" +
               "[Face]\nType=2\nImgName=SHEET\nExtraStops=1\n[VO_STOP_1]\n" + stops +
               "[State100]\nChangeState=11,1\n[State540]\nAlpha=40\n[State511]\nAlpha=211\n";
    }
};

}  // namespace

TEST_F(CutSceneVoiceTest, TheTalkerMovesBetweenTheStopPointsOfItsScene)
{
    // Scene 2's stop points (L101 on) are not scene 1's.
    Start(Voiced("L1=100,300\nL2=500,700\nL101=1,5000\n"));
    const unsigned voiceStart = RunUntilEntered(CutScene::kStartVoice);
    ASSERT_NE(voiceStart, 0u);
    ASSERT_GE(scene->GetVoiceChannel(), 1);
    EXPECT_EQ(scene->GetVoiceFile(), u"vo/vo1011.wav");
    CastMember* face = Object(5)->member;
    ASSERT_NE(face, nullptr);

    const struct {
        unsigned at;
        int alpha;
    } expected[] = {{90, 255}, {200, 40}, {400, 211}, {600, 40}, {800, 211}, {1500, 211}};
    for (const auto& e : expected) {
        Run(now, voiceStart + e.at);
        now = voiceStart + e.at + 1;
        EXPECT_EQ(face->GetAlpha(), e.alpha) << "at " << e.at;
    }
    EXPECT_EQ(scene->GetStopPhase(), 4);
}

TEST_F(CutSceneVoiceTest, AStopShorterThanAFrameIsPassedOverAndTheNextStillComes)
{
    Start(Voiced("L1=100,101\nL2=300,500\n"));
    const unsigned voiceStart = RunUntilEntered(CutScene::kStartVoice);
    ASSERT_NE(voiceStart, 0u);
    CastMember* face = Object(5)->member;
    // One long frame jumps over the whole first stop.
    cast.Animate(voiceStart + 150, false, 0);
    Run(voiceStart + 151, voiceStart + 400);
    EXPECT_EQ(face->GetAlpha(), 40);
}

TEST_F(CutSceneVoiceTest, EscFadesTheVoiceOutAndTheSceneGoesOut)
{
    Start(Voiced(""));
    ASSERT_NE(RunUntilEntered(CutScene::kStartVoice), 0u);
    const int channel = scene->GetVoiceChannel();
    ASSERT_GE(channel, 1);
    Run(now, now + 50);
    ASSERT_TRUE(Channel::GetChannel(channel)->IsPlaying());

    EXPECT_TRUE(scene->KeyDown(SDLK_ESCAPE, KMOD_NONE, 27, false));
    EXPECT_TRUE(Channel::GetChannel(channel)->IsFadingOut());
    EXPECT_TRUE(scene->IsEnding());
    EXPECT_EQ(scene->GetState(), CutScene::kSceneOut);
    // The voice's end no longer moves an ending scene.
    scene->ChangeStateSound(CutScene::kAfterVoice, 1);
    EXPECT_EQ(scene->GetState(), CutScene::kSceneOut);
}

namespace {

// The shipped generation stories, with the first one's pictures and texts.
class ShippedGenerationStoryTest : public CutSceneTest {
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        const std::string game = GAME_DIR;
        for (int s = 1; s <= 3; ++s) {
            const std::string file = "images/stories/locationscene2story" + std::to_string(s) + ".png";
            PlatformFiles::MakeDirectories("images/stories");
            testsupport::WriteFile(file, testsupport::ReadFile(game + "/" + file));
        }
        Strings("Story2T1=One\nStory2T2=Two\nStory2T3=Three\n");
        services.sheets[u"img_storyframe_cut"] = sheet;
        services.sheets[u"img_btn_skip"] = sheet;
        Start(testsupport::ReadFile(game + "/cfg/stories/generations.cfg"), 2, 115);
    }
    wstring16 Text() { return dynamic_cast<CastMemberTextImage*>(Object(3)->member)->GetText(); }
};

}  // namespace

TEST_F(ShippedGenerationStoryTest, ThreeScenesPlayInTurnAndTheOwnerGoesOn)
{
    std::vector<wstring16> texts;
    unsigned asked = 0;
    for (; now < 60000 && !asked; ++now) {
        cast.Animate(now, false, 0);
        if (scene->GetObjects().size() > 2 && Object(3)->member && (texts.empty() || texts.back() != Text()))
            texts.push_back(Text());
        if (OwnerAskedFor(115, 100))
            asked = now;
    }
    EXPECT_EQ(texts, (std::vector<wstring16>{u" ", u"One", u"Two", u"Three"}));
    // Each scene is read for some 10 s.
    EXPECT_GT(asked, 28000u);
    EXPECT_LT(asked, 34000u);
    EXPECT_EQ(scene->GetSceneNumber(), 4);
}

TEST_F(ShippedGenerationStoryTest, EscEndsTheStoryWithinASecondOrTwo)
{
    RunUntilEntered(CutScene::kSceneIn);
    Run(now, now + 12000);
    now += 12001;
    EXPECT_EQ(Text(), u"Two");
    ASSERT_TRUE(scene->KeyDown(SDLK_ESCAPE, KMOD_NONE, 27, false));
    const unsigned pressed = now;
    while (!OwnerAskedFor(115, 100) && now < pressed + 5000)
        cast.Animate(now++, false, 0);
    EXPECT_LT(now - pressed, 1500u);
    EXPECT_TRUE(scene->GetObjects().empty());
}

namespace {

// The shipped story-win dialog, filled in as the board fills it for
// Tobren's second board.
class ShippedStoryWinDialogTest : public CutSceneTest {
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        Strings("Lose3Title=Quellbridge Clock Tower\nTobrenVerrow2T1=Every clock chimes.\n");
        services.sheets[u"img_storywinpanel"] = sheet;
        services.sheets[u"img_btn_ok"] = sheet;
        ConfigFile* config = Registered(
            u"CFG_CUT", testsupport::ReadFile(std::string(GAME_DIR) + "/cfg/stories/storywin.cfg"), "cfg/cut.cfg");
        config->Write(u"T1", u"Name", u"TobrenVerrow2");
        config->Write(u"T1", u"Name2", u"(Lose3Title)");
        config->Write(u"T1", u"Score", u"Score: 1,234");
        WritePicture("images/dialogs/teller3.bmp", 160, 200);
        config->Write(u"Default", u"ImagePic", u"images/dialogs/teller3.bmp");
        watched = new WatchedCutScene(&cast, u"CFG_CUT", &owner, 1, 241, 100);
        scene = watched;
    }
    wstring16 Text(int n) { return dynamic_cast<CastMemberTextImage*>(Object(n)->member)->GetText(); }
};

}  // namespace

TEST_F(ShippedStoryWinDialogTest, ShowsTheTitleLineAndScoreUntilOkIsPressed)
{
    RunUntilEntered(CutScene::kSceneIn);
    Run(now, now + 20000);
    now += 20001;
    EXPECT_EQ(Text(3), u"Quellbridge Clock Tower");
    EXPECT_EQ(Text(4), u"Every clock chimes.");
    EXPECT_EQ(Text(5), u"Score: 1,234");
    // A line shorter than its box keeps the box the data centred, so it
    // stands in the middle of the panel (it used to start at the box's
    // left edge).
    for (int n : {3, 5}) {
        CastMember* text = Object(n)->member;
        EXPECT_EQ(text->GetW(), 360) << n;
        EXPECT_EQ(text->GetX() + text->GetW() / 2, 490) << n;
    }
    // The storyteller the board named stands on the panel's left, clear of
    // the texts' column.
    CastMember* teller = Object(7)->member;
    ASSERT_NE(teller, nullptr);
    EXPECT_EQ(teller->GetW(), 160);
    EXPECT_EQ(teller->GetH(), 200);
    EXPECT_EQ(teller->GetX(), 124);
    EXPECT_EQ(teller->GetY(), 200);
    EXPECT_LT(teller->GetX() + teller->GetW(), Object(4)->member->GetX());
    // It waits for the player, however long.
    EXPECT_FALSE(OwnerAskedFor(241, 100));
    ASSERT_TRUE(scene->KeyDown(SDLK_RETURN, KMOD_NONE, 13, false));
    const unsigned pressed = now;
    while (!OwnerAskedFor(241, 100) && now < pressed + 5000)
        cast.Animate(now++, false, 0);
    EXPECT_LT(now - pressed, 1500u);
    EXPECT_TRUE(scene->GetObjects().empty());
}

// A story whose numbers were made absurd loses the numbers of its keys and
// sections (Obj1 becomes Obj2147483647, State0 State-2147483648): it has no
// object, no first state, no button or no state to bring its button in. A
// scene like that could never end and its owner would wait for ever: it is
// told of, naming what it lacks, and clears at once.
TEST_F(CutSceneTest, AStoryThatCouldNeverEndIsToldOfAndClearsAtOnceSoItsOwnerGoesOn)
{
    struct Row {
        const char* what;
        std::string config;
        const char* told;
    };
    auto without = [](std::string text, const std::string& part) {
        text.erase(text.find(part), part.size());
        return text;
    };
    std::string renumbered = kTale;
    renumbered.replace(renumbered.find("Obj1="), 5, "Obj2147483647=");
    std::string unflagged = kTale;
    unflagged.replace(unflagged.find("Type=1"), 6, "Type=2");
    const Row rows[] = {
        {"no first object", renumbered, "has no [Objects] Obj1 and its section"},
        {"no first state", without(kTale, "[State0]\nChangeState=10,1\n"), "has no [State0]"},
        {"no button", unflagged, "has no button object to end it"},
        {"no state for the button", without(kTale, "[State300]\nMove=700,550\n"),
         "has no [State300] that brings its button Next in"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        owner.changes.clear();
        // A file of its own: what a file lacks is told once a run.
        const std::string file = "cfg/never" + std::to_string(&row - rows) + ".cfg";
        testing::internal::CaptureStderr();
        Start(row.config, 1, 117, file.c_str());
        Run(now, now + 20);
        now += 21;
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(OwnerAskedFor(117, 100));
        EXPECT_NE(told.find(file + " is damaged: it " + row.told), std::string::npos) << told;
        Finish();
    }
}

// The place a story's button is brought to is held where the whole button
// is on the screen, and told; a place on the screen is kept as it is.
TEST_F(CutSceneTest, AStorysButtonPlacedOffTheScreenIsHeldWhereItCanBeClicked)
{
    struct Row {
        const char* place;   // the button's in-state key
        bool held;
    };
    const Row rows[] = {{"Move=100000,-100000", true}, {"CenterAt=-5,900", true}, {"Move=700,550", false},
                        {"CenterAt=400,300", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.place);
        std::string config = kTale;
        config.replace(config.find("Move=700,550"), 12, row.place);
        const std::string file = "cfg/place" + std::to_string(&row - std::begin(rows)) + ".cfg";
        testing::internal::CaptureStderr();
        Start(config, 1, 115, file.c_str());
        const std::string told = testing::internal::GetCapturedStderr();
        CastMember* next = Object(3)->member;
        ASSERT_NE(next, nullptr);
        scene->ChangeState(CutScene::kSceneIn);
        Run(now, now + 20);
        now += 21;
        EXPECT_GE(next->GetX(), 0);
        EXPECT_GE(next->GetY(), 0);
        EXPECT_LE(next->GetX() + next->GetW(), CutScene::kParkX);
        EXPECT_LE(next->GetY() + next->GetH(), CutScene::kParkY);
        EXPECT_EQ(told.find(file + " [State300]") != std::string::npos, row.held) << told;
        Finish();
    }
}

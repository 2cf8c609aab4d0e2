// A small world for the animation-state tests: a private folder holding one
// animation configuration, a cast, services that hand out test sheets and
// record every sound and music request, and an image member that records
// the states it enters with the time of each.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StageFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "platform/PlatformFiles.h"
#include "stage/AnimationServices.h"
#include "stage/Canvas.h"
#include "stage/CastMemberImage.h"
#include "stage/ImageResource.h"

namespace animtest {

// Makes a folder the working directory for the scope; configurations and
// image files given by relative path are read from there.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& path)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer))
            _old = buffer;
        EXPECT_EQ(chdir(path.c_str()), 0) << path;
    }
    ~ScopedCwd()
    {
        if (!_old.empty() && chdir(_old.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << _old;
    }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    std::string _old;
};

struct SoundCall {
    wstring16 name;
    int loops;
    CueListener* listener;
    bool oneOf;
};

class RecordingServices : public AnimationServices {
public:
    ConfigFile* GetCfg(const wstring16& name) override
    {
        auto it = cfgs.find(name);
        return it == cfgs.end() ? nullptr : it->second;
    }
    ImageResource* GetImageResource(const wstring16& name) override
    {
        auto it = sheets.find(name);
        return it == sheets.end() ? nullptr : it->second;
    }
    void MusicStop() override { music.push_back(-1); }
    void MusicFadeOut(int ms) override { music.push_back(ms); }
    void SoundInit(const wstring16& name) override { inits.push_back(name); }
    int SoundPlay(const wstring16& name, int loops, CueListener* listener, int, int) override
    {
        plays.push_back({name, loops, listener, false});
        return 1;
    }
    int SoundPlayOneOf(const wstring16& group, int loops, CueListener* listener, int, int, bool allowRepeat) override
    {
        EXPECT_FALSE(allowRepeat);
        plays.push_back({group, loops, listener, true});
        return 1;
    }

    std::map<wstring16, ConfigFile*> cfgs;
    std::map<wstring16, ImageResource*> sheets;
    std::vector<int> music;   // -1 a stop, else a fade-out time
    std::vector<wstring16> inits;
    std::vector<SoundCall> plays;
};

// Records each state it enters, with the member's clock at that moment.
class Probe : public CastMemberImage {
public:
    Probe(ConfigFile* cfg, CueListener* owner) : CastMemberImage(u"", cfg, owner, nullptr) {}
    void DoState(int state) override
    {
        entered.push_back({state, int(GetCurTime())});
        CastMemberImage::DoState(state);
    }
    void DebugFinal(const wstring16& text) override { logged.push_back(text); }
    std::vector<std::pair<int, int>> entered;
    std::vector<wstring16> logged;
};

class OwnerLog : public stagetest::CueLog {
public:
    void CuePoint(CastMember*, int code, int point) override { points.push_back({code, point}); }
    std::vector<std::pair<int, int>> points;
};

class AnimationTest : public stagetest::StageTest {
protected:
    AnimationTest() : cast(nullptr, nullptr) {}
    void SetUp() override
    {
        stagetest::StageTest::SetUp();
        PlatformFiles::MakeDirectories(dir.Path() + "/cfg/anims");
        ConfigFile::TurnEncryption(false);
        sheet = new ImageResource(4, 2, 20, 10, Canvas::FileFormat(), false);
        services.sheets[u"SHEET"] = sheet;
        AnimationServices::Install(&services);
    }
    void TearDown() override
    {
        cast.DestroyCastMembers();
        cfg.reset();
        delete sheet;
        AnimationServices::Install(nullptr);
        ConfigFile::TurnEncryption(true);
        stagetest::StageTest::TearDown();
    }

    // Writes the configuration and reads it back.
    ConfigFile* Config(const std::string& text, const std::string& name = "cfg/anims/test.cfg")
    {
        testsupport::WriteFile(name, text);
        cfg = std::make_unique<ConfigFile>(Debug::S2WS(name));
        return cfg.get();
    }
    // A member of the cast on the configuration, started at time 0.
    Probe* Start(const std::string& text, int init = 0, bool noFirstState = false)
    {
        Probe* m = Join(Config(text));
        m->StartAnimation(init, noFirstState);
        return m;
    }
    Probe* Join(ConfigFile* config)
    {
        auto* m = new Probe(config, &owner);
        m->SetCast(&cast);
        return m;
    }
    // One cast frame at every millisecond from..to.
    void Run(unsigned from, unsigned to) { stagetest::StageTest::Run(cast, from, to); }
    static std::vector<int> States(const Probe* m)
    {
        std::vector<int> states;
        for (const auto& e : m->entered)
            states.push_back(e.first);
        return states;
    }

    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path() + "/home"};
    ScopedCwd cwd{dir.Path()};
    Cast cast;
    RecordingServices services;
    OwnerLog owner;
    ImageResource* sheet = nullptr;
    std::unique_ptr<ConfigFile> cfg;
};

}  // namespace animtest
